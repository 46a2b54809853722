#pragma once
// Registers the labs of every folder.
void RegisterAllLabs();
// Registers the labs a batch run holds without a window.
void RegisterAllBatchLabs();
