/*
 * Builds and updates the widgets that the two stacking dialogs have in common. StackForm::build
 * creates the mode buttons, pictures, models and tables under the dialog and puts them into the
 * grid; retranslate then fills in the texts and updateModeWidgets matches the enabled state to the
 * chosen mode. Both work through the pointers that build sets, so build has to run first. The free
 * functions make single parts: model cells, a table view, the warning label and a caption font
 * that fits a given width.
 */
#include "core/stacking/StackDialogParts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

// The item has no owner yet; a model takes it over once it is put into a row.
QStandardItem *StackCheckItem(bool ticked)
{
    auto *item = new QStandardItem;
    item->setCheckable(true);
    // Stops text editing only: the check box stays clickable, since ticking depends on the
    // checkable flag.
    item->setEditable(false);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QStandardItem *StackTextItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// The view does not take ownership of the model, so the caller must keep it alive as long as the
// view; build does so by giving both the same parent.
QTableView *StackDeviceTable(QWidget *parent, const char *name, QStandardItemModel *model, bool selectRows)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->verticalHeader()->hide();
    // Ticks still work with this setting, because the delegate gets the mouse event before the
    // edit triggers are looked at.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (selectRows)
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
    else
        view->setSelectionMode(QAbstractItemView::NoSelection);
    return view;
}

QLabel *StackWarningLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lbStackWarning"));
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    label->setFont(bold);
    QPalette warning = label->palette();
    // The colour is set per group, since one colour for the whole palette would keep the text red
    // on a disabled label.
    warning.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    warning.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    warning.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    label->setPalette(warning);
    return label;
}

// Tries the sizes from large to small and returns the first that fits. The comparison is strict:
// at a width of 100 a text 100 pixels wide counts as too wide and the next smaller size is tried.
QFont StackCaptionFont(const QString &left, const QString &right, int width)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    for (int points = 12; points >= 6; --points) {
        font.setPointSize(points);
        // Metrics describe the font as it was when they were made, so they are built anew for each
        // size.
        const QFontMetrics fm(font);
        if (fm.horizontalAdvance(left) < width && fm.horizontalAdvance(right) < width)
            return font;
    }
    // Reached when a text is too wide even at 6 points; the caller then gets 6 and the text may
    // overrun the width.
    font.setPointSize(6);
    return font;
}

// The dialog is the parent of everything made here and deletes it with itself. Both radio buttons
// share that parent, so Qt makes them exclude each other; neither is checked yet, and the caller
// picks the mode.
void StackForm::build(QDialog *dialog, QGridLayout *grid, const QString &singlePicture, const QString &stackPicture,
                      bool selectRows)
{
    raSingle = new QRadioButton(dialog);
    raSingle->setObjectName(QStringLiteral("raSingle"));
    lbImageSingle = new QLabel(dialog);
    lbImageSingle->setObjectName(QStringLiteral("lbImageSingle"));
    lbImageSingle->setPixmap(QPixmap(singlePicture));
    // No rows yet; the columns are tick, device and serial number, and the stack model adds the
    // stack order as a fourth.
    singleModel = new QStandardItemModel(0, 3, dialog);
    singleTable = StackDeviceTable(dialog, "m_DevListview", singleModel, selectRows);
    raStack = new QRadioButton(dialog);
    raStack->setObjectName(QStringLiteral("raStack"));
    lbStackConnection = new QLabel(dialog);
    lbStackConnection->setObjectName(QStringLiteral("lbStackConnection"));
    lbStackConnection->setWordWrap(true);
    lbImageStack = new QLabel(dialog);
    lbImageStack->setObjectName(QStringLiteral("lbImageStack"));
    lbImageStack->setPixmap(QPixmap(stackPicture));
    stackModel = new QStandardItemModel(0, 4, dialog);
    stackTable = StackDeviceTable(dialog, "m_DevListview_Stack", stackModel, selectRows);

    grid->addWidget(raSingle, 0, 0, 1, 2);
    grid->addWidget(lbImageSingle, 1, 0);
    grid->addWidget(singleTable, 1, 1);
    grid->addWidget(raStack, 2, 0, 1, 2);
    grid->addWidget(lbStackConnection, 3, 0, 1, 2);
    grid->addWidget(lbImageStack, 4, 0);
    grid->addWidget(stackTable, 4, 1);
    // Extra width goes to the tables in column 1, while the pictures in column 0 keep their size.
    grid->setColumnStretch(1, 1);
}

// May run again at a language change: it replaces texts and header labels and leaves the rows
// alone.
void StackForm::retranslate(QDialog *dialog)
{
    // Literal contexts, so that lupdate files these under the dialogs' own class.
    dialog->setWindowTitle(QCoreApplication::translate("cMultiDevDlg", "Select the device for stack"));
    raSingle->setText(QCoreApplication::translate("cMultiDevDlg", "Single Device Mode"));
    raStack->setText(QCoreApplication::translate("cMultiDevDlg", "Stack Mode"));
    lbStackConnection->setText(QCoreApplication::translate(
        "cMultiDevDlg", "(Please connect the MCX-MCX cables according to the following picture in order "
                        "to synchronize the stacked devices)"));
    const QString device = QCoreApplication::translate("cMultiDevDlg", "Device");
    const QString serial = QCoreApplication::translate("cMultiDevDlg", "Serial No.");
    singleModel->setHorizontalHeaderLabels({QString(), device, serial});
    stackModel->setHorizontalHeaderLabels({QString(), device, serial, QCoreApplication::translate("cMultiDevDlg", "Stack Order")});
}

// Looks at raStack alone, so a form with neither button checked is shown as single mode.
void StackForm::updateModeWidgets()
{
    const bool stack = raStack->isChecked();
    stackTable->setEnabled(stack);
    lbImageStack->setEnabled(stack);
    singleTable->setEnabled(!stack);
    lbImageSingle->setEnabled(!stack);
    lbStackConnection->setVisible(stack);
}
