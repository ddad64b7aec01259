// Construction, reset, queries and the derived rate tables of the settings record.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using jx::scope::SatMul;
using jx::scope::SatSub;
using jx::scope::TruncToI64;

namespace {

// Vertical positions for channels 0 to 7; SetDefault reuses them half a division higher from
// channel 8 on, so channel 9 gets -2.0 + 0.5 = -1.5.
constexpr double kDefaultPositions[8] = {1.0, -2.0, 2.0, -1.0, 3.0, -3.0, 0.0, -4.0};

void ResetCursorBars(CtrlPanelParam &p)
{
    for (int g = 0; g < CtrlPanelParam::kPanels; ++g) {
        p.fHBar1[g] = -0.5f;
        p.fHBar2[g] = 0.5f;
        p.i64VBar1[g] = -50000000;
        p.i64VBar2[g] = 50000000;
    }
}

} // namespace

LA_CH_SETTING DefaultDigitalLine(int n)
{
    // The braces give the fields not set below defined values, which matters because
    // DisplayDiffers compares these records byte by byte.
    LA_CH_SETTING line{};
    std::snprintf(line.name, sizeof line.name, "D%d", n);
    line.kind = LA_CH_SETTING::kKindChannel;
    line.colorIndex = -1;
    line.width = 1;
    line.channels[0] = uint8_t(n);
    return line;
}

// Builds on SetDefault, then fills the fields that SetDefault leaves alone. Those fields, among
// them the demo signals, cursor sources and channel names, therefore survive a later call of
// SetDefault.
CtrlPanelParam::CtrlPanelParam(const QList<int32_t> &trigTypes, const QList<TrigParamPtr> &trigParams)
{
    if (!trigTypes.isEmpty() && !trigParams.isEmpty())
        SetTrigParams(trigTypes, trigParams);
    SetDefault();
    bDemo = 0;
    for (int i = 0; i < kChannels; ++i)
        listDemoSignal.append(DemoSignal());
    bCursorVersion = 0;
    ResetCursorBars(*this);
    // -1 makes a cursor set follow iCurChannel; IsShownInPanel resolves it.
    for (int8_t &source : cCursorSource)
        source = -1;
    std::memset(szChannelName, 0, sizeof szChannelName);
    // A null source takes the reset path of the assignment: both lists become empty and the
    // options return to their defaults. SetDefault alone would merely mark existing measurements.
    MeasSettings() = static_cast<const MEAS_SETTINGS *>(nullptr);
    aExtra.clear();
    listMathItem = {MathItem()};
    listFftItem = {CtrlPanelSubItem()};
}

// The two lists are matched by index, so an id and its object belong at the same position.
void CtrlPanelParam::SetTrigParams(const QList<int32_t> &trigTypes, const QList<TrigParamPtr> &trigParams)
{
    listTrigType = trigTypes;
    listTrigParam = trigParams;
}

// Restores the user-adjustable state but leaves the channel and group counts, memory size,
// resolution list and record length list as they are. The result tells the caller that everything
// changed.
uint32_t CtrlPanelParam::SetDefault()
{
    iDisplayLayout = 0;
    iPanelCount = 1;
    iParam1017 = 0;
    iCurChannel = 0;
    iHorzMode = 1;
    iCurMathIdx = 0;
    iZoomView = 1;
    iRunState = -1;
    uModeFlags = 0;
    iValidationMode = 0;
    i64SampleRate = 10000000;
    i64TimeDiv = 100000000;
    i64RecordLength = 10000;
    i64HorzPos = 0;
    bProtocolTrig = 0;
    iTrigType = 0;
    iTrigMode = 0;
    i64TrigHoldoff = 0;
    iTrigCoupling = 0;
    iAcqMode = 0x100;
    iAvgCount = 2;
    iHiResBits = 1;
    iAdcBits = 8;
    for (int i = 0; i < kChannels; ++i) {
        i64VoltDiv[i] = 1000000;
        dbPosition[i] = kDefaultPositions[i % 8] + (i >= 8 ? 0.5 : 0.0);
        i64ChannelWord[i] = 0x1000;
        iProbeType[i] = 0;
        dbProbeFactor[i] = 10.0;
        // All bits set: the channel is shown in whichever panel IsShownInPanel is asked about.
        iPanelMask[i] = -1;
    }
    iPanelMask[kChannels] = 1;
    iPanelMask[kChannels + 1] = 1;
    for (int g = 0; g < kPanels; ++g) {
        wCursorFlags[g] = 0;
        bCursorByteA[g] = 0;
        bCursorByteB[g] = 0;
    }
    ResetCursorBars(*this);
    iPersistLevel = 0;
    std::memset(bPersistReserved, 0, sizeof bPersistReserved);
    i64EffectiveRate = 10000000;
    i64MaxRateEx = 2000000000;
    bDigitalPanel = 0;
    bDigitalOn = 0;
    bDigitalMode = 0;
    dbDigitalHeight = 0.25;
    dbDigitalPos = 2.0;
    bBusPanel = 0;
    dbBusHeight = 0.25;
    dbBusPos = -2.0;
    i64DigitalLevel1 = 1600000;
    i64DigitalLevel2 = 1600000;
    listDigitalLine.clear();
    for (int n = 0; n < 8; ++n)
        listDigitalLine.append(DefaultDigitalLine(n));
    listBus.clear();
    // Measurements are marked 2, to be removed, rather than erased here, so the state list keeps
    // its length.
    for (int32_t &state : listMeasState)
        state = 2;
    listFftItem = {CtrlPanelSubItem()};
    listMathItem = {MathItem()};
    // The snapshot must follow the assignments above, as it copies the rate, length, trigger and
    // digital settings just reset.
    SaveState(0);
    bPersistSaved = 0;
    iSavedFlags = 0;
    // Comes after the resets because the tables depend on the ADC bits, mode flags, channel words
    // and i64MaxRateEx.
    UpdateRateTables();
    return ChangeFlag::kAll;
}

// Takes a snapshot of the acquisition settings. The horizontal position comes from the caller, not
// from i64HorzPos, so the two may differ.
void CtrlPanelParam::SaveState(int64_t horzPos)
{
    i64SavedRate = i64SampleRate;
    i64SavedLength = i64RecordLength;
    i64SavedHorzPos = horzPos;
    bSavedProtocolTrig = bProtocolTrig;
    iSavedTrigType = iTrigType;
    iSavedAdcBits = iAdcBits;
    bSavedDigitalOn = bDigitalOn;
}

bool CtrlPanelParam::IsEVRunning() const
{
    return (uModeFlags & ModeFlag::kValidation) && (uModeFlags & ModeFlag::kValidationFreeRun);
}

// Replaces the low byte of the mode flags with 1 or 0 and keeps the upper 24 bits. With 0x1200 in
// the upper bits the result is 0x1201 when paused and 0x1200 otherwise, so a caller must test the
// low byte, not the whole value.
uint32_t CtrlPanelParam::EVPauseState() const
{
    const bool paused = (uModeFlags & ModeFlag::kValidation) && (uModeFlags & ModeFlag::kValidationPaused);
    return (uModeFlags & ~0xFFu) + (paused ? 1 : 0);
}

// The object at the type's position in the lists. A type list loaded from a file may be in
// another order than the objects of the running program: the object that reports the type
// then answers instead of the one at that position, and none answers when no object reports it.
TrigParam *CtrlPanelParam::GetTrigParam() const
{
    // The low 13 bits carry the type id: 0x2005 looks up type 5.
    const int id = iTrigType & 0x1fff;
    const int at = listTrigType.indexOf(id);
    if (at < 0 || at >= listTrigParam.size())
        return nullptr;
    TrigParam *trig = listTrigParam[at].get();
    // The position is trusted only if the object confirms its type; a null entry also leads to the
    // search below. The pointer returned remains owned by the list entry.
    if (trig && trig->GetTypeId() == id)
        return trig;
    for (const TrigParamPtr &other : listTrigParam) {
        if (other && other->GetTypeId() == id)
            return other.get();
    }
    return nullptr;
}

// The flag bit means off, so a word without it counts as on. Indexes outside the channel range
// answer false, which lets callers pass an unchecked index.
bool CtrlPanelParam::IsChannelOn(int ch) const
{
    return ch >= 0 && ch < kChannels && !(uint64_t(i64ChannelWord[ch]) & kChannelOff);
}

int64_t CtrlPanelParam::RawVoltDiv(int ch) const
{
    if (ch < 0 || ch >= kChannels)
        return 0;
    // Takes the probe factor back out of the scale: with the defaults, 1000000 / 10.0 gives
    // 100000.
    return TruncToI64(double(i64VoltDiv[ch]) / dbProbeFactor[ch]);
}

// Falls back to the first channel that is on when the selected one is off: with 2 selected and
// only 1 and 3 on, the answer is 1. A selection outside the channel range is returned unchanged,
// and so is an off channel when none is on, so the result is not sure to be a usable index.
int CtrlPanelParam::ActiveChannel() const
{
    if (iCurChannel < 0 || iCurChannel >= kChannels || IsChannelOn(iCurChannel))
        return iCurChannel;
    const int n = std::min(kChannels, iChannelCount);
    for (int ch = 0; ch < n; ++ch) {
        if (IsChannelOn(ch))
            return ch;
    }
    return iCurChannel;
}

QList<int> CtrlPanelParam::GetShownChannels() const
{
    QList<int> shown;
    const int n = std::min(kChannels, iChannelCount);
    for (int ch = 0; ch < n; ++ch) {
        // A mask of 0 places the channel in no panel, so being on is not enough.
        if (IsChannelOn(ch) && iPanelMask[ch] != 0)
            shown.append(ch);
    }
    return shown;
}

// Groups of channelCount / groupCount consecutive channels; a channel count below the group
// count makes every group one channel wide.
int CtrlPanelParam::MaxChannelsPerGroup() const
{
    if (iGroupCount <= 0)
        return 0;
    // With 8 channels in 4 groups, perGroup is 2; if channels 0, 1 and 5 are on, the groups hold
    // 2, 0, 1 and 0 active channels and the result is 2.
    const int perGroup = std::max(1, iChannelCount / iGroupCount);
    const int n = std::min(kChannels, iChannelCount);
    int most = 0, inGroup = 0;
    for (int ch = 0; ch < n; ++ch) {
        if (ch % perGroup == 0)
            inGroup = 0;
        if (IsChannelOn(ch))
            most = std::max(most, ++inGroup);
    }
    return most;
}

bool CtrlPanelParam::IsShownInPanel(int panel, int set) const
{
    if (set < 0 || set >= kPanels)
        return false;
    const int ch = cCursorSource[set] == -1 ? iCurChannel : cCursorSource[set];
    if (ch < 0 || ch >= kChannels)
        return false;
    // The mask keeps the shift below 32, where it is defined; panel 32 thus tests the same bit as
    // panel 0.
    return uint32_t(iPanelMask[ch]) & (1u << (uint32_t(panel) & 31));
}

// Returns the record lengths that fit the memory under the current settings. It trims a copy, so
// listRecordLength keeps the full choice for the next call, and the result is empty if even the
// shortest length does not fit.
QList<int64_t> CtrlPanelParam::GetRecordLengthList() const
{
    QList<int64_t> lengths = listRecordLength;
    const int n = MaxChannelsPerGroup();
    int interleave = n == 2 ? 2 : n == 3 || n == 4 ? 4 : 1;
    // These resolutions use the quarter share even with a single active channel.
    if (iAdcBits >= 13 || (iAdcBits == 12 && i64SampleRate < 125000000))
        interleave = 4;
    // Any resolution other than 8 bits counts as 16 bits per sample. A memory size of 8000000000
    // at 8 bits with two active channels in a group gives 500000000 samples, and 250000000 once
    // the digital lines are on.
    int64_t limit = i64MemorySize / (iAdcBits == 8 ? 8 : 16) / interleave;
    if (bDigitalOn)
        limit /= 2;
    if (uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))
        limit = std::min<int64_t>(limit, 10000000);
    // Trimming from the end relies on listRecordLength being in ascending order.
    while (!lengths.isEmpty() && lengths.last() > limit)
        lengths.removeLast();
    return lengths;
}

bool CtrlPanelParam::DisplayDiffers(const CtrlPanelParam &o) const
{
    // Comparing the sizes first keeps the row index below valid for both lists.
    if (listDigitalLine.size() != o.listDigitalLine.size())
        return true;
    for (int i = 0; i < kChannels; ++i) {
        if (dbPosition[i] != o.dbPosition[i] || i64VoltDiv[i] != o.i64VoltDiv[i] || iPanelMask[i] != o.iPanelMask[i])
            return true;
    }
    if (bDigitalMode != o.bDigitalMode || bDigitalOn != o.bDigitalOn || iPersistLevel != o.iPersistLevel ||
        i64HorzPos != o.i64HorzPos || i64TimeDiv != o.i64TimeDiv || iCurChannel != o.iCurChannel ||
        iParam1017 != o.iParam1017 || iPanelCount != o.iPanelCount || iDisplayLayout != o.iDisplayLayout)
        return true;
    for (int r = 0; r < listDigitalLine.size(); ++r) {
        // The whole record is compared, including bytes of a name after its terminator.
        if (std::memcmp(&listDigitalLine[r], &o.listDigitalLine[r], sizeof(LA_CH_SETTING)) != 0)
            return true;
    }
    return false;
}

// The screen starts five divisions left of the trigger; s is the first sample on it.
double CtrlPanelParam::TimeToPixel(int width, int64_t t, int64_t rate, int64_t origin) const
{
    if (width <= 0 || rate <= 0 || i64TimeDiv == 0)
        return 0.0;
    // The period is cut to a whole time unit. A rate above kPs would make it 0, so that case
    // returns before the division below.
    const int64_t period = TruncToI64(double(kPs) / double(rate));
    if (period == 0)
        return 0.0;
    // Here t counts from sample 0 of the record and origin is the trigger's sample index. With
    // 100000000 per division, position 0, period 100000 and origin 5000, first is -5000 + 5000 =
    // 0; at width 1000 a pixel covers 1000000, so t = 500000000 lands on pixel 500, mid-screen.
    const int64_t first = TruncToI64(double(SatSub(SatMul(-5, i64TimeDiv), i64HorzPos)) / double(period) + double(origin));
    return double(SatSub(t, SatMul(first, period))) / (10.0 * double(i64TimeDiv) / double(width));
}

int64_t CtrlPanelParam::PixelToTime(int width, int x, int64_t rate, int64_t origin) const
{
    if (width <= 0 || rate <= 0)
        return 0;
    const int64_t period = TruncToI64(double(kPs) / double(rate));
    if (period == 0)
        return 0;
    // Must stay the same expression as in TimeToPixel, so that both start from the same left edge
    // and undo each other up to rounding.
    const int64_t first = TruncToI64(double(SatSub(SatMul(-5, i64TimeDiv), i64HorzPos)) / double(period) + double(origin));
    // The offset within the screen keeps its fraction of a sample, so the time is not snapped to
    // the sample grid. With the values used in TimeToPixel, pixel 500 is 5000 periods, giving
    // 500000000 again.
    return TruncToI64((double(first) + (10.0 * double(i64TimeDiv) / double(width) * double(x)) / double(period)) *
                      double(period));
}

// Rebuilds both rate lists from the resolution, active channels and mode flags, and needs calling
// again when one of these changes. Without a group count the old lists stay.
void CtrlPanelParam::UpdateRateTables()
{
    if (iGroupCount <= 0)
        return;
    listSampleRate.clear();
    listSampleRateEx.clear();
    const int need = MaxChannelsPerGroup();
    const ResolutionInfo *mode = nullptr;
    // The first match wins, so the order of listResolution decides between entries that both
    // qualify. If no entry supports enough channels, the loop below accepts the first with the
    // right bit count.
    for (const ResolutionInfo &r : listResolution) {
        if (r.iAdcBits == iAdcBits && r.sMaxChannels >= need) {
            mode = &r;
            break;
        }
    }
    for (int i = 0; !mode && i < listResolution.size(); ++i) {
        if (listResolution[i].iAdcBits == iAdcBits)
            mode = &listResolution[i];
    }
    if (!mode) {
        // With no entry for the bit count, one fixed rate is offered and listSampleRateEx stays
        // empty.
        listSampleRate = {200000000};
        return;
    }
    const bool roll = uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const int64_t f = roll ? 1000000 : mode->i64MaxRate;
    const int64_t limit = roll ? 1000000 : std::min(i64MaxRateEx, mode->i64MaxRateEx);
    const bool twice = !roll && (mode->ucFlags & ResolutionInfo::kRateDouble);
    const bool fourTimes = !roll && (mode->ucFlags & ResolutionInfo::kRateQuadruple);
    auto add = [this](int64_t rate) {
        if (!listSampleRate.contains(rate))
            listSampleRate.append(rate);
    };
    // The 1-2.5-5 steps that divide the top rate, tested while 10·v stays below it.
    if (f > 10) {
        for (int64_t v = 1; v <= (f - 1) / 10; v *= 10) {
            for (int64_t m : {10, 25, 50}) {
                const int64_t rate = m * v;
                // Only whole divisions of the top rate are offered: for 1250000000, 250000000
                // passes (a fifth) while 500000000 does not (2.5). Half the top rate, 625000000,
                // is no such step and is added separately.
                if (rate <= f && f % rate == 0)
                    add(rate);
            }
        }
    }
    add(f);
    add(f / 2);
    if (twice)
        add(SatMul(f, 2));
    if (fourTimes)
        add(SatMul(f, 4));
    // The rates were added out of order, and the code below takes the last entry as the highest.
    std::sort(listSampleRate.begin(), listSampleRate.end());
    listSampleRateEx = listSampleRate;
    const int64_t top = listSampleRate.last();
    for (int64_t k : {2, 4, 8, 16})
        listSampleRateEx.append(SatMul(top, k));
    // The list ascends, so cutting from the end removes what exceeds the limit. In roll or stream
    // mode top and limit are both 1000000, so all four multiples go and the two lists match.
    while (!listSampleRateEx.isEmpty() && listSampleRateEx.last() > limit)
        listSampleRateEx.removeLast();
}

// Sets the counts before rebuilding the rates, because MaxChannelsPerGroup reads them. It
// overwrites earlier panel assignments: channels below the count appear in every panel, the rest
// in none.
void CtrlPanelParam::SetChannelLayout(int groupCount, int channelCount)
{
    iChannelCount = channelCount;
    iGroupCount = groupCount;
    for (int i = 0; i < kChannels; ++i)
        iPanelMask[i] = i < channelCount ? -1 : 0;
    UpdateRateTables();
}
