/*
 * Ties each lab code to a factory that makes a new lab window with the owner it is given. The
 * lambdas capture nothing, so they stay valid after this function returns.
 */
#include "ExperimentLabs.h"

#include "Lab01.h"
#include "Lab02.h"
#include "Lab11.h"
#include "Lab12.h"
#include "Lab15.h"
#include "LabRegistry.h"

void RegisterExperimentLabs() {
    RegisterLab("01", [](QWidget* owner) { return new TfmLab01(owner); });
    RegisterLab("02", [](QWidget* owner) { return new TfmLab02(owner); });
    RegisterLab("11", [](QWidget* owner) { return new TfmLab11(owner); });
    RegisterLab("12", [](QWidget* owner) { return new TfmLab12(owner); });
    RegisterLab("15", [](QWidget* owner) { return new TfmLab15(owner); });
}
