#pragma once
// What the label and capture panels share of their look: their pictures, which live in this
// module's resource file (a static library's resources are registered only when asked for, so
// every panel asks before it paints), and the forms' face.

#include <QFont>

void InitPanelPictures();

// "Arial" at the given point size (the application's size for -1).
QFont ArialFont(int points = -1);
