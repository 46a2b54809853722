#pragma once
// Registers the labs of the panel folder (14) with the lab registry.
void RegisterPanelLabs();
