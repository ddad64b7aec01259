#include "apps/mixscope/waveform/paint/TimeText.h"

namespace jx::waveform {

namespace {

struct TimeDivSteps {
    uint64_t ps[kTimeDivCount];
    TimeDivSteps()
    {
        uint64_t decade = 1;
        for (int i = 0; i < kTimeDivCount; ++i) {
            static const uint64_t kMantissa[3] = {1, 2, 5};
            ps[i] = kMantissa[i % 3] * decade;
            if (i % 3 == 2)
                decade *= 10;
        }
    }
};

const TimeDivSteps kSteps;

} // namespace

uint64_t TimeDivPs(int i)
{
    return kSteps.ps[i < 0 ? 0 : (i >= kTimeDivCount ? kTimeDivCount - 1 : i)];
}

QString FormatTimePs(uint64_t ps, bool fNoSecond, bool fTruncate, bool fNoUnit)
{
    const double c = double(ps);
    QString unit;
    if (!fNoUnit) {
        unit = c >= 1e12 ? QStringLiteral(" ") : c >= 1e9 ? QStringLiteral(" m") : c >= 1e6 ? QStringLiteral(" u")
             : c >= 1e3 ? QStringLiteral(" n") : QStringLiteral(" p");
        if (!fNoSecond)
            unit += QLatin1Char('s');
    }
    double d = c;
    if (c >= 1e15)
        d = c / 1e12;
    else
        while (d >= 1000.0)
            d /= 1000.0;
    uint64_t f = uint64_t(d);
    auto e = uint64_t((d - double(f)) * 100.0 + (fTruncate ? 0.0 : 0.5));
    if (e >= 100) {
        ++f;
        e = 0;
    }
    const QString whole = QString::number(f);
    if (c >= 1e15 || e == 0)
        return whole + unit;
    if (e < 10)
        return whole + QStringLiteral(".0") + QString::number(e) + unit;
    if (e % 10 != 0)
        return whole + QLatin1Char('.') + QString::number(e) + unit;
    return whole + QLatin1Char('.') + QString::number(e / 10) + unit;
}

} // namespace jx::waveform
