#pragma once
// The oscilloscope program's standard one-button message box.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace dso {

// Title, the text left-aligned in a field of at least 50 characters, the icon and one "OK"
// button with the accept role, in Arial 10 points; run modally through the program's modal seam.
void ShowMessageBox(const QString &title, const QString &text, QMessageBox::Icon icon, QWidget *parent);

} // namespace dso
