#pragma once
// The program's numbered fonts (0-2); every number is "Arial" 10 until the settings dialogs set them.

#include <QFont>

QFont UserFont(int index);
