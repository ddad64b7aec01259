/*
 * Builds SSI waveforms for the tests by appending level changes at a running time. Cycle is the
 * building block: it records one clock pulse, notes its fall and moves the time to the next rise.
 * The frame methods string cycles together, and ToCapture turns the collected changes into a
 * capture.
 */
#include "plugins/dec_ssi/tests/SsiBus.h"

namespace SsiGen {

// The first edge comes after a quiet stretch, at sample 16 with the default half of 4.
Bus::Bus(int64_t half, Lines lines) : m_half(half), m_lines(lines), m_t(4 * half) {}

int64_t Bus::Cycle(int data, int fsAtRise, int fsAtFall)
{
    set(m_lines.sck, 1, m_t);
    set(m_lines.data, data, m_t);
    if (fsAtRise >= 0)
        set(m_lines.fs, fsAtRise, m_t);
    const int64_t fall = m_t + m_half;
    set(m_lines.sck, 0, fall);
    if (fsAtFall >= 0)
        set(m_lines.fs, fsAtFall, fall);
    m_falls.push_back(fall);
    m_t += 2 * m_half;
    return fall;
}

int64_t Bus::TransmitFrame(const std::vector<uint32_t> &words, int bits)
{
    const int64_t rise = m_t;
    bool first = true;
    for (uint32_t w : words)
        for (int i = bits - 1; i >= 0; --i) {
            Cycle(int((w >> i) & 1), first ? 1 : -1);
            first = false;
        }
    // FS falls with the next rising edge; that cycle carries no bit.
    Cycle(0, 0);
    return rise;
}

int64_t Bus::ReceiveFrame(const std::vector<uint32_t> &words, int bits)
{
    Cycle(0, -1, 1); // the sync slot: FS seen at this fall
    bool first = true;
    int64_t firstFall = -1;
    for (uint32_t w : words)
        for (int i = bits - 1; i >= 0; --i) {
            // FS drops at the first data bit's rise, so the sync pulse lasts half a clock cycle.
            const int64_t fall = Cycle(int((w >> i) & 1), first ? 0 : -1);
            if (first)
                firstFall = fall;
            first = false;
        }
    return firstFall;
}

void Bus::Bits(uint32_t value, int bits)
{
    for (int i = bits - 1; i >= 0; --i)
        Cycle(int((value >> i) & 1));
}

void Bus::Fs(int level)
{
    set(m_lines.fs, level, m_t);
    m_t += m_half;
}

Capture Bus::ToCapture(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_t + tail);
}

} // namespace SsiGen
