#pragma once
// The DPCD naming of the AUX report: every byte a native transaction writes or reads is
// explained as its register and bit fields, in the variants that belong to the DisplayPort or
// eDP version and the link coding in use. Multi-byte registers map their bytes to one entry,
// PHY repeaters carry their number, and registers that hold quantities get a computed text.

#include <cstdint>
#include <string>

class ReportWriter;

class cAddrDPCD
{
public:
    // Bits hi..lo of a byte shifted down (the whole value for hi >= 7, lo = 0); -1 for a
    // negative bound; the bounds are swapped when hi < lo.
    static int GetBits(uint32_t value, int hi, int lo);
    static int64_t GetBits64(uint64_t value, int hi, int lo);

    // The lines of one data byte: the register line, then a line per field that applies.
    // `address` is the catalogue entry, `byteAddress` the byte's own address, `index` its number
    // inside a multi-byte register (0 none, negative for the computed quantities), `variant` a
    // PHY-repeater number, or the byte's address for 00081h-0008Fh (0 none).
    void DescribeRegister(ReportWriter &w, uint32_t address, uint32_t byteAddress, uint32_t value, int index,
                          uint32_t variant);

    // What one report keeps while it describes bytes: the DFP type selector of 00080h.
    struct Walk {
        int dfpSelector = -1; // -1 none, else 0..2
    };
    // Maps data byte X (its own address) to the entry, index and variant of its register, and
    // describes it; bytes above FFFFFh, and 00081h-0008Fh before a DFP type, are not described.
    void DescribeByte(ReportWriter &w, Walk &walk, uint32_t x, uint32_t value);

    uint32_t dpMask = 0;
    uint32_t edpMask = 0;
    uint32_t codingMask = 0;
    uint32_t tsPeriod = 0;           // time base of 02216h, from its bit 7
    uint32_t marginCmdRegister = 0;  // 02308h or 0230Ah, the last margin command written
    uint32_t marginCmdValue = 0;

private:
    std::string computed(uint32_t address, int index, int msb, int64_t v) const;
};
