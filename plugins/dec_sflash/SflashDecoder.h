#pragma once
// The serial-flash decoder object: the bus engine driven over the capture with chip-select
// tracking (one unit code and start position per decoded unit in the two stores), and the decode
// report of those units.

#include "plugins/dec_sflash/SecureMailboxDecoder.h"
#include "plugins/dec_sflash/SflashBusEngine.h"
#include "plugins/dec_sflash/SflashSettings.h"

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class SflashDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published after a decode that stored no unit or was refused.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        if (!decoded)
            return 0;
        PublishStores(cfg);
        return Positions().Count();
    }


private:
    void setUpEngine(const _PLUGINCFG *cfg, bool sclk);
    void store(uint32_t code, int64_t position);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    sflash::SflashBusEngine m_engine;
    sflash::SecureMailboxDecoder m_secure;
    int32_t m_slots[sflash::kSlots] = {};
    bool m_reducedStatus = false;
    bool m_secureSwitch = false; // the settings' "Security Field" switch
};
