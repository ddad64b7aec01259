#pragma once
// Writes classic PCAP files (magic A1B2C3D4, version 2.4, little-endian, link type 1 Ethernet):
// the global header when the file is opened, then one record header and the captured bytes per
// packet. Write errors are swallowed (a packet may come out incomplete) so a decode goes on.

#include <cstdint>
#include <cstdio>
#include <string>

class PcapWriter
{
public:
    static constexpr uint32_t kMagic = 0xA1B2C3D4;
    static constexpr uint32_t kDefaultSnapLength = 65535;
    static constexpr uint32_t kLinkEthernet = 1;

    PcapWriter() = default;
    ~PcapWriter() { Close(); }
    PcapWriter(const PcapWriter &) = delete;
    PcapWriter &operator=(const PcapWriter &) = delete;

    // Creates (or replaces) the file and writes the global header; snapLength 0 means 65535.
    bool Open(const std::string &path, uint32_t snapLength = kDefaultSnapLength);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    bool Flush();
    uint32_t SnapLength() const { return m_snapLength; }

    bool Write(const void *bytes, size_t count);
    bool WriteU32(uint32_t value);
    bool WriteGlobalHeader();
    bool WriteRecordHeader(uint32_t seconds, uint32_t microseconds, uint32_t included, uint32_t length);
    // One packet of `length` bytes on the line of which `count` are at hand (a cut packet keeps
    // its true length); the snap length cuts further. With useNow and both times 0 the system
    // clock stamps it. Fails without writing when not open or there is nothing to write.
    bool WriteCutPacket(const uint8_t *bytes, uint32_t count, uint32_t length, uint32_t seconds,
                        uint32_t microseconds, bool useNow = false);
    bool WritePacket(const uint8_t *bytes, uint32_t length, uint32_t seconds, uint32_t microseconds,
                     bool useNow = false)
    {
        return WriteCutPacket(bytes, length, length, seconds, microseconds, useNow);
    }

private:
    std::FILE *m_file = nullptr;           // the open file, null when closed
    uint32_t m_snapLength = kDefaultSnapLength; // bytes kept of each packet at most
};
