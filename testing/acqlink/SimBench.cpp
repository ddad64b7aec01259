/*
 * Copies out a device's transfers of one kind, keeping their order; a negative request matches any
 * request code.
 */
#include "testing/acqlink/SimBench.h"

std::vector<sim::SimTransfer> transfersOf(const sim::SimAnalyser &dev, sim::SimTransfer::Kind kind, int request)
{
    std::vector<sim::SimTransfer> out;
    for (const auto &t : dev.transfers())
        if (t.kind == kind && (request < 0 || t.request == request))
            out.push_back(t);
    return out;
}
