#include "SetsLabs.h"

#include "LabRegistry.h"

void RegisterSetsLabs() {}
