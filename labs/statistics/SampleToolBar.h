#pragma once
// TSampleToolBar: the tool bar of a lab on the sample table: copy and paste
// of the table, generation (when the lab generates), the zoom buttons of the
// horizontal scale (tags 1 and -1) and, for a lab with its own vertical
// scale, of the vertical one (tags 2 and -2), then the lab's parameter strip
// pnCont. A press with Ctrl held on the bar's free area asks to save.
#include <QFrame>

class QHBoxLayout;
class QToolButton;
struct TSampleVariant;

class TSampleToolBar final : public QFrame {
    Q_OBJECT
public:
    TSampleToolBar(const TSampleVariant& variant, QWidget* parent);

    QToolButton* btCopy = nullptr;
    QToolButton* btPaste = nullptr;
    QToolButton* btPlay = nullptr; // null in a lab that does not generate
    QToolButton* btPlus = nullptr;
    QToolButton* btMinus = nullptr;
    QToolButton* ToolButton2 = nullptr; // vertical zoom; null unless own sy
    QToolButton* ToolButton5 = nullptr;
    // The lab's parameter strip.
    QFrame* pnCont = nullptr;
    QHBoxLayout* ContLayout = nullptr;

signals:
    // A zoom button went down with its tag, or up.
    void zoomPressed(int tag);
    void zoomReleased();
    void saveGesture();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QToolButton* ZoomButton(int tag, const QString& hint, const char* name, bool in, bool vertical);
};
