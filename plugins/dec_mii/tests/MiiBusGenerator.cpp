/*
 * Turns symbol values into level changes on numbered inputs, and those changes into a capture.
 * Each clock period starts at m_now, places the data changes and two clock edges, notes the edges'
 * samples and moves m_now on, so successive calls append to the bus. Building adds an idle tail to
 * the same list, so it comes after the last symbol. The free functions prepare the input: preamble
 * bytes, frames computed by a Python process, and their split into line units.
 */
#include "plugins/dec_mii/tests/MiiBusGenerator.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

namespace MiiGen {

namespace {

struct Lines {
    int data;    // data lines from input 1 on
    int enable;  // enable (or control) input
    int error;   // error input, -1 none
};

Lines linesOf(int iface)
{
    switch (iface) {
    case kMii: return {4, 5, 6};
    case kRmii: return {2, 3, -1};
    case kGmii: return {8, 9, 10};
    default: return {4, 5, -1};
    }
}

} // namespace

MiiBus::MiiBus(int iface, int64_t half) : m_iface(iface), m_half(half), m_offset(-half / 2) {}

void MiiBus::set(int64_t at, int input, bool level)
{
    // All levels start low and only changes are stored, so an input that is never raised has no
    // entry at all.
    if (m_level[input] == level)
        return;
    m_level[input] = level;
    m_changes.push_back({at, input, level});
}

void MiiBus::setValue(int64_t at, uint32_t value, bool enable, bool error)
{
    const Lines l = linesOf(m_iface);
    for (int b = 0; b < l.data; ++b)
        set(at, 1 + b, (value >> b) & 1);
    set(at, l.enable, enable);
    // RMII and RGMII have no error input here, so Cycle's error argument has no effect on them.
    if (l.error >= 0)
        set(at, l.error, error);
}

void MiiBus::Cycle(uint32_t value, bool enable, bool error, int repeat)
{
    for (int r = 0; r < repeat; ++r) {
        // With half 8 from sample 0 the data change at 4, the clock falls at 8 and rises at 16;
        // the next change comes at 20, so both edges see the same value.
        const int64_t fall = m_now + m_half, rise = m_now + 2 * m_half;
        setValue(fall + m_offset, value, enable, error);
        set(fall, 0, false);
        m_falling.push_back(fall);
        set(rise, 0, true);
        m_rising.push_back(rise);
        m_now = rise;
    }
}

void MiiBus::Units(const std::vector<uint32_t> &values, int repeat)
{
    for (uint32_t v : values)
        Cycle(v, true, false, repeat);
}

void MiiBus::Ddr(uint8_t byte, bool enable, bool error)
{
    // Ddr leaves the clock low and Cycle leaves it high. Mixing them on one bus would lose a clock
    // edge in set() while its sample is still noted, so a bus keeps to one of the two.
    m_ddr = true;
    const int64_t rise = m_now + m_half, fall = m_now + 2 * m_half;
    // A positive offset puts this change after the clock edge appended next, so m_changes is not
    // necessarily in time order.
    setValue(rise + m_offset, byte & 0xF, enable, false);
    set(rise, 0, true);
    m_rising.push_back(rise);
    setValue(fall + m_offset, byte >> 4, enable != error, false);
    set(fall, 0, false);
    m_falling.push_back(fall);
    m_now = fall;
}

void MiiBus::DdrBytes(const std::vector<uint8_t> &bytes)
{
    for (uint8_t b : bytes)
        Ddr(b, true);
}

Capture MiiBus::Build(int tail)
{
    if (m_ddr) {
        for (int i = 0; i < tail; ++i)
            Ddr(0, false);
    } else {
        Idle(tail);
    }
    return Capture::FromLevels(m_changes, m_now + 2 * m_half);
}

std::vector<uint8_t> Preamble(int fives, uint8_t sfd)
{
    std::vector<uint8_t> p(size_t(fives), 0x55);
    p.push_back(sfd);
    return p;
}

std::vector<uint32_t> Nibbles(const std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> out;
    for (uint8_t b : bytes) {
        out.push_back(b & 0xF);
        out.push_back(b >> 4);
    }
    return out;
}

std::vector<uint32_t> Dibits(const std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> out;
    // The lowest pair of bits goes first: 0xD5 gives 1, 1, 1, 3.
    for (uint8_t b : bytes)
        for (int k = 0; k < 4; ++k)
            out.push_back((b >> (2 * k)) & 3);
    return out;
}

std::vector<std::vector<uint8_t>> PythonFrames(const std::vector<FrameSpec> &specs)
{
    static const char *const kScript = R"(
import sys, zlib
args = sys.argv[1:]
for i in range(0, len(args), 3):
    n, seed, etype = int(args[i]), int(args[i + 1]), int(args[i + 2])
    dst = bytes([0x02, 0x11, 0x22, 0x33, 0x44, seed & 0xFF])
    src = bytes([0x06, 0xA1, 0xB2, 0xC3, 0xD4, (seed * 3) & 0xFF])
    payload = bytes((seed + 7 * k) & 0xFF for k in range(n))
    frame = dst + src + etype.to_bytes(2, 'big') + payload
    print((frame + zlib.crc32(frame).to_bytes(4, 'little')).hex())
)";
    QStringList args{"-c", kScript};
    for (const FrameSpec &s : specs)
        args << QString::number(s.payload) << QString::number(s.seed) << QString::number(s.type);
    const jxtest::PythonRun run = jxtest::RunPython(args);
    std::vector<std::vector<uint8_t>> frames;
    EXPECT_TRUE(run.ok()) << run;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QByteArray bytes = QByteArray::fromHex(line.trimmed());
        frames.emplace_back(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(frames.size(), specs.size());
    // A failed run leaves empty frames in place of the absent ones, so callers can still index one
    // frame per spec.
    frames.resize(specs.size());
    return frames;
}

} // namespace MiiGen
