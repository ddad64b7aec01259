#pragma once
// The Microwire decoder object: follows CS, CLK, DI and DO of a 93xx serial EEPROM through a
// bit-stream decoder and records instructions, addresses, don't-care bits and data words.
//
// A transaction: CS active, then on DI the start bit 1, two opcode bits and the address (parts
// with a dummy bit send one don't-care bit in front of it); opcode 00 is followed by two more
// opcode bits and don't-care bits instead. A Write or Write All goes on with its data words on DI,
// a Read with the EEPROM's dummy 0 and its data words on DO; CS inactive ends the transaction.
//
// Record codes: top byte the kind, value below.
//   0xF0 idle   0xD0 Read   0xC0 Write   0xB0 Erase   0x80 EWDS   0x70 EWEN   0x90 ERAL
//   0xA0 WRAL   0xDF/0xCF/0xBF address of Read/Write/Erase   0x6E don't-care bit before the
//   address   0x60 don't-care bits after EWEN/EWDS/ERAL/WRAL   0x6F read dummy bit
//   0xCE written word   0xAF first word of WRAL   0xDE read word   0x40 word cut short
//   0x50 instruction or field cut short

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class ClockedPair;

class VoMicrowire : public PluginDecoder
{
public:
    static constexpr uint32_t kIdle = 0xF0000000;
    static constexpr uint32_t kRead = 0xD0000002;
    static constexpr uint32_t kWrite = 0xC0000001;
    static constexpr uint32_t kErase = 0xB0000003;
    static constexpr uint32_t kEwds = 0x80000000;
    static constexpr uint32_t kEwen = 0x70000003;
    static constexpr uint32_t kEraseAll = 0x90000002;
    static constexpr uint32_t kWriteAll = 0xA0000001;
    static constexpr uint32_t kPartial = 0x40000000;
    static constexpr uint32_t kUnknown = 0x50000000;

    // One decoding pass; false when the host's data check refused the capture.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // A refused capture publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        if (decoded)
            PublishStores(cfg);
        return Positions().Count();
    }
    // The progress ends at 1000 only with a report (and no stop asked).
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t, bool reported) const override
    {
        return reported && !PluginStopRequested(cfg);
    }

private:
    // Where the transaction on the bus stands, in the order the fields come.
    enum class Phase : uint8_t {
        Idle,           // waiting for the start bit on DI
        Opcode,         // the two opcode bits
        ExtendedOpcode, // the two bits that tell the opcode-00 instructions apart
        DontCare,       // don't-care bits: the one before an address, or groups after opcode 00
        Address,        // the address of a Read, Write or Erase
        WriteData,      // data words on DI (Write, Write All)
        ReadDummy,      // waiting for the EEPROM's dummy bit on DO
        ReadData,       // data words on DO, one after the other while CS stays active
    };

    // What one decoding pass knows of the bus; set up afresh by RunDecode.
    struct BusState {
        ClockedPair *sampler = nullptr; // the pass's sampler: line 0 samples DI, line 1 DO
        int dataBits = 8;                     // data word width of the part in bits (8 or 16)
        int addressBits = 7;                  // address width of the part in bits
        int dummyBit = 0;                     // 1: the part takes one don't-care bit before the address
        uint32_t dataMask = 0xFF;             // dataBits low one bits
        Phase phase = Phase::Idle;            // where the transaction stands
        int opcode = -1;                      // the two opcode bits (after opcode 00: the next two); -1 before any
        bool extended = false;                // opcode 00 in this instruction: the next written word is Write All's first
        uint32_t field = 0;                   // bits of the field being shifted in, most significant first
        int fieldBits = 0;                    // number of bits in field
        int64_t fieldStart = -1;              // sample of the field's first bit (-1: none yet)
        int dontCareBits = 0;                 // bits in one don't-care group
        int64_t lastBit = 0;                  // sample of the last bit that places the closing idle
        std::vector<int64_t> positions;       // scratch: sample of each bit taken from the sampler
    };

    // Walks the range change by change and hands each to the handler of its bus condition.
    // Chip select going active needs no handler of its own: the sampler starts sampling, and the
    // start bit opens the transaction.
    void walk();
    // A clock edge sampled a bit on DI while the instruction is shifted in (or before it).
    void onInstructionBit(uint32_t bit, int64_t at);
    void onStartBit(uint32_t bit, int64_t at);
    void onOpcodeBit(uint32_t bit, int64_t at);
    void onExtendedOpcodeBit(uint32_t bit, int64_t at);
    void onDontCareBit(uint32_t bit, int64_t at);
    void onAddressBit(uint32_t bit, int64_t at);
    // DI holds a whole written word.
    void onWrittenWord();
    // A clock edge sampled the EEPROM's dummy bit on DO.
    void onDummyBit(uint32_t bit, int64_t at);
    // DO holds a whole read word.
    void onReadWord();
    // Chip select went inactive during a transaction.
    void onRelease();
    // The range ended (or the host asked to stop) inside a transaction.
    void onRangeEnd();

    // Takes the bit a clock edge sampled on one line in this change; the other line's bits are
    // discarded. False when no edge was sampled.
    bool takeBit(int line, uint32_t *bit, int64_t *at);
    // Drops the bits pending on a line.
    void discardBits(int line);
    // Shifts a bit into a field of `width` bits, most significant first (the field starts at
    // its first bit); true once the field is complete.
    bool shiftIn(uint32_t bit, int width, int64_t at);
    void clearField();
    // The bits pending on a line, as a word cut short.
    void recordCutShort(int line);
    // Closes the transaction on a line with its idle record and waits for the next start bit.
    void endTransaction(int line);

    void writeReport(ReportWriter *w);

    _PLUGINCFG *m_cfg = nullptr;            // the block of the current pass
    int32_t m_channels[4] = {0, 1, 2, 3};   // capture channels of CS, CLK, DI, DO
    int64_t m_first = 0;                    // first sample of the decode range
    int64_t m_last = 0;                     // last sample of the decode range
    BusState m_bus;                         // the decoding pass's state
};
