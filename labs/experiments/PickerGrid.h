#pragma once
// The element picker of the experiment settings dialog.
#include "Lab01Model.h"
#include "Lab01Pictures.h"

#include <QWidget>

#include <cstdint>
#include <vector>

// The picker grid: cells numbered row by row, highlighted while their code
// is in the element list; a press does what PickRule.h says.
class TPickerGrid final : public QWidget {
    Q_OBJECT
public:
    TPickerGrid(const TLab01Pictures& pictures, QWidget* parent = nullptr);
    void SetDisplayKind(int kind);
    int DisplayKind() const { return Kind; }
    int Rows() const;
    int Columns() const;
    int CellSize() const;
    // The cell's code under a point, -1 outside the cells.
    int CodeAt(const QPoint& pos) const;
    QRect CellRect(int code) const;

    std::vector<std::uint8_t> Codes;

    // The list operations of the three mouse gestures; false when refused.
    bool Pick(int code);
    bool PickRun(int code);
    bool Unpick(int code);

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const TLab01Pictures& Pictures;
    int Kind = 0;
};
