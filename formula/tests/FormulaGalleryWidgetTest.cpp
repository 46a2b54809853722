// Renders a gallery of formulas through the Qt canvas into the build
// folder (formula-gallery/formula-gallery.png) and drives the formula
// control with its editor.
#include "Cp1251.h"
#include "FormulaEditor.h"
#include "QorFormula.h"
#include "QtCanvas.h"
#include "QtText.h"
#include "WidgetTestHelpers.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

namespace {
// One picture of the gallery. Label is drawn beside the formula and names the row in a failed
// check, Code goes to SetFormulaText, and EditMode is set before the text is.
struct TGalleryRow {
    const char* Label;
    std::string Code; // cp1251
    bool EditMode;
};

// Symbol bytes are written as hex escapes. Such an escape takes in as many hex digits as follow
// it, so the character after a symbol must not be 0-9 or a-f: \xE0+ is fine, \xE0a would not be.
const std::vector<TGalleryRow> kGallery = {
    {"fraction of factorials", "[drob[fact[7][]][fact[5][]]]", false},
    {"combinations", "[drob[fact[n][]][[fact[n-k][]][*][fact[k][]]]]", false},
    {"powers", "[powr[x][2]][+][powr[2][n+1]][-][powr[[skob[a+b]]][3]]", false},
    {"roots", "[sqrt[][x+1]][+][sqrt[3][8]][=][sqrt[][drob[1][4]]]", false},
    {"logarithm", "[loga[2][8]][=3]", false},
    {"integral", "[intg[0][1][x*x]][dx]", false},
    {"integral of a fraction", "[intg[a][b][drob[1][powr[x][2]]]][dx]", false},
    {"system", "[syst[[x+y=1]][[x-y=3]]]", false},
    {"Greek and relations", "[\xE0+\xE1+\xE2 \xE9 \xE8, \xE4 \xEB 0, x \xEE \xEC, \xDF \xEF 2,72]", false},
    {"x12, sin(x), arcsin(x)", "[x12][; ][sin(x)][; ][arcsin(x)]", false},
    {"abs, parentheses, vector, index", "[modl[x-1]][*][skob[a+b]][+][vect[AB]][+][indx[x][1]]", false},
    {"prefix and suffix", "P = [drob[1][6]] (cm)", false},
    {"empty fraction in edit mode", "[drob[][]]", true},
    {"root of a fraction in edit mode", "[sqrt[][drob[x][]]][+][powr[][]]", true},
};

// The rows are stacked downwards on one image, y being the top of the next row. All of them must
// fit in its 1300 pixels: copy leaves what lies beyond the image blank, so a longer gallery needs
// a taller image.
TEST(FormulaGallery, RendersEveryKind) {
    const int width = 760, rowGap = 14;
    QImage image(width, 1300, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    int y = 10;
    {
        // The painter lives in this block so that it has finished before the image is copied and
        // saved.
        QPainter p(&image);
        TQtCanvas c(p);
        for (const auto& row : kGallery) {
            TFormula f;
            f.EditMode = row.EditMode;
            f.SetFormulaText(row.Code);
            // Set anew for each row, because the label drawn below leaves the canvas with its own
            // small font.
            c.Font = TFont{"Times New Roman", 17};
            // Height and Paint below rely on this measuring, which has to use the font the formula
            // is painted with.
            f.Measure(c);
            EXPECT_GT(f.Height(), 0) << row.Label;
            f.Paint(c, 250, y);
            c.Font = TFont{"Tahoma", 9, fsNone, RGBColor(120, 120, 120)};
            c.Brush.Style = TBrushStyle::Clear;
            // The label starts 7 pixels above the middle of its row: a formula 40 high at y = 10
            // puts it at 10 + 20 - 7 = 23.
            c.TextOut(10, y + f.Height() / 2 - 7, row.Label);
            y += f.Height() + rowGap;
            p.setPen(QColor(230, 230, 230));
            p.drawLine(0, y - rowGap / 2, width, y - rowGap / 2);
        }
    }
    const QString dir = FORMULA_GALLERY_DIR;
    // Creates missing parent folders too and succeeds when the folder exists; save does not create
    // folders itself.
    QDir().mkpath(dir);
    EXPECT_TRUE(image.copy(0, 0, width, y).save(dir + "/formula-gallery.png"));
    // The formulas twice as large, to look at the strokes.
    image.copy(240, 0, 400, y).scaled(800, 2 * y).save(dir + "/formula-gallery-zoom.png");
}

// Every formula of the gallery, drawn alone on a white ground with room
// around it, inks only inside the box its Measure gave; an italic or a
// large sign may overhang its advance width by a pixel at either side.
TEST(FormulaGallery, EachDrawingStaysInsideItsMeasuredBox) {
    // Ink that strays up to 30 pixels out of the box still lands on the image and is found,
    // instead of being clipped at its edge.
    constexpr int pad = 30;
    for (const auto& row : kGallery) {
        SCOPED_TRACE(row.Label);
        TFormula f;
        f.EditMode = row.EditMode;
        f.SetFormulaText(row.Code);
        // The size of the real image depends on the measured formula, so this small one just gives
        // a painter something to measure on.
        QImage probe(8, 8, QImage::Format_RGB32);
        QPainter measurer(&probe);
        TQtCanvas measuring(measurer);
        measuring.Font = TFont{"Times New Roman", 17};
        f.Measure(measuring);
        measurer.end();
        // An ASSERT leaves the whole test, so the rows after a formula without size are not
        // checked.
        ASSERT_GT(f.Width(), 0);
        ASSERT_GT(f.Height(), 0);

        QImage image(f.Width() + 2 * pad, f.Height() + 2 * pad, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            TQtCanvas c(p);
            c.Font = TFont{"Times New Roman", 17};
            // Measured again on the canvas that paints; the box compared below is the one from
            // this call.
            f.Measure(c);
            f.Paint(c, pad, pad);
        }
        const QRect ink = InkBounds(image, QColor(Qt::white).rgb());
        // A formula 50 wide covers x from 30 to 79, and the allowance widens that to 29 to 80.
        // Nothing is allowed above or below.
        const QRect measured = QRect(pad, pad, f.Width(), f.Height()).adjusted(-1, 0, 1, 0);
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(measured.contains(ink))
            << "inked " << ink.left() - pad << "," << ink.top() - pad << " " << ink.width() << "x"
            << ink.height() << ", measured " << f.Width() << "x" << f.Height();
    }
}

// Runs body once the modal editor is shown, then presses its button.
void WhenEditorShows(std::function<void(TfmFormulaEditor&)> body, bool ok) {
    // body and ok are captured by value because the callback runs after this function has
    // returned. What body itself refers to must live until the editor closes.
    OnNextDialog<TfmFormulaEditor>([body, ok](TfmFormulaEditor& e) {
        EXPECT_EQ(&e, TfmFormulaEditor::OpenEditor());
        body(e);
        (ok ? e.btOK : e.btCancel)->click();
    });
}

// The events carry a character but the key code 0, so the editor has to take them by their text.
// sendEvent returns after the event is handled, which keeps the characters in order.
void Type(QWidget& w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&w, &press);
    }
}

// The counterpart of Type: a key code without text, for arrows and Delete.
void Key(QWidget& w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

TEST(QorFormula, ShowsValueOnlyWithoutParameters) {
    TQorFormula control;
    control.Formula().SetFormulaText("[drob[fact[7][]][fact[5][]]]");
    EXPECT_EQ(control.ValueText(), "");
    control.SetShowValue(true);
    // 7!/5! = 5040/120 = 42.
    EXPECT_EQ(control.ValueText(), " = 42");
    control.Formula().SetFormulaText("[drob[1][3]]");
    EXPECT_EQ(control.ValueText(), " = 0,333333333333333");
    control.Formula().SetFormulaText("[drob[a][2]]");
    // A parameter suppresses the value, although a would count as 1 in a calculation.
    EXPECT_EQ(control.ValueText(), "");
    control.Formula().SetFormulaText("[sqrt[][0-1]]");
    EXPECT_EQ(control.ValueText(), ""); // the calculation fails: no value

    // The last text showed no value, so one that has a value is set before the picture is taken.
    control.Formula().SetFormulaText("[drob[fact[7][]][fact[5][]]]");
    control.resize(220, 60);
    const QImage shot = control.grab().toImage();
    const QString dir = FORMULA_GALLERY_DIR;
    QDir().mkpath(dir);
    shot.save(dir + "/formula-control.png");
    // The value is drawn in its colour to the right of the formula.
    bool valueColour = false;
    // Starts 5 pixels right of the formula, so its own strokes are not searched. One pixel of
    // exactly the value's colour is enough.
    for (int x = control.Formula().Width() + 5; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            valueColour = valueColour || shot.pixelColor(x, y) == ToQColor(TQorFormula::kValueColor);
    EXPECT_TRUE(valueColour);
}

TEST(QorFormula, EditorAppliesOnOkAndKeepsOnCancel) {
    TQorFormula control;
    int clicks = 0;
    QObject::connect(&control, &TQorFormula::clicked, [&] { ++clicks; });

    WhenEditorShows(
        [](TfmFormulaEditor& e) {
            EXPECT_EQ(e.windowTitle(), "Редактор формул");
            EXPECT_FALSE(e.tbLetters->isVisible());
            Type(e, "/2");
            Key(e, Qt::Key_Right);
            Type(e, "x[");
            const QString dir = FORMULA_GALLERY_DIR;
            e.grab().save(dir + "/formula-editor.png");
        },
        true);
    // Returns once the editor is closed, so the callback has to be registered before this call and
    // the results can be checked right after it.
    control.EditFormula();
    // The slash made a fraction, 2 went into the numerator, Right moved to the denominator, and x[
    // went there. The typed bracket is stored as { because [ and ] delimit the code.
    EXPECT_EQ(control.Formula().Code(), "[drob[2][x{]]");
    EXPECT_EQ(control.Formula().ParamNames, std::vector<std::string>{"x"});
    EXPECT_EQ(clicks, 1);

    WhenEditorShows([](TfmFormulaEditor& e) { Type(e, "7+"); }, false);
    control.EditFormula();
    EXPECT_EQ(control.Formula().Code(), "[drob[2][x{]]");
    // The click is reported on Cancel as well, though the code stays as it was.
    EXPECT_EQ(clicks, 2);

    // Cyrillic letters of a Russian layout type the Latin letters of their keys.
    WhenEditorShows(
        [](TfmFormulaEditor& e) {
            // One Delete takes away the whole fraction: nothing of it is left in the code expected
            // below.
            Key(e, Qt::Key_Delete);
            Type(e, "ч+н");
        },
        true);
    control.EditFormula();
    EXPECT_EQ(control.Formula().Code(), "[x+y]");
    EXPECT_EQ(TfmFormulaEditor::OpenEditor(), nullptr);
}

TEST(QorFormula, EditorDrawsTheFormulaBelowItsToolBarsAndHelpStartsWithABlankLine) {
    TQorFormula control;
    control.Formula().SetFormulaText("[drob[1][2]]");
    // Stays -1 when no dark pixel is found, which then fails the lower bound below.
    int inkTop = -1;
    QStringList help;
    WhenEditorShows(
        [&](TfmFormulaEditor& e) {
            const QImage shot = e.grab().toImage();
            // The first dark pixel under the tool bar, left of the buttons.
            for (int y = 29; y < shot.height() - 43 && inkTop < 0; ++y)
                for (int x = 0; x < 200 && inkTop < 0; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    // Dark means all three channels below 80. Setting inkTop ends both loops, so
                    // it holds the topmost such row.
                    if (c.red() < 80 && c.green() < 80 && c.blue() < 80) inkTop = y;
                }
            help = e.mmHelp->toPlainText().split('\n');
        },
        false);
    control.EditFormula();
    // The numerator's glyphs begin a few pixels under the formula's top.
    EXPECT_GE(inkTop, TfmFormulaEditor::kFormulaTop);
    EXPECT_LT(inkTop, TfmFormulaEditor::kFormulaTop + 12);
    // Stops here on another count, since the lines below index up to 6.
    ASSERT_EQ(help.size(), 7);
    EXPECT_EQ(help[0], "");
    EXPECT_EQ(help[1], "Набор формул аналогичен программе MS Word");
    EXPECT_EQ(help[6], "Все использованные на чертеже буквы выведены на кнопках");
}

TEST(QorFormula, DisplayOnlyControlDoesNotOpenTheEditor) {
    TQorFormula control;
    control.SetEditable(false);
    int clicks = 0;
    QObject::connect(&control, &TQorFormula::clicked, [&] { ++clicks; });
    // No callback is registered: if the editor did open, nothing would press its buttons and this
    // call would not return. The click is still reported.
    control.EditFormula();
    EXPECT_EQ(clicks, 1);
}
} // namespace
