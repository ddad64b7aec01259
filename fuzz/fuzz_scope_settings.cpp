// The oscilloscope settings bytes and the trigger-parameter objects' bytes. The first byte picks
// the reader (CtrlPanelParam::Load, or Load of one of the twelve standard trigger types or of a
// protocol trigger), the rest is its input. A loaded record must save bytes that load again
// and save the same, and the queries and channel setters must hold on whatever was loaded (a
// current channel or probe factor from the file may be anything).
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TrigParam> Create(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<TrigParam_Edge>();
    case 1: return std::make_unique<TrigParam_Video>();
    case 2: return std::make_unique<TrigParam_Width>();
    case 3: return std::make_unique<TrigParam_Runt>();
    case 4: return std::make_unique<TrigParam_Pattern>();
    case 5: return std::make_unique<TrigParam_State>();
    case 6: return std::make_unique<TrigParam_Timeout>();
    case 7: return std::make_unique<TrigParam_Transition>();
    case 8: return std::make_unique<TrigParam_SetupHold>();
    case 9: return std::make_unique<TrigParam_B_Trig>();
    case 10: return std::make_unique<TrigParam_B_Event>();
    case 11: return std::make_unique<TrigParam_Window>();
    default: return std::make_unique<TrigParam_Protocol>(0x1005);
    }
}

void LoadTrigger(int kind, const QByteArray &bytes)
{
    std::unique_ptr<TrigParam> trig = Create(kind);
    const QByteArray before = trig->Save();
    if (!trig->Load(bytes)) {
        if (trig->Save() != before)
            std::abort(); // a refused load changed the object
        return;
    }
    const QByteArray saved = trig->Save();
    std::unique_ptr<TrigParam> again = Create(kind);
    if (!again->Load(saved) || again->Save() != saved)
        std::abort();
    for (int row = -1; row < 6; ++row) {
        (void)trig->GetSource(row);
        (void)trig->GetLevel(row);
    }
    (void)trig->GetProgram(true, 3);
}

// A window's record of a two-mode instrument, before any settings are loaded.
CtrlPanelParam Device()
{
    CtrlPanelParam p;
    p.listResolution = {{1000000000, 2000000000, 8, 4, 1, 0}, {500000000, 1000000000, 12, 2, 2, 0}};
    p.listTimeDiv = {1000, 100000000, 1000000000};
    p.listRecordLength = {1000, 10000, 1000000};
    p.listVoltDiv = {1000000, 10000};
    p.listOffsetMax = {10000000, 100000};
    p.listOffsetMin = {-10000000, -100000};
    return p;
}

void LoadSettings(const QByteArray &bytes)
{
    CtrlPanelParam p = Device();
    CtrlPanelParam::Load(p, bytes);
    const QByteArray saved = CtrlPanelParam::Save(p);
    CtrlPanelParam again = Device();
    if (!CtrlPanelParam::Load(again, saved) || CtrlPanelParam::Save(again) != saved)
        std::abort();
    (void)p.ActiveChannel();
    (void)p.GetShownChannels();
    (void)p.GetRecordLengthList();
    (void)p.IsShownInPanel(1, 2);
    (void)p.TimeToPixel(1000, 5, p.i64SampleRate, 3);
    (void)p.PixelToTime(1000, 5, p.i64SampleRate, 3);
    (void)p.DisplayDiffers(again);
    CtrlPanelParam edit = p;
    edit.SetPosition(1.5, -1);
    edit.SetVoltDiv(0, -1);
    edit.StepVoltDiv(1, -1);
    edit.SetProbe(1, 2.0);
    edit.SetChannelOn(-1, false);
    edit.StepDemoAmplitude(1, -1);
    edit.SetRecordLength(10000);
    edit.WheelTimeDiv(true);
    edit.StepSampleRate(-1);
    edit.StepTrigHoldoff(1);
    edit.SetHorzPos(edit.i64HorzPos);
    edit.SetMathPosition(0.5);
    edit.ZoomFftSpan(0.5, 0.25, false, 0);
    edit.MoveFftOffset(-3, 0);
    edit.SetPersistence(1, true);
    edit.SetPersistence(0, false);
    edit.SetRollMode(true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int pick = data[0] % 14;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (pick == 13)
        LoadSettings(bytes);
    else
        LoadTrigger(pick, bytes);
    return 0;
}
