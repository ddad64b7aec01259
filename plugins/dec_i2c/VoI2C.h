#pragma once
// The I2C decoder object: walks SCL and SDA into records (START, address, R/W, acknowledge, data,
// STOP, IDLE), or in clock-stretch mode into the lengths of long SCL low phases, and writes the
// transaction or clock-stretch report.
//
// Record codes (transaction mode): kind in bits 28-31, payload below.
//   0xE START (bit 0: repeated)   0xD 7-bit address   0x7 8-bit address (R/W in bit 0)
//   0x6 10-bit first byte (0x78..0x7B)   0x5 10-bit second byte   0xC R/W (1 read)
//   0xB acknowledge (1 NACK)   0x9 / 0xA data write / read (bits 8-27 index in the transaction)
//   0x8 STOP   0xF IDLE
// Clock-stretch mode: the low phase in samples (1..0xFFFFFFFF), IDLE 0xF0000000 between frames.
//
// A record begins where the one before it ends, so the decoder always holds the position of the
// next record (`pending`) and writes a record once it knows what the span was. Records begin at:
// START the SDA fall; address and data the first SCL rise of the byte; R/W the R/W clock;
// acknowledge the acknowledge clock; STOP the last acknowledge clock before the STOP (that
// acknowledge has no record of its own; before a repeated START its slot is an IDLE record).
// A START is written only once an address byte has completed after it; a START that a STOP
// follows with no clock between (acknowledge polling that gives up) began no transfer, and the
// pair leaves no record: the bus is idle from the IDLE record that closed what came before.

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ProgressGate;

// One bus line as the decode pass follows it.
struct I2cLine {
    int32_t channel = 0;     // capture channel of the line
    uint64_t lowBit = 0;     // its bit in the low half of a change's word (channels 0-63), else 0
    uint64_t highBit = 0;    // its bit in the high half (channels 64-127), else 0
    bool level = false;      // accepted level (a filtered glitch leaves it as it was)
    bool actual = false;     // level in the sample word of the current bus change
    // Glitch filter: the line's latest change is the last stored change before the range end, so
    // nothing the range holds can undo an edge of it any more.
    bool pastEnd = false;

    bool In(const CursorChange &c) const { return ((c.low & lowBit) | (c.high & highBit)) != 0; }
};

// Everything one decode pass knows, in one place. Positions are absolute sample indexes.
struct I2cBusState {
    // Where the byte machine is, between SCL rises.
    enum Phase : int { kNoFrame = 0, kAddress = 4, kReadWrite = 7, kAcknowledge = 8, kData = 9 };

    // The settings of the pass.
    bool eightBit = false;       // 8-bit addressing: the R/W bit stays in the address record
    bool stretchMode = false;    // clock-stretch mode: only long SCL low phases become records
    int64_t glitch = 0;          // an edge undone within this many samples is a glitch (0: filter off)
    double timeout = 0;          // clock-stretch mode: shortest SCL low phase recorded, in samples
    int64_t longHigh = 0;        // SCL high longer than this (5 ms, in samples) abandons the byte

    I2cLine scl;                 // the clock line
    I2cLine sda;                 // the data line

    Phase phase = kNoFrame;      // what the next SCL rise clocks in
    bool startSeen = false;      // a START condition not yet taken by an SCL rise
    bool inFrame = false;        // a START has come and no STOP since (clock-stretch mode: ever since the first START)
    int64_t pending = 0;         // sample where the next record begins
    int64_t beforeStart = 0;     // pending when the untaken START came (where the IDLE record before it begins)

    bool heldStart = false;      // a START record waits for its address byte to complete
    int64_t heldPosition = 0;    // sample of the held START record (its SDA fall)
    uint32_t heldCode = 0;       // code of the held START record (low bit: repeated)
    int64_t lastIdle = 0;        // sample of the last IDLE record that the bus has been idle since (after a STOP)
    bool idleDue = false;        // a START was taken since that IDLE record
    int addressCount = 0;        // address-phase records since the last START taken or STOP (non-zero: a STOP is recorded)
    uint32_t afterFirstAck = 0;  // 1 once the transfer is past its first acknowledge: the next START is a repeated one

    bool tenBitPending = false;  // the first byte of a 10-bit address was seen; its second byte is next
    uint32_t addressByte = 0;    // address bits shifted in so far, most significant first
    uint32_t addressBits = 0;    // number of address bits shifted in
    uint32_t dataByte = 0;       // data bits shifted in so far, most significant first
    uint32_t dataBits = 0;       // number of data bits shifted in
    uint32_t dataIndex = 0;      // index of the data byte within the transfer, from 0 at each START
    uint32_t dataKind = 0x9;     // kind of this transfer's data records: 0x9 write, 0xA read
    uint32_t rwBit = 0;          // SDA at the R/W clock (1 read)
    uint32_t ackBit = 0;         // SDA at the last acknowledge clock (1 NACK)

    bool ackOpen = false;        // an acknowledge waits to see whether its next clock is a data clock
    uint32_t openAck = 0;        // that acknowledge's bit
    int64_t openAckPosition = 0; // sample where its record begins (the acknowledge clock)
    int64_t openAckNext = 0;     // sample where the record after it begins (the next byte's first clock)

    int64_t sclRise = 0;         // sample of the last accepted SCL rise
    int64_t sclFallTime = 0;     // clock-stretch mode: sample of the last SCL fall inside a frame
};

class VoI2C : public PluginDecoder
{
public:
    static constexpr uint32_t kIdle = 0xF0000000;
    static constexpr uint32_t kStop = 0x80000000;
    static constexpr uint32_t kMaxDataIndex = 0xFFFFF;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void Decode(_PLUGINCFG *cfg);
    void BuildReport(_PLUGINCFG *cfg) override;
    // A host that asks for no report (display flag bit 9) gets none.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    void WriteReport(ReportWriter *w, _PLUGINCFG *cfg);
    void WriteTimingReport(ReportWriter *w, _PLUGINCFG *cfg);

    // A data record: kind 0x9 or 0xA, the byte's index in the transaction (saturated so that it
    // never reaches the kind bits) and the byte.
    static uint32_t DataCode(uint32_t kind, uint32_t index, uint32_t byte)
    {
        return (kind << 28) | ((index < kMaxDataIndex ? index : kMaxDataIndex) << 8) | (byte & 0xFF);
    }

    static int64_t RangeStart(const _PLUGINCFG *cfg);
    static int64_t RangeEnd(const _PLUGINCFG *cfg);

    // For outside hosts: the record count.
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override;

private:
    // The walk over the range's changes, a batch at a time; kFiltered: the glitch filter is on;
    // kHigh: a line lies in channels 64-127.
    template <bool kFiltered, bool kHigh>
    void walk(I2cBusState &s, SampleCursor &bus, ProgressGate &progress, int64_t end);

    // The bus conditions, each handled where it happens.
    void onStartStop(I2cBusState &s, int64_t t, bool start); // SDA changes while SCL is high
    void onSclRise(I2cBusState &s, int64_t t, bool sda);     // a bit (SDA's accepted level) is clocked in
    void onSclFall(I2cBusState &s, int64_t t);               // a clock ends
    void onTimeout(I2cBusState &s, int64_t t);               // clock-stretch mode: SCL was held low long enough

    void takeStart(I2cBusState &s, int64_t t);
    void takeStop(I2cBusState &s, int64_t t);
    void clockBit(I2cBusState &s, int64_t t, uint32_t bit);
    // Writes a record at the pending position; the next one begins at t.
    void record(I2cBusState &s, uint32_t code, int64_t t)
    {
        append(code, s.pending);
        s.pending = t;
    }
    void append(uint32_t code, int64_t position) { AddRecord(code, position); }
};
