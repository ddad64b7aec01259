#pragma once

#include <QString>

class QWidget;

// Runs the working-directory dialog at current (through the modal-dialog seam) and gives the
// folder accepted, or an empty text. With initial set the dialog is titled for the first choice
// and the folder accepted is also stored as the working directory (the property cache refilled).
QString SelectWorkingDirectory(const QString &current, QWidget *parent, bool initial);
