#pragma once
// TSampleTableModel: the sample table of a TSampleModel seen by a
// QTableView; the one adapter every lab on the sample table shows its table
// through. Header rows (the letter row of the correlation lab) are drawn
// grey and take no edits; the current column is tinted. A finished edit is
// handed to OnEdit (the lab writes the cell and recomputes); cp1251 <->
// QString here. After the table changed call Reset().
#include <QAbstractTableModel>

#include <functional>
#include <string>

class TSampleModel;

class TSampleTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The model is not owned and must outlive the adapter.
    explicit TSampleTableModel(const TSampleModel& sample, QObject* parent = nullptr);

    std::function<void(int col, int row, std::string text)> OnEdit;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void Reset();
    // The current column changed: its tint moves.
    void CurrentChanged();

private:
    const TSampleModel& Sample; // not owned
};
