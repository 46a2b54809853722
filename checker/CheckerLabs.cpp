#include "CheckerLabs.h"

#include "Lab99.h"
#include "LabRegistry.h"

void RegisterCheckerLabs() {
    RegisterLab("99", [](QWidget* owner) { return new TfmLab99(owner); });
}
