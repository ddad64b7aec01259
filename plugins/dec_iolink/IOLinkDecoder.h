#pragma once
// The IO-Link decoder object: the character pass over the stores Analysis publishes, and the
// report of the messages they hold.

#include "plugins/dec_iolink/VoIOLink.h"

#include "plugins/framework/export/PluginDecoder.h"

class IOLinkDecoder : public PluginDecoder
{
public:
    IOLinkDecoder() { m_characters.UseStores(0, &Codes(), &Positions()); }

    // Detects the UART format on the line and times its characters with it.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The report is written whenever the host names one (a decode of one record still has its
    // header).
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }
    // An outside host's report: of the records it keeps, with the format found again.
    void ReportRoutine(_PLUGINCFG *cfg) override;

    VoIOLink &Characters() { return m_characters; }
    const UartFrameParams &Format() const { return m_format; }

private:
    void detect(_PLUGINCFG *cfg);

    VoIOLink m_characters;
    UartFrameParams m_format;
};
