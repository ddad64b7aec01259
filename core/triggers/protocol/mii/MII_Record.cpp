/*
 * Fills trigger records as raw bytes, with no dialog involved. Both writers clear the whole record
 * first, since the clear would wipe anything written before it, then add the header word, the
 * fields from their own source and the shared one-state program with its slot fill.
 */
#include "core/triggers/protocol/mii/MII_Record.h"

#include "core/triggers/protocol/kit/OneStateProgram.h"
#include "core/triggers/protocol/kit/PAParamOffsets.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mii/MII_ClauseStruct.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers::mii {

namespace {

void MiiResetProgramAndSlots(ClauseTrigRecord &record)
{
    kit::RecordView view(record);
    // Both fills come before the program is written, so what WriteOneStateProgram puts into bytes
    // 48-111 or 240-327 is not wiped again.
    std::memset(view.Bytes() + 240, 0, 88);
    std::memset(view.Bytes() + 48, 0xFF, 64);
    kit::WriteOneStateProgram(record);
}

} // namespace

std::unique_ptr<uint8_t[]> BuildMiiFwBlock(const ClauseTrigRecord &record, bool remap, QList<int> &channels)
{
    channels = kit::TrigChannelList(MiiFamily(), record);
    return kit::BuildFwBlock(MiiFamily(), record, remap);
}

void WriteMiiResetRecordChannels(ClauseTrigRecord &record, const int *channels, int count)
{
    std::memset(&record, 0, sizeof record);
    kit::RecordView view(record);
    view.SetU32(0, kClauseRecordResetHeader);
    MiiResetProgramAndSlots(record);
    // With three channels given, slots 0-2 take them and the remaining slots become 0; a null list
    // zeroes every slot whatever the count.
    for (int s = 0; s < kSignalSlots; ++s)
        view.SetI32(kChannelOffset + 4 * s, channels && s < count ? channels[s] : 0);
    record.captureFlags |= 1u;
}

void MakeMiiDefaultRecord(ClauseTrigRecord &record, const uint8_t *block, int length)
{
    // A zeroed copy of fixed size lets the reads below go without length checks; a longer block is
    // cut to kMiiMinLength, a null one leaves all zeros.
    uint8_t settings[paparam::kMiiMinLength] = {};
    if (block && length > 0)
        std::memcpy(settings, block, size_t(std::min(length, paparam::kMiiMinLength)));
    uint64_t rate = 0;
    std::memcpy(&rate, settings + paparam::kSampleRate, sizeof rate);
    int64_t phase = 0;
    std::memcpy(&phase, settings + paparam::kMiiPhaseDelay, sizeof phase);
    uint16_t option = 0;
    std::memcpy(&option, settings + paparam::kMiiTriggerOption, sizeof option);

    std::memset(&record, 0, sizeof record);
    kit::RecordView view(record);
    view.SetU32(0, kClauseRecordResetHeader);
    record.sampleRate = rate;
    for (int s = 0; s < kMiiSignals; ++s) {
        int32_t channel = 0;
        std::memcpy(&channel, settings + paparam::kMiiChannels + 4 * s, sizeof channel);
        view.SetI32(kChannelOffset + 4 * s, channel);
    }
    const int bit = InterfaceBit(settings[paparam::kMiiInterface]);
    // A negative bit number leaves every interface bit clear, which MII_Trigger::GetUsedChannels
    // then reads as kMii.
    if (bit >= 0)
        view.SetBit(kModeOffset, bit, true);
    // Only the value 1 sets the latch bit, while receive and transmit accept any non-zero byte.
    view.SetBit(kModeOffset, 0, settings[paparam::kMiiClockLatch] == 1);
    view.SetBit(kModeOffset, 6, settings[paparam::kMiiReceive] != 0);
    view.SetBit(kModeOffset, 7, settings[paparam::kMiiTransmit] != 0);
    // Only the start of frame follows the analyser's trigger option.
    view.SetBit(kEventOffset, 6, option != 0);
    record.encodeSampleRate = rate;
    view.SetU64(kPhaseDelayOffset, uint64_t(phase));
    MiiResetProgramAndSlots(record);
}

} // namespace jx::triggers::mii
