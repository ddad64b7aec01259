// The window's "Navigator" dock: the navigator tree shows the statistics list of the current
// table, the statistics tree the sub-list of the navigator item selected, and the range controls
// switch both to the records of a range of record numbers.
//
// A statistics list is flat: every node is followed by its child entries (its child count says
// how many), recursively. Each tree item carries in column 0 under the user role its list index
// (upper 16 bits) and the index of the navigator node whose sub-list it belongs to (lower 16
// bits; 0xFFFF for the navigator's own items), which is what the statistics side list reads
// back. Refreshes never rebuild a tree that has items: they add what is new and rewrite the
// counts, so that the user's expansion and selection stay.
#include "apps/mixscope/protocol/window/PaStatisticsPart.h"

#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMutexLocker>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>
#include <vector>

namespace pa_statistics_panel {

constexpr uint32_t kNavigatorParent = 0xFFFF;

QString CountText(int32_t value) { return value < 0 ? QString() : QStringLiteral("%1").arg(value); }

uint32_t PackedIndex(int index, int parent) { return (uint32_t(index) << 16) | (uint32_t(parent) & 0xFFFF); }

uint32_t ItemValue(const QTreeWidgetItem *item) { return item->data(0, Qt::UserRole).toUInt(); }

int ChildEntries(const PAStatItem &node) { return node.parentId > 0 ? node.parentId : 0; }

QTreeWidgetItem *NewItem(const PAStatList &list, int i, int parent)
{
    const PAStatItem &node = list.at(i);
    auto *item = new QTreeWidgetItem(
        QStringList{QString::fromLatin1(node.szName, int(qstrnlen(node.szName, sizeof node.szName))),
                    CountText(node.value1), CountText(node.value2)});
    item->setData(0, Qt::UserRole, PackedIndex(i, parent));
    return item;
}

// Items for count nodes of list from start (each with its child entries below it), added to the
// tree's top level or below parentItem; the index after the last node used.
int BuildStatisticsItems(QTreeWidget *tree, QTreeWidgetItem *parentItem, const PAStatList &list, int start,
                         int count, int parent)
{
    int i = start;
    while (i < list.size() && count > 0) {
        QTreeWidgetItem *item = NewItem(list, i, parent);
        const int n = ChildEntries(list.at(i));
        i = n != 0 ? BuildStatisticsItems(nullptr, item, list, i + 1, n, parent) : i + 1;
        if (parentItem)
            parentItem->addChild(item);
        else
            tree->addTopLevelItem(item);
        --count;
    }
    return i;
}

int CountSubtreeItems(const QTreeWidgetItem *item)
{
    int n = 1;
    for (int c = 0; c < item->childCount(); ++c)
        n += CountSubtreeItems(item->child(c));
    return n;
}

int CountTreeItems(const QTreeWidget *tree)
{
    int n = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        n += CountSubtreeItems(tree->topLevelItem(i));
    return n;
}

// The tree's items in pre-order (each item before its children): item k is what the walk
// NthTreeItem (tree, k) finds, gathered in one pass.
void PreOrder(QTreeWidgetItem *item, std::vector<QTreeWidgetItem *> &out)
{
    out.push_back(item);
    for (int c = 0; c < item->childCount(); ++c)
        PreOrder(item->child(c), out);
}

std::vector<QTreeWidgetItem *> PreOrder(QTreeWidget *tree)
{
    std::vector<QTreeWidgetItem *> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        PreOrder(tree->topLevelItem(i), out);
    return out;
}

// Target takes the source's children it lacks (copies), then the same for every common child,
// and the source's user value.
void SyncTreeItem(const QTreeWidgetItem *source, QTreeWidgetItem *target)
{
    for (int c = target->childCount(); c < source->childCount(); ++c)
        target->addChild(source->child(c)->clone());
    const int common = std::min(source->childCount(), target->childCount());
    for (int c = 0; c < common; ++c)
        SyncTreeItem(source->child(c), target->child(c));
    target->setData(0, Qt::UserRole, source->data(0, Qt::UserRole));
}

// The tree grows to the list's shape without losing an item (or its expansion).
void MergeStatisticsTree(QTreeWidget *tree, const PAStatList &list, int parent)
{
    QTreeWidgetItem built;
    BuildStatisticsItems(nullptr, &built, list, 0, int(list.size()), parent);
    for (int i = tree->topLevelItemCount(); i < built.childCount(); ++i)
        tree->addTopLevelItem(built.child(i)->clone());
    const int common = std::min(tree->topLevelItemCount(), built.childCount());
    for (int i = 0; i < common; ++i)
        SyncTreeItem(built.child(i), tree->topLevelItem(i));
}

void FillStatisticsTree(QTreeWidget *tree, const PAStatList *list, int parent)
{
    if (!list) {
        tree->clear();
        return;
    }
    if (list->isEmpty())
        tree->clear();
    if (tree->topLevelItemCount() > 0 && list->size() != CountTreeItems(tree)) {
        tree->setUpdatesEnabled(false);
        MergeStatisticsTree(tree, *list, parent);
        tree->setUpdatesEnabled(true);
    } else if (tree->topLevelItemCount() == 0) {
        BuildStatisticsItems(tree, nullptr, *list, 0, int(list->size()), parent);
    }
    // Names are set as the items are made; the counts change with every refresh.
    const std::vector<QTreeWidgetItem *> items = PreOrder(tree);
    for (int i = 0; i < list->size() && i < int(items.size()); ++i) {
        items[size_t(i)]->setText(1, CountText(list->at(i).value1));
        items[size_t(i)]->setText(2, CountText(list->at(i).value2));
    }
}

// The navigator's selected item when it is one of the navigator's own and names a node of a
// list of size n; else -1.
int SelectedNavigatorNode(QTreeWidget *navigator, int n)
{
    const QList<QTreeWidgetItem *> selected = navigator->selectedItems();
    if (selected.isEmpty())
        return -1;
    const uint32_t value = ItemValue(selected.first());
    const int i = int(value >> 16);
    return (value & 0xFFFF) == kNavigatorParent && i < n ? i : -1;
}

bool ReadNumber(const QLineEdit *edit, qint64 &out)
{
    bool ok = false;
    const qint64 v = edit->text().toLongLong(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

} // namespace pa_statistics_panel

namespace SP = pa_statistics_panel;

std::unique_ptr<PAStatList> PaStatisticsPart::CopyStatisticsInRange(const PAStatList *list, qint64 start, qint64 end)
{
    if (!list || list->isEmpty())
        return nullptr;
    auto copy = std::make_unique<PAStatList>();
    copy->reserve(list->size());
    for (const PAStatItem &node : *list) {
        PAStatItem c;
        c.id = node.id;
        c.parentId = node.parentId;
        std::memcpy(c.szName, node.szName, sizeof c.szName);
        c.key = node.key;
        for (int32_t d : node.records)
            if (qint64(d) + 1 >= start && qint64(d) + 1 <= end)
                c.records.append(d);
        c.value1 = int32_t(c.records.size());
        c.value2 = -1;
        if (node.children && !node.children->isEmpty())
            if (std::unique_ptr<PAStatList> sub = CopyStatisticsInRange(node.children.get(), start, end))
                c.children = std::shared_ptr<PAStatList>(std::move(sub));
        copy->append(c);
    }
    return copy;
}

const PAStatList *PaStatisticsPart::UpdateStatistics()
{
    win.m_pNavSaveButton->setEnabled(false);
    if (!win.m_pModel[0] || win.m_pModel[0]->RecordCount() == 0)
        return nullptr;
    const int table = win.StatisticsTable();
    if (!win.m_fSharedStore && win.m_iStatisticsTable != table) {
        // The navigator showed the other table's statistics.
        win.m_iStatisticsTable = table;
        win.m_pSideLists->UpdateRecordLists();
        win.m_pUi->navTreeWidget->clear();
    }
    PAStatList *list = win.m_pSession->GetStatData(table);
    if (!list)
        return nullptr;
    // The decode thread counts into the list under the statistics lock.
    cProtocolStat *stat = table == 1 && win.m_pSession->m_pStat2 ? win.m_pSession->m_pStat2.get() : win.m_pSession->m_pStat.get();
    QMutexLocker lock(stat ? &stat->Lock() : nullptr);
    if (!list->isEmpty()) {
        if (list->size() > 1)
            win.m_pNavSaveButton->setEnabled(true);
        SP::FillStatisticsTree(win.m_pUi->navTreeWidget, list, -1);
        const int i = SP::SelectedNavigatorNode(win.m_pUi->navTreeWidget, int(list->size()));
        if (i >= 0)
            SP::FillStatisticsTree(win.m_pUi->statTreeWidget, list->at(i).children.get(), i);
    }
    return list;
}

const PAStatList *PaStatisticsPart::UpdateStatisticsByRange()
{
    win.m_pNavSaveButton->setEnabled(false);
    const qint64 start = win.m_i64RangeStart, end = win.m_i64RangeEnd;
    if (start < 0 || end < 0 || end < start) {
        win.m_pUi->navTreeWidget->clear();
        return nullptr;
    }
    if (!win.m_pModel[0] || win.m_pModel[0]->RecordCount() == 0)
        return nullptr;
    const int table = win.StatisticsTable();
    if (!win.m_fSharedStore && win.m_iStatisticsTable != table) {
        win.m_iStatisticsTable = table;
        win.m_pSideLists->UpdateRecordLists();
    }
    const PAStatList *list = win.m_pSession->GetStatData(table);
    if (!list)
        return nullptr;
    {
        cProtocolStat *stat =
            table == 1 && win.m_pSession->m_pStat2 ? win.m_pSession->m_pStat2.get() : win.m_pSession->m_pStat.get();
        QMutexLocker lock(stat ? &stat->Lock() : nullptr);
        win.m_pRangeStatistics = win.CopyStatisticsInRange(list, start, end);
    }
    const PAStatList *range = win.m_pRangeStatistics.get();
    if (!range || range->isEmpty()) {
        win.m_pRangeStatistics.reset();
        return nullptr;
    }
    if (range->size() > 1)
        win.m_pNavSaveButton->setEnabled(true);
    SP::FillStatisticsTree(win.m_pUi->navTreeWidget, range, -1);
    if (win.m_pUi->navTreeWidget->selectedItems().isEmpty())
        return range;
    const int i = SP::SelectedNavigatorNode(win.m_pUi->navTreeWidget, int(range->size()));
    if (i >= 0)
        SP::FillStatisticsTree(win.m_pUi->statTreeWidget, range->at(i).children.get(), i);
    return range;
}

void PaStatisticsPart::ClearStatistics(int iIdx)
{
    if (iIdx != -1 && win.m_pSettings)
        win.m_pSettings->FreeStatTrees(iIdx);
    win.m_pStatSelection.reset();
    win.m_pSideLists->ResetSideLists(true);
    win.m_pUi->navTreeWidget->clear();
    win.m_pUi->statTreeWidget->clear();
}

void PaStatisticsPart::on_statTreeWidget_itemClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    // A copy: the trees may drop or rebuild their items while the selection is in use.
    win.m_pStatSelection = std::make_unique<QTreeWidgetItem>(*item);
    win.m_pSideLists->SelectStatisticsItem(SP::ItemValue(item));
    win.UpdateStatistics();
    win.m_pSideLists->ResetRecordLists(2);
    emit win.sig_OnUpdateResultWinData();
}

void PaStatisticsPart::onNavTreeWidget_Changed()
{
    win.m_pUi->statTreeWidget->clear();
    win.UpdateStatistics();
    const QList<QTreeWidgetItem *> selected = win.m_pUi->navTreeWidget->selectedItems();
    if (!selected.isEmpty())
        win.on_statTreeWidget_itemClicked(selected.first(), 0);
}

void PaStatisticsPart::onEnableRangeToggled(bool checked)
{
    QLineEdit *startEdit = win.m_pUi->rangeStartEdit, *endEdit = win.m_pUi->rangeEndEdit;
    startEdit->setEnabled(checked);
    endEdit->setEnabled(checked);
    if (checked) {
        const int packets = win.PacketCount();
        startEdit->setText(QStringLiteral("2"));
        endEdit->setText(QString::number(packets));
        win.m_i64RangeStart = 2;
        win.m_i64RangeEnd = packets;
        win.UpdateStatisticsByRange();
    } else {
        startEdit->clear();
        endEdit->clear();
        win.m_i64RangeStart = 0;
        win.m_i64RangeEnd = 0;
        win.m_pRangeStatistics.reset();
        win.UpdateStatistics();
    }
}

void PaStatisticsPart::onRangeStartChanged()
{
    if (!win.m_pUi->rangeStartEdit->isEnabled())
        return;
    qint64 start = 0, end = 0;
    if (!SP::ReadNumber(win.m_pUi->rangeStartEdit, start))
        return;
    win.m_i64RangeStart = start;
    if (SP::ReadNumber(win.m_pUi->rangeEndEdit, end) && end >= start) {
        win.m_i64RangeEnd = end;
        win.UpdateStatisticsByRange();
    }
}

void PaStatisticsPart::onRangeEndChanged()
{
    if (!win.m_pUi->rangeEndEdit->isEnabled())
        return;
    qint64 start = 0, end = 0;
    if (!SP::ReadNumber(win.m_pUi->rangeEndEdit, end))
        return;
    win.m_i64RangeEnd = end;
    if (SP::ReadNumber(win.m_pUi->rangeStartEdit, start) && end >= start) {
        win.m_i64RangeStart = start;
        win.UpdateStatisticsByRange();
    }
}

void PaStatisticsPart::InitStatisticsPanel()
{
    // The statistics side list lists the records of the selected node of what the navigator
    // shows: the range copy while the range is on, else the module's own list.
    win.m_pSideLists->SetStatisticsTree([this]() -> const PAStatList * {
        if (win.m_pUi->enableRangeCheckBox->isChecked())
            return win.m_pRangeStatistics.get();
        return win.m_pSession->GetStatData(win.StatisticsTable());
    });
}
