// The device object of one occupied slot: a real instrument (through its list entry) or a demo
// model, with its identity, firmware mode table, current firmware and parameter object.
#pragma once

#include "libs/acqlink/device/cParamBase.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/usb/PA_USBHandle.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace acqlink {

class PA_USBList;

class PA_VModle
{
public:
    static constexpr size_t kMaxModes = 512;

    // listIndex < 0: a demo device. fwType 1 logic-analyser firmware, 2 protocol-analyser firmware.
    PA_VModle(int32_t listIndex, int32_t fwType, int32_t family);
    ~PA_VModle();
    PA_VModle(const PA_VModle &) = delete;
    PA_VModle &operator=(const PA_VModle &) = delete;

    bool isDemo() const { return !usbHandle; }
    bool accepted() const { return knownModel || knownFamily; }
    int32_t listIndex() const { return usbHandle ? usbHandle->listIndex : demoIndex; }

    // Firmware (under `mutex`).
    void buildModeTable(int32_t type);
    bool download(uint32_t modeId);
    bool firstDownload();
    bool auxiliaryRead();
    bool offersModes() const { return !modeIds.empty() || !extraModeIds.empty(); }
    bool refreshPresent();

    // link to hardware
    std::unique_ptr<PA_USBHandle> usbHandle;   // null for a demo device
    std::unique_ptr<PA_EEPRecord> eepRecord;   // identity record of a real device
    std::recursive_timed_mutex mutex;          // hardware operations of the slot

    // identity
    int32_t family = 0;
    uint32_t modelId = 0;                      // 0xFFFFFFFF when the record cannot be read
    char identity[32] = {};
    int32_t demoIndex = 0;
    uint8_t knownModel = 0;
    uint8_t knownFamily = 0;
    uint8_t present = 0;

    // firmware
    std::vector<std::string> modeNames;        // 16 characters at most each
    std::vector<uint32_t> modeIds;
    std::vector<uint32_t> extraModeIds;
    int32_t fwType = 0;
    uint32_t protocolId = 0x80000000u;
    std::vector<uint8_t> fwImage;              // padded copy of the image last downloaded
    uint8_t protocolOption = 0;
    uint32_t auxFwId = 0;
    uint32_t auxDataId = 0;
    bool postDownloadFailed = false;           // the last download's initialisation failed

    // hardware settings
    std::unique_ptr<cParamBase> param;
    uint64_t sampleRate = 50000000;
    int32_t workMode = 0;
    int32_t setInfoValue = 15;

    bool live = false;                         // counted in the live device count

private:
    bool openDevice();
    void applyCalibrationWords();
};

} // namespace acqlink
