#include "libs/acqlink/eeprom/PA_EEPRecord.h"

#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBHandle.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "common/controller/IdentityCodec.h"

#include <cstring>

namespace acqlink {

PA_EEPRecord::PA_EEPRecord(PA_USBHandle &h) : handle(h) {}

void PA_EEPRecord::sealCopy(PA_EEP_COPY &copy)
{
    jxctl::sealCopy(copy);
}

bool PA_EEPRecord::copyValid(const PA_EEP_COPY &copy)
{
    return jxctl::copyValid(copy);
}

bool PA_EEPRecord::rescanCopyValid(const uint8_t *bytes)
{
    PA_EEP_IDENTITY r;
    if (!jxctl::decodeIdentity(bytes, r))
        return false;
    if (!copyValid(r.copy[0]) || !copyValid(r.copy[1]))
        return false;
    return std::strncmp(r.identity, r.copy[0].identity, sizeof r.copy[0].identity) == 0;
}

void PA_EEPRecord::applyCopies(PA_EEP_IDENTITY &r)
{
    jxctl::applyCopies(r);
}

bool PA_EEPRecord::readRecord()
{
    valid = false;
    PA_USBList *l = rt().usbList.get();
    if (!l)
        return false;
    PA_USBList &list = *l;
    {
        std::lock_guard<std::recursive_mutex> lock(list.listMutex);
        const int n = handle.listIndex;
        kindFlag = n >= 0 && n < PA_USBList::kMaxEntries
                   && (list.usbKind[static_cast<size_t>(n)] == 1 || list.usbKind[static_cast<size_t>(n)] == 2);
    }
    valid = handle.eepromTransfer(list, raw.data(), raw.size(), false, address())
            || handle.eepromTransfer(list, raw.data(), raw.size(), false, address());
    if (!valid)
        return false;
    if (!jxctl::decodeIdentity(raw.data(), record)) {
        valid = false;   // scrambled by another scrambler than ours
        return false;
    }
    applyCopies(record);
    return true;
}

bool PA_EEPRecord::writeRecord()
{
    jxctl::encodeIdentity(record, raw.data(), false);
    std::memcpy(&record, raw.data(), sizeof record);
    PA_USBList *l = rt().usbList.get();
    if (!l)
        return false;
    PA_USBList &list = *l;
    return handle.eepromTransfer(list, raw.data(), raw.size(), true, address())
           || handle.eepromTransfer(list, raw.data(), raw.size(), true, address());
}

} // namespace acqlink
