#include "Formula.h"

#include "Canvas.h"
#include "Cp1251.h"
#include "ExprNode.h"
#include "FormulaError.h"
#include "ZyParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {
// The bytes of parameter names: digits, Latin letters and 192..255.
constexpr auto kParamChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 192;
    return table;
}();

bool IsParamChar(unsigned char c) {
    return kParamChars[c];
}

void ClearCursors(TTerm& t) {
    t.Cursor = 0;
    for (auto& a : t.Args)
        ClearCursors(*a);
}
} // namespace

namespace {
// A name of at most 7 bytes packed into one number with its length, so
// that a name is compared with each reserved name at once.
constexpr std::uint64_t Packed(std::string_view name) {
    std::uint64_t v = name.size();
    for (std::size_t i = 0; i < name.size(); ++i)
        v |= std::uint64_t((unsigned char)name[i]) << (8 * i + 8);
    return v;
}

// The packed reserved names in a hash table of 64 slots (0: empty), each at
// its hash or after it.
constexpr std::size_t KeywordSlot(std::uint64_t packed) {
    return std::size_t((packed * 0x9E3779B97F4A7C15ull) >> 58);
}
constexpr auto kKeywordTable = [] {
    std::array<std::uint64_t, 64> table{};
    for (const char* name : kReservedNames) {
        std::size_t slot = KeywordSlot(Packed(name));
        while (table[slot] != 0)
            slot = (slot + 1) % table.size();
        table[slot] = Packed(name);
    }
    return table;
}();

// True for a reserved name given packed (lower-cased).
bool IsPackedKeyword(std::uint64_t packed) {
    for (std::size_t slot = KeywordSlot(packed);; slot = (slot + 1) % kKeywordTable.size()) {
        if (kKeywordTable[slot] == packed) return true;
        if (kKeywordTable[slot] == 0) return false;
    }
}

bool IsKeyword(std::string_view lowerName) {
    // Every reserved name has 2 to 6 letters.
    return lowerName.size() >= 2 && lowerName.size() <= 6 && IsPackedKeyword(Packed(lowerName));
}

// A before b by their Latin-lower-cased bytes, as std::string compares them.
bool LatinLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}
} // namespace

bool IsFormulaKeyword(const std::string& lowerName) {
    return IsKeyword(lowerName);
}

TFormula::TFormula()
    : FPrefixTerm(std::make_unique<TSimpleTerm>(this, nullptr, "")),
      FSuffixTerm(std::make_unique<TSimpleTerm>(this, nullptr, "")) {}

TFormula::~TFormula() = default;

TFormula::TFormula(const TFormula& other) : TFormula() {
    *this = other;
}

TFormula& TFormula::operator=(const TFormula& other) {
    if (this == &other) return *this;
    SetFormulaText(other.FormulaText());
    EditMode = other.EditMode;
    if (ParamNames == other.ParamNames) ParamValues = other.ParamValues;
    return *this;
}

void TFormula::SetFormulaText(const std::string& text) {
    // Parts are assigned in place: a formula read again and again (the
    // answer checker) keeps their memory.
    const auto first = text.find('['), last = text.rfind(']');
    if (first == std::string::npos) {
        FPrefix.clear();
        FSuffix.assign(text);
        FCode.clear();
    } else {
        FPrefix.assign(text, 0, first);
        if (last == std::string::npos || last < first) {
            FCode.clear();
            FSuffix.assign(text, first);
        } else {
            FCode.assign(text, first, last - first + 1);
            FSuffix.assign(text, last + 1);
        }
    }
    FPrefixTerm->Data.assign(FPrefix);
    FSuffixTerm->Data.assign(FSuffix);
    // The old tree goes; the new one is read from the code when needed.
    FCurrent = nullptr;
    FRoot.reset();
    CollectParameters();
}

void TFormula::ReadTreeNow() const {
    // The root reads its items from the code: the text before it holds no
    // "[" and the text after it no "]", so they add no item. The terms
    // point back at the formula, which they edit.
    FCurrent = nullptr;
    FRoot = std::make_unique<TSostTerm>(const_cast<TFormula*>(this), nullptr, std::string());
    FRoot->ParseFrom(FCode);
    FRoot->EnterCursor(true);
}

void TFormula::SetPrefix(const std::string& text) {
    FPrefix = text;
    FPrefixTerm->Data = text;
}

void TFormula::SetSuffix(const std::string& text) {
    FSuffix = text;
    FSuffixTerm->Data = text;
}

void TFormula::Changed() {
    ReadTree();
    FCode = FRoot->GetCode();
    CollectParameters();
    if (OnChanged) OnChanged();
}

void TFormula::CollectParameters() {
    // The first spelling of each name (compared without regard to Latin
    // case), kept sorted by its Latin-lower-cased bytes as it is found.
    thread_local std::vector<std::string_view> found;
    found.clear();
    const char* const code = FCode.data();
    const std::size_t size = FCode.size();
    std::size_t i = 0;
    while (true) {
        while (i < size && !IsParamChar((unsigned char)code[i]))
            ++i;
        if (i == size) break;
        const std::size_t from = i;
        while (i < size && IsParamChar((unsigned char)code[i]))
            ++i;
        // Runs that start with a digit are numbers.
        if (code[from] >= '0' && code[from] <= '9') continue;
        const std::string_view run(code + from, i - from);
        // Every reserved name has 2 to 6 letters: the run is packed
        // lower-cased as it is compared.
        if (run.size() >= 2 && run.size() <= 6) {
            std::uint64_t packed = run.size();
            for (std::size_t k = 0; k < run.size(); ++k) {
                const unsigned char c = (unsigned char)run[k];
                packed |= std::uint64_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) << (8 * k + 8);
            }
            if (IsPackedKeyword(packed)) continue;
        }
        bool seen = false;
        for (const auto f : found)
            if (SameLatinName(f, run)) {
                seen = true;
                break;
            }
        if (seen) continue;
        auto at = found.end();
        while (at != found.begin() && LatinLess(run, *(at - 1)))
            --at;
        found.insert(at, run);
    }
    ParamNames.resize(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        ParamNames[i].assign(found[i]);
    ParamValues.assign(ParamNames.size(), 1.0L);
    FParsed = false; // the formula changed: compile it anew
}

std::string TFormula::GetCalcText() const {
    std::string text;
    WriteCalcText(text);
    return text;
}

void TFormula::WriteCalcText(std::string& out) const {
    // The evaluator text is about as long as the code, a few names longer.
    out.clear();
    out.reserve(2 * FCode.size() + 16);
    // An unread tree would be read from the code: its text is written from
    // the code itself.
    if (FRoot)
        FRoot->AppendCalcText(out);
    else
        AppendCodeCalcText(FCode, out);
    // Most formulas have neither constant: the text as it is.
    if (!AnyWord(out, [](std::uint64_t w) { return ByteMatches(w, 223) | ByteMatches(w, 232); })) return;
    std::string text;
    for (char c : out) {
        if ((unsigned char)c == 223)
            text += "2.71828182845905";
        else if ((unsigned char)c == 232)
            text += "3.14159265358979";
        else
            text += c;
    }
    out.swap(text);
}

bool TFormula::CompileFromCode() {
    try {
        FParser->BeginPieces();
        if (!WriteCodeCalcText(FCode, *FParser)) return false;
        FParser->EndPieces();
        return true;
    } catch (const EFormulaError&) {
        // The whole text gives the error, with its message.
        return false;
    }
}

void TFormula::Compile() {
    if (!FParser) FParser = std::make_unique<TzyParser>(*this);
    FParseError.clear();
    FHasValue = false;
    try {
        // A formula whose tree is not read is parsed as its evaluator text
        // is written, where that text needs nothing changed; the text is
        // written whole otherwise, and for an error.
        if (FRoot || !CompileFromCode()) {
            WriteCalcText(FCalcText);
            FParser->ParseTaking(FCalcText);
        }
        // A formula of constants alone has one value at every point.
        if (FParser->Compiled().Constant()) {
            const long double v = FParser->Compiled().ConstantResult();
            if (std::fabs(v) <= 1.7976931348623157e308L) {
                FValue = double(v);
                FHasValue = true;
            }
        }
    } catch (const EFormulaError& e) {
        FParseError = e.what();
    }
    FParsed = true;
}

double TFormula::Calculate() {
    if (!FParsed) Compile();
    if (FHasValue) return FValue;
    if (!FParseError.empty()) throw EFormulaError(FParseError);
    TEvalError error = TEvalError::None;
    int text = -1;
    const long double v = FParser->Compute(error, text);
    if (error != TEvalError::None) [[unlikely]]
        FParser->RaiseError({0, error, text});
    if (!(std::fabs(v) <= 1.7976931348623157e308L)) throw EFormulaError(fmsg::Overflow);
    return double(v);
}

std::optional<double> TFormula::TryCalculate() {
    if (!FParsed) Compile();
    if (FHasValue) return FValue;
    if (!FParseError.empty()) return std::nullopt;
    TEvalError error = TEvalError::None;
    int text = -1;
    const long double v = FParser->Compute(error, text);
    if (error != TEvalError::None || !(std::fabs(v) <= 1.7976931348623157e308L)) return std::nullopt;
    return double(v);
}

void TFormula::Measure(TCanvas& canvas) {
    ReadTree();
    FRoot->Measure(canvas);
    FPrefixTerm->Measure(canvas);
    FSuffixTerm->Measure(canvas);
    FWidth = FRoot->Width + (FPrefix.empty() ? 0 : FPrefixTerm->Width) +
             (FSuffix.empty() ? 0 : FSuffixTerm->Width);
    FHeight = FRoot->Height;
}

void TFormula::Paint(TCanvas& canvas, int x, int y) {
    ReadTree();
    const TColor color = canvas.Font.Color;
    if (!FPrefix.empty()) {
        canvas.Font.Color = clr::Blue;
        FPrefixTerm->Paint(canvas, x, y + FRoot->Axis - FPrefixTerm->Axis);
        canvas.Font.Color = color;
        x += FPrefixTerm->Width;
    }
    FRoot->Paint(canvas, x, y);
    if (!FSuffix.empty()) {
        canvas.Font.Color = clr::Blue;
        FSuffixTerm->Paint(canvas, x + FRoot->Width, y + FRoot->Axis - FSuffixTerm->Axis);
        canvas.Font.Color = color;
    }
}

void TFormula::TypeChar(char ch) {
    if (TTerm* t = CurrentTerm()) t->TypeChar(ch);
}

void TFormula::KeyDown(int key) {
    TTerm* t = CurrentTerm();
    if (!t) return;
    if (key == vkLeft || key == vkUp)
        t->CursorLeft();
    else if (key == vkRight || key == vkDown)
        t->CursorRight();
    else
        t->KeyDown(key);
}

void TFormula::InsertTerm(int kind, int rows) {
    if (TTerm* t = CurrentTerm()) t->InsertTerm(kind, rows);
}

void TFormula::CursorRight() {
    if (TTerm* t = CurrentTerm()) t->CursorRight();
}

void TFormula::CursorLeft() {
    if (TTerm* t = CurrentTerm()) t->CursorLeft();
}

void TFormula::ClickAt(int x, int y, TCanvas& canvas) {
    ReadTree();
    FRoot->ClickAt(x, y, canvas);
    FixCursorPath();
}

void TFormula::FixCursorPath() {
    if (!FCurrent) return;
    const int kept = FCurrent->Cursor;
    ClearCursors(*FRoot);
    FCurrent->Cursor = kept;
    for (TTerm* t = FCurrent; t->Parent; t = t->Parent) {
        const int k = t->IndexInParent();
        t->Parent->Cursor = t->Parent->Kind() == TTermKind::Sost ? 2 * k : k;
    }
}

void TFormula::PaintCursor(TCanvas& canvas) {
    if (TTerm* t = CurrentTerm()) t->PaintCursor(canvas);
}

std::string TFormula::CursorPath() const {
    std::string path;
    ReadTree();
    const TTerm* t = FRoot.get();
    while (t) {
        if (!path.empty()) path += ' ';
        path += TermKindRow(t->Kind()).Name;
        path += std::to_string(t->Cursor);
        if (t->Kind() == TTermKind::Sost)
            t = t->Cursor > 0 && t->Cursor % 2 == 0 ? t->Arg(t->Cursor / 2) : nullptr;
        else if (t->Kind() == TTermKind::Simple)
            t = nullptr;
        else
            t = t->Arg(t->Cursor);
    }
    return path;
}
