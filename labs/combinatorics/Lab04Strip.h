#pragma once
// A paint box that shows an element strip and reports presses on its
// elements (element numbers 1 .. count).
#include "Colors.h"

#include <QWidget>

#include <string>
#include <vector>

class TLab04Strip final : public QWidget {
    Q_OBJECT
public:
    explicit TLab04Strip(QWidget* parent = nullptr);

    void SetElements(const std::vector<int>& values, int view);
    // '!' at index i - 1 marks element i.
    void SetMarks(const std::string& marks);
    const std::string& Marks() const { return MarkText; }
    void SetBoxColor(TColor color);
    // Element under x, 0 when none.
    int ElementAt(int x) const;

signals:
    void elementPressed(int element, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<int> Values;
    int View = 0;
    std::string MarkText;
    TColor BoxColor = clr::LabBack;
};
