#pragma once
// TRunListModel: the trial list of an experiment lab for a QTableView.
// Column 0 is the trial number (from 1) on a grey ground; columns 1 ... are
// the lab's texts of that trial (lab 01: the outcome; lab 02: x and y;
// lab 11: the sector). The lab says how many trials are listed and what
// each cell shows; Sync after each trial appends the new rows.
#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class TRunListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // columns: all columns, the number column included.
    TRunListModel(int columns, QObject* parent = nullptr);

    // Supplied by the lab: the number of listed trials, and the text of
    // trial `trial` (from 0) in column `column` (from 1).
    std::function<int()> Count;
    std::function<QString(int trial, int column)> Text;
    // Captions of a header row, when the view shows one.
    QStringList Headers;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Appends the rows of new trials (or resets when there are fewer).
    void Sync();
    void Reset();

private:
    int CountNow() const { return Count ? Count() : 0; }
    int Columns;
    int Rows = 0;
};
