#pragma once
// What the label and capture panels share of their look: the forms' face. (Their pictures are
// the suite's one picture resource: InitPictures() in common/pictures.)

#include <QFont>

// "Arial" at the given point size (the application's size for -1).
QFont ArialFont(int points = -1);
