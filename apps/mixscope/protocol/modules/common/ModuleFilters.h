#pragma once
// Filter-block services several protocol modules share.

#include <cstdint>

class cCommonFilterDlg;
class cProtocolFilter;

// A filter's load of a stored block: null resets the block to size bytes (and is taken);
// otherwise the base copy, which takes only a block of the current size.
bool LoadFilterOrReset(cProtocolFilter *filter, const uint8_t *stored, int size);
// The load of the modules whose filter block is 44 bytes.
inline bool LoadFilter44(cProtocolFilter *filter, const uint8_t *stored) { return LoadFilterOrReset(filter, stored, 44); }

// The Clear button of a filter widget: the controls reset, the filter switched off (byte 4 of
// its block), the widget's change flag cleared.
void FilterClear(cCommonFilterDlg *page, uint8_t *filterBlock);

// The condition-table filter widgets edit a working copy of their filter's block (size bytes;
// the first 40 are the filter's own and stay the block's). Byte `mode` is 1 to show the records
// that match and 0 to hide them, byte `active` turns the filter on, the 32-bit word at `count`
// is the number of conditions.
struct ConditionBlockLayout
{
    int size, mode, active, count;
};
// Apply: the working conditions and the show/hide choice into the block, the filter on.
void ApplyConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout, bool show);
// Clear: no conditions in either copy, hide mode, the filter off (block may be null).
void ClearConditionBlock(uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout);
// The widget shown again: the block (when there is one) copied to the working copy; whether the
// working copy shows the records that match.
bool LoadConditionBlock(const uint8_t *block, uint8_t *working, const ConditionBlockLayout &layout);
