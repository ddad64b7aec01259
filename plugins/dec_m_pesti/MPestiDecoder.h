#pragma once
// The M-PESTI decoder object: the decoding core over the stores Analysis publishes, the labels
// and the report of what it decoded. The stores end with the end sentinel, which Analysis does
// not count.

#include "plugins/dec_m_pesti/VoMPESTI.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <string>

class ReportWriter;

class MPestiDecoder : public PluginDecoder
{
public:
    MPestiDecoder() : m_core(Codes(), Positions()) {}

    bool RunDecode(_PLUGINCFG *cfg) override { return m_core.Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The label of a record (long form, or the short one with kCfgValueOnly); false for the
    // idle record, which is not drawn.
    static bool LabelText(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);
    // A byte as the host's radix shows it.
    static std::string ByteText(const _PLUGINCFG *cfg, uint32_t value);

private:
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    VoMPESTI m_core;
};
