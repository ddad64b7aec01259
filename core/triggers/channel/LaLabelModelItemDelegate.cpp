/*
 * Draws each row of the trigger label table and lets the user change its third column. The row's
 * kind, read from the model through its roles, decides both: kind 0 shows condition icons and
 * opens a menu, kinds 1 and 2 show and edit a text pattern. A menu choice goes straight to the
 * model, while typed text travels by commitData to the view, which calls setModelData. Both paths
 * end in closeEditor, on which the view disposes of the editor.
 */
#include "core/triggers/channel/LaLabelModelItemDelegate.h"

#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/LaTrigButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTableView>

// Needs a table view that already has its model: without one the function returns and the widths
// stay as they were, so call it after setModel.
void FitLabelColumns(QAbstractItemView *table, const QFont &font)
{
    auto *view = qobject_cast<QTableView *>(table);
    if (!view || !view->model())
        return;
    const QFontMetrics fm(font);
    const int widths[3] = {15 * fm.horizontalAdvance(QLatin1Char('M')),
                           fm.horizontalAdvance(LaLabelModel::tr("Channel")) + 15,
                           15 * fm.horizontalAdvance(QLatin1Char('M'))};
    // Stops at the model's own column count, so a model with fewer than three columns is not asked
    // for a missing one.
    for (int c = 0; c < 3 && c < view->model()->columnCount(); ++c)
        view->setColumnWidth(c, widths[c]);
}

LaLabelModelItemDelegate::LaLabelModelItemDelegate(LaLabelModel *model, QAbstractItemView *view, QObject *parent)
    : QStyledItemDelegate(parent), m_pModel(model), m_pView(view)
{
}

void LaLabelModelItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const int kind = index.data(LaLabelModel::KindRole).toInt();
    const bool valueRow = kind == 1 || kind == 2;
    // A darker() factor below 100 lightens, so 90 gives a paler blue as the unselected background.
    QBrush brush(QColor(200, 229, 255).darker(90));
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled
                                               ? (option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive)
                                               : QPalette::Disabled;
        brush = option.palette.brush(group, QPalette::Highlight);
    }
    // Value rows are shaded after the selection colour is chosen, so they stay distinct from
    // channel rows even when selected.
    if (valueRow && brush.color().isValid())
        brush.setColor(brush.color().darker(110));
    painter->save();
    painter->fillRect(option.rect, brush);
    const QRect text = option.rect.adjusted(5, 0, 0, 0);
    // Columns 0 and 1 are text for every kind. Column 2 is text for value rows and a pixmap for
    // channels; for other kinds just the background is painted.
    if (index.column() < 2 || valueRow) {
        QFont font = option.font;
        if (valueRow && index.column() < 2)
            font.setItalic(true);
        painter->setFont(font);
        const QString s = index.column() < 2 ? index.data(Qt::DisplayRole).toString()
                                             : index.data(LaLabelModel::ValueTextRole).toString();
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, s);
    } else if (kind == 0) {
        const QPixmap strip = index.data(LaLabelModel::ConditionIconsRole).value<QPixmap>();
        painter->drawPixmap(text.left(), text.top() + (text.height() - strip.height()) / 2, strip);
    }
    painter->restore();
}

void LaLabelModelItemDelegate::FillConditionMenu(QMenu *menu, int row) const
{
    for (int code = 0; code < 6; ++code) {
        QAction *action = menu->addAction(QIcon(ChannelConditionIcon(code)), QString::fromLatin1(ChannelConditionText(code)));
        // Row and code share one integer, since the action carries a single value: row 3 with code
        // 4 gives 772, which on_MenuClicked splits into 772 / 256 = 3 and 772 % 256 = 4. Codes
        // must stay below 256.
        action->setData(row * 256 + code);
    }
    menu->adjustSize();
    connect(menu, &QMenu::triggered, this, &LaLabelModelItemDelegate::on_MenuClicked);
}

// The menu itself serves as the editor of a channel row. Returning null for other kinds leaves the
// cell without an editor.
QWidget *LaLabelModelItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    const int kind = index.data(LaLabelModel::KindRole).toInt();
    if (kind == 0) {
        auto *menu = new QMenu(parent);
        FillConditionMenu(menu, index.row());
        return menu;
    }
    if (kind == 1 || kind == 2) {
        auto *edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::editingFinished, this, &LaLabelModelItemDelegate::on_EditFinished);
        connect(edit, &QLineEdit::returnPressed, this, &LaLabelModelItemDelegate::on_EditFinished);
        return edit;
    }
    return nullptr;
}

void LaLabelModelItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *menu = qobject_cast<QMenu *>(editor)) {
        if (m_pView) {
            const QRect cell = m_pView->visualRect(index);
            // A menu is a window of its own, so the cell's corner must be turned from viewport
            // into global coordinates to drop the menu just below the cell.
            menu->move(m_pView->viewport()->mapToGlobal(cell.bottomLeft()));
        }
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(index.data(LaLabelModel::ValueTextRole).toString());
        edit->setToolTip(LaLabelModel::SyntaxToolTip());
    }
}

void LaLabelModelItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // A channel row's menu has stored its choice already.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void LaLabelModelItemDelegate::on_MenuClicked(QAction *pAction)
{
    auto *menu = qobject_cast<QMenu *>(sender());
    if (!pAction || !m_pModel)
        return;
    const int data = pAction->data().toInt();
    // The row comes from the action, not from the view's current index, and column 2 is the one
    // that holds the condition. The choice is stored before the editor is closed.
    m_pModel->setData(m_pModel->index(data / 256, 2), data % 256, Qt::EditRole);
    if (menu)
        emit closeEditor(menu, QAbstractItemDelegate::NoHint);
}

void LaLabelModelItemDelegate::on_EditFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    // Return fires both signals: the edit is committed and closed once.
    disconnect(edit, nullptr, this, nullptr);
    // The order matters: the view must read the text while the editor still exists, and
    // closeEditor gives it up.
    emit commitData(edit);
    emit closeEditor(edit, QAbstractItemDelegate::NoHint);
}
