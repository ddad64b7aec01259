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
    ch = Resolve(ch);
    return InRange(ch) ? CtrlPanelParam::SetChannelOn(ch, on) : 0;
}

uint32_t LaCtrlPanelParam::SetVoltDiv(int index, int ch)
{
    ch = Resolve(ch);
    return InRange(ch) ? CtrlPanelParam::SetVoltDiv(index, ch) : 0;
}

uint32_t LaCtrlPanelParam::StepVoltDiv(int step, int ch)
{
    ch = Resolve(ch);
    return InRange(ch) ? CtrlPanelParam::StepVoltDiv(step, ch) : 0;
}

uint32_t LaCtrlPanelParam::SetOffset(double offset)
{
    return InRange(iCurChannel) ? CtrlPanelParam::SetPosition(offset, iCurChannel) : 0;
}

uint32_t LaCtrlPanelParam::StepOffset(int step, int ch)
{
    ch = Resolve(ch);
    return InRange(ch) ? CtrlPanelParam::StepPosition(step, ch) : 0;
}

uint32_t LaCtrlPanelParam::SetProbe(int kind, double factor)
{
    return InRange(iCurChannel) ? CtrlPanelParam::SetProbe(iCurChannel, kind, factor) : 0;
}
