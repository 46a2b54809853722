#include "CombinatoricsLabs.h"

#include "LabRegistry.h"

void RegisterCombinatoricsLabs() {}
