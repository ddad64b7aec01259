#pragma once

class QWidget;

// Gives a plug-in dialog its resource font (family and point size).
void ApplyDialogFont(QWidget *dialog, const char *family, int pointSize);
