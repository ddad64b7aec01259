#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <cstring>

bool LoadFilterOrReset(cProtocolFilter *filter, const uint8_t *stored, int size)
{
    if (!filter)
        return false;
    if (!stored) {
        filter->ResetBlock(size);
        return true;
    }
    return filter->cProtocolFilter::LoadFilter(stored);
}

void FilterClear(cCommonFilterDlg *page, uint8_t *filterBlock)
{
    if (!page)
        return;
    page->ClearChildWidgets(page);
    if (filterBlock)
        filterBlock[cProtocolFilter::kOnOffset] = 0;
    page->m_u8Changed = 0;
}

void ApplyConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout, bool show)
{
    std::memcpy(working, block, 40);
    std::memcpy(block, working, size_t(layout.size));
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
    return working[layout.mode] == 1;
}
