// The library's load and unload hooks. Loading records the library's own folder (the work
// folder of a core made without one); unloading deletes the core, which ends a parked
// acquisition thread first.
#include "libs/scopeapi/core/DsoAPICore.h"
#include "libs/scopeapi/ev/i2c/I2cEv.h"
#include "libs/scopeapi/ev/i3c/I3cEv.h"
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEv.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEv.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEv.h"
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"
#include "libs/scopeapi/ev/serial/uart/UartEv.h"
#include "common/scope/ev/EvCaptureLog.h"

#include <dlfcn.h>

#include <cstring>

namespace {

void *g_module = nullptr;

void AppendToCaptureLog(VirtualEV *test, WAVE_DATA *wave, const CtrlPanelParam *param, const QString &folder,
                        const QByteArray &blob)
{
    EVCaptureLog::AppendIfEnabled(test, wave, param, folder, blob);
}

__attribute__((constructor)) void scopeapiLoaded()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&scopeapiLoaded), &info) && info.dli_fname) {
        g_module = info.dli_fbase;
        // The module path, at most 259 characters, cut after its last separator.
        char path[260] = {};
        std::strncpy(path, info.dli_fname, sizeof path - 1);
        char *slash = std::strrchr(path, '/');
        char *back = std::strrchr(path, '\\');
        char *cut = slash > back ? slash : back;
        if (cut)
            cut[1] = '\0';
        else
            path[0] = '\0';
        DsoAPICore::setLibraryFolder(QString::fromLocal8Bit(path));
    }
    RegisterI2CEV();
    RegisterI3CEV();
    RegisterDDR5I3CEV();
    RegisterSPMIEV();
    RegisterSMBusEV();
    RegisterUARTEV();
    RegisterSPIEV();
    RegisterPDMEV();
    RegisterI2SEV();
    RegisterRFFEEV();
    SetEvCaptureAppend(&AppendToCaptureLog);
    SetEvCaptureStarts(&EVCaptureLog::StartsNewLog);
}

__attribute__((destructor)) void scopeapiUnloaded()
{
    DsoAPICore::destroy();
}

} // namespace
