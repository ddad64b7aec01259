// The serial-bus tests' overview: a slot's aggregates recomputed from its records, and its row.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QCoreApplication>
#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>

namespace {

constexpr int kKeepValuesBelow = 17000000;

} // namespace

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
        sum = rule.sumEachStep ? double(Truncate(sum + r.value)) : sum + r.value;
        lo = std::min(lo, rule.sampleExtremes ? r.packetMin : r.value);
        hi = std::max(hi, rule.sampleExtremes ? r.packetMax : r.value);
        if (keep)
            values.append(Truncate(r.value));
    }
    m_i64Sum[k] = Truncate(sum);
    m_i64Count[k] = count;
    if (count <= 0)
        return;
    m_i64Mean[k] = m_i64Sum[k] / count;
    m_i64Min[k] = Truncate(lo);
    m_i64Max[k] = Truncate(hi);
    m_i64StdDev[k] = serial_ev::StdDev(values, m_i64Mean[k]);
}

void SerialBusEV::FillOverviewRow(QStandardItemModel *model, int row, int group, int param, const EV_PARAM_SPEC *spec,
                                  const std::function<QString(double)> &format, const char *context) const
{
    if (!validSlot(group, param) || row < 0 || row >= model->rowCount())
        return;
    const size_t k = size_t(slot(group, param));
    const QString none = QStringLiteral("---");
    auto set = [&](int column, const QString &text) { model->setItem(row, column, new QStandardItem(text)); };
    set(0, spec ? spec->strSymbol : QString());
    set(1, spec ? spec->strDescription : QString());
    const bool counted = m_i64Count[k] != 0;
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    set(2, limit && limit->minEnabled && counted ? format(double(limit->minLimit)) : none);
    set(3, limit && limit->maxEnabled && counted ? format(double(limit->maxLimit)) : none);
    const int64_t shown[4] = {m_i64Min[k], m_i64Mean[k], m_i64Max[k], m_i64StdDev[k]};
    for (int c = 0; c < 4; ++c)
        set(4 + c, counted ? format(double(shown[c])) : none);
    set(8, QString::number(m_i64Count[k]));
    QString result = none;
    if (limit && counted) {
        const bool pass = (!limit->minEnabled || m_i64Min[k] >= limit->minLimit) &&
                          (!limit->maxEnabled || m_i64Max[k] <= limit->maxLimit);
        result = QCoreApplication::translate(context, pass ? "Pass" : "Fail");
    }
    set(9, result);
}
