// The MIPI SPMI bus in the EV bus registry: its settings data, its JSON section and its pages.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Decode.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_EVParam.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_General.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Trigger.h"

// Describes the bus by callbacks, so the registry can create its data and pages on demand without
// knowing their classes. The General and Validation pages cast the data to EVSPMI_Struct
// unchecked, so they must be given an object made by this entry's create.
void RegisterEVSPMI()
{
    EVBusEntry e;
    e.protocolWord = "MIPI SPMI";
    e.busType = 7;
    e.lineCount = 2;
    // Returns a plain new object, so the caller takes over its ownership. The pages below get a Qt
    // parent, which deletes them with itself.
    e.create = []() -> VirtualEVStruct * { return new EVSPMI_Struct; };
    e.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                             QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVSPMI_General(data, channels, reserved, parent);
    };
    e.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVSPMI_Decode(data, parent);
    };
    e.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVSPMI_Trigger(data, parent);
    };
    e.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVSPMI_EVParam(data, parent);
    };
    e.triggerPageValidity = true;
    RegisterEVBus(e);
}
