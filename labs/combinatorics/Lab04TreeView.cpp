/*
 * Draws the tree of choices as a scrolled list of rows of equal height and turns mouse presses
 * into opening, closing or a signal. Relayout copies the visible nodes into Rows as plain
 * pointers; painting and hit testing index that list by y / kRowHeight. Those pointers die when
 * the tree frees nodes, so Shown, NodeAt and paintEvent first call CheckGeneration, which lays out
 * again if the tree's generation is not the recorded one. A change while the view is hidden only
 * sets Stale, and the layout waits until the view is shown or asked for rows.
 */
#include "Lab04TreeView.h"

#include "Lab04Display.h"
#include "Lab04Model.h"
#include "Lab04Paint.h"
#include "ObjectPictures.h"
#include "QtText.h"
#include "Widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// Geometry of one row: the mark column, then the element at
// level * indent + kPictureLeft.
constexpr int kPictureLeft = 12;
constexpr int kPicture = 20;
constexpr TColor kLineColor = clr::Gray;

int PictureLeft(int level) {
    return level * TLab04TreeView::kIndent + kPictureLeft;
}
// x of the vertical line that joins the children of a node at `level`.
int ChildLine(int level) {
    // The middle of the parent's picture: level 1 gives 26 + 12 + 10 = 48.
    return PictureLeft(level) + kPicture / 2;
}
} // namespace

TLab04TreeView::TLab04TreeView(TLab04Model& model, QWidget* parent)
    : QAbstractScrollArea(parent), Model(model) {
    setFont(LabFont("Tahoma", 15));
    viewport()->setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::StyledPanel);
    verticalScrollBar()->setSingleStep(kRowHeight);
    horizontalScrollBar()->setSingleStep(kIndent);
    // The widget is not visible yet, so this leaves Stale set and does not make the model build
    // its nodes.
    TreeChanged();
}

void TLab04TreeView::TreeChanged() {
    // A hidden tree is laid out when it is shown (or asked for its rows),
    // so that the model makes its nodes only then.
    Stale = true;
    if (isVisible()) Relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TLab04TreeView::CheckGeneration() {
    if (Stale || Generation != Model.Tree.Generation()) Relayout();
}

void TLab04TreeView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    CheckGeneration();
}

const std::vector<TLab04Node*>& TLab04TreeView::Shown() {
    CheckGeneration();
    return Rows;
}

void TLab04TreeView::Relayout() {
    Stale = false;
    Rows = Model.Tree.VisibleNodes();
    // Recorded together with Rows: the pointers hold only while the tree still reports this
    // number.
    Generation = Model.Tree.Generation();
    // The deepest shown level sets the horizontal range, so it must be known before
    // UpdateScrollBars runs.
    Depth = 0;
    for (const TLab04Node* node : Rows)
        Depth = std::max(Depth, node->Level());
    UpdateScrollBars();
    viewport()->update();
}

void TLab04TreeView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    const int height = int(Rows.size()) * kRowHeight;
    const int width = PictureLeft(Depth) + 60;
    verticalScrollBar()->setPageStep(std::max(1, area.height()));
    // With 30 rows in a view 400 high the content is 660 and the range ends at 260. Content that
    // fits gives an empty range, and Qt pulls a value beyond the new end back to it.
    verticalScrollBar()->setRange(0, std::max(0, height - area.height()));
    horizontalScrollBar()->setPageStep(std::max(1, area.width()));
    horizontalScrollBar()->setRange(0, std::max(0, width - area.width()));
}

void TLab04TreeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

TLab04Node* TLab04TreeView::NodeAt(const QPoint& point) {
    CheckGeneration();
    const int y = point.y() + verticalScrollBar()->value();
    // Integer division would turn a small negative y into row 0.
    if (y < 0) return nullptr;
    const std::size_t row = std::size_t(y / kRowHeight);
    return row < Rows.size() ? Rows[row] : nullptr;
}

void TLab04TreeView::paintEvent(QPaintEvent*) {
    CheckGeneration();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    QFont small = font();
    small.setPixelSize(std::max(6, font().pixelSize() - 3)); // 2 points smaller
    painter.setFont(small);
    const int dx = -horizontalScrollBar()->value();
    // Just the rows that touch the viewport are drawn: scrolled by 50 in a view 100 high, rows 2
    // to 6. With no rows last is -1 and the loop does not run.
    const int first = verticalScrollBar()->value() / kRowHeight;
    const int last =
        std::min(int(Rows.size()) - 1, (verticalScrollBar()->value() + viewport()->height()) / kRowHeight);
    const QPen linePen(ToQColor(kLineColor), 1, Qt::DotLine);
    for (int r = first; r <= last; ++r) {
        const TLab04Node* node = Rows[std::size_t(r)];
        const int top = r * kRowHeight - verticalScrollBar()->value();
        const int mid = top + kRowHeight / 2;
        const int level = node->Level();
        painter.setPen(linePen);
        // Lines of the ancestors that have further siblings below.
        const TLab04Node* ancestor = node->Parent;
        // Here a is the level of ancestor, whose line hangs from its own parent, hence a - 1. For
        // a node at level 3 the lines can stand at x 48 and 22; the root has no siblings, so the
        // walk ends at level 1.
        for (int a = level - 1; a >= 1 && ancestor; --a, ancestor = ancestor->Parent)
            if (ancestor->HasNextSibling())
                painter.drawLine(dx + ChildLine(a - 1), top, dx + ChildLine(a - 1), top + kRowHeight);
        if (level >= 1) {
            const int x = dx + ChildLine(level - 1);
            // The last child's line stops at mid and forms a corner; the others run on to meet the
            // next row.
            painter.drawLine(x, top, x, node->HasNextSibling() ? top + kRowHeight : mid);
            painter.drawLine(x, mid, dx + PictureLeft(level) - 1, mid);
        }
        if (!node->Children.empty() && node->Expanded) {
            const int x = dx + ChildLine(level);
            painter.drawLine(x, top + (kRowHeight + kPicture) / 2, x, top + kRowHeight);
        }
        // The element or the root picture.
        const int left = dx + PictureLeft(level);
        const int picTop = top + (kRowHeight - kPicture) / 2;
        if (!node->Parent) {
            painter.drawPixmap(left, picTop, TreeRootPicture(kPicture));
        } else {
            const int value = Model.ElementOfText(node->Text);
            if (Model.View == kViewPictures) {
                PaintElementPicture(painter, left, picTop, value, kPicture);
            } else {
                // A negative value has no text, and its box is drawn empty.
                const QString text = value >= 0 ? ToQ(ElementText(Model.View, value)) : QString();
                const int w = std::max(kPicture, painter.fontMetrics().horizontalAdvance(text) + 6);
                const QRect box(left, picTop, w, kPicture);
                painter.setPen(Qt::black);
                painter.setBrush(Qt::white);
                // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height,
                // so the box is shrunk to stay inside.
                painter.drawRect(box.adjusted(0, 0, -1, -1));
                painter.drawText(box, Qt::AlignCenter, text);
            }
        }
        // Plus or minus for nodes with children, on the line to the parent.
        if (!node->Children.empty()) {
            const QPixmap mark = node->Expanded ? TreeMinusIcon(9) : TreePlusIcon(9);
            // At level 1 the mark is centred on x 31, over the line from 22 to 37, so it has to be
            // painted after the lines.
            const int cx = dx + PictureLeft(level) - kPictureLeft / 2 - 1;
            painter.drawPixmap(cx - mark.width() / 2, mid - mark.height() / 2, mark);
        }
    }
}

void TLab04TreeView::mousePressEvent(QMouseEvent* event) {
    TLab04Node* node = NodeAt(event->position().toPoint());
    if (!node) return;
    if (event->button() == Qt::LeftButton) {
        if (!node->Children.empty()) {
            // The flag lives in the tree's node, and Rows lists children of expanded nodes only,
            // so the rows must be collected again at once.
            node->Expanded = !node->Expanded;
            Relayout();
        }
    } else if (event->button() == Qt::RightButton) {
        emit nodeRightPressed(node);
    }
}
