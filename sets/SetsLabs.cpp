/*
 * Binds code "03" to a factory creating TfmLab03 for its owner.
 */
#include "SetsLabs.h"

#include "Lab03.h"
#include "LabRegistry.h"

void RegisterSetsLabs() {
    RegisterLab("03", [](QWidget* owner) { return new TfmLab03(owner); });
}
