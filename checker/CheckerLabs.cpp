/*
 * Ties codes 00 and 99 to factories that build their windows on demand.
 */
#include "CheckerLabs.h"

#include "Lab00.h"
#include "Lab99.h"
#include "LabRegistry.h"

void RegisterCheckerLabs() {
    RegisterLab("00", [](QWidget* owner) { return new TfmLab00(owner); });
    RegisterLab("99", [](QWidget* owner) { return new TfmLab99(owner); });
}
