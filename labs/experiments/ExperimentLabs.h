#pragma once
// Registers the lab windows of this folder (codes 01, 11, 15).
void RegisterExperimentLabs();
// Registers the labs of this folder held without a window in a batch run
// (code 01).
void RegisterExperimentBatchLabs();
