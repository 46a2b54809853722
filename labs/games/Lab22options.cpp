/*
 * Lays a die-choice form over the lab window and turns a pointer position into a chosen die. Open
 * stores the dice and shows the form; pointer moves then go through PBoxMouseMove, which keeps the
 * highlighted number that painting and the press both read. Hit testing and drawing share Scale,
 * PictureLeft and the layout functions of TLab22Model, so the framed die is the one a press takes.
 */
#include "Lab22options.h"

#include "Lab22Model.h"
#include "Lab22Pictures.h"
#include "PaintBox.h"
#include "Widgets.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kFormColor(0xC7, 0xD6, 0xE0);

} // namespace

TfmLab22options::TfmLab22options(QWidget* lab) : QWidget(lab) {
    setObjectName("fmLab22options");
    setWindowTitle(QStringLiteral("Выбор кубика"));
    setFont(LabFont("Tahoma", 17));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormColor);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pnTop = new QLabel(QStringLiteral("Выберите кубик:"), this);
    pnTop->setObjectName("pnTop");
    pnTop->setAlignment(Qt::AlignCenter);
    pnTop->setFont(LabFont("Tahoma", 17, true));
    pnTop->setFrameShape(QFrame::Panel);
    pnTop->setFrameShadow(QFrame::Raised);
    pnTop->setFixedHeight(36);
    column->addWidget(pnTop);
    PBox = new TPaintBox(this);
    PBox->setObjectName("PBox");
    PBox->setCursor(Qt::PointingHandCursor);
    PBox->OnPaint = [this](QPainter& p) { PBoxPaint(p); };
    PBox->OnMouseMove = [this](const TMouse& m) { PBoxMouseMove(m.X); };
    // The press first updates the highlight from its own x, so it picks the die beneath it even
    // when no move came before.
    PBox->OnMouseDown = [this](const TMouse& m) {
        PBoxMouseMove(m.X);
        PBoxMouseDown();
    };
    column->addWidget(PBox, 1);

    // The form is a child outside any layout of the lab, so it watches the lab's resize events to
    // keep covering it.
    lab->installEventFilter(this);
    hide();
}

void TfmLab22options::Open(const std::vector<TzyCube>& dice) {
    Dice = dice;
    FHighlighted = 0;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    PBox->update();
}

// The 20 extra pixels are the two side margins. A box half as wide as needed gives 0.5.
double TfmLab22options::Scale() const {
    const int need = TLab22Model::ChoiceWidth(DieCount()) + 20;
    return PBox->width() >= need ? 1.0 : double(PBox->width()) / need;
}

int TfmLab22options::PictureLeft() const {
    return int((PBox->width() - TLab22Model::ChoiceWidth(DieCount()) * Scale()) / 2);
}

// Die numbers start at 1 and nets stand 240 apart: at scale 1 the middles lie 100, 340 and 580
// from the picture's left edge.
int TfmLab22options::DieCentreX(int k) const {
    return PictureLeft() + int((240 * (k - 1) + 100) * Scale());
}

void TfmLab22options::PBoxMouseMove(int x) {
    // The picture's own geometry, in its unscaled pixels.
    const double s = Scale();
    const int k = TLab22Model::ChoiceDieAt(int(x / s), int(PBox->width() / s), DieCount());
    if (k == FHighlighted) return;
    FHighlighted = k;
    PBox->update();
}

void TfmLab22options::PBoxMouseDown() {
    if (FHighlighted == 0) return;
    // The number is copied before the highlight is cleared, and the form is already hidden when
    // OnChosen runs, so the handler may open it again.
    const int k = FHighlighted;
    FHighlighted = 0;
    hide();
    if (OnChosen) OnChosen(k);
}

void TfmLab22options::PBoxPaint(QPainter& p) {
    p.fillRect(PBox->rect(), kFormColor);
    // The shift comes before the scaling, so the top margin stays in box pixels while the nets
    // shrink.
    p.translate(PictureLeft(), TLab22Model::kChoiceTop);
    p.scale(Scale(), Scale());
    for (int k = 1; k <= DieCount(); ++k) {
        const TPoint at = TLab22Model::ChoiceNetOrigin(k);
        PaintDieNet(p, Dice[std::size_t(k - 1)], at.X, at.Y, TLab22Model::kChoiceCell);
    }
    if (FHighlighted != 0) {
        const TRect r = TLab22Model::ChoiceFrame(FHighlighted);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0x80, 0), 3));
        p.drawRoundedRect(QRectF(r.Left, r.Top, r.Width(), r.Height()), 6, 6);
    }
}

bool TfmLab22options::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The resize is only observed; the event still goes on to the lab window.
    return QWidget::eventFilter(watched, event);
}
