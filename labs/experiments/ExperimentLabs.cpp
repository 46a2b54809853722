#include "ExperimentLabs.h"

#include "Lab01.h"
#include "Lab02.h"
#include "LabRegistry.h"

void RegisterExperimentLabs() {
    RegisterLab("01", [](QWidget* owner) { return new TfmLab01(owner); });
    RegisterLab("02", [](QWidget* owner) { return new TfmLab02(owner); });
}
