#pragma once
// Registers the lab windows of this folder (codes 03).
void RegisterSetsLabs();
