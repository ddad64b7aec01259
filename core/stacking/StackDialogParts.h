#pragma once
// Widgets both stacking dialogs build alike: the device tables' cells, the tables themselves,
// the red warning label and the bold caption font of the connection picture.

#include <QFont>
#include <QString>

class QDialog;
class QGridLayout;
class QLabel;
class QRadioButton;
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

// The upper part of both forms, rows 0 to 4 of the grid: the two modes with their pictures and
// device tables (object names as the forms give them).
struct StackForm
{
    QRadioButton *raSingle = nullptr;
    QRadioButton *raStack = nullptr;
    QLabel *lbImageSingle = nullptr;
    QLabel *lbStackConnection = nullptr;
    QLabel *lbImageStack = nullptr;
    QStandardItemModel *singleModel = nullptr;
    QStandardItemModel *stackModel = nullptr;
    QTableView *singleTable = nullptr;
    QTableView *stackTable = nullptr;

    void build(QDialog *dialog, QGridLayout *grid, const QString &singlePicture, const QString &stackPicture,
               bool selectRows);
    // The texts both forms carry, translated in the dialogs' context "cMultiDevDlg".
    void retranslate(QDialog *dialog);
    // The stack table and picture only in stack mode, the single ones only in single mode.
    void updateModeWidgets();
};
