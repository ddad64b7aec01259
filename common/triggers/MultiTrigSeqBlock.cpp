/*
 * Turns the multi-level trigger's step list into its two stored forms and back.
 * EncodeMultiTrigSteps writes the sequence masks of the trigger record, EncodeMultiTrigSeqBlock
 * the block from which StoredMultiTrigSteps later restores the steps, and FillClockQualifier the
 * clock choice. Both encoders stop at 16 steps, so record and block describe the same sequence.
 */
#include "common/triggers/MultiTrigSeqBlock.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers {

void EncodeMultiTrigSteps(const std::vector<MultiTrigStep> &steps, LaTrigRecord &record)
{
    // Wipes the pattern masks too, so they must be written after this call.
    ResetLaTrigRecord(record);
    // The masks are 16 bits wide: a seventeenth step has no room and is not encoded.
    const int n = int(std::min<size_t>(steps.size(), kMultiTrigSlotCount));
    uint16_t start = 0, then = 0, end = 0;
    for (int j = 0; j < n; ++j) {
        const MultiTrigStep &s = steps[size_t(j)];
        // An If opens a branch here and closes the one before it. The steps If, Next, Then, If
        // give start 0b1001, then 0b0010 (the position before the Then) and end 0b1100.
        if (s.kind == kSeqIf) {
            start = uint16_t(start | 1u << j);
            if (j > 0)
                end = uint16_t(end | 1u << (j - 1));
        } else if (s.kind == kSeqThen && j > 0) {
            then = uint16_t(then | 1u << (j - 1));
        }
        record.levelIdMask[j] = s.slot >= 0 && s.slot < kMultiTrigSlotCount ? uint16_t(1u << s.slot) : 0;
    }
    // No If follows the last step, so its branch is closed here. An empty list leaves all three
    // masks 0.
    if (n > 0)
        end = uint16_t(end | 1u << (n - 1));
    record.startLevels = start;
    record.nextLevels = then;
    record.finalLevels = end;
}

void EncodeMultiTrigSeqBlock(const std::vector<MultiTrigStep> &steps, int seqBy, int clockChannel,
                             MultiTrigSeqBlock &block)
{
    uint8_t tabs[kMultiTrigSlotCount];
    // Saved before the memset wipes them. They are read from the caller's block, which must
    // therefore be initialised.
    std::memcpy(tabs, block.editorTabs, sizeof tabs);
    std::memset(&block, 0, sizeof block);
    block.valid = 1;
    const size_t n = std::min<size_t>(steps.size(), kMultiTrigSlotCount);
    for (size_t k = 0; k < n; ++k) {
        block.stepKinds[k] = uint8_t(steps[k].kind);
        // Narrowed to a byte without a check: slot -1 is stored as 255, which StoredMultiTrigSteps
        // skips.
        block.stepSlotIds[k] = uint8_t(steps[k].slot);
    }
    std::memcpy(block.editorTabs, tabs, sizeof tabs);
    block.seqByIndex = uint8_t(seqBy);
    block.seqChannel = uint8_t(clockChannel);
}

void FillClockQualifier(int seqBy, int clockChannel, ClockQualifier &qualifier, uint8_t &sequenceChannel)
{
    std::memset(&qualifier, 0xFF, sizeof qualifier);
    qualifier.reserved[0] = qualifier.reserved[1] = 0;
    // Channel 5 gives 0x85. The default case below overwrites this with 0.
    sequenceChannel = uint8_t(kSequenceChannelEnabled | (clockChannel & 0x7F));
    switch (seqBy) {
    case kSeqCustomRising: qualifier.rising = 1; qualifier.falling = 0; break;
    case kSeqCustomFalling: qualifier.rising = 0; qualifier.falling = 1; break;
    case kSeqCustomChanging: qualifier.rising = 1; qualifier.falling = 1; break;
    default: sequenceChannel = 0; break;
    }
}

std::vector<MultiTrigStep> StoredMultiTrigSteps(const MultiTrigSeqBlock &block)
{
    std::vector<MultiTrigStep> steps;
    uint32_t used = 0;
    for (int k = 0; k < kMultiTrigSlotCount; ++k) {
        const int kind = block.stepKinds[k];
        const int slot = block.stepSlotIds[k];
        // A damaged block must not give two rows one pattern, nor a pattern no mask holds.
        if (!IsSeqStep(kind) || slot >= kMultiTrigSlotCount || (used & (1u << slot)))
            continue;
        // Set only for a step that is kept, so a skipped row does not claim its slot.
        used |= 1u << slot;
        // The first step kept becomes an If whatever its stored kind: kinds 0, 3, 2 on separate
        // slots come back as If, Next.
        steps.push_back({steps.empty() ? int32_t(kSeqIf) : int32_t(kind), int32_t(slot)});
    }
    return steps;
}

} // namespace jx::triggers
