/*
 * Reads a stored view part in file order and passes the bulk capture data to a sink instead of
 * holding it. ReadViewSection takes the header, labels and cursors, lets ReadCaptureData stream
 * the capture, then reads decoder settings and comments. The version decides which fields are
 * present, so one wrong threshold shifts everything read after it. Counts and lengths from the
 * stream are checked before they are used. The remaining functions pack, unpack and check the
 * single records.
 */
#include "apps/mixscope/records/view/ViewSection.h"

#include "common/stream/jXDataStream.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace jx::section {

namespace {

constexpr int kLabelColours = 16;
constexpr int kRecordBytes10 = 10;

// Returns false in every case, so a caller can report and leave in one statement. A null why drops
// the text.
bool Refuse(QString *why, const char *text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return false;
}

template <typename T>
void Put(uint8_t *out, int offset, T v)
{
    qToLittleEndian<T>(v, out + offset);
}

template <typename T>
T Get(const uint8_t *in, int offset)
{
    return qFromLittleEndian<T>(in + offset);
}

// Copies at most size - 1 bytes, so a full 32-byte name without a terminator keeps 31 characters
// and ends in zero. size must be at least 1, or size - 1 wraps.
void CopyName(char *to, size_t size, const uint8_t *from, size_t stored)
{
    std::memset(to, 0, size);
    std::memcpy(to, from, std::min(size - 1, stored));
    to[size - 1] = 0;
}

} // namespace

bool IsStoredSampleWidth(int32_t bytes)
{
    return bytes == 1 || bytes == 2 || bytes == 4 || bytes == 8 || bytes == 16;
}

// Doubles from 8 until the width fits: 3 bytes need 24 bits and give 32. Widths below 1 count as
// 1, and the stop at 32768 keeps the result within 16 bits.
uint16_t ChannelBitsForWidth(int32_t bytes)
{
    uint32_t bits = 8;
    while (bits < uint32_t(std::max(bytes, 1)) * 8 && bits < 32768)
        bits *= 2;
    return uint16_t(bits);
}

void PackLabelRecord(const CHINFO &label, uint8_t out[kLabelRecordSize])
{
    // Clearing first gives the unused bytes 28 to 31 and 44 to 47 a fixed value.
    std::memset(out, 0, kLabelRecordSize);
    Put<int32_t>(out, 0, label.iType);
    Put<int32_t>(out, 4, label.iChCount);
    Put<uint32_t>(out, 8, label.uiColor);
    Put<int32_t>(out, 12, label.iHeight);
    Put<int32_t>(out, 16, label.iDecodeIndex);
    Put<uint32_t>(out, 20, label.uiValueType);
    Put<uint32_t>(out, 24, label.uiFlags);
    Put<int64_t>(out, 32, label.i64VoltDiv);
    Put<int32_t>(out, 40, label.iOffset);
    std::memcpy(out + 48, label.szDecodeName, 16);
    std::memcpy(out + 64, label.szName, 32);
}

// Returns the stored channel count instead of putting it in the label, because the channel numbers
// come only after all label records. The label stays without channels until ReadViewSection calls
// SetChannels.
int32_t UnpackLabelRecord(const uint8_t in[kLabelRecordSize], CHINFO &label)
{
    label.SetChannels(nullptr, 0);
    label.iType = Get<int32_t>(in, 0);
    label.uiColor = Get<uint32_t>(in, 8);
    label.iHeight = Get<int32_t>(in, 12);
    label.iDecodeIndex = Get<int32_t>(in, 16);
    label.uiValueType = Get<uint32_t>(in, 20);
    label.uiFlags = Get<uint32_t>(in, 24);
    label.i64VoltDiv = Get<int64_t>(in, 32);
    label.iOffset = Get<int32_t>(in, 40);
    CopyName(label.szDecodeName, sizeof label.szDecodeName, in + 48, 16);
    CopyName(label.szName, sizeof label.szName, in + 64, 32);
    // The display name is not part of the record, so an old one must not survive the load.
    std::memset(label.szDisplayName, 0, sizeof label.szDisplayName);
    return Get<int32_t>(in, 4);
}

bool ReadDecoderEntry(jXDataStream &s, int32_t version, DecoderEntry &entry)
{
    // Fields that an older version lacks keep their defaults instead of values from an earlier use
    // of entry.
    entry = DecoderEntry();
    qint16 bits = 0;
    qint64 rate = 0;
    s >> bits >> rate;
    entry.wSettings = uint16_t(bits);
    entry.u64SampleRate = uint64_t(rate);
    for (int32_t &w : entry.aiWords) {
        qint32 v = 0;
        s >> v;
        w = v;
    }
    for (int32_t &m : entry.aiChannelMap) {
        qint32 v = 0;
        s >> v;
        m = v;
    }
    if (version > 101) {
        qint64 inputs = 0;
        s >> inputs;
        entry.i64Inputs = inputs;
    }
    if (version > 104) {
        qint32 flags = 0;
        s >> flags;
        entry.dwFlags = uint32_t(flags);
    }
    // Set even when the stream has failed, so callers must go by the return value and not by this
    // field.
    entry.present = 1;
    return s.status() == jXDataStream::Ok;
}

// Mirrors ReadDecoderEntry in order and version thresholds. The present flag is not written here,
// and ReadViewSection expects a bool ahead of each entry.
void WriteDecoderEntry(jXDataStream &s, int32_t version, const DecoderEntry &entry)
{
    s << qint16(entry.wSettings) << qint64(entry.u64SampleRate);
    for (int32_t w : entry.aiWords)
        s << qint32(w);
    for (int32_t m : entry.aiChannelMap)
        s << qint32(m);
    if (version > 101)
        s << qint64(entry.i64Inputs);
    if (version > 104)
        s << qint32(entry.dwFlags);
}

void CommentDeleter::operator()(COMMENT_INFO *record) const
{
    if (!record)
        return;
    // The buffer must come from new uint8_t[], as in MakeLoadedComment; a null pointer is fine.
    delete[] record->pData;
    delete record;
}

// Returns null for a sound record, otherwise a fixed text. A negative dataBytesPresent means the
// amount is unknown and skips that comparison.
const char *CommentRecordFault(const COMMENT_INFO &record, int64_t dataBytesPresent)
{
    if (record.iColor < 0 || record.iColor >= kLabelColours)
        return "a comment colour lies outside 0 to 15";
    if (!std::memchr(record.szTitle, 0, sizeof record.szTitle))
        return "a comment title is not terminated within its 32 bytes";
    if (record.iDataLen < 0)
        return "a comment's data length is negative";
    if (dataBytesPresent >= 0 && record.iDataLen > dataBytesPresent)
        return "a comment's data run past the bytes present";
    return nullptr;
}

const char *CommentCountFault(int64_t count)
{
    if (count < 0 || count > kMaxComments)
        return "the comment count lies outside 0 to 10";
    return nullptr;
}

CommentPtr MakeLoadedComment(const COMMENT_INFO &stored, const uint8_t *data, int64_t bytes)
{
    CommentPtr record(new COMMENT_INFO(stored));
    // The copied pointer is a file value or belongs to someone else. It must be cleared before the
    // allocations below, or the deleter could free it.
    record->pData = nullptr;
    if (record->iType == kCommentPicture) {
        record->iDataLen = int32_t(bytes);
        if (bytes > 0) {
            record->pData = new uint8_t[size_t(bytes)];
            std::memcpy(record->pData, data, size_t(bytes));
        }
    } else {
        // The text box reads a 1024-byte text whatever the file stored.
        record->iDataLen = kCommentTextBytes;
        // The buffer starts zeroed and takes at most 1023 bytes, so the text always ends inside
        // it: a stored text of 2000 bytes keeps its first 1023.
        record->pData = new uint8_t[kCommentTextBytes]();
        if (bytes > 0)
            std::memcpy(record->pData, data, size_t(std::min<int64_t>(bytes, kCommentTextBytes - 1)));
    }
    return record;
}

// Returns the bytes actually read, so each caller compares the result with n to notice an early
// end. Reading in pieces also keeps each request within the int that readRawData takes.
int64_t ReadFully(jXDataStream &s, char *dst, int64_t n)
{
    int64_t done = 0;
    while (done < n) {
        const int want = int(std::min<int64_t>(n - done, kChunkBytes));
        const int got = s.readRawData(dst + done, want);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

// On failure out keeps the comments completed so far; only a true result means the list is whole.
bool ReadCommentRecords(jXDataStream &s, int32_t count, std::vector<CommentPtr> &out, QString *why)
{
    out.clear();
    if (const char *fault = CommentCountFault(count))
        return Refuse(why, fault);
    std::vector<uint8_t> data;
    for (int32_t i = 0; i < count; ++i) {
        COMMENT_INFO stored;
        if (ReadFully(s, reinterpret_cast<char *>(&stored), kCommentRecordSize) != kCommentRecordSize)
            return Refuse(why, "the comments end early");
        if (const char *fault = CommentRecordFault(stored, -1))
            return Refuse(why, fault);
        // The block grows with what arrives: a stored length says nothing of what remains.
        data.clear();
        while (int64_t(data.size()) < stored.iDataLen) {
            const size_t at = data.size();
            // A length of 100000 is read as 65536 and then 34464 bytes. A false huge length thus
            // fails at the first missing piece instead of allocating it all.
            const size_t step = size_t(std::min<int64_t>(stored.iDataLen - int64_t(at), 65536));
            data.resize(at + step);
            if (ReadFully(s, reinterpret_cast<char *>(data.data() + at), int64_t(step)) != int64_t(step))
                return Refuse(why, "a comment's data end early");
        }
        out.push_back(MakeLoadedComment(stored, data.data(), int64_t(data.size())));
    }
    return true;
}

int64_t DroppingSink::Records(jXDataStream &s, int64_t n, std::atomic<int> *)
{
    // The buffer holds a whole number of 10-byte records, so no record is split between two
    // rounds.
    std::vector<char> chunk(size_t(kChunkBytes / kRecordBytes10) * kRecordBytes10);
    int64_t done = 0;
    while (done < n) {
        const int64_t want = std::min<int64_t>(n - done, int64_t(chunk.size()) / kRecordBytes10);
        const int64_t got = ReadFully(s, chunk.data(), want * kRecordBytes10);
        // A partial record at the end is not counted: 25 bytes read count as 2 records.
        done += got / kRecordBytes10;
        if (got != want * kRecordBytes10)
            break;
    }
    return done;
}

namespace {

// Multiplies before dividing, in 64 bits, so small steps are not lost: with base 500 and part
// 1500, half done gives 1250. A total of 0 would divide by zero and is skipped.
void Rise(std::atomic<int> *progress, int64_t base, int64_t part, int64_t done, int64_t total)
{
    if (progress && total > 0)
        *progress = int(base + part * done / total);
}

} // namespace

// Versions up to 105 hold 10-byte records that the sink reads from the stream itself. Later ones
// hold all time stamps first and then all samples, which are read here and passed on in pieces.
bool ReadCaptureData(jXDataStream &s, ViewSection &out, ViewSectionSink &sink, std::atomic<int> *progress, QString *why)
{
    qint32 n = 0;
    s >> n;
    // An older section stores no width, so the sampleBytes already in out is used and checked
    // below.
    if (out.version > 105) {
        qint32 w = 0;
        s >> w;
        out.sampleBytes = w;
    }
    if (s.status() != jXDataStream::Ok)
        return Refuse(why, "the section ends before its data");
    if (n < 0)
        return Refuse(why, "the element count is negative");
    if (!IsStoredSampleWidth(out.sampleBytes))
        return Refuse(why, "the sample width is not 1, 2, 4, 8 or 16 bytes");
    out.elementCount = n;
    // The sink learns the count and width before it receives any data.
    if (!sink.BeginData(n, out.sampleBytes))
        return Refuse(why, "the capture storage could not be prepared");
    if (out.version <= 105) {
        // The sink has to consume exactly n records, because the decoder settings follow directly
        // in the stream.
        if (sink.Records(s, n, progress) != n)
            return Refuse(why, "the capture data end early");
        return true;
    }
    // Taken once, so both phases build on the same start: stamps raise progress to base + 1500,
    // samples to base + 3000.
    const int64_t base = progress ? progress->load() : 0;
    std::vector<char> chunk(kChunkBytes);
    std::vector<uint64_t> stamps(kChunkBytes / 8);
    for (int64_t done = 0; done < n;) {
        const int64_t k = std::min<int64_t>(n - done, kChunkBytes / 8);
        if (ReadFully(s, chunk.data(), k * 8) != k * 8)
            return Refuse(why, "the time stamps end early");
        qFromLittleEndian<quint64>(chunk.data(), qsizetype(k), stamps.data());
        sink.TimeStamps(stamps.data(), k);
        done += k;
        Rise(progress, base, 1500, done, n);
    }
    // The product needs 64 bits: a 31-bit count times 16 bytes overflows an int.
    const int64_t total = n * int64_t(out.sampleBytes);
    for (int64_t done = 0; done < total;) {
        const int64_t k = std::min<int64_t>(total - done, kChunkBytes);
        if (ReadFully(s, chunk.data(), k) != k)
            return Refuse(why, "the samples end early");
        sink.Samples(reinterpret_cast<const uint8_t *>(chunk.data()), k);
        done += k;
        Rise(progress, base + 1500, 1500, done, total);
    }
    return true;
}

// Fills out step by step, so after a false result it holds only part of the section. progress,
// stop and why may each be null.
bool ReadViewSection(jXDataStream &s, ViewSection &out, int maxLabels, ViewSectionSink &sink, std::atomic<int> *progress,
                     bool *stop, QString *why)
{
    qint32 marker = 0, labelCount = 0;
    qint64 start = 0, end = 0, span = 0;
    qint32 version = 0;
    s >> marker >> version;
    out.version = version;
    if (s.status() != jXDataStream::Ok || out.version < kOldestViewPartVersion || out.version > kViewPartVersion)
        return Refuse(why, "the view part has an unknown version");
    qint32 timeDiv = 0, word = 0;
    s >> out.settingsOnly >> start >> end >> span >> timeDiv >> word >> labelCount;
    out.timeDivIndex = timeDiv;
    out.pixelsPerDiv = word;
    out.displayStart = uint64_t(start);
    out.captureEnd = uint64_t(end);
    // A stored span of 0 becomes 1, so displaySpan is never zero after loading.
    out.displaySpan = span == 0 ? 1 : uint64_t(span);
    qint64 trig = 0, delay = 0;
    s >> out.labelArea >> out.channelColumn >> trig >> delay;
    out.trigTS = trig;
    out.dsoStackDelay = delay;
    if (out.version > 100)
        s >> out.trigValid;
    // These defaults stand for older versions: no scroll, and -1 as the last report label.
    qint32 scroll = 0, report = -1;
    if (out.version > 102)
        s >> scroll;
    if (out.version > 106)
        s >> report;
    out.labelScroll = scroll;
    out.lastReportLabel = report;
    if (s.status() != jXDataStream::Ok)
        return Refuse(why, "the view part ends early");
    // Checked before anything is allocated for the count.
    if (labelCount < 0 || labelCount > maxLabels)
        return Refuse(why, "the label count exceeds what a view holds");
    out.labels.assign(size_t(labelCount), CHINFO());
    // Holds each label's count between the two loops, since the channel lists start only after the
    // last label record.
    std::vector<int32_t> counts(static_cast<size_t>(labelCount));
    for (int i = 0; i < labelCount; ++i) {
        uint8_t record[kLabelRecordSize];
        if (ReadFully(s, reinterpret_cast<char *>(record), kLabelRecordSize) != kLabelRecordSize)
            return Refuse(why, "the label records end early");
        counts[size_t(i)] = UnpackLabelRecord(record, out.labels[size_t(i)]);
        // Checked here because the next loop allocates a list of this size.
        if (counts[size_t(i)] < 0 || counts[size_t(i)] > kMaxLabelChannels)
            return Refuse(why, "a label's channel count lies outside 0 to 4096");
        const CHINFO &l = out.labels[size_t(i)];
        if (l.iType < kLabelSignal || l.iType > kLabelScope || l.uiColor >= uint32_t(kLabelColours))
            return Refuse(why, "a label's kind or colour is unknown");
    }
    for (int i = 0; i < labelCount; ++i) {
        const int32_t c = counts[size_t(i)];
        std::vector<int32_t> channels(static_cast<size_t>(c));
        if (ReadFully(s, reinterpret_cast<char *>(channels.data()), int64_t(c) * 4) != int64_t(c) * 4)
            return Refuse(why, "the label channels end early");
        for (int32_t &ch : channels)
            ch = qFromLittleEndian(ch);
        out.labels[size_t(i)].SetChannels(channels.data(), c);
    }
    if (ReadFully(s, reinterpret_cast<char *>(&out.cursors), sizeof out.cursors) != int64_t(sizeof out.cursors))
        return Refuse(why, "the cursor record ends early");
    // Added before the capture data, because ReadCaptureData takes the current value as its base.
    if (progress)
        *progress += 500;
    if (!out.settingsOnly && !ReadCaptureData(s, out, sink, progress, why)) {
        // A failed capture read also raises the caller's stop flag, not only the false result.
        if (stop)
            *stop = true;
        return false;
    }
    // The flag may also have been raised elsewhere during the load; it is looked at only here,
    // once the capture data is through.
    if (stop && *stop)
        return Refuse(why, "the load was stopped");
    qint32 zero = 0;
    // The value is not used, but it must be read to reach the decoder flags.
    s >> zero;
    // One entry per label, in label order. A label whose flag is false keeps a default entry.
    out.decoders.assign(size_t(labelCount), DecoderEntry());
    for (int i = 0; i < labelCount; ++i) {
        bool has = false;
        s >> has;
        if (has && !ReadDecoderEntry(s, out.version, out.decoders[size_t(i)]))
            return Refuse(why, "the decoder settings end early");
    }
    if (out.version > 103) {
        qint32 comments = 0;
        s >> comments;
        // Without this check a failed read would leave the count at 0 and pass for a section
        // without comments.
        if (s.status() != jXDataStream::Ok)
            return Refuse(why, "the section ends before its comments");
        // ReadCommentRecords has already filled why, so its reason is kept.
        if (!ReadCommentRecords(s, comments, out.comments, why))
            return false;
    }
    if (s.status() != jXDataStream::Ok)
        return Refuse(why, "the view part ends early");
    return true;
}

} // namespace jx::section
