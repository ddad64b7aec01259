#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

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
