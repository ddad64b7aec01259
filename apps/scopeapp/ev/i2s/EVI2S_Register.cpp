// The I2S bus in the EV bus registry: its settings data, its JSON section and its pages.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Decode.h"
#include "apps/scopeapp/ev/i2s/EVI2S_EVParam.h"
#include "apps/scopeapp/ev/i2s/EVI2S_General.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Trigger.h"

// The pages cast their data to EVI2S_Struct, so they must be given an object made by this entry's
// create function.
void RegisterEVI2S()
{
    EVBusEntry e;
    // The same word is passed to beginExport by writeJson, so the two must change together.
    e.protocolWord = "I2S";
    e.busType = 4;
    // Matches the line count in the base class of EVI2S_Struct and the loops over stLines.
    e.lineCount = 3;
    e.create = []() -> VirtualEVStruct * { return new EVI2S_Struct; };
    // The lambdas capture nothing and hand back new objects; a page given a parent is deleted by
    // it, as usual in Qt.
    e.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                             QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVI2S_General(data, channels, reserved, parent);
    };
    e.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVI2S_Decode(data, parent);
    };
    e.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVI2S_Trigger(data, parent);
    };
    e.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVI2S_EVParam(data, parent);
    };
    e.triggerPageValidity = true;
    RegisterEVBus(e);
}
