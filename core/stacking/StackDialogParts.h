#pragma once
// Widgets both stacking dialogs build alike: the device tables' cells, the tables themselves,
// the red warning label and the bold caption font of the connection picture.

#include <QFont>
#include <QString>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

QStandardItem *StackCheckItem(bool ticked);
QStandardItem *StackTextItem(const QString &text);
// A read-only table without row headers; selectRows: clicks select whole rows, else nothing.
QTableView *StackDeviceTable(QWidget *parent, const char *name, QStandardItemModel *model, bool selectRows);
// Bold Arial 10, red while active or inactive and grey when disabled.
QLabel *StackWarningLabel(QWidget *parent);
// Bold Arial at the largest size from 12 down to 6 at which both texts are narrower than width.
QFont StackCaptionFont(const QString &left, const QString &right, int width);
