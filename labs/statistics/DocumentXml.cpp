/*
 * Turns the XML of a .docx or .odt into plain UTF-8 text in one streaming pass, without building a
 * tree. A string or the pieces read from the archive go to TXmlTextReader::Feed, expat calls back
 * with element starts, ends and characters, and TTextCollector appends to Text, which Take hands
 * over at the end. The collector knows its place in the document only from counters of open
 * elements, so each counted start needs its matching end. An exception thrown inside a callback is
 * parked in Failure and rethrown by Feed.
 */
#include "DocumentXml.h"

#include "Errors.h"
#include "FilesModule.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char kSep = '|';
constexpr std::string_view kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kWordStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view kCompat = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";

// The text a document may grow to; beyond it the archive is taken for a bomb.
constexpr std::size_t kMaxText = std::size_t(512) << 20;
// Spaces one <text:s> may stand for.
constexpr long kMaxSpaces = 4096;

struct TName {
    std::string_view Ns, Local;
};

// With XML_ParserCreateNS a name arrives as namespace, bar, local name, and a name without a
// namespace arrives bare. The last bar is the separator, since a local name cannot hold one. The
// views point into expat's string and must not outlive the callback.
TName SplitName(const XML_Char* name) {
    std::string_view s(name);
    const auto bar = s.rfind(kSep);
    if (bar == std::string_view::npos) return {{}, s};
    return {s.substr(0, bar), s.substr(bar + 1)};
}

bool IsWord(std::string_view ns) {
    return ns == kWord || ns == kWordStrict;
}

// Elements whose whole content stays out of the text.
struct TSkipped {
    std::string_view Ns, Local;
};
// Fallback repeats the content of the Choice beside it for readers that cannot handle the latter,
// so taking both would double the text.
constexpr TSkipped kDocxSkipped[] = {
    {kWord, "txbxContent"}, {kWordStrict, "txbxContent"}, {kCompat, "Fallback"}};
// Notes and frames hold paragraphs of their own inside an outer one; reading them would put a line
// end in the middle of that paragraph.
constexpr TSkipped kOdtSkipped[] = {
    {kText, "note"}, {kOffice, "annotation"}, {kText, "tracked-changes"}, {kDraw, "frame"}};

// Collects the text while expat walks the part. Paragraph ends, tabs and
// breaks become '\n' and '\t'; `Skip` counts the open skipped elements.
class TTextCollector final {
public:
    explicit TTextCollector(TXmlDocument kind) : Kind(kind) {}

    void Start(const XML_Char* name, const XML_Char** attrs) {
        const TName n = SplitName(name);
        // Starts inside a skipped element count too, and End takes one off for each, so the skip
        // ends exactly at its own end tag: txbxContent with a p and an r nested in it raises Skip
        // to 3, and three ends bring it back to 0.
        if (Skip > 0 || IsSkipped(n)) {
            ++Skip;
            return;
        }
        if (Kind == TXmlDocument::Docx) {
            if (!IsWord(n.Ns)) return;
            // The tab element also defines tab stops in paragraph properties, so it gives a
            // character only inside a run. Deleted text and field codes come in elements other
            // than t and so need no rule here.
            if (n.Local == "r")
                ++Run;
            else if (n.Local == "t")
                ++InText;
            else if (Run > 0 && n.Local == "tab")
                Append("\t");
            else if (Run > 0 && (n.Local == "br" || n.Local == "cr"))
                Append("\n");
            else if (Run > 0 && n.Local == "noBreakHyphen")
                Append("-");
            return;
        }
        if (n.Ns != kText) return;
        if (n.Local == "p" || n.Local == "h") {
            ++Paragraph;
            LastWasSpace = true; // leading white space of a paragraph is dropped
            PendingSpace = false;
        } else if (Paragraph > 0 && n.Local == "s") {
            // No c attribute means one blank. The clamp below also turns a zero, negative or
            // unreadable count into 1.
            long count = 1;
            for (int i = 0; attrs[i]; i += 2) {
                const TName a = SplitName(attrs[i]);
                if (a.Ns == kText && a.Local == "c") count = std::strtol(attrs[i + 1], nullptr, 10);
            }
            // A blank owed from earlier characters goes first: "a ", then an s element with c = 2,
            // then "b" gives three blanks between the letters.
            FlushSpace();
            Append(std::string(std::size_t(std::clamp(count, 1L, kMaxSpaces)), ' '));
            // These blanks are explicit, so ordinary white space after them still adds one of its
            // own.
            LastWasSpace = false;
        } else if (Paragraph > 0 && n.Local == "tab") {
            FlushSpace();
            Append("\t");
            LastWasSpace = false;
        } else if (Paragraph > 0 && n.Local == "line-break") {
            // White space on both sides of a break is dropped, as at the edges of a paragraph.
            PendingSpace = false;
            Append("\n");
            LastWasSpace = true;
        }
    }

    void End(const XML_Char* name) {
        if (Skip > 0) {
            --Skip;
            return;
        }
        const TName n = SplitName(name);
        if (Kind == TXmlDocument::Docx) {
            if (!IsWord(n.Ns)) return;
            if (n.Local == "r" && Run > 0)
                --Run;
            else if (n.Local == "t" && InText > 0)
                --InText;
            else if (n.Local == "p")
                Append("\n");
            return;
        }
        if (n.Ns == kText && (n.Local == "p" || n.Local == "h") && Paragraph > 0) {
            --Paragraph;
            PendingSpace = false; // trailing white space of a paragraph is dropped too
            Append("\n");
            LastWasSpace = true;
        }
    }

    // expat may split one stretch of text over several calls, so the white space state lives in
    // members and carries over. In an .odt, "a", blank, line end, blank, "b" becomes "a b": the
    // first blank sets PendingSpace, the next two change nothing, and b writes one blank before
    // itself. Comparing single bytes is enough, as all bytes of a multi-byte UTF-8 character are
    // 0x80 or above.
    void Characters(const XML_Char* s, int len) {
        if (Skip > 0) return;
        if (Kind == TXmlDocument::Docx) {
            // Characters outside t are the layout of the XML itself; those inside are taken as
            // they are, blanks included.
            if (InText > 0) Append(std::string_view(s, std::size_t(len)));
            return;
        }
        if (Paragraph == 0) return;
        // Runs of white space in a paragraph's own characters read as one
        // blank, written only when something follows it in the paragraph.
        std::string piece;
        // One more than len, for a blank still owed from an earlier call.
        piece.reserve(std::size_t(len) + 1);
        for (int i = 0; i < len; ++i) {
            const char c = s[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!LastWasSpace) PendingSpace = true;
                LastWasSpace = true;
            } else {
                if (PendingSpace) piece += ' ';
                PendingSpace = false;
                piece += c;
                LastWasSpace = false;
            }
        }
        Append(piece);
    }

    std::string Text;

private:
    bool IsSkipped(const TName& n) const {
        const auto check = [&](const auto& table) {
            return std::any_of(std::begin(table), std::end(table),
                               [&](const TSkipped& s) { return s.Ns == n.Ns && s.Local == n.Local; });
        };
        return Kind == TXmlDocument::Docx ? check(kDocxSkipped) : check(kOdtSkipped);
    }
    void FlushSpace() {
        if (PendingSpace) Append(" ");
        PendingSpace = false;
    }
    // Checks before growing, so Text never passes kMaxText.
    void Append(std::string_view s) {
        if (Text.size() + s.size() > kMaxText) throw ELabError("Текст документа слишком велик");
        Text += s;
    }

    TXmlDocument Kind;
    int Skip = 0;
    // Open r and t elements, counted for .docx only.
    int Run = 0, InText = 0;
    // Open p and h elements, counted for .odt only; characters outside them are dropped.
    int Paragraph = 0;
    // True at the start of a paragraph, after a break and after white space, where more white
    // space adds nothing.
    bool LastWasSpace = true;
    // One blank is owed; a paragraph end or a break cancels it.
    bool PendingSpace = false;
};

struct TParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

// One expat parser over a collector, fed in pieces.
class TXmlTextReader final {
public:
    TXmlTextReader(TXmlDocument kind, std::string name)
        : Collector(kind), Name(std::move(name)), Parser(XML_ParserCreateNS(nullptr, kSep)) {
        if (!Parser) throw ELabError("Не хватает памяти для чтения документа");
        // expat keeps this address for the callbacks, so the reader has to stay where it was built
        // and must not be moved.
        XML_SetUserData(Parser.get(), this);
        XML_SetElementHandler(Parser.get(), &TXmlTextReader::OnStart, &TXmlTextReader::OnEnd);
        XML_SetCharacterDataHandler(Parser.get(), &TXmlTextReader::OnCharacters);
    }

    // May be called many times; the call with `last` set ends the document and lets expat report
    // one that was cut short.
    void Feed(const char* data, std::size_t len, bool last) {
        // expat takes int lengths; large pieces go in slices.
        constexpr std::size_t kSlice = std::size_t(1) << 30;
        // The body runs once even for len 0, because the empty closing piece from
        // ZippedDocumentText still has to reach XML_Parse. A piece of 2.5 GiB goes as 1, 1 and 0.5
        // GiB, with only the third marked final.
        do {
            const std::size_t part = std::min(len, kSlice);
            const bool final = last && part == len;
            if (XML_Parse(Parser.get(), data, int(part), final) != XML_STATUS_OK) {
                // A parse stopped by Guard also returns an error, so the kept exception, which
                // tells the real cause, is looked at first.
                if (Failure) std::rethrow_exception(Failure);
                throw ELabError("Документ «" + Name + "» повреждён: ошибка XML в строке " +
                                std::to_string(XML_GetCurrentLineNumber(Parser.get())) + " (" +
                                XML_ErrorString(XML_GetErrorCode(Parser.get())) + ")");
            }
            data += part;
            len -= part;
        } while (len > 0);
    }

    // Moves the text out, so it is called once, after the last Feed.
    std::string Take() { return std::move(Collector.Text); }

private:
    // Handlers run inside expat's C code: an exception is kept and the parse
    // stopped instead of unwinding through it.
    template <class F> static void Guard(void* self, F&& f) {
        auto* r = static_cast<TXmlTextReader*>(self);
        try {
            f(r->Collector);
        } catch (...) {
            r->Failure = std::current_exception();
            XML_StopParser(r->Parser.get(), XML_FALSE);
        }
    }
    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attrs) {
        Guard(self, [&](TTextCollector& c) { c.Start(name, attrs); });
    }
    static void XMLCALL OnEnd(void* self, const XML_Char* name) {
        Guard(self, [&](TTextCollector& c) { c.End(name); });
    }
    static void XMLCALL OnCharacters(void* self, const XML_Char* s, int len) {
        Guard(self, [&](TTextCollector& c) { c.Characters(s, len); });
    }

    TTextCollector Collector;
    std::string Name;
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, TParserFree> Parser;
    std::exception_ptr Failure;
};

struct TZipClose {
    void operator()(void* z) const { FilesModule().ZipDiscard(z); }
};
struct TZipFileClose {
    void operator()(void* f) const { FilesModule().ZipClosePart(f); }
};

} // namespace

std::string XmlDocumentText(std::string_view xml, TXmlDocument kind, const std::string& name) {
    TXmlTextReader reader(kind, name);
    reader.Feed(xml.data(), xml.size(), true);
    return reader.Take();
}

std::string ZippedDocumentText(const std::string& path, TXmlDocument kind) {
    const char* part = kind == TXmlDocument::Docx ? "word/document.xml" : "content.xml";
    const char* what = kind == TXmlDocument::Docx ? "«.docx»" : "«.odt»";
    const TFilesModule& files = FilesModule();
    bool cannotOpen = false;
    std::unique_ptr<void, TZipClose> archive(files.ZipOpen(path.c_str(), &cannotOpen));
    if (!archive)
        throw ELabError(cannotOpen
                            ? "Не удалось открыть файл «" + path + "»"
                            : "Файл «" + path + "» не читается как документ " + what + ": это не архив");
    // Declared after `archive` and so destroyed before it: the part is closed while its archive is
    // still open.
    std::unique_ptr<void, TZipFileClose> file(files.ZipOpenPart(archive.get(), part));
    if (!file)
        throw ELabError("Файл «" + path + "» не читается как документ " + what + ": в нём нет части " + part);
    TXmlTextReader reader(kind, path);
    char buffer[65536];
    for (;;) {
        const long long got = files.ZipRead(file.get(), buffer, sizeof buffer);
        if (got < 0) throw ELabError("Документ «" + path + "» повреждён: архив не распаковывается");
        // The read of 0 bytes is fed too, as the empty last piece that ends the document.
        reader.Feed(buffer, std::size_t(got), got == 0);
        if (got == 0) break;
    }
    return reader.Take();
}
