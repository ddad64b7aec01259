// The PDM test's result tables: the overview (one row per enabled parameter, statistics over
// every acquisition, a voltage judged by its mean) and the detail of one parameter (one row of the
// current acquisition), their time cells flagged when the time is short.
#include "libs/scopeapi/ev/serial/pdm/PdmEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include <map>

namespace {

// The library's result words read the same in every interface language, as the I2C test's.
QString PdmWord(const char *text) { return QString::fromLatin1(text); }

const EV_PARAM_SPEC *PdmSpecRow(int group, int latchMode, int param)
{
    if (group == 1)
        return EVSpec_PDM_Time().row(latchMode, param);
    return (group == 0 ? EVSpec_PDM_Freq() : EVSpec_PDM_Volt()).row(0, param);
}

// The short-time flag of a value: a time of 1 to 2,499 ps, 3,999 for the clock-to-data delays.
int PdmShortFlag(int group, int param, double value)
{
    return IsShortTimeValue(uint64_t(serial_ev::Truncate(value)), group, group == 1 && param >= 4 && param <= 7) ? 1 : 0;
}

} // namespace

QStandardItemModel *PDM_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    model->setHorizontalHeaderLabels(serial_ev::OverviewHeaders("PDM_EV"));
    int row = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        if (!validSlot(g, p))
            continue;
        RecomputeAggregates(g, p, {g == 2, false, false});
        if (!m_bEnabled[size_t(slot(g, p))])
            continue;
        FillOverviewRow(model, row++, g, p, PdmSpecRow(g, m_iBusMode, p), [g](double v) { return FormatEVValue(g, v); },
                        "PDM_EV", g == 2, [g, p](double v) { return PdmShortFlag(g, p, v); });
        m_lstOverviewRows.append(key);
    }
    return model;
}

QStandardItemModel *PDM_EV::GetDetailModel(int overviewRow)
{
    auto *model = new QStandardItemModel(1, 9);
    model->setHorizontalHeaderLabels({PdmWord("Waveform No."), PdmWord("TimeStamp"), PdmWord("Limit Min"), PdmWord("Limit Max"),
                                      PdmWord("Min"), PdmWord("Mean"), PdmWord("Max"), PdmWord("Count"), PdmWord("Result")});
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size())
        return model;
    const int g = m_lstOverviewRows[overviewRow].group, p = m_lstOverviewRows[overviewRow].param;
    if (!validSlot(g, p))
        return model;
    const size_t k = size_t(slot(g, p));
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;
    auto set = [&](int column, const QString &text, int flag = -1) {
        auto *item = new QStandardItem(text);
        if (flag >= 0)
            item->setData(flag, Qt::UserRole);
        model->setItem(0, column, item);
    };
    const QString none = QStringLiteral("---");
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    auto limitCell = [&](int column, bool on, int64_t value, bool flagged) {
        if (on)
            set(column, FormatEVValue(g, double(value)), flagged ? PdmShortFlag(g, p, double(value)) : -1);
        else
            set(column, none, 0);
    };

    // A decoder the host has deleted since taking it over has no records to number the rows.
    const dso::LaDecodeHandler *decoder = LiveDecoder();
    const uint32_t records = decoder && decoder->GetEVPBoundary() ? decoder->GetEVPSize() : 0;
    const int64_t *positions = records ? decoder->GetEVPBoundary() : nullptr;
    // Each packet's statistics in one pass over the current acquisition's results.
    const std::map<int32_t, PacketStats> packets = CurrentPacketStats(g, p, records);
    bool filled = false;
    for (uint32_t q = 0; q < records; ++q) {
        const auto found = packets.find(int32_t(q));
        const PacketStats st = found == packets.end() ? PacketStats() : found->second;
        const int64_t lo = st.lo, hi = st.hi, sum = st.sum, n = st.n;
        if (n > 0 && !filled) {
            const EV_ACQ_SUMMARY summary{lo, sum / n, hi};
            m_aAcqSummary[k].append(summary);
            limitCell(2, limit && limit->minEnabled, limit ? limit->minLimit : 0, true);
            limitCell(3, limit && limit->maxEnabled, limit ? limit->maxLimit : 0, true);
            const int64_t shown[3] = {summary.minimum, summary.mean, summary.maximum};
            for (int c = 0; c < 3; ++c)
                set(4 + c, FormatEVValue(g, double(shown[c])), PdmShortFlag(g, p, double(shown[c])));
            set(7, QString::number(int32_t(n)));
            const bool fail = limit && ((limit->minEnabled && summary.minimum < limit->minLimit) ||
                                        (limit->maxEnabled && summary.maximum > limit->maxLimit));
            set(8, fail ? PdmWord("Fail") : PdmWord("Pass"));
            filled = true;
        } else if (n == 0 && !filled) {
            limitCell(2, limit && limit->minEnabled, limit ? limit->minLimit : 0, false);
            limitCell(3, limit && limit->maxEnabled, limit ? limit->maxLimit : 0, false);
            for (int c = 4; c <= 8; ++c)
                set(c, none, 0);
        }
        set(0, m_bLastFreeRun ? none : QString::number(m_iAcquisitionIdx));
        set(1, FormatEVValue(1, double(positions[q]) * double(m_i64SamplePeriodPs)));
    }
    return model;
}
