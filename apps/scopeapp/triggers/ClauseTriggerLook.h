#pragma once
// Hands this program's clause-trigger button colours and words to the shared clause dialog for
// its Scope layout; the program runs it at start-up, before any trigger dialog is built.

void InstallClauseTriggerLook();
