/*
 * Derives the limit texts of the I2S measurements from the bus clock and ties the three-group
 * limit page to the I2S limit block. The clock comes from the decode block, where the General page
 * stores its data rate. readBusParameters therefore has to run before the texts are rewritten:
 * until then busClock is 0 and they stay unchanged.
 */
#include "apps/scopeapp/ev/i2s/EVI2S_EVParam.h"

#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

namespace {

QString number(double x, const char *unit)
{
    return QString::number(x, 'g', 3) + QLatin1String(unit);
}

// The group titles as this page's translation context shows them.
[[maybe_unused]] const char *const kGroupTitles[] = {QT_TRANSLATE_NOOP("EVI2S_EVParam", "Frequency"),
                                                     QT_TRANSLATE_NOOP("EVI2S_EVParam", "Time"),
                                                     QT_TRANSLATE_NOOP("EVI2S_EVParam", "Voltage")};

} // namespace

// The tables go in as copies because adaptSpecTables writes into their rows.
EVI2S_EVParam::EVI2S_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvThreeGroupLimitPage(data, parent, "EVI2S_EVParam", CopyEVSpecTable(EVSpec_I2S_Freq()),
                            CopyEVSpecTable(EVSpec_I2S_Time()), CopyEVSpecTable(EVSpec_I2S_Volt()))
{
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
    // f is the clock in MHz and t its period in ns. A clock of 2500000 Hz gives 2.5 and 400: the
    // frequency row then reads 2.25 MHz to 2.75 MHz, timing rows 0 and 1 get a minimum of 140 ns,
    // and rows 2 and 3 a maximum of 60 ns.
    const double f = double(clock) / 1e6;
    const double t = 1e9 / double(clock);
    // X fills a side that gets no limit here.
    const QString x = QStringLiteral("X");
    const auto set = [](EV_PARAM_SPEC *row, const QString &minimum, const QString &maximum) {
        // A row that comes back null is skipped.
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

bool EVI2S_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    return groupSlot(*static_cast<EVI2S_Struct *>(data)->pLimits, table, slot, out);
}

bool EVI2S_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVI2S_Struct *>(data)->pLimits->ucFlags & i2sev::kCustomLimits;
}

void EVI2S_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    uint8_t &flags = static_cast<EVI2S_Struct *>(data)->pLimits->ucFlags;
    // Replaces this one flag and leaves the other bits of the byte alone.
    flags = uint8_t((flags & ~i2sev::kCustomLimits) | (custom ? i2sev::kCustomLimits : 0));
}
