#include "LabList.h"

#include "CheckerLabs.h"
#include "CombinatoricsLabs.h"
#include "ExperimentLabs.h"
#include "GameLabs.h"
#include "SetsLabs.h"

void RegisterAllLabs() {
    RegisterSetsLabs();
    RegisterExperimentLabs();
    RegisterCombinatoricsLabs();
    RegisterGameLabs();
    RegisterCheckerLabs();
}
