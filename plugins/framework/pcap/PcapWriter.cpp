/*
 * Writes Ethernet packets to a PCAP file: Open puts down the global header, and each packet then
 * follows as a record header and its bytes. Output goes through Write, which fails without an open
 * file, and the chained calls stop at the first failure and return false.
 */
#include "plugins/framework/pcap/PcapWriter.h"

#include <algorithm>
#include <sys/time.h>

bool PcapWriter::Open(const std::string &path, uint32_t snapLength)
{
    // Releases a file left from an earlier Open before its handle is overwritten.
    Close();
    m_snapLength = snapLength ? snapLength : kDefaultSnapLength;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        return false;
    // The header may still sit in the stdio buffer, so the flush brings a write error out here.
    if (!WriteGlobalHeader() || !Flush()) {
        Close();
        return false;
    }
    return true;
}

void PcapWriter::Close()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
}

bool PcapWriter::Flush()
{
    return m_file && std::fflush(m_file) == 0;
}

bool PcapWriter::Write(const void *bytes, size_t count)
{
    if (count == 0)
        return true;
    return m_file && bytes && std::fwrite(bytes, 1, count, m_file) == count;
}

bool PcapWriter::WriteU32(uint32_t value)
{
    // Low byte first on any machine, matching the version bytes written by hand.
    const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return Write(b, 4);
}

bool PcapWriter::WriteGlobalHeader()
{
    // version 2.4 as two 16-bit halves, then zone, accuracy, snap length and link type
    const uint8_t version[4] = {2, 0, 4, 0};
    return WriteU32(kMagic) && Write(version, 4) && WriteU32(0) && WriteU32(0) && WriteU32(m_snapLength) &&
           WriteU32(kLinkEthernet);
}

bool PcapWriter::WriteRecordHeader(uint32_t seconds, uint32_t microseconds, uint32_t included, uint32_t length)
{
    return WriteU32(seconds) && WriteU32(microseconds) && WriteU32(included) && WriteU32(length);
}

bool PcapWriter::WriteCutPacket(const uint8_t *bytes, uint32_t count, uint32_t length, uint32_t seconds,
                                uint32_t microseconds, bool useNow)
{
    if (!m_file || !bytes || count == 0 || length == 0)
        return false;
    // Zero in both parts means no time was given.
    if (useNow && seconds == 0 && microseconds == 0) {
        timeval now{};
        gettimeofday(&now, nullptr);
        seconds = uint32_t(now.tv_sec);
        microseconds = uint32_t(now.tv_usec);
    }
    // With a snap length of 65535, 100 bytes at hand from a 1500-byte packet are stored as 100,
    // with 1500 recorded as the length.
    const uint32_t included = std::min({m_snapLength, count, length});
    const bool ok = WriteRecordHeader(seconds, microseconds, included, std::max(length, included)) &&
                    Write(bytes, included);
    return ok;
}
