// The UART test's result tables: the overview (one row per enabled parameter, statistics over
// every acquisition) and the detail of one parameter (one row per start bit of the last decode,
// with the statistics of that frame in the current acquisition).
#include "libs/scopeapi/ev/serial/uart/UartEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// The library's result words read the same in every interface language, as the I2C test's.
QString UartWord(const char *text) { return QString::fromLatin1(text); }

QString UartNone() { return QStringLiteral("---"); }

// Group 3 has no table, so it gives null like an unknown group.
const EV_PARAM_SPEC *UartSpecRow(int group, int param)
{
    switch (group) {
    case 0: return EVSpec_UART_Freq().row(0, param);
    case 1: return EVSpec_UART_Time().row(0, param);
    case 2: return EVSpec_UART_Volt().row(0, param);
    case 4: return EVSpec_UART_Tolerance().row(0, param);
    default: return nullptr;
    }
}

// setItem would enlarge the model for a row past its end, so the check keeps the row count fixed.
// It also drops a data record that comes before the first start bit, when the row is still -1. The
// model owns the item.
void UartSetCell(QStandardItemModel *model, int row, int column, const QString &text)
{
    if (row >= 0 && row < model->rowCount())
        model->setItem(row, column, new QStandardItem(text));
}

QStandardItemModel *UartModel(int rows, const QStringList &headers)
{
    auto *model = new QStandardItemModel(rows, 10);
    model->setHorizontalHeaderLabels(headers);
    return model;
}

} // namespace

// Rebuilds m_lstOverviewRows along with the table, and GetDetailModel finds its parameter through
// that list, so the overview has to be built before any detail. Keys that are not enabled take no
// row: with the second of three keys disabled, the third is row 1 in both the table and the list.
QStandardItemModel *UART_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    QStandardItemModel *model = UartModel(m_lstParamRows.size(), serial_ev::OverviewHeaders("UART_EV"));
    int row = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        if (!validSlot(g, p))
            continue;
        // Voltage and deviation slots keep their values for the spread only while they are few;
        // bit rates and times always.
        RecomputeAggregates(g, p, {g == 2, true, g != 2 && g != 4});
        if (!m_bEnabled[size_t(slot(g, p))])
            continue;
        // The row counter and the append below advance together; a skip placed between them would
        // make detail rows show the wrong parameter.
        FillOverviewRow(model, row++, g, p, UartSpecRow(g, p), [g](double v) { return FormatValue(g, v); }, "UART_EV");
        m_lstOverviewRows.append(key);
    }
    return model;
}

// Goes over the decoder records twice, first to count the start bits and size the table, then to
// fill it. Frames are matched to measurements by number, as the evaluation also counts start bits
// from 0. This is more than a read: it resets the slot's extreme positions and appends a summary
// to m_aAcqSummary for each frame with measurements, again on every call.
QStandardItemModel *UART_EV::GetDetailModel(int overviewRow)
{
    using serial_ev::Truncate;
    const QStringList headers = {UartWord("Waveform No."), UartWord("TimeStamp"), UartWord("Data"), UartWord("Limit Min"),
                                 UartWord("Limit Max"),    UartWord("Min"),       UartWord("Mean"), UartWord("Max"),
                                 UartWord("Count"),        UartWord("Result")};
    // The records are the decoder's: a decoder the host has deleted since taking it over shows
    // nothing, as does a row no overview gave.
    const dso::LaDecodeHandler *decoder = LiveDecoder();
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size() || !decoder)
        return UartModel(0, headers);
    const int g = m_lstOverviewRows[overviewRow].group, p = m_lstOverviewRows[overviewRow].param;
    if (!validSlot(g, p))
        return UartModel(0, headers);
    const size_t k = size_t(slot(g, p));
    // Only row 0 advances the counter, so going once through all rows of an overview counts as one
    // step.
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;

    const uint32_t *codes = decoder->GetEVPData();
    const int64_t *positions = decoder->GetEVPBoundary();
    // If either array is missing the count is 0, so neither loop reads them and the table has
    // headers only.
    const uint32_t count = codes && positions ? decoder->GetEVPSize() : 0;
    int rows = 0;
    for (uint32_t i = 0; i < count; ++i)
        if ((codes[i] >> 24) == 0x01)
            ++rows;
    QStandardItemModel *model = UartModel(rows, headers);

    // The first index selects acquisition, frame or position within the frame; the second is 0 for
    // the maximum and 1 for the minimum.
    ExtremeIdx &extreme = m_iExtremeIdx[k];
    extreme[0] = {m_iAcquisitionIdx, m_iAcquisitionIdx};
    extreme[1] = {0, 0};
    extreme[2] = {0, 0};
    // A slot can hold several limit records, such as one per state; the last one supplies the
    // limits shown and judged here.
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    const QString limitMin = limit && limit->minEnabled ? FormatValue(g, double(limit->minLimit)) : UartNone();
    const QString limitMax = limit && limit->maxEnabled ? FormatValue(g, double(limit->maxLimit)) : UartNone();

    // Both start at -1 and rise together at each start bit, so the first frame is 0, like the
    // packet number in the records.
    int r = -1, frame = -1;
    int32_t ordinal = 0;
    bool afterStart = false;
    auto gather = [&] {
        int64_t lo = kMinReset, hi = kMaxReset, sum = 0, n = 0;
        for (const EV_MEAS_RECORD &m : m_aResults[k]) {
            // Packet numbers begin again at 0 in every acquisition, so the number alone would mix
            // in frames of earlier ones.
            if (frame < 0 || m.packet != frame || m.acquisition != m_iAcquisitionIdx)
                continue;
            const int32_t before = ordinal++;
            ++n;
            sum = Truncate(double(sum) + m.value);
            // A voltage record carries the extremes of its whole phase, the other records a single
            // value.
            const double a = g == 2 ? m.packetMin : m.value, b = g == 2 ? m.packetMax : m.value;
            if (a < double(lo)) {
                lo = Truncate(a);
                // Noted only when the frame reaches the slot's overall minimum; a later frame with
                // the same value replaces the earlier one.
                if (lo == m_i64Min[k]) {
                    extreme[0][1] = m_iAcquisitionIdx;
                    extreme[1][1] = frame;
                    extreme[2][1] = before;
                }
            }
            if (b > double(hi)) {
                hi = Truncate(b);
                if (hi == m_i64Max[k]) {
                    extreme[0][0] = m_iAcquisitionIdx;
                    extreme[1][0] = frame;
                    extreme[2][0] = before;
                }
            }
        }
        UartSetCell(model, r, 3, limitMin);
        UartSetCell(model, r, 4, limitMax);
        // Leaves before the division by n below, and adds no summary for a frame without
        // measurements.
        if (n == 0) {
            for (int c = 5; c <= 9; ++c)
                UartSetCell(model, r, c, UartNone());
            return;
        }
        // The mean is an integer division: a sum of 7 over 2 records gives 3.
        const EV_ACQ_SUMMARY summary{lo, sum / n, hi};
        m_aAcqSummary[k].append(summary);
        UartSetCell(model, r, 5, FormatValue(g, double(summary.minimum)));
        UartSetCell(model, r, 6, FormatValue(g, double(summary.mean)));
        UartSetCell(model, r, 7, FormatValue(g, double(summary.maximum)));
        UartSetCell(model, r, 8, QString::number(n));
        // A voltage frame is judged by its mean, the others by their extremes.
        const int64_t below = g == 2 ? summary.mean : summary.minimum;
        const int64_t above = g == 2 ? summary.mean : summary.maximum;
        // A value equal to its limit passes, and a side that is not enabled cannot fail.
        const bool fail = limit && ((limit->minEnabled && below < limit->minLimit) ||
                                    (limit->maxEnabled && above > limit->maxLimit));
        UartSetCell(model, r, 9, fail ? UartWord("Fail") : UartWord("Pass"));
    };

    for (uint32_t i = 0; i < count; ++i) {
        // Runs at the record after a start bit and before the switch, so r and frame still name
        // that frame even when this record is another start. A start bit that ends the list gets
        // only its number and time stamp.
        if (afterStart)
            gather();
        switch (codes[i] >> 24) {
        case 0x01:
            ordinal = 0;
            ++r;
            UartSetCell(model, r, 0, m_bLastFreeRun ? UartNone() : QString::number(m_iAcquisitionIdx));
            // Positions count samples: sample 5,000 at 1,000 ps is 5,000,000 ps, or 5 µs.
            UartSetCell(model, r, 1, FormatEVValue(1, double(positions[i]) * double(m_i64SamplePeriodPs)));
            afterStart = true;
            ++frame;
            break;
        case 0x08:
            // The data byte lies in bits 4 to 11, so code 0x08000A50 shows as A5. A further data
            // record in the same frame overwrites the cell.
            UartSetCell(model, r, 2, QStringLiteral("%1").arg((codes[i] >> 4) & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
            afterStart = false;
            break;
        default:
            afterStart = false;
            break;
        }
    }
    return model;
}
