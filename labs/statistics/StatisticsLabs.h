#pragma once
// Registers the lab windows of this folder (codes 05 ... 10).
void RegisterStatisticsLabs();
