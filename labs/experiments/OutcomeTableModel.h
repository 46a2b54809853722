#pragma once
// TOutcomeTableModel: the outcome table of an experiment lab for a
// QTableView: one row per outcome under a header of column captions (lab 01:
// "Исход", "Вер-ть", "Абс.ч.", "Отн.ч."; lab 11: "Исход", "Вер-ть",
// "Абс.част.", "Отн.част."). The learner types into one column (the
// probability); the lab supplies the rows, every cell's text and what an
// edit does, and calls CountsChanged after each trial.
#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class TOutcomeTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    TOutcomeTableModel(QStringList headers, QObject* parent = nullptr);

    // Supplied by the lab: the number of rows, the text of a cell, and
    // what a typed text in the editable column does (then Edited runs).
    std::function<int()> RowCount;
    std::function<QString(int row, int column)> Text;
    std::function<void(int row, const QString& text)> Edit;
    std::function<void(int row)> Edited;
    int EditableColumn = 1;
    // The first of the columns a trial changes (through the last).
    int CountColumn = 2;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The count columns of every row changed.
    void CountsChanged();
    // The rows changed.
    void Reset();

private:
    int Rows() const { return RowCount ? RowCount() : 0; }
    QStringList Headers;
};
