/*
 * Shows the report columns as tick boxes under one parent box and turns the ticks into a 64-bit
 * mask. The constructor fills the tree from the mask it is given and connects the change signal
 * last. After that, a change by the user passes a parent's tick down to the columns, recomputes
 * the parent from them and hands the rebuilt mask to the bar.
 */
#include "apps/mixscope/logicanalyser/SearchColSelWidget.h"

#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const char kTreeStyle[] =
    "QTreeView::indicator:checked { image: url(:/image/res/checkbox_checked.png); }"
    "QTreeView::indicator:indeterminate { image: url(:/image/res/checkbox_tristate.png); }"
    "QTreeView::indicator { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(200, 229, 255), "
    "stop:1 white); width: 14px; height: 14px; border: 1px solid gray; }";
}

SearchColSelWidget::SearchColSelWidget(const QStringList &columnNames, uint64_t mask, AdvSearchWidget *bar)
    : SearchPopup(bar), m_pBar(bar)
{
    setObjectName(QStringLiteral("SearchColSelWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(390, 299);
    setFont(QFont(QStringLiteral("Arial")));
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(5);
    verticalLayout_2->setContentsMargins(5, 5, 5, 5);
    twColumnSelection = new QTreeWidget(this);
    twColumnSelection->setObjectName(QStringLiteral("twColumnSelection"));
    twColumnSelection->header()->hide();
    twColumnSelection->setStyleSheet(QLatin1String(kTreeStyle));
    verticalLayout_2->addWidget(twColumnSelection);

    auto *top = new QTreeWidgetItem(twColumnSelection, QStringList(tr("Report Column")));
    top->setFlags(top->flags() | Qt::ItemIsUserCheckable);
    for (int n = 0; n < columnNames.size(); ++n) {
        auto *child = new QTreeWidgetItem(top, QStringList(columnNames[n]));
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        // Columns 64 apart share a mask bit, so column 64 starts with the same tick as column 0.
        child->setCheckState(0, ((mask >> (n % 64)) & 1) ? Qt::Checked : Qt::Unchecked);
    }
    UpdateParentState(top);
    top->setExpanded(true);

    // Up to here the flag is true and the slot unconnected, so filling the tree sends no mask to
    // the bar.
    m_fUpdating = false;
    setFocus();
    connect(twColumnSelection, &QTreeWidget::itemChanged, this, &SearchColSelWidget::on_TreeItemChanged);
}

void SearchColSelWidget::UpdateParentState(QTreeWidgetItem *top)
{
    int ticked = 0;
    for (int i = 0; i < top->childCount(); ++i)
        ticked += top->child(i)->checkState(0) == Qt::Checked;
    // Without the count check a tree with no columns would look fully ticked, as 0 equals 0; it
    // becomes unticked instead. Two ticks out of three give the partial state.
    if (top->childCount() > 0 && ticked == top->childCount())
        top->setCheckState(0, Qt::Checked);
    else if (ticked == 0)
        top->setCheckState(0, Qt::Unchecked);
    else
        top->setCheckState(0, Qt::PartiallyChecked);
}

void SearchColSelWidget::on_TreeItemChanged(QTreeWidgetItem *pItem, int)
{
    if (m_fUpdating || !pItem)
        return;
    // The states set below would otherwise emit itemChanged and enter this slot again.
    const QSignalBlocker block(twColumnSelection);
    const Qt::CheckState state = pItem->checkState(0);
    // A column item has no children, so its tick passes nothing down. A partial state is not
    // copied, since it does not say which columns are ticked.
    if (state != Qt::PartiallyChecked)
        for (int i = 0; i < pItem->childCount(); ++i)
            pItem->child(i)->setCheckState(0, state);
    for (int t = 0; t < twColumnSelection->topLevelItemCount(); ++t)
        UpdateParentState(twColumnSelection->topLevelItem(t));
    // Built afresh from the ticks: columns 0 and 2 give 1 | 4 = 5.
    uint64_t mask = 0;
    if (QTreeWidgetItem *top = twColumnSelection->topLevelItem(0))
        for (int n = 0; n < top->childCount(); ++n)
            if (top->child(n)->checkState(0) == Qt::Checked)
                mask |= 1ULL << (n % 64);
    m_pBar->SetColumnMask(mask);
}
