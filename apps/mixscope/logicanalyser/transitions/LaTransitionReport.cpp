/*
 * Turns a capture into table rows and formats their cells on demand. setData scans the samples
 * under a mask of the shown channels and stores the sample index of each row; data then maps a row
 * to its sample through SampleOfRow and builds the time or bus value text. Capture and label table
 * are borrowed pointers used by nearly every method, so they must stay valid until Reset or the
 * next setData. SetTimestampBase changes only how the time column reads, never which rows exist.
 */
#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/BusValueFormat.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"
#include "core/decode/LaDecodeReport.h"
#include "core/format/TimeFormat.h"
#include "core/settings/EnvProperties.h"

#include <QColor>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTimestampModeSetting = 16;
// Both roles return a row's raw time stamp as a quint64, without subtracting the time base and
// whichever column is asked.
constexpr int kRoleTimeStamp = Qt::UserRole + 1;
constexpr int kRoleTimeStamp2 = Qt::UserRole + 2;
constexpr int kChunkBytes = 4096;

} // namespace

LaTransitionReport::LaTransitionReport() = default;

LaTransitionReport::~LaTransitionReport() = default;

// Returning 0 without a capture lets data() leave before anything dereferences the pointer.
uint64_t LaTransitionReport::SampleCount() const
{
    return m_pCapture ? m_pCapture->EntryCount() : 0;
}

uint64_t LaTransitionReport::TimeOf(uint64_t sample) const
{
    return m_pCapture->TimeStamp(sample);
}

// Writes as many bytes as the mask holds, so out must be at least that long; the mask always has
// the sample width of the capture given to setData.
void LaTransitionReport::Masked(uint64_t s, uint8_t *out) const
{
    const uint8_t *p = m_pCapture->Sample(s);
    const auto *m = reinterpret_cast<const uint8_t *>(m_Mask.constData());
    for (int b = 0; b < m_Mask.size(); ++b)
        out[b] = p[b] & m[b];
}

// Labels of other kinds still get a column, but its cells stay empty.
bool LaTransitionReport::LabelHasValue(const CHINFO &label) const
{
    return label.piChannel && (label.iType == kLabelSignal || label.iType == kLabelGroup);
}

QString LaTransitionReport::ValueText(int c, uint64_t s, bool *ok) const
{
    *ok = false;
    // Column 0 is the time, so column c belongs to entry c - 1 of the label list.
    if (c < 1 || c - 1 >= int(m_ColumnLabel.size()))
        return {};
    const CHINFO &label = m_pLabels[m_ColumnLabel[size_t(c - 1)]];
    if (!LabelHasValue(label))
        return {};
    const int bits = std::max(label.iChCount, 0);
    const uint8_t *sample = m_pCapture->Sample(s);
    const int sampleBits = 8 * m_pCapture->m_u16SampleBytes;
    // The spare byte keeps the buffer non-empty even for a label with no channels.
    std::vector<uint8_t> value(size_t((bits + 7) / 8) + 1, 0);
    for (int i = 0; i < bits; ++i) {
        const int ch = label.piChannel[i];
        // The label's i-th channel becomes bit i of the value. With channels {8, 9} and only
        // channel 9 high, the second sample byte is 0x02 and the value is 2. A channel outside the
        // sample reads as 0.
        if (ch >= 0 && ch < sampleBits && (sample[ch / 8] >> (ch % 8) & 1))
            value[size_t(i / 8)] |= uint8_t(1u << (i % 8));
    }
    *ok = true;
    return jx::files::FormatBusValue({value.data(), (bits + 7) / 8, bits}, int(label.uiValueType));
}

QString LaTransitionReport::RelativeTimeText(uint64_t s) const
{
    // The subtraction is signed, so samples before the time base show negative times: a stamp of
    // 400 with a base of 1000 gives -600 ps.
    return FormatTimeValueSpaced(double(int64_t(TimeOf(s)) - m_i64TimeBase), 9, true);
}

int64_t LaTransitionReport::SamplePeriods(uint64_t s) const
{
    // The period is in picoseconds: 200 MHz gives 5000, so an offset of 12,400 ps is 2.48 periods
    // and shows as 2. The cut is towards zero, so -12,400 ps shows as -2. A zero rate counts as 1
    // Hz to avoid dividing by zero.
    const double period = 1e12 / double(m_u64SampleRate ? m_u64SampleRate : 1);
    return int64_t(std::trunc(double(int64_t(TimeOf(s)) - m_i64TimeBase) / period));
}

QString LaTransitionReport::WallClockText(uint64_t s) const
{
    QString date, time;
    // The comparison time is that of the previous sample, not the previous row; sample 0 has none
    // and is flagged as the first.
    FormatReportTimestamp(m_dtCaptureStart, TimeOf(s), s ? TimeOf(s - 1) : 0, s == 0, &date, &time);
    return time + date;
}

// Leaves m_Rows and the header texts alone, so its callers clear those themselves.
void LaTransitionReport::ClearColumns()
{
    m_ColumnLabel.clear();
    m_iColumnCount = 0;
    m_i64RowCount = 0;
}

void LaTransitionReport::SetTimestampBase(const qint64 *pi64CaptureStartMs, quint64 u64SampleRate)
{
    const int mode = EnvSettingValue(kTimestampModeSetting).toInt();
    const bool abs = mode != 0 && mode != 2;
    const bool sampleNo = mode == 2;
    // Compared before the stored flags are overwritten, since the view needs a refresh only when
    // the display mode differs.
    const bool changed = abs != m_fAbsTime || sampleNo != m_fSampleNo;
    m_fAbsTime = abs;
    m_fSampleNo = sampleNo;
    if (pi64CaptureStartMs && *pi64CaptureStartMs != 0)
        m_dtCaptureStart = QDateTime::fromMSecsSinceEpoch(*pi64CaptureStartMs, Qt::UTC).toLocalTime();
    if (u64SampleRate != 0)
        m_u64SampleRate = u64SampleRate;
    // Wall-clock text needs a start time. Without one the flag is dropped, and as sample numbering
    // is off in that mode, the column falls back to relative time.
    if (!m_dtCaptureStart.isValid())
        m_fAbsTime = false;
    // Only column 0 depends on the mode, so the value columns are not announced as changed.
    if (changed && m_i64RowCount > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// Drops the borrowed pointers along with the rows, so afterwards the report no longer touches the
// capture or the labels.
void LaTransitionReport::Reset()
{
    emit layoutAboutToBeChanged();
    ClearColumns();
    m_pCapture = nullptr;
    m_pLabels = nullptr;
    m_Rows.Clear();
    m_strlstHeader.clear();
    emit layoutChanged();
}

// Rebuilds the whole model between beginResetModel and endResetModel. Counts are set only at the
// end of a complete build, so a missing table or a label without channels leaves an empty report.
void LaTransitionReport::setData(CaptureLists *pCapture, CHINFO *pLabels, const int *piLabelIdx, qint64 i64TimeBase,
                                 bool fAllSamples)
{
    m_fBusy = true;
    beginResetModel();
    ClearColumns();
    m_pCapture = pCapture;
    m_pLabels = pLabels;
    m_Rows.Clear();
    m_strlstHeader.clear();
    m_i64TimeBase = i64TimeBase;
    m_fAllSamples = fAllSamples;

    const int bytes = pCapture ? pCapture->m_u16SampleBytes : 0;
    m_Mask = QByteArray(bytes, '\0');
    m_strlstHeader << QStringLiteral("Timestamp");
    std::vector<int> shown;
    bool complete = pCapture && pLabels;
    for (int k = 0; complete && piLabelIdx && piLabelIdx[k] != -1; ++k) {
        const CHINFO &label = pLabels[piLabelIdx[k]];
        if (!label.piChannel) {
            complete = false; // a label without channels ends the build with an empty report
            break;
        }
        if (label.iType == kLabelSignal || label.iType == kLabelGroup) {
            for (int i = 0; i < label.iChCount; ++i) {
                const int c = label.piChannel[i];
                // Channel 10, for example, sets bit 2 of mask byte 1. Channels beyond the sample
                // width are skipped, as they would write past the mask.
                if (c >= 0 && c < 8 * bytes)
                    m_Mask[c / 8] = char(uint8_t(m_Mask[c / 8]) | (1u << (c % 8)));
            }
        }
        // strnlen bounds the read because a name may fill its array with no terminating zero.
        m_strlstHeader << QString::fromUtf8(label.szName, int(strnlen(label.szName, sizeof label.szName)));
        shown.push_back(piLabelIdx[k]);
    }
    if (complete) {
        m_iColumnCount = m_strlstHeader.size();
        m_ColumnLabel = shown;
        const uint64_t n = pCapture->EntryCount();
        const int64_t zero = 0;
        // Sample 0 opens the report whatever its value; for an empty capture the row count below
        // stays 0 and hides this entry.
        m_Rows.Append(&zero);
        // With no valid channel to compare, nothing can change, and a transition report keeps just
        // the row of sample 0.
        const bool anyMask = std::any_of(m_Mask.begin(), m_Mask.end(), [](char b) { return b != 0; });
        if (n > 0 && anyMask && !fAllSamples && bytes <= 8) {
            // Samples of up to 64 channels compare as one masked word.
            uint64_t mask = 0, prev = 0;
            std::memcpy(&mask, m_Mask.constData(), size_t(bytes));
            std::memcpy(&prev, pCapture->Sample(0), size_t(bytes));
            prev &= mask;
            for (uint64_t t = 1; t < n; ++t) {
                uint64_t cur = 0;
                std::memcpy(&cur, pCapture->Sample(t), size_t(bytes));
                cur &= mask;
                // The last sample gets a row even when unchanged, so the report reaches the end of
                // the capture. Masked values 1, 1, 2, 2 give rows for samples 0, 2 and 3.
                if (cur != prev || t == n - 1) {
                    const int64_t row = int64_t(t);
                    m_Rows.Append(&row);
                    prev = cur;
                }
            }
        } else if (n > 0 && anyMask && !fAllSamples) {
            std::vector<uint8_t> prev(static_cast<size_t>(bytes)), cur(static_cast<size_t>(bytes));
            Masked(0, prev.data());
            for (uint64_t t = 1; t < n; ++t) {
                Masked(t, cur.data());
                if (std::memcmp(cur.data(), prev.data(), size_t(bytes)) != 0 || t == n - 1) {
                    const int64_t row = int64_t(t);
                    m_Rows.Append(&row);
                    // Swapping keeps the new value as the reference without a copy; the old buffer
                    // is overwritten by the next sample.
                    prev.swap(cur);
                }
            }
        }
        // When all samples are shown the row list is not filled, since row and sample number are
        // the same.
        m_i64RowCount = fAllSamples ? int64_t(n) : (n > 0 ? int64_t(m_Rows.GetCount()) : 0);
    }
    endResetModel();
    m_fBusy = false;
}

int64_t LaTransitionReport::SampleOfRow(int64_t row) const
{
    if (row < 0 || row >= m_i64RowCount)
        return -1;
    if (m_fAllSamples)
        return row;
    return uint64_t(row) < m_Rows.GetCount() ? *m_Rows.GetAt(uint64_t(row)) : -1;
}

int LaTransitionReport::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::min<int64_t>(m_i64RowCount, INT_MAX));
}

int LaTransitionReport::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_iColumnCount;
}

QVariant LaTransitionReport::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_i64RowCount ||
        index.column() >= m_iColumnCount || !m_pLabels || !m_pLabels[0].piChannel || SampleCount() == 0)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole)
        return QColor(Qt::white);
    if (role != Qt::DisplayRole && role != kRoleTimeStamp && role != kRoleTimeStamp2)
        return {};
    const int64_t s = SampleOfRow(index.row());
    if (s < 0 || uint64_t(s) >= SampleCount())
        return {};
    // Reached only for the two time stamp roles, which skip the text formatting.
    if (role != Qt::DisplayRole)
        return QVariant::fromValue<quint64>(TimeOf(uint64_t(s)));
    if (index.column() == 0) {
        if (m_fAbsTime)
            return WallClockText(uint64_t(s));
        if (m_fSampleNo)
            return QString::number(SamplePeriods(uint64_t(s)));
        return RelativeTimeText(uint64_t(s));
    }
    bool ok = false;
    const QString text = ValueText(index.column(), uint64_t(s), &ok);
    return ok ? QVariant(text) : QVariant();
}

QVariant LaTransitionReport::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section >= 0 && section < m_iColumnCount && section < m_strlstHeader.size())
        return m_strlstHeader.at(section);
    return {};
}

// Takes halving steps towards the cursor's time, then checks the neighbours for the nearest row.
// This relies on time stamps that rise with the row number.
int64_t LaTransitionReport::FindRowByTime(const CURSOR_INFO *pCursors, char cLetter) const
{
    if (!pCursors || cLetter < 'A' || cLetter > 'Z' || m_i64RowCount <= 0)
        return 0;
    const uint64_t v = uint64_t(pCursors->i64Position[cLetter - 'A']);
    const int64_t n = m_i64RowCount;
    auto timeOfRow = [this](int64_t r) { return TimeOf(uint64_t(SampleOfRow(r))); };
    int64_t step = n / 2;
    int64_t c = std::clamp<int64_t>(step, 0, n - 1);
    // With ten rows at 0, 10 to 90 and a cursor at 62, the search goes from row 5 to 9, 7 and 6,
    // then stops as the step reaches 0.
    do {
        const uint64_t t = timeOfRow(c);
        if (t > v)
            c -= step;
        else if (t < v)
            c += step;
        else
            break;
        c = std::clamp<int64_t>(c, 0, n - 1);
        step /= 2;
    } while (step > 0);
    auto distance = [&](int64_t r) {
        const uint64_t t = timeOfRow(r);
        // Subtracts the smaller from the larger, as the unsigned difference would otherwise wrap
        // to a huge distance.
        return t > v ? t - v : v - t;
    };
    int64_t best = c;
    uint64_t bestDistance = distance(c);
    // Halving an odd step rounds down, so the search can stop a little short; eight rows on each
    // side make up for that. The strict comparison keeps the row already found on a tie.
    for (int64_t r = std::max<int64_t>(c - 8, 0); r <= std::min<int64_t>(c + 8, n - 1); ++r) {
        const uint64_t d = distance(r);
        if (d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}
