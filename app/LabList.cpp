#include "LabList.h"

#include "CheckerLabs.h"
#include "CombinatoricsLabs.h"
#include "ExperimentLabs.h"
#include "GameLabs.h"
#include "SetsLabs.h"
#include "TextLabs.h"

void RegisterAllLabs() {
    RegisterSetsLabs();
    RegisterExperimentLabs();
    RegisterCombinatoricsLabs();
    RegisterTextLabs();
    RegisterGameLabs();
    RegisterCheckerLabs();
}
