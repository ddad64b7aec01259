#pragma once
// The two SMBus reports. Without Timeout Check: the transaction report, a line per transfer
// (state, address, command, byte count, eight data bytes a line with their ASCII text, the PEC,
// the transfer format) with the protocol interpreters' lines after it. With Timeout Check: the
// byte-level report, which in that mode reads the clock-low durations the decoder publishes.
#include "plugins/dec_smbus/report/ProtocolSlot.h"

#include "common/plugin/PluginContract.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class VoSMBus;

namespace SMBus {

// The report columns after "Clock" and their widths for the block's settings.
std::vector<std::string> ReportTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ReportWidths(const _PLUGINCFG *cfg);
// The name of a transfer format id.
const char *FormatName(uint32_t format);

// The report base both SMBus reports share: what the pipeline hands it, then WriteReport.
class SMBusBasedProtocolCls
{
public:
    virtual ~SMBusBasedProtocolCls() = default;
    virtual void SetDecoder(VoSMBus *decoder) { m_decoder = decoder; }
    virtual void SetConfig(_PLUGINCFG *cfg) { m_cfg = cfg; }
    virtual void SetDecodeRan(int ran) { m_ran = ran; }
    virtual void SetReportWriter(ReportWriter *w) { m_w = w; }
    virtual void SetWidthList(std::vector<int32_t> *widths) { m_widths = widths; }
    virtual void WriteReport(SlotArray &slotTable) = 0;
    virtual void LoadColours();

protected:
    // The decoder's "<clock>,<text>" lines, each written into `column` at its clock and flushed
    // (then `after` runs); lines without a comma are dropped. The list is emptied.
    void WriteExtraLines(int column, void (*after)(ReportWriter &) = nullptr);

    VoSMBus *m_decoder = nullptr;
    _PLUGINCFG *m_cfg = nullptr;
    int m_ran = 0;
    ReportWriter *m_w = nullptr;
    std::vector<int32_t> *m_widths = nullptr;
    // The colour indices of the report's colour pairs 0 to 6 (LoadColours).
    int m_colours[7] = {};
};

class JxSMBusRptCls : public SMBusBasedProtocolCls
{
public:
    // Write / Read, Address, Command, PEC / Word / Byte Count, Data / Content, 7, 14.
    void WriteReport(SlotArray &slotTable) override;
};

// The byte-level report of Timeout Check: a line per clock-low duration.
void WriteByteLevelReport(VoSMBus &decoder, _PLUGINCFG *cfg, ReportWriter &w);

} // namespace SMBus
