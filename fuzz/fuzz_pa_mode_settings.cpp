// The mode settings of a stored parameter block (bytes 276-399 of its header, as a project file
// or the settings archive holds them) on any bytes, loaded by an offscreen mode dialog and its
// three pages, then stored again. The first input byte picks how the dialog ends: OK, Default
// and OK, or Cancel; the rest are the record's bytes from offset 276.
//
// Whatever the record held, an OK stores values within the controls' ranges (flags 0 or 1,
// percentages 1-100, a trigger position of the list, waits 1-300 s ...) and a Cancel changes
// only what loading corrects: the usable memory, the trigger position and the wait. No byte
// outside the record is ever touched.
#include "apps/mixscope/protocol/modes/PAConfigDlg.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "fuzz/FuzzWidgets.h"

#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace MS = PAModeSettings;

namespace {

constexpr int kBlockSize = 464;
constexpr int kFirst = MS::kOperatingMode;
constexpr int kLast = MS::kBytesNeeded;   // one past the record
constexpr int kUsableKB = 3 * 1024 * 1024;

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

bool IsFlag(const uint8_t *b, int offset) { return b[offset] == 0 || b[offset] == 1; }
bool Within(const uint8_t *b, int offset, int32_t low, int32_t high)
{
    const int32_t v = MS::Int(b, offset);
    return v >= low && v <= high;
}

void Click(PAConfigDlg &dialog, const char *name)
{
    QPushButton *b = dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    Require(b != nullptr);
    b->click();
}

// Bytes other than the record's own and the few given stay as they were.
void RequireUnchangedBut(const std::vector<uint8_t> &before, const std::vector<uint8_t> &after,
                         std::initializer_list<int> fields, bool recordFree)
{
    for (int i = 0; i < kBlockSize; ++i) {
        const bool inRecord = (i >= kFirst && i < 356) || (i >= 392 && i < kLast);
        if (recordFree && inRecord)
            continue;
        bool excused = false;
        for (int f : fields)
            excused = excused || (i >= f && i < f + 4);
        if (!excused && before[size_t(i)] != after[size_t(i)])
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_pa_mode_settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<uint8_t> block(kBlockSize, 0);
    PAParamBlock::Put<uint32_t>(block.data(), PAParamBlock::kProtocolId, 2240);
    cProtocolParam::ResetHeader(block.data(), kBlockSize, true);
    std::memcpy(block.data() + kFirst, data + 1, std::min<size_t>(size - 1, kLast - kFirst));
    const std::vector<uint8_t> before = block;
    const int ending = data[0] % 3;
    {
        PAConfigDlg dialog(block.data(), kUsableKB);
        if (ending == 1)
            Click(dialog, "bnDefault");
        Click(dialog, ending == 2 ? "bnCancel" : "bnOK");
        Require(dialog.result() == (ending == 2 ? QDialog::Rejected : QDialog::Accepted));
    }
    const uint8_t *b = block.data();
    Require(MS::Int(b, MS::kUsablePcMemoryKB) == kUsableKB);
    Require(Within(b, MS::kMTWaitSeconds, 1, 300));
    Require(Within(b, MS::kMTTriggerPosition, 1, INT32_MAX));
    if (ending == 2) {
        RequireUnchangedBut(before, block, {MS::kUsablePcMemoryKB, MS::kMTTriggerPosition, MS::kMTWaitSeconds}, false);
        return 0;
    }
    // What the dialog never writes.
    RequireUnchangedBut(before, block, {}, true);
    Require(MS::Int(b, MS::kPCRamLimitPercent) == MS::Int(before.data(), MS::kPCRamLimitPercent));
    Require(std::memcmp(b + 308, before.data() + 308, 4) == 0);
    Require(b[MS::kPCRamLimit] == 0 && b[MS::kMTRepeat] == 0);
    Require(Within(b, MS::kOperatingMode, 0, 2));
    for (int flag : {MS::kRTRepeat, MS::kRTDeviceRamLimit, MS::kLineLimit, MS::kLogProcessAfterStop,
                     MS::kMTDeviceRamLimit})
        Require(IsFlag(b, flag));
    Require(Within(b, MS::kRTRepeatTimes, 0, 100000));
    Require(Within(b, MS::kMTRepeatTimes, 0, 100000));
    Require(Within(b, MS::kRTDeviceRamPercent, 1, 100));
    Require(Within(b, MS::kMTDeviceRamPercent, 1, 100));
    Require(Within(b, MS::kLineLimitMode, 0, 2));
    if (MS::Int(b, MS::kLineLimitMode) == 0)
        Require(Within(b, MS::kLineLimitCustom, MS::kMinimumLineLimit, MS::kMaximumLineLimit));
    else
        Require(MS::Int(b, MS::kLineLimitCustom) == MS::Int(before.data(), MS::kLineLimitCustom));
    Require(Within(b, MS::kLogSplitSize, 0, 5));
    const int32_t position = MS::Int(b, MS::kMTTriggerPosition);
    Require(position == 1 || (position % 10 == 0 && position >= 10 && position <= 100));
    Require(Within(b, MS::kMTWaitMode, 0, 1));
    Require(Within(b, MS::kMTTriggeredAction, 0, 2));
    if (ending == 1) {
        // Default puts every control to its default; OK stores them so, mode and limits alike.
        Require(MS::Int(b, MS::kMTTriggerPosition) == 50 && MS::Int(b, MS::kMTWaitSeconds) == 1);
        Require(!MS::Flag(b, MS::kRTRepeat) && MS::Int(b, MS::kRTDeviceRamPercent) == 50);
        Require(MS::Int(b, MS::kLineLimitCustom) == 1000000 && MS::Int(b, MS::kLineLimitMode) == 0);
    }
    return 0;
}
