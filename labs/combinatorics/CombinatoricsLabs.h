#pragma once
// Registers the lab windows of this folder (codes 04).
void RegisterCombinatoricsLabs();
// Registers the labs of this folder held without a window in a batch run
// (code 04).
void RegisterCombinatoricsBatchLabs();
