#include "apps/mixscope/files/pattern/PgVectorFile.h"

#include "core/data/CaptureLists.h"
#include "core/format/UnitFormat.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLoopOverhead = 11;
constexpr uint64_t kShortLoop = 520000;
constexpr uint64_t kBlockDivisor = 65000;
constexpr uint64_t kMinBlockCount = 2; // a loop repeats its block at least this often

class PatternText
{
public:
    explicit PatternText(QSaveFile &file) : m_file(file) {}
    void Word(uint32_t control, uint64_t data)
    {
        m_text += QByteArray::number(control, 16).toUpper().rightJustified(3, '0');
        m_text += "h ";
        m_text += QByteArray::number(qulonglong(data), 16).toUpper();
        m_text += "h\n";
        if (m_text.size() >= (1 << 20))
            Flush();
    }
    void Words(uint64_t count, uint64_t data)
    {
        for (uint64_t i = 0; i < count; ++i)
            Word(0, data);
    }
    void Raw(const QByteArray &text) { m_text += text; }
    bool Flush()
    {
        m_ok = m_ok && m_file.write(m_text) == m_text.size();
        m_text.clear();
        return m_ok;
    }

private:
    QSaveFile &m_file;
    QByteArray m_text;
    bool m_ok = true;
};

uint64_t Value(const CaptureLists &lists, uint64_t index, uint64_t mask)
{
    uint64_t v = 0;
    std::memcpy(&v, lists.Sample(index), std::min<size_t>(lists.m_u16SampleBytes, 8));
    return qFromLittleEndian(v) & mask;
}

} // namespace

bool WritePgVectorFile(const QString &fileName, const CaptureLists &lists, const PatternExportSettings &settings,
                       std::atomic<double> *progress, const std::atomic<bool> *cancel, PatternExportResult *result)
{
    if (result)
        *result = PatternExportResult();
    const uint64_t N = lists.EntryCount();
    const uint64_t P = PatternStepTime(settings);
    if (N == 0 || P == 0 || lists.TimeStamp(N - 1) < settings.u64StartTime)
        return false;
    uint64_t F = 0;
    while (lists.TimeStamp(F) < settings.u64StartTime)
        ++F;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int bits = std::clamp(settings.iBitCount, 1, 64);
    const uint64_t mask = bits >= 64 ? ~0ull : (1ull << bits) - 1;
    uint64_t v = Value(lists, F == 0 ? 0 : F - 1, mask);
    PatternText out(file);
    out.Raw("INPUTS PG_Function DATA;\nASSIGN DATA " + QByteArray::number(bits - 1) + "..0\nRADIX AUTO;\n"
            "FREQUENCYMODE  ;\nFREQUENCY " + FormatFrequency(double(settings.u64DataRate), 0).toLocal8Bit() + ";\nPATTERN\n");
    out.Word(0x8FF, v);
    out.Word(0x2FF, v);
    out.Word(0x900, v);
    out.Words(4, v);
    uint64_t L = 7;
    const double limit = settings.iLineBudget > 0 ? 0.95 * settings.iLineBudget : -1;
    const bool folding = settings.iLoopThreshold != -1;
    const uint64_t idlePs = folding ? uint64_t(std::max(settings.iLoopThreshold, 0)) * 1000000ull : 0;
    uint64_t t = settings.u64StartTime;
    PatternExportResult done{lists.TimeStamp(F), lists.TimeStamp(N - 1), F, N - 1};
    const double step = 1.0 / double(N - F);
    for (uint64_t j = F; j < N; ++j) {
        if ((limit >= 0 && double(L) >= limit) || (cancel && cancel->load())) {
            if (j == F) { // nothing of the range went out
                file.cancelWriting();
                return false;
            }
            done = {lists.TimeStamp(F), lists.TimeStamp(j - 1), F, j - 1};
            break;
        }
        if (progress)
            progress->store(progress->load() + step);
        const uint64_t tj = lists.TimeStamp(j);
        bool lastPass = false;
        if (tj >= t) {
            uint64_t K = tj - t;
            if (tj > settings.u64EndTime) {
                done = {lists.TimeStamp(F), lists.TimeStamp(j == F ? F : j - 1), F, j == F ? F : j - 1};
                K = settings.u64EndTime > t ? settings.u64EndTime - t : 0;
                lastPass = true;
            }
            uint64_t C = PatternSteps(K, P); // half a clock rounds up

            const uint64_t R = C > uint64_t(kLoopOverhead) ? C - kLoopOverhead : 0;
            const uint64_t n = R < kShortLoop ? 8 : R / kBlockDivisor + 1;
            // Short pauses stay plain: a block repeated fewer than twice has no repeat field.
            if (folding && K >= idlePs && C > uint64_t(kLoopOverhead) && R / n >= kMinBlockCount) {
                const uint64_t q = R / n, r = R % n;
                const uint32_t c = uint32_t(q - 2) & 0xFFFF;
                out.Words(5, v);
                out.Word(0x200 + (c >> 8), v);
                out.Word(0x400 + (c & 0xFF), v);
                out.Words(5, v);
                const uint64_t A = L + 24;
                L += 12;
                out.Words(5, v);
                L += 5;
                out.Words(n - 8, v);
                L += n - 8;
                out.Word(0x800 + uint32_t(A & 0xFF), v);
                out.Word(0x200 + uint32_t((A >> 8) & 0xFF), v);
                out.Word(0x300 + uint32_t((A >> 16) & 0xFF), v);
                L += 3;
                out.Words(r, v);
                L += r;
            } else {
                if (limit >= 0 && double(L + C) > limit)
                    C = double(L) < limit ? uint64_t(limit - double(L)) : 0;
                out.Words(C, v);
                L += C;
            }
            t += C * P;
        }
        v = Value(lists, j, mask);
        if (lastPass)
            break;
    }
    out.Words(5, v);
    if (settings.fJump) {
        out.Word(0x813, v);
        out.Word(0x200, v);
        out.Word(0x100, v);
        out.Words(2, v);
    }
    out.Raw(";");
    if (!out.Flush() || !file.commit())
        return false;
    if (result)
        *result = done;
    if (progress)
        progress->store(1.0);
    return true;
}
