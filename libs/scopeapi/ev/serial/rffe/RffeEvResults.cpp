// The RFFE test's result tables: the overview (one row per enabled parameter, statistics over
// every acquisition, a voltage judged by its mean) and the detail of one parameter (one row per
// frame of the current decode: its time stamp, its command, its measurements' statistics).
#include "libs/scopeapi/ev/serial/rffe/RffeEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEvConfig.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include <map>

namespace {

// The library's result words read the same in every interface language, as the I2C test's.
QString RffeWord(const char *text) { return QString::fromLatin1(text); }

// The frequency ranges' sets carry the same texts; each group reads its own set.
const EV_PARAM_SPEC *RffeSpecRow(int group, int param)
{
    return (group == 0 ? EVSpec_RFFE_Freq() : group == 1 ? EVSpec_RFFE_Time() : EVSpec_RFFE_Volt()).row(group, param);
}

} // namespace

QStandardItemModel *RFFE_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    model->setHorizontalHeaderLabels(serial_ev::OverviewHeaders("RFFE_EV"));
    int row = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        if (!validSlot(g, p))
            continue;
        RecomputeAggregates(g, p, {g == 2, false, false});
        if (!m_bEnabled[size_t(slot(g, p))])
            continue;
        FillOverviewRow(model, row++, g, p, RffeSpecRow(g, p), [g](double v) { return FormatEVValue(g, v); },
                        "RFFE_EV", g == 2);
        m_lstOverviewRows.append(key);
    }
    return model;
}

QStandardItemModel *RFFE_EV::GetDetailModel(int overviewRow)
{
    const QStringList headers = {RffeWord("Waveform No."), RffeWord("TimeStamp"), RffeWord("CMD"),   RffeWord("Limit Min"),
                                 RffeWord("Limit Max"),    RffeWord("Min"),       RffeWord("Mean"),  RffeWord("Max"),
                                 RffeWord("Count"),        RffeWord("Result")};
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size()) {
        auto *model = new QStandardItemModel(0, 10);
        model->setHorizontalHeaderLabels(headers);
        return model;
    }
    const int g = m_lstOverviewRows[overviewRow].group, p = m_lstOverviewRows[overviewRow].param;
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;
    // Every record of the decode, not only those the evaluation followed; a decoder the host has
    // deleted since taking it over has none.
    const dso::LaDecodeHandler *decoder = LiveDecoder();
    const uint32_t count = decoder && decoder->GetEVPBoundary() && decoder->GetEVPData() ? decoder->GetEVPSize() : 0;
    const int64_t *positions = count ? decoder->GetEVPBoundary() : nullptr;
    const uint32_t *codes = count ? decoder->GetEVPData() : nullptr;
    int frames = 0;
    for (uint32_t i = 0; i < count; ++i)
        frames += codes[i] & rffe_ev::code::kFrameStart ? 1 : 0;
    auto *model = new QStandardItemModel(frames, 10);
    model->setHorizontalHeaderLabels(headers);
    if (!validSlot(g, p))
        return model;
    const size_t k = size_t(slot(g, p));
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    const QString none = QStringLiteral("---");
    auto set = [&](int row, int column, const QString &text) { model->setItem(row, column, new QStandardItem(text)); };

    // Each frame's statistics in one pass over the current acquisition's results.
    const std::map<int32_t, PacketStats> stats = CurrentPacketStats(g, p, frames);
    int f = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t code = codes[i];
        if (code & rffe_ev::code::kFrameStart) {
            ++f;
            set(f, 0, m_bLastFreeRun ? none : QString::number(m_iAcquisitionIdx));
            set(f, 1, FormatEVValue(1, double(positions[i]) * double(m_i64SamplePeriodPs)));
            FillPacketCells(model, f, g, k, limit, stats, f, RffeWord("Pass"), RffeWord("Fail"));
        } else if (f >= 0 && (code & rffe_ev::code::kCommand)) {
            // A later command of the frame names it; a kind outside the table leaves the cell.
            if (const char *name = rffe_ev::CommandShortName(code & rffe_ev::code::kKindMask))
                set(f, 2, QString::fromLatin1(name));
        }
    }
    return model;
}
