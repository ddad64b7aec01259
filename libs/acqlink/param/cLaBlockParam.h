// The operations the 172-byte and the 340-byte parameter blocks (families 1, 2, 3, 6 and 7, and
// through cKX7QParam 4 and 9) carry alike: the sample divider and the mode bytes 46 and 47 at
// the same places in both, and the trigger word, pass count, DDR fields, counts, trigger delay
// and glitch table where each family's layout puts them.
#pragma once

#include "libs/acqlink/param/cParamBase.h"

#include <cstddef>

namespace acqlink {

// Where a family's block keeps the fields whose place differs between the families.
struct LaBlockLayout {
    size_t trigDelay;       // u32: the trigger delay, all ones for none
    size_t glitch;          // the glitch-filter nibble table
    int32_t glitchBytes;    // its length
    int32_t glitchChannels; // the channels it holds
    size_t trigWord;        // u32: DDR value (bits 0-29), Schmitt (bit 30), DDR flag (bit 31)
    size_t passWord;        // u32: the pass count in bits 0-23
    size_t ddr;             // DDR parameter 3 (5 bits), parameter 2 (3 bits, at +1), and at +2 the
                            // u16 of parameter 4 (10 bits) and the DDR capture (bit 15)
    size_t counts;          // u32 each: the pre-, post- and total counts
};

class cLaBlockParam : public cParamBase
{
public:
    void SetSampleDivider(uint32_t high, uint32_t low) override;
    void SetLaMode(bool on) override;
    void SetPureLaMode(bool on) override;
    void SetCompress(bool on) override;
    void SetExtPins(bool on) override;
    void SetTrigIn(bool on) override;
    void SetTrigOut(uint32_t value) override;
    void SetPassCount(uint32_t count) override;
    void SetStateMode(bool on) override;
    void SetStateClock(uint8_t value) override;
    void SetVoltDetect(uint8_t value) override;
    void SetDdrParam4(uint16_t value) override;
    void SetDdrParam3(uint8_t value) override;
    void SetDdrParam2(uint8_t value) override;
    void SetDdrCapture(bool on) override;
    bool GetDdrCapture() override;
    void SetDdrFlag(bool on) override;
    void SetDdrValue(uint32_t value) override;
    void SetPreCount(uint32_t v) override;
    void SetPostCount(uint32_t v) override;
    void SetTotalCount(uint32_t v) override;
    uint32_t GetPreCount() override;
    uint32_t GetPostCount() override;
    void SetGlitch(const uint8_t *bitmap, int32_t bytes, int32_t value) override;
    void SetSchmitt(bool on) override;
    bool GetSchmitt() override;
    void SetTrigDelay(int32_t delay) override;

protected:
    explicit cLaBlockParam(const LaBlockLayout &layout) : layout_(layout) {}

private:
    const LaBlockLayout layout_;
};

} // namespace acqlink
