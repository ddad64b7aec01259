#pragma once
// Where the decoders that export frames put their PCAP files and how they time the packets: the
// file is named after the local time of the decode's start in the host's data folder; a packet's
// time is the host's capture start (its timing block, message 12) plus the sample position, or,
// without one, the wall clock at the start plus the position's distance from the range start.

#include <cstdint>
#include <ctime>
#include <string>

class PcapClock
{
public:
    // Takes the wall clock `now` and the host's timing block when it names a period and a start.
    void Start(std::time_t now);
    // Seconds and microseconds of a sample position (0 and 0 without a rate or before sample 0).
    // Positions count from the capture's start, so the host's start time is the time of sample 0
    // (the analyser host fills the block's reference with a time, not a sample position).
    void Time(int64_t position, int64_t first, uint64_t rate, uint32_t *seconds, uint32_t *micros) const;
    bool HostTime() const { return m_hostTime; }

private:
    int64_t m_baseSeconds = 0;   // wall clock at the start
    bool m_hostTime = false;     // the host's timing block times the packets
    uint64_t m_baseMicros = 0;   // host: capture start in microseconds since 1970
    uint64_t m_psPerSample = 0;  // host: sample period in picoseconds
};

// prefix + the local time of `now` as %Y%m%d_%H%M%S + ".pcap", in `folder` ("/" joins them).
std::string PcapFileName(const char *prefix, std::time_t now, const std::string &folder);
// The host's data folder (message 0), empty when it sent none.
std::string PcapHostFolder();
