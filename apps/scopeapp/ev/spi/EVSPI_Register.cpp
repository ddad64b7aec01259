// The SPI bus in the EV bus registry: its settings data, its two JSON sections and its pages. The four-wire
// entry is the one an export of bus type 2 finds; the object's SPI type picks the section.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/spi/EVSPI_Decode.h"
#include "apps/scopeapp/ev/spi/EVSPI_EVParam.h"
#include "apps/scopeapp/ev/spi/EVSPI_General.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/spi/EVSPI_Trigger.h"

void RegisterEVSPI()
{
    EVBusEntry four;
    four.protocolWord = "4-wire SPI";
    four.busType = 2;
    four.variant = 0;
    four.lineCount = 4;
    four.create = []() -> VirtualEVStruct * { return new EVSPI_Struct; };
    four.createGeneralPage = [](VirtualEVStruct *data, int channels, int reserved,
                                QWidget *parent) -> VirtualGeneralSettings_EV * {
        return new EVSPI_General(data, channels, reserved, parent);
    };
    four.createDecodePage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualDecodeSettings_EV * {
        return new EVSPI_Decode(data, parent);
    };
    four.createTriggerPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualTriggerSettings_EV * {
        return new EVSPI_Trigger(data, parent);
    };
    four.createValidationPage = [](VirtualEVStruct *data, QWidget *parent) -> VirtualEVSettings_EV * {
        return new EVSPI_EVParam(data, parent);
    };
    four.triggerPageValidity = true;
    RegisterEVBus(four);

    EVBusEntry three = four;
    three.protocolWord = "3-wire SPI";
    three.variant = 1;
    three.create = []() -> VirtualEVStruct * {
        EVSPI_Struct *data = new EVSPI_Struct;
        data->pBus->iSpiType = 1;
        return data;
    };
    RegisterEVBus(three);
}
