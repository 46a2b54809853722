#pragma once
// Registers the text statistics lab (code 10).
void RegisterTextLabs();
