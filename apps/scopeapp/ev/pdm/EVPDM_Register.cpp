// The PDM bus in the EV bus registry: its settings data, its JSON section and its pages.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Decode.h"
#include "apps/scopeapp/ev/pdm/EVPDM_EVParam.h"
#include "apps/scopeapp/ev/pdm/EVPDM_General.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

// The creators capture nothing, so they do not depend on this function's locals.
void RegisterEVPDM()
{
    EVBusEntry e;
    e.protocolWord = "PDM";
    e.busType = 6;
    // Must match the size of EVPDM_Struct::stLines.
    e.lineCount = 2;
    // A new object holds the constructor's values, with both lines at source -1 and a 300000 Hz
    // clock; SetDefaults has to be called separately for the default setup.
    e.create = []() -> VirtualEVStruct * { return new EVPDM_Struct; };
    e.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                             QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVPDM_General(data, channels, reserved, parent);
    };
    e.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVPDM_Decode(data, parent);
    };
    e.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVPDM_Trigger(data, parent);
    };
    e.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVPDM_EVParam(data, parent);
    };
    RegisterEVBus(e);
}
