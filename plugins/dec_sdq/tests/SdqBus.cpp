/*
 * Writes test traffic as low pulses (Mark) and high times (Space) on a pulse train, in the reset
 * framing or the gap framing. The writers return themselves, so calls chain in the order the
 * signal is sent.
 */
#include "SdqBus.h"

namespace SdqBus {

namespace {
constexpr uint64_t kSlot = 70000, kShort = 6000, kLong = 60000, kDeviceZero = 30000;
constexpr uint64_t kCell = 10000, kGapOne = 2000, kGapZero = 7000;
} // namespace

ResetWriter &ResetWriter::Idle(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

ResetWriter &ResetWriter::Reset(uint64_t lowNs, uint64_t waitNs, uint64_t presenceNs, uint64_t recoveryNs)
{
    m_train.Mark(lowNs).Space(waitNs).Mark(presenceNs).Space(recoveryNs);
    return *this;
}

ResetWriter &ResetWriter::Write(const std::vector<uint8_t> &bytes)
{
    for (uint8_t byte : bytes)
        for (int b = 0; b < 8; ++b) {
            // A 1 is 6 µs low and 64 µs high, a 0 is 60 µs low and 10 µs high, so comparing the
            // low with the high after it tells them apart.
            const uint64_t low = (byte >> b) & 1 ? kShort : kLong;
            m_train.Mark(low).Space(kSlot - low);
        }
    return *this;
}

ResetWriter &ResetWriter::Read(const std::vector<uint8_t> &bytes)
{
    for (uint8_t byte : bytes)
        for (int b = 0; b < 8; ++b) {
            const uint64_t low = (byte >> b) & 1 ? kShort : kDeviceZero;
            m_train.Mark(low).Space(kSlot - low);
        }
    return *this;
}

GapWriter &GapWriter::Idle(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

GapWriter &GapWriter::Frame(const std::vector<uint8_t> &bytes, uint64_t gapNs)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        for (int b = 0; b < 8; ++b) {
            const uint64_t low = (bytes[i] >> b) & 1 ? kGapOne : kGapZero;
            const bool last = i + 1 == bytes.size() && b == 7;
            // The frame's last bit is followed by the whole gap instead of the rest of its cell.
            m_train.Mark(low).Space(last ? gapNs : kCell - low);
        }
    return *this;
}

uint8_t OneWireCrc(const std::vector<uint8_t> &bytes)
{
    uint8_t crc = 0;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        // 0x8C is the polynomial 0x31 with its bits reversed, matching the right shift. The single
        // byte 0x01 gives 0x5E; no bytes give 0.
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? uint8_t((crc >> 1) ^ 0x8C) : uint8_t(crc >> 1);
    }
    return crc;
}

} // namespace SdqBus
