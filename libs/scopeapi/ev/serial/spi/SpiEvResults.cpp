// The SPI test's result tables: the overview (one row per enabled parameter, statistics over
// every acquisition) and the detail of one parameter (one row per transfer of the last decode,
// with its data words and the statistics of that transfer in the current acquisition).
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// The library's result words read the same in every interface language, as the I2C test's.
QString SpiWord(const char *text) { return QString::fromLatin1(text); }

QString SpiNone() { return QStringLiteral("---"); }

// A group other than 0 or 1 falls through to the voltage table, so callers check the slot first.
// The bus mode picks the row, since the specification depends on the wiring.
const EV_PARAM_SPEC *SpiSpecRow(int group, int mode, int param)
{
    const EVSpecTable table = group == 0 ? EVSpec_SPI_Freq() : group == 1 ? EVSpec_SPI_Time() : EVSpec_SPI_Volt();
    return table.row(mode, param);
}

// The duty cycle shows tenths of a percent; the others their group's unit.
int SpiUnit(int group, int param) { return group == 1 && param == 8 ? 4 : group; }

// QStandardItemModel::setItem enlarges the table when the row lies past its end, so the bounds
// check keeps the row count fixed and drops cells for row -1. The model owns the new item.
void SpiSetCell(QStandardItemModel *model, int row, int column, const QString &text)
{
    if (row >= 0 && row < model->rowCount())
        model->setItem(row, column, new QStandardItem(text));
}

// Pads to two digits without cutting longer words: 5 gives "05", 0x123 gives "123".
QString SpiHex2(int v) { return QStringLiteral("%1").arg(uint32_t(v), 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// The caller owns the returned model. This call also rebuilds the row-to-parameter map that
// GetDetailModel looks its argument up in, so it has to run before a detail is requested.
QStandardItemModel *SPI_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    model->setHorizontalHeaderLabels(serial_ev::OverviewHeaders("SPI_EV"));
    int row = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        if (!validSlot(g, p))
            continue;
        // Runs ahead of the enabled check, so a disabled slot is recomputed too, though it gets no
        // row.
        RecomputeAggregates(g, p, {g == 2, false, false});
        if (!m_bEnabled[size_t(slot(g, p))])
            continue;
        const int unit = SpiUnit(g, p);
        FillOverviewRow(model, row++, g, p, SpiSpecRow(g, m_iBusMode, p),
                        [unit](double v) { return FormatEVValue(unit, v); }, "SPI_EV");
        // Appended in step with row++, so entry n of the map is the parameter shown in row n even
        // when keys were skipped.
        m_lstOverviewRows.append(key);
    }
    return model;
}

QStandardItemModel *SPI_EV::GetDetailModel(int overviewRow)
{
    using serial_ev::Truncate;
    // A decode of at most one record, a decoder the host has deleted since taking it over, or a
    // row no overview gave: an empty table.
    const dso::LaDecodeHandler *decoder = LiveDecoder();
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size() || !decoder || decoder->GetEVPSize() <= 1)
        return new QStandardItemModel(0, 10);
    const int g = m_lstOverviewRows[overviewRow].group, p = m_lstOverviewRows[overviewRow].param;
    if (!validSlot(g, p))
        return new QStandardItemModel(0, 10);
    const size_t k = size_t(slot(g, p));
    // Counted on the first overview row only, so details of the other rows leave the counter
    // alone.
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;

    // The four lists are read in parallel by one index; the shortest bounds it.
    const int groups = std::min({m_lstRecordCodes.size(), m_lstRecordPos.size(), m_lstRecordWord1.size(),
                                 m_lstRecordWord2.size()});
    auto isData = [](int code) { return code >= 1 && code <= 4; };
    // Counts one row for the first transfer and one for each data record that follows an end code
    // 0. Codes 1, 1, 0, 1, 0, 1 give 3 rows.
    int rows = groups > 0 ? 1 : 0;
    bool afterEnd = false;
    for (int b = 0; b < groups; ++b) {
        if (m_lstRecordCodes[b] == 0)
            afterEnd = true;
        else if (isData(m_lstRecordCodes[b]) && afterEnd) {
            ++rows;
            afterEnd = false;
        }
    }
    auto *model = new QStandardItemModel(rows, 10);
    model->setHorizontalHeaderLabels({SpiWord("Waveform No."), SpiWord("TimeStamp"), SpiWord("D0-D7"), SpiWord("Limit Min"),
                                      SpiWord("Limit Max"), SpiWord("Min"), SpiWord("Mean"), SpiWord("Max"), SpiWord("Count"),
                                      SpiWord("Result")});

    const int unit = SpiUnit(g, p);
    const QList<EV_MEAS_RECORD> &results = m_aResults[k];
    // A slot may hold several limit records; the last one is both displayed and judged.
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    const QString limitMin = limit && limit->minEnabled ? FormatEVValue(unit, double(limit->minLimit)) : SpiNone();
    const QString limitMax = limit && limit->maxEnabled ? FormatEVValue(unit, double(limit->maxLimit)) : SpiNone();
    // Records taken before the first transfer carry -1: a slot that begins with one numbers its
    // transfers one behind the rows (voltages excepted, which never count that stretch).
    const bool behind = g != 2 && !results.isEmpty() && results.first().packet == -1;

    // Fills columns 3 to 9 of row i from this slot's records of the current acquisition. With
    // `behind` set, packet -1 lands in row 0 and packet 0 in row 1.
    auto statistics = [&](int i) {
        int64_t lo = kMinReset, hi = kMaxReset, sum = 0, n = 0;
        int32_t ordinal = 0;
        for (const EV_MEAS_RECORD &r : results) {
            if (r.acquisition != m_iAcquisitionIdx || (behind ? r.packet + 1 : r.packet) != i)
                continue;
            ++n;
            // A voltage record spans a range, so its own extremes feed minimum and maximum, while
            // the mean below still uses its value.
            const double a = g == 2 ? r.packetMin : r.value, b = g == 2 ? r.packetMax : r.value;
            if (a < double(lo)) {
                lo = Truncate(a);
                if (lo == m_i64Min[k])
                    m_iExtremeIdx[k][0][1] = m_iAcquisitionIdx, m_iExtremeIdx[k][1][1] = i, m_iExtremeIdx[k][2][1] = ordinal;
            }
            if (b > double(hi)) {
                hi = Truncate(b);
                if (hi == m_i64Max[k])
                    m_iExtremeIdx[k][0][0] = m_iAcquisitionIdx, m_iExtremeIdx[k][1][0] = i, m_iExtremeIdx[k][2][0] = ordinal;
            }
            sum = Truncate(double(sum) + r.value);
            ++ordinal;
        }
        SpiSetCell(model, i, 3, limitMin);
        SpiSetCell(model, i, 4, limitMax);
        // Leaves before the division by n; the limits stay visible beside the dashes.
        if (n == 0) {
            for (int c = 5; c <= 9; ++c)
                SpiSetCell(model, i, c, SpiNone());
            return;
        }
        // Integer division drops the fraction: a sum of 7 over 2 records gives a mean of 3.
        const EV_ACQ_SUMMARY summary{lo, sum / n, hi};
        // Kept in the object beyond the model's life: every call adds one summary per row that has
        // records.
        m_aAcqSummary[k].append(summary);
        SpiSetCell(model, i, 5, FormatEVValue(unit, double(summary.minimum)));
        SpiSetCell(model, i, 6, FormatEVValue(unit, double(summary.mean)));
        SpiSetCell(model, i, 7, FormatEVValue(unit, double(summary.maximum)));
        SpiSetCell(model, i, 8, QString::number(int32_t(n)));
        // Limits are inclusive: a minimum of 50000 against a limit of 50000 passes. With no limit
        // enabled the row passes.
        const bool fail = limit && ((limit->minEnabled && summary.minimum < limit->minLimit) ||
                                    (limit->maxEnabled && limit->maxLimit < summary.maximum));
        SpiSetCell(model, i, 9, fail ? SpiWord("Fail") : SpiWord("Pass"));
    };

    int i = -1, w = 0;
    bool opened = false;
    QString data;
    for (int b = 0; b < groups; ++b) {
        // Runs one record after the row was opened, before i can move on, so it still addresses
        // that row.
        if (opened) {
            statistics(i);
            opened = false;
        }
        const int code = m_lstRecordCodes[b];
        // w counts the data records of the running transfer, so only its first one opens a row;
        // later ones find w above 0.
        if ((code & 7) != 0 && w == 0) {
            ++i;
            opened = true;
            SpiSetCell(model, i, 0, m_bLastFreeRun ? SpiNone() : QString::number(m_iAcquisitionIdx));
            // Sample index times sample period in picoseconds: position 10 at 4000 ps gives 40000
            // ps, formatted as a time.
            SpiSetCell(model, i, 1, FormatEVValue(1, double(m_lstRecordPos[b]) * double(m_i64SamplePeriodPs)));
        }
        // Eight word pairs are printed, the ninth adds "..." and further ones only raise w.
        if (isData(code)) {
            if (w < 8)
                data += SpiHex2(m_lstRecordWord1[b]) + QLatin1Char('/') + SpiHex2(m_lstRecordWord2[b]) + QLatin1Char(' ');
            else if (w == 8)
                data += QStringLiteral("...");
            ++w;
        } else if (w != 0) {
            // The first record that is not data closes the transfer; resetting w lets the next one
            // open a new row.
            SpiSetCell(model, i, 2, data);
            data.clear();
            w = 0;
        }
    }
    // The records can stop inside a transfer, with no closing code to write its words.
    if (w != 0)
        SpiSetCell(model, i, 2, data);
    return model;
}
