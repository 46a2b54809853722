#pragma once
// The drawing board control: a paint box over a TGeoBoard on which the
// learner constructs with the mouse tools of TGeoTools. It caches the
// drawing in a frame image, so a repaint of an unchanged board copies the
// frame without drawing the objects; the rubber band of a construction and
// the blink of marked objects are drawn over the frame. Undo and redo step
// through the construction, and a redone step whose caption names a sound
// file beside the drawing plays it.
#include "Canvas.h"
#include "GeoBoard.h"
#include "GeoTools.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QStatusBar;
class TPaintBox;

class TQorGeo final : public QWidget {
public:
    explicit TQorGeo(QWidget* parent = nullptr);
    ~TQorGeo() override;

    // The model: objects, lists, view and colours (the labs read and write
    // Objects, ProtectedCount, FillColor, PieceColor and ShowGrid here).
    geo::TGeoBoard Board;
    std::unique_ptr<geo::TGeoTools> Tools;

    // Fired after a drawing file has been loaded.
    std::function<void()> OnChange;
    // The mouse events, passed on to the holder after the tools handled them.
    std::function<void(const TMouse&)> OnMouseDown, OnMouseMove, OnMouseUp;
    // Where tool hints go (its last panel's text); none by default.
    QStatusBar* StatusBar = nullptr;
    // Messages and the one-line input; message boxes and an input dialog
    // unless a holder (or a test) sets its own.
    std::function<void(const QString&)> OnMessage;
    std::function<bool(const QString& caption, const QString& prompt, QString& text)> OnAskText;

    // ---- operations ----
    void SetMode(int mode);
    int Mode() const { return Tools->Mode(); }
    void SetShowGrid(bool on);
    void SetShowAxes(bool on);
    int ToScreenX(double x) const { return Board.ToScreenX(x); }
    int ToScreenY(double y) const { return Board.ToScreenY(y); }
    double ToWorldX(int px) const { return Board.ToWorldX(px); }
    double ToWorldY(int py) const { return Board.ToWorldY(py); }
    void SetScale(double s);
    void SetCenter(double x, double y);
    // Draws the whole drawing anew into the frame and shows it.
    void Redraw();
    void Clear();
    // True when the file read to its end; else the message (with the line
    // number) was shown and the objects read so far stay.
    bool LoadDrawing(const QString& path);
    bool SaveDrawing(const QString& path);
    bool Undo();
    bool Redo();
    void GoToStep(int n);
    void RecomputeAll();
    std::string RegionCode(double x, double y) const { return Board.RegionCode(x, y); }
    geo::TFigure* HitRegionFigure(int px, int py) const { return Board.HitRegionFigure(px, py); }
    geo::TPoint* SelectedPoint(int n) const { return Board.SelectedPoint(n); }
    geo::TFigureLine* SelectedLine(int n) const { return Board.SelectedLine(n); }
    geo::TCircle* SelectedCircle(int n) const { return Board.SelectedCircle(n); }
    void DeselectAll() { Board.DeselectAll(); }
    void ShowHint(const QString& text);

    // ---- for holders and tests ----
    TPaintBox* PaintBox() const { return Box; }
    const QString& Hint() const { return FHint; }
    // Draws the frame now (what Redraw leaves to the next paint).
    void RenderFrame();
    // Draws straight onto the shown frame, not into the drawing (marks of a
    // lab): what is drawn stays until the board is next redrawn. A frame
    // that is due is rendered first.
    void DrawOnFrame(const std::function<void(QPainter&)>& draw);
    const QImage& Frame() const { return FFrame; }
    // How often the objects were drawn into the frame.
    int FrameRenders() const { return FRenders; }
    // Where the tools last moved the mouse pointer, in the box's pixels.
    QPoint PointerTarget() const { return FPointerTarget; }
    QTimer BlinkTimer, ZoomTimer;

private:
    void Paint(QPainter& p);
    void Resized(int w, int h);
    void PlayCaption(geo::TGeo& last);
    void ShowScreenCursor(int cursor);
    // The control's font as the objects draw with it.
    TFont CanvasFont() const;

    TPaintBox* Box;
    QImage FFrame;      // the drawing as last rendered
    QImage TraceBitmap; // the dots traced points leave
    bool FDirty = true; // the frame must be rendered before it is shown
    int FRenders = 0;
    int FScreenCursor = 0;
    QString FHint;
    QPoint FPointerTarget{-1, -1};
};
