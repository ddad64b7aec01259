// The device object of one occupied slot: a real instrument (through its list entry) or a demo
// model, with its identity, firmware mode table, current firmware and parameter object.
#pragma once

#include "libs/acqlink/device/FamilyCodes.h"
#include "libs/acqlink/param/cParamBase.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/usb/PA_USBHandle.h"

#include <atomic>
#include <cstdint>
#include <functional>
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
    std::atomic<uint8_t> present{0};           // refreshed by the queue thread, read by the caller's link checks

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

    // probe record of the information queries
    uint8_t probeInfo[168] = {};
    uint8_t probeInfoValid = 0;

    // ---- capture control
    std::atomic<uint8_t> running{0};           // set by paRun/laRun, cleared by paStop/laStop
    std::atomic<uint8_t> stopped{0};           // set by paStop; read by the read queue and demo reads
    uint16_t modeWord = 0;                     // command 3's mode word (bit 1 info read, 3 DDR, 4 USB<3, 7 no trigger)
    uint8_t ddrCapture = 0;                    // adds bit 3 to every command 3
    uint8_t longReadTimeout = 0;               // 3000 ms bulk-IN time-out at laRun
    uint32_t timeoutSamples = 0;               // capture time-out in samples; 0x80000 none
    int32_t transferBlockSize = 0;             // bytes per transfer block
    uint8_t statusBuffer[1024] = {};           // bytes of the last laGetStatus, handed to the next laRead
    int32_t statusBytes = 0;
    uint8_t streamStarted = 0;                 // LA-mode family 4: the stream-start packet went out
    uint8_t autoRef = 0;                       // bit 4 of byte 47 of the command-0/1 blocks

    // ---- register packets (LA-mode family-4 instruments)
    uint32_t regShadow[32] = {};               // last value written to each register
    uint8_t stackedConfig[192] = {};           // configuration image of the stacked models
    uint8_t lastCommandImage[1024] = {};       // the command data that follows it in a configuration write

    // The last firmware trigger-information block: filed by the queue thread, read by the host.
    void setTrigInfo(const uint8_t *block1024);
    void clearTrigInfo();
    void copyTrigInfo(uint8_t *out1024) const;

    bool isStacked() const;
    bool isLaMode() const;                     // family 4 or 9 running an LA-mode firmware
    bool isLaFamily4() const { return (family == kFamilyZuv || family == kFamilyStacked) && isLaMode(); }

    // Transfers of the device (the caller holds `mutex`).
    bool sendCommandBlock(int32_t command);                 // the family's block for a command
    bool sendMode(uint16_t mode);                           // command 3 with a temporary mode word
    bool writeToDevice(const uint8_t *data, int32_t length);
    int32_t readFromDevice(uint8_t *buffer, int32_t length);
    int32_t receiveDirect(uint8_t *buffer, int32_t length); // one bulk-IN transfer of the length
    bool drainInput();

    // Register packets, status words and the stacked configuration (the caller holds `mutex`).
    bool sendPacket(const uint8_t *packet, size_t length);
    bool RegWrite(uint32_t reg, uint32_t mask, uint32_t value);
    bool RegSetBit(uint32_t code);
    bool RegClearBit(uint32_t code);
    bool ReadWords(uint32_t count, uint32_t *buffer, uint32_t area);
    bool ReadStatus(uint32_t *record40);
    bool ReadCalibration(uint32_t *table16384);
    bool ConfigWrite(const uint8_t *data, size_t length);
    bool SendCommandPacket(uint32_t command);
    bool BridgeCommand(uint8_t value, bool flag);
    bool sendReadRequest(uint32_t areaWord, uint32_t words);
    bool StreamStart(uint32_t words, bool arm, bool send);
    bool packetRun();                                       // laRun's run step
    bool packetStop();                                      // laStop's stop step
    bool fullStop();                                        // command 5 of an LA-mode family-4 device
    void writeThresholdRegister();
    bool mixedSignalConfig(const uint8_t *block, int32_t length);
    bool postDownloadInit();
    bool postDownloadCheck();
    void resetStackedConfig();
    void copyCalibrationToConfig();

private:
    mutable std::mutex trigInfoMutex_;
    uint8_t trigInfo_[1024] = {};

    bool openDevice();
    void applyCalibrationWords();
    // Runs a transfer on this instrument's USB list entry, with the list locked and the device
    // selected; false (and the transfer not run) when there is no list or no selection.
    bool onSelectedDevice(const std::function<void(PA_USBList &)> &transfer);
};

} // namespace acqlink
