#pragma once
// The lab window's save dialog, made when it is first shown or asked for
// its files: building a file dialog costs a good part of a window's
// start-up and writes Qt's settings file, which a batch run must not do.
// Files chosen before then are kept and given to the dialog, in order, when
// it is made, so that it starts where it would have been.
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

class TSaveDialog final {
public:
    explicit TSaveDialog(QWidget* parent) : Parent(parent) {}
    void selectFile(const QString& file);
    QStringList selectedFiles();
    int exec();
    bool Made() const { return Dialog != nullptr; }

private:
    QFileDialog& Get();

    QWidget* Parent;               // owns the dialog once made
    QFileDialog* Dialog = nullptr; // not owned
    QStringList Pending;           // chosen before the dialog was made
};
