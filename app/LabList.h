#pragma once
// Registers the labs of every folder.
void RegisterAllLabs();
