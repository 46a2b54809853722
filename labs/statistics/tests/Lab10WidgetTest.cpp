// The text lab's window on the offscreen platform: the samples loaded, the
// options and the order changed, the memo edited (the count waits for its
// pause and runs on a worker: the tests drive the pause's timer and wait for
// the window's signal), the tables and the charts read back.
#include "Lab10.h"
#include "Lab10Page.h"
#include "Lab10TableModel.h"
#include "Lab10TestFiles.h"
#include "StatisticsLabs.h"

#include "Cp1251.h"
#include "Errors.h"
#include "LabRegistry.h"
#include "LabReport.h"
#include "QtText.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using TRows = std::vector<std::vector<std::string>>;

// The samples are read where they lie, because the tests that use them only load; a test that
// writes files makes a TLab10Folder instead.
std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Googletest builds a new fixture for each test, so a test starts with an empty window at its
// default options. The helpers read models, chart objects and labels, not pixels.
struct Lab10Window : ::testing::Test {
    void SetUp() override {
        // The size is set before the window is shown, so that each test reads column widths and
        // scroll positions from the same layout.
        lab = std::make_unique<TfmLab10>();
        lab->resize(800, 600);
        lab->show();
    }

    // Gives a table's page whether or not it is in front; lab->Page() is something else, the index
    // of the page in front. The reference is into the window and must not outlive it.
    TLab10Page& Page(TLab10Table t) const { return *lab->PageOf(t); }

    // A table as its view shows it: the headings, then every row (UTF-8).
    TRows Shown(TLab10Table t) const {
        // The cells come from the page's model through the display role, the same texts the view
        // paints, already converted to Unicode.
        const TLab10TableModel& m = *Page(t).Rows;
        // The headings take index 0, so an empty table has size 1 and the model's row r is found
        // at rows[r + 1]. The tests below count on both.
        TRows rows(1);
        for (int c = 0; c < m.columnCount(); ++c)
            rows[0].push_back(m.headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < m.rowCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < m.columnCount(); ++c)
                rows.back().push_back(m.data(m.index(r, c)).toString().toStdString());
        }
        return rows;
    }
    // The first column only.
    std::vector<std::string> Column0(TLab10Table t) const {
        // Starting at 1 leaves out the heading row, so an empty table gives an empty list.
        std::vector<std::string> out;
        const TRows rows = Shown(t);
        for (std::size_t r = 1; r < rows.size(); ++r)
            out.push_back(rows[r][0]);
        return out;
    }
    // The chart's bars: labels and heights.
    QStringList BarLabels(TLab10Table t) const { return Page(t).AxisLabels->categories(); }
    // Only the bars now in the chart are returned. When the list is longer than the chart holds,
    // value i belongs to table row FirstBar() + i.
    std::vector<double> BarValues(TLab10Table t) const {
        std::vector<double> v;
        for (int i = 0; i < Page(t).Bars->count(); ++i)
            v.push_back(Page(t).Bars->at(i));
        return v;
    }
    // Every bar is its table row from the first bar on: its label the
    // row's text, its height the row's count / total, its mark the row's
    // frequency as shown.
    void ExpectChartFollowsTable(TLab10Table t) const {
        SCOPED_TRACE(int(t));
        const TRows rows = Shown(t);
        const TLab10Page& page = Page(t);
        const int n = int(rows.size()) - 1;
        // The total is summed from the shown counts, not asked of the model, so the heights are
        // held against what a reader sees. The letters of "Мама мыла раму." add up to 12, so the
        // bar of "а" must be 4 / 12. With an empty table the total stays 0, but the loop that
        // divides by it has no bars to visit.
        double total = 0;
        for (int r = 1; r <= n; ++r)
            total += std::stod(rows[std::size_t(r)][1]);
        // The chart is full whenever the table has enough rows, also when scrolled to the end:
        // there the first bar moves back and the number of bars stays the same.
        EXPECT_EQ(page.BarCount(), std::min(n, page.BarCapacity()));
        const QStringList labels = BarLabels(t);
        const QStringList marks = page.MarkTexts();
        const auto values = BarValues(t);
        // The sizes are asserted because the loop indexes both lists by bar. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        ASSERT_EQ(labels.size(), page.BarCount());
        ASSERT_EQ(marks.size(), page.BarCount());
        for (int i = 0; i < page.BarCount(); ++i) {
            // The extra 1 skips the headings: with FirstBar() at 0, bar 0 is rows[1].
            const auto& row = rows[std::size_t(page.FirstBar() + i + 1)];
            // The length is in UTF-8 bytes, so 16 means eight Cyrillic letters. The label of a
            // longer text is not compared.
            if (row[0].size() <= 16) {
                EXPECT_EQ(labels[i].toStdString(), row[0]);
            }
            EXPECT_DOUBLE_EQ(values[std::size_t(i)], std::stod(row[1]) / total);
            // The table pads its frequencies with a leading space, " 0,3333", while the mark over
            // a bar has none.
            EXPECT_EQ(marks[i], QString::fromStdString(row[2]).trimmed());
        }
    }
    // Keys pressed in the memo, one per character, as a keyboard sends them.
    void Type(const QString& keys) const {
        // A QString holds UTF-16, where a character beyond U+FFFF takes two units. Both must
        // arrive in one key event, or the memo would be given two broken halves.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const bool pair = keys[i].isHighSurrogate() && i + 1 < keys.size();
            const QString ch = keys.mid(i, pair ? 2 : 1);
            // The bool adds 1 after a pair, so that the loop's own step passes over the low half
            // as well.
            i += pair;
            const bool enter = ch == QStringLiteral("\n");
            // A new line goes in as the Return key with "\r", as a keyboard sends it. For other
            // characters the key code is 0, since the editor inserts the event's text.
            QKeyEvent press(QEvent::KeyPress, enter ? Qt::Key_Return : 0, Qt::NoModifier,
                            enter ? QStringLiteral("\r") : ch);
            QApplication::sendEvent(lab->Memo1, &press);
        }
    }
    // Types the memo's new text as an edit would (textChanged fires).
    void Edit(const char* utf8) const { lab->Memo1->setPlainText(QString::fromUtf8(utf8)); }
    // The pause is over: the count runs and its tables are shown.
    void CountNow() const {
        // The spy has to exist before the count starts, or it could miss the signal. Its wait runs
        // the event loop, for at most ten seconds, so that the worker's result can reach the
        // window.
        QSignalSpy shown(lab.get(), &TfmLab10::analysed);
        // An edit must be waiting when this helper is called; without one there would be no count
        // and no signal to wait for.
        ASSERT_TRUE(lab->CountPending());
        // Called in place of the timer's tick, so that a test does not sit through the pause.
        lab->CountEditedText();
        ASSERT_TRUE(shown.wait(10000));
        EXPECT_FALSE(lab->CountPending());
    }
    // The tables of a full analysis of the memo's text with the window's
    // options and order (ties in order of first appearance).
    TRows FullAnalysis(TLab10Table t) const {
        // A fresh model has seen none of the earlier edits, so its tables show what the text alone
        // gives. Comparing them with the window's reveals a count that went astray while the text
        // was edited. Options and order are set before the text, so that the analysis already uses
        // them.
        TLab10Model m;
        m.SetOptions(lab->Model().DistinguishCase(), lab->Model().Language());
        m.SetOrder(lab->Model().Order());
        m.TextChanged(lab->MemoText());
        TRows rows;
        // The model's rows are cp1251 and Shown() gives UTF-8, so each field is converted before
        // the two can be compared. The heading row goes through the same conversion.
        for (const auto& r : m.TableRows(t))
            rows.push_back({Cp1251ToUtf8(r[0]), Cp1251ToUtf8(r[1]), Cp1251ToUtf8(r[2])});
        return rows;
    }
    // The trace names the table in a failure message, since the same comparison runs for three of
    // them.
    void ExpectFullAnalysisShown() const {
        for (auto t : {TLab10Table::Symbols, TLab10Table::Letters, TLab10Table::Words}) {
            SCOPED_TRACE(int(t));
            EXPECT_EQ(Shown(t), FullAnalysis(t));
        }
    }
    std::string Report() const {
        TLabReport report;
        lab->Report(report);
        return report.Render();
    }

    // The window goes with the fixture, after the test's local spies that point at it.
    std::unique_ptr<TfmLab10> lab;
};

TEST_F(Lab10Window, RegisteredUnderTenWithTheCaptionsOfItsControls) {
    // The labs have to be registered first, because CreateLab finds the window by its number.
    RegisterStatisticsLabs();
    // No parent is given, so the unique_ptr is the only owner of the created window.
    const std::unique_ptr<TfmLab> created(CreateLab("10", nullptr));
    ASSERT_TRUE(dynamic_cast<TfmLab10*>(created.get()));
    EXPECT_EQ(created->windowTitle(), QStringLiteral("ВЛ \"Статистический анализ текстов\""));

    EXPECT_EQ(lab->GroupBox1->title(), QStringLiteral(" Параметры "));
    EXPECT_EQ(lab->CheckBox1->text(), QStringLiteral("Различать строчные/прописные"));
    EXPECT_TRUE(lab->CheckBox1->isChecked());
    EXPECT_EQ(lab->RadioGroup1->title(), QStringLiteral(" Язык "));
    EXPECT_EQ(lab->rbLanguage[0]->text(), QStringLiteral("русский"));
    EXPECT_EQ(lab->rbLanguage[1]->text(), QStringLiteral("английский"));
    EXPECT_TRUE(lab->rbLanguage[0]->isChecked());
    EXPECT_EQ(lab->GroupBox2->title(), QStringLiteral(" Сортировка "));
    ASSERT_EQ(lab->ComboBox2->count(), 2);
    EXPECT_EQ(lab->ComboBox2->itemText(0), QStringLiteral("по алфавиту"));
    EXPECT_EQ(lab->ComboBox2->itemText(1), QStringLiteral("по частоте"));
    EXPECT_EQ(lab->ComboBox2->currentIndex(), 0);

    // The pages, "Буквы" at start, and their tables.
    EXPECT_EQ(lab->Page(), 1);
    // The width is that of the panel around the grid, which is wider than the three columns
    // together: 64 + 77 + 74 = 215 of 241, and 212 + 77 + 74 = 363 of 393 for the words.
    struct Case {
        TLab10Table table;
        const char* button;
        const char* heading;
        int width;
        int column0;
    } cases[] = {{TLab10Table::Symbols, "Символы", "Символ", 241, 64},
                 {TLab10Table::Letters, "Буквы", "Буква", 241, 64},
                 {TLab10Table::Words, "Слова", "Слово", 393, 212}};
    // A table's enum value also serves as the index of its button, so the enum and the buttons
    // must keep the same order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TLab10Page& page = Page(c.table);
        EXPECT_EQ(lab->PageButtons[std::size_t(c.table)]->text(), QString::fromUtf8(c.button));
        // Before a text is counted a table consists of its headings alone.
        EXPECT_EQ(Shown(c.table), (TRows{{c.heading, "Кол-во", "Частота"}}));
        EXPECT_EQ(page.Grid->parentWidget()->width(), c.width);
        EXPECT_EQ(page.Grid->columnWidth(0), c.column0);
        EXPECT_EQ(page.Grid->columnWidth(1), 77);
        EXPECT_EQ(page.Grid->columnWidth(2), 74);
        EXPECT_EQ(page.Chart->title(), QStringLiteral("Частотная гистограмма"));
        EXPECT_FALSE(page.Chart->legend()->isVisible());
        EXPECT_EQ(page.Series->name(), QStringLiteral("Гистограмма"));
        EXPECT_EQ(page.Bars->color(), QColor(0, 255, 0));
        EXPECT_EQ(page.BarCount(), 0);
    }
    // A real click, to check that the button is wired to the page and not only that the page can
    // be set.
    QTest::mouseClick(lab->PageButtons[2], Qt::LeftButton);
    EXPECT_EQ(lab->Page(), 2);
    EXPECT_EQ(lab->PageControl1->currentWidget(), &Page(TLab10Table::Words));
}

TEST_F(Lab10Window, EachSampleShowsWhatTheModelCounted) {
    // One window takes all four samples in turn, so each load must also replace what the one
    // before it left in the memo, tables and charts.
    for (const char* name :
         {"lab10-pushkin.lab", "lab10-carroll.lab", "lab10-tolstoy.lab", "lab10-lukomorye.lab"}) {
        SCOPED_TRACE(name);
        lab->LoadLab(Sample(name));
        EXPECT_FALSE(lab->Model().ByteMode());
        // Loading counts at once: the tables are ready when LoadLab returns, with no pause and no
        // signal to wait for.
        EXPECT_FALSE(lab->CountPending());
        EXPECT_EQ(lab->PreferredWidth, 640);
        EXPECT_EQ(lab->PreferredHeight, 480);
        // The memo gives back the text the model analysed.
        EXPECT_EQ(lab->MemoText(), lab->Model().MemoText());
        ExpectFullAnalysisShown();
        for (auto t : {TLab10Table::Symbols, TLab10Table::Letters, TLab10Table::Words})
            ExpectChartFollowsTable(t);
        // The report is the three tables as shown.
        std::string expected;
        // The model's report lines are cp1251 without line ends, and the rendered report is UTF-8
        // with one "\n" after each.
        for (const std::string& line : lab->Model().ReportLines())
            expected += Cp1251ToUtf8(line) + "\n";
        EXPECT_EQ(Report(), expected);
    }
}

TEST_F(Lab10Window, AnEditIsCountedAfterItsPauseAsAFullAnalysis) {
    Edit("Мама мыла раму.");
    // Nothing is counted while the pause runs.
    EXPECT_TRUE(lab->EditTimer->isActive());
    // Size 1 is the heading row alone.
    EXPECT_EQ(Shown(TLab10Table::Letters).size(), 1u);
    CountNow();
    // Twelve letters are counted; spaces and the full stop are left out. So 4 / 12 gives 0,3333, 3
    // / 12 gives 0,2500 and 1 / 12 gives 0,0833. Case is told apart at start, so "М" has a row of
    // its own, sorted ahead of the small letters.
    EXPECT_EQ(Shown(TLab10Table::Letters), (TRows{{"Буква", "Кол-во", "Частота"},
                                                  {"М", "1", " 0,0833"},
                                                  {"а", "4", " 0,3333"},
                                                  {"л", "1", " 0,0833"},
                                                  {"м", "3", " 0,2500"},
                                                  {"р", "1", " 0,0833"},
                                                  {"у", "1", " 0,0833"},
                                                  {"ы", "1", " 0,0833"}}));
    EXPECT_EQ(Column0(TLab10Table::Words), (std::vector<std::string>{"Мама", "мыла", "раму"}));
    // The symbols include spaces and punctuation: 12 letters, 2 spaces and a full stop make 15,
    // and 2 / 15 is 0,1333. A space is shown by its code, and comes first in the order.
    EXPECT_EQ(Shown(TLab10Table::Symbols)[1], (std::vector<std::string>{"#32", "2", " 0,1333"}));
    ExpectChartFollowsTable(TLab10Table::Letters);
    EXPECT_EQ(BarLabels(TLab10Table::Letters),
              (QStringList{QStringLiteral("М"), QStringLiteral("а"), QStringLiteral("л"), QStringLiteral("м"),
                           QStringLiteral("р"), QStringLiteral("у"), QStringLiteral("ы")}));
    EXPECT_DOUBLE_EQ(BarValues(TLab10Table::Letters)[1], 4.0 / 12);
    EXPECT_EQ(Page(TLab10Table::Letters).MarkTexts()[1], QStringLiteral("0,3333"));

    // Keys typed at the end, and a new line: the same as a full analysis.
    QTextCursor end = lab->Memo1->textCursor();
    // setPlainText leaves the cursor at the start of the text, so it is moved before typing.
    // textCursor() returns a copy, which has no effect until it is set back.
    end.movePosition(QTextCursor::End);
    lab->Memo1->setTextCursor(end);
    Type(QStringLiteral(" Ёж\nпо-русски"));
    CountNow();
    // One Return in the memo comes out as two characters, CR and LF, and both are counted as
    // symbols.
    EXPECT_EQ(lab->MemoText(), Win1251("Мама мыла раму. Ёж\r\nпо-русски"));
    ExpectFullAnalysisShown();
    // The text now has 15 + 3 + 2 + 9 = 29 characters, so a single LF is 1 / 29 = 0,0345.
    EXPECT_EQ(Shown(TLab10Table::Symbols)[1], (std::vector<std::string>{"#10", "1", " 0,0345"}));
}

TEST_F(Lab10Window, TheMemoIsTakenAsCp1251) {
    // A no-break space and the euro sign have cp1251 bytes; a character
    // beyond them becomes one '?'.
    Type(QString::fromUtf8("a\u00A0b\u20AC\n\U0001F600"));
    // The literal is split after \xA0 because a hex escape takes as many hex digits as follow it,
    // and "b" is one. The character typed as a surrogate pair gives one '?', not two.
    EXPECT_EQ(lab->MemoText(), std::string("a\xA0"
                                           "b\x88\r\n?"));
    CountNow();
    ExpectFullAnalysisShown();
    // The order is that of the cp1251 bytes: the euro sign is 0x88 and so comes before the
    // no-break space, 0xA0. LF and CR are shown by code, the no-break space as itself.
    EXPECT_EQ(Column0(TLab10Table::Symbols),
              (std::vector<std::string>{"#10", "#13", "?", "a", "b", "\u20AC", "\u00A0"}));
}

TEST_F(Lab10Window, AnEditDuringACountIsCountedAfterIt) {
    Edit("раз");
    // This starts the first count and returns. No event loop runs between here and the wait below,
    // so the second edit comes before any result is handled there.
    lab->CountEditedText();
    // Edited again while the first count runs: the first count is dropped
    // and the latest text counted when the pause is over.
    Edit("два два");
    QSignalSpy shown(lab.get(), &TfmLab10::analysed);
    lab->CountEditedText();
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_FALSE(lab->CountPending());
    // No row of "раз" may be left. Both words are the same, so the frequency is 2 / 2 = 1,0000.
    EXPECT_EQ(Shown(TLab10Table::Words), (TRows{{"Слово", "Кол-во", "Частота"}, {"два", "2", " 1,0000"}}));
}

TEST_F(Lab10Window, OptionsAnalyseTheMemoAndTheOrderSortsWhatIsShown) {
    Edit("Мама мыла раму.");
    CountNow();

    // An option analyses the memo within the click, unlike an edit, so the tables can be read
    // straight afterwards.
    lab->CheckBox1->click(); // case no longer told apart
    EXPECT_EQ(Column0(TLab10Table::Letters), (std::vector<std::string>{"а", "л", "м", "р", "у", "ы"}));
    // The single "М" joins the three "м": 1 + 3 = 4, and 4 / 12 is 0,3333.
    EXPECT_EQ(Shown(TLab10Table::Letters)[3], (std::vector<std::string>{"м", "4", " 0,3333"}));
    // The check box folds the letters only. Words stay as written, and further down "Дом" and
    // "дом" are still two rows with the box off.
    EXPECT_EQ(Column0(TLab10Table::Words), (std::vector<std::string>{"Мама", "мыла", "раму"}));

    // By frequency ties stay alphabetical; the chart follows the table.
    lab->ComboBox2->setCurrentIndex(1);
    // setCurrentIndex called from code does not emit activated, the combo box's signal for a
    // user's choice, so the handler is called directly.
    lab->ComboBox2Change();
    // "а" and "м" tie at 4 and the other letters at 1; within each tie the alphabet decides.
    EXPECT_EQ(Column0(TLab10Table::Letters), (std::vector<std::string>{"а", "м", "л", "р", "у", "ы"}));
    ExpectChartFollowsTable(TLab10Table::Letters);
    ExpectChartFollowsTable(TLab10Table::Symbols);

    // An option changed while an edit waits: the edited text is analysed.
    Edit("Дом дом");
    EXPECT_TRUE(lab->CountPending());
    // The click takes over the waiting edit: it analyses the new text itself and leaves nothing
    // pending.
    lab->rbLanguage[1]->click();
    EXPECT_FALSE(lab->CountPending());
    EXPECT_EQ(lab->Model().MemoText(), Win1251("Дом дом"));
    // With English chosen a Russian text has no letters and no words, only the headings.
    EXPECT_EQ(Shown(TLab10Table::Letters).size(), 1u);
    EXPECT_EQ(Shown(TLab10Table::Words).size(), 1u);
    // "Д", "о", "м", the space and "д": symbols depend neither on the language nor on the case
    // option.
    EXPECT_EQ(Column0(TLab10Table::Symbols).size(), 5u);
    lab->rbLanguage[0]->click();
    EXPECT_EQ(Shown(TLab10Table::Words),
              (TRows{{"Слово", "Кол-во", "Частота"}, {"Дом", "1", " 0,5000"}, {"дом", "1", " 0,5000"}}));
    ExpectFullAnalysisShown();
}

TEST_F(Lab10Window, AnyOtherFileIsShownAndCountedByteByByte) {
    TLab10Folder folder;
    // The lab file names its data file without a folder, so the copy must lie beside it before the
    // lab is loaded.
    folder.Copy("picture.bin");
    lab->LoadLab(folder.File("p.lab", "10 x\r\npicture.bin\r\n"));
    ASSERT_TRUE(lab->Model().ByteMode());
    EXPECT_EQ(lab->MemoText(), std::string("\x89PNG  \xC0\xE0 a", 10));
    // Three of the ten bytes are zero, hence 3 / 10 = 0,3000. In the memo those three are seen as
    // blanks.
    EXPECT_EQ(Shown(TLab10Table::Symbols)[1], (std::vector<std::string>{"#0", "3", " 0,3000"}));
    // No words are made out of bytes, although 0xC0 and 0xE0 are Cyrillic letters in cp1251.
    EXPECT_EQ(Shown(TLab10Table::Words).size(), 1u);
    // Editing counts nothing; the options show the file once, not twice.
    Edit("other");
    EXPECT_FALSE(lab->CountPending());
    EXPECT_FALSE(lab->EditTimer->isActive());
    // Two clicks bring the option back to where it was, and make the window show the file again.
    // The typed "other" must be gone, and the zero bytes must still number 3, not 6.
    lab->CheckBox1->click();
    lab->CheckBox1->click();
    EXPECT_EQ(lab->MemoText(), std::string("\x89PNG  \xC0\xE0 a", 10));
    EXPECT_EQ(Shown(TLab10Table::Symbols)[1], (std::vector<std::string>{"#0", "3", " 0,3000"}));
}

TEST_F(Lab10Window, ALabThatDoesNotOpenLeavesAUsableWindow) {
    TLab10Folder folder;
    folder.Copy("not-a-zip.docx");
    struct Case {
        const char* name;
        std::string lab;
        const char* message;
    } cases[] = {
        {"missing text", "10 x\r\nnone.txt\r\n", "Не удалось открыть файл"},
        {"broken document", "10 x\r\nnot-a-zip.docx\r\n", "это не архив"},
    };
    // Both cases go through one window, so the second load starts from whatever the first failure
    // left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            lab->LoadLab(folder.File("bad.lab", c.lab));
            // Reached only if LoadLab returns. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(lab->LoadLab(folder.Path + "/no-such.lab"), ELabError);
    // The learner can still type a text and see it counted.
    Edit("Ель");
    // A count after an edit works only in text mode, so this also shows that the failed loads did
    // not leave the window counting bytes.
    CountNow();
    EXPECT_EQ(Column0(TLab10Table::Words), (std::vector<std::string>{"Ель"}));
}

TEST_F(Lab10Window, TheWordLimitIsToldUnderTheWordTable) {
    const QString alphabet = QStringLiteral("абвгдежзиклмнопрстуфхцчшщыэюя");
    QString typed;
    // Each k is written with four letters as a number in base 29, lowest digit first: 0 is "аааа",
    // 1 is "бааа", 30 is "ббаа". Four digits reach 29^4 = 707281, so no word repeats, and the loop
    // makes one word more than the limit.
    for (std::size_t k = 0; k < kMaxDistinctWords + 1; ++k) {
        std::size_t v = k;
        for (int i = 0; i < 4; ++i, v /= std::size_t(alphabet.size()))
            typed += alphabet[qsizetype(v % std::size_t(alphabet.size()))];
        typed += QLatin1Char(' ');
    }
    lab->Memo1->setPlainText(typed);
    CountNow();
    const QLabel* note = Page(TLab10Table::Words).lbNote;
    // isHidden is asked because the word page is not in front here, and isVisible would be false
    // with or without the note.
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("В тексте больше 65535 разных слов")));
    // The limit's worth of words plus the heading row; the one word beyond the limit gets no row.
    EXPECT_EQ(Shown(TLab10Table::Words).size(), kMaxDistinctWords + 1);
    EXPECT_NE(Report().find("Примечание\tВ тексте больше 65535"), std::string::npos);
    Edit("мало слов");
    CountNow();
    EXPECT_TRUE(note->isHidden());
}

TEST_F(Lab10Window, TheChartOfALongListFollowsTheTable) {
    // More distinct words than the chart holds.
    QString typed;
    // Two letters number the words, k % 32 and then k / 32 counted from "а": 33 gives "словобб".
    // The 300 words are thus all different, and at 14 bytes each short enough for their labels to
    // be compared.
    for (int k = 0; k < 300; ++k)
        typed += QStringLiteral("слово") + QString(QChar(0x430 + k % 32)) + QString(QChar(0x430 + k / 32)) +
                 QLatin1Char(' ');
    Edit(typed.toUtf8().constData());
    CountNow();
    TLab10Page& page = Page(TLab10Table::Words);
    // The page is brought to front first, because the checks below read the grid's scroll range
    // and the row at its top, which need a laid-out view.
    lab->SetPage(2);
    // With fewer rows than bars there would be nothing to scroll and the rest would check nothing.
    ASSERT_LT(page.BarCapacity(), 300);
    EXPECT_EQ(page.FirstBar(), 0);
    EXPECT_FALSE(page.lbBars->isHidden());
    ExpectChartFollowsTable(TLab10Table::Words);
    page.Grid->verticalScrollBar()->setValue(120);
    // The first bar is compared with the row at the top of the grid, not with 120, since a scroll
    // bar's value may stand for rows or for pixels.
    EXPECT_EQ(page.FirstBar(), page.Grid->rowAt(0));
    EXPECT_GT(page.FirstBar(), 0);
    ExpectChartFollowsTable(TLab10Table::Words);
    // At the end of the table the chart holds its last rows.
    page.Grid->verticalScrollBar()->setValue(page.Grid->verticalScrollBar()->maximum());
    // The chart stays full at the end: with room for 40 bars it would start at row 260, even if
    // the grid's top row is further down.
    EXPECT_EQ(page.FirstBar() + page.BarCount(), 300);
    ExpectChartFollowsTable(TLab10Table::Words);
}

TEST_F(Lab10Window, SavingRefusesAndATaskIsNotJudged) {
    TLab10Folder folder;
    const std::string path = folder.Path + "/saved.lab";
    EXPECT_THROW(lab->SaveLab(path), EAbstractError);
    // The refusal comes before anything is written, so no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    lab->TaskFileName = "task.txt";
    EXPECT_EQ(lab->CheckTask("x"), "0");
}

} // namespace
