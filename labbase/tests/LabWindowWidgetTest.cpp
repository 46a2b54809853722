/*
 * Drives a bare TfmLab through its verdict panel, its base operations and the move between docked
 * and separate window, then checks the wait cursor and the colour conversions. Each test builds
 * its own objects, so no window state passes between them. The docking test is one sequence in
 * which each step starts from the mode the previous one left. The override cursor belongs to the
 * whole application, so its test first requires that none is set.
 */
#include "Errors.h"
#include "Lab.h"
#include "QtText.h"
#include "WaitCursor.h"
#include "Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(LabWindow, VerdictTexts) {
    // A 2 among the digits outweighs a 1, as in "0102", and zeros count for nothing: with only
    // zeros, or no digits, the panel is hidden.
    struct Case {
        const char* verdict;
        QString caption;
        bool shown;
    } cases[] = {
        {"1", "Хорошо!", true},     {"0102", "Вы ошиблись", true},
        {"2", "Вы ошиблись", true}, {"0", "", false},
        {"000", "", false},         {"", "", false},
    };
    TfmLab lab;
    // A child widget reports itself visible only while its window is shown.
    lab.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        lab.ShowVerdict(c.verdict);
        EXPECT_EQ(lab.pnCheck->text(), c.caption);
        EXPECT_EQ(lab.pnCheck->isVisible(), c.shown);
    }
    // The last case left the panel hidden, so it is shown again before the click that must hide
    // it.
    lab.ShowVerdict("1");
    emit lab.pnCheck->clicked();
    EXPECT_FALSE(lab.pnCheck->isVisible());
}

TEST(LabWindow, BaseOperations) {
    TfmLab lab;
    EXPECT_EQ(lab.QueryText(3), "");
    EXPECT_EQ(lab.CheckTask("anything"), "0");
    // A bare window has no results, file or parameters of its own, so these operations throw
    // instead of quietly doing nothing.
    EXPECT_THROW(lab.ResetResults(), EAbstractError);
    EXPECT_THROW(lab.SaveLab("x"), EAbstractError);
    EXPECT_THROW(lab.SetParameter("x"), EAbstractError);
    lab.SetTitle("abc");
    EXPECT_EQ(lab.GetTitle(), "abc");
    EXPECT_EQ(lab.lbTitle->text(), "abc");
    EXPECT_EQ(lab.PreferredWidth, 640);
    EXPECT_EQ(lab.PreferredHeight, 480);
}

TEST(LabWindow, DocksAndUndocks) {
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* lab = new TfmLab(&main);
    layout->addWidget(lab);
    main.show();
    // Hidden on purpose, so that the check at the end proves that docking brings the title bar
    // back.
    lab->pnTitle->hide();

    lab->SetWindowMode(0); // already docked: nothing happens
    EXPECT_EQ(lab->parentWidget(), &main);

    lab->SetWindowMode(1);
    EXPECT_EQ(lab->WindowMode, 1);
    EXPECT_TRUE(lab->isWindow());
    EXPECT_EQ(lab->DockParent, &main);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Multiplied before dividing, in integers: a screen 1366 wide gives 4098 / 4 = 1024.
    EXPECT_EQ(lab->width(), screen.width() * 3 / 4);
    EXPECT_EQ(lab->height(), screen.height() * 3 / 4);
    lab->SetWindowMode(1); // twice: nothing more
    EXPECT_EQ(lab->DockParent, &main);

    // Closing the separate window docks the lab back with its title bar.
    EXPECT_FALSE(lab->close());
    EXPECT_EQ(lab->WindowMode, 0);
    EXPECT_EQ(lab->parentWidget(), &main);
    // DockParent holds the former parent only while the window is separate.
    EXPECT_EQ(lab->DockParent, nullptr);
    EXPECT_TRUE(lab->pnTitle->isVisible());
    EXPECT_TRUE(lab->isVisible());
}

TEST(WaitCursor, ShowsTheHourglassWhileItLivesEvenWhenAStepThrows) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const TWaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        const TWaitCursor wait;
        // Unwinding destroys the cursor object before the handler runs, so the hourglass is gone
        // by the check below.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(LabColours, StyleSheetTextsOfTheFileColours) {
    EXPECT_EQ(CssColor(clr::LabBack), QStringLiteral("#c7d6e0"));
    EXPECT_EQ(CssColor(clr::TitleBlue), QStringLiteral("#1f538d"));
    // The file colours keep red in the low byte (clr::Red is 255), so the bytes must be turned
    // round for the style sheet. TRgb has red in the high byte: 0xFF8000 is 255, 128, 0.
    EXPECT_EQ(CssColor(clr::Red), QStringLiteral("#ff0000"));
    EXPECT_EQ(ToQColor(ColorOfRgb(TRgb{0xFF8000})), QColor(255, 128, 0));
}
