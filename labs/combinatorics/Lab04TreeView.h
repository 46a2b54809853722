#pragma once
// The tree of choices (Tree1), drawn by the lab: the root picture, one row
// per shown node at its level, connecting lines, plus and minus marks, the
// elements as 20 x 20 pictures or as texts in a rectangle.
#include <QAbstractScrollArea>

#include <vector>

class TLab04Model;
struct TLab04Node;

class TLab04TreeView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The model is not owned and must outlive the view.
    explicit TLab04TreeView(TLab04Model& model, QWidget* parent = nullptr);

    static constexpr int kIndent = 26;
    static constexpr int kRowHeight = 22;

    // Call after the model's tree changed; scrolls to the top.
    void TreeChanged();
    // Call after nodes were opened or closed.
    void Relayout();
    const std::vector<TLab04Node*>& Shown();
    TLab04Node* NodeAt(const QPoint& point);

signals:
    void nodeRightPressed(TLab04Node* node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateScrollBars();

    TLab04Model& Model;
    // Relayouts when the model's tree freed nodes since the last layout.
    void CheckGeneration();

    std::vector<TLab04Node*> Rows; // not owned: nodes of Model.Tree
    unsigned Generation = 0;       // of Model.Tree when Rows was built
    bool Stale = true;             // the tree changed while the view was hidden
    int Depth = 0;
};
