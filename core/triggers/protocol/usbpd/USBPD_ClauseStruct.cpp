/*
 * Turns the USB PD options into record bits and back, and supplies the SOP lookups and bit timing
 * used by the conditions, their editor and the dialog. StoreOptions reads the condition entries
 * back from the record, so they have to be written before it runs. It derives the data kind from
 * them, writes the sample counts for the bit rate, then counts quarter bits. LoadOptions restores
 * only options and bit rate, as the timing is computed anew on each store.
 */
#include "core/triggers/protocol/usbpd/USBPD_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObj.h"

#include <cmath>

using namespace jx::triggers;
using namespace jx::triggers::usbpd;

namespace {

struct UsbPdSop
{
    const char *text;
    uint16_t code;
    uint16_t mask;
};

// The position here is both the combo box index and the SOP index kept in the record, so
// reordering changes what stored records mean.
constexpr UsbPdSop kUsbPdSops[kSopCount] = {
    {"Any", 0x0000, 0x0000},         {"SOP", 0x0001, 0xFFFF},          {"SOP'", 0x0022, 0xFFFF},
    {"SOP''", 0x0202, 0xFFFF},       {"SOP'_Debug", 0x0442, 0xFFFF},   {"SOP''_Debug", 0x0421, 0xFFFF},
    {"Hard Reset", 0x3334, 0xFFFF},  {"Cable Reset", 0x3032, 0xFFFF},
};

// Option bit, record byte, bit in that byte.
constexpr timedentry::OptionBit kUsbPdOptionBits[] = {
    {kStartOfFrame, kFrameOffset, 6}, {kEndOfFrame, kFrameOffset, 5}, {kCrc32Error, kErrorOffset, 0},
    {kSopError, kErrorOffset, 1},     {kEopError, kErrorOffset, 2},   {kChunkError, kErrorOffset, 3},
    {kCarried1, kErrorOffset, 5},     {kCarried2, kErrorOffset, 6},
};

} // namespace

int jx::triggers::usbpd::ValidSopIndex(int index)
{
    return index >= 0 && index < kSopCount ? index : 0;
}

const char *jx::triggers::usbpd::SopText(int index)
{
    return kUsbPdSops[ValidSopIndex(index)].text;
}

uint16_t jx::triggers::usbpd::SopCode(int index)
{
    return kUsbPdSops[ValidSopIndex(index)].code;
}

uint16_t jx::triggers::usbpd::SopMask(int index)
{
    return kUsbPdSops[ValidSopIndex(index)].mask;
}

uint64_t jx::triggers::usbpd::WriteBitTiming(ClauseTrigRecord &record, double sampleRate, int64_t kbps)
{
    uint64_t half = 0, quarter = 0;
    if (kbps != 0) {
        // Samples per half bit: 10 MHz and 300 kbit/s give 10000000 / 600000 = 16.67. The quarter,
        // 8.33, comes from the unrounded half so that rounding happens once.
        const double q = sampleRate / (double(kbps) * 2000.0);
        half = kit::RoundedSamples(q);
        quarter = kit::RoundedSamples(q * 0.5);
    }
    kit::RecordView view(record);
    view.SetBits16(kHalfOffset, 0, 10, uint32_t(half & 0x3FF));
    view.SetBits16(kQuarterOffset, 0, 10, uint32_t(quarter & 0x3FF));
    return quarter;
}

uint8_t jx::triggers::usbpd::QuarterBits(double microseconds, double sampleRate, uint64_t quarter)
{
    if (quarter == 0 || sampleRate <= 0.0)
        return 0;
    // 25 us at 10 MHz is 250 samples; with a quarter bit of 8 samples the count is 31.25, returned
    // as 31.
    const double count = (microseconds / (1e6 / sampleRate)) / double(quarter);
    if (!std::isfinite(count) || count < 0.0)
        return 0;
    // The cap lies below 2^64, which keeps the conversion from double defined.
    return uint8_t(uint64_t(std::min(count, 1.8e19)));
}

USBPD_ClauseStruct::USBPD_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : EntryClauseStruct(record, withEditors, {kChannelOffset})
{
}

void USBPD_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    timedentry::StoreOptionBits(view, kUsbPdOptionBits, options);
    for (int n = 0; n < kEventObjectCount; ++n) {
        const int entry = kEntryOffset + kEntrySize * n;
        // A zero data mask compares nothing. The mask is stored big-endian, but a test for zero
        // works in either byte order.
        if (view.U32(entry + 18) == 0)
            continue;
        view.SetBit(kFrameOffset, 7, true);
        // The first condition with data tells its kind: extended data bytes when its header
        // pattern compares a set Extended bit, else a data object.
        const bool extended = view.U16(entry + 8) != 0 && (view.U16(entry + 6) & 0x8000u) != 0;
        view.SetBit(kFrameOffset, 0, false);
        view.SetBit(kFrameOffset, 1, !extended);
        break;
    }
    const double rate = double(int64_t(m_Record.sampleRate));
    WriteBitTiming(m_Record, rate, bitRateKbps);
    // Counted with the quarter bit as stored.
    view.SetU8(kQuarterCountOffset, QuarterBits(25.0, rate, view.Bits16(kQuarterOffset, 0, 10)));
    view.SetU32(kBitRateOffset, bitRateKbps);
}

void USBPD_ClauseStruct::LoadOptions(kit::RecordView &view)
{
    // kHasData is not in the bit table because it is derived from the entries. Clearing all nine
    // option bits first drops a stale one, while bits 9-15 are kept.
    uint16_t decoded = timedentry::LoadOptionBits(view, kUsbPdOptionBits, uint16_t(options & ~0x1FFu));
    if (view.Bit(kFrameOffset, 7))
        decoded |= kHasData;
    options = decoded;
    bitRateKbps = view.U32(kBitRateOffset);
}
