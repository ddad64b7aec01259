// Exports of the pattern-generator interface (for outside hosts): finding the generator, its
// identity and calibration words, parameters, patterns, run and stop.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/datagen/DataGenBlocks.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/param/cParamBase.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBHandle.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/HostMessages.h"
#include "platform/usb/UsbClock.h"

#include <cstring>
#include <memory>

using namespace acqlink;

namespace {

struct PA_DG_CONTEXT
{
    int32_t devCount = 0;    // instruments seen by dgFindDev
    int32_t dgIndex = -1;    // list index of the generator
    int32_t sourceRow = 0;   // row of the generator's source
};

std::unique_ptr<PA_DG_CONTEXT> &context()
{
    static std::unique_ptr<PA_DG_CONTEXT> c;
    return c;
}

PA_USBList *list() { return rt().usbList.get(); }

// The identity record of a list entry; false when it cannot be read.
bool readIdentity(int32_t index, PA_USBHandle &handle, std::unique_ptr<PA_EEPRecord> &rec)
{
    handle.listIndex = index;
    if (!list() || !handle.select(*list()))
        return false;
    rec = std::make_unique<PA_EEPRecord>(handle);
    return rec->readRecord();
}

bool loadFirmwareFile(const char *name)
{
    PA_USBList *l = list();
    return l && l->loadCtrlA(0, name, 0);
}

// Refreshes the record's calibration words from a temporary device object's auxiliary read.
// Nothing is written unless both the auxiliary read and the record read succeeded.
bool refreshCalibration(int32_t index)
{
    uint32_t words[4] = {};
    {
        PA_VModle temp(index, 2, rt().dgFamily);
        if (!temp.auxiliaryRead() || !temp.param)
            return false;
        words[0] = temp.param->GetCalWordAB(0);
        words[1] = temp.param->GetCalWordAB(1);
        words[2] = temp.param->GetCalWordCD(0);
        words[3] = temp.param->GetCalWordCD(1);
    }
    PA_USBHandle handle;
    std::unique_ptr<PA_EEPRecord> rec;
    if (!readIdentity(index, handle, rec))
        return false;
    rec->record.calA = words[0];
    rec->record.calB = words[1];
    rec->record.calC = words[2];
    rec->record.calD = words[3];
    for (PA_EEP_COPY &c : rec->record.copy) {
        c.calA = words[0];
        c.calB = words[1];
    }
    const bool ok = rec->writeRecord();
    jxusb::sleepMs(1000);
    return ok;
}

bool sendBlock(const std::vector<uint8_t> &block)
{
    PA_DG_CONTEXT *c = context().get();
    PA_USBList *l = list();
    if (!c || !l || !l->select(c->dgIndex))
        return false;
    return l->sendData(block.data(), block.size());
}

} // namespace

extern "C" {

ACQLINK_API uint8_t dgInit(void)
{
    return guarded<uint8_t>(0, [] {
        context() = std::make_unique<PA_DG_CONTEXT>();
        return uint8_t(1);
    });
}

ACQLINK_API uint8_t dgClose(void)
{
    return guarded<uint8_t>(0, []() -> uint8_t {
        if (!context())
            return 0;
        context().reset();
        return 1;
    });
}

ACQLINK_API int32_t dgFindDev(int32_t *count)
{
    return guarded<int32_t>(-1, [&]() -> int32_t {
        PA_DG_CONTEXT *c = context().get();
        if (!c) {
            jxusb::hostMessage("dgFindDev fail", "Error");
            return -1;
        }
        if (!list())
            DevFind();
        else if (list()->count() == 0)
            list()->rescan();
        PA_USBList *l = list();
        if (!l)
            return -1;
        c->devCount = l->count();
        if (count)
            *count = c->devCount;
        for (int32_t i = 0; i < c->devCount; ++i) {
            const int32_t n = l->listIndexOfKit(i);
            if (n < 0)
                continue;
            PA_USBHandle handle;
            std::unique_ptr<PA_EEPRecord> rec;
            if (!readIdentity(n, handle, rec))
                continue;
            char identity[33] = {};
            std::memcpy(identity, rec->record.identity, 32);
            if (!std::strstr(identity, "DGSource"))
                continue;
            c->dgIndex = n;
            const int row = dgSourceRow(identity);
            if (row < 0) {
                jxusb::hostMessage("錯誤的 DG 序號, 請重燒序號", "Error");
                return -1;
            }
            c->sourceRow = row;
            rt().dgFamily = dgSource(row).family;
            if (!loadFirmwareFile(dgSource(row).firmware)) {
                jxusb::hostMessage("Not Found DG F/W file", "Error");
                return -1;
            }
            return c->dgIndex;
        }
        return c->dgIndex;
    });
}

ACQLINK_API void dgSelectDev(int32_t index)
{
    guardedVoid([&] {
        PA_DG_CONTEXT *c = context().get();
        if (!c || !list())
            return;
        c->dgIndex = index;
        if (!list()->select(index))
            return;
        refreshCalibration(index);
        list()->select(index);
        if (!loadFirmwareFile("WZK-DataGen.bin"))
            jxusb::hostMessage("Not Found WZK-DataGen.bin #2", "Error");
    });
}

ACQLINK_API uint8_t dgEnableDev(int32_t index, uint32_t modelId, const char *identity)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_DG_CONTEXT *c = context().get();
        if (!c || index == c->dgIndex || !identity)
            return 0;
        PA_USBHandle handle;
        std::unique_ptr<PA_EEPRecord> rec;
        if (!readIdentity(index, handle, rec))
            return 0;   // a record that cannot be read is not rewritten
        char text[32] = {};
        std::strncpy(text, identity, 31);
        rec->record.modelId = modelId;
        std::memcpy(rec->record.identity, text, 32);
        for (PA_EEP_COPY &copy : rec->record.copy) {
            copy.modelId = modelId;
            std::memcpy(copy.identity, text, 16);
        }
        if (!rec->writeRecord())
            return 0;
        refreshCalibration(index);
        return 1;
    });
}

ACQLINK_API uint8_t dgSendParam(uint64_t rate, int32_t levelMv, uint8_t flag)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_DG_CONTEXT *c = context().get();
        PA_USBList *l = list();
        if (!c || !l || !l->select(c->dgIndex))
            return 0;
        PA_USBHandle handle;
        std::unique_ptr<PA_EEPRecord> rec;
        uint32_t cal[4] = {};
        const bool readable = readIdentity(c->dgIndex, handle, rec);
        if (readable) {
            cal[0] = rec->record.calA;
            cal[1] = rec->record.calB;
            cal[2] = rec->record.calC;
            cal[3] = rec->record.calD;
        }
        const uint8_t code = dgThresholdCode(levelMv, c->sourceRow);
        const auto block = dgParamBlock(readable ? cal : nullptr, dgClockDivider(rate, c->sourceRow), flag != 0, code);
        if (c->sourceRow == 1) {
            // The output thresholds of the four port groups.
            for (int32_t group = 0; group < 4; ++group)
                for (int32_t reg : {88, 90}) {
                    uint8_t bytes[2] = {0, code};
                    l->registerAccess(bytes, 2, group, reg, true);
                }
        }
        return sendBlock(block);
    });
}

ACQLINK_API uint8_t dgSendPattern(const uint8_t *pattern, int32_t length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (!context())
            return 0;
        return sendBlock(dgPatternBlock(pattern, length));
    });
}

ACQLINK_API uint8_t dgRun(void)
{
    return guarded<uint8_t>(0, []() -> uint8_t { return context() && sendBlock(dgCommandBlock(3)); });
}

ACQLINK_API uint8_t dgStop(void)
{
    return guarded<uint8_t>(0, []() -> uint8_t { return context() && sendBlock(dgCommandBlock(5)); });
}

} // extern "C"
