#pragma once
// What this plug-in and sigrok-cli's i2c decoder agree on for one capture: the address and data
// bytes with their direction at their first SCL rise, the STARTs at their SDA fall, and the
// acknowledges at their clock, except the last one before a STOP (its slot is the STOP's, or the
// close record's after a master's NACK) or at the capture's end (no clock after it).

#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"

#include <QStringList>

#include <vector>

inline std::vector<I2cAgreement> I2cCvtTabAgreements(const std::vector<BusEvent> &ours,
                                                     const std::vector<BusEvent> &sigrok)
{
    std::vector<I2cAgreement> all = I2cAgreements(ours, sigrok);
    std::vector<BusEvent> acks;
    for (size_t i = 0; i < sigrok.size(); ++i) {
        if (sigrok[i].kind != "A" && sigrok[i].kind != "N")
            continue;
        size_t j = i + 1;
        while (j < sigrok.size() && sigrok[j].pos == sigrok[i].pos)
            ++j;
        if (j == sigrok.size() || sigrok[j].kind == "P")
            continue;
        acks.push_back(sigrok[i]);
    }
    std::vector<I2cAgreement> out{all[0], all[1]};
    out.push_back({"acknowledges", OnlyEvents(ours, {"A", "N"}, true), acks});
    // A STOP closes a transfer only when an address came since its START.
    std::vector<BusEvent> stops;
    bool addressed = false;
    for (const BusEvent &e : sigrok) {
        if (e.kind == "S" || e.kind == "Sr")
            addressed = false;
        else if (e.kind == "AW" || e.kind == "AR")
            addressed = true;
        else if (e.kind == "P" && addressed)
            stops.push_back({"P", 0, 0});
    }
    out.push_back({"STOP count", OnlyEvents(ours, {"P"}, false), stops});
    return out;
}
