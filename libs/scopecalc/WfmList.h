// The sample list a decoder reads on the oscilloscope side: one entry per change of any channel,
// a time stamp in picoseconds and a record of the channel bits from then until the next entry.
#pragma once

#include "libs/scopecalc/ScopecalcApi.h"

#include "core/data/jXListBase.h"

#include <cstdint>


struct _BUS_DECODE_CFG;
struct WAVE_DATA;

struct WFM_LIST
{
    jXListBase<uint64_t> *pTimeStamps = nullptr; // ps, strictly ascending
    jXListBase<uint8_t> *pSamples = nullptr;     // u16SampleBytes bytes per entry
    uint16_t u16SampleBits = 16;
    uint16_t u16SampleBytes = 2;                 // channel n: bit n % 8 of byte n / 8
    uint64_t u64LastTimeStamp = UINT64_MAX;      // all ones while the list is empty
};

// A list with empty in-memory lists, 16-bit records of 2 bytes; released by DeleteWfmList.
SCOPECALC_API WFM_LIST *NewWfmList();
SCOPECALC_API void DeleteWfmList(WFM_LIST *list);
SCOPECALC_API uint64_t WfmListCount(const WFM_LIST &list);

// Appends a change at t unless the list already ends at t or later; the record's `length`
// bytes are padded with zeros (or cut) to the list's record size.
SCOPECALC_API void WfmListAppend(WFM_LIST &list, uint64_t t, const uint8_t *record, int length);

// The oscilloscope's 16 logic channels as one list, once per acquisition; null without logic
// data. `copy` receives the acquisition, `flag` 0. The first argument is not read.
SCOPECALC_API WFM_LIST *BuildLogicWaveList(void *unused, const WAVE_DATA *wave, WAVE_DATA *copy, uint8_t *flag);

// The analog channels a bus decode assigns, thresholded at its millivolts (at the probe tip) with
// 5 codes of hysteresis, as logic levels; `copy` receives the acquisition. Null when the
// acquisition holds no valid analog data or an assigned channel has no samples or calibration;
// only channels 0 to 15 fit the list's records, so a higher one gives no list either.
SCOPECALC_API WFM_LIST *BuildAnalogWaveList(int firstBuffer, const WAVE_DATA *wave, const _BUS_DECODE_CFG *cfg, WAVE_DATA *copy,
                              void *unused);
