#include "ExperimentLabs.h"

#include "Lab01.h"
#include "LabRegistry.h"

void RegisterExperimentLabs() {
    RegisterLab("01", [](QWidget* owner) { return new TfmLab01(owner); });
}
