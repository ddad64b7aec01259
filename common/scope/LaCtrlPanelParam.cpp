/*
 * Limits the base record's setters to the analyser's 32 channels. A setter that works on a channel
 * settles the index first, returns 0 when it lies outside 0 to 31, and otherwise runs the base
 * setter inside WithoutValidation. The base setter's flags are handed back to the caller
 * unchanged.
 */
#include "common/scope/LaCtrlPanelParam.h"

LaCtrlPanelParam::LaCtrlPanelParam()
{
    iChannelCount = kLaChannels;
}

LaCtrlPanelParam::LaCtrlPanelParam(const CtrlPanelParam &param) : CtrlPanelParam(param) {}

LaCtrlPanelParam &LaCtrlPanelParam::operator=(const CtrlPanelParam &param)
{
    CtrlPanelParam::operator=(param);
    return *this;
}

uint32_t LaCtrlPanelParam::SetChannelOn(int ch, bool on)
{
    // Resolving must precede the range check: with current channel 5, -1 becomes 5 and passes,
    // while -2 stays -2 and is refused.
    ch = Resolve(ch);
    return InRange(ch) ? WithoutValidation([&] { return CtrlPanelParam::SetChannelOn(ch, on); }) : 0;
}

uint32_t LaCtrlPanelParam::SetVoltDiv(int index, int ch)
{
    ch = Resolve(ch);
    return InRange(ch) ? WithoutValidation([&] { return CtrlPanelParam::SetVoltDiv(index, ch); }) : 0;
}

uint32_t LaCtrlPanelParam::StepVoltDiv(int step, int ch)
{
    ch = Resolve(ch);
    return InRange(ch) ? WithoutValidation([&] { return CtrlPanelParam::StepVoltDiv(step, ch); }) : 0;
}

uint32_t LaCtrlPanelParam::SetOffset(double offset)
{
    // With no channel argument, iCurChannel itself is checked, since a record taken over by copy
    // may have a current channel above 31.
    return InRange(iCurChannel) ? WithoutValidation([&] { return CtrlPanelParam::SetPosition(offset, iCurChannel); }) : 0;
}

uint32_t LaCtrlPanelParam::StepOffset(int step, int ch)
{
    ch = Resolve(ch);
    return InRange(ch) ? WithoutValidation([&] { return CtrlPanelParam::StepPosition(step, ch); }) : 0;
}

uint32_t LaCtrlPanelParam::SetProbe(int kind, double factor)
{
    return InRange(iCurChannel) ? WithoutValidation([&] { return CtrlPanelParam::SetProbe(iCurChannel, kind, factor); }) : 0;
}

uint32_t LaCtrlPanelParam::SetSampleRate(int64_t rate)
{
    return WithoutValidation([&] { return CtrlPanelParam::SetSampleRate(rate); });
}

uint32_t LaCtrlPanelParam::SetRecordLength(int64_t length)
{
    return WithoutValidation([&] { return CtrlPanelParam::SetRecordLength(length); });
}
