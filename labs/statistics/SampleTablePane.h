#pragma once
// TSampleTablePane: the left part of a lab on the sample table. At the top
// "Таблица ... на ..." with the size edits edRow and edCol, then the sample
// table Grid (its current column tinted), and below it the statistics block
// Grid3 under its caption. Every change goes through the lab's model (a
// TSampleLabModel, which recomputes and runs the lab's follow-up); the pane
// then shows the table and the statistics again and emits sampleChanged, on
// which the lab redraws what depends on the sample.
//
// The clipboard carries the table as tab-separated text: CopyTable puts it
// there, PasteTable takes it (a column copied from a spreadsheet arrives
// whole, up to the table's limits).
#include <QWidget>

class QLabel;
class QSpinBox;
class QTableView;
class QTableWidget;
class TSampleLabModel;
class TSampleTableModel;

class TSampleTablePane final : public QWidget {
    Q_OBJECT
public:
    // The model is not owned and must outlive the pane.
    TSampleTablePane(TSampleLabModel& model, QWidget* parent);

    // Shows the table's size, cells, current column and statistics from the
    // model (after a load or a reset).
    void ShowSample();
    void ShowStatistics();

    // The handlers of the tool bar's buttons.
    void CopyTable();
    void PasteTable();
    // Draws edRow's value of values into the current column; a law that
    // cannot be drawn from is reported in Russian and the table kept.
    void GenerateSample();

    QLabel* lbTable = nullptr;
    QSpinBox* edRow = nullptr;
    QSpinBox* edCol = nullptr;
    QTableView* Grid = nullptr;
    TSampleTableModel* GridModel = nullptr;
    QLabel* lbStatistics = nullptr;
    QTableWidget* Grid3 = nullptr;

signals:
    void sampleChanged();

private:
    void edRowChange(int value);
    void edColChange(int value);
    void GridSelectCell(int row, int col);
    void Changed();

    TSampleLabModel& M; // not owned
};
