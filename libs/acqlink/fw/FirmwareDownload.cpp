// Firmware of a device object: its table of offered modes, the download of a mode's image into
// the instrument (or of its demo data into a demo device), and the auxiliary calibration read.
#include "libs/acqlink/capture/BlockBuilders.h"
#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/fw/ModeIds.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/HostMessages.h"
#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace acqlink {

namespace {

// Modes a stacked model's demo device offers: the mixed-signal modes and the LA-mode group of
// the extended ids.
bool stackedDemoAllowed(uint32_t m)
{
    return (m >= 2230 && m <= 3090) || (m >= 0x4100000u && m <= 0x41000FFu);
}

std::string upper(const std::string &s)
{
    std::string u = s;
    for (char &c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}


constexpr int kAuxiliaryAttempts = 8;

} // namespace

void PA_VModle::buildModeTable(int32_t type)
{
    if (type != -1)
        fwType = type;
    protocolId = ACQLINK_NO_MODE;
    modeNames.clear();
    modeIds.clear();
    extraModeIds.clear();
    auxFwId = 0;
    auxDataId = 0;
    JxFWMng *c = familyClient(family);
    const ModelRow *row = findModel(family, modelId);
    const bool diag = rt().diagMode != 0;
    const bool stacked = isStackedModel(family, modelId);
    auto strict = [&](uint32_t m) {
        if (diag)
            return true;
        if (!row)
            return false;
        if (stacked)
            return isDemo() ? stackedDemoAllowed(m) : (m == 2730 || m == 2230);
        return modeAllowed(*row, m, false);
    };
    auto loose = [&](uint32_t m) { return diag || (row && modeAllowed(*row, m, true)); };
    const int32_t n = c ? c->FW_GetModeNum() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t t = c->FW_GetType(i);
        const uint32_t uid = c->FW_GetUniqueID(i);
        if (t == fwType && strict(uid)) {
            if (modeIds.size() < kMaxModes) {
                char name[17] = {};
                c->FW_GetName(i, name);
                modeNames.emplace_back(name);
                modeIds.push_back(uid);
            }
            if (extraModeIds.size() < kMaxModes)
                extraModeIds.push_back(uid);
        } else if ((t == 1 || t == 2) && t != fwType) {
            if (loose(uid) && extraModeIds.size() < kMaxModes)
                extraModeIds.push_back(uid);
        } else if (t == 3) {
            switch (uid) {
            case 10: auxFwId = modelId < 130 ? 10 : modelId < 140 ? 27 : 29; break;
            case 11: auxDataId = 11; break;
            case 14: case 15:
                auxFwId = !isDemo() && (family == kFamilyLumarik || family == kFamilyGeneratorLumarik) ? 15 : 14;
                break;
            case 20:
                if (family == kFamilyZuv) {
                    auxFwId = 20;
                    auxDataId = 11;
                }
                break;
            case 25:
                if (family == kFamilyStacked) {
                    auxFwId = 25;
                    auxDataId = 11;
                }
                break;
            default: break;
            }
        }
    }
    // Neighbour swaps by upper-case name until a pass swaps nothing.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 1; i < modeNames.size(); ++i) {
            if (upper(modeNames[i - 1]) > upper(modeNames[i])) {
                std::swap(modeNames[i - 1], modeNames[i]);
                std::swap(modeIds[i - 1], modeIds[i]);
                swapped = true;
            }
        }
    }
    refreshPresent();
}

bool PA_VModle::download(uint32_t mode)
{
    std::lock_guard<std::recursive_timed_mutex> lock(mutex);
    if (!offersModes())
        return false;
    postDownloadFailed = false;
    if (mode == ACQLINK_NO_MODE) {
        mode = familyDefaultMode(family);
        if (mode == 0)
            mode = modeIds.empty() ? extraModeIds.front() : modeIds.front();
    }
    const uint32_t uid = uniqueIdForMode(mode, modelId);
    JxFWMng *c = familyClient(family);
    const int32_t index = c ? c->indexOf(uid) : -1;
    if (index < 0) {
        if (firstReportOfMissingMode(uid))
            jxusb::hostMessage("UID=" + std::to_string(static_cast<int32_t>(uid)), "dwNewUniqueID Err");
        return false;
    }
    const std::vector<uint8_t> image = isDemo() ? c->demo(index) : c->code(index);
    if (image.empty())
        return false;
    const std::vector<uint8_t> padded = padImage(image);
    uint32_t &lastMode = slotMode(listIndex());
    if (fwImage == padded && mode == protocolId && lastMode == mode)
        return true;

    if (!isDemo()) {
        PA_USBList *list = rt().usbList.get();
        if (!list)
            return false;
        const bool stacked = isStackedModel(family, modelId);
        bool alternative = false;
        if (family == kFamilyZuv || stacked) {
            alternative = isLaModeId(family, mode);
            if (isLaMode() && !alternative && mode >= 50)
                fullStop();   // a running LA stream ends before the new image goes in
        }
        else if (family == kFamilyRavolen)
            alternative = (mode >= 0x1200000u && mode <= 0x120FFFFu) || (mode >= 0x1300000u && mode <= 0x130FFFFu)
                          || (mode >= 26 && mode <= 29);
        const int32_t loadMode = alternative ? 129 : 1;
        const int32_t size = static_cast<int32_t>(padded.size());
        for (int attempt = 0; attempt < 5; ++attempt) {
            usbHandle->select(*list);
            if (list->loadCtrlA(loadMode, padded.data(), size)) {
                if (family == kFamilyLumarik || family == kFamilyZuv || stacked) {
                    if (stacked)
                        jxusb::sleepMs(500);
                    const uint32_t low = mode & 0xFFFFu;
                    const bool variant = (mode >= 0x10000u && low % 50 >= 30) || (mode < 0x10000u && mode > 7000);
                    if (variant && !postDownloadCheck())
                        continue;
                }
                break;
            }
            // A failed load: release the instrument, rescan, and load once more.
            usbHandle->release(*list);
            list->rescan();
            usbHandle->select(*list);
            if (!list->loadCtrlA(loadMode, padded.data(), size)) {
                fwImage.clear();
                return false;
            }
        }
        if ((family == kFamilyZuv || stacked) && alternative && mode >= 50 && !postDownloadInit()) {
            postDownloadFailed = true;
            return false;
        }
        if (family == kFamilyZuv && mode == 22) {
            const ModelRow *row = findModel(family, modelId);
            if (row && (row->flags & 0x40))
                RegSetBit(29u << 16);
            else
                RegClearBit(29u << 16);
            RegClearBit(16u << 16);
            RegClearBit(17u << 16);
            if (PA_USBEntry *e = list->entry(usbHandle->listIndex); e && e->ready)
                SendCommandPacket(1);
            jxusb::sleepMs(1000);
        }
    }
    fwImage = padded;
    protocolId = mode;
    lastMode = mode;
    return true;
}

bool PA_VModle::firstDownload()
{
    if (slotMode(listIndex()) != ACQLINK_NO_MODE)
        return true;   // loaded earlier in this process
    const bool ok = download(firstModeFor(family, modelId));
    buildBlock(*this, 0, nullptr, 0);   // the family's defaults into the parameter object
    return ok;
}

bool PA_VModle::auxiliaryRead()
{
    std::lock_guard<std::recursive_timed_mutex> lock(mutex);
    PA_USBList *list = rt().usbList.get();
    JxFWMng *c = familyClient(family);
    if (isDemo() || auxFwId == 0 || !list || !c)
        return false;
    // Bounded: an instrument that never returns the marker word does not hold the caller forever.
    for (int attempt = 0; attempt < kAuxiliaryAttempts; ++attempt) {
        if (!download(auxFwId))
            return false;
        const std::vector<uint8_t> data = c->code(c->indexOf(auxDataId));
        usbHandle->select(*list);
        const bool sent = list->sendData(data.data(), data.size());
        uint8_t buf[1024] = {};
        const int32_t got = list->receiveData(buf, sizeof buf, false);
        if (got == 72 || got == 1024) {
            int32_t f = -1;
            for (int32_t i = 0; i + 3 < got && f < 0; i += 4)
                if (buf[i + 3] & 0x80)
                    f = i;
            if (f < 0)
                f = (got + 3) / 4 * 4;
            // Both word groups must lie inside what arrived.
            if (f + 32 + 28 < got) {
                uint32_t a[2] = {0, 0}, b[2] = {0, 0};
                for (int i = 0; i < 8; ++i) {
                    a[i / 4] = a[i / 4] << 8 | buf[f + 4 * i];
                    b[i / 4] = b[i / 4] << 8 | buf[f + 32 + 4 * i];
                }
                for (int k = 0; k < 2; ++k) {
                    param->SetCalWordAB(k, __builtin_bswap32(a[k]));
                    param->SetCalWordCD(k, __builtin_bswap32(b[k]));
                }
                if (param->GetCalWordCD(0) == ACQLINK_EEP_CAL_MARK)
                    return sent;
            }
        }
        uint32_t working = workingModeFor(family);
        if (working == 200)
            working = normaliseModeId(200, 0, modelId);   // family 0's working mode on the model's base
        if (!download(working))
            return false;
    }
    return false;
}

} // namespace acqlink
