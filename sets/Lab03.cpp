/*
 * Builds the Euler-Venn diagram window, paints the model and passes mouse events through the tools
 * into model edits. A press or a move lets the current tool change the model, then recomputes the
 * sum and repaints. The sum and name fields write into the current part through textChanged,
 * whether the text was typed or set by code. ColorChanged brings the fill icon, the fields, the
 * formula and the picture into line with the model's CurrentPart, and runs after a load, a new
 * formula or another colour. The fill and formula buttons depend on the model having parts, so
 * loading and resetting both adjust them.
 */
#include "Lab03.h"

#include "Cp1251.h"
#include "Cursors.h"
#include "Errors.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "QorSetFormula.h"
#include "QtCanvas.h"
#include "QtText.h"
#include "Report.h"
#include "SetFormulaEditor.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Widgets.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace lab03;

namespace {
const QColor kDiagramBack(0xD9, 0xDE, 0xE6);
const QColor kSetColor = ToQColor(clr::TitleBlue);
const QColor kTextColor(0x79, 0x46, 0x00);

QColor PartColor(int index) {
    // The index is not checked here: callers pass 0 to 6, clamping the model's CurrentPart first.
    return ToQColor(ColorOfRgb(kPartColors[index].Rgb));
}

QPen RoundPen(const QColor& c, double w) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Tool pictures, 24 x 24.
QPixmap ToolPicture(int tool) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (tool) {
    case toHand:
        // These two tools show their own cursor, scaled to the button; the blank pixmap made above
        // is dropped.
        return LabCursor(16).pixmap().scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    case toEraser:
        return LabCursor(kCursorErase).pixmap().scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    case toSet:
        p.setPen(RoundPen(kSetColor, 1.6));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        p.setFont(LabFont("Times New Roman", 13));
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case toElement:
        p.setPen(RoundPen(Qt::black, 2));
        p.drawEllipse(QPointF(12, 16), 3, 3);
        p.setFont(LabFont("Tahoma", 10));
        p.drawText(QRect(0, 0, 24, 12), Qt::AlignCenter, QStringLiteral("a"));
        break;
    case toCount:
        p.setPen(RoundPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 15, 11));
        p.setFont(LabFont("Tahoma", 10));
        p.drawText(QRectF(6.5, 2.5, 15, 11), Qt::AlignCenter, QStringLiteral("5"));
        p.setPen(RoundPen(Qt::black, 2));
        p.drawEllipse(QPointF(6.5, 19), 2.5, 2.5);
        break;
    // The fill tool is not drawn here, since its button takes FillPicture; an id without a case
    // yields a transparent picture.
    default:
        break;
    }
    return pm;
}

// The fill tool's picture: a paint bucket whose paint is pure red, to be
// recoloured into the chosen colour.
QImage FillTemplate() {
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bucket;
    bucket.moveTo(4, 10);
    bucket.lineTo(12, 3);
    bucket.lineTo(19, 10);
    bucket.lineTo(11, 18);
    bucket.closeSubpath();
    p.setPen(RoundPen(Qt::black, 1.4));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawPath(bucket);
    // Smoothing goes off before the paint is drawn. Blended edge pixels would not be pure red, so
    // FillPicture would leave them as a reddish rim around the new colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    // The paint pouring out on the right and its pool.
    p.drawPolygon(QPolygon(
        {QPoint(17, 9), QPoint(21, 12), QPoint(22, 18), QPoint(20, 20), QPoint(18, 18), QPoint(19, 13)}));
    p.drawRect(4, 20, 19, 3);
    return img;
}

QIcon FillPicture(const QColor& color) {
    // The template is drawn once and kept, because the icon is rebuilt at every colour change.
    static const QImage tpl = FillTemplate();
    // The 24-pixel template sits in a 32-pixel image with a margin of (32 - 24) / 2 = 4 on each
    // side, which is the offset used below. The fill button's icon size is 32 to match.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < tpl.height(); ++y)
        for (int x = 0; x < tpl.width(); ++x) {
            QRgb px = tpl.pixel(x, y);
            // Only opaque pure red is replaced, so the bucket's outline and grey body keep their
            // colours.
            if (qAlpha(px) == 255 && qRed(px) == 255 && qGreen(px) == 0 && qBlue(px) == 0) px = color.rgb();
            img.setPixel(x + 4, y + 4, px);
        }
    return QIcon(QPixmap::fromImage(img));
}

QIcon ColorSwatch(const QColor& color) {
    QPixmap pm(40, 14);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::white);
    // A one-pixel outline reaches one pixel beyond the given width and height, so 39 x 13 frames
    // the full 40 x 14 swatch.
    p.drawRect(0, 0, 39, 13);
    return QIcon(pm);
}

QIcon FormulaPicture() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(RoundPen(kSetColor, 1.3));
    p.drawEllipse(QPointF(9, 12), 6.5, 6.5);
    p.drawEllipse(QPointF(15, 12), 6.5, 6.5);
    p.setPen(Qt::black);
    QFont f = LabFont("Times New Roman", 12);
    f.setItalic(true);
    p.setFont(f);
    p.drawText(QRect(0, 12, 24, 12), Qt::AlignCenter, QStringLiteral("f"));
    return QIcon(pm);
}

// Drops the first word of a title line and returns the rest as the caption: "03 Sets" gives
// "Sets".
QString TitleOf(const std::string& line) {
    std::string rest = line;
    SplitToken(rest, ' ');
    return ToQ(rest);
}
} // namespace

// ---- window ----

TfmLab03::TfmLab03(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("ВЛ \"Диаграммы Эйлера-Венна\""));
    setObjectName("fmLab03");
    PreferredWidth = 640;
    PreferredHeight = 480;

    // The text is changed only on OK; after a cancel the caller still has what it passed in.
    AskText = [this](const QString& caption, QString& text) {
        QInputDialog ask(this);
        ask.setWindowTitle(caption);
        ask.setLabelText(QString());
        ask.setTextValue(text);
        ask.setOkButtonText(QStringLiteral("OK"));
        ask.setCancelButtonText(QStringLiteral("Отмена"));
        if (ask.exec() != QDialog::Accepted) return false;
        text = ask.textValue();
        return true;
    };
    AskSaveFile = [this]() -> QString {
        if (SaveDlg->exec() != QDialog::Accepted || SaveDlg->selectedFiles().isEmpty()) return {};
        return SaveDlg->selectedFiles().front();
    };

    // The tools get a wrapper that looks at AskText on every call, so a replacement set later
    // takes effect. An empty AskText counts as a cancel. The answer is trimmed and converted back
    // to the model's string form.
    Tools = std::make_unique<TLab03Tools>(Model(), [this](const char* caption, std::string& text) {
        QString t = ToQ(text);
        if (!AskText || !AskText(QString::fromUtf8(caption), t)) return false;
        text = FromQ(t.trimmed());
        return true;
    });

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(Body());
    ToolBar->setObjectName("ToolBar");
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->setFixedHeight(36);
    ToolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 2px; }"));
    layout->addWidget(ToolBar);

    btRestart = new QToolButton(ToolBar);
    btRestart->setText(QStringLiteral("Начать заново"));
    btRestart->setAutoRaise(true);
    btRestart->setFixedHeight(30);
    connect(btRestart, &QToolButton::clicked, this, [this] { btRestartClick(); });
    ToolBar->addWidget(btRestart);
    ToolBar->addSeparator();

    // The buttons follow the order of the tools table, but btTools is indexed by tool id, so the
    // ids must stay within the array's six places.
    for (std::size_t i = 0; i < Tools->Table.Size(); ++i) {
        const TToolInfo& tb = Tools->Table.At(i).Info;
        auto* b = new QToolButton(ToolBar);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(34, 30);
        b->setToolTip(QString::fromUtf8(tb.Hint));
        b->setIcon(tb.Id == toFill ? FillPicture(PartColor(0)) : QIcon(ToolPicture(tb.Id)));
        b->setIconSize(tb.Id == toFill ? QSize(32, 32) : QSize(24, 24));
        const int tool = tb.Id;
        connect(b, &QToolButton::clicked, this, [this, tool] { SetTool(tool); });
        btTools[tb.Id] = b;
        ToolBar->addWidget(b);
    }

    cbColor = new QComboBox(ToolBar);
    cbColor->setObjectName("cbColor");
    cbColor->setToolTip(QStringLiteral("Выбрать цвет заливки"));
    cbColor->setIconSize(QSize(40, 14));
    // The position in the list is the part index, so the order must stay that of kPartColors. The
    // items have no text, and the colour's name appears as a tooltip.
    for (int i = 0; i < 7; ++i) {
        cbColor->addItem(ColorSwatch(PartColor(i)), QString());
        cbColor->setItemData(i, QString::fromUtf8(kPartColors[i].Name), Qt::ToolTipRole);
    }
    // Connected only after the items are in. Adding the first item selects it and would fire this
    // signal, and ColorChanged would then use PBox before it exists. An index of -1, nothing
    // selected, is taken as 0.
    connect(cbColor, &QComboBox::currentIndexChanged, this, [this](int index) {
        Model().CurrentPart = std::max(index, 0);
        ColorChanged();
    });
    ToolBar->addWidget(cbColor);

    btFormula = new QToolButton(ToolBar);
    btFormula->setObjectName("btFormula");
    btFormula->setAutoRaise(true);
    btFormula->setFixedSize(34, 30);
    btFormula->setIcon(FormulaPicture());
    btFormula->setToolTip(QStringLiteral("Задать множество формулой"));
    connect(btFormula, &QToolButton::clicked, this, [this] { btFormulaClick(); });
    ToolBar->addWidget(btFormula);

    qsfFormula = new TQorSetFormula(ToolBar);
    qsfFormula->setObjectName("qsfFormula");
    qsfFormula->SetFormulaFont("Times New Roman", 17);
    qsfFormula->SetDisplayOnly(true);
    qsfFormula->setToolTip(QStringLiteral("Формула"));
    qsfFormula->setMinimumSize(140, 30);
    // The free width of the bar goes to the formula, so a long one is not cut.
    qsfFormula->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QPalette formulaPalette = qsfFormula->palette();
    formulaPalette.setColor(QPalette::Window, Qt::white);
    qsfFormula->setPalette(formulaPalette);
    qsfFormula->SetText("");
    ToolBar->addWidget(qsfFormula);

    btHelp = new QToolButton(ToolBar);
    btHelp->setObjectName("btHelp");
    btHelp->setAutoRaise(true);
    btHelp->setText(QStringLiteral("?"));
    btHelp->setFont(LabFont("Tahoma", 15, true));
    btHelp->setFixedSize(30, 30);
    btHelp->setToolTip(QStringLiteral("Справка"));
    connect(btHelp, &QToolButton::clicked, this, [this] { OpenHelpPage(); });
    ToolBar->addWidget(btHelp);

    PBox = new TPaintBox(Body());
    PBox->setObjectName("PBox");
    PBox->setMinimumSize(120, 90);
    PBox->setAutoFillBackground(false);
    PBox->OnPaint = [this](QPainter& p) { PaintDiagram(p); };
    PBox->OnResize = [this](int width, int height) { DiagramResized(width, height); };
    PBox->OnMouseDown = [this](const TMouse& m) { DiagramPress(m); };
    PBox->OnMouseMove = [this](const TMouse& m) { DiagramMove(m); };
    PBox->OnMouseUp = [this](const TMouse& m) { DiagramRelease(m); };
    // The stretch of 1 gives the diagram all the height left over by the tool bar and the status
    // bar.
    layout->addWidget(PBox, 1);

    auto* status = new QFrame(Body());
    status->setObjectName("StatusBar");
    status->setFrameShape(QFrame::StyledPanel);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(2, 1, 2, 1);
    statusLayout->setSpacing(2);
    // Makes a field inside a sunken frame. A positive width fixes the frame, as 80 does for the
    // sum; 0 lets it take the remaining width, as for the name.
    auto makeEdit = [&](const char* name, int width) {
        auto* panel = new QFrame(status);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        auto* l = new QHBoxLayout(panel);
        l->setContentsMargins(1, 1, 1, 1);
        auto* ed = new QLineEdit(panel);
        ed->setObjectName(name);
        ed->setFrame(false);
        l->addWidget(ed);
        if (width > 0) panel->setFixedWidth(width);
        statusLayout->addWidget(panel, width > 0 ? 0 : 1);
        return ed;
    };
    edSum = makeEdit("edSum", 80);
    edName = makeEdit("edName", 0);
    // "/" separates the fields of a part in the lab file.
    edName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/]*")), edName));
    layout->addWidget(status);
    // Runs for typed text and for setText alike, so a sum computed by UpdateSum reaches the part
    // through here. Without a current part the text is stored nowhere.
    connect(edSum, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (TPart* part = Model().Current()) part->Sum = FromQ(t);
    });
    connect(edName, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (TPart* part = Model().Current()) part->Name = FromQ(t);
    });

    // Comes last, since SetTool goes through all the tool buttons and sets the cursor of PBox.
    SetTool(toHand);
    // Both buttons stay disabled until AfterLoad finds parts in the model.
    btTools[toFill]->setEnabled(false);
    btFormula->setEnabled(false);
}

void TfmLab03::SetTool(int tool) {
    // A refused tool leaves the buttons and the cursor as they were.
    if (!Tools->Choose(tool)) return;
    for (std::size_t i = 0; i < Tools->Table.Size(); ++i) {
        const int id = Tools->Table.At(i).Info.Id;
        // A click toggles a checkable button by itself, so each button's state is set anew from
        // the chosen id, leaving one checked.
        btTools[id]->setChecked(id == tool);
    }
    PBox->ShowCursor(Tools->Table.Current().Cursor());
}

void TfmLab03::SetCurrentColor(int index) {
    // The model follows through the selector's signal. Choosing the index already shown emits no
    // signal and so refreshes nothing.
    cbColor->setCurrentIndex(index);
}

void TfmLab03::ResetResults() {
    // The model goes first: with its parts gone there is no current part, so clearing the fields
    // below writes into none.
    Model().Reset();
    btTools[toFill]->setEnabled(false);
    btFormula->setEnabled(false);
    // The fill button has just been disabled, so it must not remain the current tool.
    if (Tool() == toFill) SetTool(toHand);
    edSum->clear();
    edName->clear();
    qsfFormula->SetText("");
    PBox->update();
}

void TfmLab03::AfterLoad(bool loaded) {
    if (!loaded) return; // the old diagram stays
    lbTitle->setText(TitleOf(Model().Title()));
    // A lab file may end before its parts, and then there is nothing to fill or to give a formula.
    btTools[toFill]->setEnabled(Model().HasParts());
    btFormula->setEnabled(Model().HasParts());
    if (!Model().HasParts() && Tool() == toFill) SetTool(toHand);
    Tools->Forget();
    {
        // The signal is held back because ColorChanged is called below in any case. It has to be:
        // when the index stays the same, the selector emits nothing although the part behind it is
        // new.
        const QSignalBlocker block(cbColor);
        cbColor->setCurrentIndex(Model().CurrentPart);
    }
    ColorChanged();
}

std::string TfmLab03::TitleLine() const {
    // The line read stays byte for byte while the caption shows it; a title
    // set since (the holder's) is what the caption shows.
    const std::string caption = FromQ(lbTitle->text());
    // Both sides pass through the same conversion, so a character that does not survive it cannot
    // make an untouched title look edited.
    if (!Model().Title().empty() && caption == FromQ(TitleOf(Model().Title()))) return Model().Title();
    // An edited or new caption is put behind the lab's code, with "03" standing in when the code
    // is empty.
    return JoinFirstLine(LabCode.empty() ? std::string("03") : LabCode, caption);
}

void TfmLab03::Report(TLabReport& report) {
    const TPart* part = Model().Current();
    // Without a current part the report gets no figures at all.
    if (!part) return;
    report.AddFigure(Utf8ToCp1251("Цвет"),
                     Utf8ToCp1251(kPartColors[std::clamp(Model().CurrentPart, 0, 6)].Name));
    // The formula is passed on unconverted, unlike the captions, which are written here in UTF-8
    // and converted to code page 1251.
    report.AddFigure(Utf8ToCp1251("Формула"), part->Formula);
    report.AddFigure(Utf8ToCp1251("Количество элементов"), FromQ(edSum->text()));
    report.AddFigure(Utf8ToCp1251("Название"), FromQ(edName->text()));
}

void TfmLab03::btRestartClick() {
    // With a file open, restarting means reading it again. An error is shown to the user and the
    // method still ends here, without falling through to the empty diagram below.
    if (!LabFileName.empty()) {
        try {
            LoadLab(LabFileName);
        } catch (const std::exception& e) {
            ReportError(this, QString::fromUtf8(e.what()));
        }
        return;
    }
    ResetResults();
    // Clears the name in the save dialog, so the emptied diagram is not offered the former file.
    SaveDlg->selectFile(QString());
}

void TfmLab03::btFormulaClick() {
    TPart* part = Model().Current();
    if (!part) return;
    TfmSetFormulaEditor editor(this);
    // The editor opens on the part's present formula; anything but acceptance leaves the formula
    // and the regions alone.
    if (editor.OpenWith(part->Formula) != QDialog::Accepted) return;
    Model().ApplyFormula(editor.Formula().Text());
    ColorChanged();
    UpdateSum(); // the stored sum was that of the old regions
}

void TfmLab03::ColorChanged() {
    UpdateFillPicture();
    if (const TPart* part = Model().Current()) {
        // Each setText below may fire textChanged, whose handler writes into this same part, so
        // the strings are copied out before the first field is set.
        const std::string name = part->Name, sum = part->Sum, formula = part->Formula;
        edName->setText(ToQ(name));
        edSum->setText(ToQ(sum));
        qsfFormula->SetText(formula);
    }
    PBox->update();
}

void TfmLab03::UpdateFillPicture() {
    // CurrentPart is clamped because PartColor indexes its table without a check.
    btTools[toFill]->setIcon(FillPicture(PartColor(std::clamp(Model().CurrentPart, 0, 6))));
}

void TfmLab03::UpdateSum() {
    // Setting the field also stores the sum in the part, through the field's handler. PartSum
    // returns an empty text when a label is not a number or the sum overflows, and the field is
    // then cleared.
    if (Model().Current()) edSum->setText(ToQ(Model().PartSum(Model().CurrentPart)));
}

// ---- drawing ----

void TfmLab03::DiagramResized(int width, int height) {
    Model().SetClientSize(width, height);
    // The font follows the height: 440 pixels give 20. The floor of 1 keeps a very low window from
    // asking for a font of size 0.
    DiagramFontPx = std::max(1, height / 22);
    PBox->update();
}

void TfmLab03::PaintDiagram(QPainter& p) {
    // PBox does not fill its own background, so the whole area is painted here first.
    p.fillRect(PBox->rect(), kDiagramBack);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QFont font = LabFont("Tahoma", DiagramFontPx);
    p.setFont(font);
    for (const auto& s : Model().Sets) {
        // Centre and radius come from the model's pixel methods, which PartRegion uses too, so the
        // hatching meets the drawn circles.
        const int cx = Model().CircleX(s), cy = Model().CircleY(s), r = Model().CircleRadius(s);
        p.setPen(QPen(kSetColor, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(cx, cy), r, r);
        const QString name = ToQ(s.Name);
        const QFontMetrics fm(font);
        // drawText takes the baseline, so half the line height goes up from the centre and the
        // ascent comes back down, centring the name.
        p.drawText(cx - fm.horizontalAdvance(name) / 2, cy - fm.height() / 2 + fm.ascent(), name);
    }

    QFont small = LabFont("Tahoma", std::max(1, DiagramFontPx / 2));
    p.setFont(small);
    const QFontMetrics fm(small);
    for (const auto& e : Model().Elements) {
        const int x = Model().View().ToScreenX(e.X), y = Model().View().ToScreenY(e.Y);
        const QString label = ToQ(e.Label);
        const int tw = fm.horizontalAdvance(label), th = fm.height();
        if (e.IsCount) {
            // The box starts at the point's x, its bottom edge is 10 pixels above the point, and
            // the text has 5 pixels on either side. With a text 20 wide and 12 high at (100, 100),
            // the box is 30 x 12 with its corner at (100, 78).
            const QRect box(x, y - 10 - th, tw + 10, th);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(x + 5, y - 10 - th + fm.ascent(), label);
            p.setBrush(Qt::NoBrush);
            // One line draws stem and frame: up from the point along the left side, over the top,
            // down the right side and back along the bottom.
            p.drawPolyline(QPolygon({QPoint(x, y), QPoint(x, y - 10 - th), QPoint(x + tw + 10, y - 10 - th),
                                     QPoint(x + tw + 10, y - 10), QPoint(x, y - 10)}));
        } else {
            p.setPen(Qt::black);
            p.drawText(x - tw / 2, y - th - 5 + fm.ascent(), label);
        }
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(x, y), 3, 3);
    }

    // Only the current part is hatched, and last of all, so the strokes lie over circles and
    // labels.
    if (!Model().Current()) return;
    TQtCanvas canvas(p);
    canvas.Brush = {ColorOfRgb(kPartColors[std::clamp(Model().CurrentPart, 0, 6)].Rgb),
                    TBrushStyle::BDiagonal};
    canvas.FillRegion(Model().PartRegion(Model().CurrentPart));
}

// ---- mouse ----

void TfmLab03::DiagramPress(const TMouse& m) {
    // A press with Shift and Ctrl held saves the diagram to a chosen file and never reaches the
    // tool. A missing AskSaveFile counts as a cancel.
    if (m.Held(ssShift) && m.Held(ssCtrl)) {
        const QString file = AskSaveFile ? AskSaveFile() : QString();
        if (!file.isEmpty()) SaveShowingError(file.toStdString());
        return;
    }
    Tools->Press(m);
    // The tool may have changed circles, count boxes or hatching, and each of these can alter the
    // sum.
    UpdateSum();
    PBox->update();
}

void TfmLab03::DiagramMove(const TMouse& m) {
    Tools->Move(m);
    // The cursor is asked for again after every move, as the current tool's answer may depend on
    // what the move did.
    PBox->ShowCursor(Tools->Table.Current().Cursor());
    UpdateSum();
    PBox->update();
}

void TfmLab03::DiagramRelease(const TMouse& m) {
    // Neither the sum nor the picture is refreshed here, unlike after a press or a move.
    Tools->Release(m);
}
