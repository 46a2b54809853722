/*
 * Checks how a text becomes three frequency tables, of symbols, letters and words. A text reaches
 * the model by typing, through a lab file that names a document or another file, or by counting
 * first and applying the counts later; the tables are then read back as entries or as shown rows.
 * Changed options count the text again, while a changed order only sorts the entries that are
 * there. A refused load or refused counts must leave the earlier text and tables in place.
 * Expected texts are written in UTF-8 and converted, because the model holds Windows-1251.
 */
#include "Lab10Model.h"

#include "Lab10TestFiles.h"

#include "Cp1251.h"
#include "Errors.h"

#include <gtest/gtest.h>

// Makes a model that lacks something the TLabModel concept requires fail at compile time.
static_assert(TLabModel<TLab10Model>);

#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::array<std::string, 3>>;

// A lab file beside the text file `name` in `folder`, loaded.
TLab10Model Loaded(const TLab10Folder& folder, const std::string& name) {
    // A lab is two lines, a title and the name of the text file. The name is stored in
    // Windows-1251 inside the lab while the disk name is UTF-8, so loading has to convert it, and
    // it looks in the lab's own folder.
    const std::string lab = folder.File("text.lab", "10 Текст\r\n" + Win1251(name) + "\r\n");
    TLab10Model m;
    m.LoadLab(lab);
    return m;
}

// Rows written in UTF-8.
TRows R(std::initializer_list<std::array<const char*, 3>> rows) {
    // Converts each cell, so the result compares directly with TableRows, heading row included.
    TRows out;
    for (const auto& r : rows)
        out.push_back({Win1251(r[0]), Win1251(r[1]), Win1251(r[2])});
    return out;
}

// Takes the texts in table order and in their shown form, so a space comes out as #32. Counts are
// left out, which keeps checks of the order short.
std::vector<std::string> Texts(const TLab10Model& m, TLab10Table t) {
    std::vector<std::string> out;
    for (const auto& e : m.Entries(t))
        out.push_back(Cp1251ToUtf8(TLab10Model::EntryText(e)));
    return out;
}

} // namespace

TEST(Lab10Model, TypedTextGivesTheThreeTablesAsShown) {
    TLab10Model m;
    ASSERT_TRUE(m.TextChanged(Win1251("Мама мыла раму.")));
    // Each table has its own total. The text has 12 letters, so а with 4 shows 4 / 12 = 0,3333; М
    // and м are separate rows because case counts by default.
    EXPECT_EQ(m.TableRows(TLab10Table::Letters), R({{"Буква", "Кол-во", "Частота"},
                                                    {"М", "1", " 0,0833"},
                                                    {"а", "4", " 0,3333"},
                                                    {"л", "1", " 0,0833"},
                                                    {"м", "3", " 0,2500"},
                                                    {"р", "1", " 0,0833"},
                                                    {"у", "1", " 0,0833"},
                                                    {"ы", "1", " 0,0833"}}));
    // The second argument sets the decimal separator; without it a comma is used. Words are shared
    // out among 3 words, not among letters or symbols.
    EXPECT_EQ(m.TableRows(TLab10Table::Words, '.'), R({{"Слово", "Кол-во", "Частота"},
                                                       {"Мама", "1", " 0.3333"},
                                                       {"мыла", "1", " 0.3333"},
                                                       {"раму", "1", " 0.3333"}}));
    EXPECT_EQ(Texts(m, TLab10Table::Symbols),
              (std::vector<std::string>{"#32", ".", "М", "а", "л", "м", "р", "у", "ы"}));
    // Row 0 is the heading, so row 1 is the first entry. The total here is all 15 characters,
    // spaces and the full stop included: 2 / 15 = 0,1333.
    EXPECT_EQ(m.TableRows(TLab10Table::Symbols)[1], (std::array<std::string, 3>{"#32", "2", " 0,1333"}));
}

TEST(Lab10Model, OptionsReanalyseAndTheOrderSortsWhatIsThere) {
    TLab10Model m;
    m.TextChanged(Win1251("Мама мыла раму."));
    // With false, case no longer separates letters: one М and three м become 4 under the small
    // letter. Words keep the spelling found in the text, so Мама stays capitalised.
    m.SetOptions(false, TTextLanguage::Russian);
    EXPECT_EQ(Texts(m, TLab10Table::Letters), (std::vector<std::string>{"а", "л", "м", "р", "у", "ы"}));
    EXPECT_EQ(m.Entries(TLab10Table::Letters)[2].Count, 4u);
    EXPECT_EQ(Texts(m, TLab10Table::Words), (std::vector<std::string>{"Мама", "мыла", "раму"}));

    // By frequency ties stay alphabetical, as the list was.
    m.SetOrder(TSortOrder::Frequency);
    EXPECT_EQ(Texts(m, TLab10Table::Letters), (std::vector<std::string>{"а", "м", "л", "р", "у", "ы"}));
    // A new analysis by frequency: ties in order of first appearance.
    m.SetOptions(false, TTextLanguage::Russian);
    EXPECT_EQ(Texts(m, TLab10Table::Letters), (std::vector<std::string>{"м", "а", "ы", "л", "р", "у"}));

    // The language decides what counts as a letter or a word, so Russian text leaves those two
    // tables empty. The symbol table ignores it and keeps its 9 entries.
    m.SetOptions(true, TTextLanguage::English);
    EXPECT_TRUE(m.Entries(TLab10Table::Letters).empty());
    EXPECT_TRUE(m.Entries(TLab10Table::Words).empty());
    EXPECT_EQ(m.Entries(TLab10Table::Symbols).size(), 9u);
}

TEST(Lab10Model, EmptyTextGivesHeadingsOnly) {
    TLab10Model m;
    m.TextChanged("");
    for (auto t : {TLab10Table::Symbols, TLab10Table::Letters, TLab10Table::Words})
        EXPECT_EQ(m.TableRows(t).size(), 1u);
    // The report gives each table a title line and then a heading line with tabs between the
    // columns, even when there are no entries.
    EXPECT_EQ(m.ReportLines(),
              (std::vector<std::string>{Win1251("Символы"), Win1251("Символ\tКол-во\tЧастота"),
                                        Win1251("Буквы"), Win1251("Буква\tКол-во\tЧастота"), Win1251("Слова"),
                                        Win1251("Слово\tКол-во\tЧастота")}));
}

TEST(Lab10Model, FrequencyIsFixedPointInSevenCharacters) {
    struct Case {
        std::uint64_t count, total;
        const char* text;
    };
    // 1 / 32 = 0.03125 lies exactly halfway between two four-digit values and goes to the even
    // digit, 0,0312. A total of 0 shows zero instead of dividing.
    const std::vector<Case> cases = {
        {4, 12, " 0,3333"}, {1, 1, " 1,0000"}, {2, 3, " 0,6667"}, {1, 32, " 0,0312"}, {0, 0, " 0,0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TLab10Model::FrequencyText(c.count, c.total, ','), c.text);
    }
}

TEST(Lab10Model, ATextFileIsReadAsLinesEndedByCrLf) {
    TLab10Folder folder;
    folder.File("мама.txt", Win1251("Мама\nмыла раму"));
    TLab10Model m = Loaded(folder, "мама.txt");
    EXPECT_FALSE(m.ByteMode());
    // The single line feed becomes CR LF, and the last line gets an ending it lacked in the file.
    EXPECT_EQ(m.MemoText(), Win1251("Мама\r\nмыла раму\r\n"));
    EXPECT_EQ(m.TextPath(), folder.Path + "/мама.txt");
    const auto words = Texts(m, TLab10Table::Words);
    EXPECT_EQ(words, (std::vector<std::string>{"Мама", "мыла", "раму"}));
    // Editing the memo counts the new text.
    EXPECT_TRUE(m.TextChanged(Win1251("раму раму")));
    // The edit replaces the loaded text: раму has 2, not 3, and the earlier words are gone.
    EXPECT_EQ(m.Entries(TLab10Table::Words), (std::vector<TTextEntry>{{Win1251("раму"), 2}}));
}

TEST(Lab10Model, EveryDocumentKindLoadsAsText) {
    for (const char* file : {"story.docx", "story.odt", "story.rtf", "utf8-bom.txt"}) {
        SCOPED_TRACE(file);
        TLab10Folder folder;
        folder.Copy(file);
        TLab10Model m = Loaded(folder, file);
        EXPECT_FALSE(m.ByteMode());
        // The letter ё has to survive the conversion to Windows-1251 and count as part of a word,
        // whichever format the text came from.
        EXPECT_NE(Cp1251ToUtf8(m.MemoText()).find("ёж"), std::string::npos);
        const auto words = Texts(m, TLab10Table::Words);
        EXPECT_NE(std::find(words.begin(), words.end(), "ёж"), words.end());
    }
}

TEST(Lab10Model, AnyOtherFileIsCountedByteByByte) {
    TLab10Folder folder;
    folder.Copy("picture.bin");
    TLab10Model m = Loaded(folder, "picture.bin");
    ASSERT_TRUE(m.ByteMode());
    // The length is explicit and the memo has one character per byte. The three blanks stand for
    // the three zero bytes, which the table still counts as #0: 3 / 10 = 0,3000.
    EXPECT_EQ(m.MemoText(), std::string("\x89PNG  \xC0\xE0 a", 10));
    // Zero bytes are counted as #0, letters among the bytes too, no words.
    EXPECT_EQ(m.TableRows(TLab10Table::Symbols)[1], (std::array<std::string, 3>{"#0", "3", " 0,3000"}));
    // Bytes C0 and E0 are А and а in Windows-1251; the Latin letters are left out because the
    // language is Russian.
    EXPECT_EQ(Texts(m, TLab10Table::Letters), (std::vector<std::string>{"А", "а"}));
    EXPECT_TRUE(m.Entries(TLab10Table::Words).empty());

    // Editing does nothing; a new analysis shows the file once, not twice.
    EXPECT_FALSE(m.TextChanged("other"));
    m.SetOptions(false, TTextLanguage::English);
    m.SetOptions(true, TTextLanguage::Russian);
    EXPECT_EQ(m.MemoText().size(), 10u);
    EXPECT_EQ(m.Entries(TLab10Table::Symbols)[0].Count, 3u);
}

TEST(Lab10Model, ALoadThatFailsKeepsTheLabAsItWas) {
    TLab10Folder folder;
    folder.Copy("not-a-zip.docx");
    folder.File("ok.txt", "abc");
    TLab10Model m = Loaded(folder, "ok.txt");

    struct Case {
        const char* name;
        std::string lab;
        const char* message;
    };
    // The failures arise at different points: opening the file, unpacking a document, and reading
    // the lab's second line. A name made only of blanks counts as empty.
    const std::vector<Case> cases = {
        {"missing text file", "10 x\r\nnone.txt\r\n", "Не удалось открыть файл"},
        {"missing picture", "10 x\r\nnone.png\r\n", "Не удалось открыть файл"},
        {"broken document", "10 x\r\nnot-a-zip.docx\r\n", "это не архив"},
        {"no second line", "10 x\r\n", "закончился раньше времени"},
        {"empty name", "10 x\r\n  \r\n", "не указано имя файла"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lab = folder.File("bad.lab", c.lab);
        try {
            m.LoadLab(lab);
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The symbols are a, b, c, CR and LF, five in all, so both the memo and the tables are
        // still those of ok.txt.
        EXPECT_EQ(m.MemoText(), "abc\r\n");
        EXPECT_EQ(m.Entries(TLab10Table::Symbols).size(), 5u);
    }
    EXPECT_THROW(m.LoadLab(folder.Path + "/no-such.lab"), ELabError);
}

TEST(Lab10Model, AMissingDocumentProgramIsReported) {
    TLab10Folder folder;
    folder.Copy("story.rtf");
    const std::string lab = folder.File("t.lab", "10 x\r\nstory.rtf\r\n");
    TLab10Model m;
    // Rich text is read through an outside program; a path that does not exist stands in for a
    // machine without it. The load must end in ELabError with a message saying so.
    m.Tools.Catdoc = "/nonexistent/catdoc";
    try {
        m.LoadLab(lab);
        ADD_FAILURE() << "no error";
    } catch (const ELabError& e) {
        EXPECT_NE(std::string(e.what()).find("не установлена"), std::string::npos) << e.what();
    }
}

TEST(Lab10Model, TheWordLimitIsToldAndTheTextStillCounted) {
    std::string text;
    const std::string letters = Win1251("абвгдежзиклмнопрстуфхцчшщыэюя");
    for (std::size_t k = 0; k < kMaxDistinctWords + 1; ++k) {
        std::size_t v = k;
        // Writes k as four digits in base 29, lowest digit first, with letters for digits: 0 is
        // аааа, 1 is бааа, 29 is абаа. The words are therefore distinct, and their number is one
        // above the limit.
        for (int i = 0; i < 4; ++i, v /= letters.size())
            text += letters[v % letters.size()];
        text += ' ';
    }
    TLab10Model m;
    m.TextChanged(text);
    EXPECT_TRUE(m.WordLimitReached());
    // The word table stops at the limit, but the symbol total still covers the whole text.
    EXPECT_EQ(m.Entries(TLab10Table::Words).size(), kMaxDistinctWords);
    EXPECT_EQ(m.Total(TLab10Table::Symbols), text.size());
    // The mark belongs to the latest analysis, so a short text clears it.
    m.TextChanged("a");
    EXPECT_FALSE(m.WordLimitReached());
}

TEST(Lab10Model, CountingAwayFromTheModelGivesTheSameTables) {
    TLab10Model a, b;
    a.SetOrder(TSortOrder::Frequency);
    b.SetOrder(TSortOrder::Frequency);
    const std::string text = Win1251("Ель, ёлка, Ёлка и ель.");
    a.TextChanged(text);
    // Count returns the tables without showing them, and Apply then puts text and counts in place
    // together. The result must equal that of TextChanged under the same options and order.
    b.Apply(text, b.Count(text));
    for (auto t : {TLab10Table::Symbols, TLab10Table::Letters, TLab10Table::Words})
        EXPECT_EQ(a.TableRows(t), b.TableRows(t));
    EXPECT_EQ(b.MemoText(), text);
}

TEST(Lab10Model, CountsOfOtherOptionsAreRefusedAndAnotherOrderIsSortedIn) {
    const std::string text = Win1251("бб аа в");
    TLab10Model m;
    m.TextChanged(Win1251("x"));

    // The options changed while the text was counted: the model stays.
    TLab10Counts stale = m.Count(text);
    m.SetOptions(false, TTextLanguage::Russian);
    // Counts remember the options they were made with. Apply returns false when these differ from
    // the model's current ones, so the caller has to check the result and count again.
    EXPECT_FALSE(m.Apply(text, stale));
    EXPECT_EQ(m.MemoText(), "x");

    // Only the order changed: the counts are sorted from the order they
    // had, so ties stay alphabetical, as after an edit and then the change.
    TLab10Counts alphabetical = m.Count(text);
    m.SetOrder(TSortOrder::Frequency);
    ASSERT_TRUE(m.Apply(text, alphabetical));
    // Each word occurs once, so only the tie order shows: аа, бб, в is alphabetical, while
    // counting anew by frequency would begin with бб, the first in the text.
    EXPECT_EQ(Texts(m, TLab10Table::Words), (std::vector<std::string>{"аа", "бб", "в"}));
    TLab10Model full;
    full.SetOptions(false, TTextLanguage::Russian);
    full.TextChanged(text);
    full.SetOrder(TSortOrder::Frequency);
    for (auto t : {TLab10Table::Symbols, TLab10Table::Letters, TLab10Table::Words})
        EXPECT_EQ(m.TableRows(t), full.TableRows(t));
}

TEST(Lab10Model, TheOneLabShape) {
    TLab10Folder folder;
    folder.File("a.txt", "ab");
    const std::vector<std::string> lines = {Win1251("10 Текст"), "a.txt"};
    TLab10Model m;
    EXPECT_EQ(m.Title(), "");
    // The second argument is not only for messages: its folder is where a.txt is looked up.
    m.Load(lines, folder.Path + "/a.lab");
    EXPECT_EQ(m.Title(), lines.front());
    EXPECT_EQ(m.MemoText(), "ab\r\n");
    // The lab saves nothing and judges no task.
    EXPECT_THROW(m.Save(m.Title()), EAbstractError);
    EXPECT_EQ(m.CheckTask(TLabTask{}), "");
    // Messages name the lab file.
    try {
        m.Load({"10 x"}, "bad.lab");
        ADD_FAILURE() << "no error";
    } catch (const ELabError& e) {
        // Position 0 from rfind means the message starts with the lab's name and the line, not
        // merely that it contains them.
        EXPECT_EQ(std::string(e.what()).rfind("Файл «bad.lab», строка ", 0), 0u) << e.what();
    }
    // The title too comes from the last load that succeeded.
    EXPECT_EQ(m.Title(), lines.front());
}

TEST(Lab10Model, TheSampleLabsLoad) {
    struct Case {
        const char* lab;
        TTextLanguage lang;
        const char* word;
        std::uint64_t count;
    };
    const std::vector<Case> cases = {
        {"lab10-pushkin.lab", TTextLanguage::Russian, "солнце", 2},
        {"lab10-carroll.lab", TTextLanguage::English, "pictures", 2},
        {"lab10-tolstoy.lab", TTextLanguage::Russian, "доме", 3},
        {"lab10-lukomorye.lab", TTextLanguage::Russian, "учёный", 1},
        // The document's title is no part of its text.
        {"lab10-lukomorye.lab", TTextLanguage::Russian, "Руслан", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lab);
        TLab10Model m;
        m.LoadLab(std::string(LABPLAYER_SAMPLES_DIR) + "/" + c.lab);
        // The language is set after loading, so the loaded text is counted again under it.
        m.SetOptions(true, c.lang);
        EXPECT_FALSE(m.ByteMode());
        // Starting from 0 lets a word that is absent from the table match an expected count of 0,
        // as for the document's title.
        std::uint64_t count = 0;
        for (const auto& e : m.Entries(TLab10Table::Words))
            if (e.Text == Win1251(c.word)) count = e.Count;
        EXPECT_EQ(count, c.count);
    }
}
