#pragma once
// Registers the lab windows of this folder (codes 21-24).
void RegisterGameLabs();
