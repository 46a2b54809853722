#include "StatisticsLabs.h"

#include "Lab05.h"
#include "Lab06.h"
#include "Lab10.h"
#include "LabRegistry.h"

void RegisterStatisticsLabs() {
    RegisterLab("05", [](QWidget* owner) { return new TfmLab05(owner); });
    RegisterLab("06", [](QWidget* owner) { return new TfmLab06(owner); });
    RegisterLab("10", [](QWidget* owner) { return new TfmLab10(owner); });
}
