#pragma once
// The records of an older LAW waveform file that the conversion turns into a project's records:
// the 272-byte settings record (2.xx files converted into the 3.xx layout), the cursors and the
// display scale taken from it, and the channel list that becomes labels with their decoder
// settings. The channel list comes from outside, so every entry, group and block is checked
// against the file's bytes and the label store's limits before it is taken.

#include "apps/mixscope/records/view/ViewSection.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <cstdint>
#include <vector>

namespace jx::law {

constexpr int kSettingsRecordBytes = 272;
constexpr int kChannelEntryBytes = 100;
constexpr int kDecodeBlockBytes = 116;
constexpr int kMaxLawLabels = 250;
constexpr int kMaxGroupMembers = 256;
constexpr int kProbeChannels = 12;
constexpr int32_t kMaxChannelNumber = 4095;
constexpr int kMaxScaleShift = 31;

// Offsets in the 3.xx settings record.
namespace rec {
constexpr int kShiftS1 = 24, kShiftS2 = 28;
constexpr int kCursorA = 52, kCursorB = 60, kCursorT = 68, kStart = 88;
constexpr int kCursorC = 96, kCursorD = 104, kCursorE = 112;
constexpr int kDataState = 120, kSampleKind = 128, kWordSize = 132, kWordBits = 136, kSampleBits = 140;
} // namespace rec

// A 2.xx record into the 3.xx layout: the cursor words become sign-extended 64-bit positions,
// the start word is copied into its 64-bit place, the shared 32-bit fields keep their offsets
// and everything else is 0.
void ConvertLawSettingsV2(const uint8_t in[kSettingsRecordBytes], uint8_t out[kSettingsRecordBytes]);

// The time-scale series 1, 2, 5, 10 ... 5 x 10^16 (51 values).
int LawTimeScaleCount();
uint64_t LawTimeScale(int index);

struct LawTiming
{
    CURSOR_INFO cursors;
    uint64_t startTime = 0;  // ps
    uint64_t timeScale = 50; // ps per division
    int32_t scaleIndex = 5;
};

// Cursors A to E and T in use at their record positions times the sample period, the display
// start, and the display scale for a screen of screenWidth pixels. The record's shift counts
// must lie in 0..kMaxScaleShift (the caller refuses other files).
LawTiming ConvertLawTiming(const uint8_t record[kSettingsRecordBytes], uint64_t rate, int screenWidth);

struct LawLabels
{
    std::vector<CHINFO> labels;
    std::vector<jx::section::DecoderEntry> decoders; // one per label; present for decoder labels
    int32_t probeFactor[kProbeChannels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// The channel list at tableOffset of the file's bytes into labels. decodeBlocks is the offset
// of the 116-byte decoder parameter blocks (one per entry, 3.02 files) or -1. defaultHeight
// stands for a stored height of 0. Null on success; else why the list is refused (an entry or
// block past the end of the file, no end entry, more than 250 labels or 256 bus members, a
// channel number outside 0..4095), and out is left empty.
const char *ConvertLawChannelTable(const uint8_t *file, int64_t fileSize, int64_t tableOffset, int64_t decodeBlocks,
                                   int defaultHeight, LawLabels &out);

} // namespace jx::law
