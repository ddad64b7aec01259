// dso::LaDecodeHandler: the decoded records, their groups and their conversion through DataConv.
#include "libs/scopecalc/LaDecodeHandler.h"

#include "core/decode/DecodeRecordGroups.h"
#include "libs/scopecalc/WfmList.h"

#include <algorithm>
#include <cstring>

namespace dso {

namespace {

constexpr int kTextBytes = 128;
constexpr int kRowTextBytes = 64;

// Stops at the NUL or after 128 bytes, so text must be a full label buffer or end with a NUL.
QString latin1(const char *text)
{
    return QString::fromLatin1(text, int(strnlen(text, kTextBytes)));
}

bool startsIdle(const char *text)
{
    return qstrnicmp(text, "IDLE", 4) == 0;
}

// The label's bytes cut to fit `room` bytes; a UTF-8 label is cut at a character boundary.
QByteArray cutText(const char *text, int room)
{
    QByteArray bytes(text, int(strnlen(text, kTextBytes)));
    if (bytes.size() <= room)
        return bytes;
    // When the bytes survive a round trip through UTF-8, the cut moves back over continuation
    // bytes to a lead byte. With room 63 and a two-byte character at 62 and 63, byte 63 is a
    // continuation, so the cut becomes 62 and the character is dropped whole. Bytes that fail the
    // round trip are cut at room.
    int cut = room;
    const QString asUtf8 = QString::fromUtf8(bytes);
    if (asUtf8.toUtf8() == bytes)
        while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut;
    return bytes.left(cut);
}

} // namespace

// Converts the group of size records at first into text, which must hold 128 bytes. The colours
// are reset beforehand because callers read them from m_cfg afterwards, and a plug-in that sets
// none would otherwise pass on the colours of the previous label. extraFlags are on for this one
// call.
bool LaDecodeHandler::convert(uint32_t first, int size, char *text, uint32_t extraFlags)
{
    std::memset(text, 0, kTextBytes);
    m_cfg.dwLabelTextColor = 0x00FFFFFF;
    m_cfg.dwLabelFillColor = 0;
    m_cfg.dwFlags |= extraFlags;
    const int32_t r = ConvertRecordGroup(&m_cfg, m_entries.DataConv, m_pEVData.get() + first, size, text);
    m_cfg.dwFlags &= ~extraFlags;
    // The plug-in may fill the buffer without its NUL.
    text[kTextBytes - 1] = 0;
    // The low byte alone decides: a result of 0x100 counts as not converted.
    return r & 0xFF;
}

// Size of the group that starts at index, with limit exclusive; 0 when index is at or past the
// limit.
uint32_t LaDecodeHandler::groupBefore(uint32_t index, uint32_t limit) const
{
    if (index >= limit)
        return 0;
    return uint32_t(DecodeGroupSize(m_pEVBoundary.get(), index, limit));
}

// Stores one flag byte per record, so that a list index equals a record index. The byte joins the
// size of the record's group with kRecordNoLabel, which is set when the conversion fails or the
// text starts with IDLE. GetDecodeData and GetDecodeData_Reduced take their group sizes from here
// and refuse an index the list doesn't reach.
void LaDecodeHandler::ProcessDecodeData(int count, const uint32_t *stop)
{
    m_listFlags.clear();
    if (count <= 0 || !m_entries.DataConv || !m_pEVBoundary)
        return;
    m_fPostProcessing = true;
    PluginStoreProgress(&m_cfg, 0);
    const uint32_t n = uint32_t(count);
    m_listFlags.reserve(count);
    char text[kTextBytes];
    for (uint32_t i = 0; i < n && !PluginLoadStopWord(stop);) {
        // Progress is in thousandths: record 256 of 1024 stores 250. The test is met at group
        // starts alone, so a multiple of 256 inside a group is passed over.
        if (i % 256 == 0)
            PluginStoreProgress(&m_cfg, int32_t(double(i) * (1.0 / double(n)) * 1000.0));
        const uint32_t size = groupBefore(i, n);
        const bool converted = convert(i, int(size), text);
        const uint8_t flag = uint8_t(size) | ((!converted || startsIdle(text)) ? kRecordNoLabel : 0);
        for (uint32_t k = 0; k < size; ++k)
            m_listFlags.append(flag);
        i += size;
    }
    // A stopped pass leaves no partial list behind, so the readers that depend on the flags return
    // nothing instead of a mix.
    if (PluginLoadStopWord(stop))
        m_listFlags.clear();
    m_fPostProcessing = false;
}

int64_t LaDecodeHandler::GetTimestamp(uint32_t index) const
{
    // An index out of range gives 0, which a record at position 0 gives as well.
    if (index >= m_u32RecordCount || !m_pEVBoundary)
        return 0;
    return m_pEVBoundary[index] * m_i64SRMul;
}

int64_t LaDecodeHandler::GetDecodeFirstTS() const
{
    return PreCheckDecodeData() ? m_pEVBoundary[0] * m_i64SRMul : 0;
}

// Index should be the first record of a group. The later records of the group carry the full group
// size too, so a conversion started at one of them would reach into the records after the group.
bool LaDecodeHandler::GetDecodeData(uint32_t index, LA_DECODE_DATA &out)
{
    // Readiness and the index are checked: the flag list may be shorter than the records.
    if (!PreCheckDecodeData() || index >= m_u32RecordCount || index >= uint32_t(m_listFlags.size()))
        return false;
    const uint8_t flag = m_listFlags[int(index)];
    // A stored size of 0 becomes 1, and a size of 5 with 3 records left becomes 3. The index test
    // above keeps the upper bound at 1 or more, as clamp requires.
    const int size = std::clamp<int>(flag & kRecordGroupMask, 1, int(m_u32RecordCount - index));
    char text[kTextBytes];
    convert(index, size, text);
    // This is the position as recorded; GetTimestamp gives the one multiplied by m_i64SRMul.
    out.i64Time = m_pEVBoundary[index];
    out.crText = m_cfg.dwLabelTextColor;
    out.crFill = m_cfg.dwLabelFillColor;
    out.text = latin1(text);
    out.noLabel = flag & kRecordNoLabel;
    return true;
}

// Works out the group from the positions and not from m_listFlags, so it can serve before
// ProcessDecodeData has run. FindTextBoundary reads its labels through this overload.
bool LaDecodeHandler::GetDecodeData(uint32_t index, QString &text)
{
    if (index >= m_u32RecordCount || !m_entries.DataConv || !m_pEVBoundary)
        return false;
    // The group reaches the last record too, so that the last record has its text.
    const uint32_t size = groupBefore(index, m_u32RecordCount);
    if (size == 0) {
        text.clear();
        return true;
    }
    char label[kTextBytes];
    convert(index, int(size), label);
    text = latin1(label);
    return true;
}

QString LaDecodeHandler::GetDecodeData_Reduced(uint32_t index)
{
    if (!PreCheckDecodeData() || index >= m_u32RecordCount || index >= uint32_t(m_listFlags.size()))
        return QString();
    const uint8_t flag = m_listFlags[int(index)];
    const int size = std::clamp<int>(flag & kRecordGroupMask, 1, int(m_u32RecordCount - index));
    char text[kTextBytes];
    // kCfgValueOnly is set for this conversion and cleared by convert, so later labels come out in
    // full again.
    convert(index, size, text, kCfgValueOnly);
    return latin1(text);
}

// Steps through the records one group per call and moves index on to the next group. An index
// equal to end still succeeds with an empty text and moves one further, and the next call then
// returns false.
bool LaDecodeHandler::GetDecodeDataCvt(uint32_t &index, uint32_t end, LA_DECODE_DATA &out)
{
    if (!m_fReady || m_u32RecordCount == 0 || index > m_u32RecordCount || index > end)
        return false;
    if (!m_entries.DataConv || !m_pEVBoundary)
        return true;
    const uint32_t limit = std::min(end, m_u32RecordCount);
    const int size = SearchProtocolPos(m_pEVBoundary.get(), m_pEVData.get(), int(limit), int(index), nullptr);
    char text[kTextBytes] = {};
    if (size > 0)
        convert(index, size, text);
    out.i64Time = index < m_u32RecordCount ? m_pEVBoundary[index] * m_i64SRMul : 0;
    out.crText = m_cfg.dwLabelTextColor;
    out.crFill = m_cfg.dwLabelFillColor;
    out.text = latin1(text);
    // At least one step, even for an empty group, so a caller looping on index comes to an end.
    index += uint32_t(std::max(size, 1));
    return true;
}

uint32_t LaDecodeHandler::FindWFMStart(const int64_t *pos, uint32_t low, uint32_t high, int64_t target)
{
    return FindRecordStart(pos, low, high, uint64_t(target));
}

// Returns the size of the group at index, 0 at or past end. A non-null group receives the size in
// element 0 and the codes after it, so it needs room for size + 1 values. With a null group the
// codes aren't read.
int LaDecodeHandler::SearchProtocolPos(const int64_t *pos, const uint32_t *codes, int end, int index, uint32_t *group)
{
    if (index >= end) {
        if (group)
            group[0] = 0;
        return 0;
    }
    const int size = DecodeGroupSize(pos, uint64_t(index), uint64_t(end));
    if (group) {
        group[0] = uint32_t(size);
        std::memcpy(group + 1, codes + index, size_t(size) * sizeof(uint32_t));
    }
    return size;
}

bool LaDecodeHandler::SeekBackOneIndex(uint32_t &index) const
{
    const int64_t *pos = m_pEVBoundary.get();
    if (!pos || m_u32RecordCount == 0)
        return true;
    // An index past the end counts as the last record.
    index = std::min(index, m_u32RecordCount - 1);
    // First to the start of the current group, so that the single step after it lands in the group
    // before.
    while (index > 0 && pos[index - 1] == pos[index])
        --index;
    if (index > 0)
        --index;
    while (index > 1 && pos[index - 1] == pos[index])
        --index;
    return true;
}

bool LaDecodeHandler::GetDecodeCvtRange(int64_t start, int64_t end, uint32_t *first, uint32_t *last)
{
    // The times are divided by the multiplier to compare with recorded positions; 0 is taken as 1
    // to avoid a division by zero.
    const int64_t m = m_i64SRMul ? m_i64SRMul : 1;
    const uint32_t n = m_u32RecordCount;
    const int64_t *pos = m_pEVBoundary.get();
    if (!m_fReady || n == 0 || !pos)
        return false;
    const uint32_t s = FindWFMStart(pos, 0, n, start / m);
    const uint32_t e = FindWFMStart(pos, s, n, end / m);
    uint32_t a = s, b = e;
    // Widens the range by one whole group to the left. With positions 10, 10, 20, 30 and s = 2, a
    // becomes 1 and then 0.
    if (s > 0) {
        a = s - 1;
        while (a > 0 && pos[a - 1] == pos[a])
            --a;
    }
    // Widens to the right in the same way, up to the last record of the group. With e = n - 1, b
    // comes out as n, so a caller must clamp it before using it as an index.
    if (e < n) {
        b = e + 1;
        while (b < n - 1 && pos[b + 1] == pos[b])
            ++b;
    }
    if (first)
        *first = a;
    if (last)
        *last = b;
    return true;
}

// The list belongs to the handler, and its contents are replaced when another window is asked for,
// so callers must not keep references into it.
QList<LA_DECODE_DATA> *LaDecodeHandler::DecodeDataCvt(uint64_t start, uint64_t end)
{
    if (!m_fReady || m_u32RecordCount == 0) {
        m_pConverted->clear();
        return m_pConverted.get();
    }
    // The window is the whole cache key: a change of the records under the same window isn't
    // noticed here.
    if (start == m_u64CvtStart && end == m_u64CvtEnd)
        return m_pConverted.get();
    m_pConverted->clear();
    const int64_t *pos = m_pEVBoundary.get();
    if (m_entries.DataConv && pos) {
        uint32_t first = 0, last = 0;
        // The result needs no test: readiness, the record count and the positions, its three
        // conditions, have been checked by now.
        GetDecodeCvtRange(int64_t(start), int64_t(end), &first, &last);
        // The end is exclusive: reach past the trailing group's last record, as the analyser does.
        last = std::min(last + 1, m_u32RecordCount);
        char text[kTextBytes];
        for (uint32_t i = first; i < last;) {
            const int size = SearchProtocolPos(pos, m_pEVData.get(), int(last), int(i), nullptr);
            LA_DECODE_DATA record;
            bool converted = false;
            std::memset(text, 0, sizeof text);
            if (size > 0)
                converted = convert(i, size, text);
            record.i64Time = pos[i] * m_i64SRMul;
            record.crText = m_cfg.dwLabelTextColor;
            record.crFill = m_cfg.dwLabelFillColor;
            record.text = latin1(text);
            record.noLabel = !converted;
            m_pConverted->append(record);
            i += uint32_t(std::max(size, 1));
        }
    }
    m_u64CvtStart = start;
    m_u64CvtEnd = end;
    return m_pConverted.get();
}

// Converts one group and moves index past it. A first call searches for time from index on; with
// continued set, index is taken as it stands and time plays no part.
bool LaDecodeHandler::GetDecodeFast(uint32_t &index, uint32_t end, int64_t time, LA_DECODE_DATA &out,
                                    uint64_t &nextTime, bool continued)
{
    const int64_t *pos = m_pEVBoundary.get();
    if (!pos || !m_entries.DataConv)
        return false;
    end = std::min(end, m_u32RecordCount);
    const int64_t m = m_i64SRMul ? m_i64SRMul : 1;
    const int64_t t = time / m;
    if (!continued) {
        uint32_t i = index < end ? FindWFMStart(pos, index, end, t) : index;
        while (i < end && pos[i] < t)
            ++i;
        // Goes back to the start of the group so that its label is built from all its records:
        // landing on 2 in 10, 20, 20, 30 returns to 1. The max below keeps the result from falling
        // before the caller's index.
        while (i > 0 && i < end && pos[i - 1] == pos[i])
            --i;
        index = std::max(index, i);
    }
    if (index >= end)
        return false;
    const uint32_t size = groupBefore(index, end);
    char text[kTextBytes];
    out.noLabel = !convert(index, int(size), text);
    out.i64Time = pos[index] * m;
    out.crText = m_cfg.dwLabelTextColor;
    out.crFill = m_cfg.dwLabelFillColor;
    out.text = latin1(text);
    // The start of the next group, or the position of the last record when no group follows.
    const uint32_t next = std::min(index + size, m_u32RecordCount - 1);
    nextTime = uint64_t(pos[next] * m);
    index += size;
    return true;
}

// Reads the rows one after another through the cursor m_i64NextText. A null row sets the cursor
// back to the first record; false then marks the end. The cursor is a member, so two readers of
// one handler would take rows from each other.
bool LaDecodeHandler::GetDecodeGetNextText(DECODE_DATA_LITE *row)
{
    if (!m_fReady || m_u32RecordCount == 0 || !m_entries.DataConv || !m_pEVBoundary)
        return false;
    if (!row) {
        m_i64NextText = 0;
        return true;
    }
    const uint32_t n = m_u32RecordCount;
    if (m_i64NextText < 0 || m_i64NextText >= int64_t(n))
        return false;
    const uint32_t i = uint32_t(m_i64NextText);
    // Groups up to the last record: the last record yields its text too.
    const uint32_t size = groupBefore(i, n);
    char label[kTextBytes];
    convert(i, int(size), label);
    const int64_t m = m_i64SRMul;
    row->i64Start = m_pEVBoundary[i] * m;
    // A row ends where the next group starts; the last one ends at m_i64LastTS, which is used
    // without the multiplier.
    row->i64End = i + size < n ? m_pEVBoundary[i + size] * m : m_i64LastTS;
    // A long text is cut to 63 bytes (and its NUL) instead of being dropped.
    const QByteArray cut = cutText(label, kRowTextBytes - 1);
    // Clearing the field first supplies the NUL, since the copy below takes the text bytes alone.
    std::memset(row->szText, 0, sizeof row->szText);
    std::memcpy(row->szText, cut.constData(), size_t(cut.size()));
    m_i64NextText = int64_t(i + size);
    return true;
}

// Finds the next label containing text, by exact case, and returns its scaled time, or -1. found
// works both ways: true on entry resumes from index, and on return it tells whether index was set.
int64_t LaDecodeHandler::FindTextBoundary(uint64_t time, bool forward, const QString &text, int &index, bool &found)
{
    const int64_t m = m_i64SRMul ? m_i64SRMul : 1;
    const int64_t *pos = m_pEVBoundary.get();
    const int64_t n = m_u32RecordCount;
    const bool continuing = found;
    found = false;
    if (!pos || n == 0)
        return -1;
    int64_t t = int64_t(time / uint64_t(m));
    int64_t d = continuing ? index : (forward ? 0 : n - 1);
    d = std::clamp<int64_t>(d, 0, n - 1);
    QString label;
    auto hit = [&](int64_t j) {
        return GetDecodeData(uint32_t(j), label) && label.contains(text, Qt::CaseSensitive);
    };
    if (forward) {
        while (d < n && pos[d] <= t)
            ++d;
        // Setting t to the position just tested skips the rest of that group. With positions 10,
        // 10, 20 and t = 5, records 0 and 2 are tested and record 1 is passed over.
        for (int64_t j = d; j < n; ++j) {
            if (pos[j] == t)
                continue;
            if (hit(j)) {
                index = int(j);
                found = true;
                return pos[j] * m;
            }
            t = pos[j];
        }
        return -1;
    }
    while (d > 0 && pos[d] >= t)
        --d;
    for (int64_t j = d; j >= 0; --j) {
        if (pos[j] != t) {
            // The backward scan meets a group at its last record, but the label has to be
            // converted from the first.
            while (j > 0 && pos[j - 1] == pos[j])
                --j;
            if (hit(j)) {
                index = int(j);
                found = true;
                return pos[j] * m;
            }
            t = pos[j];
        }
    }
    return -1;
}

} // namespace dso
