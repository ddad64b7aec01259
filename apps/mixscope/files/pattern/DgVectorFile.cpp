/*
 * Turns a captured range into a text of tab-separated command lines, each with the sample's bytes
 * in hexadecimal. The writer walks the samples with an output time t and holds one pending sample,
 * whose value goes out once the next sample's time tells how many steps it lasted. Each stretch
 * becomes repeat, loop or plain lines, and the time moves on by the steps put out. Text gathers in
 * memory and passes to a QSaveFile in large pieces, so the target name appears only after the
 * final commit.
 */
#include "apps/mixscope/files/pattern/DgVectorFile.h"

#include "core/data/CaptureLists.h"

#include <QSaveFile>

#include <cmath>

namespace {

constexpr int kOpeningLines = 10;
constexpr uint64_t kMaxRepeat = 524288;
// Below this count a body of 8 steps gives fewer than 65000 passes (520000 / 8); from here on the
// body grows with the stretch instead.
constexpr uint64_t kShortLoopSteps = 520000;
constexpr uint64_t kLoopBodyDivisor = 65000;
constexpr uint64_t kPlainLoopBody = 8;

// Gathers the output text. SetValue must come before the first Line, because the current value is
// appended to each command line until it is replaced.
class VectorText
{
public:
    VectorText(const CaptureLists &lists) : m_lists(lists) {}
    // Builds the value columns once per sample, a tab before each byte: the bytes 0A and FF become
    // "\t0Ah\tFFh". The leading tab is why Line adds no separator of its own after the parameter.
    void SetValue(uint64_t index)
    {
        m_value.clear();
        const uint8_t *p = m_lists.Sample(index);
        for (int b = 0; b < m_lists.m_u16SampleBytes; ++b)
            m_value += QByteArray("\t") + QByteArray::number(p[b], 16).toUpper().rightJustified(2, '0') + 'h';
    }
    void Line(const char *command, const QByteArray &parameter)
    {
        m_text += '\t';
        m_text += command;
        m_text += '\t';
        m_text += parameter;
        m_text += m_value;
        m_text += "\r\n";
    }
    void Lines(const char *command, uint64_t count)
    {
        for (uint64_t i = 0; i < count; ++i)
            Line(command, "0");
    }
    // Adds text without the value columns or a line end, so the caller must supply its own CR LF.
    void Raw(const QByteArray &text) { m_text += text; }
    // Hands what is gathered to the file once it is large.
    bool Flush(QSaveFile &file, bool force)
    {
        // Below 1 MiB nothing is written unless force is set, so the last call has to force the
        // rest out.
        if (!force && m_text.size() < (1 << 20))
            return true;
        const bool ok = file.write(m_text) == m_text.size();
        m_text.clear();
        return ok;
    }

private:
    const CaptureLists &m_lists;
    QByteArray m_value;
    QByteArray m_text;
};

} // namespace

// A lastBit of 15 gives the offsets 0 and 8, so the text is ",Data[7..0],Data[15..8]".
QString DgColumnsText(int lastBit, bool withRanges)
{
    QString text;
    for (int off = 0; off < lastBit; off += 8) {
        text += QStringLiteral(",Data[%1..%2]").arg(off + 7).arg(off);
        if (withRanges)
            text += QStringLiteral(":%1..%2").arg(off + 7).arg(off);
    }
    return text;
}

// Divides by 1000 until the rate is below 1000 or the unit is Gbps, then rounds to tenths.
// 2400000000 becomes 2.4 after three divisions and prints as "2.4Gbps"; 200000000 has no tenths
// left and prints as "200Mbps".
QString BitRateText(double rate)
{
    static const char *const kUnits[] = {"bps", "Kbps", "Mbps", "Gbps"};
    int unit = 0;
    while (rate >= 1000 && unit < 3) {
        rate /= 1000;
        ++unit;
    }
    const double tenths = std::round(rate * 10);
    if (tenths < 1)
        return QStringLiteral("< 0.1bps");
    const QString number = std::fmod(tenths, 10) == 0 ? QString::number(tenths / 10, 'f', 0)
                                                       : QString::number(tenths / 10, 'f', 1);
    return number + QLatin1String(kUnits[unit]);
}

bool WriteDgVectorFile(const QString &fileName, const CaptureLists &lists, const PatternExportSettings &settings,
                       std::atomic<double> *progress, const std::atomic<bool> *cancel, PatternExportResult *result)
{
    PatternExportResult done;
    QSaveFile file(fileName);
    uint64_t P = 0, s = 0;
    if (!BeginPatternExport(lists, settings, result, file, &P, &s))
        return false;
    const uint64_t n = lists.EntryCount();
    VectorText out(lists);
    out.Raw(QStringLiteral("INPUTS DG_CMD:-2,DG_PARA:-1%1;\r\n").arg(DgColumnsText(settings.iBitCount - 1, true)).toLatin1());
    out.Raw(QStringLiteral("DataRate %1;\r\n").arg(BitRateText(double(settings.u64DataRate))).toLatin1());
    out.Raw("VOLTAGE 2.5,3.3,3.3,3.3,3.3,3.3,3.3,1.6;\r\n");
    out.Raw(QStringLiteral("PATTERN\r\n//DG_CMD, DG_PARA, %1;\r\n").arg(DgColumnsText(settings.iBitCount - 1, false)).toLatin1());
    // The opening lines show the sample before s, the value still in force when s begins; at index
    // 0 there is none, so the first sample stands in.
    uint64_t pending = s == 0 ? 0 : s - 1;
    out.SetValue(pending);
    out.Lines("NP", kOpeningLines);
    uint64_t L = kOpeningLines;
    // Only 95 per cent of the line budget is used for the walk, as the closing lines come on top;
    // -1 means no limit.
    const double budget = settings.iLineBudget > 0 ? 0.95 * settings.iLineBudget : -1;
    const double perSample = 1.0 / double(n - s);
    uint64_t t = settings.u64StartTime;
    int k = 0;
    uint64_t last = n - 1;
    bool ok = true;
    for (uint64_t i = s; i < n && ok; ++i) {
        // At the budget, not past it: the plain form's clip holds the count at the budget, so
        // "past" would never stop the walk and the result would name samples never written.
        if ((budget >= 0 && double(L) >= budget) || (cancel && cancel->load())) {
            if (i == s) { // nothing of the range was written
                file.cancelWriting();
                return false;
            }
            last = i - 1;
            break;
        }
        if (progress)
            progress->store(progress->load() + perSample);
        const uint64_t ts = lists.TimeStamp(i);
        // A sample earlier than the output time writes nothing but becomes the pending value, so
        // of several in a row the last one is put out.
        if (ts < t) {
            pending = i;
            continue;
        }
        bool ends = false;
        uint64_t D = ts - t;
        if (ts > settings.u64EndTime) {
            ends = true;
            last = i == s ? s : i - 1;
            // The times are unsigned, so an end at or before t must give 0 here instead of
            // wrapping round.
            D = settings.u64EndTime > t ? settings.u64EndTime - t : 0;
        }
        const uint64_t steps = PatternSteps(D, P);
        out.SetValue(pending);
        uint64_t advance = steps;
        const bool loop = settings.iLoopThreshold >= 0 && D >= uint64_t(settings.iLoopThreshold) * 1000000ull;
        if (settings.fRepeat && steps > 4) {
            // The count is split into lines of at most 524288: for 600000 steps, 599996 becomes
            // 524288 and 75708.
            for (uint64_t left = steps - 4; left > 0;) {
                const uint64_t r = std::min(left, kMaxRepeat);
                out.Line("RP", QByteArray::number(qulonglong(r)));
                left -= r;
                ++L;
            }
        } else if (loop && steps >= 4 + kPlainLoopBody) {
            // The one NP, the LC and two more NP lines take 4 steps; b - 1 NP lines and the LP
            // make a body of b steps. For 100 steps m is 96, b is 8, c is 12 and r is 0, and 4 +
            // 12 * 8 gives 100 again.
            const uint64_t m = steps - 4;
            const uint64_t b = m < kShortLoopSteps ? kPlainLoopBody : m / kLoopBodyDivisor;
            const uint64_t c = m / b, r = m % b;
            out.Lines("NP", 1);
            out.Line("LC", QByteArray::number(qulonglong(c)));
            out.Lines("NP", 2);
            out.Raw(":A" + QByteArray::number(k) + "\r\n");
            out.Lines("NP", b - 1);
            out.Line("LP", "A" + QByteArray::number(k));
            out.Lines("NP", r);
            // The label line is counted as well: 4 lines before it, the label, b in the body and r
            // after it.
            L += b + 5 + r;
            ++k;
        } else {
            uint64_t lines = steps;
            // With a budget of 950, 940 lines written and 50 steps due, 10 lines go out and L
            // reaches 950, which ends the walk on the next pass. The repeat and loop forms are not
            // clipped.
            if (budget >= 0 && double(L + steps) > budget)
                lines = double(L) < budget ? uint64_t(budget - double(L)) : 0;
            out.Lines("NP", lines);
            L += lines;
            advance = lines;
        }
        // Time advances by whole steps and not to ts, so what rounding left over enters the next
        // gap and does not add up.
        t += P * advance;
        pending = i;
        ok = out.Flush(file, false);
        if (ends)
            break;
    }
    // The last value written closes the pattern.
    out.Lines("NP", 5);
    if (settings.fJump)
        out.Line("JP", "0");
    out.Lines("NP", 1);
    out.Line("WE", "0");
    out.Raw(";");
    if (!ok || !out.Flush(file, true) || !file.commit())
        return false;
    done.u64FirstIndex = s;
    done.u64LastIndex = last;
    done.u64StartTime = lists.TimeStamp(s);
    done.u64EndTime = lists.TimeStamp(last);
    // The caller's result is filled only after the commit has put the file in place.
    if (result)
        *result = done;
    if (progress)
        progress->store(1.0);
    return true;
}
