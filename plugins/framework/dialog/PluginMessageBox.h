#pragma once
// The message boxes of the plug-ins' dialogs and controls. They run through the suite's modal
// door, so a test host scripts them instead of blocking on them.

#include <QMessageBox>
#include <QString>

class QWidget;

// Shows a box with one OK button; returns the button clicked.
int ShowPluginMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
