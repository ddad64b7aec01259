#pragma once
// The Smart Battery report, written instead of the transaction report when Smart Battery is the
// only interpreter asked for: a line per battery transfer (address, command name, value, unit,
// duration, information) and a line per set flag of Battery Mode and Battery Status. It reads the
// published records itself, without the interpreter slots.
#include "plugins/dec_smbus/report/SMBusReport.h"

namespace SMBus {

class JxSBSRptCls : public SMBusBasedProtocolCls
{
public:
    // The report columns after "Clock" and the widths written for them (as many as the list the
    // pipeline set holds: `entries`).
    static std::vector<std::string> Titles();
    static std::vector<int32_t> Widths(size_t entries);

    void WriteReport(SlotArray &slotTable) override;
    // Address, Function, Content, Unit, Duration and Information, then the alert colour.
    void LoadColours() override;
};

} // namespace SMBus
