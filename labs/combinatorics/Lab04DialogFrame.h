#pragma once
// The frame that the branch and the combination dialogs share: a header,
// the lab's element strip (60 high, marks shown) and a row for buttons.
#include <QString>

#include <string>

class QDialog;
class QHBoxLayout;
class TLab04Model;
class TLab04Strip;

// Builds the frame into `dialog` (700 x 127); returns the button row.
QHBoxLayout* BuildLab04DialogFrame(QDialog& dialog, const QString& caption, const QString& header,
                                   TLab04Strip*& strip, const TLab04Model& model);
// Marks of a freshly opened dialog: 255 blanks.
std::string NoLab04Marks();
