#include "testing/decodehost/SingleWireBus.h"

#include "common/crc/Crc16.h"

namespace SingleWireBus {

void SwiWake(PulseTrain &train, uint64_t lowNs, uint64_t highNs)
{
    train.Mark(lowNs).Space(highNs);
}

void SwiByte(PulseTrain &train, uint8_t byte, const SwiTiming &t)
{
    for (int i = 0; i < 8; ++i) {
        train.Mark(t.startPulse);
        if ((byte >> i) & 1) {
            train.Space(t.tokenLength - t.startPulse);
        } else {
            train.Space(t.zeroGap).Mark(t.zeroPulse);
            train.Space(t.tokenLength - t.startPulse - t.zeroGap - t.zeroPulse);
        }
    }
}

void SwiPacket(PulseTrain &train, const std::vector<uint8_t> &bytes, const SwiTiming &t)
{
    for (uint8_t b : bytes)
        SwiByte(train, b, t);
    train.Space(t.packetGap);
}

std::vector<uint8_t> SwiCommand(uint8_t opcode, uint8_t param1, uint16_t param2, const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> packet;
    packet.reserve(data.size() + 8);
    for (uint8_t b : {uint8_t(0x77), uint8_t(7 + data.size()), opcode, param1, uint8_t(param2), uint8_t(param2 >> 8)})
        packet.push_back(b);
    for (uint8_t b : data)
        packet.push_back(b);
    // The checksum covers the count byte to the last data byte (not the flag).
    const uint16_t crc = Crc16::MicrochipSwi(packet.data() + 1, packet.size() - 1);
    packet.push_back(uint8_t(crc));
    packet.push_back(uint8_t(crc >> 8));
    return packet;
}

void UnioWriter::bit(int value)
{
    m_levels.push_back(value != 1); // a 1 starts low, a 0 and an undriven bit high
    m_levels.push_back(value != 0);
}

UnioWriter &UnioWriter::Standby(uint64_t ns)
{
    Flush();
    m_train.Space(ns);
    return *this;
}

UnioWriter &UnioWriter::Header(uint64_t lowNs)
{
    Flush();
    m_train.Mark(lowNs);
    return Byte(0x55, UnioAck::kAck, UnioAck::kNoAck);
}

UnioWriter &UnioWriter::Byte(uint8_t byte, UnioAck master, UnioAck slave)
{
    for (int i = 7; i >= 0; --i)
        bit((byte >> i) & 1);
    bit(master == UnioAck::kAck ? 1 : 0);
    bit(slave == UnioAck::kAck ? 1 : -1);
    return *this;
}

UnioWriter &UnioWriter::Frame(const std::vector<uint8_t> &bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        Byte(bytes[i], i + 1 < bytes.size() ? UnioAck::kAck : UnioAck::kNoAck, UnioAck::kAck);
    return *this;
}

UnioWriter &UnioWriter::Idle(uint64_t ns)
{
    Flush();
    m_train.Space(ns);
    return *this;
}

void UnioWriter::Flush()
{
    // Runs of one level become one mark (low) or space (high).
    for (size_t i = 0; i < m_levels.size();) {
        size_t j = i;
        while (j < m_levels.size() && m_levels[j] == m_levels[i])
            ++j;
        const uint64_t ns = uint64_t(j - i) * m_half;
        if (m_levels[i])
            m_train.Space(ns);
        else
            m_train.Mark(ns);
        i = j;
    }
    m_levels.clear();
}

} // namespace SingleWireBus
