/*
 * Turns a selector and a combo-box row into a token layout by way of one fixed table of the four
 * lists, holding no other state.
 */
#include "common/tables/sd/SdLayoutLists.h"

namespace jx::sd {

const SdLayoutEntry *SdLayoutList(int selector)
{
    // The order must match SdListSelector: eMMC before SD, responses before commands, so SD
    // commands sit at 2 + 1 = 3.
    static const SdLayoutEntry *const lists[kSdListCount] = {
        MmcResponseList, MmcCommandList, SdResponseList, SdCommandList};
    if (selector < 0 || selector >= kSdListCount)
        return nullptr;
    return lists[selector];
}

int SdLayoutEntryCount(const SdLayoutEntry *list)
{
    int count = 0;
    if (list != nullptr) {
        while (list[count].title != nullptr)
            ++count;
    }
    return count;
}

const SdFieldDesc *SdLayoutForRow(int selector, int row)
{
    const SdLayoutEntry *list = SdLayoutList(selector);
    if (list == nullptr || row < 0)
        return nullptr;
    if (row < SdLayoutEntryCount(list))
        return list[row].layout;
    return SdUserCommandLayout;
}

} // namespace jx::sd
