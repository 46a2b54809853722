/*
 * Drives the set formula editor, the formula control and the lab 03 window with synthetic Qt
 * events, then checks widget text, the model, cursors and grabbed pixels. Events go through
 * QApplication::sendEvent, so a handler has finished by the time the next line checks its effect.
 * A modal dialog would hold up the test that opens it, so OnNextDialog is armed first with the
 * code that will fill in and close that dialog. The lab 03 tests mostly share a fixture that
 * answers text questions from a queue and turns diagram coordinates into mouse positions.
 */
#include "Cp1251.h"
#include "Cursors.h"
#include "Errors.h"
#include "Lab03.h"
#include "LabRegistry.h"
#include "QorSetFormula.h"
#include "QtText.h"
#include "SetFormulaEditor.h"
#include "SetsLabs.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "WidgetTestHelpers.h"
#include "Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Has external linkage, unlike the helpers below, so it can be called from another source file;
// the labs have to be registered before a test asks CreateLab for "03".
void RegisterLabsForTests() {
    RegisterSetsLabs();
}

namespace {
// The macro comes from the build settings. Code that uses the path adds its own "/" before the
// file name.
const std::string kSamples = LABPLAYER_SAMPLES_DIR;

// Sends a press without a matching release. The event goes straight to the given widget, so
// keyboard focus plays no part in where it lands.
void Key(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

// Sends one press per QChar with key code 0, so the receiver has only the text to go by. Keys
// recognised by their code, such as Backspace or Return, must be sent through Key.
void Type(QWidget* w, const QString& text) {
    for (QChar c : text)
        Key(w, 0, QString(c));
}

// A full click at one point. If the press handler opens a modal dialog, the first sendEvent
// returns only after that dialog has closed, and the release follows then.
void Press(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), button, button, mods);
    QApplication::sendEvent(w, &e);
    // The held-buttons argument is NoButton because Qt reports the state after the event, when the
    // button is already up.
    QMouseEvent r(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), button, Qt::NoButton,
                  mods);
    QApplication::sendEvent(w, &r);
}

// A move has no button of its own; the held ones go in buttons. The default is a hover, and
// Qt::LeftButton makes the move part of a drag.
void Move(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

std::string Utf8(const QString& s) {
    return s.toStdString();
}
} // namespace

TEST(SetFormulaEditorWidget, ButtonsAndKeysBuildTheFormula) {
    TfmSetFormulaEditor editor;
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Редактор формул"));
    // Starts from an empty formula, so the expected strings depend only on the clicks below.
    editor.Formula().SetText("");
    editor.show();
    for (const char* caption : {"A", "+", "B", "-"}) {
        QToolButton* b = editor.Button(QString::fromUtf8(caption));
        ASSERT_NE(b, nullptr) << caption;
        b->click();
    }
    // Minus acts on the operand just entered: "A+B" becomes "A+(-B)", with the brackets added by
    // the editor.
    EXPECT_EQ(editor.Formula().Text(), "A+(-B)");
    EXPECT_EQ(editor.Button("\\")->toolTip(), QStringLiteral("Дробь"));
    editor.Button("O")->click();
    editor.Button("-")->click(); // the empty set is not complemented
    EXPECT_EQ(editor.Formula().Text(), "A+(-B)O");

    // One Backspace empties the whole formula, not just its last symbol.
    Key(&editor, Qt::Key_Backspace, "\b");
    EXPECT_EQ(editor.Formula().Text(), "");
    // Russian layout: Shift+Ф is the A key; lower case is ignored.
    Type(&editor, QStringLiteral("(Ф+иС)"));
    // Ф gives A, the lower-case и is dropped and С gives C, so six typed characters leave the five
    // of "(A+C)".
    EXPECT_EQ(editor.Formula().Text(), "(A+C)");
    // After a closing bracket, minus complements the whole group, not only the C.
    Key(&editor, Qt::Key_Minus, "-");
    EXPECT_EQ(editor.Formula().Text(), "(-(A+C))");
    // Ctrl+C must copy without also entering the set C, hence the second check that the formula is
    // unchanged.
    Key(&editor, Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("(-(A+C))"));
    EXPECT_EQ(editor.Formula().Text(), "(-(A+C))");

    // The drawing area shows the formula and the caret.
    const QImage img = editor.grab().toImage();
    int dark = 0, blue = 0;
    // Only rows below pnTop are scanned, and the last 43 are left out, so dark or blue pixels
    // there cannot satisfy the checks. Widget coordinates serve as image coordinates, which holds
    // at a device pixel ratio of 1.
    for (int y = editor.pnTop->height(); y < editor.height() - 43; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < 80 && c.green() < 80 && c.blue() < 80) ++dark;
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
        }
    EXPECT_GT(dark, 20);
    EXPECT_GT(blue, 10);
}

TEST(SetFormulaEditorWidget, EnterAcceptsEscapeCancels) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "Enter" : "Esc");
        TfmSetFormulaEditor editor;
        OnNextDialog<TfmSetFormulaEditor>([accept](TfmSetFormulaEditor& e) {
            Type(&e, "*B");
            if (accept)
                Key(&e, Qt::Key_Return, "\r");
            else
                Key(&e, Qt::Key_Escape, "\x1b");
        });
        // OpenWith returns once the handler above has closed the dialog. The lower-case "a" passed
        // in is stored as "A", so typing "*B" gives "A*B".
        const int result = editor.OpenWith("a");
        EXPECT_EQ(result, accept ? QDialog::Accepted : QDialog::Rejected);
        // The typed text stays in the editor even after Escape. A caller has to look at the result
        // to know whether to use it.
        EXPECT_EQ(editor.Formula().Text(), "A*B");
    }
}

// The control copies the editor's text only on OK: clicked counts each time the editor is opened
// by a click, while changed counts only the accepted edit.
TEST(QorSetFormulaWidget, ClickEditsOkAppliesCancelKeeps) {
    TQorSetFormula control;
    control.resize(200, 30);
    control.SetText("A");
    control.show();
    int clicked = 0, changed = 0;
    QObject::connect(&control, &TQorSetFormula::clicked, [&] { ++clicked; });
    QObject::connect(&control, &TQorSetFormula::changed, [&] { ++changed; });

    OnNextDialog<TfmSetFormulaEditor>([](TfmSetFormulaEditor& e) {
        EXPECT_EQ(e.Formula().Text(), "A");
        Type(&e, "+B");
        e.btOK->click();
    });
    Press(&control, {10, 10});
    EXPECT_EQ(control.Formula().Text(), "A+B");
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(changed, 1);

    OnNextDialog<TfmSetFormulaEditor>([](TfmSetFormulaEditor& e) {
        // Empties the editor's formula before cancelling, so finding "A+B" afterwards proves that
        // the control kept its own text.
        Key(&e, Qt::Key_Backspace, "\b");
        e.btCancel->click();
    });
    Press(&control, {10, 10});
    EXPECT_EQ(control.Formula().Text(), "A+B");
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(changed, 1);

    control.SetDisplayOnly(true);
    Press(&control, {10, 10}); // no editor opens: the test would hang otherwise
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

// Fixture holding a shown lab 03 window. Its AskText is replaced, so tools that ask for a name or
// a count run without opening a dialog.
class Lab03Widget : public ::testing::Test {
protected:
    void SetUp() override {
        // The cast is unchecked and relies on "03" being registered as TfmLab03. With no parent
        // widget, the unique_ptr is the only owner.
        Lab.reset(static_cast<TfmLab03*>(CreateLab("03", nullptr)));
        ASSERT_NE(Lab, nullptr);
        Lab->resize(640, 480);
        Lab->show();
        // Lets pending show and layout events run, so the paint box has its real size before
        // positions are computed from it.
        QApplication::processEvents();
        // Each question takes the front entry of Answers; an empty queue acts as Cancel. The
        // caption and the offered text are recorded in both cases, so a test can check a cancelled
        // question too.
        Lab->AskText = [this](const QString& caption, QString& text) {
            Captions.push_back(caption);
            Edited.push_back(text);
            if (Answers.empty()) return false;
            text = Answers.front();
            Answers.erase(Answers.begin());
            return true;
        };
    }

    void Load(const char* sample) {
        Lab->LoadLab(kSamples + "/" + sample);
        QApplication::processEvents();
    }

    TLab03Model& M() { return Lab->Model(); }
    // Diagram coordinates to the nearest paint box pixel. The result depends on the current view,
    // so call it after loading or resizing, not before.
    QPoint At(double x, double y) {
        return {int(std::lround(M().View().ScreenX(x))), int(std::lround(M().View().ScreenY(y)))};
    }

    std::unique_ptr<TfmLab03> Lab;
    // Answers is consumed from the front, while Captions and Edited grow together, one entry per
    // question; back() is the latest.
    std::vector<QString> Answers, Captions, Edited;
};

TEST_F(Lab03Widget, LoadsSampleAndShowsTheCurrentPart) {
    EXPECT_EQ(Lab->windowTitle(), QStringLiteral("ВЛ \"Диаграммы Эйлера-Венна\""));
    // Tool 4, the fill tool, is disabled until a diagram with parts is loaded.
    EXPECT_FALSE(Lab->btTools[4]->isEnabled());
    Load("lab03-two-sets.lab");
    EXPECT_EQ(M().Sets.size(), 2u);
    EXPECT_TRUE(Lab->btTools[4]->isEnabled());
    EXPECT_EQ(Lab->lbTitle->text(), QStringLiteral("Хор и спортивная секция"));
    EXPECT_EQ(M().View().ClientWidth(), Lab->PBox->width());
    // One diagram unit is half the shorter side: a 400 by 300 paint box would give 150 pixels per
    // unit.
    EXPECT_DOUBLE_EQ(M().View().ScaleX(), std::min(Lab->PBox->width(), Lab->PBox->height()) / 2.0);
    EXPECT_EQ(Lab->edName->text(), QStringLiteral("Хор или секция"));
    EXPECT_EQ(Lab->edSum->text(), QStringLiteral("20"));
    EXPECT_EQ(Lab->qsfFormula->Formula().Text(), "A+B");
    EXPECT_TRUE(Lab->qsfFormula->DisplayOnly());

    Lab->SetCurrentColor(1);
    EXPECT_EQ(M().CurrentPart, 1);
    EXPECT_EQ(Lab->edName->text(), QStringLiteral("Только секция"));
    EXPECT_EQ(Lab->qsfFormula->Formula().Text(), "(-A)*B");
    Lab->edName->setText(QStringLiteral("Секция без хора"));
    // Editing the name box writes to the current part at once. The model stores names in
    // Windows-1251, so the expected text is converted.
    EXPECT_EQ(M().Parts[1].Name, Win1251("Секция без хора"));
}

TEST_F(Lab03Widget, HatchCoversTheCurrentPartOnly) {
    Load("lab03-two-sets.lab");
    Lab->SetCurrentColor(1); // (-A)*B in blue
    const QImage img = Lab->PBox->grab().toImage();
    // Counts blue pixels in a 13 by 13 square around c. A hatch leaves gaps between its lines, so
    // a single pixel could miss it.
    auto bluePixels = [&](QPoint c) {
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const QColor p = img.pixelColor(c + QPoint(dx, dy));
                if (p.blue() > 200 && p.red() < 60 && p.green() < 60) ++n;
            }
        return n;
    };
    EXPECT_GT(bluePixels(At(0.6, -0.25)), 5);  // B only
    EXPECT_EQ(bluePixels(At(-0.6, -0.25)), 0); // A only
    EXPECT_EQ(bluePixels(At(0.02, -0.25)), 0); // both
    EXPECT_EQ(bluePixels(At(0.9, 0.8)), 0);    // outside
}

TEST_F(Lab03Widget, FillToolTogglesRegionsAndSums) {
    Load("lab03-two-sets.lab");
    Lab->SetCurrentColor(3); // an empty part
    Lab->SetTool(4);
    EXPECT_EQ(Lab->PBox->cursor(), LabCursor(19));
    Press(Lab->PBox, At(-0.6, -0.2));
    // A region code has one digit per set, in set order, with 1 meaning inside: "10" is in A but
    // not in B.
    EXPECT_EQ(M().Parts[3].Codes, (std::vector<std::string>{"10"}));
    EXPECT_EQ(Lab->edSum->text(), QStringLiteral("9"));
    EXPECT_EQ(M().Parts[3].Sum, "9");
    // The region outside both sets holds 5, so the sum goes from 9 to 14. Pressing the first
    // region again removes "10" and leaves "00" with 5.
    Press(Lab->PBox, At(0.8, -0.8));
    EXPECT_EQ(Lab->edSum->text(), QStringLiteral("14"));
    Press(Lab->PBox, At(-0.6, -0.2));
    EXPECT_EQ(M().Parts[3].Codes, (std::vector<std::string>{"00"}));
    EXPECT_EQ(Lab->edSum->text(), QStringLiteral("5"));
}

TEST_F(Lab03Widget, FormulaButtonSetsTheRegions) {
    Load("lab03-three-sets.lab");
    Lab->SetCurrentColor(4);
    OnNextDialog<TfmSetFormulaEditor>([](TfmSetFormulaEditor& e) {
        EXPECT_EQ(e.Formula().Text(), "");
        Type(&e, "(A*B)-");
        e.btOK->click();
    });
    Lab->btFormula->click();
    EXPECT_EQ(M().Parts[4].Formula, "(-(A*B))");
    // The third digit is free, so the complement of A*B drops "110" and "111" from the eight codes
    // and keeps six.
    EXPECT_EQ(M().Parts[4].Codes, (std::vector<std::string>{"000", "001", "010", "011", "100", "101"}));
    EXPECT_EQ(Lab->qsfFormula->Formula().Text(), "(-(A*B))");
    OnNextDialog<TfmSetFormulaEditor>([](TfmSetFormulaEditor& e) { e.btCancel->click(); });
    Lab->btFormula->click();
    EXPECT_EQ(M().Parts[4].Formula, "(-(A*B))");
}

TEST_F(Lab03Widget, FormulaPartShowsTheSumOfItsNewRegions) {
    Load("lab03-two-sets.lab");
    Lab->SetCurrentColor(1); // "(-A)*B", stored sum 6
    EXPECT_EQ(Lab->edSum->text(), QStringLiteral("6"));
    OnNextDialog<TfmSetFormulaEditor>([](TfmSetFormulaEditor& e) {
        Key(&e, Qt::Key_Backspace, "\b");
        Type(&e, "A");
        e.btOK->click();
    });
    Lab->btFormula->click();
    // A consists of "10" with 9 and "11" with 5, hence 14. The stored 6 belonged to the old
    // formula and must be replaced in both the box and the model.
    EXPECT_EQ(Lab->edSum->text(), QStringLiteral("14"));
    EXPECT_EQ(M().Parts[1].Sum, "14");
}

TEST_F(Lab03Widget, LongFormulaIsShownWhole) {
    Lab->resize(800, 600);
    Load("lab03-three-sets.lab");
    Lab->qsfFormula->SetText("(-(A+B+C))*(-(A+B))+C\\O+A*B*C");
    QApplication::processEvents();
    const QImage img = Lab->qsfFormula->grab().toImage();
    // Columns are visited from left to right, so this ends as the rightmost column with a dark
    // pixel, or -1 if nothing was drawn.
    int lastDark = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) lastDark = x;
        }
    EXPECT_GT(lastDark, 200);
    EXPECT_LT(lastDark, img.width() - 4); // white space after the last glyph
}

TEST_F(Lab03Widget, TypedNamesAndLabelsReadBackFromTheSavedFile) {
    Load("lab03-two-sets.lab");
    Lab->edName->clear();
    Lab->edName->setFocus();
    Type(Lab->edName, QStringLiteral("Хор/секция"));
    // The slash is dropped while typing, so the name box already shows what will be saved.
    EXPECT_EQ(Lab->edName->text(), QStringLiteral("Хорсекция"));

    Lab->SetTool(2);
    // Underscores are stripped from a label: "_x" is stored as "x", and "__" becomes empty, so no
    // element is added.
    Answers = {"_x"};
    Press(Lab->PBox, At(-0.5, -0.3));
    ASSERT_EQ(M().Elements.size(), 5u);
    EXPECT_EQ(M().Elements[4].Label, "x");
    Answers = {"__"};
    Press(Lab->PBox, At(0.6, -0.4)); // nothing is left of the label
    EXPECT_EQ(M().Elements.size(), 5u);

    TLab03Model reread;
    // Feeds the saved text to a fresh model, so the checks below see only what survives the file
    // format.
    reread.Load(M().Save(M().Title()));
    EXPECT_EQ(reread.Parts[0].Name, Win1251("Хорсекция"));
    EXPECT_EQ(reread.Parts[0].Formula, "A+B");
    EXPECT_FALSE(reread.Elements[4].IsCount);
    EXPECT_EQ(reread.Elements[4].Label, "x");
}

// Uses the window's own AskText instead of the fixture's replacement, so a real QInputDialog
// opens.
TEST(Lab03InputBox, RussianButtonsAndTheCaptionAsTitle) {
    std::unique_ptr<TfmLab03> lab(static_cast<TfmLab03*>(CreateLab("03", nullptr)));
    ASSERT_NE(lab, nullptr);
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "Отмена");
        OnNextDialog<QInputDialog>([accept](QInputDialog& dialog) {
            QInputDialog* ask = &dialog;
            EXPECT_EQ(ask->windowTitle(), QStringLiteral("Введите количество:"));
            EXPECT_EQ(ask->textValue(), QStringLiteral("3"));
            QStringList captions;
            for (auto* b : ask->findChildren<QPushButton*>())
                captions << b->text().remove(QLatin1Char('&'));
            // Button order varies with the platform style, so the captions are sorted before
            // comparing. The "&" removed above marks a keyboard shortcut.
            captions.sort();
            EXPECT_EQ(captions, (QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")}));
            ask->setTextValue(QStringLiteral("1/3"));
            if (accept)
                ask->accept();
            else
                ask->reject();
        });
        QString text = QStringLiteral("3");
        // The text is both input and output: it fills the dialog at first and is overwritten only
        // when the dialog is accepted.
        EXPECT_EQ(lab->AskText(QStringLiteral("Введите количество:"), text), accept);
        EXPECT_EQ(text, accept ? QStringLiteral("1/3") : QStringLiteral("3"));
    }
}

TEST_F(Lab03Widget, SetElementCountAndEraserTools) {
    Load("lab03-two-sets.lab");
    Lab->SetTool(1);
    EXPECT_EQ(Lab->PBox->cursor(), LabCursor(21));
    Answers = {"c d"};
    Press(Lab->PBox, At(0, 0.8)); // outside both: a new set
    ASSERT_EQ(M().Sets.size(), 3u);
    // A new set's name loses its space and is upper-cased, unlike the rename below.
    EXPECT_EQ(M().Sets[2].Name, "CD");
    EXPECT_DOUBLE_EQ(M().Sets[2].Radius, 0.5);
    EXPECT_EQ(Utf8(Captions.back()), "Введите имя:");
    Answers = {"b2"};
    Press(Lab->PBox, At(0.7, -0.1)); // in B only: renamed, case kept
    EXPECT_EQ(M().Sets[1].Name, "b2");
    EXPECT_EQ(Edited.back(), QStringLiteral("B"));
    // The previous press used up the only answer, so AskText returns false here.
    Press(Lab->PBox, At(0.7, -0.1)); // cancelled: unchanged
    EXPECT_EQ(M().Sets[1].Name, "b2");

    Lab->SetTool(2);
    Answers = {"x"};
    Press(Lab->PBox, At(-0.5, -0.3));
    ASSERT_EQ(M().Elements.size(), 5u);
    EXPECT_FALSE(M().Elements[4].IsCount);
    Lab->SetTool(3);
    Answers = {"7"};
    // The count tool edits an existing element instead of adding one. The caption asks for a name
    // because this element is not a count.
    Press(Lab->PBox, At(-0.5, -0.3)); // on the element: edits its label
    EXPECT_EQ(M().Elements[4].Label, "7");
    EXPECT_EQ(Utf8(Captions.back()), "Введите имя:");
    Answers = {"1/2"};
    Press(Lab->PBox, At(0.6, -0.4));
    ASSERT_EQ(M().Elements.size(), 6u);
    EXPECT_TRUE(M().Elements[5].IsCount);
    EXPECT_EQ(Utf8(Captions.back()), "Введите количество:");

    Lab->SetTool(5);
    // The cursor is updated by mouse movement, so a move has to come before the check.
    Move(Lab->PBox, At(0.6, -0.4));
    EXPECT_EQ(Lab->PBox->cursor(), LabCursor(17));
    Press(Lab->PBox, At(0.6, -0.4));
    EXPECT_EQ(M().Elements.size(), 5u);
    Press(Lab->PBox, At(0, 0.8));
    EXPECT_EQ(M().Sets.size(), 2u);
}

TEST_F(Lab03Widget, HandDragsAndShowsCursors) {
    Load("lab03-two-sets.lab");
    Lab->SetTool(0);
    const double ax = M().Sets[0].X;
    const QPoint from = At(-0.6, -0.3);
    // Built by hand because Press releases at once, while a drag needs its move between the press
    // and the release.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), Lab->PBox->mapToGlobal(QPointF(from)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Lab->PBox, &press);
    Move(Lab->PBox, from + QPoint(20, 0), Qt::LeftButton);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + QPoint(20, 0)),
                        Lab->PBox->mapToGlobal(QPointF(from + QPoint(20, 0))), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Lab->PBox, &release);
    // The set moves by the mouse distance converted to diagram units, not to the mouse position,
    // so the rounding in At does not affect the result.
    EXPECT_NEAR(M().Sets[0].X, ax + 20 / M().View().ScaleX(), 1e-9);
    Move(Lab->PBox, At(M().Elements[0].X, M().Elements[0].Y));
    EXPECT_EQ(Lab->PBox->cursor(), LabCursor(15));
    Move(Lab->PBox, At(0.7, 0.1));
    EXPECT_EQ(Lab->PBox->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Lab03Widget, ShiftCtrlPressSavesWhateverTheTool) {
    Load("lab03-two-sets.lab");
    const TTestFolder folder;
    const std::string out = folder.File("lab03-save.lab");
    int asked = 0;
    Lab->AskSaveFile = [&] {
        ++asked;
        return QString::fromStdString(out);
    };
    Lab->SetTool(4);
    // A copy, not a reference, so the later comparisons are with the codes as they were before any
    // press.
    const auto codes = M().Parts[0].Codes;
    Press(Lab->PBox, At(-0.6, 0), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(M().Parts[0].Codes, codes); // the fill tool did not act
    // Loading and saving an unedited diagram must reproduce the sample byte for byte.
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(kSamples + "/lab03-two-sets.lab"));
    Press(Lab->PBox, At(-0.6, 0), Qt::LeftButton, Qt::ControlModifier); // Ctrl alone fills
    EXPECT_EQ(asked, 1);
    EXPECT_NE(M().Parts[0].Codes, codes);
}

TEST_F(Lab03Widget, BadFileKeepsTheDiagramAndRestartReloads) {
    Load("lab03-two-sets.lab");
    const TTestFolder folder;
    const std::string bad = folder.File("lab03-bad.lab");
    WriteTextLines(bad, {"03 x", "1", "A 0 zero 0.5 0 t"});
    // A failed load throws and leaves the earlier diagram and its tools in place.
    EXPECT_THROW(Lab->LoadLab(bad), ELabError);
    EXPECT_EQ(M().Sets.size(), 2u);
    EXPECT_TRUE(Lab->btTools[4]->isEnabled());

    Lab->LabFileName = kSamples + "/lab03-two-sets.lab";
    // Empties the model behind the window's back, so the two sets found after the restart can only
    // come from reading the file again.
    M().Sets.clear();
    Lab->btRestart->click();
    EXPECT_EQ(M().Sets.size(), 2u);
    // With no file name, restart clears the diagram: no sets, no parts, the fill tool disabled and
    // the sum box blank.
    Lab->LabFileName.clear();
    Lab->btRestart->click();
    EXPECT_TRUE(M().Sets.empty());
    EXPECT_FALSE(M().HasParts());
    EXPECT_FALSE(Lab->btTools[4]->isEnabled());
    EXPECT_EQ(Lab->edSum->text(), QString());
}

TEST_F(Lab03Widget, CheckTaskReadsTheTaskFileAndShowsTheVerdict) {
    Load("lab03-two-sets.lab");
    EXPECT_EQ(Lab->CheckTask(""), "0");
    // Task files are looked up by bare name in the temp folder, so it is pointed at the samples.
    // The setting outlives this window, which is why the last line puts the system folder back.
    SetTempFolder(kSamples + "/tasks");
    Lab->TaskFileName = "lab03-two-sets-union.txt";
    EXPECT_EQ(Lab->CheckTask(""), "1");
    EXPECT_EQ(Lab->pnCheck->text(), QStringLiteral("Хорошо!"));
    Lab->TaskFileName = "lab03-two-sets-overlap.txt";
    EXPECT_EQ(Lab->CheckTask(""), "1");
    M().Sets[1].X = 5; // B off the diagram: its overlap with A is gone
    // The verdict is "1" for a correct diagram, "2" for a wrong one and "0" when there is no task.
    // A named task file that does not exist throws instead.
    EXPECT_EQ(Lab->CheckTask(""), "2");
    EXPECT_EQ(Lab->pnCheck->text(), QStringLiteral("Вы ошиблись"));
    Lab->TaskFileName = "missing-task.txt";
    EXPECT_THROW(Lab->CheckTask(""), ELabError);
    // Without a task the verdict is "0" and an earlier one is taken away.
    Lab->TaskFileName.clear();
    EXPECT_EQ(Lab->CheckTask(""), "0");
    // isHidden tells whether the label itself was hidden, whereas isVisible would also depend on
    // its parents.
    EXPECT_TRUE(Lab->pnCheck->isHidden());
    EXPECT_EQ(Lab->pnCheck->text(), QString());
    SetTempFolder(SystemTempFolder());
}
