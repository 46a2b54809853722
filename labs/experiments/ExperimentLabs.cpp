#include "ExperimentLabs.h"

#include "LabRegistry.h"

void RegisterExperimentLabs() {}
