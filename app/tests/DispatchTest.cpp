/*
 * Checks the way from a command line and the bytes of a lab file to an open lab, and back to a
 * saved file. A case that opens a lab writes a small file or copies a sample, hands its path to
 * OpenLab with a fresh TfmMain, and examines the returned Lab and Error or the state of the
 * window. The main window has to outlive every use of result.Lab, because deleting it destroys the
 * lab too. Cyrillic file text and titles pass through Win1251 before they are written or compared.
 */
#include "CommandLine.h"
#include "Cp1251.h"
#include "Lab.h"
#include "LabList.h"
#include "LabModel.h"
#include "Main.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <QFileDialog>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// Calls with the same name share one path, so a table's cases overwrite each other's file and each
// must be opened before the next is written.
std::string WriteLab(const std::string& name, const std::string& bytes) {
    auto dir = std::filesystem::path(LABPLAYER_TEST_BUILD_DIR) / "labplayer-dispatch";
    std::filesystem::create_directories(dir);
    auto path = (dir / name).string();
    WriteFileBytes(path, bytes);
    return path;
}
} // namespace

// Blanks around the code and the title are dropped, those inside the title stay: "  11   Моя
// рулетка  \t" gives "11" and a title that keeps its two inner spaces. A code of one or three
// digits splits just as well; whether a code is known is decided in OpenLab.
TEST(FirstLine, SplitsCodeAndTitle) {
    struct Case {
        const char* name;
        std::string line, code, title;
    } cases[] = {
        {"code and title", "04 Комбинаторика", "04", "Комбинаторика"},
        {"code alone", "04", "04", ""},
        {"blanks everywhere", "  11   Моя  рулетка  \t", "11", "Моя  рулетка"},
        {"one digit", "4 x", "4", "x"},
        {"longer code", "041 x", "041", "x"},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFirstLine first = SplitFirstLine(Win1251(c.line));
        EXPECT_EQ(first.Code, Win1251(c.code));
        EXPECT_EQ(first.Title, Win1251(c.title));
        // Joining and splitting again must give the same title; a line without a code has nothing
        // to join.
        if (!first.Code.empty()) {
            EXPECT_EQ(SplitFirstLine(JoinFirstLine(first.Code, first.Title)).Title, first.Title);
        }
    }
}

TEST(Dispatch, OpensKnownCodesOnly) {
    struct Case {
        const char* name;
        // A std::string, because the junk case starts with a zero byte: its explicit length 5
        // keeps bytes that a plain literal would lose.
        std::string bytes;
        bool opens;
        QString caption;
    } cases[] = {
        {"lab 24 with title", "24 Мои диски\r\n", true, "Мои диски"},
        {"lab 24 without title", "24\r\n", true, "Диски"},
        {"code 13 selects nothing", "13 x\r\n", false, "fmMain"},
        {"one-digit code", "4 x\r\n", false, "fmMain"},
        {"empty file", "", false, "fmMain"},
        {"binary junk", std::string("\x00\xff\xfe\r\n", 5), false, "fmMain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfmMain main;
        auto result = OpenLab(main, WriteLab("case.lab", Win1251(c.bytes)));
        EXPECT_EQ(result.Lab != nullptr, c.opens);
        EXPECT_EQ(main.windowTitle(), c.caption);
        if (result.Lab) {
            EXPECT_EQ(result.Lab->LabCode, "24");
            // isVisibleTo asks whether the panel would show if the lab did, so the check works
            // though no window is shown here.
            EXPECT_FALSE(result.Lab->pnTitle->isVisibleTo(result.Lab));
            EXPECT_EQ(result.Lab->lbTitle->text(), c.caption);
            EXPECT_FALSE(result.Lab->LabFileName.empty());
        }
    }
}

TEST(Dispatch, EveryBuiltCodeOpensItsLab) {
    struct Case {
        const char* code;
        bool frameless;
    } cases[] = {{"00", true}, {"01", false}, {"03", false}, {"04", false}, {"24", false}, {"99", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TfmMain main;
        auto result = OpenLab(main, WriteLab("code.lab", std::string(c.code) + "\r\n"));
        ASSERT_NE(result.Lab, nullptr);
        EXPECT_EQ(result.Lab->LabCode, c.code);
        EXPECT_EQ(main.windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless);
    }
    // The title after the code makes these well-formed first lines, so it is the code alone that
    // is refused.
    for (const char* code : {"13", "16", "17", "18", "19", "20"}) {
        SCOPED_TRACE(code);
        TfmMain main;
        EXPECT_EQ(OpenLab(main, WriteLab("code.lab", std::string(code) + " x\r\n")).Lab, nullptr);
    }
}

TEST(Dispatch, MissingFileGivesEmptyMainWindow) {
    TfmMain main;
    auto result = OpenLab(main, "/nonexistent/dir/x.lab");
    EXPECT_EQ(result.Lab, nullptr);
    EXPECT_FALSE(result.Error.empty());
    EXPECT_EQ(main.windowTitle(), "fmMain");
}

TEST(CommandLine, ParsesHolderOptions) {
    TCommandLine cl;
    // An empty result means success. The first word that is not an option becomes LabFile, and a
    // second one is dropped without an error.
    EXPECT_EQ(ParseCommandLine({"--seed", "42", "--batch", "--server", "localhost:4000", "--query", "3",
                                "a.lab", "ignored"},
                               cl),
              "");
    EXPECT_EQ(cl.LabFile, "a.lab");
    EXPECT_EQ(*cl.Seed, 42u);
    EXPECT_EQ(*cl.Query, 3);
    EXPECT_TRUE(cl.Batch);
    TCommandLine bad;
    EXPECT_NE(ParseCommandLine({"--server", "nohost"}, bad), "");
    EXPECT_NE(ParseCommandLine({"--seed"}, bad), "");
    EXPECT_NE(ParseCommandLine({"--password", "secret"}, bad), "");
    // An unknown option's value is never echoed: it may be a secret.
    EXPECT_EQ(ParseCommandLine({"--password=s3cr3t"}, bad),
              "Неизвестный параметр --password (его значение не показано)");
    // The escape byte comes back as the four characters \x1B, so printing the message cannot drive
    // a terminal.
    EXPECT_EQ(ParseCommandLine({"--\x1b[2J"}, bad), "Неизвестный параметр --\\x1B[2J");
}

// A title set by the holder is what the saved first line holds, on one line
// (a line break would cut the file and lose the lab saved over itself), and
// the save dialog proposes the lab file by its absolute path.
TEST(Dispatch, HolderTitleSavesOnOneLine) {
    struct Case {
        const char* sample;
        // Each line-break character turns into one blank: "\r\n" leaves two before the 1, "\n"
        // leaves one.
        std::string title, firstLine;
    } cases[] = {
        {"lab01-coins.lab", "Новое\r\n1", "01 Новое  1"},
        {"lab03-two-sets.lab", "Новое\r\n1", "03 Новое  1"},
        {"lab03-two-sets.lab", "Моё", "03 Моё"},
        {"lab04-arrangements.lab", "Новое\n1", "04 Новое 1"},
    };
    const TTestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.firstLine);
        const std::string path = folder.File(c.sample);
        // One sample appears twice in the table and the folder is shared, so without overwriting
        // the second copy would throw.
        std::filesystem::copy_file(std::string(LABPLAYER_SAMPLES_DIR) + "/" + c.sample, path,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string plain = folder.File("plain.lab");
        {
            TfmMain main;
            auto result = OpenLab(main, path);
            ASSERT_NE(result.Lab, nullptr) << result.Error;
            // Saved before the title changes, as the baseline: the later comparison then shows
            // what SetTitle alone altered, whatever layout saving gives the sample.
            result.Lab->SaveLab(plain);
            result.Lab->SetTitle(Win1251(c.title));
            result.Lab->SaveLab(path);
        }
        const auto before = ReadTextLines(plain);
        const auto after = ReadTextLines(path);
        // Has to be fatal: the three-iterator std::equal below reads as many lines of before as
        // after has.
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.front(), Win1251(c.firstLine));
        EXPECT_TRUE(std::equal(after.begin() + 1, after.end(), before.begin() + 1));
        TfmMain main;
        EXPECT_NE(OpenLab(main, path).Lab, nullptr);
    }
}

TEST(Dispatch, SaveDialogProposesTheLabFileItself) {
    const TTestFolder folder;
    std::filesystem::create_directories(folder.Path / "samples");
    std::filesystem::copy_file(std::string(LABPLAYER_SAMPLES_DIR) + "/lab03-two-sets.lab",
                               folder.Path / "samples" / "lab03-two-sets.lab");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path);
    TfmMain main;
    auto result = OpenLab(main, "samples/lab03-two-sets.lab");
    // Restored before the assertions, since a failing ASSERT returns at once and would leave later
    // tests in this folder. It also means the absolute path must come from the directory current
    // at opening.
    std::filesystem::current_path(cwd);
    ASSERT_NE(result.Lab, nullptr) << result.Error;
    ASSERT_EQ(result.Lab->SaveDlg->selectedFiles().size(), 1);
    EXPECT_EQ(result.Lab->SaveDlg->selectedFiles().front().toStdString(),
              (folder.Path / "samples" / "lab03-two-sets.lab").string());
}

// Kept out of the unnamed namespace so that another unit can call it.
void RegisterLabsForTests() {
    RegisterAllLabs();
}

TEST(Dispatch, ClosingMainWindowAlsoClosesSeparateLab) {
    auto* main = new TfmMain;
    auto result = OpenLab(*main, WriteLab("sep.lab", "24\r\n"));
    ASSERT_NE(result.Lab, nullptr);
    main->show();
    // QPointer turns null when the lab is destroyed, which the last check relies on; a raw pointer
    // would dangle. Closing only hides the lab, and deleting the main window destroys it.
    QPointer<TfmLab> lab = result.Lab;
    lab->SetWindowMode(1);
    ASSERT_TRUE(lab->isWindow());
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(lab->isVisible());
    delete main;
    EXPECT_TRUE(lab.isNull());
}
