#pragma once
// TConditionStrip: the strip above the page area of an experiment lab with
// the condition's check box "Условие: <name>", sized to its caption and
// centred.
#include <QFrame>

class QCheckBox;

class TConditionStrip final : public QFrame {
    Q_OBJECT
public:
    explicit TConditionStrip(QWidget* parent = nullptr);
    // Captions the box "Условие: " + name (UTF-16 text) and re-centres it.
    void SetName(const QString& name);
    bool Checked() const;
    void SetChecked(bool on);

    QCheckBox* cbCondition = nullptr;

signals:
    void toggled(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Centre();
};
