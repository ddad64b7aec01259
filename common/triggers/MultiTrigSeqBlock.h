// The multi-level trigger's stored sequence: which step kinds stand in which order on which
// pattern slots, how the steps are clocked, and which tab each pattern editor showed. The
// dialog rebuilds its rows from it; the capture keeps it in the clause-trigger record at 112,
// beside the LaTrigRecord at 240 that the same steps are encoded into.
#pragma once

#include "common/triggers/LaTrigRecord.h"

#include <vector>

namespace jx::triggers {

constexpr uint32_t kMultiTrigSeqBlockSize = 128;
constexpr int kMultiTrigSlotCount = 16;
constexpr uint8_t kSequenceChannelEnabled = 0x80;   // LaTrigRecord::sequenceChannel bit 7

// The rows of the sequence list. 1-3 carry a pattern slot and are the steps.
enum SeqRowKind : int32_t
{
    kSeqIf = 1,        // first step of a branch
    kSeqNext = 2,      // a further step, on the next clock
    kSeqThen = 3,      // a further step, on any later clock
    kSeqOrButton = 4,  // the row holding the "OR IF" button
    kSeqGap = 5,       // the spacing that closes a branch
    kSeqEnd = 6,       // the stretch above the OR-button row
};
constexpr bool IsSeqStep(int kind) { return kind >= kSeqIf && kind <= kSeqThen; }

// What clocks the steps ("Sequence by").
enum SeqClock : int32_t
{
    kSeqSampleClock = 0,
    kSeqCustomRising = 1,
    kSeqCustomFalling = 2,
    kSeqCustomChanging = 3,
};

#pragma pack(push, 1)

struct MultiTrigSeqBlock
{
    uint8_t valid;                 // 0: 1 once the dialog was confirmed; 0 no stored sequence
    uint8_t stepKinds[16];         // 1: SeqRowKind of step k; 0 after the last
    uint8_t stepSlotIds[16];       // 17: pattern slot of step k
    uint8_t seqByIndex;            // 33: SeqClock
    uint8_t seqChannel;            // 34: the channel whose edges clock the steps
    uint8_t editorTabs[16];        // 35: per pattern slot: 0 Channel tab, 1 Label tab
    uint8_t reserved[77];          // 51
};

#pragma pack(pop)

struct MultiTrigStep
{
    int32_t kind;   // kSeqIf, kSeqNext or kSeqThen
    int32_t slot;   // 0-15
};

inline MultiTrigSeqBlock *SeqBlockOf(ClauseTrigRecord &trig)
{
    return reinterpret_cast<MultiTrigSeqBlock *>(TypeSettingBlock(trig));
}
inline const MultiTrigSeqBlock *SeqBlockOf(const ClauseTrigRecord &trig)
{
    return reinterpret_cast<const MultiTrigSeqBlock *>(RecordBytes(trig) + kTypeSettingOffset);
}

// The record as the steps make it, before the pattern editors add their masks: reset, then per
// step its slot bit, the branch starts, the Then steps and the branch ends.
void EncodeMultiTrigSteps(const std::vector<MultiTrigStep> &steps, LaTrigRecord &record);

// The block rebuilt for the steps: valid, kinds and slots in step order, the clock choice and
// channel. The editor tab bytes are kept per slot, so a pattern reopens on its tab whatever
// steps were deleted before it.
void EncodeMultiTrigSeqBlock(const std::vector<MultiTrigStep> &steps, int seqBy, int clockChannel,
                             MultiTrigSeqBlock &block);

// The qualifier the capture hands to the run time, and the record's sequence-channel byte, for
// a clock choice: a channel edge enables the channel byte (bit 7 + channel); the sample clock,
// or a choice outside 1-3, clears it and leaves both flags 0xFF.
void FillClockQualifier(int seqBy, int clockChannel, ClockQualifier &qualifier, uint8_t &sequenceChannel);

// The steps a stored block describes, as the dialog rebuilds its rows from them: kinds other
// than 1-3, slots above 15 and slots already taken are skipped; a Next or Then step with no
// IF step before it starts a branch of its own.
std::vector<MultiTrigStep> StoredMultiTrigSteps(const MultiTrigSeqBlock &block);

} // namespace jx::triggers

static_assert(sizeof(jx::triggers::MultiTrigSeqBlock) == jx::triggers::kMultiTrigSeqBlockSize);
static_assert(sizeof(jx::triggers::MultiTrigSeqBlock) == jx::triggers::kTypeSettingSize);
static_assert(offsetof(jx::triggers::MultiTrigSeqBlock, stepKinds) == 1);
static_assert(offsetof(jx::triggers::MultiTrigSeqBlock, stepSlotIds) == 17);
static_assert(offsetof(jx::triggers::MultiTrigSeqBlock, seqByIndex) == 33);
static_assert(offsetof(jx::triggers::MultiTrigSeqBlock, seqChannel) == 34);
static_assert(offsetof(jx::triggers::MultiTrigSeqBlock, editorTabs) == 35);
static_assert(offsetof(jx::triggers::MultiTrigSeqBlock, reserved) == 51);
