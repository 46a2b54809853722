#pragma once
// Registers the lab windows of this folder (codes 04).
void RegisterCombinatoricsLabs();
