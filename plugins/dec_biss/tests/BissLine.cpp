/*
 * Builds artificial BiSS captures for the decoder tests by appending level changes of the MA and
 * SLO channels at a running sample position. Line::Add lays out a frame's bits, places one MA rise
 * per bit with SLO's level around it, and moves the position past the pause; ToCapture finally
 * sorts the changes by time. RegisterAccess and Command work one level higher and give one control
 * step per frame. CarryControl spreads those steps over copies of a pattern frame, which the
 * caller then adds to a Line in order.
 */
#include "plugins/dec_biss/tests/BissLine.h"

#include "common/crc/CrcBiss.h"

#include <algorithm>

namespace BissGen {

uint32_t WordCrc(const Word &w, const Crc &crc)
{
    return CrcBiss::SensorCrc(w.value, w.bits, w.nE, w.nW, crc.width, crc.poly, crc.init);
}

uint32_t ControlCrc(uint32_t value, int bits)
{
    return CrcBiss::ControlCrc(value, bits);
}

// With the lead equal to half a period, SLO changes on the falling edge before the rise that reads
// it.
Line::Line(int64_t half, int32_t ma, int32_t slo) : m_half(half), m_ma(ma), m_slo(slo), m_lead(half)
{
    // Both lines idle high from the first sample.
    m_changes.push_back({0, m_ma, true});
    m_changes.push_back({0, m_slo, true});
}

void Line::SetSloTiming(int64_t lead, int64_t hold)
{
    m_lead = lead;
    m_hold = hold;
}

void Line::set(int32_t channel, int level, int64_t at)
{
    m_changes.push_back({at, channel, level != 0});
}

void Line::Idle(int64_t samples)
{
    m_t += samples;
}

Marks Line::Add(const Frame &f, int64_t gapPeriods)
{
    Marks m;
    // The first rise reads SLO still idle high. An index in this list is also the index of the
    // rise in Marks, which is what the recorded part positions rely on.
    std::vector<int> bits = {1};
    m.ack = int(bits.size());
    for (int k = 0; k < std::max(f.ack, 1); ++k)
        bits.push_back(0);
    m.start = int(bits.size());
    bits.push_back(1);
    if (f.bissC) {
        m.cds = int(bits.size());
        bits.push_back(f.cds);
    }
    for (const Word &w : f.words) {
        m.firstData.push_back(int(bits.size()));
        // Words may be longer than the 64-bit value; the bits above it are sent as 0, since a
        // shift by 64 or more is undefined.
        for (int i = w.bits - 1; i >= 0; --i)
            bits.push_back(i < 64 ? int((w.value >> i) & 1) : 0);
        bits.push_back(w.nE);
        bits.push_back(w.nW);
        const uint32_t crc = WordCrc(w, f.crc) ^ w.crcFlip;
        m.crcs.push_back(crc);
        m.firstCrc.push_back(int(bits.size()));
        for (int i = f.crc.width - 1; i >= 0; --i)
            bits.push_back(int((crc >> i) & 1));
    }
    // A cut frame keeps the part indexes of the whole frame, so these can point past the end of
    // rises.
    const size_t edges = f.cutAfter >= 0 ? std::min(bits.size(), size_t(f.cutAfter)) : bits.size();
    m.firstFall = m_t;
    set(m_ma, 0, m_t);
    int level = 1;
    for (size_t k = 0; k < edges; ++k) {
        // With half = 5 and a start at 100, MA falls at 100, 110, 120 and rises at 105, 115, 125.
        const int64_t rise = m_t + m_half + 2 * m_half * int64_t(k);
        if (k > 0)
            set(m_ma, 0, rise - m_half);
        set(m_ma, 1, rise);
        m.rises.push_back(rise);
        // Without a hold, a repeated bit needs no change. With one, the line has already turned to
        // the opposite level, so the bit must be set again.
        if (bits[k] != level || m_hold > 0) {
            set(m_slo, bits[k], rise - m_lead);
            level = bits[k];
        }
        if (m_hold > 0) {
            set(m_slo, 1 - bits[k], rise - m_lead + m_hold);
            level = 1 - bits[k];
        }
    }
    const int64_t last = m.rises.empty() ? m_t : m.rises.back();
    m.lastRise = last;
    int64_t end = last;
    // The slave's timeout: SLO low for three periods, then idle high.
    set(m_slo, 0, last + m_half);
    set(m_slo, 1, last + 6 * m_half);
    // MA stays low for eight half periods, from last + 5 to last + 45 samples at half = 5. A cut
    // burst carries no CDM.
    if (f.cdm && f.cutAfter < 0) {
        set(m_ma, 0, last + m_half);
        m.cdmRise = last + 9 * m_half;
        set(m_ma, 1, m.cdmRise);
        end = m.cdmRise;
    }
    // At least eight periods of pause, so SLO is back high before the next frame begins.
    m_t = end + std::max<int64_t>(gapPeriods, 8) * 2 * m_half;
    return m;
}

void Line::Close(int64_t tail)
{
    set(m_ma, 0, m_t);
    m_t += tail;
}

Capture Line::ToCapture() const
{
    // Later changes of one channel at one sample replace earlier ones.
    std::vector<LevelChange> changes = m_changes;
    // Changes are appended out of time order, for example an SLO level after the MA rise it
    // precedes. A stable sort keeps the order of insertion within one sample.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    return Capture::FromLevels(changes, std::max<int64_t>(m_t, 1));
}

namespace {

// One step per bit, most significant first; the other side's bit stays 0.
void pushBits(std::vector<ControlStep> &steps, uint32_t value, int bits, bool onCdm)
{
    for (int i = bits - 1; i >= 0; --i) {
        ControlStep s;
        (onCdm ? s.cdm : s.cds) = int((value >> i) & 1);
        steps.push_back(s);
    }
}

// Start, CTS and the ten header bits with the CDS bits the slave sends meanwhile (nine IDL bits
// from the start on), then the header CRC.
std::vector<ControlStep> header(int cts, uint32_t header10, uint32_t idl, uint32_t crcFlip)
{
    std::vector<ControlStep> steps(12);
    steps[0].cdm = 1;
    steps[1].cdm = cts;
    for (int i = 0; i < 10; ++i)
        steps[size_t(2 + i)].cdm = int((header10 >> (9 - i)) & 1);
    for (int i = 0; i < 9; ++i)
        steps[size_t(i)].cds = int((idl >> (8 - i)) & 1);
    // The CRC covers CTS and the ten header bits, 11 in total, and brings the header to 16 steps.
    pushBits(steps, ControlCrc(uint32_t(cts) << 10 | header10, 11) ^ crcFlip, 4, true);
    return steps;
}

} // namespace

std::vector<ControlStep> RegisterAccess(int id, int address, std::pair<int, int> rw, const std::vector<uint8_t> &bytes,
                                        uint32_t idl, int waitFrames, bool lastStop, uint32_t headerCrcFlip)
{
    std::vector<ControlStep> steps =
        header(1, uint32_t(id & 7) << 7 | uint32_t(address & 0x7F), idl, headerCrcFlip);
    steps.push_back({0, rw.first});
    steps.push_back({0, rw.second});
    // Any pair other than (1, 0) puts the bytes on the master's CDM, as for a write.
    const bool read = rw.first == 1 && rw.second == 0;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (k == 0) {
            for (int w = 0; w < waitFrames; ++w)
                steps.push_back({0, 0});
            steps.push_back({0, 1});
        } else {
            steps.push_back({1, 1}); // the master goes on; the slave's start bit
        }
        pushBits(steps, bytes[k], 8, !read);
        pushBits(steps, ControlCrc(bytes[k], 8), 4, !read);
        // A write has one more step per byte than a read, between the CRC and the stop bit.
        if (!read)
            steps.push_back({0, 0});
        steps.push_back({0, k + 1 == bytes.size() && lastStop ? 1 : 0});
    }
    return steps;
}

std::vector<ControlStep> Command(int ids, int command, uint32_t idl)
{
    return header(0, uint32_t(ids & 0xFF) << 2 | uint32_t(command & 3), idl, 0);
}

std::vector<Frame> CarryControl(const std::vector<ControlStep> &steps, const Frame &pattern)
{
    // The shift by one frame needs an extra frame at the end: the 16 steps of a Command take 17
    // frames, the last with CDM 0.
    std::vector<Frame> frames(steps.size() + 1, pattern);
    for (size_t k = 0; k < frames.size(); ++k) {
        frames[k].cds = k > 0 ? steps[k - 1].cds : 0;
        frames[k].cdm = k < steps.size() ? steps[k].cdm : 0;
    }
    return frames;
}

} // namespace BissGen
