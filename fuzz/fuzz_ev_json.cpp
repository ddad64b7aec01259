// The EV JSON settings text with the I2C, MIPI I3C, SPI, UART, MIPI RFFE, I2S, PDM, MIPI SPMI and SMBus sections registered. A refused text leaves
// the caller's record as it was; an accepted one is read the same way a second time, and its
// export, when the record can be written, reads back.
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    RegisterEVI2C();
    RegisterEVI3C();
    RegisterEVSPI();
    RegisterEVUART();
    RegisterEVRFFE();
    RegisterEVI2S();
    RegisterEVPDM();
    RegisterEVSPMI();
    RegisterEVSMBUS();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    EV_SETTINGS settings;
    std::memset(static_cast<void *>(&settings), 0x5A, sizeof settings);
    settings.general.i64ClockPeriod = 80000;
    const EV_SETTINGS before = settings;
    if (!LoadEVSettingsJson(text, settings)) {
        if (std::memcmp(&settings, &before, sizeof settings) != 0)
            std::abort();
        return 0;
    }
    EV_SETTINGS again = before;
    if (!LoadEVSettingsJson(text, again) || std::memcmp(&settings, &again, sizeof settings) != 0)
        std::abort();
    size_t written = 0;
    const QByteArray exported = SaveEVSettingsJson(settings, 1 << 20, &written);
    if (!exported.isEmpty()) {
        // Limits at the very edge of 64 bits may not survive the ns/mV reals; those are refused
        // with code 9, anything else must read back.
        EV_SETTINGS back = settings;
        int32_t error = 0;
        if (!LoadEVSettingsJson(exported, back, &error) && error != 9)
            std::abort();
    }
    return 0;
}
