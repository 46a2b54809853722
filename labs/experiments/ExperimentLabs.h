#pragma once
// Registers the lab windows of this folder (codes 01).
void RegisterExperimentLabs();
