#pragma once
// The smart-card decoder object: the decoding core over the stores Analysis publishes, and the
// report of what it decoded.

#include "plugins/dec_smartcard/VoSmartCard.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

class SmartCardDecoder : public PluginDecoder
{
public:
    SmartCardDecoder() : m_card(Codes(), Positions()) {}

    bool RunDecode(_PLUGINCFG *cfg) override { return m_card.Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;

    // Per mille of the report pass at a record position: base 1 is 500-1000. False on the
    // host's stop word or an empty range.
    bool ReportProgress(_PLUGINCFG *cfg, int64_t position, int base);

private:
    void writeReport(ReportWriter *w, _PLUGINCFG *cfg);

    VoSmartCard m_card;
};
