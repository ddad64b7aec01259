#pragma once
// The LCD1602 bus decoder: RS, RW and the data lines latched at every falling edge of E (in the
// 4-line interface two strobes of the same RS/RW make one byte, high nibble first), each byte
// classed as one of the controller's instructions or a data transfer. A record starts at its
// strobe's rising edge; the stores end with the closing record (Lcd1602::kUnknown), which
// Analysis does not count.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class LCD1602_Analysis : public PluginDecoder
{
public:
    ~LCD1602_Analysis() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // A stopped decode is published too; the count leaves the closing record out.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg) ? 1 : 0; }

    // False when the host's data check refuses or the stop word ends the walk, else whether the
    // two stores hold as many elements.
    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);
    static uint32_t Classify(bool rs, bool rw, uint8_t byte);

private:
    bool walk8();
    bool walk4();
    bool close();
    void writeLines(ReportWriter &w);
    void writeMerged(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    SampleCursor *m_cursor = nullptr; // the cursor of the last decode, replaced by the next
    int64_t m_firstSample = 0, m_lastSample = 0;
    int32_t m_rs = 0, m_rw = 1, m_e = 2;
    int32_t m_dataBitChannels[8] = {}; // channels of byte bits 7..0 (8 lines) or nibble bits 3..0
};
