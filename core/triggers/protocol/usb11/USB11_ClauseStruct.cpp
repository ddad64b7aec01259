/*
 * Carries the USB 1.1 event options and bit timing into the trigger record and reads the options
 * back. Storing and loading share one table of bit positions, so a new event needs one row there
 * for both directions. The packet-type list serves PidCode and PidName by position, and the
 * entries themselves are left to the base class.
 */
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"
#include "core/triggers/protocol/usb11/USB11_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::usb11;

namespace {

struct Usb11Pid
{
    const char *name;
    uint8_t code;
};

constexpr Usb11Pid kUsb11Pids[kPidCount] = {
    {"Any", 0},    {"SOF", 5},   {"SETUP", 13}, {"IN", 9},     {"OUT", 1},  {"DATA0", 3},
    {"DATA1", 11}, {"ACK", 2},   {"NACK", 10},  {"STALL", 14}, {"PRE", 12},
};

// Event word bit, record byte, bit in that byte.
constexpr timedentry::OptionBit kUsb11EventBits[] = {
    {kBitStuffError, kErrorOffset, 0}, {kBusIdle, kEventOffset, 2},    {kCrc5Error, kErrorOffset, 3},
    {kCrc16Error, kErrorOffset, 2},    {kEndOfFrame, kEventOffset, 4}, {kEopError, kErrorOffset, 1},
    {kIdleState, kEventOffset, 1},     {kPidError, kErrorOffset, 4},   {kSe0, kEventOffset, 3},
    {kStartOfFrame, kEventOffset, 6},  {kFullSpeed, kSpeedOffset, 1},
};

constexpr double kLowSpeedBitRate = 1500000.0;

} // namespace

// An index outside the list gives 0, the code of "Any"; PidName falls back to that row too.
uint8_t jx::triggers::usb11::PidCode(int index)
{
    return index >= 0 && index < kPidCount ? kUsb11Pids[index].code : 0;
}

const char *jx::triggers::usb11::PidName(int index)
{
    return index >= 0 && index < kPidCount ? kUsb11Pids[index].name : kUsb11Pids[0].name;
}

void jx::triggers::usb11::WriteBitTiming(ClauseTrigRecord &record, double sampleRate)
{
    const double x = sampleRate / kLowSpeedBitRate;
    kit::RecordView view(record);
    // Only the low 8 bits reach the record: at 400 MHz 267 samples are kept as 11.
    view.SetU8(kSpbOffset, uint8_t(kit::RoundedSamples(x) & 0xFF));
    // The half bit is rounded separately: 12 MHz gives 8 and 4 samples.
    view.SetU8(kHalfOffset, uint8_t(kit::RoundedSamples(x * 0.5) & 0xFF));
}

USB11_ClauseStruct::USB11_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : EntryClauseStruct(record, withEditors, {kDpOffset, kDnOffset})
{
}

void USB11_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    timedentry::StoreOptionBits(view, kUsb11EventBits, m_uEvents);
    // Bit 0 is the opposite of the full-speed flag, which the table puts in bit 1 of the same
    // byte.
    view.SetBit(kSpeedOffset, 0, (m_uEvents & kFullSpeed) == 0);
    // One entry with a non-zero word at its byte 15 is enough to set bit 7.
    for (int n = 0; n < kEventObjectCount; ++n)
        if (view.U32(kEntryOffset + kEntrySize * n + 15) != 0)
            view.SetBit(kEventOffset, 7, true);
    WriteBitTiming(m_Record, double(int64_t(m_Record.sampleRate)));
}

void USB11_ClauseStruct::LoadOptions(kit::RecordView &view)
{
    // The mask clears the eleven low event bits, one for each table row, before they are loaded;
    // higher bits of m_uEvents are passed on.
    m_uEvents = timedentry::LoadOptionBits(view, kUsb11EventBits, uint16_t(m_uEvents & ~0x7FFu));
}
