#pragma once
// TStringGridTableModel: a TStringGrid seen by a QTableView. Every cell of
// the grid is an item (fixed ones included, drawn on FixedColor and never
// editable); texts convert between cp1251 and QString here. An edit writes
// the cell and signals cellEdited. After the grid's size changed call
// Reset(), after cells changed CellsChanged().
#include <QAbstractTableModel>
#include <QColor>

class TStringGrid;

class TStringGridTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid is not owned and must outlive the model.
    explicit TStringGridTableModel(TStringGrid& grid, QObject* parent = nullptr);

    // Whether the cells that are not fixed take edits.
    bool Editable = true;
    QColor FixedColor{0xF0, 0xF0, 0xF0};

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void Reset();
    // Cells in rows first .. last (all rows by default) were rewritten.
    void CellsChanged(int first = 0, int last = -1);

signals:
    void cellEdited(int row, int col);

private:
    bool Fixed(const QModelIndex& index) const;
    TStringGrid& Grid; // not owned
};
