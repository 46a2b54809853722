#include "DocumentReader.h"
#include "DocumentTool.h"
#include "DocumentXml.h"
#include "Lab10TestFiles.h"

#include "Cp1251.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The message of the ELabError that `f` throws, or "" when it throws none.
template <class F> std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const ELabError& e) {
        return e.what();
    }
    return {};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(DocumentReader, KindFollowsTheExtensionInAnyCase) {
    struct Case {
        const char* path;
        TDocumentKind kind;
    };
    const std::vector<Case> cases = {
        {"a/b.txt", TDocumentKind::PlainText},  {"B.TXT", TDocumentKind::PlainText},
        {"x.Rtf", TDocumentKind::Rtf},          {"x.doc", TDocumentKind::Doc},
        {"x.DOCX", TDocumentKind::Docx},        {"x.odt", TDocumentKind::Odt},
        {"x.png", TDocumentKind::Bytes},        {"README", TDocumentKind::Bytes},
        {"dir.txt/file", TDocumentKind::Bytes}, {"x.txt.bak", TDocumentKind::Bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DocumentKindOf(c.path), c.kind);
    }
}

TEST(DocumentReader, EachDocumentKindGivesItsTextAsMemoLines) {
    const std::string story = "Мама мыла раму.\r\nЁлка\tи ёж — a < b & c\r\n";
    struct Case {
        const char* file;
        std::string text; // UTF-8
    };
    const std::vector<Case> cases = {
        // Paragraphs, tabs, breaks and a non-breaking hyphen; the tab stop
        // of the paragraph's settings, deleted text, field codes and the
        // text box (in both its forms) stay out.
        {"story.docx", "Мама мыла раму.\r\nЁлка\tи ёж\r\nпо-русски1\r\nHello & €\r\n"},
        // Heading, white space collapsed, <text:s>, tab, line break, a table
        // cell; the footnote and the comment stay out.
        {"story.odt", "Заголовок\r\nМама мыла раму.\r\nЁлка\tи   ёж\r\nконец\r\nячейка\r\n"},
        // Cyrillic as code page bytes and as Unicode, a tab, an em dash;
        // the document's title stays out.
        {"story.rtf", story},
        // A Word user's RTF saved as .doc reads as well.
        {"rtf-saved-as.doc", story},
        {"cp1251.txt", "Ёлка и ёж.\r\nМама мыла раму.\r\n"},
        {"utf8.txt", "Ёлка и ёж.\r\nМама мыла раму.\r\n"},
        {"utf8-bom.txt", "Ёлка и ёж.\r\nМама мыла раму.\r\n"},
        {"utf16.txt", "Ёлка и ёж.\r\nМама мыла раму.\r\n"},
        // Plain text under a document's name reads as plain text.
        {"plain-under-rtf-name.rtf", "Просто текст без разметки RTF\r\n"},
        {"empty.doc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(c.file);
        std::string text;
        EXPECT_EQ(MessageOf([&] { text = ReadDocumentText(path, DocumentKindOf(path)); }), "");
        EXPECT_EQ(Cp1251ToUtf8(text), c.text);
    }
}

TEST(DocumentReader, DocumentsThatDoNotReadGiveAMessageNamingThem) {
    struct Case {
        const char* file;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not-a-zip.docx", "это не архив"},
        {"no-body.docx", "нет части word/document.xml"},
        {"broken-xml.docx", "ошибка XML в строке 1"},
        {"broken.doc", "Программа «catdoc» не смогла прочитать документ"},
        {"missing.docx", "Не удалось открыть файл"},
        {"missing.odt", "Не удалось открыть файл"},
        {"missing.rtf", "Не удалось открыть файл"},
        {"missing.doc", "Не удалось открыть файл"},
        {"missing.txt", "Не удалось открыть файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(c.file);
        const std::string message = MessageOf([&] { ReadDocumentText(path, DocumentKindOf(path)); });
        EXPECT_TRUE(Contains(message, c.message)) << message;
        EXPECT_TRUE(Contains(message, c.file)) << message;
    }
}

TEST(DocumentReader, AMissingOrFailingProgramIsNamedInTheMessage) {
    struct Case {
        const char* name;
        std::string program;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not installed", "/nonexistent/catdoc",
         "нужна программа «/nonexistent/catdoc», но она не установлена"},
        {"not in PATH", "labplayer-no-such-tool", "не установлена"},
        {"fails", "false", "Программа «false» не смогла прочитать документ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDocumentTools tools;
        tools.Catdoc = c.program;
        for (const char* file : {"story.rtf", "rtf-saved-as.doc"}) {
            const std::string path = Fixture(file);
            const std::string message =
                MessageOf([&] { ReadDocumentText(path, DocumentKindOf(path), tools); });
            EXPECT_TRUE(Contains(message, c.message)) << message;
        }
    }
}

TEST(DocumentReader, AProgramThatDoesNotFinishIsStoppedAtItsDeadline) {
    const auto start = std::chrono::steady_clock::now();
    const TToolRun run = RunDocumentTool({"sleep", "30"}, 200);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(run.TimedOut);
    EXPECT_LT(took, std::chrono::seconds(10));

    // So is one that closes its output and goes on running.
    const TToolRun silent = RunDocumentTool({"sh", "-c", "exec >&-; sleep 30"}, 200);
    EXPECT_TRUE(silent.TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // A program that writes more than allowed is stopped as well.
    const TToolRun flood = RunDocumentTool({"yes"}, 10000, 1 << 16);
    EXPECT_TRUE(flood.TooLong);
    EXPECT_LE(flood.Output.size(), std::size_t(1) << 16);
}

TEST(DocumentReader, ToolOutputAndExitCodeArriveWhole) {
    // Arguments pass unchanged, with no shell between.
    const TToolRun run = RunDocumentTool({"printf", "%s|%s", "a b", "$HOME;*"}, 5000);
    EXPECT_TRUE(run.Found);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, "a b|$HOME;*");
    EXPECT_FALSE(RunDocumentTool({"/nonexistent/tool"}, 5000).Found);
    EXPECT_EQ(RunDocumentTool({"false"}, 5000).ExitCode, 1);
}

TEST(DocumentReader, Utf8IsRecognisedOnlyWhenTheWholeTextIsValid) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    const std::vector<Case> cases = {
        {"russian", "Мама", true},
        {"ascii only", "plain", false},
        {"cp1251 russian", Win1251("Мама мыла раму"), false},
        // "Сё" in cp1251 is a valid two-byte sequence; the rest is not.
        {"cp1251 that starts like utf-8", Win1251("Сёмга"), false},
        {"truncated sequence", "\xD0", false},
        {"overlong", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"four bytes", "\xF0\x9F\x99\x82", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8);
    }
    EXPECT_EQ(PlainTextToCp1251("Ёж \xF0\x9F\x99\x82"), Win1251("Ёж ?"));
    EXPECT_EQ(PlainTextToCp1251(Win1251("Ёж")), Win1251("Ёж"));
}

TEST(DocumentReader, MemoLinesEndEveryLineWithCrLf) {
    struct Case {
        const char* name;
        const char* text;
        const char* lines;
    };
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"no line end", "a", "a\r\n"},
        {"lf", "a\nb\n", "a\r\nb\r\n"},
        {"cr lf", "a\r\nb", "a\r\nb\r\n"},
        {"lone cr", "a\rb", "a\r\nb\r\n"},
        {"empty lines", "\n\n", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MemoLines(c.text), c.lines);
    }
}

TEST(DocumentReader, XmlReaderKeepsOnlyTheMainStory) {
    const std::string ns = "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'";
    // Another prefix for the same namespace reads the same.
    const std::string xml =
        "<x:document xmlns:x='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
        "<x:body><x:p><x:r><x:t>один</x:t></x:r></x:p><x:p/></x:body></x:document>";
    EXPECT_EQ(XmlDocumentText(xml, TXmlDocument::Docx), "один\n\n");
    // w:t of another namespace is no text.
    EXPECT_EQ(
        XmlDocumentText("<w:document " + ns + " xmlns:v='urn:other'><w:p><v:t>нет</v:t></w:p></w:document>",
                        TXmlDocument::Docx),
        "\n");
    // Text outside paragraphs of an .odt is left out.
    EXPECT_EQ(XmlDocumentText("<o:x xmlns:o='urn:oasis:names:tc:opendocument:xmlns:office:1.0'>вне</o:x>",
                              TXmlDocument::Odt),
              "");
}
