/*
 * Scales SVI2 codes to volts or percent and formats them as list texts. The list functions run the
 * text functions over the full code range once, on the first call, and then hand out the same
 * static list by reference. Users of the lists subtract 1 from an index to get the code, so the
 * order must stay as it is.
 */
#include "core/triggers/protocol/svi2/SVI2_Lists.h"

#include <cmath>

namespace jx::triggers::svi2 {

namespace {
QString Svi2Hex(int code)
{
    return QString::number(code, 16).toUpper() + QLatin1Char('h');
}
} // namespace

QString VidText(int code)
{
    if (code >= 248)
        return Svi2Hex(code) + QStringLiteral("(OFF)");
    // Code 80 gives 1.55 - 0.5, shown as "50h(1.05000V)".
    return Svi2Hex(code) + QStringLiteral("(%1V)").arg(1.55 - code * 0.00625, 0, 'f', 5);
}

QString TelemetryVoltageText(int code)
{
    // The difference is negative below code 504 and positive above it, hence fabs: code 100 gives
    // 0.625 - 3.15, shown as 2.52500V.
    const double volts = std::fabs(code * 6.25 / 1000 - 3.15);
    return Svi2Hex(code) + QStringLiteral(" (%1V)").arg(volts, 0, 'f', 5);
}

QString TelemetryCurrentText(int code)
{
    if (code == 0)
        return QStringLiteral("0h");
    return Svi2Hex(code) + QStringLiteral(" (%1% IDDSpike)").arg(code * 0.39, 0, 'f', 2);
}

const QStringList &VidList()
{
    static const QStringList list = [] {
        QStringList l{QStringLiteral("XXh")};
        for (int i = 0; i < 256; ++i)
            l << VidText(i);
        return l;
    }();
    return list;
}

const QStringList &VoltageList()
{
    static const QStringList list = [] {
        QStringList l{QStringLiteral("XXXh")};
        for (int i = 0; i < 512; ++i)
            l << TelemetryVoltageText(i);
        return l;
    }();
    return list;
}

const QStringList &CurrentList()
{
    static const QStringList list = [] {
        QStringList l{QStringLiteral("XXXh")};
        for (int i = 0; i < 256; ++i)
            l << TelemetryCurrentText(i);
        return l;
    }();
    return list;
}

} // namespace jx::triggers::svi2
