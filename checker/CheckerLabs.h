#pragma once
// Registers the lab windows of this folder (codes 00, 99).
void RegisterCheckerLabs();
