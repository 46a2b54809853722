/*
 * Exercises both lab windows through the calls a holder makes: creation by code, CheckTask,
 * QueryText and SaveLab. The fixture gives each test its own folder and points the temp folder at
 * a "keys" subfolder, where the key files are written before a check. The windows are not shown,
 * so label text, palette and visibility flags are inspected directly.
 */
#include "CheckerLabs.h"
#include "Cp1251.h"
#include "Errors.h"
#include "Lab00.h"
#include "Lab99.h"
#include "LabRegistry.h"
#include "Random.h"
#include "TempFolder.h"
#include "TestFolder.h"
#include "TextFile.h"
#include "Widgets.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

void RegisterLabsForTests() {
    RegisterCheckerLabs();
}

namespace {
class CheckerWindows : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Dir / "keys");
        // The temp folder setting outlives a test, so the old value is kept here for TearDown to
        // put back.
        OldTemp = TempFolder();
        SetTempFolder((Dir / "keys").string());
    }
    void TearDown() override { SetTempFolder(OldTemp); }

    QColor TextColour(QLabel* label) {
        // A style sheet colour reaches the palette only once the widget is polished, which would
        // otherwise wait until it is first shown.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText);
    }

    const TTestFolder Folder;
    // Members are initialised in declaration order, so Folder must stay above Dir.
    const fs::path Dir = Folder.Path;
    std::string OldTemp;
};

TEST_F(CheckerWindows, BothLabsAreRegistered) {
    for (const char* code : {"00", "99"}) {
        SCOPED_TRACE(code);
        // With no owner to delete the window, the test has to own it.
        std::unique_ptr<TfmLab> lab(CreateLab(code, nullptr));
        ASSERT_NE(lab, nullptr);
        EXPECT_EQ(lab->PreferredWidth, 1);
        EXPECT_EQ(lab->PreferredHeight, 1);
    }
    std::unique_ptr<TfmLab> search(CreateLab("99", nullptr));
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Поиск"));
}

TEST_F(CheckerWindows, AnswerCheckerShowsItsVerdictOnPanel1) {
    WriteTextLines((Dir / "keys" / "quiz.lab").string(), {Win1251("x=Москва|Moscow"), "p=1/6;0.01"});
    TfmLab00 lab;
    lab.LabFileName = "quiz.lab";
    lab.resize(400, 200);
    EXPECT_TRUE(lab.Panel1->text().isEmpty());

    RandSeed(1);
    // The first answer differs from the key only in case; the second misses 1/6 by about 0.033,
    // more than the 0.01 allowed.
    EXPECT_EQ(lab.CheckTask(Win1251("x=москва\r\np=0,2")), "12");
    EXPECT_EQ(lab.Panel1->text(), QStringLiteral("Подумайте еще..."));
    EXPECT_EQ(TextColour(lab.Panel1), QColor(255, 0, 0));
    EXPECT_FALSE(lab.pnCheck->isVisibleTo(&lab)); // the frame's verdict panel stays hidden

    // The third line has no key line and gets "0". It does not count as wrong, so the label still
    // shows praise.
    EXPECT_EQ(lab.CheckTask("x=Moscow\r\np=0,17\r\nq=1"), "110");
    EXPECT_EQ(lab.Panel1->text(), QStringLiteral("Отлично!"));
    EXPECT_EQ(TextColour(lab.Panel1), QColor(0, 0, 255));

    // The index has no effect on the result, so any number would do here.
    EXPECT_EQ(lab.QueryText(5), Win1251("x=Москва\r\np=1/6\r\n"));
    const std::string saved = (Dir / "answers.txt").string();
    lab.SaveLab(saved);
    EXPECT_EQ(ReadFileBytes(saved), "x=Moscow\r\np=0,17\r\nq=1\r\n");
}

TEST_F(CheckerWindows, AnswerCheckerWithoutKeyKeepsWhatItHad) {
    WriteTextLines((Dir / "keys" / "quiz.lab").string(), {"a=1"});
    TfmLab00 lab;
    lab.LabFileName = "quiz.lab";
    ASSERT_EQ(lab.CheckTask("a=1"), "1");
    lab.LabFileName = "other.lab";
    EXPECT_THROW(lab.CheckTask("a=2"), ELabError);
    EXPECT_THROW(lab.QueryText(0), ELabError);
    // The failed check must leave both the label and the stored answers of the successful one.
    EXPECT_EQ(lab.Panel1->text(), QStringLiteral("Отлично!"));
    EXPECT_EQ(lab.Model().Answers, std::vector<std::string>{"a=1"});
}

TEST_F(CheckerWindows, SearchLooksBelowTheFolderAboveTheLabFile) {
    fs::create_directories(Dir / "help" / "labs");
    fs::create_directories(Dir / "help" / "topics");
    WriteFileBytes((Dir / "help" / "index.htm").string(), Win1251("Содержание"));
    WriteFileBytes((Dir / "help" / "topics" / "p.htm").string(), Win1251("Вероятность"));
    TfmLab99 lab;
    lab.LabFileName = (Dir / "help" / "labs" / "search.lab").string();
    const std::string root = (Dir / "help").string() + "/";
    // The lab file lies in help/labs, so the search starts at help/ and reaches the sibling folder
    // topics. The page holds the word in mixed case, and index.htm is read but does not match.
    EXPECT_EQ(lab.CheckTask(Win1251("ВЕРОЯТНОСТЬ")), Win1251(root + "topics/p.htm") + "\r\n");
    EXPECT_EQ(lab.CheckTask(Win1251("нет")), "");
    EXPECT_FALSE(lab.pnCheck->isVisibleTo(&lab));
}
} // namespace
