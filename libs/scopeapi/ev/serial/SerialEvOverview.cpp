// The serial-bus tests' overview: a slot's aggregates recomputed from its records, and its row.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QCoreApplication>
#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>
#include <map>

namespace {

// At this many records or more, a slot without keepAlways keeps no value list, which at 8 bytes a
// value would take 136 MB or more. Its standard deviation then comes out as 0.
constexpr int kKeepValuesBelow = 17000000;

} // namespace

// One pass over the slot's records gathers sum, count and extremes in doubles and stores them
// truncated. A slot without records returns before anything is written, so its aggregates stay as
// they were. When every record has a negative packet, only the sum and the count are stored, both
// 0, and the other aggregates keep their old numbers.
void SerialBusEV::RecomputeAggregates(int group, int param, const AggregateRule &rule)
{
    using serial_ev::Truncate;
    if (!validSlot(group, param))
        return;
    const size_t k = size_t(slot(group, param));
    const QList<EV_MEAS_RECORD> &records = m_aResults[k];
    if (records.isEmpty())
        return;
    QList<int64_t> &values = m_aValues[k];
    values.clear();
    const bool keep = rule.keepAlways || records.size() < kKeepValuesBelow;
    double lo = double(kMinReset), hi = double(kMaxReset), sum = 0.0;
    int64_t count = 0;
    for (const EV_MEAS_RECORD &r : records) {
        if (r.packet < 0)
            continue;
        ++count;
        // The two ways of summing differ for fractional values: 1.5 and 1.5 give 1, then 2 when
        // each step is truncated, but 3 when only the final sum is.
        sum = rule.sumEachStep ? double(Truncate(sum + r.value)) : sum + r.value;
        // With sampleExtremes the slot's range comes from the extremes inside each packet, so it
        // can be wider than the range of the averaged values.
        lo = std::min(lo, rule.sampleExtremes ? r.packetMin : r.value);
        hi = std::max(hi, rule.sampleExtremes ? r.packetMax : r.value);
        if (keep)
            values.append(Truncate(r.value));
    }
    m_i64Sum[k] = Truncate(sum);
    m_i64Count[k] = count;
    if (count <= 0)
        return;
    // Integer division drops the fraction, so a sum of 7 over 2 records gives 3. The return above
    // keeps a count of 0 from reaching it.
    m_i64Mean[k] = m_i64Sum[k] / count;
    m_i64Min[k] = Truncate(lo);
    m_i64Max[k] = Truncate(hi);
    m_i64StdDev[k] = serial_ev::StdDev(values, m_i64Mean[k]);
}

// The row must already exist in the model: an invalid slot or row leaves the table untouched. The
// aggregates are read as stored, so they have to be current before the call. A count of 0 turns
// limits, statistics and verdict into dashes, while the count itself is still written.
void SerialBusEV::FillOverviewRow(QStandardItemModel *model, int row, int group, int param, const EV_PARAM_SPEC *spec,
                                  const std::function<QString(double)> &format, const char *context, bool meanVerdict,
                                  const std::function<int(double)> &flag) const
{
    if (!validSlot(group, param) || row < 0 || row >= model->rowCount())
        return;
    const size_t k = size_t(slot(group, param));
    const QString none = QStringLiteral("---");
    // A value's cell: its text, and its flag in the user role when the bus sets flags.
    auto set = [&](int column, const QString &text, bool shown = false, double value = 0.0) {
        auto *item = new QStandardItem(text);
        // Only the limit, minimum, mean and maximum cells carry a flag. A cell showing dashes gets
        // flag 0 without the callback being asked.
        if (flag && column >= 2 && column <= 6)
            item->setData(shown ? flag(value) : 0, Qt::UserRole);
        model->setItem(row, column, item);
    };
    set(0, spec ? spec->strSymbol : QString());
    set(1, spec ? spec->strDescription : QString());
    const bool counted = m_i64Count[k] != 0;
    // When a slot has several limit records, the last one supplies both the limits shown and the
    // verdict.
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    const bool minShown = limit && limit->minEnabled && counted, maxShown = limit && limit->maxEnabled && counted;
    set(2, minShown ? format(double(limit->minLimit)) : none, minShown, minShown ? double(limit->minLimit) : 0.0);
    set(3, maxShown ? format(double(limit->maxLimit)) : none, maxShown, maxShown ? double(limit->maxLimit) : 0.0);
    const int64_t shown[4] = {m_i64Min[k], m_i64Mean[k], m_i64Max[k], m_i64StdDev[k]};
    for (int c = 0; c < 4; ++c)
        set(4 + c, counted ? format(double(shown[c])) : none, counted && c < 3, double(shown[c]));
    set(8, QString::number(m_i64Count[k]));
    QString result = none;
    if (limit && counted) {
        // With meanVerdict one number is held against both bounds. For limits 10 to 20 and
        // statistics 8, 15 and 22 (minimum, mean, maximum) the verdict is Pass; without it, 8 and
        // 22 make it Fail. A value equal to a bound passes.
        const int64_t low = meanVerdict ? m_i64Mean[k] : m_i64Min[k], high = meanVerdict ? m_i64Mean[k] : m_i64Max[k];
        const bool pass = (!limit->minEnabled || low >= limit->minLimit) && (!limit->maxEnabled || high <= limit->maxLimit);
        result = QCoreApplication::translate(context, pass ? "Pass" : "Fail");
    }
    set(9, result);
}

// Groups the current acquisition's records by packet number, leaving out negative packets and
// those at or above `packets`. A packet without records gets no entry. It also notes where the
// slot's extremes lie, by comparing with m_i64Min and m_i64Max, so those must be up to date first.
std::map<int32_t, SerialBusEV::PacketStats> SerialBusEV::CurrentPacketStats(int group, int param, int64_t packets)
{
    using serial_ev::Truncate;
    std::map<int32_t, PacketStats> out;
    if (!validSlot(group, param))
        return out;
    const size_t k = size_t(slot(group, param));
    for (const EV_MEAS_RECORD &r : m_aResults[k]) {
        if (r.acquisition != m_iAcquisitionIdx || r.packet < 0 || int64_t(r.packet) >= packets)
            continue;
        PacketStats &st = out[r.packet];
        // Taken before n is raised, this is the record's 0-based position within its packet.
        const int32_t ordinal = int32_t(st.n);
        const double a = group == 2 ? r.packetMin : r.value, b = group == 2 ? r.packetMax : r.value;
        if (a < double(st.lo)) {
            st.lo = Truncate(a);
            // The last index is 1 for the minimum and 0 for the maximum; the first selects
            // acquisition, packet or ordinal. A later packet reaching the same extreme overwrites
            // the position.
            if (st.lo == m_i64Min[k])
                m_iExtremeIdx[k][0][1] = m_iAcquisitionIdx, m_iExtremeIdx[k][1][1] = r.packet, m_iExtremeIdx[k][2][1] = ordinal;
        }
        if (b > double(st.hi)) {
            st.hi = Truncate(b);
            if (st.hi == m_i64Max[k])
                m_iExtremeIdx[k][0][0] = m_iAcquisitionIdx, m_iExtremeIdx[k][1][0] = r.packet, m_iExtremeIdx[k][2][0] = ordinal;
        }
        st.sum = Truncate(double(st.sum) + r.value);
        ++st.n;
    }
    return out;
}

// Fills columns 3 to 9 and, for a packet with records, appends its summary to m_aAcqSummary.
// Filling the same packet again therefore appends a second summary. Neither `k` nor `row` is
// checked here.
void SerialBusEV::FillPacketCells(QStandardItemModel *model, int row, int group, size_t k, const EV_LIMIT_RECORD *limit,
                                  const std::map<int32_t, PacketStats> &stats, int packet, const QString &pass,
                                  const QString &fail)
{
    const QString none = QStringLiteral("---");
    auto set = [&](int column, const QString &text) { model->setItem(row, column, new QStandardItem(text)); };
    set(3, limit && limit->minEnabled ? FormatEVValue(group, double(limit->minLimit)) : none);
    set(4, limit && limit->maxEnabled ? FormatEVValue(group, double(limit->maxLimit)) : none);
    const auto found = stats.find(packet);
    // Returning here keeps the mean below from dividing by zero, and adds no summary for an empty
    // packet.
    if (found == stats.end() || found->second.n == 0) {
        for (int c = 5; c <= 9; ++c)
            set(c, none);
        return;
    }
    const PacketStats &st = found->second;
    const EV_ACQ_SUMMARY summary{st.lo, st.sum / st.n, st.hi};
    m_aAcqSummary[k].append(summary);
    set(5, FormatEVValue(group, double(summary.minimum)));
    set(6, FormatEVValue(group, double(summary.mean)));
    set(7, FormatEVValue(group, double(summary.maximum)));
    set(8, QString::number(int32_t(st.n)));
    // The packet's extremes decide, not its mean. Without a limit record the packet passes,
    // whereas the overview row shows dashes in that case.
    const bool failed = limit && ((limit->minEnabled && summary.minimum < limit->minLimit) ||
                                  (limit->maxEnabled && summary.maximum > limit->maxLimit));
    set(9, failed ? fail : pass);
}
