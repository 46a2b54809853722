#pragma once
// TLab10TableModel: one of the text lab's three tables over its model, for a
// QTableView. The header row holds the headings; every row an entry's text,
// its count and its frequency exactly as the model formats them. Cells are
// made when the view asks for them, so a list of many thousands of words
// costs nothing until it is scrolled to.
#include "Lab10Model.h"

#include <QAbstractTableModel>

class TLab10TableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    TLab10TableModel(const TLab10Model& model, TLab10Table table, QObject* parent = nullptr);

    // The model's lists changed: the view reads the table anew.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Text of a cell as shown (cp1251 in the model, here as Qt text).
    QString Text(int row, int column) const;
    TLab10Table Table() const { return Which; }

private:
    const TLab10Model& Model;
    TLab10Table Which;
    int Rows = 0;
    std::uint64_t Total = 0;
};
