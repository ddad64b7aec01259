// The MIPI I3C bus in the EV bus registry: its settings data, its JSON section and its four pages.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Decode.h"
#include "apps/scopeapp/ev/i3c/EVI3C_EVParam.h"
#include "apps/scopeapp/ev/i3c/EVI3C_General.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Trigger.h"

// Fills one entry with factories and hands it to the registry. The factories capture nothing, so
// they stay usable after this function has returned.
void RegisterEVI3C()
{
    EVBusEntry entry;
    // The same word that writeJson passes to beginExport; the two have to stay equal.
    entry.protocolWord = "MIPI I3C";
    entry.busType = 1;
    // Matches the two lines, SCL and SDA, that the struct stores and exports.
    entry.lineCount = 2;
    // Returns a plain new object without an owner, so whoever calls create has to delete it.
    entry.create = []() -> VirtualEVStruct * { return new EVI3C_Struct; };
    entry.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                                 QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVI3C_General(data, channels, reserved, parent);
    };
    entry.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVI3C_Decode(data, parent);
    };
    entry.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVI3C_Trigger(data, parent);
    };
    entry.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVI3C_EVParam(data, parent);
    };
    entry.triggerPageValidity = true;
    RegisterEVBus(entry);
}
