#include "GameLabs.h"

#include "Lab21.h"
#include "Lab24.h"
#include "LabRegistry.h"

void RegisterGameLabs() {
    RegisterLab("21", [](QWidget* owner) { return new TfmLab21(owner); });
    RegisterLab("24", [](QWidget* owner) { return new TfmLab24(owner); });
}
