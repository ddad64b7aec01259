/*
 * Creates the buttons and their row without a parent or connections. The caller adds the layout to
 * its dialog, which then owns the buttons, and connects them through ConnectDialogButtonRow. The
 * etched rule is painted separately, with the dialog's own painter.
 */
#include "plugins/framework/dialog/DialogButtonRow.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPainter>
#include <QWidget>

DialogButtonRow MakeDialogButtonRow(const QString &defaults, const QString &ok, const QString &cancel)
{
    DialogButtonRow row;
    row.defaults = new QPushButton(defaults);
    row.ok = new QPushButton(ok);
    row.cancel = new QPushButton(cancel);
    row.ok->setDefault(true);
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.defaults);
    // The stretch takes the spare width and so separates Default from the other two.
    row.layout->addStretch();
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

void DrawEtchedRule(QPainter &painter, const QWidget &widget, int x, int y)
{
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(x, y, widget.width() - 5, y);
    painter.setPen(Qt::white);
    painter.drawLine(x, y + 1, widget.width() - 5, y + 1);
}
