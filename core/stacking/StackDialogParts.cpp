#include "core/stacking/StackDialogParts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

QStandardItem *StackCheckItem(bool ticked)
{
    auto *item = new QStandardItem;
    item->setCheckable(true);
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

QTableView *StackDeviceTable(QWidget *parent, const char *name, QStandardItemModel *model, bool selectRows)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->verticalHeader()->hide();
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
    warning.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    warning.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    warning.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    label->setPalette(warning);
    return label;
}

QFont StackCaptionFont(const QString &left, const QString &right, int width)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    for (int points = 12; points >= 6; --points) {
        font.setPointSize(points);
        const QFontMetrics fm(font);
        if (fm.horizontalAdvance(left) < width && fm.horizontalAdvance(right) < width)
            return font;
    }
    font.setPointSize(6);
    return font;
}
