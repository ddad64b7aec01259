// LaDecodeHandler: the decoded records, their groups and their conversion through DataConv.
#include "core/decode/LaDecodeHandler.h"

#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "core/data/jXListRAM.h"
#include "core/decode/DecodeRecordGroups.h"
#include "core/decode/DecodeResultBuffer.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeThread.h"

#include <cstring>

namespace {
// convertGroup clears and terminates this many bytes, so a text buffer handed to it must be at
// least this long.
constexpr int kLabelBytes = 128;
constexpr int kRowTextBytes = 64;

// The label as UTF-8, bounded by its buffer.
QString utf8Label(const char *text)
{
    // strnlen keeps the scan inside the buffer even when no terminator was written.
    return QString::fromUtf8(text, int(strnlen(text, kLabelBytes)));
}
} // namespace

const uint32_t *LaDecodeHandler::codes() const
{
    return static_cast<const uint32_t *>(m_results->codes->Data());
}

const int64_t *LaDecodeHandler::positions() const
{
    return static_cast<const int64_t *>(m_results->positions->Data());
}

// The sample positions alone decide the size, so this works without the record-flag stream that
// the struct overload of GetDecodeData needs.
int32_t LaDecodeHandler::groupSize(uint64_t first) const
{
    return DecodeGroupSize(positions(), first, m_u32RecordCount);
}

int32_t LaDecodeHandler::convertGroup(uint32_t first, int32_t size, char *text)
{
    // Clearing first makes a conversion that writes nothing yield an empty label instead of stack
    // bytes; the last byte is set afterwards because the converter may have filled the whole
    // buffer.
    std::memset(text, 0, kLabelBytes);
    // m_cfg goes in by address because the label colours come back through it: callers set the
    // default colours before this call and read them after it.
    const int32_t r = ConvertRecordGroup(&m_cfg, m_entries.DataConv, codes() + first, size, text);
    text[kLabelBytes - 1] = 0;
    return r;
}

bool LaDecodeHandler::PreCheckDecodeData() const
{
    return m_fReady && m_u32RecordCount > 0 && m_entries.DataConv && positions();
}

int64_t LaDecodeHandler::GetTimestamp(uint32_t i) const
{
    // An index past the end, or a run without positions, gives -1, while GetDecodeFirstTS answers
    // 0 when nothing is ready.
    if (i >= m_u32RecordCount || !positions())
        return -1;
    // Positions count samples; the multiplier turns them into time units, and a multiplier of 0
    // counts as 1. The unsigned product avoids signed overflow.
    return int64_t(uint64_t(positions()[i]) * (m_u64SRMul ? m_u64SRMul : 1));
}

int64_t LaDecodeHandler::GetDecodeFirstTS() const
{
    return PreCheckDecodeData() ? GetTimestamp(0) : 0;
}

const uint8_t *LaDecodeHandler::GetRecordFlags() const
{
    return reinterpret_cast<const uint8_t *>(m_results->flags->View());
}

uint64_t LaDecodeHandler::GetRecordFlagCount() const
{
    return uint64_t(m_results->flags->MappedSize());
}

uint32_t LaDecodeHandler::FindWFMStart(const int64_t *pos, uint32_t lo, uint32_t hi, uint64_t v)
{
    return FindRecordStart(pos, lo, hi, v);
}

// Measures the run of records that share the position at start; such a run is converted as one
// label. Positions 5,5,5,9 with start 0 and end 4 give 3, and group then receives 3 followed by
// the three codes. A caller that passes group must provide room for kRecordGroupMax + 1 words;
// with a null group the codes are not read.
int32_t LaDecodeHandler::SearchProtocolPos(const int64_t *pos, const uint32_t *codes, int32_t end, int32_t start,
                                           int32_t *group)
{
    if (start >= end) {
        if (group)
            group[0] = 0;
        return 0;
    }
    int32_t size = 1;
    // A run longer than kRecordGroupMax is cut there, and its remaining records form the next
    // group.
    while (start + size < end && pos[start + size] == pos[start] && size < kRecordGroupMax)
        ++size;
    if (group) {
        group[0] = size;
        std::memcpy(group + 1, codes + start, size_t(size) * sizeof(uint32_t));
    }
    return size;
}

// Gives the records to convert for a time window as an inclusive range, widened by a neighbouring
// group at either end so that labels reaching into the window are not lost.
bool LaDecodeHandler::GetDecodeCvtRange(int64_t t0, int64_t t1, uint32_t *first, uint32_t *last)
{
    const uint64_t m = GetSRMul();
    const uint32_t n = m_u32RecordCount;
    const int64_t *pos = positions();
    if (!m_fReady || n == 0 || !pos)
        return false;
    uint32_t i = FindWFMStart(pos, 0, n, uint64_t(t0) / m);
    uint32_t j = FindWFMStart(pos, i, n, uint64_t(t1) / m);
    // Step back one record, then on to the first record of its group: with i = 4 and pos[2] ==
    // pos[3], i becomes 2. Starting inside a group would convert only a part of its codes.
    if (i > 0) {
        --i;
        while (i > 0 && pos[i - 1] == pos[i])
            --i;
    }
    // The same widening at the right end, stopping on the last record of the group. n is not 0
    // here, so n - 1 cannot wrap.
    if (j < n) {
        ++j;
        while (j < n - 1 && pos[j] == pos[j + 1])
            ++j;
    }
    // The search or the step above can leave j at n, which is one past the last valid index.
    if (j >= n)
        j = n - 1;
    *first = i;
    *last = j;
    return true;
}

// Converts the groups around a time window into m_pConverted, which the handler keeps owning; a
// later call for another window clears and refills the same list, so callers must not hold its
// entries across calls.
jXListRAM<LA_DECODE_DATA> *LaDecodeHandler::DecodeDataCvt(uint64_t t0, uint64_t t1)
{
    const uint64_t m = GetSRMul();
    const uint32_t n = m_u32RecordCount;
    if (!m_fReady || n == 0) {
        m_pConverted->Clear();
        return m_pConverted.get();
    }
    // A repeated request for the same window, such as a repaint, reuses the list and does not call
    // the plug-in again.
    if (t0 == m_u64CvtStart && t1 == m_u64CvtEnd)
        return m_pConverted.get();
    m_pConverted->Clear();
    const int64_t *pos = positions();
    if (!m_entries.DataConv || !pos)
        return m_pConverted.get();
    uint32_t first = FindWFMStart(pos, 0, n, t0 / m);
    if (first > 0) {
        --first;
        while (first > 0 && pos[first - 1] == pos[first])
            --first;
    }
    uint32_t end = FindWFMStart(pos, first, n, t1 / m);
    if (end < n) {
        ++end;
        while (end < n - 1 && pos[end] == pos[end + 1])
            ++end;
    }
    // The end is exclusive: reach past the trailing group's last record.
    end = std::min(end + 1, n);
    char text[kLabelBytes];
    for (uint32_t d = first; d < end;) {
        const int32_t size = SearchProtocolPos(pos, codes(), int32_t(end), int32_t(d), nullptr);
        // A size of 0 would leave d unchanged and the loop would not end.
        if (size <= 0)
            break;
        // Defaults are restored before each conversion, otherwise a label whose converter sets no
        // colour would inherit that of the label before it.
        m_cfg.dwLabelTextColor = 0x00FFFFFF;
        m_cfg.dwLabelFillColor = 0;
        const int32_t r = convertGroup(d, size, text);
        LA_DECODE_DATA record;
        record.i64Time = int64_t(uint64_t(pos[d]) * m);
        record.crText = m_cfg.dwLabelTextColor;
        record.crFill = m_cfg.dwLabelFillColor;
        record.text = QString::fromLatin1(text, int(strnlen(text, kLabelBytes)));
        // Only the low byte of the converter's result tells whether there is a label.
        record.noLabel = !(r & 0xFF);
        m_pConverted->Append(&record);
        d += uint32_t(size);
    }
    m_u64CvtStart = t0;
    m_u64CvtEnd = t1;
    return m_pConverted.get();
}

bool LaDecodeHandler::GetDecodeData(uint32_t i, LA_DECODE_DATA *out)
{
    const uint8_t *flags = GetRecordFlags();
    if (!out || !flags || !m_entries.DataConv || i >= m_u32RecordCount)
        return false;
    // The low bits of the flag byte hold the group size; 0 is taken as a single record. The call
    // below also limits the size to the records left, so the converter gets no codes past the end.
    const int32_t size = std::max(1, flags[i] & kRecordGroupMask);
    m_cfg.dwLabelTextColor = 0x00FFFFFF;
    m_cfg.dwLabelFillColor = 0;
    char text[kLabelBytes];
    convertGroup(i, std::min<int32_t>(size, int32_t(m_u32RecordCount - i)), text);
    out->i64Time = positions()[i];
    out->crText = m_cfg.dwLabelTextColor;
    out->crFill = m_cfg.dwLabelFillColor;
    out->text = utf8Label(text);
    out->noLabel = flags[i] & kRecordNoLabel;
    return true;
}

QString LaDecodeHandler::GetDecodeData_Reduced(uint32_t i)
{
    // The bit is set around this one conversion and cleared again, so later calls produce full
    // labels. When the conversion is refused, the text stays empty.
    m_cfg.dwFlags |= kCfgValueOnly;
    LA_DECODE_DATA data;
    GetDecodeData(i, &data);
    m_cfg.dwFlags &= ~uint32_t(kCfgValueOnly);
    return data.text;
}

bool LaDecodeHandler::GetDecodeData(uint32_t i, QString *text)
{
    if (i >= m_u32RecordCount || !m_entries.DataConv || !positions())
        return false;
    m_cfg.dwLabelTextColor = 0x00FFFFFF;
    m_cfg.dwLabelFillColor = 0;
    char label[kLabelBytes];
    convertGroup(i, groupSize(i), label);
    if (text)
        *text = utf8Label(label);
    return true;
}

// Walks the labels one group per call, with m_u64TextReader holding the next record. A null row
// rewinds to the start; false means that no row is left or that there is nothing to read.
bool LaDecodeHandler::GetDecodeGetNextText(DECODE_DATA_LITE *row)
{
    if (!m_fReady || m_u32RecordCount == 0 || !m_entries.DataConv || !positions())
        return false;
    if (!row) {
        m_u64TextReader = 0;
        return true;
    }
    const uint64_t p = m_u64TextReader;
    const uint64_t n = m_u32RecordCount;
    if (p >= n)
        return false;
    const int32_t size = groupSize(p);
    char label[kLabelBytes];
    convertGroup(uint32_t(p), size, label);
    const uint64_t m = GetSRMul();
    row->i64Start = int64_t(uint64_t(positions()[p]) * m);
    // A row ends where the next group starts. The last one has no successor and takes the
    // capture's final time stamp, or 0 without capture entries.
    if (p + uint64_t(size) < n)
        row->i64End = int64_t(uint64_t(positions()[p + uint64_t(size)]) * m);
    else
        row->i64End = m_pCapture && m_pCapture->EntryCount() ? int64_t(m_pCapture->TimeStamp(m_pCapture->EntryCount() - 1)) : 0;
    // A long label is cut to the row's 63 bytes at a character boundary.
    const QByteArray cut = Utf8Cut(utf8Label(label), kRowTextBytes - 1);
    std::memset(row->szText, 0, sizeof row->szText);
    std::memcpy(row->szText, cut.constData(), size_t(cut.size()));
    m_u64TextReader = p + uint64_t(size);
    return true;
}

// Finds the nearest label containing text strictly after or strictly before time and returns its
// time, or -1. *found is also an input: when true, the search starts at *index instead of at the
// end of the list it walks from. A failed search leaves *index as it was.
int64_t LaDecodeHandler::FindTextBoundary(uint64_t time, bool forward, const QString &text, int32_t *index, bool *found)
{
    const uint64_t m = GetSRMul();
    const int64_t *pos = positions();
    const int64_t n = m_u32RecordCount;
    if (!pos || n == 0 || !index || !found) {
        if (found)
            *found = false;
        return -1;
    }
    const int64_t a = int64_t(time / m);
    int64_t d = *found ? *index : (forward ? 0 : n - 1);
    d = std::max<int64_t>(0, std::min(d, n - 1));
    QString label;
    if (forward) {
        while (d < n && pos[d] <= a)
            ++d;
        // Only the first record of each position is converted. With positions 3,5,5,8 and a = 3
        // the loop tries record 1, skips 2 and tries 3.
        int64_t lastPos = a;
        for (int64_t j = d; j < n; ++j) {
            if (pos[j] == lastPos)
                continue;
            lastPos = pos[j];
            if (GetDecodeData(uint32_t(j), &label) && label.contains(text, Qt::CaseSensitive)) {
                *index = int32_t(j);
                *found = true;
                return int64_t(uint64_t(pos[j]) * m);
            }
        }
    } else {
        // This stops at record 0 even when that lies at or after a, hence the pos[j] < a test
        // further down.
        while (d > 0 && pos[d] >= a)
            --d;
        int64_t j = d;
        while (j >= 0) {
            // Move to the group's first record, since a conversion from the middle would give a
            // partial label.
            while (j > 0 && pos[j - 1] == pos[j])
                --j;
            if (pos[j] < a && GetDecodeData(uint32_t(j), &label) && label.contains(text, Qt::CaseSensitive)) {
                *index = int32_t(j);
                *found = true;
                return int64_t(uint64_t(pos[j]) * m);
            }
            --j;
        }
    }
    *found = false;
    return -1;
}

// Returns the report text either from the file the plug-in names or from the host's own buffer.
// The text stays owned by the handler. fromHostBuffer is written only once a source is chosen, so
// callers should initialise it.
const char *LaDecodeHandler::FetchCustomizeReport(bool *fromHostBuffer)
{
    if (!m_entries.GetPluginInfo)
        return nullptr;
    pluginInfo();
    if (m_fNoReport && !m_cfg.szReportName[0])
        return nullptr;
    if (!m_cfg.pfnReportLine) {
        // One byte longer than the field and zeroed, so a name that fills the whole field is still
        // terminated.
        char name[sizeof m_cfg.szReportName + 1] = {};
        std::memcpy(name, m_cfg.szReportName, sizeof m_cfg.szReportName);
        if (fromHostBuffer)
            *fromHostBuffer = false;
        if (!m_reportView.Open(name, true) || m_reportView.TextLength() >= m_reportView.Size())
            return nullptr;
        return m_reportView.Data();
    }
    if (fromHostBuffer)
        *fromHostBuffer = true;
    MappedFile &buffer = *m_results->report;
    // A buffer that is still open is completed with an empty write before it is mapped.
    if (!buffer.IsFinished())
        buffer.Write(nullptr, 0);
    return buffer.Map(1);
}
