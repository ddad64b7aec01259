// The frame emitter of the MII decoder: the records of a frame whose header was recognised, its
// FCS check over every byte of the frame, and its PCAP packet.
#include "plugins/dec_mii/VoMII.h"

#include "common/crc/Crc32.h"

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
    m_clock.Time(at, m_first, m_cfg->u64SampleRate, &seconds, &micros);
    m_pcap.WriteCutPacket(m_buffer, uint32_t(m_bufferLength), uint32_t(std::min<uint64_t>(m_frameLength, UINT32_MAX)),
                          seconds, micros);
}

void VoMII::openPcap()
{
    m_pcap.Close();
    const std::time_t now = std::time(nullptr);
    m_clock.Start(now);
    if (!m_pcap.Open(PcapFileName("MII_", now, PcapHostFolder()), PcapWriter::kDefaultSnapLength))
        m_set.pcap = false;
}
