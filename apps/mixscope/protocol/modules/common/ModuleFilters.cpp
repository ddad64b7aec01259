/*
 * Services for filter pages that edit a block of bytes: loading or resetting it, clearing it, and
 * a condition table kept in a working copy. Edits change the working copy alone until Apply writes
 * it to the filter's block, and Load copies the block back over it. ConditionTable wraps the free
 * block functions with the widget's controls, so Open has to run before its other methods use
 * them.
 */
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <QAbstractButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <utility>

bool LoadFilterOrReset(cProtocolFilter *filter, const uint8_t *stored, int size)
{
    if (!filter)
        return false;
    if (!stored) {
        filter->ResetBlock(size);
        return true;
    }
    // The qualified name bypasses virtual dispatch, so a filter's own LoadFilter override can call
    // this helper without recursing into itself.
    return filter->cProtocolFilter::LoadFilter(stored);
}

void FilterClear(cCommonFilterDlg *page, uint8_t *filterBlock)
{
    if (!page)
        return;
    page->ClearChildWidgets(page);
    if (filterBlock)
        filterBlock[cProtocolFilter::kOnOffset] = 0;
    // Cleared last, so a change flagged while the child widgets were being reset does not survive.
    page->m_u8Changed = 0;
}

void ApplyConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout, bool show)
{
    // The filter's own first 40 bytes are taken from the block first; otherwise the full copy back
    // would overwrite them with the working copy's older ones.
    std::memcpy(working, block, 40);
    std::memcpy(block, working, size_t(layout.size));
    // Mode and active are set after the copy, which would otherwise replace them with the working
    // copy's bytes.
    block[layout.mode] = show ? 1 : 0;
    block[layout.active] = 1;
}

void ClearConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout)
{
    working[layout.mode] = 0;
    PAParamBlock::Put<int32_t>(working, layout.count, 0);
    if (block) {
        PAParamBlock::Put<int32_t>(block, layout.count, 0);
        block[layout.active] = 0;
    }
}

bool LoadConditionBlock(const uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout)
{
    if (block)
        std::memcpy(working, block, size_t(layout.size));
    // Without a block the working copy's existing mode decides; a mode other than 1 counts as
    // hide.
    return working[layout.mode] == 1;
}

// The page and working buffer are kept as pointers, so both must outlive the table; the layout is
// copied.
ConditionTable::ConditionTable(cCommonFilterDlg *page, uint8_t *working, const ConditionBlockLayout &layout,
                               int maxConditions)
    : m_page(page), m_working(working), m_layout(layout), m_max(maxConditions)
{
}

void ConditionTable::Open(const Controls &controls, const QStringList &columns, uint8_t *block,
                          std::function<void()> refill)
{
    m_controls = controls;
    controls.model->setColumnCount(columns.size());
    controls.model->setHorizontalHeaderLabels(columns);
    controls.table->setModel(controls.model);
    m_block = block;
    m_refill = std::move(refill);
    QObject::connect(controls.hide, &QAbstractButton::clicked, m_page, &cCommonWidgetChange::On_WidgetChange);
    QObject::connect(controls.show, &QAbstractButton::clicked, m_page, &cCommonWidgetChange::On_WidgetChange);
    // Setting the choice below emits no clicked signal, so opening does not report a change. The
    // table is not filled here, as refill is only stored.
    if (block)
        std::memcpy(m_working, block, size_t(m_layout.size));
    (m_working[m_layout.mode] == 1 ? controls.show : controls.hide)->setChecked(true);
}

int32_t ConditionTable::Count() const
{
    // The clamp keeps a stored count from carrying field offsets past the last place: with a
    // maximum of 8, a stored 20 reads as 8 and -1 as 0.
    return std::clamp<int32_t>(PAParamBlock::Get<int32_t>(m_working, m_layout.count), 0, m_max);
}

void ConditionTable::UpdateButtons() const
{
    m_controls.add->setEnabled(Count() < m_max);
    m_controls.remove->setEnabled(Count() > 0);
}

void ConditionTable::RemoveCurrent(std::initializer_list<Field> fields)
{
    const QModelIndex current = m_controls.table->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // Row and count are both taken before the model and working copy change, since the moves below
    // depend on the old values.
    const int32_t n = Count();
    if (row < 0 || row >= n)
        return;
    m_controls.model->removeRow(row);
    for (const Field &f : fields) {
        uint8_t *first = m_working + f.offset;
        // With n = 5, row = 1 and width 4, 12 bytes move from offset 8 to 4 and bytes 16 to 19 are
        // zeroed. Removing the last row moves nothing.
        std::memmove(first + f.width * row, first + f.width * (row + 1), size_t(f.width * (n - 1 - row)));
        std::memset(first + f.width * (n - 1), 0, size_t(f.width));
    }
    PAParamBlock::Put<int32_t>(m_working, m_layout.count, n - 1);
    UpdateButtons();
    m_page->On_WidgetChange();
}

void ConditionTable::Apply()
{
    if (!m_block)
        return;
    ApplyConditionBlock(m_block, m_working, m_layout, m_controls.show->isChecked());
    m_page->m_u8Changed = 0;
}

void ConditionTable::Clear()
{
    ClearConditionBlock(m_block, m_working, m_layout);
    m_page->m_u8Changed = 0;
    m_controls.hide->setChecked(true);
    m_refill();
}

void ConditionTable::Load()
{
    (LoadConditionBlock(m_block, m_working, m_layout) ? m_controls.show : m_controls.hide)->setChecked(true);
    m_refill();
    // Reset after the refill, so changes flagged while filling the table do not count as the
    // user's.
    m_page->m_u8Changed = 0;
}
