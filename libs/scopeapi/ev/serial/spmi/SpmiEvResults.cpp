// The MIPI SPMI test's result tables: the overview (one row per enabled parameter, statistics
// over every acquisition) and the detail of one parameter (one row per transaction of the last
// decode that passes the address filter).
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"
#include "libs/scopeapi/ev/serial/spmi/SpmiEvBlocks.h"

#include <QStandardItem>
#include <QStandardItemModel>


namespace {

// The library's result words read the same in every interface language, as the I2C test's.
QString SpmiWord(const char *text) { return QString::fromLatin1(text); }

// Shown where a cell has no value, such as a limit that is switched off.
QString SpmiNone() { return QStringLiteral("---"); }

using serial_ev::Truncate;

// Any group other than 0 and 1 gets the voltage table, so callers check the group first.
const EV_PARAM_SPEC *SpmiSpecRow(int group, int busMode, int param)
{
    const EVSpecTable table = group == 0 ? EVSpec_SPMI_Freq() : group == 1 ? EVSpec_SPMI_Time() : EVSpec_SPMI_Volt();
    return table.row(busMode, param);
}

void SpmiSetCell(QStandardItemModel *model, int row, int column, const QString &text)
{
    // The model takes ownership of the item.
    model->setItem(row, column, new QStandardItem(text));
}

} // namespace

// Rebuilds m_lstOverviewRows along with the table. GetDetailModel finds its parameter through that
// list, so a row number is valid only for the latest overview. The returned model has no parent
// and belongs to the caller.
QStandardItemModel *SPMI_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    model->setHorizontalHeaderLabels(serial_ev::OverviewHeaders("SPMI_EV"));
    int n = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        if (!validSlot(g, p))
            continue;
        // Done before the enabled test, so the aggregates of a disabled parameter are refreshed as
        // well.
        RecomputeAggregates(g, p, {g == 2, false, false});
        if (!m_bEnabled[size_t(slot(g, p))])
            continue;
        // The row counter and the list below advance together, which keeps row n of the table and
        // entry n of the list on the same parameter.
        FillOverviewRow(model, n++, g, p, SpmiSpecRow(g, m_iBusMode, p), [g](double v) { return FormatEVValue(g, v); },
                        "SPMI_EV");
        m_lstOverviewRows.append(key);
    }
    return model;
}

// Builds the detail table in two passes over the records, one to count rows and one to fill them.
// It also changes the test: it appends acquisition summaries and notes where the overall extremes
// occurred. A row outside the overview gives a table with headers only.
QStandardItemModel *SPMI_EV::GetDetailModel(int overviewRow)
{
    using namespace spmi_ev;
    const QStringList headers = {SpmiWord("Waveform No."), SpmiWord("TimeStamp"), SpmiWord("CMD"), SpmiWord("Limit Min"),
                                 SpmiWord("Limit Max"), SpmiWord("Min"), SpmiWord("Mean"), SpmiWord("Max"),
                                 SpmiWord("Count"), SpmiWord("Result")};
    auto empty = [&headers] {
        auto *model = new QStandardItemModel(0, 10);
        model->setHorizontalHeaderLabels(headers);
        return model;
    };
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size())
        return empty();
    const int g = m_lstOverviewRows[overviewRow].group, p = m_lstOverviewRows[overviewRow].param;
    if (!validSlot(g, p))
        return empty();
    const size_t k = size_t(slot(g, p));
    // Only the first overview row advances this counter, so asking for each row in turn counts
    // once.
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;

    // The records of the last decode, as the analysis kept them (the decoder itself may have
    // been handed to the host since).
    const QList<int64_t> &positions = m_lstRecordPos;
    const QList<uint32_t> &codes = m_lstRecordCodes;
    const int count = std::min(positions.size(), codes.size());
    const QList<bool> &inFilter = m_lstRecordInFilter;
    auto passes = [&inFilter](int i) { return i < inFilter.size() && inFilter[i]; };
    // Each Start that passes the filter takes one row; the filling loop must use the same
    // condition, or its rows would not fit the model.
    int rows = 0;
    for (int i = 0; i < count; ++i)
        if (RecordTypeOf(codes[i]) == kStart && passes(i))
            ++rows;
    auto *model = new QStandardItemModel(rows, 10);
    model->setHorizontalHeaderLabels(headers);

    // A parameter measured by several checks has several limit records; the last one supplies the
    // limits shown and judged here.
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    const QString limitMin = limit && limit->minEnabled ? FormatEVValue(g, double(limit->minLimit)) : SpmiNone();
    const QString limitMax = limit && limit->maxEnabled ? FormatEVValue(g, double(limit->maxLimit)) : SpmiNone();
    // packet counts every Start, to match the numbers stored with the results, while row counts
    // only those that pass. If the first of three Starts is filtered out, packet 1 lands in row 0.
    int packet = -1, row = -1, ordinal = 0;
    bool in = false, pending = false;

    // Fills columns 3 to 9 of the current row from the results of the current packet.
    auto fillRow = [&] {
        int64_t lo = kMinReset, hi = kMaxReset, sum = 0, n = 0;
        for (const EV_MEAS_RECORD &r : m_aResults[k]) {
            // The slot holds results of every acquisition, so both numbers must match.
            if (packet < 0 || r.packet != packet || r.acquisition != m_iAcquisitionIdx)
                continue;
            ++n;
            // A voltage result carries its own plateau extremes; for frequencies and times the
            // value serves as both.
            const double a = g == 2 ? r.packetMin : r.value;
            const double b = g == 2 ? r.packetMax : r.value;
            if (a < double(lo)) {
                lo = Truncate(a);
                // When this minimum equals the overall one, its place is kept: acquisition,
                // transaction and position among the transaction's results. The last index is 1
                // for the minimum and 0 for the maximum.
                if (lo == m_i64Min[k]) {
                    m_iExtremeIdx[k][0][1] = m_iAcquisitionIdx;
                    m_iExtremeIdx[k][1][1] = packet;
                    m_iExtremeIdx[k][2][1] = ordinal;
                }
            }
            if (b > double(hi)) {
                hi = Truncate(b);
                if (hi == m_i64Max[k]) {
                    m_iExtremeIdx[k][0][0] = m_iAcquisitionIdx;
                    m_iExtremeIdx[k][1][0] = packet;
                    m_iExtremeIdx[k][2][0] = ordinal;
                }
            }
            sum = Truncate(double(sum) + r.value);
            ++ordinal;
        }
        SpmiSetCell(model, row, 3, limitMin);
        SpmiSetCell(model, row, 4, limitMax);
        if (n > 0) {
            EV_ACQ_SUMMARY summary;
            summary.minimum = lo;
            // Integer division drops the fraction: a sum of 7 over 2 results gives 3.
            summary.mean = sum / n;
            summary.maximum = hi;
            m_aAcqSummary[k].append(summary);
            SpmiSetCell(model, row, 5, FormatEVValue(g, double(summary.minimum)));
            SpmiSetCell(model, row, 6, FormatEVValue(g, double(summary.mean)));
            SpmiSetCell(model, row, 7, FormatEVValue(g, double(summary.maximum)));
            SpmiSetCell(model, row, 8, QString::number(int(n)));
            // The verdict rests on the extremes, so one value outside the limits fails the row
            // even if the mean is inside.
            const bool fail = (limit && limit->minEnabled && lo < limit->minLimit) ||
                              (limit && limit->maxEnabled && hi > limit->maxLimit);
            SpmiSetCell(model, row, 9, fail ? SpmiWord("Fail") : SpmiWord("Pass"));
        } else {
            // With no results the verdict is left open too, and no summary is appended.
            for (int c = 5; c <= 9; ++c)
                SpmiSetCell(model, row, c, SpmiNone());
        }
    };

    for (int i = 0; i < count; ++i) {
        // A row is filled at the record after its Start, before that record can move packet and
        // row on.
        if (pending) {
            fillRow();
            pending = false;
        }
        const uint32_t type = RecordTypeOf(codes[i]);
        if (type == kStart) {
            ++packet;
            in = passes(i);
            ordinal = 0;
            pending = in;
            if (in) {
                ++row;
                SpmiSetCell(model, row, 0, m_bLastFreeRun ? SpmiNone() : QString::number(m_iAcquisitionIdx));
                // The decoded position is used, not the earlier one the scan gives a Start; group
                // 1 formats it as a time.
                SpmiSetCell(model, row, 1, FormatEVValue(1, double(positions[i] * m_i64SamplePeriod_ps)));
            }
        } else if (in && type == kCommandFrame) {
            // At least two hexadecimal digits, so command value 10 reads 0ah.
            SpmiSetCell(model, row, 2, QStringLiteral("%1h").arg(RecordValueOf(codes[i]), 2, 16, QLatin1Char('0')));
        }
    }
    return model;
}
