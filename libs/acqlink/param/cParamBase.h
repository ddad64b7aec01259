// The parameter object of a device: the instrument's settings held as the raw parameter block of
// its model family (the bytes a command-1 block carries), plus the areas that stay in the run time
// (calibration constants, group thresholds, trigger and port records).
//
// The settings exports never touch block bytes; each calls one operation here, and each family
// class decides which bits of its block that operation means. The defaults are the operations a
// family's hardware does not have: no effect, or the value they answer.
#pragma once

#include <cstdint>

namespace acqlink {

class cParamBase
{
public:
    virtual ~cParamBase() = default;

    virtual uint8_t *CalWords() { return Block() + 24; }
    virtual void SetSampleDivider(uint32_t high, uint32_t low) = 0;
    virtual void SetAnalogDivider(uint32_t, uint32_t) {}
    virtual void SetLaThresholdCode(int32_t, uint32_t) {}
    virtual void SetPackedThreshold(uint32_t) {}
    virtual void SetLaMode(bool) {}
    virtual void SetPureLaMode(bool) {}
    virtual void SetNoPaMode(bool) {}
    virtual void SetCompress(bool) {}
    virtual void SetChannelMask(uint32_t) {}
    virtual void SetChannelMaskLo(uint32_t, uint32_t) {}
    virtual void SetChannelMaskHi(uint32_t, uint32_t) {}
    virtual void SetExtPins(bool) {}
    virtual void SetExtPinSelect(int32_t) {}
    virtual void SetTrigIn(bool) {}
    virtual void SetTrigOut(uint32_t) {}
    virtual void SetPassCount(uint32_t) {}
    virtual void SetStateMode(bool) {}
    virtual void SetStateClock(uint8_t) {}
    virtual void SetStateOptions(const uint8_t *, int32_t) {}
    virtual void SetVoltDetect(uint8_t) {}
    virtual void SetFreqOut(uint8_t) {}
    virtual void SetXcvrParam8(uint32_t) {}
    virtual void SetXcvrParam7(uint32_t) {}
    virtual void SetXcvrParam6(uint32_t) {}
    virtual void SetXcvrParam5(uint32_t) {}
    virtual void SetXcvrParam4(uint32_t) {}
    virtual void SetXcvrParam3(uint32_t) {}
    virtual void SetXcvrParam2(uint32_t) {}
    virtual void SetXcvrParam1(uint32_t) {}
    virtual void SetXcvrParam0(uint32_t) {}
    virtual void SetDdrParam4(uint16_t) {}
    virtual void SetDdrParam5(bool) {}
    virtual int32_t QueryReserved() { return 1; }
    virtual void SetDdrParam3(uint8_t) {}
    virtual void SetDdrParam2(uint8_t) {}
    virtual void SetDdrCapture(bool) {}
    virtual bool GetDdrCapture() { return false; }
    virtual void SetDdrFlag(bool) {}
    virtual void SetDdrValue(uint32_t) {}
    virtual void SetPreCount(uint32_t) {}
    virtual void SetPostCount(uint32_t) {}
    virtual void SetTotalCount(uint32_t) {}
    virtual uint32_t GetPreCount() { return 0; }
    virtual uint32_t GetPostCount() { return 0; }
    virtual int32_t BlockSize() const = 0;
    virtual uint8_t *Block() = 0;
    virtual int32_t SecondaryBlockSize() const { return 0; }
    virtual uint8_t *SecondaryBlock() { return nullptr; }
    virtual int32_t TriggerBlockSize() const { return 0; }
    virtual uint8_t *TriggerBlock() { return nullptr; }
    virtual uint8_t *PortRecord(int32_t) { return nullptr; }
    virtual uint32_t GetPortWord(int32_t, int32_t) { return 0; }
    virtual void SetPortWord(int32_t, int32_t, uint32_t) {}
    virtual int32_t GetGroupThreshold(int32_t) { return 0; }
    virtual void SetGroupThreshold(int32_t, int32_t) {}
    virtual int32_t GetGroupFlag(int32_t) { return 0; }
    virtual void SetGroupFlag(int32_t, int32_t) {}
    virtual uint32_t GetCalWordCD(int32_t i);
    virtual uint32_t GetCalWordAB(int32_t i);
    virtual void SetCalWordCD(int32_t i, uint32_t value);
    virtual void SetCalWordAB(int32_t i, uint32_t value);
    virtual void ClearTuning() {}
    virtual void SetTuneValue(int32_t, uint32_t) {}
    virtual void SetTuneMark(int32_t, uint32_t) {}
    virtual uint32_t GetTuneValue(int32_t) { return 0; }
    virtual uint32_t GetTuneMark(int32_t) { return 0; }
    virtual uint8_t *TuneTable() { return nullptr; }
    virtual int32_t TuneTableSize() const { return 0; }
    virtual void SetDeskewExtra(uint32_t) {}
    virtual void SetTuneParam0(uint32_t) {}
    virtual void SetTuneParam1(uint32_t) {}
    virtual void SetTuneParam2(uint32_t) {}
    virtual int32_t CountUnit() const = 0;
    virtual void SetGlitch(const uint8_t *, int32_t, int32_t) {}
    virtual void SetSchmitt(bool) {}
    virtual bool GetSchmitt() { return false; }
    virtual void SetTrigDelay(int32_t) {}
    virtual void SetDeskew(const int32_t *, int32_t) {}
    virtual void SetCalRecord(int32_t, const uint8_t *) {}
    virtual bool GetCalibration(int32_t, int32_t, float *, float *) { return false; }
    virtual void SetI2cPort(bool) {}

    // Probe-presence value the probe query leaves (families 1, 2 and 6 use it).
    uint32_t probeBits = 0;

protected:
    cParamBase() = default;
};

// Millivolt settings above this are raw DAC codes (value minus the base).
constexpr int32_t kRawThresholdBase = 100000;

// The 6-bit deskew value of p[c]; extras come from p[128] onwards only where the caller's array
// reaches that far, otherwise they stay 16 (no skew).
uint32_t deskewField(const int32_t *p, int32_t n, int32_t index);

} // namespace acqlink
