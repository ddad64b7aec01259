#pragma once
// Registers the protocol-analyser window as the main window's protocol-analyser kind. The
// program entry calls it once at start-up, before the main window adds its first window.

void RegisterPaSubWindow();
