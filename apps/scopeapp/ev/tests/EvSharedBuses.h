// The buses the shared bus suites walk together: their settings data, and all of them registered
// with the EV bus registry.
#pragma once

#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"

namespace evtest {

inline void registerSharedBuses()
{
    RegisterEVSPI();
    RegisterEVUART();
    RegisterEVRFFE();
    RegisterEVI2S();
    RegisterEVPDM();
    RegisterEVSPMI();
    RegisterEVSMBUS();
}

} // namespace evtest
