/*
 * Calls the registration functions of the lab groups, seven for the window and three for batch
 * labs; main.cpp's routes do this before creating a lab by its code.
 */
#include "LabList.h"

#include "CheckerLabs.h"
#include "CombinatoricsLabs.h"
#include "ExperimentLabs.h"
#include "GameLabs.h"
#include "PanelLabs.h"
#include "SetsLabs.h"
#include "StatisticsLabs.h"

void RegisterAllLabs() {
    RegisterSetsLabs();
    RegisterExperimentLabs();
    RegisterCombinatoricsLabs();
    RegisterStatisticsLabs();
    RegisterGameLabs();
    RegisterPanelLabs();
    RegisterCheckerLabs();
}

void RegisterAllBatchLabs() {
    RegisterExperimentBatchLabs();
    RegisterCombinatoricsBatchLabs();
    RegisterStatisticsBatchLabs();
}
