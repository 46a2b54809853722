/*
 * Builds a modal window in which a formula grows by single keys. Toolbar clicks arrive through
 * SendCaption and typed keys through keyPressEvent; both end in PressKey, which lets SetFormulaKey
 * change FFormula or end the dialog and then asks for a repaint. The formula is painted straight
 * onto the dialog between the two panels, so paintEvent depends on TopOffset, which the
 * constructor estimates and showEvent takes from the laid-out panel. The dialog itself must hold
 * the keyboard focus, so its buttons refuse it.
 */
#include "SetFormulaEditor.h"

#include "KeyboardLayout.h"
#include "QtText.h"
#include "SetFormulaKeys.h"
#include "SetFormulaView.h"
#include "TextHelpers.h"
#include "Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kBack(0xEF, 0xF0, 0xF3);
const QColor kPanel(0xD9, 0xDE, 0xE6);
const QColor kButtonText(0x00, 0x40, 0x80);

// Picture buttons of the bar: the character each sends, the symbol it shows
// and its hint.
struct TPictureButton {
    const char* Sends;
    const char* Shows;
    const char* Hint;
    // True for the complement: the symbol is set in italics with a line drawn above it.
    bool Overline;
};
constexpr TPictureButton kPictureButtons[] = {
    {"+", "\u222A", "", false}, {"*", "\u2229", "", false}, {"\\", "\\", "Дробь", false},
    {"-", "X", "", true},       {"O", "\u2205", "", false}, {"(", "(", "", false},
    {")", ")", "", false},
};
// The blanks around A are part of the caption only: SendCaption and Button both trim, so the key
// sent is the single character A.
const char* const kLetterButtons[] = {" A ", "B", "C", "D", "E", "F", "G", "H"};

QIcon PictureIcon(const TPictureButton& b) {
    QPixmap pm(24, 23);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = LabFont("Times New Roman", 19);
    f.setItalic(b.Overline);
    p.setFont(f);
    p.setPen(Qt::black);
    const QRect box(0, 2, 24, 21);
    p.drawText(box, Qt::AlignCenter, QString::fromUtf8(b.Shows));
    if (b.Overline) p.drawLine(QPointF(7, 4.5), QPointF(18, 4.5));
    return QIcon(pm);
}
} // namespace

TfmSetFormulaEditor::TfmSetFormulaEditor(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Редактор формул"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(551, 296);
    setFont(LabFont("Times New Roman", 23));
    // Painting uses this font, not the widget font above. 23 pixels become size 17: (17 * 96 + 36)
    // / 72 is 23, while 16 gives only 21.
    CanvasFont = CanvasFontPx("Times New Roman", 23);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnTop = new QFrame(this);
    pnTop->setObjectName("pnTop");
    pnTop->setAutoFillBackground(true);
    QPalette pal = pnTop->palette();
    pal.setColor(QPalette::Window, kPanel);
    pnTop->setPalette(pal);
    auto* topLayout = new QHBoxLayout(pnTop);
    topLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar = new QToolBar(pnTop);
    ToolBar->setFont(LabFont("Tahoma", 13));
    ToolBar->setIconSize(QSize(24, 23));
    ToolBar->setStyleSheet(QStringLiteral("QToolBar { background: #D9DEE6; border: none; }"));
    topLayout->addWidget(ToolBar);
    layout->addWidget(pnTop);

    auto addButton = [&](const QString& caption, const QIcon& icon, const QString& hint,
                         const std::string& sends) {
        auto* b = new QToolButton(ToolBar);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(LabFont("Tahoma", 13));
        // Picture buttons have no text, so Button finds them by this property, "*" for the
        // intersection for example.
        b->setProperty("caption", caption);
        if (!icon.isNull()) {
            b->setIcon(icon);
            b->setFixedSize(26, 25);
        } else {
            b->setText(caption);
            b->setFixedHeight(24);
        }
        if (!hint.isEmpty()) b->setToolTip(hint);
        // The string is captured by value: the reference parameter is gone once addButton returns,
        // long before a click.
        connect(b, &QToolButton::clicked, this, [this, sends] { SendCaption(sends); });
        ToolBar->addWidget(b);
    };
    for (const auto& pb : kPictureButtons)
        addButton(QString::fromUtf8(pb.Sends), PictureIcon(pb), QString::fromUtf8(pb.Hint), pb.Sends);
    ToolBar->addSeparator();
    for (const char* caption : kLetterButtons)
        addButton(QString::fromUtf8(caption), QIcon(), QString(), caption);

    // The stretch keeps the middle free of child widgets; the formula shows there.
    layout->addStretch(1);

    pnBottom = new QFrame(this);
    pnBottom->setObjectName("pnBottom");
    pnBottom->setFixedHeight(43);
    pnBottom->setAutoFillBackground(true);
    pnBottom->setPalette(pal);
    auto* bottomLayout = new QHBoxLayout(pnBottom);
    bottomLayout->setContentsMargins(8, 6, 8, 6);
    bottomLayout->addStretch(1);
    const QString buttonStyle =
        QStringLiteral("QPushButton { color: #004080; border: 1px solid #9AA6B8; background: #E6EAF0; "
                       "padding: 4px 14px; } QPushButton:hover { background: #F4F6F9; }");
    btOK = new QPushButton(QStringLiteral("OK"), pnBottom);
    btCancel = new QPushButton(QStringLiteral("Отменить"), pnBottom);
    for (auto* b : {btOK, btCancel}) {
        b->setFont(LabFont("Tahoma", 13));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setStyleSheet(buttonStyle);
        bottomLayout->addWidget(b);
    }
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(pnBottom);

    // An estimate for the time before the first layout; showEvent replaces it with the real
    // height.
    TopOffset = pnTop->sizeHint().height();
}

int TfmSetFormulaEditor::OpenWith(const std::string& text) {
    FFormula.SetText(text);
    // Centres on the parent's screen, or on the primary one without a parent. The size was set in
    // the constructor, so a 1920 pixel wide area puts the left edge at (1920 - 551) / 2 = 684.
    // With no screen the window is not moved.
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
    }
    return exec();
}

void TfmSetFormulaEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The panel has its final height only now; an old value would let the formula slide under the
    // bar or leave a gap.
    TopOffset = pnTop->height();
    setFocus();
}

QToolButton* TfmSetFormulaEditor::Button(const QString& caption) const {
    for (auto* b : ToolBar->findChildren<QToolButton*>())
        if (b->property("caption").toString().trimmed() == caption.trimmed()) return b;
    return nullptr;
}

void TfmSetFormulaEditor::SendCaption(const std::string& caption) {
    for (char c : Trim(caption))
        PressKey(c);
}

void TfmSetFormulaEditor::PressKey(char key) {
    switch (SetFormulaKey(FFormula, key)) {
    case TSetKeyAction::Accept:
        accept();
        break;
    case TSetKeyAction::Cancel:
        reject();
        break;
    default:
        break;
    }
    update();
}

// The base class is not called, so Enter and Esc close the dialog only through SetFormulaKey, just
// as a call of PressKey would.
void TfmSetFormulaEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(ToQ(FFormula.Text()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        PressKey(kKeyBackspace);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressKey(kKeyEnter);
        return;
    case Qt::Key_Escape:
        PressKey(kKeyEscape);
        return;
    default:
        break;
    }
    // Arrows and other keys without text give an empty string and are ignored, as is input of
    // several characters. A single byte goes through LatinOfKey before the key table sees it.
    const std::string typed = FromQ(event->text());
    if (typed.size() == 1) PressKey(LatinOfKey(typed[0]));
}

void TfmSetFormulaEditor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Fills the whole dialog; the panels are children and paint over it afterwards.
    p.fillRect(rect(), kBack);
    PaintSetFormula(p, FFormula, CanvasFont, 10 + LeftMargin, TopOffset + 10, true);
}
