#pragma once
// The Modbus decoder object: the frame decoder over the stores Analysis publishes (the lane that
// "Decode" names), and the report of both lanes.

#include "plugins/dec_modbus/VoModbus.h"

#include "plugins/framework/export/PluginDecoder.h"

class ReportWriter;

class ModbusDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override
    {
        bindLanes(cfg);
        return m_frames.Run(cfg);
    }
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // A report is written whenever the host names one: a decode without records still shows its
    // header and format lines.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }
    void BuildReport(_PLUGINCFG *cfg) override;
    // An outside host's report: of the records it keeps, with the format found again.
    void ReportRoutine(_PLUGINCFG *cfg) override
    {
        bindLanes(cfg);
        m_frames.PrepareReport(cfg);
        BuildReport(cfg);
    }

    VoModbus &Frames() { return m_frames; }

private:
    // The published lane writes into the decoder's own stores, the other into the engine's.
    void bindLanes(const _PLUGINCFG *cfg);

    VoModbus m_frames;
};

// Writes the report of the frame decoder's two lanes into an opened writer.
void WriteModbusReport(ReportWriter &w, _PLUGINCFG *cfg, VoModbus &frames);
