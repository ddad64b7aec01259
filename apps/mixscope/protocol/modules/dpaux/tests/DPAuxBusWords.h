#pragma once
// DisplayPort AUX traffic written as the capture words of the instrument's AUX engine, for the
// module tests, the end-to-end window test, the fuzz seeds and the benchmark: each transaction
// a SYNC word, one word per byte and a STOP word; PHY wake marks and HPD edges as words of their
// own. The transactions are also kept with their direction, so that the same traffic can be
// written as a PCAP file for an independent dissector.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace dpauxtest {

// At 200 MHz one sample period is 5 ns.
constexpr uint64_t kPeriodsPerUs = 200;

struct Transaction
{
    bool request = true;
    std::vector<uint8_t> bytes;
};

struct BusWords
{
    patest::CaptureStreamWriter stream;
    std::vector<Transaction> transactions;

    // One transaction gapBefore sample periods after the previous word.
    BusWords &Send(const std::vector<uint8_t> &bytes, bool request, uint64_t gapBefore = 100 * kPeriodsPerUs);
    // A request, then its reply 1 us later.
    BusWords &Pair(const std::vector<uint8_t> &request, const std::vector<uint8_t> &reply,
                   uint64_t gapBefore = 100 * kPeriodsPerUs);
    BusWords &Wake(uint64_t gapBefore = kPeriodsPerUs);
    BusWords &Hpd(bool high, uint64_t gapBefore = kPeriodsPerUs);
    BusWords &Word(uint32_t data, uint64_t gapBefore = 1);
    BusWords &Idle(uint64_t periods);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
    // The transactions as PCAP packets of link type 275: a data packet type byte and the origin
    // (1 source, 0 sink) before the AUX bytes.
    QByteArray Pcap() const;
};

// Request bytes.
std::vector<uint8_t> NativeRead(uint32_t address, int length);
std::vector<uint8_t> NativeWrite(uint32_t address, const std::vector<uint8_t> &data);
std::vector<uint8_t> I2CWrite(uint8_t device, const std::vector<uint8_t> &data, bool mot);
std::vector<uint8_t> I2CRead(uint8_t device, int length, bool mot);
// Reply bytes: code byte (0x00 ACK, 0x10 AUX NACK, 0x20 AUX DEFER, 0x40 I2C NACK, 0x80 I2C
// DEFER) and data.
std::vector<uint8_t> Reply(uint8_t code, const std::vector<uint8_t> &data = {});

// An EDID base block of a 1920 x 1080 display with a range-limits, a name and a serial
// descriptor, and its checksum.
std::vector<uint8_t> DemoEdid();
// An EDID read as a source does it: the offset write, then reads of 16 bytes (MOT set), whose
// replies carry the block; stray bytes of an earlier read go before the block in the first reply.
BusWords &EdidRead(BusWords &w, const std::vector<uint8_t> &block, const std::vector<uint8_t> &stray = {});

// A demonstration capture: DPCD reads and writes, the coding switch, EDID reads, a sideband
// write in five chunks, NACK and DEFER replies, a PHY wake and an HPD pulse.
BusWords DemoCapture();

} // namespace dpauxtest
