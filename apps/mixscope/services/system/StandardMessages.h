#pragma once
// The standard message boxes of the windows. Every box runs through the modal-dialog seam
// (core/seams/ModalDialogs.h).

#include <QMessageBox>
#include <QString>

class QWidget;

// Gives the box's standard buttons their translated texts and the box the "Arial" 10 font,
// runs it and gives the standard button clicked.
int ExecMessageBox(QMessageBox &box);

// "Protocol Analyzer" warning asking to save modified records: Save, Discard or Cancel.
QMessageBox::StandardButton AskSaveRecordChanges();

// True when no file exists at path, or the user chose to overwrite it.
bool ConfirmOverwrite(const QString &path, QWidget *parent);

// Message text of a file-save error code.
QString FileSaveErrorText(int code);

// Start-up: the warnings of the services below the windows (core/seams/UserWarnings.h) become
// warning boxes with an OK button and no parent, run through the modal-dialog seam.
void InstallWarningBoxes();
