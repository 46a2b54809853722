/*
 * Lays out the buttons from left to right, with the variant's flags deciding which groups exist.
 * Only the zoom buttons are wired here: their presses and releases leave as signals, while the
 * copy, paste and generate buttons are public for the owner to connect. The parameter strip is
 * created empty, and the owner fills it through ContLayout.
 */
#include "SampleToolBar.h"

#include "SampleIcons.h"
#include "SampleVariant.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace {
QToolButton* Button(QWidget* parent, TSampleIcon icon, const QString& hint, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(SampleIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(31, 30);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    return b;
}

QFrame* Separator(QWidget* parent) {
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setFixedWidth(8);
    return s;
}
} // namespace

TSampleToolBar::TSampleToolBar(const TSampleVariant& variant, QWidget* parent) : QFrame(parent) {
    setObjectName("ToolBar1");
    setFixedHeight(34);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    btCopy = Button(this, TSampleIcon::Copy, QStringLiteral("Скопировать в буфер"), "btCopy");
    btPaste = Button(this, TSampleIcon::Paste, QStringLiteral("Вставить из буфера"), "btPaste");
    row->addWidget(btCopy);
    row->addWidget(btPaste);
    row->addWidget(Separator(this));
    // Without this flag btPlay stays null, so code using the button must test it first; the same
    // goes for the zoom buttons below.
    if (variant.Generates) {
        btPlay =
            Button(this, TSampleIcon::Generate, QStringLiteral("Сгенерировать случайные числа"), "btPlay");
        row->addWidget(btPlay);
        row->addWidget(Separator(this));
    }
    if (variant.HasPlot) {
        btPlus = ZoomButton(1, QStringLiteral("Увеличить"), "btPlus", true, false);
        btMinus = ZoomButton(-1, QStringLiteral("Уменьшить"), "btMinus", false, false);
        row->addWidget(btPlus);
        row->addWidget(btMinus);
        // Under the other two settings the vertical scale follows the horizontal one, so separate
        // buttons would have nothing to change.
        if (variant.VerticalScale == TVerticalScale::Own) {
            ToolButton2 = ZoomButton(2, QStringLiteral("Увеличить по вертикали"), "ToolButton2", true, true);
            ToolButton5 =
                ZoomButton(-2, QStringLiteral("Уменьшить по вертикали"), "ToolButton5", false, true);
            row->addWidget(ToolButton2);
            row->addWidget(ToolButton5);
        }
        row->addWidget(Separator(this));
    }
    pnCont = new QFrame(this);
    pnCont->setObjectName("pnCont");
    ContLayout = new QHBoxLayout(pnCont);
    ContLayout->setContentsMargins(0, 0, 0, 0);
    ContLayout->setSpacing(4);
    row->addWidget(pnCont);
    // The stretch takes up the spare width and keeps everything before it packed to the left.
    row->addStretch(1);
}

// The caller must keep the arguments in step: the sign of the tag matches `in`, and its size, 1 or
// 2, matches `vertical`. Thus -2 goes with in = false and vertical = true.
QToolButton* TSampleToolBar::ZoomButton(int tag, const QString& hint, const char* name, bool in,
                                        bool vertical) {
    const TSampleIcon icon = vertical ? (in ? TSampleIcon::ZoomInY : TSampleIcon::ZoomOutY)
                                      : (in ? TSampleIcon::ZoomIn : TSampleIcon::ZoomOut);
    auto* b = Button(this, icon, hint, name);
    b->setProperty("tag", tag);
    // Uses pressed and released instead of clicked, so that a listener can tell how long the
    // button is held down.
    connect(b, &QToolButton::pressed, this, [this, tag] { emit zoomPressed(tag); });
    connect(b, &QToolButton::released, this, [this] { emit zoomReleased(); });
    return b;
}

// Left presses on the buttons are consumed by the buttons and do not arrive here. With Ctrl held,
// the base handler is skipped and the event stays accepted, so the parent does not get it as well.
void TSampleToolBar::mousePressEvent(QMouseEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        emit saveGesture();
        return;
    }
    QFrame::mousePressEvent(event);
}
