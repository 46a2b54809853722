/*
 * Joins the board, its tools and a paint box into one Qt control. Mouse events go to the tools,
 * and the board's change hooks call Redraw, which only marks the cached frame as stale. The next
 * paint rebuilds a stale frame and then draws over it what changes often: blinking selected
 * objects, hovered objects and the tool's rubber. Traces gather in a bitmap of their own that
 * lasts from frame to frame. Clearing, loading and stepping through the history first end the
 * construction under way.
 */
#include "QorGeo.h"

#include "Cursors.h"
#include "DrawingFile.h"
#include "Errors.h"
#include "Figure.h"
#include "GeoGrid.h"
#include "Measure.h"
#include "Modules.h"
#include "PaintBox.h"
#include "Point.h"
#include "QtCanvas.h"
#include "QtText.h"
#include "SoundModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace geo;

namespace {
constexpr int kBlinkMs = 100;
constexpr int kZoomMs = 50;
constexpr TColor kTraceColor = RGBColor(0xBB, 0x00, 0x00);
// The longest a step's sound holds the board, and how long it may take to
// start (no audio device: it never does).
constexpr int kSoundLimitMs = 30000;
constexpr int kSoundStartMs = 1000;

// The hourglass over the whole program while it lives, whatever ends the
// work it guards.
class TWaitCursor final {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. That is why
    // copying is deleted, and why nested guards work.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Gives the bytes the file system uses for the name. Board.FileName holds this form, so it has to
// go through QFile::decodeName to become a QString again.
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
} // namespace

TQorGeo::TQorGeo(QWidget* parent) : QWidget(parent), Box(new TPaintBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Box);
    Box->setAutoFillBackground(false);
    // A white board unless a holder gives it another colour.
    QPalette white = Box->palette();
    white.setColor(QPalette::Window, Qt::white);
    Box->setPalette(white);
    Box->setAttribute(Qt::WA_OpaquePaintEvent);

    TGeoTools::THost host;
    // The hook is looked up at each call, so a holder can replace OnMessage or OnAskText after
    // construction and the tools use the new one.
    host.Message = [this](const char* utf8) {
        if (OnMessage) OnMessage(QString::fromUtf8(utf8));
    };
    // Returns false without touching the text when there is no hook or the user cancels.
    host.AskText = [this](const char* caption, const char* prompt, std::string& text) {
        QString answer = ToQ(text);
        if (!OnAskText || !OnAskText(QString::fromUtf8(caption), QString::fromUtf8(prompt), answer))
            return false;
        text = FromQ(answer);
        return true;
    };
    // The target is remembered even while the box is hidden; the real pointer moves only when the
    // box is on screen, and in global coordinates.
    host.MovePointer = [this](int px, int py) {
        FPointerTarget = {px, py};
        if (Box->isVisible()) QCursor::setPos(Box->mapToGlobal(QPoint(px, py)));
    };
    host.ScreenCursor = [this](int cursor) { ShowScreenCursor(cursor); };
    host.ZoomTimer = [this](bool run) {
        if (run)
            ZoomTimer.start();
        else
            ZoomTimer.stop();
    };
    host.Hint = [this](const std::string& utf8) { ShowHint(U8(utf8)); };
    host.Overlay = [this] { Box->update(); };
    // The mouse and timer handlers below use Tools without a null check, so it is created before
    // they are connected.
    Tools = std::make_unique<TGeoTools>(Board, std::move(host));

    OnMessage = [this](const QString& text) { QMessageBox::warning(this, QString(), text); };
    OnAskText = [this](const QString& caption, const QString& prompt, QString& text) {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, text, &ok);
        if (ok) text = answer;
        return ok;
    };

    Board.OnObjectChanged = [this](TGeo&) { Redraw(); };
    Board.OnRedrawAll = [this] { Redraw(); };
    Board.OnRedo = [this](TGeo& last) { PlayCaption(last); };

    Box->OnPaint = [this](QPainter& p) { Paint(p); };
    Box->OnResize = [this](int w, int h) { Resized(w, h); };
    // The tool acts first, so a holder's hook sees the board as the tool left it. Moving and
    // releasing keep the same order.
    Box->OnMouseDown = [this](const TMouse& m) {
        Tools->Press(m);
        if (OnMouseDown) OnMouseDown(m);
    };
    Box->OnMouseMove = [this](const TMouse& m) {
        Tools->Move(m);
        if (OnMouseMove) OnMouseMove(m);
    };
    Box->OnMouseUp = [this](const TMouse& m) {
        Tools->Release(m);
        if (OnMouseUp) OnMouseUp(m);
    };

    BlinkTimer.setInterval(kBlinkMs);
    connect(&BlinkTimer, &QTimer::timeout, this, [this] {
        ++Board.BlinkCounter;
        // Marked objects change their look with the phase; they are drawn
        // over the frame at the next paint.
        if (!Board.Selection.empty()) Box->update();
    });
    BlinkTimer.start();
    ZoomTimer.setInterval(kZoomMs);
    connect(&ZoomTimer, &QTimer::timeout, this, [this] { Tools->ZoomTick(); });
    Tools->SetMode(0);
}

TQorGeo::~TQorGeo() {
    // The board's hooks point at this control; the objects outlive it only
    // inside Board, which goes with it.
    Board.OnObjectChanged = nullptr;
    Board.OnRedrawAll = nullptr;
    Board.OnRedo = nullptr;
}

void TQorGeo::SetMode(int mode) {
    Tools->SetMode(mode);
    // Read after the mode is set, because the cursor belongs to the tool that has just become
    // current.
    Box->ShowCursor(Tools->Table.Current().Cursor());
}

void TQorGeo::SetShowGrid(bool on) {
    Board.ShowGrid = on;
    Redraw();
}

void TQorGeo::SetShowAxes(bool on) {
    Board.ShowAxes = on;
    Redraw();
}

void TQorGeo::SetScale(double s) {
    // A scale the board does not report as a change costs no new frame; SetCenter works the same
    // way.
    if (Board.SetScale(s)) Redraw();
}

void TQorGeo::SetCenter(double x, double y) {
    if (Board.SetCenter(x, y)) Redraw();
}

// Nothing is drawn here. Qt merges pending updates, so a run of board changes ends in a single new
// frame.
void TQorGeo::Redraw() {
    FDirty = true;
    Box->update();
}

// Rebuilds the whole cached frame, in layers from the background up: traces, grid and axes, then
// the objects. Clears the stale mark at the end.
void TQorGeo::RenderFrame() {
    // An image of zero width or height is null and cannot be painted on, so the frame is at least
    // one pixel each way, while the board is told the real size.
    const int w = std::max(Box->width(), 1), h = std::max(Box->height(), 1);
    Board.SetClientSize(Box->width(), Box->height());
    const QColor back = Box->palette().color(QPalette::Window);
    Board.BackColor = RGBColor(back.red(), back.green(), back.blue());
    if (FFrame.size() != QSize(w, h)) FFrame = QImage(w, h, QImage::Format_RGB32);
    FFrame.fill(ToQColor(Board.BackColor));
    // A new trace bitmap starts white; otherwise it is kept, and the dots of earlier frames stay.
    if (TraceBitmap.size() != FFrame.size()) {
        TraceBitmap = QImage(w, h, QImage::Format_RGB32);
        TraceBitmap.fill(Qt::white);
    }
    QPainter p(&FFrame);
    p.setFont(Box->font());
    // Traced points leave a dot wherever the frame finds them.
    bool traces = false;
    {
        // The inner block ends this painter before the bitmap is used as a source below.
        QPainter tp(&TraceBitmap);
        tp.setPen(ToQColor(kTraceColor));
        for (const auto& object : Board.Objects) {
            if (object->Kind() != TGeoKind::Point || !object->Visible()) continue;
            const auto& pt = static_cast<const geo::TPoint&>(*object);
            if (!pt.Trace) continue;
            traces = true;
            const int x = Board.ToScreenX(pt.X), y = Board.ToScreenY(pt.Y);
            tp.drawEllipse(QRect(x - 1, y - 1, 3, 3));
        }
    }
    // The bitmap is opaque and covers the whole frame, so it must be drawn before the grid and the
    // objects.
    if (traces) p.drawImage(0, 0, TraceBitmap);
    TQtCanvas canvas(p);
    canvas.Font = CanvasFont();
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Width = Board.PenWidth;
    DrawGridAndAxes(Board, canvas);
    // The frame shows nothing hovered: the hover comes and goes over it.
    geo::TPoint* const hoverPoint = Board.HoverPoint;
    TFigure *const hoverFigure = Board.HoverFigure, *const secondFigure = Board.SecondFigure;
    TMeasure* const hoverMeasure = Board.HoverMeasure;
    Board.HoverPoint = nullptr;
    Board.HoverFigure = Board.SecondFigure = nullptr;
    Board.HoverMeasure = nullptr;
    Board.DrawObjects(canvas);
    Board.HoverPoint = hoverPoint;
    Board.HoverFigure = hoverFigure;
    Board.SecondFigure = secondFigure;
    Board.HoverMeasure = hoverMeasure;
    FDirty = false;
    ++FRenders;
}

TFont TQorGeo::CanvasFont() const {
    const QFont f = font();
    TFont t;
    t.Name = f.family().toStdString();
    // Qt reports -1 for a font set in pixels; the canvas font then keeps its default size.
    if (f.pointSize() > 0) t.Size = f.pointSize();
    t.Style = (f.bold() ? fsBold : fsNone) | (f.italic() ? fsItalic : fsNone);
    return t;
}

void TQorGeo::DrawOnFrame(const std::function<void(QPainter&)>& draw) {
    // A stale frame is rebuilt first, since a later rebuild would wipe out the new drawing. What
    // is drawn here lasts only until the next RenderFrame.
    if (FDirty || FFrame.size() != Box->size()) RenderFrame();
    {
        QPainter p(&FFrame);
        draw(p);
    }
    Box->update();
}

// Blinking and hovering need only this overlay pass, so the cached frame is reused and the full
// object list is not drawn again.
void TQorGeo::Paint(QPainter& p) {
    if (FDirty || FFrame.size() != Box->size()) RenderFrame();
    p.drawImage(0, 0, FFrame);
    TQtCanvas canvas(p);
    canvas.Font = CanvasFont();
    canvas.Pen.Width = Board.PenWidth;
    // Marked objects blink: drawn in the current phase over the frame
    // (filled shapes keep their hatch of the frame).
    for (TGeo* g : Board.Selection) {
        const TGeoKind k = g->Kind();
        if (k != TGeoKind::Polygon && k != TGeoKind::Krug && g->Shown()) g->Draw(canvas);
    }
    // What lies under the mouse, in the highlight colour.
    TGeo* const hovered[] = {Board.HoverFigure, Board.SecondFigure, Board.HoverMeasure, Board.HoverPoint};
    // The array's order is the drawing order, so a hovered point ends up on top of the figures and
    // the measure.
    for (TGeo* g : hovered)
        if (g && g->Shown()) g->Draw(canvas);
    Tools->DrawRubber(canvas);
}

void TQorGeo::Resized(int w, int h) {
    Board.SetClientSize(w, h);
    // A new size erases the traces, as an exposed board does.
    TraceBitmap = QImage();
    Redraw();
}

// Passing crDefault does not show the default arrow but returns to the cursor of the current tool.
void TQorGeo::ShowScreenCursor(int cursor) {
    FScreenCursor = cursor;
    Box->ShowCursor(cursor != crDefault ? cursor : Tools->Table.Current().Cursor());
}

void TQorGeo::ShowHint(const QString& text) {
    // Kept even without a status bar. With one, the text goes to the last label placed directly on
    // it, or to a plain status message when it has no label.
    FHint = text;
    if (!StatusBar) return;
    const auto labels = StatusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!labels.isEmpty())
        labels.back()->setText(text);
    else
        StatusBar->showMessage(text);
}

void TQorGeo::Clear() {
    // Ended first, while the objects the construction refers to still stand on the board.
    Tools->EndConstruction();
    Board.Clear();
    Redraw();
}

bool TQorGeo::LoadDrawing(const QString& path) {
    bool ok = true;
    {
        const TWaitCursor wait;
        Clear();
        try {
            // The geo prefix is needed: without it the name would find this member function and
            // not the loader.
            geo::LoadDrawing(Board, NativePath(path));
        } catch (const ELabError& e) {
            ok = false;
            // After a failed load the board still takes the file's name, and whatever objects it
            // holds by then count as protected. OnChange is not called in that case.
            Board.FileName = NativePath(path);
            Board.ProtectedCount = int(Board.Objects.size());
            if (OnMessage) OnMessage(QString::fromUtf8(e.what()));
        }
    }
    Redraw();
    if (ok && OnChange) OnChange();
    return ok;
}

bool TQorGeo::SaveDrawing(const QString& path) {
    const TWaitCursor wait;
    try {
        geo::SaveDrawing(Board, NativePath(path));
        return true;
    } catch (const ELabError& e) {
        if (OnMessage) OnMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

// A step back or forth ends the construction under way, whose points may
// have left the object list.
bool TQorGeo::Undo() {
    Tools->EndConstruction();
    return Board.Undo();
}

bool TQorGeo::Redo() {
    Tools->EndConstruction();
    return Board.Redo();
}

void TQorGeo::GoToStep(int n) {
    Tools->EndConstruction();
    Board.GoToStep(n);
}

void TQorGeo::RecomputeAll() {
    Board.RecomputeAll();
    Redraw();
}

// Runs when the board redoes a step. The caption of the step's last object is tried as a file name
// in the drawing's own folder: with the drawing /d/a and the caption b.wav, the file is /d/b.wav.
// Without such a file, or on a board without a file name, only the pending events are handled.
void TQorGeo::PlayCaption(TGeo& last) {
    if (!last.Caption.empty()) {
        const QString folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(Board.FileName))).path();
        const QString file = folder + '/' + ToQ(last.Caption);
        if (!Board.FileName.empty() && QFileInfo(file).isFile()) {
            ShowScreenCursor(kCursorSound);
            // Played to its end before the board goes on; a sound that does
            // not load, or no audio device, ends the wait at once. The sound
            // module is loaded on the first sound; a missing module is told
            // once.
            try {
                auto* play = reinterpret_cast<TPlaySoundFunction*>(
                    ModuleFunction(LABPLAYER_SOUND_MODULE, LABPLAYER_PLAY_SOUND));
                play(file.toUtf8().constData(), kSoundLimitMs, kSoundStartMs);
            } catch (const ELabError& e) {
                // Static, so one message serves all boards of the program.
                static bool told = false;
                if (!told && OnMessage) OnMessage(QString::fromUtf8(e.what()));
                told = true;
            }
            ShowScreenCursor(crDefault);
        }
    }
    // Lets the queued repaint show this step before the next one. Clicks and keys stay queued, so
    // no tool can act in the middle of a redo.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
