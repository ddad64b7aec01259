#pragma once
// The ULPI decoder object: a link controller and its USB transceiver on a clock, DIR, STP, NXT
// and an 8-bit data bus, read at every rising clock edge. ULPI mode records the bus cycles
// (turnarounds, TX CMDs with their command type, the data bytes after them, RX CMDs, received
// bytes, idle stretches, clock gaps); USB mode gathers the bytes of each USB packet crossing the
// bus and records the packet (SYNC, PID, token fields, data, CRC16, EOP).
//
// Record codes, ULPI mode: bits 31-28 the kind (8 start-up gap, 7 later clock gap, A blank,
// C idle mark, D turnaround, E data byte, F command byte), 26-24 the last TX command type
// (0 reserved, 1 NOOP, 2 NOPID, 3 PID, 4 EXTW, 5 REGW, 6 EXTR, 7 REGR), bit 20 the link drove
// the bus at the last DIR change, 15-8 the bytes counted since the last TX CMD or DIR change,
// 7-0 the byte. USB mode: 31-28 the kind (8, 7, A as above, F SYNC, E packet field, 9 EOP),
// 27-24 3 for a named field (2 the PID of a NOPID transmission, 0 a plain byte), 23-20 the field
// (2 PID, E ADDR, C ENDP, A FN, 8 CRC5, 6 CRC16, 0 a byte), 15-0 its value.

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <vector>

namespace Ulpi {

enum Kind : uint32_t { kStartupGap = 0x8, kClockGap = 0x7, kBlank = 0xA, kIdleMark = 0xC, kTurn = 0xD, kData = 0xE,
                       kCommand = 0xF, kSync = 0xF, kField = 0xE, kEop = 0x9 };
enum Field : uint32_t { kFieldByte = 0x0, kFieldPid = 0x2, kFieldAddr = 0xE, kFieldEndp = 0xC, kFieldFn = 0xA,
                        kFieldCrc5 = 0x8, kFieldCrc16 = 0x6 };
constexpr uint32_t kBlankCode = 0xA0000000u;

// The TX command type of a command byte.
uint32_t CommandType(uint8_t byte);
// The USB packet type of a PID code: 0 token, 1 data, 2 handshake, 3 reserved.
int PacketType(uint8_t code);

} // namespace Ulpi

class VoULPI : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The stores are published after every decode that ran (also a stopped one); the count is
    // the records less the closing one. A capture the host calls empty publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // A report after every decode but one that left the opening record alone; after an empty
    // capture it holds its header.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;

private:
    struct Usb {
        uint8_t buffer[64];      // the packet's bytes as they crossed the bus
        int32_t stored = 0;      // bytes appended since the last EOP (past 64 only counted)
        int32_t sinceCommand = 0; // bytes since the last command byte or turnaround
        int32_t nextField = 0;   // index of the next packet field to record
        int32_t packetType = 0;  // 0 token, 1 data, 2 handshake, 3 reserved
        int32_t bitOffset = 0;   // bit offset of the next field inside its clock period
        int64_t lastField = 0;   // position of the last field record
        uint32_t state = 0xA;    // A idle, F SYNC recorded, E recording, C CRC16 pending, 9 EOP recorded
        int32_t nxtClocks = 17;  // rising edges since NXT last changed
        int64_t edges[16] = {};  // the first 16 rising edges after that change
        int32_t receive = -1, transmit = -1, endPhase = -1, eopWait = -1; // countdowns
        bool atCurrent = false;  // fields at the current edge (else at the edge before)
    };

    void record(uint32_t code, int64_t position);
    // Hands the held USB-mode records whose place is settled to the stores, in position order.
    void settle(int64_t floor);
    void flushHeld();
    uint32_t ulpiCode(uint32_t kind, uint8_t byte) const;
    void emitByte(uint8_t byte);
    void onUlpiEdge(int64_t p);
    void onUsbEdge(int64_t p);
    void emitField(int k, int64_t t);
    bool usbActive() const { return m_usb.state == 0xF || m_usb.state == 0xE || m_usb.state == 0xC; }
    void emptyPacket()
    {
        m_usb.stored = 0;
        m_usb.sinceCommand = 0;
    }

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    bool m_empty = false;   // the host said there is nothing to decode
    int64_t m_records = 0;  // what the last PublishRecords found
    bool m_usbMode = false;

    // Line levels at the current change (bit i = input i) and the previous one.
    uint32_t m_levels = 0, m_previous = 0;
    int64_t m_clkChange = 0; // position of CLK's last change
    int64_t m_e[4] = {};     // the last four rising clock edges, m_e[3] the newest
    int64_t m_recordStart = 0;
    uint32_t m_expected = 0xF;
    uint32_t m_txType = 0;
    bool m_transmit = false;
    uint32_t m_byteCount = 0;
    int32_t m_wait = 0;
    int32_t m_edgesSinceDir = 1;
    bool m_firstGap = true;
    Usb m_usb;

    // Records until their place is settled, in position order: some are placed at earlier edges
    // (a TX CMD one cycle back, the closing blank at the record start, USB mode's EOP and blank
    // up to 16 edges back), and the host looks records up by position.
    struct Held {
        int64_t position;
        uint32_t code;
    };
    std::vector<Held> m_held;
    int64_t m_heldMin = 0; // the earliest position held
    int64_t m_written = 0; // position of the last record given to the stores
};
