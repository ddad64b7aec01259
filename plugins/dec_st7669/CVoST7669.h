#pragma once
// The ST7669 serial-interface decoder: bytes shifted in most significant bit first at every
// rising SCL edge while /CS is low, as commands or data by A0 (8-bit interface) or by the D/C bit
// before each byte (9-bit interface), and, with LCD SI, the controller's answer to a read command
// after its dummy clocks. Record i starts at position i and lasts until record i + 1 starts.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class CVoST7669 : public PluginDecoder
{
public:
    ~CVoST7669() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return Run(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // A decode the host stopped is published too, with as many records as the count says.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Run(cfg) ? 1 : 0; }

    // True when the decode reached the end of the range; false when the host's data check
    // refused it or the stop word ended it.
    bool Run(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

private:
    struct Lines;
    bool decode(const Lines &lines, bool nineBit, bool lcdSi);
    void writeLines(ReportWriter &w, bool nineBit, bool reads);

    _PLUGINCFG *m_cfg = nullptr;
    SampleCursor *m_cursor = nullptr; // the cursor of the last decode, replaced by the next
    int64_t m_firstSample = 0, m_lastSample = 0;
};
