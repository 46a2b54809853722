#pragma once
// Registers the lab windows of this folder (codes 01, 11, 15).
void RegisterExperimentLabs();
