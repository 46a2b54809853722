/*
 * Keeps a workbook as a map of cells, reads it from an .xlsx archive and writes it back. Open has
 * TXlsxReader unpack the archive's XML parts and feed them through expat to one handler per kind
 * of part; the first sheet becomes Cells and the rest wait in Others. Save writes directly if the
 * book was opened from the same path, and otherwise lays its cells over what that path holds.
 * Write then builds the whole file anew from cell values. Text is UTF-8 in the map and in the
 * archive, and is converted from and to CP1251 in SetCell and CellText.
 */
#include "Workbook.h"

#include "Cp1251.h"
#include "Errors.h"

#include "TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>

#include "FilesModule.h"

#include <expat.h>

void TWorkbook::SetCell(int row, int col, const std::string& cp1251Text) {
    // Rows and columns count from 1; a position below that is ignored without an error.
    if (row < 1 || col < 1) return;
    Cells[{row, col}] = Cp1251ToUtf8(cp1251Text);
}

void TWorkbook::SetNumber(int row, int col, double value) {
    if (row < 1 || col < 1) return;
    Cells[{row, col}] = value;
}

std::string TWorkbook::CellText(int row, int col) const {
    const auto it = Cells.find({row, col});
    if (it == Cells.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return Utf8ToCp1251(*s);
    char buf[64];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3, and a whole number
    // such as 5 prints without a decimal point.
    std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(it->second));
    return buf;
}

int TWorkbook::RowCount() const {
    // The keys are ordered by row and then column, so the last one holds the greatest row. A
    // single cell in row 7 gives 7, with the empty rows above counted in.
    return Cells.empty() ? 0 : Cells.rbegin()->first.first;
}

std::string TWorkbook::ExportName(const std::string& path) {
    // The last three characters are taken for the extension and the dot before them is kept:
    // "run.txt" becomes "run.xlsx", while the two-character "ab" becomes "ab.xlsx".
    if (path.size() < 3) return path + ".xlsx";
    return path.substr(0, path.size() - 3) + "xlsx";
}

// ---------------------------------------------------------------- reading

namespace {

// The largest sheet a spreadsheet holds; cells beyond are not written.
constexpr int kMaxRow = 1048576;
// The last column is XFD: 24 * 676 + 6 * 26 + 4 = 16384. Both limits also bound what
// ParseReference and Keep accept while reading.
constexpr int kMaxCol = 16384;

constexpr XML_Char kSep = '|';

// The local part of an expat name "namespace|local".
std::string_view LocalName(const XML_Char* name) {
    const std::string_view s(name);
    // Searches from the end, since a local name cannot contain the separator whatever the
    // namespace before it holds.
    const auto bar = s.rfind(kSep);
    return bar == std::string_view::npos ? s : s.substr(bar + 1);
}

// An attribute by its local name ("" when absent).
std::string Attribute(const XML_Char** attrs, std::string_view local) {
    // Expat passes names and values in turn, ended by a null pointer, hence the step of 2.
    for (int i = 0; attrs[i]; i += 2)
        if (LocalName(attrs[i]) == local) return attrs[i + 1];
    return {};
}

// What a part's reader does with the elements expat meets.
class TPartHandler {
public:
    virtual ~TPartHandler() = default;
    virtual void Start(std::string_view name, const XML_Char** attrs) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Characters(std::string_view text) = 0;
};

struct TParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
struct TZipClose {
    void operator()(void* z) const { FilesModule().ZipDiscard(z); }
};
struct TZipFileClose {
    void operator()(void* f) const { FilesModule().ZipClosePart(f); }
};

// Handlers run inside expat's C code: an exception is kept, the parse
// stopped, and the exception thrown again once expat returns.
struct TParseState {
    TPartHandler* Handler;
    XML_Parser Parser;
    std::exception_ptr Error;

    template <class F> static void Guard(void* self, F&& f) {
        auto* s = static_cast<TParseState*>(self);
        // Expat may still deliver a few callbacks after XML_StopParser; they are dropped so that
        // the first exception is the one kept.
        if (s->Error) return;
        try {
            f(*s->Handler);
        } catch (...) {
            s->Error = std::current_exception();
            XML_StopParser(s->Parser, XML_FALSE);
        }
    }
    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attrs) {
        Guard(self, [&](TPartHandler& h) { h.Start(LocalName(name), attrs); });
    }
    static void XMLCALL OnEnd(void* self, const XML_Char* name) {
        Guard(self, [&](TPartHandler& h) { h.End(LocalName(name)); });
    }
    static void XMLCALL OnCharacters(void* self, const XML_Char* s, int len) {
        Guard(self, [&](TPartHandler& h) { h.Characters(std::string_view(s, std::size_t(len))); });
    }
};

class TXlsxReader final {
public:
    explicit TXlsxReader(const std::string& path) : Path(path) {
        bool cannotOpen = false;
        Archive.reset(FilesModule().ZipOpen(path.c_str(), &cannotOpen));
        if (!Archive) throw NotABook("это не архив");
    }

    // Returns the error instead of throwing it, so that each caller's throw stays visible. It
    // reads Path, which the constructor has set before its own use of it.
    ELabError NotABook(const std::string& reason) const {
        return ELabError("Файл «" + Path + "» не читается как книга .xlsx (" + reason +
                         "); результаты не записаны, чтобы не испортить его");
    }

    bool Has(const std::string& part) const { return FilesModule().ZipHas(Archive.get(), part.c_str()); }

    // Feeds one part of the archive to `handler`, piece by piece.
    void Parse(const std::string& part, TPartHandler& handler) const {
        std::unique_ptr<void, TZipFileClose> file(FilesModule().ZipOpenPart(Archive.get(), part.c_str()));
        if (!file) throw NotABook("в нём нет части " + part);
        std::unique_ptr<std::remove_pointer_t<XML_Parser>, TParserFree> parser(
            XML_ParserCreateNS(nullptr, kSep));
        // Expat holds a pointer to this state, so it must stay in place until the last XML_Parse
        // call below has returned.
        TParseState state{&handler, parser.get(), nullptr};
        XML_SetUserData(parser.get(), &state);
        XML_SetElementHandler(parser.get(), &TParseState::OnStart, &TParseState::OnEnd);
        XML_SetCharacterDataHandler(parser.get(), &TParseState::OnCharacters);
        char buffer[65536];
        // A part unpacking beyond any real workbook's size is refused, so a
        // crafted archive cannot fill the memory with cells.
        constexpr long long kMaxPartBytes = 256 << 20;
        long long total = 0;
        for (;;) {
            // A negative result is a failed read and zero is the end of the part. The empty last
            // block still goes to expat with the final flag, which is how a document cut off in
            // the middle gets reported.
            const long long got = FilesModule().ZipRead(file.get(), buffer, sizeof buffer);
            if (got < 0) throw NotABook("архив не распаковывается");
            total += got;
            if (total > kMaxPartBytes) throw NotABook("часть " + part + " больше 256 МБ");
            const bool final = got == 0;
            const XML_Status status = XML_Parse(parser.get(), buffer, int(got), final);
            // Must come before the status check: a handler's exception also stops the parser, and
            // the status alone would replace its message with a general parse error.
            if (state.Error) std::rethrow_exception(state.Error);
            if (status != XML_STATUS_OK)
                throw NotABook("часть " + part + ", строка " +
                               std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                               XML_ErrorString(XML_GetErrorCode(parser.get())));
            if (final) break;
        }
    }

private:
    std::string Path;
    std::unique_ptr<void, TZipClose> Archive;
};

// xl/workbook.xml: the sheets in their order, each by name and relation id.
class TSheetList final : public TPartHandler {
public:
    std::vector<std::pair<std::string, std::string>> Sheets;
    void Start(std::string_view name, const XML_Char** attrs) override {
        // The relation id is written with a namespace prefix, as in r:id, and matches here by its
        // local part; sheetId is a different name and does not match.
        if (name == "sheet") Sheets.emplace_back(Attribute(attrs, "name"), Attribute(attrs, "id"));
    }
    void End(std::string_view) override {}
    void Characters(std::string_view) override {}
};

// xl/_rels/workbook.xml.rels: relation id -> part it names.
class TRelations final : public TPartHandler {
public:
    std::map<std::string, std::string> Targets;
    void Start(std::string_view name, const XML_Char** attrs) override {
        if (name == "Relationship") Targets[Attribute(attrs, "Id")] = Attribute(attrs, "Target");
    }
    void End(std::string_view) override {}
    void Characters(std::string_view) override {}
};

// xl/sharedStrings.xml: each <si> is the text of its <t> runs; phonetic
// runs (<rPh>) are readings, not part of the text.
class TSharedStrings final : public TPartHandler {
public:
    std::vector<std::string> Strings;
    void Start(std::string_view name, const XML_Char**) override {
        // An entry is added even if no text follows, because cells refer to these strings by index
        // and a skipped one would shift all after it.
        if (name == "si")
            Strings.emplace_back();
        else if (name == "rPh")
            ++Phonetic;
        else if (name == "t")
            InText = true;
    }
    void End(std::string_view name) override {
        if (name == "rPh")
            --Phonetic;
        else if (name == "t")
            InText = false;
    }
    void Characters(std::string_view text) override {
        // Appends, because one string may come as several runs and expat may split even a single
        // run: runs "ab" and "cd" give "abcd".
        if (InText && Phonetic == 0 && !Strings.empty()) Strings.back().append(text);
    }

private:
    int Phonetic = 0;
    bool InText = false;
};

// "AB12" -> row 12, column 28; false for anything else.
bool ParseReference(std::string_view ref, int& row, int& col) {
    std::size_t i = 0;
    long c = 0, r = 0;
    // A is 1 and Z is 26, so "AB" is 1 * 26 + 2 = 28. The bound inside both loops stops long input
    // before the number can overflow; the leftover characters or the range check then reject it.
    // Lower-case letters and "$" are rejected too, and row and col are set only on success.
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && c <= kMaxCol; ++i)
        c = c * 26 + (ref[i] - 'A' + 1);
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && r <= kMaxRow; ++i)
        r = r * 10 + (ref[i] - '0');
    if (i != ref.size() || r < 1 || r > kMaxRow || c > kMaxCol) return false;
    row = int(r);
    col = int(c);
    return true;
}

// A worksheet part: every cell's value. A cell without a reference follows
// the one before it in its row.
class TSheetCells final : public TPartHandler {
public:
    TSheetCells(const std::vector<std::string>& shared, TWorkbook::TCells& cells)
        : Shared(shared), Cells(cells) {}

    void Start(std::string_view name, const XML_Char** attrs) override {
        if (name == "row") {
            const std::string r = Attribute(attrs, "r");
            // A row without a number follows the previous one. Resetting Col lets the first cell
            // without a reference land in column 1.
            Row = r.empty() ? Row + 1 : std::atoi(r.c_str());
            Col = 0;
        } else if (name == "c") {
            int row = 0, col = 0;
            // After a cell "B5", a cell without a usable reference goes to C5.
            if (ParseReference(Attribute(attrs, "r"), row, col)) {
                Row = row;
                Col = col;
            } else {
                ++Col;
            }
            Type = Attribute(attrs, "t");
            // Clears what the previous cell left, since one handler serves the whole sheet.
            Value.clear();
            Inline.clear();
            HasValue = false;
        } else if (name == "v") {
            InValue = true;
            HasValue = true;
        } else if (name == "is") {
            InInline = true;
        } else if (name == "rPh") {
            ++Phonetic;
        } else if (name == "t") {
            InText = true;
        }
    }

    void End(std::string_view name) override {
        if (name == "v")
            InValue = false;
        else if (name == "is")
            InInline = false;
        else if (name == "rPh")
            --Phonetic;
        else if (name == "t")
            InText = false;
        else if (name == "c")
            Keep();
    }

    void Characters(std::string_view text) override {
        // Other text is dropped, including a formula's own text, so a formula cell is kept as its
        // stored result and is written back as a plain value.
        if (InValue)
            Value.append(text);
        else if (InInline && InText && Phonetic == 0)
            Inline.append(text);
    }

private:
    void Keep() {
        if (Row < 1 || Row > kMaxRow || Col < 1 || Col > kMaxCol) return;
        const std::pair<int, int> at{Row, Col};
        if (Type == "inlineStr") {
            // Inline text sits in <is> rather than <v>, so this type is tested before HasValue.
            Cells[at] = Inline;
        } else if (!HasValue) {
            return; // a formatted empty cell
        } else if (Type == "s") {
            char* end = nullptr;
            const unsigned long i = std::strtoul(Value.c_str(), &end, 10);
            // An index that is not a number or lies past the table leaves the cell out.
            if (end != Value.c_str() && i < Shared.size()) Cells[at] = Shared[i];
        } else if (Type == "str" || Type == "e" || Type == "d") {
            // Formula strings, error codes and ISO dates stay as text; strtod would turn a date
            // such as "2020-01-05" into 2020.
            Cells[at] = Value;
        } else {
            char* end = nullptr;
            // Covers plain numbers and also booleans, which are stored as 0 or 1 and so become
            // numbers. Content that does not start with a number is kept as text.
            const double v = std::strtod(Value.c_str(), &end);
            if (end != Value.c_str())
                Cells[at] = v;
            else
                Cells[at] = Value;
        }
    }

    const std::vector<std::string>& Shared;
    TWorkbook::TCells& Cells;
    int Row = 0, Col = 0;
    std::string Type, Value, Inline;
    bool HasValue = false, InValue = false, InInline = false, InText = false;
    int Phonetic = 0;
};

// A relation's target as a part name: relative to xl/, or from the root.
std::string PartOf(const std::string& target) {
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml"
    // only loses its slash, as archive names have none in front.
    if (!target.empty() && target[0] == '/') return target.substr(1);
    return "xl/" + target;
}

} // namespace

void TWorkbook::Open(const std::string& path) {
    Cells.clear();
    FirstName.clear();
    Others.clear();
    Opened = true;
    OpenedFrom = path;
    std::error_code ec;
    // Only a definite absence counts as a new book. If the check itself fails, reading goes on and
    // reports the error, so an existing file is not mistaken for a missing one.
    if (!std::filesystem::exists(path, ec) && !ec) return; // a new book
    const TXlsxReader reader(path);
    TSheetList list;
    reader.Parse("xl/workbook.xml", list);
    if (list.Sheets.empty()) throw reader.NotABook("в нём нет ни одного листа");
    TRelations rels;
    reader.Parse("xl/_rels/workbook.xml.rels", rels);
    TSharedStrings shared;
    // The table is optional, as a book without shared text may lack it. It has to be read before
    // the sheets, whose cells look their strings up in it.
    if (reader.Has("xl/sharedStrings.xml")) reader.Parse("xl/sharedStrings.xml", shared);
    std::vector<TSheet> sheets;
    for (const auto& [name, id] : list.Sheets) {
        const auto target = rels.Targets.find(id);
        // Skipping the sheet instead would lose it at the next Save, which writes only what was
        // read.
        if (target == rels.Targets.end()) throw reader.NotABook("лист «" + name + "» не найден в архиве");
        TSheet sheet{name, {}};
        // Fills sheet.Cells by reference, so the sheet is moved into the list only after parsing.
        TSheetCells cells(shared.Strings, sheet.Cells);
        reader.Parse(PartOf(target->second), cells);
        sheets.push_back(std::move(sheet));
    }
    // Members take the result only after every sheet has been read. SetCell and CellText work on
    // the first sheet; the others are held just to be written back in order.
    FirstName = std::move(sheets.front().Name);
    Cells = std::move(sheets.front().Cells);
    Others.assign(std::make_move_iterator(sheets.begin() + 1), std::make_move_iterator(sheets.end()));
}

// ---------------------------------------------------------------- writing

void TWorkbook::Save(const std::string& path, const std::string& sheetName) const {
    if (Opened && OpenedFrom == path) {
        Write(path, sheetName);
        return;
    }
    TWorkbook merged;
    // Reads the target first, so its other sheets and the cells not set here survive; where both
    // hold a cell, this book's wins. With "a" in row 1 and "b" in row 2 of the file, and 5 in row
    // 2 here, the result is "a" and 5. If the target cannot be read, Open throws before anything
    // is written.
    merged.Open(path);
    for (const auto& [pos, cell] : Cells)
        merged.Cells[pos] = cell;
    merged.Write(path, sheetName);
}

void TWorkbook::Write(const std::string& path, const std::string& sheetName) const {
    const TFilesModule& files = FilesModule();
    // The book is built under the temporary name passed in, while error messages name the path the
    // user knows.
    WriteFileSafely(path, [&](const std::string& tmp) {
        const auto failed = [&](const std::string& reason) {
            return ELabError("Не удалось записать книгу «" + path + "»: " + reason);
        };
        void* book = files.BookNew(tmp.c_str());
        if (!book) throw failed(SystemErrorText(errno));
        const auto writeSheet = [&](const std::string& name, const TCells& cells) {
            void* sheet = files.BookAddSheet(book, name.c_str());
            if (!sheet) {
                // The book is a raw handle without an owner, so each throw while it is open must
                // close it first.
                files.BookClose(book);
                throw failed("недопустимое имя листа «" + name + "»");
            }
            for (const auto& [pos, cell] : cells) {
                // SetCell and SetNumber set no upper limit, so positions beyond the sheet are
                // skipped here.
                if (pos.first > kMaxRow || pos.second > kMaxCol) continue;
                // The writer counts from 0: cell (1, 1) goes out as (0, 0).
                const auto r = unsigned(pos.first - 1);
                const auto c = unsigned(pos.second - 1);
                const int e = std::holds_alternative<std::string>(cell)
                                  ? files.SheetWriteString(sheet, r, c, std::get<std::string>(cell).c_str())
                                  : files.SheetWriteNumber(sheet, r, c, std::get<double>(cell));
                if (e != 0) {
                    files.BookClose(book);
                    throw failed(std::string("ячейка листа «") + name + "»: " + files.ErrorText(e));
                }
            }
        };
        // An opened book keeps the name of its first sheet; sheetName serves only a book that has
        // none yet.
        writeSheet(FirstName.empty() ? sheetName : FirstName, Cells);
        for (const TSheet& other : Others)
            writeSheet(other.Name, other.Cells);
        // Cleared so that an old errno is not reported as the cause; if closing fails without
        // setting it, EIO stands in.
        errno = 0;
        if (files.BookClose(book) != 0) throw failed(SystemErrorText(errno ? errno : EIO));
    });
}
