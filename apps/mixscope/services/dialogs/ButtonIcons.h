#pragma once

class QWidget;

// Drops the icons of root's buttons whose picture the program does not carry, so that those
// buttons show their text instead of an empty face.
void DropMissingButtonIcons(QWidget *root);
