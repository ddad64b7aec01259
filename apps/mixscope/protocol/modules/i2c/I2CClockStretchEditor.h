// The I2C settings page's clock-stretching editor: the trigger family's own dialog over a
// scratch I2C clause structure, so that the page and the trigger dialog edit the same way.
#pragma once

// Installs the editor behind the page's door (the program does it at start-up).
void InstallI2CClockStretchEditor();
