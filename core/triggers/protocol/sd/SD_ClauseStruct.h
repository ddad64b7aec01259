#pragma once
// The SD/SDIO/eMMC trigger (TrigType 17; trigger ids 4101 and 4116 in the oscilloscope program)
// as a clause structure: eight SD match conditions, the framework's counters and timers, the
// bus settings of the trigger dialog and the error and time-out settings of the error dialog,
// encoded into its copy of a ClauseTrigRecord in the program's layout (SD_Layout.h).
//
// Record bytes besides the parameter area: 128 data width; 129-150 low bytes of the signal
// slots; 169-177 CMD gap value (double) and unit; 178-186, 187-195, 196-204, 205-213 the four
// time-outs (double, unit: CRC status, busy after CRC status, data, busy after command);
// 214/218 host and device tODLY in ps (i32); 222 must be 0 for settings to count; 223 AUX in
// use; 329 + 4 i the channel of signal i (0 CLK, 1 CMD, 2-9 DAT0-DAT7, 21 AUX).

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/sd/SD_Layout.h"

#include <cstdint>

class SD_TrigObj;

class SD_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets, for readers of stored records.
    explicit SD_ClauseStruct(const jx::triggers::ClauseTrigRecord *record,
                             const jx::triggers::sd::SdRecordLayout &layout = jx::triggers::sd::AnalyserSdLayout(),
                             bool withEditors = true);

    // Signals 0-21; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;
    // CRC checks and time-outs off, the command lists 17, 18, 24, 25, every time-out 5 ms.
    void SetErrChkDefaults();

    SD_TrigObj *Condition(int n) const;
    const jx::triggers::sd::SdRecordLayout &Layout() const { return m_layout; }

    uint8_t fSettingsValid = 0;
    uint8_t fErrChkStored = 0;
    uint8_t fProtocolSD = 1;
    uint8_t fCmdResp = 1;
    int32_t iHostODLY = 0;      // ps
    int32_t iDeviceODLY = 0;    // ps
    uint8_t fLongIdle = 0;
    double dLongIdle = 0.0;
    int32_t iLongIdleUnit = 2;  // 1 ns, 2 us, 3 ms, 4 s
    uint8_t fDataDDR = 0;
    int32_t iDataLength = 512;  // bytes
    int32_t iDataWidth = 1;     // data lines
    uint8_t fUsedAUX = 0;
    uint8_t fTrigCRC7Err = 0;
    uint8_t fTrigCRC16Err = 0;
    uint8_t fAuxCRCOff = 0;
    uint8_t fByPassCmd13 = 0;
    int32_t iWrCmd[4] = {};
    int32_t iRdCmd[4] = {};
    int32_t iBusyTimeoutSel[4] = {};
    uint8_t fChkData2Data = 0;
    uint8_t fChkData2Crcs = 0;
    uint8_t fChkCrcs2Data = 0;
    uint8_t fChkCmdBusy = 0;
    // Time-outs: value and unit 0 ns, 1 us, 2 ms, 3 s.
    double dDataTimeout = 5.0;
    int32_t iDataTimeoutUnit = 2;
    double dCRCStatusTimeout = 5.0;
    int32_t iCRCStatusTimeoutUnit = 2;
    double dBusyTimeout = 5.0;
    int32_t iBusyTimeoutUnit = 2;
    double dCBusyTimeout = 5.0;
    int32_t iCBusyTimeoutUnit = 2;

private:
    const jx::triggers::sd::SdRecordLayout &m_layout;
};
