// The PDM bus in the EV bus registry: its settings data and its JSON section. Its wizard pages
// are not built yet, so the wizard lists PDM without letting it be chosen.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

void RegisterEVPDM()
{
    EVBusEntry e;
    e.protocolWord = "PDM";
    e.busType = 6;
    e.lineCount = 2;
    e.create = []() -> VirtualEVStruct * { return new EVPDM_Struct; };
    RegisterEVBus(e);
}
