/*
 * Builds the message box on the stack and runs it through modalDialogs(), returning that call's
 * result.
 */
#include "plugins/framework/dialog/PluginMessageBox.h"

#include "core/seams/ModalDialogs.h"

int ShowPluginMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    return modalDialogs().execMessageBox(box);
}
