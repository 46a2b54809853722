#include "CheckerLabs.h"

#include "LabRegistry.h"

void RegisterCheckerLabs() {}
