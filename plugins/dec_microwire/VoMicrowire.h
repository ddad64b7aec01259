#pragma once
// The Microwire decoder object: follows CS, CLK, DI and DO of a 93xx serial EEPROM through a
// clocked bit sampler and records instructions, addresses, don't-care bits and data words.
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

class ClockedBitSampler;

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
    void decode(ClockedBitSampler &sampler);
    void writeReport(ReportWriter *w);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_channels[4] = {0, 1, 2, 3}; // CS, CLK, DI, DO
    int64_t m_first = 0;
    int64_t m_last = 0;
};
