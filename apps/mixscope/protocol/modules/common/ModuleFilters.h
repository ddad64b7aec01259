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
