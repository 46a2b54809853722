/*
 * Turns the raw bytes of a class list into checked member records. ReadClassList brings the text
 * to cp1251, cuts it into lines, picks comma or semicolon from the first line that is not blank,
 * and then splits and checks line after line. That first line may be a header and is then skipped.
 * Any other bad line throws ELabError with its number, so the caller gets the whole list or
 * nothing.
 */
#include "ClassList.h"

#include "Cp1251.h"
#include "Errors.h"
#include "PanelProtocol.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace {

// True when the bytes are UTF-8 with at least one multi-byte character.
bool LooksLikeUtf8(std::string_view s) {
    bool multi = false;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The leading bits give the number of bytes that follow: 0xD0 >> 5 is 6, so one more byte.
        // A continuation byte in this place, such as 0x90, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is refused: with one byte left and extra 1, i
        // + 1 equals the size. For ASCII the bound is one higher, so the last character passes.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        multi = multi || extra > 0;
        i += extra + 1;
    }
    // Pure ASCII reads the same in cp1251 and needs no conversion, so false is right for it.
    return multi;
}

std::string Trim(std::string_view s) {
    // Lines are cut at \n alone, so a Windows line end leaves a \r to strip here.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Fields of one line; a field in double quotes may hold the separator, and
// "" inside it is one quote.
std::vector<std::string> SplitFields(std::string_view line, char sep) {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Must be tested before the closing quote, otherwise the first half of a doubled quote
            // would end the field. "a""b" in the list yields a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && Trim(field).empty()) {
            // A quote opens a field only when nothing but blanks precede it, and those blanks are
            // dropped; in ab"c it is an ordinary character.
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == sep) {
            // Blanks inside quotes are part of the value, so only an unquoted field is trimmed.
            out.push_back(wasQuoted ? field : Trim(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // No separator follows the last field, so it is added here; "a," therefore has two fields, the
    // second empty.
    out.push_back(wasQuoted ? field : Trim(field));
    return out;
}

// Has three outcomes: true, false, and nullopt for an unknown word, which the caller needs to
// recognise a header. An empty field counts as false, and case matters except for the spellings
// listed.
std::optional<bool> ReadFlag(const std::string& text) {
    static const std::array<std::pair<const char*, bool>, 12> flags = {{{"", false},
                                                                        {"0", false},
                                                                        {"1", true},
                                                                        {"yes", true},
                                                                        {"no", false},
                                                                        {"true", true},
                                                                        {"false", false},
                                                                        {"да", true},
                                                                        {"нет", false},
                                                                        {"Да", true},
                                                                        {"Нет", false},
                                                                        {"учитель", true}}};
    for (const auto& [word, value] : flags)
        if (text == Win1251(word)) return value;
    return std::nullopt;
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw ELabError("Список класса, строка " + std::to_string(line) + ": " + what);
}

} // namespace

std::vector<TClassMember> ReadClassList(std::string_view raw) {
    // The byte order mark would otherwise stay in front of the first field.
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    // Bytes that are not valid UTF-8 are taken as cp1251 already.
    const std::string text = LooksLikeUtf8(raw) ? Utf8ToCp1251(raw) : std::string(raw);
    std::vector<std::string> lines;
    // The <= gives an empty text one empty line and lets a text ending in \n produce a last empty
    // line; both are skipped later as blank.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t at = text.find('\n', from);
        if (at == std::string::npos) at = text.size();
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    char sep = ',';
    // The separator is the one that cuts the first line into three or four
    // fields; a comma when both do.
    for (const auto& l : lines)
        if (!Trim(l).empty()) {
            // For "Иванов;ivan;pw;0" a comma split gives one field, so the semicolon is chosen.
            const std::size_t commas = SplitFields(l, ',').size();
            if (commas < 3 || commas > 4) sep = ';';
            break;
        }
    std::vector<TClassMember> out;
    std::set<std::string> keys;
    bool first = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Blank lines are counted too, so the number matches what an editor shows.
        const int number = int(n) + 1;
        if (Trim(lines[n]).empty()) continue;
        const auto fields = SplitFields(lines[n], sep);
        const bool wasFirst = first;
        // Cleared before any check, so at most one line can pass as a header.
        first = false;
        if (fields.size() < 3 || fields.size() > 4) {
            if (wasFirst && fields.size() == 4) continue;
            Fail(number, "нужно четыре поля: имя, ключ, пароль, признак учителя");
        }
        // With three fields the flag is absent and the member is no teacher.
        const auto teacher = fields.size() == 4 ? ReadFlag(fields[3]) : std::optional<bool>(false);
        if (!teacher) {
            if (wasFirst) continue; // a header line
            Fail(number, "признак учителя должен быть 1 или 0");
        }
        TClassMember m{fields[0], fields[1], fields[2], *teacher};
        if (!panel::IsSafeKey(m.Key)) Fail(number, "ключ пуст или содержит пробел, \",\", \"#\" или \"|\"");
        if (!panel::IsSafeParticipantName(m.Name)) Fail(number, "имя содержит \",\" или \"#\"");
        if (m.Password.empty()) Fail(number, "пустой пароль");
        // insert copies the key before m is moved into the result, and reports false when an equal
        // key is already there.
        if (!keys.insert(m.Key).second) Fail(number, "ключ повторяется");
        out.push_back(std::move(m));
    }
    // Also reached when the list holds nothing but a header.
    if (out.empty()) throw ELabError("Список класса пуст");
    return out;
}
