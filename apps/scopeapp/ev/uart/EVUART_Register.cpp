// The UART bus in the EV bus registry: its settings data, its JSON section and its pages.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/uart/EVUART_Decode.h"
#include "apps/scopeapp/ev/uart/EVUART_EVParam.h"
#include "apps/scopeapp/ev/uart/EVUART_General.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "apps/scopeapp/ev/uart/EVUART_Trigger.h"

// The page factories must get the object that e.create makes: EVUART_Trigger casts its data
// statically to EVUART_Struct, so data of another bus would be undefined behaviour.
void RegisterEVUART()
{
    EVBusEntry e;
    // The same word that writeJson passes to beginExport.
    e.protocolWord = "UART";
    e.busType = 3;
    // Matches the single line stored in settings.lines[0].
    e.lineCount = 1;
    // Returns a plain new object, so ownership passes to the caller.
    e.create = []() -> VirtualEVStruct * { return new EVUART_Struct; };
    e.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                             QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVUART_General(data, channels, reserved, parent);
    };
    e.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVUART_Decode(data, parent);
    };
    e.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVUART_Trigger(data, parent);
    };
    e.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVUART_EVParam(data, parent);
    };
    RegisterEVBus(e);
}
