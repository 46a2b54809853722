#pragma once
// Lab 24, "Диски": the base frame alone.
#include "Lab.h"

class TfmLab24 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab24(QWidget* owner = nullptr);
};
