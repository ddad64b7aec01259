// The MIPI SPMI bus in the EV bus registry: its settings data and its JSON section. Its wizard
// pages are not built yet, so the wizard lists MIPI SPMI without letting it be chosen.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

void RegisterEVSPMI()
{
    EVBusEntry e;
    e.protocolWord = "MIPI SPMI";
    e.busType = 7;
    e.lineCount = 2;
    e.create = []() -> VirtualEVStruct * { return new EVSPMI_Struct; };
    RegisterEVBus(e);
}
