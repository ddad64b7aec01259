// The analyser's view of the oscilloscope settings record: the same record with 32 analog
// channels (four per instrument of the mixed-signal series, eight instruments). Its setters act
// on channels 0 to 31 only and refuse the others with 0, so a channel index that the analyser
// never shows cannot reach the 256-entry arrays behind it. The analyser has no validation modes:
// its setters act and answer as the record does with the validation bits clear, so a change
// that re-arms always says so (0x80000000).
#pragma once

#include "common/scope/CtrlPanelParam.h"

class LaCtrlPanelParam : public CtrlPanelParam
{
public:
    static constexpr int kLaChannels = 32;

    // Defaults with the channel count set to 32.
    LaCtrlPanelParam();
    // The whole record taken over (the channel count as the record gives it).
    explicit LaCtrlPanelParam(const CtrlPanelParam &param);
    LaCtrlPanelParam &operator=(const CtrlPanelParam &param);

    // Channel -1 is the current channel; the resolved channel must be below 32.
    uint32_t SetChannelOn(int ch, bool on);
    uint32_t SetVoltDiv(int index, int ch = -1);
    uint32_t StepVoltDiv(int step, int ch = -1);
    // Offset in divisions on the current channel, held within the step's offset lists.
    uint32_t SetOffset(double offset);
    // One tenth of a division up (step > 0) or down from the offset truncated to tenths.
    uint32_t StepOffset(int step, int ch = -1);
    // Probe kind and factor on the current channel; the channel keeps its list step.
    uint32_t SetProbe(int kind, double factor);
    // A rate of the allowed list; a length clamped to the allowed lengths.
    uint32_t SetSampleRate(int64_t rate);
    uint32_t SetRecordLength(int64_t length);

    // The probe texts' factor: 1000 / factor.
    static double InverseProbeFactor(double factor) { return 1000.0 / factor; }

private:
    // Runs a setter of the record with the validation bits (0x30) clear, keeping them as they were.
    template <typename F>
    uint32_t WithoutValidation(F setter)
    {
        const uint32_t kept = uModeFlags & kValidationBits;
        uModeFlags &= ~kValidationBits;
        const uint32_t flags = setter();
        uModeFlags |= kept;
        return flags;
    }
    static constexpr uint32_t kValidationBits = ModeFlag::kValidation | ModeFlag::kValidationFreeRun;
    int Resolve(int ch) const { return ch == -1 ? iCurChannel : ch; }
    static bool InRange(int ch) { return ch >= 0 && ch < kLaChannels; }
};
