#include "Lab03.h"

#include "Cp1251.h"
#include "Cursors.h"
#include "Errors.h"
#include "QorSetFormula.h"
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
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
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

const char* const kCaptionName = "Введите имя:";
const char* const kCaptionCount = "Введите количество:";

enum TTool { toHand = 0, toSet = 1, toElement = 2, toCount = 3, toFill = 4, toEraser = 5 };

// The tool buttons in bar order, with their hints and diagram cursors
// (0: the default cursor).
struct TToolButton {
    int Tool;
    const char* Hint;
    int CursorSlot;
};
constexpr TToolButton kToolButtons[] = {
    {toHand, "\"Рука\"", 0},     {toSet, "Множество", 21},
    {toElement, "Элемент", 21},  {toCount, "Количество элементов", 21},
    {toEraser, "\"Ластик\"", 0}, {toFill, "\"Заливка\"", 19},
};

// Cursors over things while moving the mouse.
constexpr int kCursorOverElement = 15; // HANDGET
constexpr int kCursorErase = 17;       // DELETE

QColor PartColor(int index) {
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
    static const QImage tpl = FillTemplate();
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < tpl.height(); ++y)
        for (int x = 0; x < tpl.width(); ++x) {
            QRgb px = tpl.pixel(x, y);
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

// Names and labels are single tokens in the lab file.
std::string OneToken(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    return FromQ(t);
}

// A leading "_" marks a count box in the lab file, so an element's label
// does without it.
std::string ElementLabel(const QString& text, bool isCount) {
    std::string label = OneToken(text);
    if (!isCount) label.erase(0, std::min(label.find_first_not_of('_'), label.size()));
    return label;
}

QString TitleOf(const std::string& line) {
    std::string rest = line;
    SplitToken(rest, ' ');
    return ToQ(rest);
}
} // namespace

// ---- diagram ----

TLab03Diagram::TLab03Diagram(TfmLab03& lab, QWidget* parent) : QWidget(parent), Lab(lab) {
    setObjectName("PBox");
    setMouseTracking(true);
    setMinimumSize(120, 90);
}

void TLab03Diagram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Lab.PaintDiagram(p);
}

void TLab03Diagram::resizeEvent(QResizeEvent*) {
    Lab.DiagramResized(width(), height());
}

void TLab03Diagram::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    Lab.DiagramPress(pos.x(), pos.y(), e->button(), e->modifiers());
}

void TLab03Diagram::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    Lab.DiagramMove(pos.x(), pos.y(), e->buttons());
}

void TLab03Diagram::mouseReleaseEvent(QMouseEvent*) {
    Lab.DiagramRelease();
}

// ---- window ----

TfmLab03::TfmLab03(QWidget* owner) : TfmLab(owner) {
    setWindowTitle(QStringLiteral("ВЛ \"Диаграммы Эйлера-Венна\""));
    setObjectName("fmLab03");
    PreferredWidth = 640;
    PreferredHeight = 480;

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

    for (const auto& tb : kToolButtons) {
        auto* b = new QToolButton(ToolBar);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(34, 30);
        b->setToolTip(QString::fromUtf8(tb.Hint));
        b->setIcon(tb.Tool == toFill ? FillPicture(PartColor(0)) : QIcon(ToolPicture(tb.Tool)));
        b->setIconSize(tb.Tool == toFill ? QSize(32, 32) : QSize(24, 24));
        const int tool = tb.Tool;
        connect(b, &QToolButton::clicked, this, [this, tool] { SetTool(tool); });
        btTools[tb.Tool] = b;
        ToolBar->addWidget(b);
    }

    cbColor = new QComboBox(ToolBar);
    cbColor->setObjectName("cbColor");
    cbColor->setToolTip(QStringLiteral("Выбрать цвет заливки"));
    cbColor->setIconSize(QSize(40, 14));
    for (int i = 0; i < 7; ++i) {
        cbColor->addItem(ColorSwatch(PartColor(i)), QString());
        cbColor->setItemData(i, QString::fromUtf8(kPartColors[i].Name), Qt::ToolTipRole);
    }
    connect(cbColor, &QComboBox::currentIndexChanged, this, [this](int index) {
        FModel.CurrentPart = std::max(index, 0);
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

    PBox = new TLab03Diagram(*this, Body());
    PBox->setAutoFillBackground(false);
    layout->addWidget(PBox, 1);

    auto* status = new QFrame(Body());
    status->setObjectName("StatusBar");
    status->setFrameShape(QFrame::StyledPanel);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(2, 1, 2, 1);
    statusLayout->setSpacing(2);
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
    connect(edSum, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (TPart* part = FModel.Current()) part->Sum = FromQ(t);
    });
    connect(edName, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (TPart* part = FModel.Current()) part->Name = FromQ(t);
    });

    SetTool(toHand);
    btTools[toFill]->setEnabled(false);
    btFormula->setEnabled(false);
}

void TfmLab03::SetTool(int tool) {
    FTool = tool;
    for (const auto& tb : kToolButtons)
        btTools[tb.Tool]->setChecked(tb.Tool == tool);
    for (const auto& tb : kToolButtons)
        if (tb.Tool == tool) {
            if (tb.CursorSlot)
                PBox->setCursor(LabCursor(tb.CursorSlot));
            else
                PBox->unsetCursor();
        }
}

void TfmLab03::SetCurrentColor(int index) {
    cbColor->setCurrentIndex(index);
}

void TfmLab03::ResetResults() {
    FModel.Reset();
    btTools[toFill]->setEnabled(false);
    btFormula->setEnabled(false);
    if (FTool == toFill) SetTool(toHand);
    edSum->clear();
    edName->clear();
    qsfFormula->SetText("");
    PBox->update();
}

void TfmLab03::LoadLab(const std::string& path) {
    TfmLab::LoadLab(path);
    FModel.Load(ReadTextLines(path)); // the old diagram stays when this throws
    lbTitle->setText(TitleOf(FModel.TitleLine));
    btTools[toFill]->setEnabled(FModel.HasParts());
    btFormula->setEnabled(FModel.HasParts());
    if (!FModel.HasParts() && FTool == toFill) SetTool(toHand);
    ElementUnder = SetUnder = -1;
    CodeUnder.clear();
    Dragging = false;
    {
        const QSignalBlocker block(cbColor);
        cbColor->setCurrentIndex(FModel.CurrentPart);
    }
    ColorChanged();
}

void TfmLab03::SaveLab(const std::string& path) {
    WriteTextLines(path, FModel.Save());
}

std::string TfmLab03::CheckTask(const std::string&) {
    if (TaskFileName.empty()) return "0";
    const std::string verdict = FModel.CheckTask(ReadTextLines(TempFolder() + Cp1251ToUtf8(TaskFileName)));
    ShowVerdict(verdict);
    return verdict;
}

void TfmLab03::btRestartClick() {
    if (!LabFileName.empty()) {
        try {
            LoadLab(LabFileName);
        } catch (const std::exception& e) {
            ReportError(this, QString::fromUtf8(e.what()));
        }
        return;
    }
    ResetResults();
    SaveDlg->selectFile(QString());
}

void TfmLab03::btFormulaClick() {
    TPart* part = FModel.Current();
    if (!part) return;
    TfmSetFormulaEditor editor(this);
    if (editor.OpenWith(part->Formula) != QDialog::Accepted) return;
    FModel.ApplyFormula(editor.Formula().Text());
    ColorChanged();
    UpdateSum(); // the stored sum was that of the old regions
}

void TfmLab03::ColorChanged() {
    UpdateFillPicture();
    if (const TPart* part = FModel.Current()) {
        const std::string name = part->Name, sum = part->Sum, formula = part->Formula;
        edName->setText(ToQ(name));
        edSum->setText(ToQ(sum));
        qsfFormula->SetText(formula);
    }
    PBox->update();
}

void TfmLab03::UpdateFillPicture() {
    btTools[toFill]->setIcon(FillPicture(PartColor(std::clamp(FModel.CurrentPart, 0, 6))));
}

void TfmLab03::UpdateSum() {
    if (FModel.Current()) edSum->setText(ToQ(FModel.PartSum(FModel.CurrentPart)));
}

// ---- drawing ----

void TfmLab03::DiagramResized(int width, int height) {
    FModel.SetClientSize(width, height);
    DiagramFontPx = std::max(1, height / 22);
    PBox->update();
}

void TfmLab03::PaintDiagram(QPainter& p) {
    const QRect all(0, 0, FModel.ClientWidth(), FModel.ClientHeight());
    p.fillRect(PBox->rect(), kDiagramBack);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QFont font = LabFont("Tahoma", DiagramFontPx);
    p.setFont(font);
    for (const auto& s : FModel.Sets) {
        const int cx = FModel.CircleX(s), cy = FModel.CircleY(s), r = FModel.CircleRadius(s);
        p.setPen(QPen(kSetColor, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(cx, cy), r, r);
        const QString name = ToQ(s.Name);
        const QFontMetrics fm(font);
        p.drawText(cx - fm.horizontalAdvance(name) / 2, cy - fm.height() / 2 + fm.ascent(), name);
    }

    QFont small = LabFont("Tahoma", std::max(1, DiagramFontPx / 2));
    p.setFont(small);
    const QFontMetrics fm(small);
    for (const auto& e : FModel.Elements) {
        const int x = int(std::lround(FModel.ScreenX(e.X))), y = int(std::lround(FModel.ScreenY(e.Y)));
        const QString label = ToQ(e.Label);
        const int tw = fm.horizontalAdvance(label), th = fm.height();
        if (e.IsCount) {
            const QRect box(x, y - 10 - th, tw + 10, th);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(x + 5, y - 10 - th + fm.ascent(), label);
            p.setBrush(Qt::NoBrush);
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

    const TPart* part = FModel.Current();
    if (!part) return;
    QRegion region;
    for (const auto& code : part->Codes) {
        QRegion r(all);
        for (std::size_t k = 0; k < code.size() && k < FModel.Sets.size(); ++k) {
            const auto& s = FModel.Sets[k];
            const int cx = FModel.CircleX(s), cy = FModel.CircleY(s), rad = FModel.CircleRadius(s);
            const QRegion disc(cx - rad, cy - rad, 2 * rad, 2 * rad, QRegion::Ellipse);
            r = code[k] == '1' ? r.intersected(disc) : r.subtracted(disc);
        }
        region = region.united(r);
    }
    if (region.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRegion(region);
    p.fillRect(all, QBrush(PartColor(std::clamp(FModel.CurrentPart, 0, 6)), Qt::BDiagPattern));
    p.setClipping(false);
}

// ---- mouse ----

void TfmLab03::TrackMouse(int x, int y) {
    const double wx = FModel.WorldX(x), wy = FModel.WorldY(y);
    ElementUnder = FModel.ElementAt(x, y);
    CodeUnder = FModel.RegionCodeAt(wx, wy);
    SetUnder = FModel.SetAt(wx, wy);
}

void TfmLab03::DiagramPress(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if ((modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier)) {
        const QString file = AskSaveFile ? AskSaveFile() : QString();
        if (!file.isEmpty()) {
            try {
                SaveLab(file.toStdString());
            } catch (const std::exception& e) {
                ReportError(this, QString::fromUtf8(e.what()));
            }
        }
        return;
    }
    TrackMouse(x, y);
    if (FTool == toHand) {
        if (button == Qt::LeftButton || button == Qt::RightButton) {
            FModel.BeginDrag(x, y, button == Qt::RightButton);
            Dragging = true;
        }
    } else if (button == Qt::LeftButton) {
        UseToolAt(x, y);
    }
    TrackMouse(x, y);
    UpdateSum();
    PBox->update();
}

void TfmLab03::UseToolAt(int x, int y) {
    const double wx = FModel.WorldX(x), wy = FModel.WorldY(y);
    switch (FTool) {
    case toSet: {
        if (SetUnder < 0) {
            QString text;
            if (AskText(QString::fromUtf8(kCaptionName), text)) {
                const std::string name = UpperCase1251(OneToken(text));
                if (!name.empty()) FModel.AddSet(name, wx, wy);
            }
        } else {
            QString text = ToQ(FModel.Sets[std::size_t(SetUnder)].Name);
            if (AskText(QString::fromUtf8(kCaptionName), text)) {
                const std::string name = OneToken(text);
                if (!name.empty()) FModel.Sets[std::size_t(SetUnder)].Name = name;
            }
        }
        break;
    }
    case toElement:
    case toCount: {
        if (ElementUnder >= 0) {
            EditLabel(ElementUnder);
            break;
        }
        const bool isCount = FTool == toCount;
        QString text;
        if (AskText(QString::fromUtf8(isCount ? kCaptionCount : kCaptionName), text)) {
            const std::string label = ElementLabel(text, isCount);
            if (!label.empty()) FModel.AddElement(label, wx, wy, isCount);
        }
        break;
    }
    case toFill:
        if (FModel.HasParts()) FModel.ToggleRegion(CodeUnder);
        break;
    case toEraser:
        FModel.EraseAt(x, y);
        break;
    default:
        break;
    }
}

void TfmLab03::EditLabel(int element) {
    TOutCome& e = FModel.Elements[std::size_t(element)];
    QString text = ToQ(e.Label);
    if (!AskText(QString::fromUtf8(e.IsCount ? kCaptionCount : kCaptionName), text)) return;
    // An empty label would leave a line the lab file cannot read back.
    const std::string label = ElementLabel(text, e.IsCount);
    if (!label.empty()) e.Label = label;
}

void TfmLab03::DiagramMove(int x, int y, Qt::MouseButtons buttons) {
    if (Dragging && FTool == toHand && (buttons & (Qt::LeftButton | Qt::RightButton))) FModel.DragTo(x, y);
    TrackMouse(x, y);
    if (FTool == toHand) {
        if (ElementUnder >= 0)
            PBox->setCursor(LabCursor(kCursorOverElement));
        else if (SetUnder >= 0)
            PBox->setCursor(Qt::PointingHandCursor);
        else
            PBox->unsetCursor();
    } else if (FTool == toEraser) {
        if (ElementUnder >= 0 || SetUnder >= 0)
            PBox->setCursor(LabCursor(kCursorErase));
        else
            PBox->unsetCursor();
    }
    UpdateSum();
    PBox->update();
}

void TfmLab03::DiagramRelease() {
    Dragging = false;
    FModel.EndDrag();
}
