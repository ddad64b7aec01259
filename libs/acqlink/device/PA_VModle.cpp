#include "libs/acqlink/device/PA_VModle.h"

#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/param/cKX7QParam.h"
#include "libs/acqlink/param/cRQTParam.h"
#include "libs/acqlink/param/cWZKParam.h"
#include "libs/acqlink/param/cZUVParam.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"
#include "libs/acqlink/readqueue/ReadSlots.h"

#include <cstring>

namespace acqlink {

namespace {
std::unique_ptr<cParamBase> paramFor(int32_t family)
{
    if (rt().diagMode)
        return std::make_unique<cKX7QParam>();
    switch (family) {
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol: return std::make_unique<cRQTParam>();
    case kFamilyLumarik: case kFamilyGeneratorLumarik: return std::make_unique<cKX7QParam>();
    case kFamilyZuv: case kFamilyStacked: return std::make_unique<cZUVParam>();
    default: return std::make_unique<cWZKParam>();
    }
}

uint32_t demoModelFor(int32_t family)
{
    switch (family) {
    case kFamilyLumarik: return 313;
    case kFamilyPetrasol: case kFamilyQuorin: case kFamilyGeneratorPetrasol: case kFamilyGeneratorLumarik: return 200;
    case kFamilyZuv: return 403;
    default: return 100;
    }
}

} // namespace

PA_VModle::PA_VModle(int32_t n, int32_t t, int32_t f) : family(f)
{
    param = paramFor(f);
    resetStackedConfig();
    PA_USBList *list = rt().usbList.get();
    if (n >= 0 && !list)
        return;   // no list (viewer mode): only demo models connect
    if (n < 0) {
        modelId = demoModelFor(f);
        demoIndex = n;
        knownModel = 1;
    } else {
        usbHandle = std::make_unique<PA_USBHandle>();
        usbHandle->listIndex = n;
        usbHandle->select(*list);
        eepRecord = std::make_unique<PA_EEPRecord>(*usbHandle);
        if (eepRecord->readRecord()) {
            modelId = eepRecord->record.modelId;
            if (isStackedModel(f, modelId))
                param = std::make_unique<cZUVParam>(true);
        } else {
            modelId = 0xFFFFFFFFu;
        }
        knownModel = findModel(f, modelId) != nullptr;
        if (!knownModel) {
            knownFamily = f == 6 || f == 7;
            if (!knownFamily)
                return;
        }
        std::memcpy(identity, eepRecord->record.identity, sizeof identity);
        if (!isStackedModel(f, modelId))
            for (int port = 0; port < 4; ++port)
                param->SetCalRecord(port, eepRecord->record.portData);
        usbHandle->altFlag = isStackedModel(f, modelId) ? 1 : 0;
    }
    ensureFamilyClient(f, modelId);
    buildModeTable(t);
    if (openDevice()) {
        live = true;
        ++rt().liveDevices;
        workMode = 0;
    } else {
        knownModel = 0;
        knownFamily = 0;
        diagError("Internal Error (3157)\r\n");
    }
}

bool PA_VModle::openDevice()
{
    std::lock_guard<std::recursive_timed_mutex> lock(mutex);
    bool ok = true;
    if (usbHandle) {
        PA_USBList *list = rt().usbList.get();
        if (!list || !usbHandle->select(*list))
            return false;
        applyCalibrationWords();
        ok = firstDownload();
    }
    sampleRate = 50000000;
    refreshPresent();
    return ok;
}

// The identity record's calibration words go to the parameter object before the first download.
void PA_VModle::applyCalibrationWords()
{
    if (!eepRecord || !eepRecord->valid)
        return;
    param->SetCalWordAB(0, eepRecord->record.calA);
    param->SetCalWordAB(1, eepRecord->record.calB);
    param->SetCalWordCD(0, ACQLINK_EEP_CAL_MARK);
    param->SetCalWordCD(1, ACQLINK_EEP_CAL_MARK);
    // Units whose records lack the words would be updated from the auxiliary read; no such unit
    // list is kept, so the record's own words stand.
}

bool PA_VModle::refreshPresent()
{
    if (!usbHandle) {
        present = 1;
        return true;
    }
    // One store of the outcome: a link check meanwhile never sees a passing "missing".
    PA_USBList *list = rt().usbList.get();
    const bool found = list && list->refreshGeneration(usbHandle->listIndex, true) >= 2 && usbHandle->sameDevice(*list);
    present = found ? 1 : 0;
    return found;
}

void PA_VModle::setTrigInfo(const uint8_t *block)
{
    std::lock_guard<std::mutex> lock(trigInfoMutex_);
    std::memcpy(trigInfo_, block, sizeof trigInfo_);
}

void PA_VModle::clearTrigInfo()
{
    std::lock_guard<std::mutex> lock(trigInfoMutex_);
    std::memset(trigInfo_, 0, sizeof trigInfo_);
}

void PA_VModle::copyTrigInfo(uint8_t *out) const
{
    std::lock_guard<std::mutex> lock(trigInfoMutex_);
    std::memcpy(out, trigInfo_, sizeof trigInfo_);
}

PA_VModle::~PA_VModle()
{
    // The read threads use this object: they end before it goes.
    releaseReadSide(*this);
    std::lock_guard<std::recursive_timed_mutex> lock(mutex);
    eepRecord.reset();
    usbHandle.reset();
    fwImage.clear();
    param.reset();
    if (live && --rt().liveDevices <= 0) {
        rt().liveDevices = 0;
        releaseStoreClients();
    }
}

} // namespace acqlink
