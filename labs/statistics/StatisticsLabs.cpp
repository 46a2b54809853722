/*
 * Ties each lab code to a factory that builds its window under the given owner.
 */
#include "StatisticsLabs.h"

#include "Lab05.h"
#include "Lab06.h"
#include "Lab07.h"
#include "Lab08.h"
#include "Lab09.h"
#include "Lab10.h"
#include "LabRegistry.h"

void RegisterStatisticsLabs() {
    // The window is built only when the lambda is called, which returns a raw pointer.
    RegisterLab("05", [](QWidget* owner) { return new TfmLab05(owner); });
    RegisterLab("06", [](QWidget* owner) { return new TfmLab06(owner); });
    RegisterLab("07", [](QWidget* owner) { return new TfmLab07(owner); });
    RegisterLab("08", [](QWidget* owner) { return new TfmLab08(owner); });
    RegisterLab("09", [](QWidget* owner) { return new TfmLab09(owner); });
    RegisterLab("10", [](QWidget* owner) { return new TfmLab10(owner); });
}
