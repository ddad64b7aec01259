#pragma once
// Analyser model ids, their families and the set of models with listed behaviour.

#include <QString>

// Family code of an analyser model id (the run-time's model id), or -1: the family (0-4) whose
// table in the shared model table lists it, else the family of the id range that holds it.
int DeviceFamilyOfModel(int modelId);

// Display name of a family code ("Unknown" for codes without one).
QString DeviceFamilyName(int familyCode);

// True for the models whose windows and tool bar take the listed model-dependent behaviour.
bool IsListedModel(int modelId);

// True when the kernel version text (major.minor.patch in decimal) holds the digit "5".
bool KernelVersionHasDigit5();
