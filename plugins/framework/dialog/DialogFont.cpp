#include "plugins/framework/dialog/DialogFont.h"

#include <QFont>
#include <QString>
#include <QWidget>

void ApplyDialogFont(QWidget *dialog, const char *family, int pointSize)
{
    // Qt's font cache outlives the plug-in: the family text must be a copy on the heap, never a
    // QStringLiteral whose characters live in this library's read-only data.
    QFont font(QString::fromLatin1(family));
    font.setPointSize(pointSize);
    dialog->setFont(font);
}
