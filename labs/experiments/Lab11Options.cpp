/*
 * Lets the user edit the wheel's sectors in a grid and hands the result on as rows of text. Fill
 * copies the model into the widgets, and Rows reads the grid back. Nothing reaches the model from
 * here except through OnApply, which Apply calls. Each colour is kept as text under Qt::UserRole
 * of its cell, where the delegate, the palette click and Rows all find it. Changing the sector
 * count rebuilds the grid with equal sizes.
 */
#include "Lab11Options.h"

#include "Errors.h"
#include "OptionsButtons.h"
#include "PaintBox.h"
#include "QtText.h"
#include "Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexed from 0 here, while palette cells count colours from 1, because cell 0 stands for no
// colour.
constexpr TColor kPalette[12] = {
    RGBColor(0xFF, 0x00, 0x00), RGBColor(0x00, 0x00, 0xFF), RGBColor(0x00, 0x80, 0x00),
    RGBColor(0x80, 0x00, 0x80), RGBColor(0xFF, 0x80, 0x00), RGBColor(0xFF, 0x00, 0xFF),
    RGBColor(0x00, 0xC4, 0xC4), RGBColor(0xE6, 0xE6, 0x00), RGBColor(0x00, 0x80, 0xFF),
    RGBColor(0xAD, 0x5C, 0x5C), RGBColor(0x00, 0x00, 0x00), RGBColor(0xFF, 0xFF, 0xFF),
};
// The order must follow TRouletteType, since the combo box index is passed on as the roulette
// type.
const char* const kTypes[3] = {"Шарик", "Стрелка", "Барабан"};

// The colour column: a swatch of the cell's colour text (red when it does
// not read).
class TColorCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole cell without calling the base class. The margins around the swatch let the
    // selection highlight show.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TColor c = clr::Red;
        if (!ReadColorText(FromQ(index.data(Qt::UserRole).toString()), c)) c = clr::Red;
        p->save();
        if (option.state & QStyle::State_Selected) p->fillRect(option.rect, option.palette.highlight());
        const QRect r = option.rect.adjusted(4, 3, -4, -3);
        p->fillRect(r, ToQColor(c));
        p->setPen(Qt::black);
        // drawRect with a one-pixel pen reaches one pixel past the rectangle on the right and
        // bottom, hence the reduction.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->restore();
    }
};

} // namespace

TColor TfmLab11Options::PaletteColor(int cell) {
    // The clamp keeps the index inside the table for any argument; cell 0 yields the first colour,
    // so callers that treat 0 as no colour must test for it themselves.
    return kPalette[std::size_t(std::clamp(cell, 1, 12) - 1)];
}

TfmLab11Options::TfmLab11Options(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("fmLab11Options");
    setWindowTitle(QStringLiteral("Параметры эксперимента:"));
    auto* column = new QVBoxLayout(this);

    GridSectors = new QTableWidget(0, 3, this);
    GridSectors->setObjectName("GridSectors");
    GridSectors->setHorizontalHeaderLabels(
        {QStringLiteral("Номер"), QStringLiteral("Цвет"), QStringLiteral("Размер")});
    GridSectors->verticalHeader()->hide();
    GridSectors->verticalHeader()->setDefaultSectionSize(22);
    GridSectors->setColumnWidth(0, 60);
    GridSectors->setColumnWidth(1, 70);
    GridSectors->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate, so the grid is made its parent to have it
    // deleted in time.
    GridSectors->setItemDelegateForColumn(1, new TColorCellDelegate(GridSectors));
    GridSectors->setMinimumSize(260, 200);
    column->addWidget(GridSectors, 1);

    auto* form = new QFormLayout();
    seCount = new QSpinBox(this);
    seCount->setObjectName("seCount");
    seCount->setRange(1, lab11::kMaxSectors);
    seCount->setMaximumWidth(80);
    form->addRow(QStringLiteral("Количество секторов:"), seCount);

    PBoxPalette = new TPaintBox(this);
    PBoxPalette->setObjectName("PBoxPalette");
    PBoxPalette->setFixedSize(kPaletteCells * kPaletteCell, kPaletteCell);
    PBoxPalette->setToolTip(QStringLiteral("Выберите цвет и щёлкните по ячейке цвета сектора"));
    PBoxPalette->setCursor(Qt::PointingHandCursor);
    PBoxPalette->OnPaint = [this](QPainter& p) {
        for (int i = 0; i < kPaletteCells; ++i) {
            const QRect r(i * kPaletteCell, 0, kPaletteCell - 1, kPaletteCell - 1);
            // Cell 0 is drawn as a cross on grey; while it is selected, clicks on sector colours
            // change nothing.
            if (i == 0) {
                p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
                p.setPen(QPen(Qt::black, 2));
                p.drawLine(r.topLeft() + QPoint(6, 6), r.bottomRight() - QPoint(6, 6));
                p.drawLine(r.topRight() + QPoint(-6, 6), r.bottomLeft() + QPoint(6, -6));
            } else {
                p.fillRect(r, ToQColor(PaletteColor(i)));
            }
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
            p.drawRect(r);
        }
        // A white frame inside a black one stays visible on both dark and light colours.
        const QRect sel(Palette * kPaletteCell + 1, 1, kPaletteCell - 3, kPaletteCell - 3);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(sel);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(sel.adjusted(-1, -1, 1, 1));
    };
    PBoxPalette->OnMouseDown = [this](const TMouse& m) { SelectPaletteCell(m.X / kPaletteCell); };
    form->addRow(QStringLiteral("Палитра:"), PBoxPalette);

    cbNumbered = new QCheckBox(this);
    cbNumbered->setObjectName("cbNumbered");
    form->addRow(QStringLiteral("Нумеровать секторы:"), cbNumbered);
    cbType = new QComboBox(this);
    cbType->setObjectName("cbType");
    for (const char* t : kTypes)
        cbType->addItem(QString::fromUtf8(t));
    form->addRow(QStringLiteral("Тип рулетки:"), cbType);
    column->addLayout(form);

    TOptionsButtons buttons;
    column->addLayout(OptionsButtonRow(
        *this, [this] { return Apply(); }, buttons, true));
    btOK = buttons.OK;
    btCancel = buttons.Cancel;
    btApply = buttons.Apply;

    // Connected last, because setRange above already moves the spin box from 0 to 1 and would
    // otherwise resize the grid during construction.
    connect(seCount, &QSpinBox::valueChanged, this, &TfmLab11Options::SetSectorCount);
    connect(GridSectors, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 1) ColorCellClicked(row);
    });
}

void TfmLab11Options::SetRow(int row, const std::string& colorText, const std::string& sizeText) {
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    GridSectors->setItem(row, 0, number);
    auto* color = new QTableWidgetItem();
    color->setData(Qt::UserRole, ToQ(colorText));
    color->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); // chosen from the palette, never typed
    GridSectors->setItem(row, 1, color);
    auto* size = new QTableWidgetItem(ToQ(sizeText));
    size->setTextAlignment(Qt::AlignCenter);
    GridSectors->setItem(row, 2, size);
}

void TfmLab11Options::Fill(const TLab11Model& model) {
    const auto rows = model.SectorRows();
    GridSectors->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        SetRow(r, rows[std::size_t(r)].ColorText, rows[std::size_t(r)].SizeText);
    // The rows are in place before the spin box changes, and its signal is blocked, so
    // SetSectorCount cannot replace the model's sizes with equal shares.
    const QSignalBlocker block(seCount);
    seCount->setValue(int(rows.size()));
    cbNumbered->setChecked(model.Numbered());
    cbType->setCurrentIndex(model.Type());
}

std::vector<TSectorRow> TfmLab11Options::Rows() const {
    std::vector<TSectorRow> rows;
    for (int r = 0; r < GridSectors->rowCount(); ++r) {
        const auto* color = GridSectors->item(r, 1);
        const auto* size = GridSectors->item(r, 2);
        // A missing item gives an empty text. MakeSectors then rejects an empty size, but turns an
        // empty colour into red.
        rows.push_back({color ? FromQ(color->data(Qt::UserRole).toString()) : std::string(),
                        size ? FromQ(size->text()) : std::string()});
    }
    return rows;
}

void TfmLab11Options::SetSectorCount(int n) {
    // An unchanged count returns early, which preserves sizes typed by hand; any real change
    // overwrites them all.
    if (n <= 0 || n >= 100 || n == GridSectors->rowCount()) return;
    // Read before the row count changes, since shrinking the table deletes the items of the
    // removed rows.
    auto rows = Rows();
    GridSectors->setRowCount(n);
    // Going from 8 to 10 sectors gives every row 1/10, and the new rows 8 and 9 take palette cells
    // 9 and 10. The fraction is kept as text, so the sizes add up to a full circle without
    // decimals being cut.
    const std::string size = "1/" + std::to_string(n);
    for (int r = 0; r < n; ++r) {
        // Rows that stay keep their colours; new ones take the palette's in turn.
        const std::string color =
            r < int(rows.size()) ? rows[std::size_t(r)].ColorText : ColorText(PaletteColor(1 + r % 12));
        SetRow(r, color, size);
    }
    // Needed when the call does not come from the spin box itself; blocking the signal prevents a
    // second entry.
    if (seCount->value() != n) {
        const QSignalBlocker block(seCount);
        seCount->setValue(n);
    }
}

void TfmLab11Options::SelectPaletteCell(int cell) {
    if (cell < 0 || cell >= kPaletteCells) return;
    Palette = cell;
    PBoxPalette->update();
}

void TfmLab11Options::ColorCellClicked(int row) {
    // Besides the no-colour cell, this rejects rows outside the grid.
    if (Palette == 0 || row < 0 || row >= GridSectors->rowCount()) return;
    if (auto* item = GridSectors->item(row, 1))
        item->setData(Qt::UserRole, ToQ(ColorText(PaletteColor(Palette))));
}

bool TfmLab11Options::Apply() {
    try {
        // Unreadable sizes or a wrong sum are expected to arrive as ELabError. The error is shown
        // and false returned, with the grid left as typed so that it can be corrected.
        if (OnApply) OnApply(Rows(), cbNumbered->isChecked(), cbType->currentIndex());
    } catch (const ELabError& e) {
        ReportError(this, U8(e.what()));
        return false;
    }
    return true;
}
