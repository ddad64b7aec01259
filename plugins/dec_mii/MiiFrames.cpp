// The frame emitter of the MII decoder: the records of a frame whose header was recognised, its
// FCS check over every byte of the frame, and its PCAP packet.
#include "plugins/dec_mii/VoMII.h"

#include "common/crc/Crc32.h"
#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"

#include <algorithm>
#include <climits>

using namespace Mii;

void VoMII::bufferClear()
{
    m_bufferLength = 0;
    m_frameLength = 0;
    m_crc = 0;
    m_crcRunning = false;
}

// The buffer keeps the first bytes for the packet; the CRC goes on over the rest.
void VoMII::bufferByte(uint8_t b)
{
    ++m_frameLength;
    if (m_bufferLength < kFrameBufferBytes) {
        m_buffer[m_bufferLength++] = b;
        return;
    }
    if (!m_crcRunning) {
        m_crc = Crc32::Ieee(m_buffer, m_bufferLength);
        m_crcRunning = true;
    }
    m_crc = Crc32::Ieee(&b, 1, m_crc);
}

uint32_t VoMII::bufferCrc() const
{
    return m_crcRunning ? m_crc : Crc32::Ieee(m_buffer, m_bufferLength);
}

void VoMII::dataBytes(int fcsUnits, int bits, std::vector<Unit> *out) const
{
    out->clear();
    const std::vector<Unit> &d = m_frame.data;
    const size_t n = d.size() - std::min(d.size(), size_t(fcsUnits));
    if (bits == 8) {
        out->assign(d.begin(), d.begin() + std::ptrdiff_t(n));
        return;
    }
    // nibbles: first low; an odd last one has no partner and is dropped
    for (size_t i = 0; i + 1 < n; i += 2)
        out->push_back({d[i].value | d[i + 1].value << 4, d[i].at});
}

void VoMII::emitFrame(int fcsUnits, int bits)
{
    const FrameRecord &f = m_frame;
    bufferClear();
    if (bits == 8 || f.preambleAt != f.sfdAt)
        record(kPreambleRecord, f.preambleAt);
    record(kSfd, f.sfdAt);
    auto address = [&](uint32_t kind, const uint8_t *bytes, int64_t at) {
        for (int i = 0; i < 6; ++i) {
            record(kind | (i == 0 ? kFirst : i == 5 ? kLast : 0) | bytes[i], at);
            bufferByte(bytes[i]);
        }
    };
    address(0x30000000, f.dst, f.dstAt);
    address(0x40000000, f.src, f.srcAt);
    bufferByte(f.type[0]);
    bufferByte(f.type[1]);
    record(kLengthType | f.Type(), f.typeAt);

    // A frame too short to carry its FCS gets none: every byte is data.
    const size_t n = f.data.size();
    const bool hasFcs = n >= size_t(fcsUnits);
    uint32_t fcs = 0;
    int64_t fcsAt = 0;
    if (hasFcs) {
        for (int k = 0; k < fcsUnits; ++k)
            fcs |= f.data[n - size_t(fcsUnits) + size_t(k)].value << (bits * k);
        fcsAt = f.data[n - size_t(fcsUnits)].at;
    }
    std::vector<Unit> bytes;
    dataBytes(hasFcs ? fcsUnits : 0, bits, &bytes);
    for (const Unit &u : bytes) {
        record(kDataByte | u.value, u.at);
        bufferByte(uint8_t(u.value));
    }
    const bool match = fcs == bufferCrc();
    writePacket(f.dstAt);
    bufferClear();
    if (!hasFcs)
        return;
    for (int k = 0; k < 4; ++k) {
        const uint32_t kind = k == 0 ? 0x78000000 : k == 3 ? 0x74000000 : 0x70000000;
        record(kind | ((fcs >> (24 - 8 * k)) & 0xFF) | (match ? 0 : kFcsWrong), fcsAt);
    }
}

void VoMII::pcapOnlyFrame(int fcsUnits, int bits)
{
    const FrameRecord &f = m_frame;
    bufferClear();
    for (uint8_t b : f.dst)
        bufferByte(b);
    for (uint8_t b : f.src)
        bufferByte(b);
    bufferByte(f.type[0]);
    bufferByte(f.type[1]);
    std::vector<Unit> bytes;
    dataBytes(f.data.size() >= size_t(fcsUnits) ? fcsUnits : 0, bits, &bytes);
    for (const Unit &u : bytes)
        bufferByte(uint8_t(u.value));
    writePacket(f.dstAt);
    bufferClear();
}

// A frame longer than the buffer keeps its true length on the line.
void VoMII::writePacket(int64_t at)
{
    if (!m_pcap.IsOpen() || m_bufferLength == 0)
        return;
    uint32_t seconds = 0, micros = 0;
    pcapTime(at, &seconds, &micros);
    m_pcap.WriteCutPacket(m_buffer, uint32_t(m_bufferLength), uint32_t(std::min<uint64_t>(m_frameLength, UINT32_MAX)),
                          seconds, micros);
}

void VoMII::openPcap()
{
    m_pcap.Close();
    const std::time_t now = std::time(nullptr);
    m_clock = PcapClock();
    m_clock.baseSeconds = int64_t(now);
    PluginTimingBlock timing{};
    timing.dwLength = kTimingBlockKept;
    if (GetMsgInfo(kMsgTimingBlock, &timing) && timing.u64PsPerSample != 0) {
        const uint64_t base = timing.u64StartUs ? timing.u64StartUs : timing.u64StartMs * 1000;
        if (base != 0) {
            m_clock.hostTime = true;
            m_clock.baseMicros = base;
            m_clock.psPerSample = timing.u64PsPerSample;
        }
    }
    char folder[261] = {};
    if (!GetMsgInfo(kMsgDataFolder, folder))
        folder[0] = 0;
    folder[260] = 0;
    if (!m_pcap.Open(PcapFileName(now, folder), PcapWriter::kDefaultSnapLength))
        m_set.pcap = false;
}

// Positions count from the capture's start, so the host's start time is the time of sample 0
// (the analyser host fills the reference field with a time, not a sample position).
void VoMII::pcapTime(int64_t position, uint32_t *seconds, uint32_t *micros) const
{
    *seconds = *micros = 0;
    const uint64_t rate = m_cfg->u64SampleRate;
    if (rate == 0 || position < 0)
        return;
    if (m_clock.hostTime) {
        const unsigned __int128 t =
            (unsigned __int128)uint64_t(position) * m_clock.psPerSample / 1000000 + m_clock.baseMicros;
        *seconds = uint32_t(t / 1000000);
        *micros = uint32_t(t % 1000000);
        return;
    }
    const uint64_t q = uint64_t(std::max<int64_t>(position - m_first, 0));
    uint64_t s = q / rate + uint64_t(m_clock.baseSeconds);
    uint64_t us = uint64_t((unsigned __int128)(q % rate) * 1000000 / rate);
    s += us / 1000000;
    us %= 1000000;
    *seconds = uint32_t(s);
    *micros = uint32_t(us);
}
