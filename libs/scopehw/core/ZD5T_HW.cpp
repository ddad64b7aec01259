// ZD5T_HW: construction and bring-up, the numbered parameters and the watchdog.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/DeviceLock.h"
#include "libs/scopehw/scopehw.h"

#include "libs/scopehw/calibration/TekAFG.h"

#include "common/controller/IdentityCodec.h"
#include "common/scope/TrigParam.h"
#include "libs/scopehw/core/cUSB3.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>

namespace scopehw {

namespace {

// One vertical range as the front-end word encodes it. Gain alone is ambiguous: gain 0 stands for
// 10000000, 1000000 or 100000 depending on the attenuator, so both codes must be compared.
struct VoltDivRow
{
    int32_t voltDiv;
    uint16_t gain;
    uint16_t attenuator;
};
const VoltDivRow kVoltDivRows[12] = {{10000000, 0, 2}, {5000000, 2, 2}, {2000000, 5, 2}, {1000000, 0, 1},
                                     {500000, 2, 1},   {200000, 5, 1},  {100000, 0, 0},  {50000, 2, 0},
                                     {20000, 5, 0},    {10000, 7, 0},   {5000, 10, 0},   {2000, 13, 0}};

// Reads the caller's untyped value without needing alignment. The pointer must be non-null and
// cover sizeof(T) bytes, so T has to match what the parameter id expects.
template <typename T> T valueAs(const void *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

int popcount4(uint32_t m)
{
    return static_cast<int>(std::bitset<4>(m & 0xFu).count());
}

// Bits 16-20 of the control word halve a 2^32-bit memory, and the last shift turns bits into
// bytes. Code 0 gives 536870912 and code 4 gives 33554432.
int64_t memoryBytes(uint32_t control)
{
    return static_cast<int64_t>((uint64_t(1) << 32) >> ((control >> 16) & 0x1Fu) >> 3);
}

} // namespace

// Matches the gain in bits 0-3 and the attenuator in bits 14-15, ignoring the coupling and
// bandwidth bits between them. 0x8002 has gain 2 and attenuator 2, which is row 1. A pair outside
// the table gives -1.
int VoltDivRowOf(uint16_t frontEnd)
{
    for (int r = 0; r < 12; ++r)
        if ((frontEnd & 0xFu) == kVoltDivRows[r].gain && (frontEnd >> 14) == kVoltDivRows[r].attenuator)
            return r;
    return -1;
}

// An invalid row, including the -1 from VoltDivRowOf, gives 0, which is no real range.
int32_t VoltDivOfRow(int row)
{
    return row >= 0 && row < 12 ? kVoltDivRows[row].voltDiv : 0;
}

// Here 0 is also a real code, used by rows 6 to 11, so a caller that must tell an invalid row
// apart has to check the row first.
uint16_t AttenuatorOfRow(int row)
{
    return row >= 0 && row < 12 ? kVoltDivRows[row].attenuator : 0;
}

// As with the attenuator, 0 is ambiguous: rows 0, 3 and 6 use it too.
uint16_t GainCodeOfRow(int row)
{
    return row >= 0 && row < 12 ? kVoltDivRows[row].gain : 0;
}

// Defaults are filled in before the first device access, so the object is usable even where a
// device step fails. A null usb gives a demo instrument and skips all device access.
ZD5T_HW::ZD5T_HW(cUSB3 *usb, uint32_t device, QString workFolder)
    : usb_(usb), device_(device), workFolder_(std::move(workFolder))
{
    SetDefaultRegisterImage(sent_);
    SetDefaultRegisterImage(live_);
    // The 7-bit index acts as a signed step of 1/8192 around 1.0: 0 and 127 both give 1.0, 63
    // gives about 1.0077 and 64 about 0.9923.
    for (int i = 0; i < 128; ++i)
        fineGainFactor_[i] = i < 64 ? 1.0 + i / 8192.0 : 1.0 - (127 - i) / 8192.0;
    for (CalibrationRecord &r : cal_)
        DefaultCalibrationRecord(r, false);
    if (!usb_) {
        modelCode_ = 19;
        probeType_ = 19;
        demo_.reset(new DemoState);
        return;
    }
    // Both images get the identification words, so they remain in place whichever image is written
    // later. If the record cannot be read, the default words stay and bring-up goes on.
    if (readDeviceRecord()) {
        for (RegisterImage *img : {&sent_, &live_}) {
            img->setU64(reg::IdWord1, idWords_[0]);
            img->setU64(reg::IdWord2, idWords_[1]);
        }
    }
    LoadFpgaImage(0, false, 0, false, true);
    BringUpCalibration();
    ReadTemperature();
    productId_ = static_cast<int>(usb_->GetModelId(device_));
    // Of the ids CreateForDevice admits, 502, 552 and 553 take the default code.
    switch (productId_) {
    case 500: case 550: modelCode_ = 18; break;
    case 501: case 503: case 551: modelCode_ = 17; break;
    case 504: case 554: modelCode_ = 19; break;
    default: modelCode_ = 16; break;
    }
    if (stackPosition_ == 0)
        checkLogicProbe();
    patternTable_ = false;
}

ZD5T_HW::~ZD5T_HW() = default;

// Opens the device before asking for its model id and returns null for an id outside 500-504 and
// 550-554. The caller owns the result, which keeps the usb pointer without owning it.
std::unique_ptr<ZD5T_HW> ZD5T_HW::CreateForDevice(cUSB3 *usb, uint32_t device, const QString &workFolder)
{
    if (!usb)
        return nullptr;
    usb->OpenDevice(device);
    const uint64_t id = usb->GetModelId(device);
    if (!((id >= 500 && id <= 504) || (id >= 550 && id <= 554)))
        return nullptr;
    return std::unique_ptr<ZD5T_HW>(new ZD5T_HW(usb, device, workFolder));
}

void ZD5T_HW::checkLogicProbe()
{
    // Identified at bring-up; its thresholds follow at the first poll with the analyser on.
    uint32_t status[32] = {};
    // Bits 12 and 13 must both be set; one alone does not count as a probe.
    if (readStatus(status) && (status[0] & 0x3000u) == 0x3000u) {
        probeSeen_ = true;
        IdentifyLogicProbe();
    }
}

// The 256-byte device record at EEPROM 1024, through the identity codec the manager shares: its
// 16-byte block gives the two identification words.
bool ZD5T_HW::readDeviceRecord()
{
    uint8_t raw[256] = {};
    // A failed read is tried once more; two failures give up and leave idWords_ unchanged.
    if (!usb_->ReadEepromBlock(device_, 1024, raw, sizeof raw, true)
        && !usb_->ReadEepromBlock(device_, 1024, raw, sizeof raw, true))
        return false;
    PA_EEP_IDENTITY record;
    if (!jxctl::decodeIdentity(raw, record) || !jxctl::applyCopies(record))
        return false;
    // Widening before the shift keeps the upper half: calA = 1 and calB = 2 give 0x200000001.
    idWords_[0] = uint64_t(record.calA) | uint64_t(record.calB) << 32;
    idWords_[1] = uint64_t(record.calC) | uint64_t(record.calD) << 32;
    return true;
}

// Expires when bit 0 of the last sent control word is set and the link has been idle for more than
// 1000 ms. An instrument without a link does not expire.
bool ZD5T_HW::IsWatchDogExpired() const
{
    return sent_.bit(reg::Control, 0) && usb_ && usb_->msSinceTransfer() > 1000;
}

// Brings the device back to its last committed state: it reloads the image recorded as loaded,
// then writes sent_. Changes still pending in live_ are not part of this and wait for a commit.
// The image has to come first, and the register write is skipped if it fails.
bool ZD5T_HW::ReconnectDevice(uint32_t device)
{
    device_ = device;
    if (!LoadFpgaImage(resolutionMode_, logicLoaded_, protocolId_, rollImage_, false))
        return false;
    if (!WriteRegisterImage(sent_))
        return false;
    armed_ = false;
    return true;
}

// The ids listed first are dispatched without the lock, so they cannot count on the caller's side
// holding it. Other ids run with the link and stateMutex_ held for the whole call, which covers
// the helpers they reach, such as commit and setChannelParam.
bool ZD5T_HW::SetParam(uint32_t id, const void *value)
{
    switch (id) {
    case DsoHwParam::kRunCalibration: case DsoHwParam::kScanLogicThresholds: case DsoHwParam::kSignalPathCompensation:
    case DsoHwParam::kAdcFineGainCompensation: case DsoHwParam::kClockDebugImage: case DsoHwParam::kMemoryTest:
        return applyParam(id, value);
    default: {
        const DeviceLock guard(usb_, stateMutex_);
        return applyParam(id, value);
    }
    }
}

// Splits an id into a setting in the low 16 bits and a channel in bits 16-17, then edits live_ or
// runs an action. The result is not a plain success flag: kCommit and kTrigger, for example, do
// their work and return false.
bool ZD5T_HW::applyParam(uint32_t id, const void *value)
{
    namespace P = DsoHwParam;
    const uint32_t low = id & 0xFFFFu;
    // The settings ids take a value, except the commit and kNoEffect: a missing one is refused.
    const bool setting = (id >> 16) < 4 && low >= P::kSampleRate && low <= P::kDemoOffset;
    if (!value && ((setting && low != P::kNoEffect && low != P::kCommit) || id == P::kStackPosition || id == P::kClockDebugImage))
        return false;
    const int ch = static_cast<int>((id >> 16) & 3u);
    if (low >= P::kChCoupling && low <= P::kChPositionCode)
        return setChannelParam(low, ch, value);
    if (low >= P::kDemoOn && low <= P::kDemoOffset) {
        // Demo settings need the demo state, which the constructor creates when there is no link.
        if (!demo_ || !value)
            return false;
        DemoState::Channel &c = demo_->channel[ch];
        switch (low) {
        case P::kDemoOn: c.enable = valueAs<uint8_t>(value); break;
        case P::kDemoKind: c.kind = valueAs<int32_t>(value); break;
        case P::kDemoFrequency: c.frequency = valueAs<int64_t>(value); break;
        case P::kDemoAmplitude: c.amplitude = valueAs<int64_t>(value); break;
        default: c.offset = valueAs<int64_t>(value); break;
        }
        demoArrived_[ch] = true;
        return true;
    }
    // The base rate follows the resolution pending in live_. Set kAdcBits before kSampleRate and
    // kTrigHoldoff, since changing it later does not recompute their registers here.
    const double B = BaseAdcRate(live_.resolutionCode());
    switch (low) {
    case P::kSampleRate: {
        const int64_t rate = valueAs<int64_t>(value);
        if (rate <= 0)
            return false;
        sampleRate_ = rate;
        // The register holds the divisor minus one: a base of 1e9 and a rate of 2.5e8 give 3. A
        // rate above the base gives 0.
        const int32_t dec = B >= double(rate) ? static_cast<int32_t>(B / double(rate) - 1) : 0;
        live_.setU32(reg::Decimation, static_cast<uint32_t>(dec));
        live_.setU32(reg::DecimationCopy, static_cast<uint32_t>(dec));
        live_.setBit(reg::Control, 26, B >= double(rate));
        // Bits 11-12 carry the whole multiple of the base rate: 0 below it, 1 at it, 2 at twice
        // the rate. Bit 26 marks the rates at or below the base.
        live_.setBits(reg::Control, 11, 2, static_cast<uint32_t>(static_cast<int64_t>(double(rate) / B) & 3));
        return true;
    }
    case P::kRecordLength: {
        const int32_t length = valueAs<int32_t>(value);
        // With the initial image loaded, a new length marks the image dirty, so the next commit
        // reloads it.
        if (length != requestedDepth_ && initialImage_)
            imageDirty_ = true;
        requestedDepth_ = length;
        return true;
    }
    case P::kTimeScale: timeScale_ = valueAs<int64_t>(value); return true;
    case P::kNoEffect: return true;
    case P::kAcquireMode:
        acquireMode_ = valueAs<int32_t>(value);
        live_.setBits(reg::TriggerMode, 24, 4, acquireMode_ == 1024 ? 0xFu : 0u);
        return true;
    case P::kAdcBits: {
        static const int kBits[5] = {8, 12, 14, 15, 16};
        const int bits = valueAs<int32_t>(value);
        // The position in the table is the register code: 14 bits gives 2. A width not listed
        // gives 5 and is refused before live_ changes.
        const int code = static_cast<int>(std::find(kBits, kBits + 5, bits) - kBits);
        if (code == 5)
            return false;
        live_.setBits(reg::Control, 21, 3, static_cast<uint32_t>(code));
        return true;
    }
    case P::kExternalSync:
        externalSync_ = valueAs<int32_t>(value) != 0;
        // Both bits are raised whatever the value; commit sets them again from stackPosition_ and
        // externalSync_.
        live_.setBit(reg::Control, 4, true);
        live_.setBit(reg::Control, 15, true);
        return false;
    case P::kAcquisitionFlags: {
        const uint32_t flags = valueAs<uint32_t>(value);
        // Segmented mode needs both 0x100 and 0x2, and it overrides what each means alone: 0x102
        // is segmented, 0x2 is roll and 0x100 sets bit 31.
        const bool seg = (flags & 0x102u) == 0x102u;
        const bool roll = (flags & 2u) && !seg;
        const bool flag31 = (flags & 0x100u) && !seg;
        const bool historyNow = (flags >> 10) & 1u;
        // The comparison must come before the bits below are rewritten, or no change would be
        // seen. A change makes commit reload the image.
        captureModeChanged_ = live_.bit(reg::TriggerMode, 30) != roll || live_.bit(reg::TriggerMode, 12) != seg
                              || historyNow != history_;
        if (seg) {
            live_.setBits(reg::TriggerMode, 30, 2, 0);
            live_.setBit(reg::TriggerMode, 12, true);
        } else if (roll) {
            live_.setBit(reg::TriggerMode, 12, false);
            live_.setBits(reg::TriggerMode, 30, 2, 3);
        } else {
            live_.setBit(reg::TriggerMode, 12, false);
            live_.setBits(reg::TriggerMode, 30, 2, 0);
            live_.setBit(reg::TriggerMode, 31, flag31);
        }
        segmented_ = seg;
        externalSync_ = flags & 1u;
        history_ = historyNow;
        return false;
    }
    case P::kGroupCount: groupCount_ = valueAs<int32_t>(value); return false;
    case P::kMaxChannelsOn: {
        const int n = valueAs<int32_t>(value);
        const uint32_t m = live_.channelMask();
        uint32_t out = m;
        // A lone channel gains its neighbour, wrapping round: mask 8 becomes 9. The popcount test
        // also keeps __builtin_ctz away from zero, for which it is undefined.
        if (n == 2 && popcount4(m) == 1) {
            const int c = __builtin_ctz(m);
            out = m | 1u << ((c + 1) & 3);
        } else if (n == 3 || n == 4) {
            out = 0xF;
        }
        live_.setBits(reg::Control, 28, 4, out);
        return false;
    }
    case P::kCommit: commit(); return false;
    case P::kDigitalOn: {
        const bool on = valueAs<int32_t>(value) != 0;
        // Turning the analyser on or off needs another image, so commit is told to reload. Bit 14
        // of the trigger mode holds the inverse of the switch.
        if (on != live_.logic())
            imageDirty_ = true;
        live_.setBit(reg::Control, 13, on);
        live_.setBit(reg::TriggerMode, 14, !on);
        live_.setU32(reg::Reg116, live_.u32(reg::Reg116) | 0xFu);
        return false;
    }
    case P::kDigitalRate: {
        int64_t rate = valueAs<int64_t>(value);
        if (rate == 0)
            return false;
        logicRate_ = rate;
        uint32_t halvings = 0;
        // Counts the halvings needed to reach 250000000 or less: 1000000000 takes two. The count
        // goes into the bits kSampleRate also writes, so whichever call comes later decides them.
        while (rate > 250000000) {
            rate /= 2;
            ++halvings;
        }
        live_.setBits(reg::Control, 11, 2, halvings & 3u);
        return false;
    }
    case P::kDigitalLevel1: case P::kDigitalLevel2: {
        // Kept whatever the probe: a probe identified later gets the user's thresholds.
        const int group = int(low - P::kDigitalLevel1);
        const int64_t mv = valueAs<int64_t>(value);
        // The old threshold must still be in place for this test, which sends a level to the probe
        // when it differs.
        if (live_.logic() && mv != thresholds_[group] && probeReady_)
            SetLogicThreshold(group, mv);
        thresholds_[group] = mv;
        return false;
    }
    case P::kDigitalMode: live_.setBit(reg::TriggerMode, 28, valueAs<int32_t>(value) != 0); return false;
    case P::kTrigger:
        ConvertTriggerSettings(static_cast<const TrigParam *>(value));
        return false;
    case P::kTrigWait: {
        const int w = valueAs<int32_t>(value);
        live_.setBit(reg::Control, 10, w == 1 || w == 2);
        return true;
    }
    case P::kTrigHoldoff: {
        // The holdoff is counted in base-rate periods in picoseconds: at 1e9 a tick is 1000, so
        // 5000000 becomes 5000. The fallback to 1 avoids a division by zero.
        const int64_t tick = static_cast<int64_t>(1e12 / B);
        live_.setU32(reg::Holdoff, static_cast<uint32_t>(valueAs<int64_t>(value) / (tick > 0 ? tick : 1)));
        return true;
    }
    case P::kHorzPos: setHorizontalPosition(valueAs<int64_t>(value)); return true;
    case P::kTrigCoupling: {
        const int c = valueAs<int32_t>(value);
        // Coupling 3 leaves the two selection bits at 0 and works through the hysteresis instead,
        // doubled from 768 to 1536.
        live_.setBits(reg::TriggerCoupling, 30, 2, c == 1 ? 1u : c == 2 ? 2u : 0u);
        live_.setU16(reg::Hysteresis, c == 3 ? 1536 : 768);
        return true;
    }
    default: break;
    }
    switch (id) {
    case P::kRunCalibration: {
        SourceFn fn = nullptr;
        // The value pointer is itself the callback: its own bits are copied, not what it points
        // to. A null value therefore means a null callback.
        std::memcpy(&fn, &value, sizeof fn);
        lastCalibrationResult_ = RunHardwareCalibration(fn);
        return lastCalibrationResult_ != 0;
    }
    case P::kScanLogicThresholds: ScanLogicThresholds(); return false;
    case P::kSignalPathCompensation: return RunSignalPathCompensation(static_cast<const uint8_t *>(value));
    case P::kAdcFineGainCompensation: return RunAdcFineGainCompensation(static_cast<const uint8_t *>(value));
    case P::kReloadFactoryCalibration:
        return ReloadFactoryCalibration();
    case P::kStackPosition:
        // A new stack position reloads the image at once, from the settings pending in live_,
        // instead of waiting for commit. The probe check follows the load and applies to position
        // 0.
        stackPosition_ = valueAs<int32_t>(value);
        {
            const bool ok = LoadFpgaImage(live_.resolutionCode(), live_.logic(), protocolId_, live_.roll(), true);
            if (stackPosition_ == 0 && usb_)
                checkLogicProbe();
            return ok;
        }
    case P::kDecodeFrameTrailer: {
        WAVE_DATA *w = nullptr;
        // As with the calibration callback, the pointer itself is the argument, here the frame to
        // decode.
        std::memcpy(&w, &value, sizeof w);
        return DecodeFrameTrailer(w);
    }
    case P::kClockDebugImage:
    case P::kMemoryTest:
        return RunDiagnosticCommand(id, value);
    default:
        // The calibration, probe and diagnostic routines answer their own ids.
        return false;
    }
}

// Edits one channel in live_ or in the per-channel fields. The offset code is computed from the
// probe factor, range and position held at that moment, and changing those afterwards does not
// recompute it here. Send them before the offset.
bool ZD5T_HW::setChannelParam(uint32_t which, int ch, const void *value)
{
    namespace P = DsoHwParam;
    switch (which) {
    case P::kChCoupling: {
        uint16_t fe = live_.frontEnd(ch);
        fe = static_cast<uint16_t>(valueAs<int32_t>(value) == 0 ? fe | 0x10u : fe & ~0x10u);
        live_.setFrontEnd(ch, fe);
        return true;
    }
    case P::kChBandwidth: {
        const int bw = valueAs<int32_t>(value);
        if (bw < 0 || bw > 2)
            return false;
        // Both bandwidth bits are cleared first so that two limits cannot be set together; 0
        // leaves them clear.
        uint16_t fe = static_cast<uint16_t>(live_.frontEnd(ch) & ~0x60u);
        if (bw == 1)
            fe |= 0x40u;
        else if (bw == 2)
            fe |= 0x20u;
        live_.setFrontEnd(ch, fe);
        return true;
    }
    case P::kChOn: live_.setBit(reg::Control, 28 + ch, valueAs<int32_t>(value) != 0); return true;
    case P::kChVoltDiv: {
        const int32_t v = valueAs<int32_t>(value);
        if (probe_[ch] == 0.0)
            return false;
        // The table describes the range at the input, so the probe factor is divided out: 10000000
        // with a probe of 10 gives 1000000, row 3. The result must match a row exactly, otherwise
        // nothing changes.
        const int32_t d = static_cast<int32_t>(v / probe_[ch]);
        const VoltDivRow *row = std::find_if(std::begin(kVoltDivRows), std::end(kVoltDivRows),
                                             [d](const VoltDivRow &r) { return r.voltDiv == d; });
        if (row == std::end(kVoltDivRows))
            return false;
        uint16_t fe = live_.frontEnd(ch);
        // 0xC00F covers the attenuator and gain bits, so coupling and bandwidth keep their
        // settings.
        fe = static_cast<uint16_t>((fe & ~0xC00Fu) | row->attenuator << 14 | row->gain);
        live_.setFrontEnd(ch, fe);
        voltDiv_[ch] = v;
        return true;
    }
    case P::kChOffset: case P::kChOffsetVoltage: {
        if (probe_[ch] == 0.0)
            return false;
        const int32_t perDiv = static_cast<int32_t>(voltDiv_[ch] / probe_[ch]);
        if (which == P::kChOffset) {
            offset_[ch] = valueAs<double>(value);
        } else {
            if (perDiv == 0)
                return false;
            // Position code 8000 is the centre and 2000 codes make one division, so 10000 gives
            // 1.0. With perDiv 1000000, a value of 500000 adds 0.5 and the DAC code is made for
            // 1.5 divisions. offset_ keeps just the 1.0.
            const double o = (positionCode_[ch] - 8000) / 2000.0;
            offset_[ch] = o;
            offsetAsVoltage_ = true;
            // In divisions with their fraction: an integer quotient would drop every offset
            // smaller than one division.
            const double divisions = double(valueAs<int64_t>(value)) / perDiv;
            live_.setU16(reg::OffsetDac + 2 * size_t(ch), static_cast<uint16_t>(OffsetToDacCode(ch, perDiv, divisions + o)));
            return true;
        }
        live_.setU16(reg::OffsetDac + 2 * size_t(ch), static_cast<uint16_t>(OffsetToDacCode(ch, perDiv, offset_[ch])));
        return true;
    }
    case P::kChProbe: probe_[ch] = valueAs<double>(value); return true;
    default: positionCode_[ch] = valueAs<int32_t>(value); return true;
    }
}

// Gives the factor by which setHorizontalPosition scales the trigger position. Control bits 9 and
// 8 force a base of 4 or 1; otherwise the enabled channels count, with 3 treated as 4 and 0 as 1.
// Logic and a resolution above 8 bits each double it: two channels with both give 8.
int ZD5T_HW::enabledFactor()
{
    int k;
    if (live_.bit(reg::Control, 9)) {
        k = 4;
    } else if (live_.bit(reg::Control, 8)) {
        k = 1;
    } else {
        // Building an image just to read its channel mask must not disturb the applied depth, so
        // it is saved and put back.
        const int64_t keep = appliedDepth_;
        k = popcount4(BuildRegisterImage().channelMask());
        appliedDepth_ = keep;
        k = k == 3 ? 4 : k == 0 ? 1 : k;
    }
    if (live_.logic())
        k *= 2;
    if (live_.resolutionCode() != 0)
        k *= 2;
    return k;
}

// Splits a position in picoseconds between the trigger position and a delay for what lies beyond
// the record. At 1e9 samples/s with 1000 samples, x = -2000000 is u = -2000: the position stops at
// -500 and the other 1500 samples become D = 1500000. Sample rate, record length and resolution
// must be set first.
void ZD5T_HW::setHorizontalPosition(int64_t x)
{
    int64_t T = static_cast<int64_t>(1e12 / double(sampleRate_));
    if (T <= 0)
        T = 1;
    const int64_t u = x / T;
    const int64_t L = requestedDepth_;
    const int64_t D = u < -L / 2 ? -(L / 2 + u) * T : 0;
    // The stored position is held between 50 seconds before zero and half a record after it.
    triggerPosition_ = std::max<int64_t>(std::min<int64_t>(x, T * L / 2), -50000000000000LL);
    horizontalDelay_ = D;
    const int k = enabledFactor();
    // A negative position is written as two's complement: -500 with k = 1 becomes 0xFFFFFE0C.
    live_.setU32(reg::TriggerPosition, static_cast<uint32_t>(static_cast<int64_t>(k * std::max(-L / 2, u))));
    const int a = live_.resolutionCode();
    const int64_t p = a == 0 ? 1000 : a == 1 ? 2000 : 2500;
    const uint64_t mask36 = (uint64_t(1) << 36) - 1;
    // The delay goes into the low 36 bits in steps of p picoseconds, so 1500000 at 8 bits gives
    // 1500. The upper 28 bits of the field are kept.
    live_.setU64(reg::TriggerDelay, (live_.u64(reg::TriggerDelay) & ~mask36) | (static_cast<uint64_t>(D / p) & mask36));
}

// Sends the pending settings when they need another image or when roll mode stays on. In other
// cases it returns early and the changes stay in live_. The caller holds the lock.
void ZD5T_HW::commit()
{
    live_.setBit(reg::Control, 4, stackPosition_ != 0 || externalSync_);
    live_.setBit(reg::Control, 15, stackPosition_ != 0 || externalSync_);
    // The pending resolution and logic state are compared with what is loaded, so switching back
    // before a commit needs no reload on their account.
    const bool reload = imageDirty_ || captureModeChanged_ || protocolChanged_ || live_.resolutionCode() != resolutionMode_
                        || live_.logic() != logicLoaded_;
    if (reload) {
        busy_ = true;
        armed_ = false;
        LoadFpgaImage(live_.resolutionCode(), live_.logic(), protocolId_, live_.roll(), false);
    } else if (sent_.roll() && live_.roll()) {
        busy_ = true;
        armed_ = false;
    } else {
        return;
    }
    // The registers are built and written after the image load, and sent_ then takes the same
    // image, so queries answer from what was written and not from later edits to live_.
    const RegisterImage built = BuildRegisterImage();
    WriteRegisterImage(built);
    sent_ = built;
    if (reload)
        imageDirty_ = false;
    busy_ = false;
}

// Answers mostly from sent_, the last written state, so a setting that awaits commit does not show
// in the sizes and layout. An unknown id returns false and leaves the value alone.
bool ZD5T_HW::GetParam(uint32_t id, int64_t *value)
{
    if (!value)
        return false;
    const DeviceLock guard(usb_, stateMutex_);
    const uint32_t c = sent_.control();
    const bool roll = sent_.roll();
    const bool seg = sent_.bit(reg::TriggerMode, 12);
    auto analog = [&]() -> int {
        if (live_.bit(reg::Control, 9))
            return 4;
        if (live_.bit(reg::Control, 8))
            return 1;
        return popcount4(c >> 28);
    };
    // The rate code in bits 11-12 costs channels: 0 and 1 give 16, 2 gives 8 and 3 gives 4. With
    // logic off the count is 0.
    auto digital = [&]() -> int {
        if (!(c & (1u << 13)))
            return 0;
        const uint32_t f = (c >> 11) & 3u;
        return f <= 1 ? 16 : f == 2 ? 8 : 4;
    };
    const int64_t depthBytes = static_cast<int64_t>((uint64_t(1) << 32) >> ((c >> 16) & 0x1Fu));
    switch (id) {
    // Roll and segmented reads use a fixed 0x200000 bytes; the segment size below is fixed for
    // roll alone.
    case DsoHwQuery::kReadBytes: *value = roll || seg ? 0x200000 : memoryBytes(c); return true;
    case DsoHwQuery::kSegmentBytes: *value = roll ? 0x200000 : memoryBytes(c); return true;
    case DsoHwQuery::kNoValue: *value = 0; return true;
    case DsoHwQuery::kAnalogChannels: *value = analog(); return true;
    case DsoHwQuery::kDigitalChannels: *value = digital(); return true;
    case DsoHwQuery::kAnalogDepth: {
        // Memory is shared among the channels, then halved for logic and again above 8 bits. Depth
        // code 4 with two channels gives 134217728, with logic 67108864, and at 12 bits 33554432.
        // No channels gives 0 instead of a division by zero.
        const int n = analog();
        int64_t v = n ? depthBytes / n : 0;
        if (digital())
            v /= 2;
        if (sent_.resolutionCode() != 0)
            v /= 2;
        *value = v;
        return true;
    }
    case DsoHwQuery::kDigitalDepth: {
        const int n = digital();
        int64_t v = n ? depthBytes / n : 0;
        if (analog())
            v /= 2;
        *value = v;
        return true;
    }
    case DsoHwQuery::kFrameLayout: *value = FrameLayoutCode(sent_); return true;
    case DsoHwQuery::kConfigTop: *value = c >> 28; return true;
    case DsoHwQuery::kDigitalMask: {
        const int n = digital();
        *value = n == 16 ? 0xFFFF : n == 8 ? 0xFF : n == 4 ? 0xF : 0;
        return true;
    }
    case DsoHwQuery::kFrameSampleBits: *value = FrameSampleBits(sent_); return true;
    // Temperatures are returned in hundredths, cut to a whole number: 45.678 becomes 4567.
    case DsoHwQuery::kDieTemperature: *value = static_cast<int64_t>(dieTemp_ * 100); return true;
    case DsoHwQuery::kBoardTemperature: *value = static_cast<int64_t>(boardTemp_ * 100); return true;
    case DsoHwQuery::kMemorySize: *value = 4294967296LL; return true;
    case DsoHwQuery::kCalibrationState: *value = calibrationState_; return true;
    case DsoHwQuery::kProductId: *value = productId_; return true;
    case DsoHwQuery::kExternalClock: *value = externalClock_ ? 1 : 0; return true;
    case DsoHwQuery::kModelCode: *value = modelCode_; return true;
    case DsoHwQuery::kProbeType: *value = probeType_; return true;
    case DsoHwQuery::kPendingCount: *value = pendingCount_; return true;
    default: return false;
    }
}

// The id decides what type out must point to, and nothing here can check it. The lock is held
// while the result is copied, so a record is not changed halfway by a locked call.
bool ZD5T_HW::GetData(uint32_t id, void *out)
{
    if (!out)
        return false;
    const DeviceLock guard(usb_, stateMutex_);
    switch (id) {
    case DsoHwQuery::kDeviceInfo: *static_cast<_DEV_INFO *>(out) = info_; return true;
    // The logic probe's identity text, empty until a probe is identified.
    case DsoHwQuery::kProbeName: *static_cast<QString *>(out) = probeName_; return true;
    case DsoHwQuery::kStatistics: {
        // This query uses the buffer both ways: bytes 4-7 name the channel on entry, and the
        // record then overwrites them. The channel must be read out before the copy.
        int32_t channel;
        std::memcpy(&channel, static_cast<const uint8_t *>(out) + 4, 4);
        if (!selectStatistics(channel))
            return false;
        std::memcpy(out, &statistics_, sizeof statistics_);
        return true;
    }
    case DsoHwQuery::kResolutionList: {
        auto &list = *static_cast<std::vector<ResolutionRecord> *>(out);
        list.clear();
        // Demo instruments and the listed models offer 8-bit entries alone; the others go up to 16
        // bits.
        const bool eightOnly = !usb_ || productId_ == 502 || productId_ == 503 || productId_ == 551 || productId_ == 552;
        for (const ResolutionRecord &r : kRateTable)
            if (r.bits <= (eightOnly ? 8 : 16))
                list.push_back(r);
        return true;
    }
    case DsoHwQuery::kChannelScales: {
        auto *records = static_cast<ChannelScaleRecord *>(out);
        const double z = live_.resolutionCode() == 0 ? 128 : 32768;
        for (int ch = 0; ch < 4; ++ch) {
            double G = 1, dv = 0, step = 0, spare = 0;
            int32_t centre = 0;
            double dz = 0;
            // Without a calibration entry the channel falls back to gain 1 and no corrections,
            // undoing whatever the lookup may have left in its outputs.
            if (LookupChannelCalibration(ch, live_, G, centre, step, dz, spare)) {
                dv = spare;
            } else {
                G = 1;
                dz = dv = 0;
            }
            const double V = voltDiv_[ch], P = probe_[ch], O = offset_[ch];
            records[ch].zeroCode = z + dz;
            // The probe factor is divided out and 1e6 scales the result: V = 10000000, O = 0.5 and
            // P = 10 subtract 0.5 from dv. A zero probe factor gives 0 here and in the next field.
            records[ch].offset = P != 0 ? dv - V * O / P / 1e6 : 0;
            records[ch].voltsPerCode = P != 0 ? V * G / P / 1e6 : 0;
            records[ch].spare = 0;
            records[ch].probe = P;
        }
        return true;
    }
    default:
        return false;
    }
}

// Lists the values a setting can take, chosen by kind; an unknown kind gives an empty list. It
// reads constant tables and no instrument state, so it takes no lock.
std::vector<int64_t> ZD5T_HW::GetValueList(int kind) const
{
    std::vector<int64_t> list;
    switch (kind) {
    case 1: {
        // Eleven decades of 1, 2 and 4 run from 1000 to 40000000000000, and 100 seconds is added
        // as the last entry.
        int64_t decade = 1000;   // 1 ns in picoseconds
        for (int n = 0; n <= 10; ++n, decade *= 10)
            for (int m : {1, 2, 4})
                list.push_back(m * decade);
        list.push_back(100000000000000LL);
        break;
    }
    case 2:
        for (const VoltDivRow &r : kVoltDivRows)
            list.push_back(r.voltDiv);
        break;
    case 3:
        list = {1000, 5000, 10000, 50000, 100000, 500000, 1000000, 5000000, 10000000, 32000000, 64000000, 128000000,
                256000000, 512000000};
        break;
    case 4:
        // The list is flat: each range is followed by whatever OffsetRangeTriple appends for it,
        // so a reader has to step through it in groups.
        for (const VoltDivRow &r : kVoltDivRows) {
            list.push_back(r.voltDiv);
            OffsetRangeTriple(list, r.voltDiv);
        }
        break;
    default:
        break;
    }
    return list;
}

} // namespace scopehw
