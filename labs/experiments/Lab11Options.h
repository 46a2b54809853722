#pragma once
// TfmLab11Options, "Параметры эксперимента:": the roulette's sectors in a
// grid of number, colour (a swatch, chosen from the palette strip) and size
// (degrees or a fraction of the circle), their count, the numbering and
// the roulette type; "OK" (apply, then close even when the sizes were
// refused), "Отмена", "Применить".
#include "Lab11Model.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TPaintBox;

class TfmLab11Options final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab11Options(QWidget* parent = nullptr);

    void Fill(const TLab11Model& model);
    std::vector<TSectorRow> Rows() const;
    // Hands the rows to OnApply; a refusal (ELabError) is shown. False then.
    bool Apply();
    // n rows numbered 1 .. n of size "1/n", as a change of the count does.
    void SetSectorCount(int n);
    // The palette cell (0 none, 1 .. 12 the colours) and its colour text.
    void SelectPaletteCell(int cell);
    int PaletteCell() const { return Palette; }
    // What a click on a cell of the colour column does.
    void ColorCellClicked(int row);

    std::function<void(const std::vector<TSectorRow>&, bool numbered, int type)> OnApply;

    static constexpr int kPaletteCells = 13;
    static constexpr int kPaletteCell = 25;
    static TColor PaletteColor(int cell); // cells 1 .. 12

    QTableWidget* GridSectors = nullptr;
    QSpinBox* seCount = nullptr;
    TPaintBox* PBoxPalette = nullptr;
    QCheckBox* cbNumbered = nullptr;
    QComboBox* cbType = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btApply = nullptr;

private:
    void SetRow(int row, const std::string& colorText, const std::string& sizeText);
    int Palette = 1;
};
