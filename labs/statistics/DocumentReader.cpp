/*
 * Turns a document file into cp1251 text whose lines end in CR LF. DocumentKindOf picks a kind by
 * the extension, and ReadDocumentText reads the file accordingly: plain text is decoded by its
 * byte order mark or by a UTF-8 check, .rtf and .doc go through the external program catdoc, and
 * .docx and .odt are unpacked and converted from UTF-8. A file of another kind is returned byte
 * for byte. When the program cannot give a text, an ELabError with a message for the user is
 * thrown.
 */
#include "DocumentReader.h"

#include "Cp1251.h"
#include "DocumentTool.h"
#include "DocumentXml.h"
#include "Errors.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <filesystem>
#include <fstream>

namespace {

// Upper holds the extension in capitals with its dot, because it is compared with an upper-cased
// name cut at the dot.
struct TExtension {
    std::string_view Upper;
    TDocumentKind Kind;
};
constexpr TExtension kExtensions[] = {{".TXT", TDocumentKind::PlainText},
                                      {".RTF", TDocumentKind::Rtf},
                                      {".DOC", TDocumentKind::Doc},
                                      {".DOCX", TDocumentKind::Docx},
                                      {".ODT", TDocumentKind::Odt}};

// The first bytes of Word documents: a compound file (Word 97 and later,
// Word 6 and 95), Word 2.
constexpr std::string_view kWordSignatures[] = {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "\xDB\xA5"};

void AppendCodePoint(std::string& out, char32_t cp) {
    const int b = UnicodeToCp1251(cp);
    // Zero is the answer for a character that cp1251 lacks, but also the proper code of U+0000, so
    // that one is let through by its own test. Anything else without a code becomes '?'.
    out += (b || cp == 0) ? char(b) : '?';
}

std::string Utf16ToCp1251(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 16 04 give 0x0416 in little-endian order; the same unit is stored as 04 16 in
        // big-endian order.
        return char32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    // Runs over whole units only, so an odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // The second half of the pair must be there in full before it is skipped. D8 3D DE 00 in
        // big-endian order therefore gives one '?' and not two.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            i += 2; // a pair stands for one character outside cp1251
            out += '?';
        } else {
            AppendCodePoint(out, u);
        }
    }
    return out;
}

// Returns the path in the form to pass to the program. Checking here gives a missing or unreadable
// file its own message, where the program could report only an exit code.
std::string CheckedDocumentPath(const std::string& path) {
    std::ifstream probe(path, std::ios::binary);
    if (!FileExists(path) || !probe) throw ELabError("Не удалось открыть файл «" + path + "»");
    // A name beginning with '-' would read as an option of the program.
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// A tool's result as text, or the message why there is none.
std::string ToolText(const TToolRun& run, const std::string& tool, const std::string& what,
                     const std::string& path, const TDocumentTools& tools) {
    // The causes are tested from the most specific down: a program that was missing or had to be
    // stopped is reported as such, and the exit code is looked at last.
    if (!run.Found)
        throw ELabError("Для чтения документов " + what + " нужна программа «" + tool +
                        "», но она не установлена (пакет " + tool + ")");
    if (run.TimedOut)
        throw ELabError("Программа «" + tool + "» не прочитала документ «" + path + "» за " +
                        FormatGeneral(tools.TimeoutMs / 1000.0L) + " с и остановлена");
    if (run.TooLong) throw ELabError("Текст документа «" + path + "» слишком велик");
    if (run.ExitCode != 0)
        throw ELabError("Программа «" + tool + "» не смогла прочитать документ «" + path + "» (код " +
                        std::to_string(run.ExitCode) + ")");
    return run.Output;
}

// What a document file holds, by its first bytes.
enum class TContent { Empty, Word, Rtf, Other };

TContent ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // Cut to what was really read, so a short file is not judged by the zero bytes of the buffer.
    // A file that cannot be read looks empty here, so callers check the path first.
    head.resize(std::size_t(in.gcount()));
    if (head.empty()) return TContent::Empty;
    for (std::string_view signature : kWordSignatures)
        if (head.starts_with(signature)) return TContent::Word;
    // Blanks and line breaks before the opening brace are allowed for. The comparison stops at the
    // end of the head, so a shorter text simply does not match.
    const auto start = head.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && head.compare(start, 5, "{\\rtf") == 0) return TContent::Rtf;
    return TContent::Other;
}

// .rtf and .doc alike: catdoc reads a Word document and an RTF document,
// whichever the file holds (-w: no line wrapping; the text comes out in
// cp1251). A file that is neither is plain text under a document's name,
// and reads as such; an empty file is an empty text.
std::string ReadWithCatdoc(const std::string& path, const std::string& what, const TDocumentTools& tools) {
    // Has to come before ContentOf, which would take an unreadable file for an empty one and give
    // an empty text instead of an error. Only the program gets arg; the messages keep the user's
    // path.
    const std::string arg = CheckedDocumentPath(path);
    switch (ContentOf(path)) {
    case TContent::Empty:
        return {};
    case TContent::Other:
        return MemoLines(PlainTextToCp1251(ReadFileBytes(path)));
    case TContent::Word:
    case TContent::Rtf:
        break;
    }
    const TToolRun run =
        RunDocumentTool({tools.Catdoc, "-w", "-s", "cp1251", "-d", "cp1251", arg}, tools.TimeoutMs);
    return MemoLines(ToolText(run, tools.Catdoc, what, path, tools));
}

} // namespace

TDocumentKind DocumentKindOf(const std::string& path) {
    // Only the last part of the path is searched, so a dot in a folder's name is not taken for an
    // extension: "a.txt/notes" has none and is read as bytes.
    const std::string name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return TDocumentKind::Bytes;
    const std::string ext = UpperCase1251(name.substr(dot));
    for (const auto& e : kExtensions)
        if (ext == e.Upper) return e.Kind;
    return TDocumentKind::Bytes;
}

// True only if the whole text is valid UTF-8 and has at least one character beyond ASCII. Plain
// ASCII gives false, which loses nothing, as its bytes are the same in cp1251.
bool IsUtf8Text(std::string_view bytes) {
    bool wide = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        char32_t cp, min;
        // Starts at C2 because C0 and C1 could only begin an overlong form of an ASCII character.
        // min is the smallest code that really needs the given length.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (i + std::size_t(len) > bytes.size()) return false;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: D0 96 starts with 0x10 and becomes 0x10 << 6 |
            // 0x16 = 0x416.
            cp = cp << 6 | (cc & 0x3F);
        }
        // Refuses overlong forms, such as E0 80 80, whose value 0 is below 0x800, as well as
        // surrogates and codes past the end of Unicode.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        wide = true;
        i += std::size_t(len);
    }
    return wide;
}

// The marks are tested first since they settle the encoding, and they are cut off so they do not
// show up in the text. Without one, valid UTF-8 is converted and the rest is taken to be cp1251
// already.
std::string PlainTextToCp1251(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8ToCp1251(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToCp1251(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToCp1251(bytes.substr(2), true);
    if (IsUtf8Text(bytes)) return Utf8ToCp1251(bytes);
    return std::string(bytes);
}

// Takes CR LF, a lone CR and a lone LF each as one line end, and closes the last line too if it is
// open: "a\rb\n\nc" becomes four lines, the third empty. An empty text stays empty.
std::string MemoLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.append(text.substr(start));
            out += "\r\n";
            break;
        }
        out.append(text.substr(start, end - start));
        out += "\r\n";
        // CR LF is skipped as a pair; otherwise its LF would be found next and add an empty line
        // after every line of a Windows text.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

std::string ReadDocumentText(const std::string& path, TDocumentKind kind, const TDocumentTools& tools) {
    switch (kind) {
    case TDocumentKind::PlainText:
        return MemoLines(PlainTextToCp1251(ReadFileBytes(path)));
    case TDocumentKind::Rtf:
        return ReadWithCatdoc(path, "«.rtf»", tools);
    case TDocumentKind::Doc:
        return ReadWithCatdoc(path, "«.doc»", tools);
    case TDocumentKind::Docx:
        return MemoLines(Utf8ToCp1251(ZippedDocumentText(path, TXmlDocument::Docx)));
    case TDocumentKind::Odt:
        return MemoLines(Utf8ToCp1251(ZippedDocumentText(path, TXmlDocument::Odt)));
    case TDocumentKind::Bytes:
        // Leaves the switch for the return below, where the bytes keep their encoding and line
        // ends as they are in the file.
        break;
    }
    return ReadFileBytes(path);
}
