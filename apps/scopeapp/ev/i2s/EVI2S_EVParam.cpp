#include "apps/scopeapp/ev/i2s/EVI2S_EVParam.h"

#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

namespace {

enum Table { kTableFreq, kTableTime, kTableVolt };

QString number(double x, const char *unit)
{
    return QString::number(x, 'g', 3) + QLatin1String(unit);
}

const QVector<EvLimitPage::GroupForm> &i2sGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "horizontalLayout_2", "btnFreq", QT_TRANSLATE_NOOP("EVI2S_EVParam", "Frequency"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time", "horizontalLayout_4", "btnTime", QT_TRANSLATE_NOOP("EVI2S_EVParam", "Time"),
         "bnSelectAllTime", "bnDeselectAllTime", "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_5", "btnVolt", QT_TRANSLATE_NOOP("EVI2S_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVI2S_EVParam::EVI2S_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvLimitPage(data, parent, "EVI2S_EVParam", i2sGroups(), QColor(0, 200, 200)),
      // The page's own copy: the clock rule never writes the standard's tables.
      m_freq(CopyEVSpecTable(EVSpec_I2S_Freq())), m_time(CopyEVSpecTable(EVSpec_I2S_Time())),
      m_volt(CopyEVSpecTable(EVSpec_I2S_Volt()))
{
    addTable(kTableFreq, 0);
    addTable(kTableTime, 2);
    addTable(kTableVolt, 1);
}

void EVI2S_EVParam::readBusParameters(VirtualEVStruct *data)
{
    const EV_I2S_DECODE &d = *static_cast<EVI2S_Struct *>(data)->pDecode;
    workingVoltage = d.workingVoltage;
    busClock = d.dataRate;
}

void EVI2S_EVParam::adaptSpecTables(int64_t clock)
{
    if (clock <= 0)
        return;
    const double f = double(clock) / 1e6;
    const double t = 1e9 / double(clock);
    const QString x = QStringLiteral("X");
    const auto set = [](EV_PARAM_SPEC *row, const QString &minimum, const QString &maximum) {
        if (row) {
            row->strMin = minimum;
            row->strMax = maximum;
        }
    };
    set(m_freq.row(0, 0), number(0.9 * f, " MHz"), number(1.1 * f, " MHz"));
    for (int r : {0, 1}) set(m_time.row(0, r), number(0.35 * t, " ns"), x);
    for (int r : {2, 3}) set(m_time.row(0, r), x, number(0.15 * t, " ns"));
    for (int r : {4, 5}) set(m_time.row(0, r), x, number(0.8 * t, " ns"));
    for (int r : {6, 9}) set(m_time.row(0, r), x, x);
    for (int r : {7, 10}) set(m_time.row(0, r), x, number(0.2 * t, " ns"));
    for (int r : {8, 11}) set(m_time.row(0, r), QStringLiteral("0 ns"), x);
    set(m_volt.row(0, 0), x, QStringLiteral("0.4 V"));
    set(m_volt.row(0, 1), QStringLiteral("2.4 V"), x);
}

QList<EV_PARAM_SPEC> EVI2S_EVParam::specRows(int table) const
{
    switch (table) {
    case kTableFreq: return frequencyRows();
    case kTableTime: return timingRows();
    default: return voltageRows();
    }
}

bool EVI2S_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_I2S_LIMITS &l = *static_cast<EVI2S_Struct *>(data)->pLimits;
    out.bit = slot;
    switch (table) {
    case kTableFreq:
        if (slot != 0)
            return false;
        out.minimum = &l.freqLimit[0], out.maximum = &l.freqLimit[1];
        out.noMinimum = &l.freqMinUnlimited, out.noMaximum = &l.freqMaxUnlimited, out.enable = &l.freqEnabled;
        out.maskBytes = 1;
        return true;
    case kTableTime:
        if (slot < 0 || slot >= 12)
            return false;
        out.minimum = &l.timeLimit[slot][0], out.maximum = &l.timeLimit[slot][1];
        out.noMinimum = reinterpret_cast<uint8_t *>(&l.timeMinUnlimited);
        out.noMaximum = reinterpret_cast<uint8_t *>(&l.timeMaxUnlimited);
        out.enable = reinterpret_cast<uint8_t *>(&l.timeEnabled);
        out.maskBytes = 4;
        return true;
    default:
        if (slot < 0 || slot >= 2)
            return false;
        out.minimum = &l.voltLimit[slot][0], out.maximum = &l.voltLimit[slot][1];
        out.noMinimum = &l.voltMinUnlimited, out.noMaximum = &l.voltMaxUnlimited, out.enable = &l.voltEnabled;
        out.maskBytes = 1;
        return true;
    }
}

int EVI2S_EVParam::storedKind(int table, const EV_PARAM_SPEC &) const
{
    return table == kTableFreq ? 0 : table == kTableTime ? 2 : 1;
}

bool EVI2S_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVI2S_Struct *>(data)->pLimits->ucFlags & i2sev::kCustomLimits;
}

void EVI2S_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    uint8_t &flags = static_cast<EVI2S_Struct *>(data)->pLimits->ucFlags;
    flags = uint8_t((flags & ~i2sev::kCustomLimits) | (custom ? i2sev::kCustomLimits : 0));
}
