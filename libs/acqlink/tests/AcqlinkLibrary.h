// Loads a private copy of libacqlink.so by name, as a host does, so that every test starts with
// fresh process-wide state. The copy sits in a temporary folder, optionally beside a firmware
// store library (the stand-in or the real one), which the run time loads from its own folder.
#pragma once

#include "libs/acqlink/acqlink.h"

#include <QTemporaryDir>

#include <string>

#define ACQLINK_TEST_EXPORTS(X)                                                                    \
    X(paInit) X(paInitExt) X(paClose) X(paViewerMode) X(SetLang) X(paSetWatchDog) X(paSetDRAMPtrDetect) \
    X(DeviceConnect) X(DeviceDisconnect) X(DevFind) X(GetDevCnt) X(GetDevHandle) X(GetDevVID)       \
    X(GetDevPID) X(GetDevUSBType) X(DevSelect) X(GetDevSelect) X(GetDevID) X(DevReset) X(LoadCtrlA)  \
    X(LoadCtrlB) X(RWCtrlB) X(RWCtrlC) X(SendData) X(ReceiveData) X(SendCMD) X(SendParam)           \
    X(SPI_ReadWrite) X(paDevQueryCnt) X(paDevQueryCntReChk) X(paDevQueryID) X(paDevGetModelInfo)    \
    X(paConnectDev) X(paConnectDevLA) X(paDisConnectDev) X(paIsConnectDev) X(paIsDevUsed)          \
    X(paQueryDemoModel) X(paSetDemoModel) X(paGetInfo) X(CheckID) X(paSelectProtocol)              \
    X(paSelectProtocolEx) X(paSelectProtocolOC) X(paEnableDL_FW) X(laReadEEPAnalogCabInfo)         \
    X(laReadEEPZD5TCabInfo) X(paSetStateMode) X(paRun) X(laRead) X(paSetInfo) X(paSetSampleRate)      \
    X(paSetDSOSampleRate) X(paSetChMask) X(paSetChMaskLo) X(paSetPassCnt) X(paSetLAThresholdEx)     \
    X(paEnablePureLAMode) X(paEnableLAMode) X(paEnableNoPAMode) X(paSetTrigIn) X(paSetAutoRef)      \
    X(paSetTrigDelay) X(laSetTrigPos) X(laSetTrigState) X(paSendCmd) X(laRun) X(laGetStatus)        \
    X(laStop) X(paSetTimeOutValue) X(paSetBlockSize) X(paSetZUVWorkMode) X(paSetDDRParam)           \
    X(paSetChWidth) X(paStop) X(paSetLAThreshold) X(paTuningParam) X(laGetChActivity) X(laEnableForceTrig)

class AcqlinkLibrary
{
public:
    enum class Store { None, StandIn, Real };

    // Copies build/lib/libacqlink.so (and the chosen store) into a temporary folder and loads it.
    explicit AcqlinkLibrary(Store store);
    ~AcqlinkLibrary();

    bool loaded() const { return handle_ != nullptr; }
    std::string folder() const;

#define ACQLINK_TEST_POINTER(name) decltype(&::name) name = nullptr;
    ACQLINK_TEST_EXPORTS(ACQLINK_TEST_POINTER)
#undef ACQLINK_TEST_POINTER

private:
    QTemporaryDir dir_;
    void *handle_ = nullptr;
};

// Whether the real store and its default pack are built.
bool realStoreBuilt();
