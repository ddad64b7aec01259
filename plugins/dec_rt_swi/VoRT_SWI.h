#pragma once
// The RT SWI decoder object: the decoding core's records in its two stores (the position store
// one longer, from its leading position 0), published by Analysis with the record count, and the
// report of them.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

class VoRT_SWI : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published only after a decode that ran; positions - 1 either way (-1 after a refused one).
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
};
