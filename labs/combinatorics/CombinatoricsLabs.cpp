/*
 * Registers lab 04 with a function that creates its window.
 */
#include "CombinatoricsLabs.h"

#include "Lab04.h"
#include "LabRegistry.h"

void RegisterCombinatoricsLabs() {
    RegisterLab("04", [](QWidget* owner) { return new TfmLab04(owner); });
}
