#include "GameLabs.h"

#include "Lab24.h"
#include "LabRegistry.h"

void RegisterGameLabs() {
    RegisterLab("24", [](QWidget* owner) { return new TfmLab24(owner); });
}
