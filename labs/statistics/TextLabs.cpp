/*
 * Ties code 10 to its window without including labs 05 to 09.
 */
#include "TextLabs.h"

#include "Lab10.h"
#include "LabRegistry.h"

void RegisterTextLabs() {
    RegisterLab("10", [](QWidget* owner) { return new TfmLab10(owner); });
}
