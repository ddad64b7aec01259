// The report step of the SMBus pipeline: which report, which interpreter slotTable.
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"
#include "plugins/dec_smbus/report/SMBusReport.h"

#include "plugins/framework/report/ReportRun.h"

void VoSMBus::BuildReport(_PLUGINCFG *cfg)
{
    if (cfg->wDecoderFlags & SMBus::kOptTimeoutCheck) {
        RunReport(*this, cfg, false, [&](ReportWriter &w) { SMBus::WriteByteLevelReport(*this, cfg, w); });
        return;
    }
    // The hidden show-Smart-Battery and show-SPD choices ask for their interpreters.
    if ((cfg->dwSettings[0] >> 16) & 0xF)
        cfg->wDecoderFlags |= SMBus::kOptSbs;
    if ((cfg->dwSettings[1] >> 16) & 0xF)
        cfg->wDecoderFlags |= SMBus::kOptSpd;
    SMBus::CreateSlots(m_slots, cfg->wDecoderFlags);
    // The Smart Battery report of its own is not part of this build: the transaction report
    // serves every choice.
    SMBus::JxSMBusRptCls report;
    std::vector<int32_t> widths = SMBus::ReportWidths(cfg);
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        report.SetDecoder(this);
        report.SetConfig(cfg);
        report.SetDecodeRan(1);
        report.SetReportWriter(&w);
        report.SetWidthList(&widths);
        report.WriteReport(m_slots);
    });
}
