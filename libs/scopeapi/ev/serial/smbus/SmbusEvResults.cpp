// The SMBus test's result tables: one overview row per enabled parameter with its statistics
// recomputed from all results, and one detail row per START or repeated START of the shown I2C
// decode with the statistics of the matching packet of the current acquisition.
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmbusKeepValuesBelow = 17000000;

// Only the low eight bits are used, so the record's tag in the top four bits drops out: 0x9000000A
// gives "0A", with the leading zero kept.
QString SmbusHex2(uint32_t v)
{
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// Voltage parameters 0 and 1 carry the lowest and highest sample of their phase; every other
// parameter's extreme is its value.
bool SmbusUsesSampleExtremes(int group, int param)
{
    return group == 2 && (param == 0 || param == 1);
}

// The fraction is dropped at every addition, not once at the end: adding 2.7 twice gives 2, then
// 4, where the exact total is 5.4. Both tables sum through this helper so that their means round
// alike.
int64_t SmbusTruncatedSum(int64_t sum, double v)
{
    return int64_t(double(sum) + v);
}

} // namespace

// Walks the listed parameters once, refreshing the stored statistics of each from its results and
// then filling a row if it is enabled. GetDetailModel depends on two things left behind here: the
// row list, which maps a row number to its parameter, and the stored extremes, so this method has
// to run first.
QStandardItemModel *SMBUS_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    // Rows fill from the top and a skipped parameter does not advance n, so the used rows stay
    // contiguous and match m_lstOverviewRows index for index.
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description"),
                                      QStringLiteral("Limit Min"), QStringLiteral("Limit Max"), QStringLiteral("Min"),
                                      QStringLiteral("Mean"), QStringLiteral("Max"),
                                      QStringLiteral("Standard Deviation"), QStringLiteral("Count"),
                                      QStringLiteral("Result")});
    // Indexed by the parameter's group, so the order is fixed: 0 frequency, 1 time, 2 voltage.
    const EVSpecTable tables[3] = {EVSpec_SMBUS_Freq(), EVSpec_SMBUS_Time(), EVSpec_SMBUS_Volt()};
    const QString none = QStringLiteral("---");
    int n = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        // This test must come before anything is indexed with the group or the slot.
        if (!validSlot(g, p))
            continue;
        const size_t k = size_t(slot(g, p));
        const QList<EV_MEAS_RECORD> &results = m_aResults[k];
        if (!results.isEmpty()) {
            QList<int64_t> &values = m_aValues[k];
            values.clear();
            // From this many results on, the single values are not kept; the list stays empty and
            // the standard deviation is reported as 0.
            const bool keep = results.size() < kSmbusKeepValuesBelow;
            const bool sampleExtremes = SmbusUsesSampleExtremes(g, p);
            int64_t count = 0, sum = 0;
            double lo = 0.0, hi = 0.0;
            for (const EV_MEAS_RECORD &r : results) {
                if (r.packet < 0)
                    continue;
                const double v = r.value;
                if (keep)
                    values.append(int64_t(v));
                const double rLo = sampleExtremes ? r.packetMin : v;
                const double rHi = sampleExtremes ? r.packetMax : v;
                // The first counted result seeds both extremes; otherwise the initial 0.0 would
                // win as the minimum of positive values.
                if (count == 0) {
                    lo = rLo;
                    hi = rHi;
                } else {
                    lo = std::min(lo, rLo);
                    hi = std::max(hi, rHi);
                }
                ++count;
                sum = SmbusTruncatedSum(sum, v);
            }
            m_i64Sum[k] = sum;
            m_i64Count[k] = count;
            // Guards the divisions below. If every result was skipped for its negative packet, the
            // count is 0 and the row shows dashes.
            if (count > 0) {
                m_i64Mean[k] = sum / count;
                m_i64Min[k] = int64_t(lo);
                m_i64Max[k] = int64_t(hi);
                m_i64StdDev[k] = 0;
                // Whole-number population deviation around the truncated mean. Values 10 and 13
                // have the sum 23 and mean 11, squares 1 + 4 = 5, 5 / 2 = 2, and the root 1.41 is
                // stored as 1.
                int64_t squares = 0;
                for (int64_t v : values) {
                    const int64_t d = v - m_i64Mean[k];
                    squares += d * d;
                }
                if (!values.isEmpty())
                    m_i64StdDev[k] = int64_t(std::sqrt(double(squares / values.size())));
            }
        }
        // Tested after the statistics, so a disabled parameter still has current figures although
        // it gets no row.
        if (!m_bEnabled[k])
            continue;
        auto set = [&](int column, const QVariant &v) { model->setData(model->index(n, column), v, Qt::EditRole); };
        const EV_PARAM_SPEC *spec = tables[g].row(m_iBusMode, p);
        set(0, spec ? spec->strSymbol : QString());
        set(1, spec ? spec->strDescription : QString());
        const bool counted = m_i64Count[k] > 0;
        const QList<EV_LIMIT_RECORD> &limits = m_aLimits[k];
        // The last limit record of the parameter is the one shown. Dashes stand for no limit
        // record, nothing counted, or that side of the limit being disabled.
        auto limitText = [&](bool maximum) {
            if (limits.isEmpty() || !counted)
                return none;
            const EV_LIMIT_RECORD &l = limits.last();
            if (!(maximum ? l.maxEnabled : l.minEnabled))
                return none;
            return FormatEVValue(g, double(maximum ? l.maxLimit : l.minLimit));
        };
        set(2, limitText(false));
        set(3, limitText(true));
        set(4, counted ? FormatEVValue(g, double(m_i64Min[k])) : none);
        set(5, counted ? FormatEVValue(g, double(m_i64Mean[k])) : none);
        set(6, counted ? FormatEVValue(g, double(m_i64Max[k])) : none);
        set(7, counted ? FormatEVValue(g, double(m_i64StdDev[k])) : none);
        set(8, qlonglong(m_i64Count[k]));
        QString result = none;
        if (!limits.isEmpty() && counted) {
            const EV_LIMIT_RECORD &l = limits.last();
            bool pass;
            // Voltages are judged by their mean, the other groups by both extremes. With limits 10
            // to 20, minimum 9 and mean 15, a voltage passes and a time fails. A disabled side
            // cannot fail.
            if (g == 2)
                pass = (!l.minEnabled || m_i64Mean[k] >= l.minLimit) && (!l.maxEnabled || m_i64Mean[k] <= l.maxLimit);
            else
                pass = (!l.minEnabled || m_i64Min[k] >= l.minLimit) && (!l.maxEnabled || m_i64Max[k] <= l.maxLimit);
            result = pass ? QStringLiteral("Pass") : QStringLiteral("Fail");
        }
        set(9, result);
        m_lstOverviewRows.append(key);
        ++n;
    }
    return model;
}

// Counts the START records first to size the table, then walks the records again to fill it. The
// call also changes state: it stores where the overall extremes were found and appends packet
// summaries.
QStandardItemModel *SMBUS_EV::GetDetailModel(int overviewRow)
{
    const QStringList headers = {QStringLiteral("Waveform No."), QStringLiteral("TimeStamp"), QStringLiteral("Status"),
                                 QStringLiteral("Address"),      QStringLiteral("D0-D7"),     QStringLiteral("Limit Min"),
                                 QStringLiteral("Limit Max"),    QStringLiteral("Min"),       QStringLiteral("Mean"),
                                 QStringLiteral("Max"),          QStringLiteral("Count"),     QStringLiteral("Result")};
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size()) {
        auto *empty = new QStandardItemModel(0, 12);
        empty->setHorizontalHeaderLabels(headers);
        return empty;
    }
    const EV_PARAM_KEY key = m_lstOverviewRows[overviewRow];
    // Only a request for the first row advances this counter, so going through the other rows of
    // the same table leaves it alone.
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;
    const int g = key.group, p = key.param;
    const size_t k = size_t(slot(g, p));

    const dso::LaDecodeHandler *decoder = m_pI2CDecoderAlive.data();
    // Codes and positions are read in parallel, so if either array or the decoder is absent the
    // count becomes 0 and neither pointer is ever dereferenced.
    const uint32_t records = decoder && decoder->GetEVPData() && decoder->GetEVPBoundary() ? decoder->GetEVPSize() : 0;
    const uint32_t *codes = records ? decoder->GetEVPData() : nullptr;
    const int64_t *positions = records ? decoder->GetEVPBoundary() : nullptr;
    int rows = 0;
    for (uint32_t i = 0; i < records; ++i)
        if ((codes[i] >> 28) == 0xE)
            ++rows;
    auto *model = new QStandardItemModel(rows, 12);
    model->setHorizontalHeaderLabels(headers);

    const QString none = QStringLiteral("---");
    const QList<EV_LIMIT_RECORD> &limits = m_aLimits[k];
    const QList<EV_MEAS_RECORD> &results = m_aResults[k];
    const bool sampleExtremes = SmbusUsesSampleExtremes(g, p);
    auto limitText = [&](bool maximum) {
        if (limits.isEmpty())
            return none;
        const EV_LIMIT_RECORD &l = limits.last();
        if (!(maximum ? l.maxEnabled : l.minEnabled))
            return none;
        return FormatEVValue(g, double(maximum ? l.maxLimit : l.minLimit));
    };

    // No row is open until the first START; set() drops writes before that.
    int r = -1;
    QString data = QStringLiteral("test");
    // Data bytes added since the text was last written or restarted; non-zero means the row still
    // lacks them.
    int c = 0;
    auto set = [&](int column, const QVariant &v) {
        if (r >= 0 && r < rows)
            model->setData(model->index(r, column), v, Qt::EditRole);
    };
    for (uint32_t i = 0; i < records; ++i) {
        const uint32_t code = codes[i];
        switch (code >> 28) {
        case 0x5:
        case 0x6:
        case 0x7:
        case 0xD:
            set(3, SmbusHex2(code));
            data.clear();
            c = 0;
            break;
        case 0x9:
        case 0xA:
            data += SmbusHex2(code) + QLatin1Char(' ');
            ++c;
            break;
        // This record writes the collected bytes to the current row; resetting c keeps them from
        // being written again at the next START.
        case 0x8:
            if (c > 0)
                set(4, data);
            c = 0;
            break;
        case 0xE: {
            // Pending bytes belong to the packet that is ending, so they must be written before r
            // moves to the new row.
            if (c > 0) {
                set(4, data);
                c = 0;
            }
            ++r;
            set(0, m_bLastFreeRun ? none : QString::number(m_iAcquisitionIdx));
            // The record's position is a sample index: shown as a time at the sample period of
            // the last evaluation.
            set(1, FormatEVValue(1, double(positions[i]) * double(m_i64SamplePeriodPs)));
            set(2, (code & 1) ? QStringLiteral("RESTART") : QStringLiteral("START"));
            double lo = 0.0, hi = 0.0;
            int64_t sum = 0, count = 0;
            int32_t ordinal = 0;
            for (const EV_MEAS_RECORD &m : results) {
                // Results of other packets and of earlier acquisitions stay out of this row.
                if (m.packet != r || m.acquisition != m_iAcquisitionIdx)
                    continue;
                const double mLo = sampleExtremes ? m.packetMin : m.value;
                const double mHi = sampleExtremes ? m.packetMax : m.value;
                const bool newLo = count == 0 || mLo < lo;
                const bool newHi = count == 0 || mHi > hi;
                if (newLo) {
                    lo = mLo;
                    // Compared with the truncated minimum stored by GetOverviewModel. On a match
                    // the place is kept: first acquisition, then row, then ordinal within the
                    // packet; the last index is 1 for the minimum and 0 for the maximum.
                    if (int64_t(lo) == m_i64Min[k]) {
                        m_iExtremeIdx[k][0][1] = m_iAcquisitionIdx;
                        m_iExtremeIdx[k][1][1] = r;
                        m_iExtremeIdx[k][2][1] = ordinal;
                    }
                }
                if (newHi) {
                    hi = mHi;
                    if (int64_t(hi) == m_i64Max[k]) {
                        m_iExtremeIdx[k][0][0] = m_iAcquisitionIdx;
                        m_iExtremeIdx[k][1][0] = r;
                        m_iExtremeIdx[k][2][0] = ordinal;
                    }
                }
                sum = SmbusTruncatedSum(sum, m.value);
                ++count;
                ++ordinal;
            }
            set(5, limitText(false));
            set(6, limitText(true));
            if (count > 0) {
                EV_ACQ_SUMMARY summary;
                summary.minimum = int64_t(lo);
                summary.mean = sum / count;
                summary.maximum = int64_t(hi);
                m_aAcqSummary[k].append(summary);
                set(7, FormatEVValue(g, double(summary.minimum)));
                set(8, FormatEVValue(g, double(summary.mean)));
                set(9, FormatEVValue(g, double(summary.maximum)));
                // Without a limit record a packet with results reads "Pass", whereas the overview
                // shows dashes.
                bool pass = true;
                if (!limits.isEmpty()) {
                    const EV_LIMIT_RECORD &l = limits.last();
                    // Uses the untruncated extremes for every group, voltages included. With a
                    // maximum of 20, an extreme of 20.5 fails here, while the overview compares
                    // the stored 20.
                    pass = !(l.minEnabled && lo < double(l.minLimit)) && !(l.maxEnabled && hi > double(l.maxLimit));
                }
                set(10, qlonglong(count));
                set(11, pass ? QStringLiteral("Pass") : QStringLiteral("Fail"));
            } else {
                for (int column = 7; column <= 11; ++column)
                    set(column, none);
            }
            break;
        }
        default:
            break;
        }
    }
    // The last packet has no later START to write out its bytes.
    if (c > 0)
        set(4, data);
    return model;
}
