#include "libs/acqlink/eeprom/PA_EEPRecord.h"

#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBHandle.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include <cstring>

namespace acqlink {

namespace {
uint16_t wordSum(const PA_EEP_COPY &copy)
{
    uint16_t words[16];
    std::memcpy(words, &copy, sizeof words);
    uint32_t sum = 0;
    for (uint16_t w : words)
        sum += w;
    return static_cast<uint16_t>(sum);
}
} // namespace

PA_EEPRecord::PA_EEPRecord(PA_USBHandle &h) : handle(h) {}

void PA_EEPRecord::sealCopy(PA_EEP_COPY &copy)
{
    copy.tag = ACQLINK_EEP_COPY_TAG;
    copy.check = 0;
    copy.check = static_cast<uint16_t>(ACQLINK_EEP_COPY_SUM - wordSum(copy));
}

bool PA_EEPRecord::copyValid(const PA_EEP_COPY &copy)
{
    return copy.tag == ACQLINK_EEP_COPY_TAG && wordSum(copy) == ACQLINK_EEP_COPY_SUM;
}

bool PA_EEPRecord::rescanCopyValid(const uint8_t *bytes)
{
    PA_EEP_IDENTITY r;
    std::memcpy(&r, bytes, sizeof r);
    // Only plain records are read; a scrambled one does not pass.
    if (r.storage == ACQLINK_EEP_SCRAMBLED)
        return false;
    if (!copyValid(r.copy[0]) || !copyValid(r.copy[1]))
        return false;
    return std::strncmp(r.identity, r.copy[0].identity, sizeof r.copy[0].identity) == 0;
}

void PA_EEPRecord::applyCopies(PA_EEP_IDENTITY &r)
{
    for (int i = 0; i < 2; ++i) {
        const PA_EEP_COPY &c = r.copy[i];
        if (!copyValid(c) || c.calA == 0 || c.calB == 0)
            continue;
        r.calA = c.calA;
        r.calB = c.calB;
        r.modelId = c.modelId;
        std::memcpy(r.identity, c.identity, sizeof c.identity);
        r.copy[1 - i] = c;
        sealCopy(r.copy[0]);
        sealCopy(r.copy[1]);
        return;
    }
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
    std::memcpy(&record, raw.data(), sizeof record);
    if (record.storage == ACQLINK_EEP_SCRAMBLED) {
        // The maker's scrambled form is not read here; such a record is unreadable.
        valid = false;
        return false;
    }
    applyCopies(record);
    return true;
}

bool PA_EEPRecord::writeRecord()
{
    record.magic = ACQLINK_EEP_MAGIC;
    record.storage = 0;
    sealCopy(record.copy[0]);
    sealCopy(record.copy[1]);
    std::memcpy(raw.data(), &record, sizeof record);
    PA_USBList *l = rt().usbList.get();
    if (!l)
        return false;
    PA_USBList &list = *l;
    return handle.eepromTransfer(list, raw.data(), raw.size(), true, address())
           || handle.eepromTransfer(list, raw.data(), raw.size(), true, address());
}

} // namespace acqlink
