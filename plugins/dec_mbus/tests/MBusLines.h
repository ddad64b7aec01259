#pragma once
// M-Bus traffic for the plug-in's tests, its benchmark and the decode handler's test: EN 13757-2
// telegrams (the single character E5h, short, control and long frames with their check sums)
// and EN 13757-3 user data (fixed and variable data structures, data records), written as 8E1
// characters on the Master line (channel 0) and the Slave line (channel 1).

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

namespace MBusTest {

using Bytes = std::vector<uint32_t>;

constexpr uint64_t kRate = 1000000;
constexpr int kMasterChannel = 0, kSlaveChannel = 1;

// 8 data bits, even parity, one stop bit.
UartLineFormat Format(double baud, bool idleHigh = true, uint64_t rate = kRate);

// The 8-bit sum the check-sum byte carries.
uint32_t CheckSum(const Bytes &bytes);
// Link-layer telegrams; wrongSum sends the check sum plus one.
Bytes SingleCharacter();
Bytes ShortFrame(uint32_t c, uint32_t a, bool wrongSum = false);
Bytes ControlFrame(uint32_t c, uint32_t a, uint32_t ci, bool wrongSum = false);
Bytes LongFrame(uint32_t c, uint32_t a, uint32_t ci, const Bytes &userData, bool wrongSum = false);

// EN 13757-3 application data.
// The 12-byte header of a variable data respond: identification number (8 BCD digits, sent
// low byte first), manufacturer code, version, medium, access number, status, signature 0.
Bytes VariableHeader(uint32_t ident, uint32_t manufacturer, uint32_t version, uint32_t medium, uint32_t access,
                     uint32_t status);
// A data record: DIF, DIFEs, VIF, VIFEs, data bytes as given.
Bytes DataRecord(uint32_t dif, const Bytes &difes, uint32_t vif, const Bytes &vifes, const Bytes &data);
// An integer of `bytes` bytes (low byte first) and a BCD number of `bytes` bytes.
Bytes Binary(uint64_t value, int bytes);
Bytes Bcd(uint64_t value, int bytes);
Bytes Join(std::initializer_list<Bytes> parts);

// A telegram of the standard's example exchange: the master's REQ_UD2 to address 1 and the
// meter's RSP_UD with a variable data structure (volume, energy, a 6-byte and an 8-byte record,
// a BCD date, a DIFE chain and manufacturer data).
Bytes RequestUd2(uint32_t address = 0x01);
Bytes MeterResponse(uint32_t address = 0x01);

// Characters on one line, each telegram's characters back to back; `gapBits` of idle before a
// telegram. Characters listed in badParity (their index in the telegram) are sent with the wrong
// parity bit.
void AddTelegram(UartLineGenerator &line, const Bytes &telegram, double gapBits = 20,
                 const std::vector<size_t> &badParity = {});

// A Master line and a Slave line of the same format; the capture ends `tailBits` after whichever
// line ends last.
struct Lines {
    explicit Lines(double baud = 2400, bool idleHigh = true, uint64_t rate = kRate, bool slaveIdleHigh = true);
    uint64_t rate;
    double baud;
    bool masterIdle, slaveIdle;
    UartLineGenerator master;
    UartLineGenerator slave;
    // A telegram on one line `gapBits` after the later of both lines' traffic so far (a
    // half-duplex exchange).
    void MasterSends(const Bytes &telegram, double gapBits = 20, const std::vector<size_t> &badParity = {});
    void SlaveSends(const Bytes &telegram, double gapBits = 20, const std::vector<size_t> &badParity = {});
    Capture Build(double tailBits = 40) const;
    // One byte per sample, bit 0 the Master line and bit 1 the Slave line, for sigrok-cli.
    std::vector<uint8_t> Raw(double tailBits = 40) const;

private:
    // The idle bits before `line`'s next character so that it begins gapBits after `other`'s end.
    double GapAfter(const UartLineGenerator &line, const UartLineGenerator &other, double gapBits) const;
    std::vector<LevelChange> slaveChanges(double tailBits) const;
};

// One line of alternating requests and responses (the dense bench and fuzz traffic).
Capture Exchange(double baud, bool idleHigh, int telegrams, uint64_t rate = kRate, double gapBits = 33);

} // namespace MBusTest
