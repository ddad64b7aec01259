#pragma once
// Installs the transition report as the logic-analyser window's transition-report maker. The
// report the maker makes is a child of the window: it goes with the window, after the waveform
// area whose capture lists and label table it reads and which live as long as the window.

void RegisterTransitionReport();
