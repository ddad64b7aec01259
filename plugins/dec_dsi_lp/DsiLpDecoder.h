#pragma once
// The DSI packet layer over the shared D-PHY low-power decoder: a data-type table per direction
// (the same data type names another packet from the peripheral), the DCS command names.

#include "plugins/framework/dphy/DphyLpDecoder.h"

// The DCS command's name, null for a code the table lacks.
const char *DsiDcsCommandName(uint32_t command);

class DsiLpDecoder : public DphyLpDecoder
{
public:
    const Dphy::DataTypeRow *FindDataType(uint32_t type, bool peripheralToHost) const override;
    const char *DcsName(uint32_t command) const override;
    Dphy::ReportRules Rules() const override
    {
        Dphy::ReportRules r;
        r.crcErrorNote = true;
        return r;
    }
};
