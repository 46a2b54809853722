/*
 * Runs the modal formula window: a tool bar, a letter bar, the drawing area with the help text
 * laid over it, and OK and Cancel. Buttons and keys end in calls on the dialog's own TFormula,
 * typed text going through TypeText and FormulaKeyPress first; the formula reports edits through
 * OnChanged, which repaints the area. The area keeps no layout of its own: each paint and each
 * click measures the formula again with the editor's font. Letter buttons have to be added before
 * Edit, which reads their count, and once Edit returns true the caller takes the result from
 * Formula().
 */
#include "FormulaEditor.h"

#include "FormulaCanvas.h"
#include "FormulaKeys.h"
#include "KeyboardLayout.h"
#include "QtCanvas.h"
#include "QtText.h"
#include "Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kFormColor = 15986927;
constexpr unsigned kPanelColor = 15130329;
// Set only while Edit runs its modal loop. Not owned.
TfmFormulaEditor* gOpenEditor = nullptr;

enum class TAction { Type, Insert, Help };

struct TToolButton {
    const char* Name;
    const char* Caption; // UTF-8; typed characters for Type
    const char* Hint;
    TAction Action;
    int Value;           // typed byte (cp1251) or insert kind
    const char* Picture; // formula code drawn on the button, or nullptr
};

// The table order is the order in the bar. Action decides how Value is read, and the caption is
// only what is shown: the π button displays UTF-8 text but types the cp1251 byte 232.
const TToolButton kUpperButtons[] = {
    {"btPlus", "+", "", TAction::Type, '+', nullptr},
    {"btMinus", "-", "", TAction::Type, '-', nullptr},
    {"btMult", "*", "", TAction::Type, '*', nullptr},
    {"btDrob", "", "Дробь", TAction::Insert, ikFraction, "[drob[a][b]]"},
    {"btPower", "", "Степень", TAction::Insert, ikPower, "[powr[x][n]]"},
    {"btFact", "", "Факториал", TAction::Insert, ikFactorial, "[fact[n]]"},
    {"btSqrt", "", "Корень", TAction::Insert, ikRoot, "[sqrt[][x]]"},
    {"btAbs", "", "Модуль", TAction::Insert, ikAbs, "[modl[x]]"},
    {"btSkob", "", "Скобки", TAction::Insert, ikParentheses, "[skob[x]]"},
    {"btPi", "π", "", TAction::Type, 232, nullptr},
    {"btAlfa", "α", "", TAction::Type, 224, nullptr},
    {"btBeta", "β", "", TAction::Type, 225, nullptr},
    {"btGamma", "γ", "", TAction::Type, 226, nullptr},
    {"btHelp", "?", "Помощь", TAction::Help, 0, nullptr},
};

const char* const kHelpLines[] = {
    "",
    "Набор формул аналогичен программе MS Word",
    "",
    "Расстояния обозначаются двумя буквами - например: AB",
    "Углы обозначаются тремя буквами - например: AOB",
    "",
    "Все использованные на чертеже буквы выведены на кнопках",
};

QColor Color(unsigned c) {
    return ToQColor(c);
}

// Returns 0 for a key that is neither an arrow nor a deletion; keyPressEvent then goes on to treat
// the key as text.
int VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace:
        return vkBack;
    case Qt::Key_Delete:
        return vkDelete;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    default:
        return 0;
    }
}
} // namespace

// The drawing surface of the editor: the formula and its cursor.
class TFormulaArea final : public QWidget {
public:
    TFormulaArea(TfmFormulaEditor* editor, QWidget* parent) : QWidget(parent), Editor(editor) {
        // The area takes no focus, so keys keep going to the dialog's keyPressEvent after a click
        // on the drawing.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::IBeamCursor);
    }

    // Sets the editor's font, not the area's own. Painting and mouse hits both pass through here,
    // because boxes measured in another font would put the cursor in the wrong place.
    TCanvas& Prepare(TCanvas& c) {
        c.Font = CanvasFontOf(Editor->font());
        return c;
    }
    // Gives the top of the formula in the area's own coordinates. With the letter bar hidden the
    // area starts at 29, so the result is 69 - 29 = 40; with the bar shown it starts at 59 and the
    // result is 10. The lower bound keeps a margin of 10 if the bars ever grow taller.
    int OriginY() const {
        // The formula stands at kFormulaTop in the window, whether the letter
        // bar is shown or not; the area itself sits inside a middle panel.
        const int top = mapTo(Editor, QPoint(0, 0)).y();
        return std::max(TfmFormulaEditor::kFormulaLeft, TfmFormulaEditor::kFormulaTop - top);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Color(kFormColor));
        TQtCanvas c(p);
        Prepare(c);
        TFormula& f = Editor->Formula();
        // The layout comes first, then the formula, then the cursor on top of it.
        f.Measure(c);
        f.Paint(c, TfmFormulaEditor::kFormulaLeft, OriginY());
        f.PaintCursor(c);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // There is no paint event here to draw in, so a small off-screen canvas serves for the
        // measuring.
        TMeasureCanvas mc;
        TCanvas& c = Prepare(mc.Canvas());
        TFormula& f = Editor->Formula();
        f.Measure(c);
        // Boxes are those of the last drawing, at the same origin.
        const QPoint p = event->position().toPoint();
        f.ClickAt(p.x(), p.y(), c);
        // A click moves the cursor without editing the formula, so the repaint is asked for here.
        update();
    }

private:
    TfmFormulaEditor* Editor; // not owned: the window that holds the area
};

TfmFormulaEditor::TfmFormulaEditor(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), FFormula(std::make_unique<TFormula>()) {
    FFormula->EditMode = true;
    // The hook is set before the area exists, hence the test of pbFormula, which stays null until
    // the widgets below are built.
    FFormula->OnChanged = [this] {
        if (pbFormula) pbFormula->update();
    };
    setWindowTitle(U8("Редактор формул"));
    resize(567, 296);
    // This font sets the size of the formula too, since the drawing area reads it from the editor.
    // The bars and buttons set fonts of their own.
    setFont(LabFont("Times New Roman", 23));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Color(kFormColor));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QPalette barPal = palette();
    barPal.setColor(QPalette::Window, Color(kPanelColor));
    barPal.setColor(QPalette::Button, Color(kPanelColor));

    tbUpper = new QToolBar(this);
    tbUpper->setFixedHeight(29);
    tbUpper->setIconSize(QSize(26, 22));
    tbUpper->setFont(LabFont("Times New Roman", 15));
    tbUpper->setStyleSheet("QToolButton { padding: 0px; margin: 0px; }");
    tbUpper->setPalette(barPal);
    tbUpper->setAutoFillBackground(true);
    // Shared by the table buttons, the digits and the comma. No button takes focus, so the learner
    // can mix mouse and keyboard without clicking back into the formula.
    auto addButton = [this](const QString& name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(tbUpper);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setFixedHeight(24);
        b->setMinimumWidth(19);
        tbUpper->addWidget(b);
        return b;
    };
    for (const auto& d : kUpperButtons) {
        QToolButton* b = addButton(d.Name, U8(d.Caption), U8(d.Hint));
        // Buttons with a formula picture show only the icon; their captions in the table are
        // empty.
        if (d.Picture) {
            b->setIcon(QIcon(FormulaPicture(d.Picture, 26, 22, 9)));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        switch (d.Action) {
        case TAction::Type: {
            // The lambda holds its own copy of the byte, as the local is gone by the time the
            // button is clicked.
            const char ch = char(d.Value);
            connect(b, &QToolButton::clicked, this, [this, ch] { FFormula->TypeChar(ch); });
            break;
        }
        case TAction::Insert: {
            const int kind = d.Value;
            connect(b, &QToolButton::clicked, this, [this, kind] { FFormula->InsertTerm(kind); });
            break;
        }
        // The button stays down while the help is shown. It is kept in btHelp so that ShowHelp can
        // release it when the help is closed by a click on the text.
        case TAction::Help:
            btHelp = b;
            b->setCheckable(true);
            connect(b, &QToolButton::toggled, this, [this](bool on) { ShowHelp(on); });
            break;
        }
    }
    tbUpper->addSeparator();
    for (char d = '0'; d <= '9'; ++d) {
        QToolButton* b = addButton(QString("bt%1").arg(d), QString(QChar::fromLatin1(d)), QString());
        connect(b, &QToolButton::clicked, this, [this, d] { FFormula->TypeChar(d); });
    }
    QToolButton* comma = addButton("btComma", " , ", QString());
    connect(comma, &QToolButton::clicked, this, [this] { FFormula->TypeChar(','); });
    layout->addWidget(tbUpper);

    tbLetters = new QToolBar(this);
    tbLetters->setFixedHeight(30);
    QFont letterFont = LabFont("Times New Roman", 13);
    letterFont.setItalic(true);
    tbLetters->setFont(letterFont);
    tbLetters->setPalette(barPal);
    tbLetters->setAutoFillBackground(true);
    tbLetters->hide();
    layout->addWidget(tbLetters);

    auto* middle = new QWidget(this);
    auto* grid = new QGridLayout(middle);
    grid->setContentsMargins(0, 0, 0, 0);
    // The area and the help share cell (0, 0) of the grid. The help is created later and so lies
    // above the area, covering the formula while it is visible.
    pbFormula = new TFormulaArea(this, middle);
    grid->addWidget(pbFormula, 0, 0);
    mmHelp = new QTextEdit(middle);
    mmHelp->setReadOnly(true);
    mmHelp->setFont(LabFont("Times New Roman", 17));
    mmHelp->setFocusPolicy(Qt::NoFocus);
    mmHelp->viewport()->setCursor(Qt::PointingHandCursor);
    // Mouse presses on a text edit arrive at its viewport, so the filter is installed there and
    // not on mmHelp itself.
    mmHelp->viewport()->installEventFilter(this);
    QPalette helpPal = mmHelp->palette();
    helpPal.setColor(QPalette::Base, Qt::white);
    mmHelp->setPalette(helpPal);
    // Set as one text: appending to an empty document would drop the
    // leading empty line.
    QStringList help;
    for (const char* line : kHelpLines)
        help << U8(line);
    mmHelp->setPlainText(help.join('\n'));
    // Alignment belongs to the text blocks, so the whole document is selected and the format
    // merged into each line. This has to follow setPlainText, which replaces the blocks.
    QTextCursor all(mmHelp->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    mmHelp->hide();
    grid->addWidget(mmHelp, 0, 0);
    // The stretch of 1 gives the middle panel all the height left over by the bars and the bottom
    // row, which are fixed.
    layout->addWidget(middle, 1);

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(43);
    auto* row = new QHBoxLayout(bottom);
    row->addStretch(1);
    btOK = new QPushButton("OK", bottom);
    btCancel = new QPushButton(U8("Отменить"), bottom);
    // Neither button takes focus or becomes a default button; Enter and Esc are handled by
    // keyPressEvent.
    for (QPushButton* b : {btOK, btCancel}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setFont(LabFont("Tahoma", 13));
        row->addWidget(b);
    }
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(bottom);
    setFocusPolicy(Qt::StrongFocus);
}

TfmFormulaEditor::~TfmFormulaEditor() {
    if (gOpenEditor == this) gOpenEditor = nullptr;
}

TfmFormulaEditor* TfmFormulaEditor::OpenEditor() {
    return gOpenEditor;
}

// Call it before Edit: the bar's visibility is settled there from LetterCount. The letter is shown
// as Unicode but typed as its cp1251 byte.
void TfmFormulaEditor::AddLetterButton(char letter) {
    auto* b = new QToolButton(tbLetters);
    b->setText(ToQ(std::string(1, letter)));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, letter] { FFormula->TypeChar(letter); });
    tbLetters->addWidget(b);
    ++LetterCount;
}

// Only the text is copied, so FFormula keeps its edit mode and its OnChanged hook, and the
// caller's formula is never written. exec() blocks until accept or reject; OpenEditor() returns
// this window only during that time. After Cancel the edited copy is still in Formula(), so the
// caller has to look at the result before taking it.
bool TfmFormulaEditor::Edit(const TFormula& formula) {
    FFormula->SetFormulaText(formula.FormulaText());
    tbLetters->setVisible(LetterCount > 0);
    gOpenEditor = this;
    const bool ok = exec() == QDialog::Accepted;
    gOpenEditor = nullptr;
    return ok;
}

void TfmFormulaEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the window on its screen: geometry().center() is the middle of the screen and
    // rect().center() the offset from the window's corner to its own middle. The size is final by
    // now, which it need not be in the constructor.
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    setFocus();
}

// Called both by the button's toggled signal and by a click on the help. setChecked raises toggled
// and so enters this method once more with the same value; the comparison then finds the states
// equal and ends the recursion.
void TfmFormulaEditor::ShowHelp(bool show) {
    mmHelp->setVisible(show);
    if (btHelp && btHelp->isChecked() != show) btHelp->setChecked(show);
}

bool TfmFormulaEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmHelp->viewport() && event->type() == QEvent::MouseButtonPress) {
        ShowHelp(false);
        // The press is consumed, so the text edit does not also start a selection with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Feeds the text to the key table byte by byte, each character turned into cp1251 and then passed
// through LatinOfKey. An Enter or Esc inside the text closes the dialog and drops whatever follows
// it.
void TfmFormulaEditor::TypeText(const QString& text) {
    for (QChar q : text) {
        for (char typed : FromQ(QString(q))) {
            const char ch = LatinOfKey(typed);
            switch (FormulaKeyPress(*FFormula, ch)) {
            case TKeyResult::Ok:
                accept();
                return;
            case TKeyResult::Cancel:
                reject();
                return;
            case TKeyResult::None:
                break;
            }
        }
    }
}

// The order matters: Copy is tested first, then the closing keys, then cursor and deletion keys,
// and only what is left counts as text. Backspace, for one, also carries a text, so it has to be
// caught before TypeText. QDialog's own handler is not called, which is why Enter and Esc are
// dealt with here.
void TfmFormulaEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Copies the code written from the tree, without prefix and suffix.
        QApplication::clipboard()->setText(ToQ(FFormula->Root().GetCode()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    if (const int vk = VirtualKey(event->key())) {
        FFormula->KeyDown(vk);
        // An arrow key need not change the formula, so the repaint does not wait for OnChanged.
        pbFormula->update();
        return;
    }
    // Keys held with Ctrl are shortcuts and their text is not typed; keys without text, such as
    // Shift alone, do nothing.
    if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) TypeText(event->text());
}
