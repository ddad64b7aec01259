// The MIPI RFFE bus in the EV bus registry: its settings data, its JSON section and its pages.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Decode.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_EVParam.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_General.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Trigger.h"

// The page factories must be given data made by this entry's own create function, because the
// pages downcast it to EVRFFE_Struct without a check.
void RegisterEVRFFE()
{
    EVBusEntry e;
    // The same word is passed to beginExport when the JSON is written, so the two have to stay
    // equal.
    e.protocolWord = "MIPI RFFE";
    e.busType = 5;
    // Matches the two lines, SCLK and SDATA, that EVRFFE_Struct holds.
    e.lineCount = 2;
    // Each call allocates a new struct and returns it as a raw pointer.
    e.create = []() -> VirtualEVStruct * { return new EVRFFE_Struct; };
    e.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                             QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVRFFE_General(data, channels, reserved, parent);
    };
    e.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVRFFE_Decode(data, parent);
    };
    e.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVRFFE_Trigger(data, parent);
    };
    e.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVRFFE_EVParam(data, parent);
    };
    e.triggerPageValidity = true;
    RegisterEVBus(e);
}
