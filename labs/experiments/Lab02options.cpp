/*
 * Lets the user describe a sample space as a rectangle or a circle, one page of edits for each.
 * Fill writes a space into the edits of both pages and picks the page; Apply reads back the chosen
 * page, has TLab02Model turn the texts into a space and passes it to OnApply. The combo box index,
 * the page index and the kind of the space are the same number, 0 for the rectangle and 1 for the
 * circle, so their orders must stay alike.
 */
#include "Lab02options.h"

#include "Errors.h"
#include "QtText.h"
#include "Report.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The picture of a page: a rectangle or a circle, its edits placed on it.
class TSpacePicture final : public QWidget {
public:
    // The size is fixed because the captions and edits are placed on the picture at pixel
    // positions, without a layout.
    TSpacePicture(bool circle, QWidget* parent) : QWidget(parent), Circle(circle) { setFixedSize(300, 190); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x00, 0x80, 0xC0), 2));
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        if (Circle) {
            p.drawEllipse(QPointF(110, 95), 80, 80);
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(110, 95), 3, 3);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawLine(QPointF(110, 95), QPointF(190, 95));
        } else {
            // The rectangle runs from (60, 30) to (60 + 180, 30 + 120) = (240, 150), so the dots
            // below mark its lower left and upper right corners.
            p.drawRect(QRectF(60, 30, 180, 120));
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(60, 150), 3, 3);
            p.drawEllipse(QPointF(240, 30), 3, 3);
        }
    }

private:
    bool Circle;
};

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(48);
    e->move(x, y);
    return e;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    return l;
}
} // namespace

TfmLab02options::TfmLab02options(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Исходы опыта:"));
    setObjectName("fmLab02options");
    OnMessage = [this](const QString& text) { ReportError(this, text); };
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Случайные точки в"), this));
    cbKind = new QComboBox(this);
    cbKind->setObjectName("cbKind");
    cbKind->addItems({QStringLiteral("прямоугольнике"), QStringLiteral("круге")});
    top->addWidget(cbKind);
    top->addStretch(1);
    column->addLayout(top);

    Pages = new QStackedWidget(this);
    auto* rect = new TSpacePicture(false, Pages);
    Caption(rect, QStringLiteral("x1, y1"), 4, 136);
    edX1 = Edit(rect, "edX1", 4, 156);
    edY1 = Edit(rect, "edY1", 56, 156);
    Caption(rect, QStringLiteral("x2, y2"), 150, 8);
    edX2 = Edit(rect, "edX2", 196, 4);
    edY2 = Edit(rect, "edY2", 248, 4);
    auto* circle = new TSpacePicture(true, Pages);
    Caption(circle, QStringLiteral("x0, y0"), 70, 104);
    edX0 = Edit(circle, "edX0", 60, 122);
    edY0 = Edit(circle, "edY0", 112, 122);
    Caption(circle, QStringLiteral("R"), 196, 80);
    edR = Edit(circle, "edR", 210, 76);
    Pages->addWidget(rect);
    Pages->addWidget(circle);
    column->addWidget(Pages);
    connect(cbKind, &QComboBox::currentIndexChanged, Pages, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    column->addLayout(buttons);
    // The dialog closes only if Apply succeeds; after a refusal it stays open with the texts as
    // typed.
    connect(btOK, &QPushButton::clicked, this, [this] {
        if (Apply()) accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    Fill(lab02::TSampleSpace{});
}

void TfmLab02options::Fill(const lab02::TSampleSpace& s) {
    // Numbers are shown with a decimal comma, so 0.5 reads 0,5.
    auto text = [](double v) { return ToQ(FormatGeneral(v, ',')); };
    edX1->setText(text(s.X1));
    edY1->setText(text(s.Y1));
    edX2->setText(text(s.X2));
    edY2->setText(text(s.Y2));
    edX0->setText(text(s.X0));
    edY0->setText(text(s.Y0));
    edR->setText(text(s.R));
    // Changing the index also turns the page, through the connection made in the constructor.
    cbKind->setCurrentIndex(s.Kind);
}

bool TfmLab02options::Apply() {
    const int kind = cbKind->currentIndex();
    std::vector<std::string> texts;
    // The order of the texts is what SpaceFromTexts gets to tell the values apart: x1, y1, x2, y2
    // for kind 0, else x0, y0, R.
    if (kind == 0)
        texts = {FromQ(edX1->text()), FromQ(edY1->text()), FromQ(edX2->text()), FromQ(edY2->text())};
    else
        texts = {FromQ(edX0->text()), FromQ(edY0->text()), FromQ(edR->text())};
    // OnApply runs inside the try as well, so an ELabError it throws is shown and keeps the dialog
    // open just like a bad text.
    try {
        const lab02::TSampleSpace space = TLab02Model::SpaceFromTexts(kind, texts);
        if (OnApply) OnApply(space);
    } catch (const ELabError& e) {
        if (OnMessage) OnMessage(U8(e.what()));
        return false;
    }
    return true;
}
