// The SMBus bus in the EV bus registry: its settings data, its JSON section and its pages. Its
// Trigger page reports no validity (the wizard never shows it).
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Decode.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_EVParam.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_General.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Trigger.h"

void RegisterEVSMBUS()
{
    EVBusEntry e;
    e.protocolWord = "SMBUS";
    e.busType = 8;
    e.lineCount = 2;
    e.create = []() -> VirtualEVStruct * { return new EVSMBUS_Struct; };
    e.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                             QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVSMBUS_General(data, channels, reserved, parent);
    };
    e.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVSMBUS_Decode(data, parent);
    };
    e.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVSMBUS_Trigger(data, parent);
    };
    e.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVSMBUS_EVParam(data, parent);
    };
    e.triggerPageValidity = false;
    RegisterEVBus(e);
}
