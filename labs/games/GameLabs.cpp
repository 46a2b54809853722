/*
 * Ties the lab codes 21 to 24 to small factories, each creating a new window for the owner passed
 * to it.
 */
#include "GameLabs.h"

#include "Lab21.h"
#include "Lab22.h"
#include "Lab23.h"
#include "Lab24.h"
#include "LabRegistry.h"

void RegisterGameLabs() {
    RegisterLab("21", [](QWidget* owner) { return new TfmLab21(owner); });
    RegisterLab("22", [](QWidget* owner) { return new TfmLab22(owner); });
    RegisterLab("23", [](QWidget* owner) { return new TfmLab23(owner); });
    RegisterLab("24", [](QWidget* owner) { return new TfmLab24(owner); });
}
