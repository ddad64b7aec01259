// The report step of the SMBus pipeline: which report, which interpreter slotTable.
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"
#include "plugins/dec_smbus/report/JxSBSRptCls.h"
#include "plugins/dec_smbus/report/SMBusReport.h"

#include "plugins/framework/report/ReportRun.h"

// Timeout Check returns before any slot is made, as its report has no interpreters. Otherwise the
// option word is written back to the settings first, because CreateSlots works from it.
void VoSMBus::BuildReport(_PLUGINCFG *cfg)
{
    if (SMBus::kTimeoutCheckFlag.get(cfg)) {
        RunReport(*this, cfg, false, [&](ReportWriter &w) { SMBus::WriteByteLevelReport(*this, cfg, w); });
        return;
    }
    // The hidden show-Smart-Battery and show-SPD choices ask for their interpreters.
    cfg->wDecoderFlags = SMBus::ReportOptions(cfg);
    SMBus::CreateSlots(m_slots, cfg->wDecoderFlags);
    SMBus::JxSMBusRptCls transfers;
    SMBus::JxSBSRptCls battery;
    // The cast gives both branches the base type; two different derived classes have no common
    // type for the conditional.
    SMBus::SMBusBasedProtocolCls &report = SMBus::SbsReportOnly(cfg) ? static_cast<SMBus::SMBusBasedProtocolCls &>(battery)
                                                                     : transfers;
    std::vector<int32_t> widths = SMBus::ReportWidths(cfg);
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        // WriteReport uses the decoder, settings and writer without checking them, so the setters
        // must run before it.
        report.SetDecoder(this);
        report.SetConfig(cfg);
        report.SetDecodeRan(1);
        report.SetReportWriter(&w);
        report.SetWidthList(&widths);
        report.WriteReport(m_slots);
    });
}
