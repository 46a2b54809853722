#pragma once
// Registers the lab windows of this folder (codes 05 ... 10).
void RegisterStatisticsLabs();
// Registers the labs of this folder held without a window in a batch run
// (codes 05 ... 10).
void RegisterStatisticsBatchLabs();
