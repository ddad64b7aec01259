/*
 * Writes a capture range as Matlab text, as raw records or as time-stamped records. Each writer
 * resolves the range with GetIndexRange, rejects unusable input before opening the file, then
 * walks the elements until done or stopped and hands the stop state to Finish. The Matlab and raw
 * writers expand an element into one copy per sample period through ExportRepeatCount and
 * AppendRepeated; the time-stamped writer stores each element once.
 */
#include "apps/mixscope/files/export/BinaryExport.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/ExportFile.h"
#include "apps/mixscope/files/export/ExportRows.h"
#include "apps/mixscope/files/export/IndexRange.h"

#include <algorithm>
#include <cstring>

namespace jx::files {
namespace {

// A null pointer counts as false. The flag is read when the export finishes, so a change made
// while it runs still takes effect.
bool Keep(const ExportSource &src)
{
    return src.keepUnfinished && *src.keepUnfinished;
}

// Appends count copies of a field, flushing as the buffer fills.
void AppendRepeated(ExportFile &file, const QByteArray &field, uint64_t count)
{
    while (count > 0) {
        QByteArray &out = file.Buffer();
        // Number of copies that fit below 40960 bytes: an empty buffer takes 2560 copies of a
        // 16-byte field. The inner min keeps the subtraction positive and the outer max guarantees
        // at least one copy, so the loop always advances. The field must not be empty, as its size
        // is the divisor.
        const uint64_t room = std::max<uint64_t>(1, uint64_t(40960 - std::min(out.size(), 40959)) / uint64_t(field.size()));
        const uint64_t run = std::min(count, room);
        for (uint64_t r = 0; r < run; ++r)
            out.append(field);
        count -= run;
        file.LineDone();
    }
}

} // namespace

// Reads the time stamp of k + 1, so k must have a successor, and T must be non-zero outside state
// mode; the callers check both. The division drops the remainder: stamps 1000 and 9500 with T =
// 2000 give 4, and an element shorter than T gives 0.
uint64_t ExportRepeatCount(CaptureLists &lists, uint64_t k, uint64_t T, bool stateMode)
{
    if (stateMode)
        return 1;
    return (lists.TimeStamp(k + 1) - lists.TimeStamp(k)) / T;
}

// A width equal to a limit takes the next size: 32 channels give 4 bytes, 128 give 16.
int BinaryRecordBytes(int channelBits)
{
    if (channelBits < 16)
        return 1;
    if (channelBits < 32)
        return 2;
    if (channelBits < 64)
        return 4;
    if (channelBits < 128)
        return 8;
    return 16;
}

bool SaveMatlabFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                    uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, bool fIsStateMode)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    const uint64_t T = SamplePeriodPs(i64SampleRate);
    if (r.count == 0 || (!fIsStateMode && T == 0))
        return false;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    ctl.Set(0);
    const int w = lists.m_u16SampleBytes;
    const uint64_t s = r.start, e = r.end;
    // Share of the 10000 progress units per element and label: 500 elements and 4 labels give 5.
    // The condition avoids dividing by zero for a single element or an empty label list.
    const double step = (e > s && !src.labels.empty()) ? 10000.0 / double(e - s) / double(src.labels.size()) : 0;
    double progress = 0;
    for (const ExportLabel &label : src.labels) {
        file.Buffer().append(label.name);
        file.Buffer().append("=[");
        if (ctl.Stopped())
            break; // the assignment stays open
        // Labels of other types still get their name with an empty array, and still count towards
        // progress.
        const bool values = label.iType == LabelChannel || label.iType == LabelBus;
        // Element e only supplies the end time of e - 1 and is not written itself, so a range of
        // one element gives empty arrays.
        for (uint64_t k = s; k < e && !ctl.Stopped(); ++k) {
            if (values) {
                const uint8_t *sample = lists.Sample(k);
                QByteArray field = label.iType == LabelChannel ? ChannelField(label, sample, w) : BusField(label, sample, w);
                field.append(", ");
                AppendRepeated(file, field, ExportRepeatCount(lists, k, T, fIsStateMode));
            }
            progress += step;
            ctl.Set(int(progress));
        }
        if (ctl.Stopped())
            break;
        file.Buffer().append("];\r\n");
        file.LineDone();
    }
    return file.Finish(ctl.Stopped(), Keep(src));
}

bool SaveBinFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                 uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, bool fIsStateMode)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    const uint64_t T = SamplePeriodPs(i64SampleRate);
    if (r.count == 0 || (!fIsStateMode && T == 0))
        return false;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    ctl.Set(0);
    const int w = lists.m_u16SampleBytes;
    const int B = BinaryRecordBytes(lists.m_u16ChannelBits);
    const uint64_t s = r.start, e = r.end;
    QByteArray record(B, 0);
    for (uint64_t k = s; k < e && !ctl.Stopped(); ++k) {
        record.fill(0);
        // Copies no more than either side holds: with B = 4 and w = 2 the upper two bytes stay
        // zero, and with w above B only the first B bytes are stored.
        std::memcpy(record.data(), lists.Sample(k), size_t(std::min(B, w)));
        AppendRepeated(file, record, ExportRepeatCount(lists, k, T, fIsStateMode));
        ctl.Set(RangeProgress(k + 1, s, e));
    }
    return file.Finish(ctl.Stopped(), Keep(src));
}

bool SaveTrBinFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                   uint64_t i64StartTS, uint64_t i64EndTS, uint64_t iDataBit)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    if (r.count == 0 || (iDataBit != 16 && iDataBit != 32 && iDataBit != 64 && iDataBit != 128))
        return false;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    ctl.Set(0);
    const int w = lists.m_u16SampleBytes;
    const int D = int(iDataBit / 8);
    char record[8 + 16];
    // Includes r.end, unlike the other two writers, because no following time stamp is needed
    // here.
    for (uint64_t k = r.start; k <= r.end && !ctl.Stopped(); ++k) {
        const int64_t t = int64_t(lists.TimeStamp(k)) - (src.trigValid ? src.trigTS : 0);
        // Shifting the unsigned value fixes the byte order whatever the host; a time of -2 is
        // stored as FE followed by seven FF bytes.
        for (int b = 0; b < 8; ++b)
            record[b] = char(uint64_t(t) >> (8 * b));
        std::memset(record + 8, 0, size_t(D));
        std::memcpy(record + 8, lists.Sample(k), size_t(std::min(D, w)));
        file.Buffer().append(record, 8 + D);
        file.LineDone();
        ctl.Set(RangeProgress(k, r.start, r.end));
    }
    return file.Finish(ctl.Stopped(), Keep(src));
}

} // namespace jx::files
