#include "libs/acqlink/runtime/Runtime.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/usb/PA_USBList.h"

namespace acqlink {

namespace {
thread_local int32_t t_lastError = ErrNone;
}

void setLastError(int32_t code) { t_lastError = code; }
int32_t lastError() { return t_lastError; }

RuntimeState &rt()
{
    static RuntimeState state;
    return state;
}

int32_t makeUsbList(uint64_t window, std::vector<uint8_t> startup0, std::vector<uint8_t> startup1)
{
    RuntimeState &s = rt();
    s.usbList.reset();
    s.usbList = std::make_unique<PA_USBList>(window, std::move(startup0), std::move(startup1));
    if (s.usbList->count() == 0)
        s.usbList->rescan();
    return s.usbList->count();
}

void diagError(const char *text)
{
    RuntimeState &s = rt();
    if (!s.diagMode)
        return;
    if (s.diagReport.size() + std::char_traits<char>::length(text) < 4096)
        s.diagReport += text;
}

void releaseStoreClients()
{
    for (auto &c : rt().fwClients)
        c.reset();
}

bool firstReportOfMissingMode(uint32_t uid)
{
    RuntimeState &s = rt();
    std::lock_guard<std::mutex> lock(s.missingModesMutex);
    return s.missingModesReported.insert(uid).second;
}

uint32_t &slotMode(int32_t listIndex)
{
    RuntimeState &s = rt();
    if (!s.modeTableUsed) {
        s.modeTable.fill(ACQLINK_NO_MODE);
        s.modeTableUsed = true;
    }
    if (listIndex < 0 || listIndex >= static_cast<int32_t>(s.modeTable.size()))
        listIndex = 0;
    return s.modeTable[static_cast<size_t>(listIndex)];
}

} // namespace acqlink
