#pragma once
// Puts the logging status dialog behind the capture controller's status door: every capture
// engine that starts logging gets an LaLogStatus of its own.

// Installs the factory; the program calls it once at start-up.
void RegisterLaLogStatusForCapture();
