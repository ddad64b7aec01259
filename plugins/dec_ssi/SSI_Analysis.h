#pragma once
// SSI_Analysis: the synchronous serial interface from its bit clock (SCK), frame sync (FS) and one
// data line (DATA) as 8-bit words, a bit at every falling SCK edge, most significant first. In
// Normal mode a frame carries one word, in Network mode several (time slots); on the transmit side
// FS is a level that frames the words, on the receive side only its rising edge marks a frame's
// start. Records: a gap at the range start and at its end, the words (the frame's first and the
// later ones), an idle stretch where the transmit side's FS ended a frame, and a gap for a word
// cut short.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SSI_Analysis : public PluginDecoder
{
public:
    // One decode pass: false when the data check refused it, the host asked to stop, or the
    // records of a frame could not be paired with their positions (nothing is kept then).
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published after a pass that kept its records; the records before the closing one, -1 when
    // none was kept, 0 when the stores disagree.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    // The decode leaves the progress at 900 and the report takes it on: Analysis adds nothing.
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return false; }

private:
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
};
