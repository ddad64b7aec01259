/*
 * Builds a firmware block and channel lists from a FamilyDescriptor, so that a bus family needs
 * only a table of offsets. The block is the header with its channel map, then the packed clause
 * program, then the family's record ranges in their listed order. Bytes that nothing fills stay
 * zero.
 */
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers::kit {

namespace {

// Copied bytewise because the offsets need not be aligned; 329 and 333 are both in use.
int32_t FamilyChannelAt(const ClauseTrigRecord &record, int offset)
{
    int32_t channel;
    std::memcpy(&channel, RecordBytes(record) + offset, sizeof channel);
    return channel;
}

} // namespace

std::unique_ptr<uint8_t[]> BuildFwBlock(const FamilyDescriptor &family, const ClauseTrigRecord &record, bool remap)
{
    // Never smaller than header plus program, so the packing below fits even if a family states a
    // smaller size.
    const int size = std::max(family.blockSize, kProtocolFwHeaderSize + kPackedClauseProgramSize);
    auto block = std::make_unique<uint8_t[]>(size_t(size));
    std::memset(block.get(), 0, size_t(size));
    for (size_t i = 0; i < family.signalChannelOffsets.size(); ++i) {
        const int channel = FamilyChannelAt(record, family.signalChannelOffsets[i]);
        block[kProtocolFwChannelMapOffset + i] = uint8_t(RemapTrigChannel(channel, family.alwaysRemap || remap, remap));
    }
    PackClauseRecord(&record.program, block.get() + kProtocolFwHeaderSize);
    int at = kProtocolFwHeaderSize + kPackedClauseProgramSize;
    const uint8_t *bytes = RecordBytes(record);
    for (const RecordCopy &copy : family.copies) {
        const int room = std::max(0, size - at);
        // Cuts a range at the end of the block or of the record, whichever comes first.
        const int fit = std::min({copy.length, room, int(kClauseTrigRecordSize) - copy.recordOffset});
        if (fit > 0 && copy.recordOffset >= 0)
            std::memcpy(block.get() + at, bytes + copy.recordOffset, size_t(fit));
        // Moves on by the full length even after a cut or skipped copy, so later ranges keep their
        // places.
        at += copy.length;
    }
    return block;
}

std::unique_ptr<uint8_t[]> EmptyFwBlock(int blockSize)
{
    const size_t size = size_t(std::max(0, blockSize));
    auto block = std::make_unique<uint8_t[]>(size);
    std::memset(block.get(), 0, size);
    return block;
}

QList<int> TrigChannelList(const FamilyDescriptor &family, const ClauseTrigRecord &record)
{
    QList<int> channels;
    for (int signal : family.listedSignals) {
        if (signal < 0 || size_t(signal) >= family.signalChannelOffsets.size())
            continue;
        // Dropped only if the family supplies a test and that test says the record does not use
        // the signal.
        if (signal == family.optionalSignal && family.optionalSignalUsed && !family.optionalSignalUsed(record))
            continue;
        channels.append(FamilyChannelAt(record, family.signalChannelOffsets[size_t(signal)]));
    }
    return channels;
}

int CopiedLength(const FamilyDescriptor &family)
{
    int total = 0;
    for (const RecordCopy &copy : family.copies)
        total += copy.length;
    return total;
}

FamilyDescriptor TimedEntryFamily(int blockSize, std::vector<int> signalChannelOffsets, RecordCopy timing,
                                  int entryOffset, int entrySize)
{
    FamilyDescriptor family;
    family.blockSize = blockSize;
    // The count is needed here, before the offsets are moved out of the parameter.
    for (int signal = 0; signal < int(signalChannelOffsets.size()); ++signal)
        family.listedSignals.push_back(signal);
    family.signalChannelOffsets = std::move(signalChannelOffsets);
    family.copies = {timing, {entryOffset, entrySize * kEventObjectCount}};
    return family;
}

} // namespace jx::triggers::kit
