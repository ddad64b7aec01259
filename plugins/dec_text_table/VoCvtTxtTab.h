#pragma once
// The bus text decoder object: reads the chosen group's channels of the table file as a bus and
// records each value that settles, with the sample where it began; a change within the group's
// gap time of the last recorded one belongs to the same transition, so skewed edges of one bus
// change give one record. Record code = the bus value (bit i the group's channel i); the last
// record is a closing one at the last change that repeats the last value.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class VoCvtTxtTab : public PluginDecoder
{
public:
    static void Range(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);

    bool RunDecode(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    void BuildReport(_PLUGINCFG *cfg) override;

private:
    void decode(_PLUGINCFG *cfg);

    enum Outcome { kDecoded, kNoTable, kRefused } m_outcome = kNoTable;
};
