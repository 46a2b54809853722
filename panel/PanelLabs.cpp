/*
 * Ties the number "14" to a factory for its form.
 */
#include "PanelLabs.h"

#include "Lab14.h"
#include "LabRegistry.h"

void RegisterPanelLabs() {
    RegisterLab("14", [](QWidget* owner) { return new TfmLab14(owner); });
}
