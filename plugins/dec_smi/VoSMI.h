#pragma once
// The SMI decoder object: follows Clk and Data of the two-wire serial management interface and
// records attention pulses, the select and read/write bits, the address and the data bytes.
//
// A transfer opens with an attention pulse on Data while Clk stands still; then, one bit a Clk
// transition (either edge), the select bit, the read/write bit, eight address bits and the data
// bits, first bit most significant. A second Data pulse while Clk stands still closes it. A read
// drops its first data bit (the turnaround) and chains into the next select bit without a new
// attention pulse.
//
// Record codes:
//   0x80000000 gap (no transfer)   0x40000000 ATTN   0x20000000 SEL   0x10000000 DESEL
//   0x08000000 READ   0x04000000 WRITE   0x02000000 + address   0x01000000 + data byte (a closing
//   partial byte of 2-7 bits right-aligned)   0x00800000 ATTN_DESEL (end of transfer)

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class VoSMI : public PluginDecoder
{
public:
    static constexpr uint32_t kGap = 0x80000000;
    static constexpr uint32_t kAttn = 0x40000000;
    static constexpr uint32_t kSel = 0x20000000;
    static constexpr uint32_t kDesel = 0x10000000;
    static constexpr uint32_t kRead = 0x08000000;
    static constexpr uint32_t kWrite = 0x04000000;
    static constexpr uint32_t kAddress = 0x02000000;
    static constexpr uint32_t kData = 0x01000000;
    static constexpr uint32_t kAttnDesel = 0x00800000;

    // One decoding pass; false when the host's data check refused the capture (or its channels
    // are not in the capture, or the host asked to stop).
    bool Decode(_PLUGINCFG *cfg);
    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    // A refused capture publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        if (!decoded)
            return 0;
        PublishStores(cfg);
        return Positions().Count();
    }

private:
    enum class State : uint8_t { Idle, Select, Direction, Address, Data };

    // What one decoding pass knows of the bus; set up afresh by Decode.
    struct Bus {
        State state = State::Idle;
        bool clk = false;          // Clk level of the previous event
        uint32_t last = kGap;      // the last code written
        int attn = 0;              // attention detection: 0 start, 1 waiting for Data high, 2 Data went high
        int64_t mark = 0;          // Idle: where the attention pulse (or a Clk burst) began
        int addressBits = 0;       // address bits taken
        uint32_t address = 0;      // address bits, first in bit 7
        int64_t addressStart = 0;  // sample of the first address bit
        bool write = false;        // the transfer is a write
        int turnaround = 0;        // data bits still to drop at the start (1 for a read)
        int end = 0;               // end detection: 0 start, 1 after a Clk transition, 2 Data pulse rising
        int64_t endMark = 0;       // the last Clk transition (where ATTN_DESEL goes)
        bool endLevel = false;     // Data at that transition, until it falls
        int dataBits = 0;          // bits of the byte being taken, the ending sample included
        uint32_t value = 0;        // the byte's bits, first in bit 7
        int64_t byteStart = 0;     // sample of the byte's first bit
    };

    void add(uint32_t code, int64_t position);
    // One event of the cursor: Clk changed (transition) or only Data did.
    void onEvent(Bus &bus, int64_t t, bool transition, bool data);
    void onIdle(Bus &bus, int64_t t, bool transition, bool data);
    void onData(Bus &bus, int64_t t, bool transition, bool data);

    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr; // the block of the current pass
    int32_t m_clk = 0;           // capture channel of Clk
    int32_t m_data = 1;          // capture channel of Data
    int64_t m_first = 0;         // first sample of the decode range
    int64_t m_last = 0;          // last sample of the decode range
    uint32_t m_lastCode = kGap;  // the last code in the code store
};
