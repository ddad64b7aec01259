/*
 * Draws a SENT line as low and high spans in nanoseconds, and fetches reference CRCs from a Python
 * script. A frame is a run of pulses, and pulses and idle time both go through level(), which
 * alone moves the time on, so calls must come in the order of the line.
 */
#include "plugins/dec_sent/tests/SentSignal.h"

#include "testing/python/RunPython.h"

#include <algorithm>
#include <cmath>

SentSignal::SentSignal(const SentLine &line) : m_line(line), m_train(line.rate, true)
{
    // The train's idle level is high; an idle-low receiver reads the line inverted.
    m_train.Invert(!line.idleHigh);
}

void SentSignal::level(bool low, double ns)
{
    // Spans are differences of rounded end times, so rounding errors do not add up: two spans of
    // 10.4 ns are sent as 10 and 11, ending at 21. ns must not be negative, as the span is
    // unsigned.
    m_ns += ns;
    const uint64_t upTo = uint64_t(std::llround(m_ns));
    const uint64_t span = upTo - m_sent;
    m_sent = upTo;
    if (span == 0)
        return;
    if (low)
        m_train.Mark(span);
    else
        m_train.Space(span);
}

int64_t SentSignal::NextFall() const
{
    return m_train.SampleAt(uint64_t(std::llround(m_ns)));
}

SentSignal &SentSignal::Idle(double ticks)
{
    level(false, ticks * m_line.tickUs * 1000.0);
    return *this;
}

SentSignal &SentSignal::Pulse(double ticks)
{
    // Noted before level() moves the time past the edge.
    m_falls.push_back(NextFall());
    const double tickNs = m_line.tickUs * 1000.0;
    // 5 ticks low; a pulse too short for that (a glitch, a short pause) is low for half of it.
    const double low = std::min(5.0, ticks / 2);
    level(true, low * tickNs);
    level(false, (ticks - low) * tickNs);
    return *this;
}

SentSignal &SentSignal::Frame(uint32_t status, const std::vector<uint32_t> &data, int crc, double pauseTicks,
                              double syncTicks, double tickScale)
{
    // tickScale does not touch the sync pulse: a caller who simulates clock drift scales syncTicks
    // too.
    Pulse(syncTicks);
    Pulse((12 + status) * tickScale);
    for (uint32_t d : data)
        Pulse((12 + d) * tickScale);
    if (crc >= 0)
        Pulse((12 + crc) * tickScale);
    if (pauseTicks > 0)
        Pulse(pauseTicks * tickScale);
    return *this;
}

std::vector<uint32_t> PythonSentCrc(const std::vector<std::vector<uint32_t>> &values, bool crc6, bool recommended)
{
    QByteArray lines;
    for (const auto &v : values) {
        lines += crc6 ? "crc6 " : "crc4 ";
        lines += recommended ? "recommended" : "legacy";
        for (uint32_t x : v)
            lines += ' ' + QByteArray::number(x);
        lines += '\n';
    }
    // One line goes in per value list, such as "crc4 recommended 1 2 3", and one number is read
    // back per line, so results are matched to lists by order alone.
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles("plugins/dec_sent/tests/sent_crc.py", {{"crc.txt", lines}});
    std::vector<uint32_t> crcs;
    if (!run.ok())
        return crcs;
    for (const QByteArray &line : run.out.split('\n'))
        if (!line.trimmed().isEmpty())
            crcs.push_back(line.trimmed().toUInt());
    return crcs;
}
