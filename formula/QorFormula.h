#pragma once
// The formula control of the lab windows: draws its formula at (4, 2), with
// " = " and the value when the show-value flag is set and the formula has
// no parameters; a click opens the formula editor on a copy, OK takes the
// result, Cancel keeps the formula; then clicked() is raised.
#include "Formula.h"

#include <QString>
#include <QWidget>
#include <memory>

class TQorFormula final : public QWidget {
    Q_OBJECT
public:
    explicit TQorFormula(QWidget* parent = nullptr);
    ~TQorFormula() override;

    TFormula& Formula() { return *FFormula; }
    const TFormula& Formula() const { return *FFormula; }

    void SetShowValue(bool show);
    bool ShowValue() const { return FShowValue; }
    // A display-only control raises clicked() without opening the editor.
    void SetEditable(bool editable) { FEditable = editable; }
    bool Editable() const { return FEditable; }

    // " = 42" as drawn, or empty when no value is shown.
    QString ValueText();
    // The room the formula takes in the control's font, from the control's
    // top-left corner (it is drawn at (4, 2)), the value text not counted.
    QSize FormulaSize();
    // Opens the editor as a click does (tests and keyboard use).
    void EditFormula();

    static constexpr unsigned kValueColor = 12233114;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<TFormula> FFormula;
    bool FShowValue = false;
    bool FEditable = true;
};
