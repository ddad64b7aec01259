// The I2S test's result tables: the overview (one row per enabled parameter, statistics over every
// acquisition, a voltage judged by its mean) and the detail of one parameter (one row per decoded
// word of the current acquisition: its channel and value, its measurements' statistics).
#include "libs/scopeapi/ev/serial/i2s/I2sEv.h"

#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include <map>

namespace {

// The library's result words read the same in every interface language, as the I2C test's.
QString I2sWord(const char *text) { return QString::fromLatin1(text); }

const EV_PARAM_SPEC *I2sSpecRow(int group, int param)
{
    return (group == 0 ? EVSpec_I2S_Freq() : group == 1 ? EVSpec_I2S_Time() : EVSpec_I2S_Volt()).row(0, param);
}

} // namespace

QStandardItemModel *I2S_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    model->setHorizontalHeaderLabels(serial_ev::OverviewHeaders("I2S_EV"));
    int row = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int g = key.group, p = key.param;
        if (!validSlot(g, p))
            continue;
        RecomputeAggregates(g, p, {g == 2, false, false});
        if (!m_bEnabled[size_t(slot(g, p))])
            continue;
        FillOverviewRow(model, row++, g, p, I2sSpecRow(g, p), [g](double v) { return FormatEVValue(g, v); }, "I2S_EV",
                        g == 2);
        m_lstOverviewRows.append(key);
    }
    return model;
}

QStandardItemModel *I2S_EV::GetDetailModel(int overviewRow)
{
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;
    int words = 0;
    for (int32_t kind : m_lstWordKind)
        words += kind == 1 ? 1 : 0;
    auto *model = new QStandardItemModel(words, 10);
    if (m_lstOverviewRows.isEmpty() || overviewRow < 0 || overviewRow >= m_lstOverviewRows.size())
        return model;
    model->setHorizontalHeaderLabels({I2sWord("Waveform No."), I2sWord("TimeStamp"), I2sWord("Data"), I2sWord("Limit Min"),
                                      I2sWord("Limit Max"), I2sWord("Min"), I2sWord("Mean"), I2sWord("Max"), I2sWord("Count"),
                                      I2sWord("Result")});
    const int g = m_lstOverviewRows[overviewRow].group, p = m_lstOverviewRows[overviewRow].param;
    if (!validSlot(g, p))
        return model;
    const size_t k = size_t(slot(g, p));
    const EV_LIMIT_RECORD *limit = m_aLimits[k].isEmpty() ? nullptr : &m_aLimits[k].last();
    const QString none = QStringLiteral("---");
    auto set = [&](int row, int column, const QString &text) { model->setItem(row, column, new QStandardItem(text)); };

    // Each word's statistics in one pass over the current acquisition's results.
    const std::map<int32_t, PacketStats> stats = CurrentPacketStats(g, p, words);
    const int digits = (m_iWordSizeM1 + 1 + 3) / 4;
    int r = -1;
    for (int i = 0; i < m_lstWordKind.size(); ++i) {
        if (m_lstWordKind[i] != 1)
            continue;
        ++r;
        set(r, 0, m_bLastFreeRun ? none : QString::number(m_iAcquisitionIdx));
        set(r, 1, FormatEVValue(1, double(m_lstWordPos.value(i)) * double(m_i64SamplePeriodPs)));
        set(r, 2, QStringLiteral("%1 %2")
                      .arg(m_lstWordChannel.value(i) == 1 ? QStringLiteral("L:") : QStringLiteral("R:"))
                      .arg(QString::number(m_lstWordData.value(i), 16).rightJustified(std::max(digits, 0), QLatin1Char('0')))
                      .toUpper());
        FillPacketCells(model, r, g, k, limit, stats, r, I2sWord("Pass"), I2sWord("Fail"));
    }
    return model;
}
