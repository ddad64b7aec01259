#pragma once
// The waveform view's part of a logic-analyser section of project (".MSW") and waveform (".law")
// files: its stored records and the one reader of it. The view's own load and the loader of
// other families' projects both read through ReadViewSection, so the version rules and the
// checks on what a file claims live once. The reader fills a plain record; nothing of a view is
// touched until the whole part was read and accepted, except the capture data, which go to the
// caller's sink as they arrive (a capture of any size passes through one megabyte).
//
// Comment records from any source (this part, a foreign project, the comment boxes) pass
// CommentRecordFault, the one check of a stored COMMENT_INFO.

#include "apps/mixscope/records/view/CommentInfo.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <atomic>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class jXDataStream;

namespace jx::section {

constexpr int32_t kViewPartMarker = 1645713044;
constexpr int32_t kViewPartVersion = 107;
constexpr int32_t kOldestViewPartVersion = 100;
constexpr int kLabelRecordSize = 96;
constexpr int32_t kMaxLabelChannels = 4096; // a label lists at most every logic channel once
constexpr int kChunkBytes = 1048576;        // time stamps and samples move in blocks of this

// Stored sample widths: the program writes only these.
bool IsStoredSampleWidth(int32_t bytes);
// Channel bits for a stored width: the smallest divisor of 32768 not below 8 x bytes.
uint16_t ChannelBitsForWidth(int32_t bytes);

// The 96-byte label record (little-endian): kind, channel count, colour, height, decoder index,
// value type, flags, volts per division, offset, decoder name and name.
void PackLabelRecord(const CHINFO &label, uint8_t out[kLabelRecordSize]);
// The record's fields into label (its channel list left empty); the stored channel count.
int32_t UnpackLabelRecord(const uint8_t in[kLabelRecordSize], CHINFO &label);

// A decode label's stored decoder settings, in the 1184-byte form the foreign loader keeps per
// label.
struct DecoderEntry
{
    uint8_t present = 0;          // the label had a decode handler
    uint8_t reserved1 = 0;
    uint16_t wSettings = 0;       // decoder settings word
    uint8_t reserved4[4] = {};
    uint64_t u64SampleRate = 0;   // Hz
    int32_t aiWords[32] = {};     // 16 pairs of decoder words
    int32_t aiChannelMap[256] = {}; // 128 pairs of the channel map
    int64_t i64Inputs = 0;        // input-channel count (versions above 101)
    uint32_t dwFlags = 0;         // settings flags word (versions above 104)
    uint8_t reserved1180[4] = {};
};
static_assert(sizeof(DecoderEntry) == 1184);
static_assert(offsetof(DecoderEntry, wSettings) == 2 && offsetof(DecoderEntry, u64SampleRate) == 8);
static_assert(offsetof(DecoderEntry, aiWords) == 16 && offsetof(DecoderEntry, aiChannelMap) == 144);
static_assert(offsetof(DecoderEntry, i64Inputs) == 1168 && offsetof(DecoderEntry, dwFlags) == 1176);

// The decoder settings block of a section of `version` (the layout the decode handler writes);
// false when the stream ended inside it.
bool ReadDecoderEntry(jXDataStream &s, int32_t version, DecoderEntry &entry);
void WriteDecoderEntry(jXDataStream &s, int32_t version, const DecoderEntry &entry);

// Comments own their record and its data block.
struct CommentDeleter
{
    void operator()(COMMENT_INFO *record) const;
};
using CommentPtr = std::unique_ptr<COMMENT_INFO, CommentDeleter>;

// The check every reader of stored comment records makes: null when record is acceptable, else
// why not. dataBytesPresent: the bytes that follow the record in its source (-1 when the source
// cannot tell; its reader then reads the block and refuses it when it ends early).
const char *CommentRecordFault(const COMMENT_INFO &record, int64_t dataBytesPresent);
// Refuses a comment count outside 0 .. kMaxComments.
const char *CommentCountFault(int64_t count);
// The record in the form the view keeps: a text note gets a 1024-byte zero-terminated buffer
// with at most the first 1023 stored bytes; a picture keeps its bytes.
CommentPtr MakeLoadedComment(const COMMENT_INFO &stored, const uint8_t *data, int64_t bytes);
// count records of 136 bytes, each followed by its data block, into out (cleared first).
bool ReadCommentRecords(jXDataStream &s, int32_t count, std::vector<CommentPtr> &out, QString *why);

// Reads n raw bytes across the stream's compressed blocks; the count read.
int64_t ReadFully(jXDataStream &s, char *dst, int64_t n);

// The view's part as it was stored.
struct ViewSection
{
    int32_t version = 0;
    bool settingsOnly = false;
    uint64_t displayStart = 0;  // ps
    uint64_t captureEnd = 0;    // ps
    uint64_t displaySpan = 1;   // ps; a stored 0 reads as 1
    int32_t timeDivIndex = 0;
    int32_t pixelsPerDiv = 0;   // the word after the time/div index
    QRect labelArea;
    QRect channelColumn;
    int64_t trigTS = 0;         // ps
    int64_t dsoStackDelay = 0;  // ps
    bool trigValid = false;
    int32_t labelScroll = 0;
    int32_t lastReportLabel = -1;
    std::vector<CHINFO> labels; // with their channel lists
    CURSOR_INFO cursors;
    int64_t elementCount = 0;   // stored elements (0 for settings only)
    int32_t sampleBytes = 2;
    std::vector<DecoderEntry> decoders; // one per label
    std::vector<CommentPtr> comments;
};

// Where a section's capture data go.
class ViewSectionSink
{
public:
    virtual ~ViewSectionSink() = default;
    // n elements of bytes each follow (both checked); false refuses the section.
    virtual bool BeginData(int64_t n, int32_t bytes) = 0;
    virtual void TimeStamps(const uint64_t *ts, int64_t n) = 0;
    virtual void Samples(const uint8_t *samples, int64_t bytes) = 0;
    // Older sections: n records of a time stamp and two sample bytes; the records read.
    virtual int64_t Records(jXDataStream &s, int64_t n, std::atomic<int> *progress) = 0;
};

// Reads the data and drops them (the foreign loader keeps settings only).
class DroppingSink final : public ViewSectionSink
{
public:
    bool BeginData(int64_t, int32_t) override { return true; }
    void TimeStamps(const uint64_t *, int64_t) override {}
    void Samples(const uint8_t *, int64_t) override {}
    int64_t Records(jXDataStream &s, int64_t n, std::atomic<int> *progress) override;
};

// Items 20 to 23 of a section of `version` (also the swap data, as version 107): the element
// count, the width from version 106 on, and the data through the sink; the count and width in
// section. False, with why, when a count or width is refused or the data end early.
bool ReadCaptureData(jXDataStream &s, ViewSection &section, ViewSectionSink &sink, std::atomic<int> *progress, QString *why);

// Reads the view's part. False, with why, when the stream refuses: an unknown version, more
// than maxLabels labels or kMaxComments comments, a channel count outside 0 .. 4096, a sample
// width that is not 1, 2, 4, 8 or 16, a negative element count, a comment record that fails
// its check, or data that end early (stop, when given, is then set). progress rises by 500
// after the cursors and by 3000 over the data.
bool ReadViewSection(jXDataStream &s, ViewSection &out, int maxLabels, ViewSectionSink &sink, std::atomic<int> *progress,
                     bool *stop, QString *why);

} // namespace jx::section
