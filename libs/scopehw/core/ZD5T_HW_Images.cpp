// ZD5T_HW: the register image (defaults, build, write), the FPGA image choice and load with its
// ready handshake, and the conversions to DAC codes.
#include "libs/scopehw/core/FpgaImageNames.h"
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>

namespace scopehw {

// Three rows per sample width, for one, two and four channels. The last column raises the base
// rate, so 8 bits reach 1 GS/s on one channel, 500 MS/s on two and 250 MS/s on four.
const ResolutionRecord kRateTable[15] = {
    {250000000, 2000000000, 8, 1, 3},  {250000000, 2000000000, 8, 2, 1},  {250000000, 2000000000, 8, 4, 0},
    {125000000, 2000000000, 12, 1, 3}, {125000000, 2000000000, 12, 2, 1}, {125000000, 2000000000, 12, 4, 0},
    {100000000, 250000000, 14, 1, 0},  {100000000, 250000000, 14, 2, 0},  {100000000, 250000000, 14, 4, 0},
    {100000000, 250000000, 15, 1, 0},  {100000000, 250000000, 15, 2, 0},  {100000000, 250000000, 15, 4, 0},
    {100000000, 250000000, 16, 1, 0},  {100000000, 250000000, 16, 2, 0},  {100000000, 250000000, 16, 4, 0}};

namespace {
constexpr int kBitsOfCode[5] = {8, 12, 14, 15, 16};

int64_t effectiveRate(const ResolutionRecord &r)
{
    return r.baseRate * (r.multiplier & 2 ? 4 : r.multiplier & 1 ? 2 : 1);
}

int count4(uint32_t m)
{
    return static_cast<int>(std::bitset<4>(m & 0xFu).count());
}

bool single(uint32_t m)
{
    return count4(m) == 1;
}
} // namespace

void ZD5T_HW::SetDefaultRegisterImage(RegisterImage &img)
{
    // Bit 5 of the control word survives the reset, so it is read before the image is cleared.
    const bool bit5 = img.bit(reg::Control, 5);
    std::fill(std::begin(img.bytes), std::end(img.bytes), 0);
    img.extra.clear();
    img.setU32(reg::Control, 0xF00E0000u | (bit5 ? 0x20u : 0u));
    for (int ch = 0; ch < 4; ++ch) {
        img.setFrontEnd(ch, 0x4000);
        img.setU16(reg::LevelCodes + 2 * size_t(ch), 0x8000);
        img.setU16(reg::OffsetDac + 2 * size_t(ch), 0x8000);
    }
    img.setU32(reg::TriggerMode, 0x20000000u);
    img.setU16(reg::Hysteresis, 0x0300);
    img.setU32(reg::TypeWord, 1);
    // Both capture values last until the next BuildRegisterImage, which recomputes them unless
    // control bit 10 is set.
    img.setU32(reg::CaptureTime, 10000000);
    img.setU32(reg::CaptureReference, 25000000);
    img.setU32(reg::Reg116, 15);
    img.setU64(reg::SubConverterOrder, 0xFEDCBA9876543210ull);
    img.setU16(reg::Threshold0, 0x6500);
    img.setU16(reg::Threshold1, 0x6500);
}

double ZD5T_HW::BaseAdcRate(int a) const
{
    if (a < 0)
        a = live_.resolutionCode();
    return a == 0 ? 250000000.0 : a == 1 ? 125000000.0 : 100000000.0;
}

int ZD5T_HW::MaxChannelsAtRate(int a, int64_t rate) const
{
    if (a < 0)
        a = live_.resolutionCode();
    if (rate < 0)
        rate = sampleRate_;
    if (a > 4)
        return 1;
    // Finds the largest channel count whose table row still reaches the rate: 8 bits at 500 MS/s
    // gives 2. A rate above the rows of this width gives 1.
    int best = 0;
    for (const ResolutionRecord &r : kRateTable)
        if (r.bits == kBitsOfCode[a] && effectiveRate(r) >= rate)
            best = std::max<int>(best, r.channels);
    return best ? best : 1;
}

namespace {
// The channel count an acquisition runs with; with `anyRate` every rate comparison counts as met.
int activeLimit(const RegisterImage &img, double b, int n, int64_t rate, bool anyRate)
{
    const uint32_t c = img.control();
    const uint32_t M = img.channelMask();
    const int a = img.resolutionCode();
    int k;
    // The two force bits come before everything else, bit 8 ahead of bit 9, in the same order as
    // in BuildRegisterImage.
    if (c & (1u << 8)) {
        k = 1;
    } else if (c & (1u << 9)) {
        k = 4;
    } else if (img.roll()) {
        k = std::max(1, count4(M));
    } else if (a != 0) {
        k = anyRate || double(rate) <= b ? 4 : double(rate) <= 2 * b ? 2 : n;
    } else {
        const int m = count4(M);
        k = m <= 1 ? 1 : m == 2 ? 2 : 4;
    }
    return std::min(n, k);
}
} // namespace

int ZD5T_HW::ActiveChannelLimit(const RegisterImage &img, int64_t rate) const
{
    const int a = img.resolutionCode();
    return activeLimit(img, BaseAdcRate(a), MaxChannelsAtRate(a, rate), rate, false);
}

int ZD5T_HW::MemoryDepthCode(const RegisterImage &img, int64_t depth, int64_t rate) const
{
    const bool logic = img.logic();
    const int a = img.resolutionCode();
    // W / 4 is the bits reserved per sample: 8, doubled for logic and doubled again above 8-bit
    // resolution. Depth 10000 on one 8-bit channel needs 10064 * 8 = 80512 bits, so code 15
    // (131072 bits) is the smallest fit.
    const int64_t W = logic && a != 0 ? 128 : (logic || a != 0) ? 64 : 32;
    const int64_t x = ActiveChannelLimit(img, rate) * ((W * (depth + 64)) / 4);
    int code = 0;
    for (int n = 27; n >= 0; --n)
        if (static_cast<int64_t>((uint64_t(1) << 32) >> n) >= x) {
            code = n;
            break;
        }
    // Codes stop at 16, so the memory never goes below 65536 bits. A need beyond 2^32 bits leaves
    // code 0, the largest memory.
    return std::min(code, 16);
}

// Derives the image to send from a copy, so the channel mask in live_ stays as it was set. It
// still has a side effect: appliedDepth_ takes over requestedDepth_. Arm and IsSettingChanged
// compare the result with sent_.
RegisterImage ZD5T_HW::BuildRegisterImage()
{
    RegisterImage img = live_;
    const int a = img.resolutionCode();
    const double b = BaseAdcRate(a);
    const int64_t r = sampleRate_;
    const bool roll = img.roll();
    uint32_t M = img.channelMask();
    const uint32_t c = img.control();
    // Adds the next channel up, wrapping from the fourth to the first: mask 8 becomes 9.
    auto partnerNext = [](uint32_t m) { return m | (((m << 1) | (m >> 3)) & 0xFu); };
    if (c & (1u << 8)) {
        M = 1;
    } else if (c & (1u << 9)) {
        M = 0xF;
    } else if (a != 0 || img.logic()) {
        if (double(r) <= b && !roll) {
            // With logic or more than 8 bits, all four channels are captured up to the base rate
            // unless rolling; up to twice that rate a single channel gets a partner.
            M = 0xF;
        } else if (double(r) <= 2 * b) {
            if (roll && count4(M) == 3)
                M = 0xF;
            else if (!roll && single(M))
                M = partnerNext(M);
        } else if (roll && count4(M) == 3) {
            M = 0xF;
        }
    } else if (M != 0 && M != 0xF) {
        const int64_t q = static_cast<int64_t>(double(r) / b);
        // 8-bit captures pair with the first channel, or with the second if the first is the one
        // in use: mask 4 becomes 5.
        const uint32_t partner = M == 1 ? 3u : (M | 1u);
        if (q == 2 && single(M))
            M = partner;
        else if (count4(M) == 3)
            M = 0xF;
        else if (history_ && q <= 1)
            M = 0xF;
    }
    // Step 3: only the n lowest channels stay.
    const int n = MaxChannelsAtRate(a, r);
    // Cuts the mask to what the rate can carry, lowest channels first: mask 0b1010 with n at 1
    // keeps 0b0010. An empty mask becomes the first channel.
    uint32_t kept = 0;
    for (int ch = 0, left = n; ch < 4 && left > 0; ++ch)
        if (M & (1u << ch)) {
            kept |= 1u << ch;
            --left;
        }
    if (!kept)
        kept = 1;
    img.setBits(reg::Control, 28, 4, kept);

    if (!(c & (1u << 10))) {
        img.setU32(reg::CaptureReference, 25000000);
        // Record time in picoseconds, times ten, over the period of the rate raised to at least
        // 250 MS/s: 10000 samples at 100 MS/s take 100000000 ps, and ten times that over 4000 is
        // 250000. Results past 32 bits saturate.
        const double top = std::floor(1e12 / double(r) * double(appliedDepth_));
        const double den = std::floor(1e12 / std::max<double>(double(r), 250000000.0));
        const double t = std::floor(top * 10 / den);
        img.setU32(reg::CaptureTime, t >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(t));
    }
    if (fixed20480_ || calibrating_ || captureTimeOverride_) {
        // These overrides also replace values that control bit 10 had protected; fixed20480_ comes
        // first, then calibration.
        const uint32_t v = fixed20480_ ? 20480u : calibrating_ ? 65536u : 10000000u;
        img.setU32(reg::CaptureTime, v);
        img.setU32(reg::CaptureReference, v);
    }
    // The channel mask must already be in the image, since the depth code counts its channels.
    // ParseFrameHeader later starts from appliedDepth_ for the record length.
    img.setBits(reg::Control, 16, 5, static_cast<uint32_t>(MemoryDepthCode(img, requestedDepth_, r)));
    appliedDepth_ = requestedDepth_;

    uint64_t word = 0;
    if (interleaveCorrection_) {
        const CalibrationRecord &rec = cal_[resolutionMode_ == 0 ? 0 : resolutionMode_ == 1 ? 1 : 2];
        // Two degrees per bucket from 14 up, held within 0 to 31: 45 degrees gives 15.5, so bucket
        // 15.
        const int bucket = std::min(31, std::max(0, static_cast<int>((boardTemp_ - 14) * 0.5)));
        const int keptCount = count4(kept);
        word = keptCount == 1 ? rec.word1[bucket] : keptCount == 2 ? rec.word2[bucket] : rec.word4[bucket];
    }
    img.setU64(reg::FineGain, word);
    if (!calibrating_)
        img.setBit(reg::Control, 5, false);
    const int s = static_cast<int>(img.u32(reg::TriggerMode) & 7u);
    // Signed distance of the zero-volt code from 0x8000 on trigger source s. It stays 0 for
    // sources past the four channels and for a probe factor of 0, which cannot divide.
    int16_t zero = 0;
    if (s < 4 && probe_[s] != 0.0)
        zero = static_cast<int16_t>(LevelToDacCode(a, s, static_cast<int32_t>(voltDiv_[s] / probe_[s]), 0) - 0x8000);
    img.setU16(reg::ZeroLevel, static_cast<uint16_t>(zero));
    if (stackPosition_ != 0)
        img.setU64(reg::TriggerDelay, img.u64(reg::TriggerDelay) & ~((uint64_t(1) << 36) - 1));
    return img;
}

bool ZD5T_HW::WriteRegisterImage(const RegisterImage &img)
{
    if (!usb_)
        return true;
    if (img.extra.empty()) {
        uint32_t regs[48];
        std::memcpy(regs, img.bytes, sizeof regs);
        return usb_->WriteRegisters(device_, regs, 0, 48);
    }
    const size_t L = img.extra.size();
    // Rounds up past the end, so some 0xFF filler always follows the extra data: 100 bytes give
    // 464 / 4 + 1 = 117 words, which is 468 bytes.
    const uint32_t count = static_cast<uint32_t>((L + 364) / 4 + 1);
    std::vector<uint8_t> buffer(count * 4, 0xFF);
    std::memcpy(buffer.data(), img.bytes, RegisterImage::kBytes);
    const uint32_t marks[2] = {0x17629496u, 1u};
    std::memcpy(buffer.data() + 208, marks, sizeof marks);
    std::memcpy(buffer.data() + 364, img.extra.data(), L);
    std::vector<uint32_t> regs(count);
    std::memcpy(regs.data(), buffer.data(), buffer.size());
    return usb_->WriteRegisters(device_, regs.data(), 0, count);
}

bool ZD5T_HW::readStatus(uint32_t status[32])
{
    std::fill(status, status + 32, 0u);
    if (!usb_)
        return false;
    if (!usb_->ReadRegisters(device_, 32, status, 0)) {
        std::fill(status, status + 32, 0u);
        return false;
    }
    return true;
}

double ZD5T_HW::ReadTemperature()
{
    if (!usb_)
        return 0;
    uint32_t status[32];
    readStatus(status);
    // A 13-bit field in sixteenths of a degree: raw 720 is 45 degrees. A failed read leaves zeros
    // and so reports 0.
    boardTemp_ = ((status[3] >> 3) & 0x1FFFu) * 0.0625;
    return boardTemp_;
}

bool ZD5T_HW::LoadFpgaImage(int a, bool logic, int protocol, bool roll, bool initial)
{
    if (!usb_)
        return true;
    FpgaImageChoice choice;
    choice.resolutionCode = a;
    choice.logic = logic;
    choice.protocolId = protocol;
    choice.roll = roll;
    choice.initial = initial;
    choice.stackPosition = stackPosition_;
    choice.history = history_;
    choice.clockDebug = clockDebug_;
    const std::string name = FpgaImageName(choice);
    // These fields are set before the load because BuildRegisterImage picks its calibration record
    // by resolutionMode_. They describe the requested image even if all three attempts fail.
    initialImage_ = name.find(kInitialImageSuffix) != std::string::npos;
    rollImage_ = roll;
    resolutionMode_ = a;
    logicLoaded_ = logic;
    protocolChanged_ = false;

    for (int attempt = 0; attempt < 3; ++attempt) {
        bool reloaded = false;
        if (!usb_->LoadFpgaFile(device_, QString::fromStdString(name), attempt > 0, reloaded))
            continue;
        RegisterImage built = BuildRegisterImage();
        // The image goes out with the run bit clear while the FPGA starts; sent_ then gets back
        // the run bit it had before the load.
        built.setBit(reg::Control, 0, false);
        WriteRegisterImage(built);
        const bool sentRun = sent_.bit(reg::Control, 0);
        sent_ = built;
        sent_.setBit(reg::Control, 0, sentRun);
        usb_->WriteCommand(device_, 1, 0);
        jxusb::sleepMs(1000);
        // Time counts from after the one-second wait. Command 1 is repeated once after 3 s without
        // a ready bit, and the attempt ends at about 6 s, long before 1000 reads at 50 ms each.
        const uint64_t settled = jxusb::nowMs();
        bool resent = false;
        for (int reads = 1; reads <= 1000; ++reads) {
            uint32_t status[32];
            readStatus(status);
            if (reads >= 5)
                WriteRegisterImage(built);
            const bool any = std::any_of(status, status + 32, [](uint32_t w) { return w != 0; });
            if (any && (status[0] & (1u << 14))) {
                usb_->WriteCommand(device_, logic && stackPosition_ == 0 ? 0x20u : 0x40u, 0);
                if (reloaded && initialImage_) {
                    // The relays settle from the other attenuator setting first.
                    RegisterImage swapped = built;
                    for (int ch = 0; ch < 4; ++ch) {
                        const uint16_t fe = swapped.frontEnd(ch);
                        const uint16_t att = (fe >> 14) == 0 ? 1 : 0;
                        swapped.setFrontEnd(ch, static_cast<uint16_t>((fe & 0x3FFFu) | att << 14));
                    }
                    WriteRegisterImage(swapped);
                    jxusb::sleepMs(300);
                    live_.setBit(reg::Control, 0, false);
                    sent_.setBit(reg::Control, 0, false);
                    built.setBit(reg::Control, 0, false);
                    WriteRegisterImage(built);
                }
                thresholdApplied_ = false;
                if (logic)
                    ReadStatusSlot();
                return true;
            }
            jxusb::sleepMs(50);
            const uint64_t elapsed = jxusb::nowMs() - settled;
            if (elapsed > 2999 && !resent) {
                usb_->WriteCommand(device_, 1, 0);
                resent = true;
            }
            if (elapsed > 5999)
                break;
        }
    }
    return false;
}

void ZD5T_HW::ReadStatusSlot()
{
    uint32_t status[32];
    // A failed read keeps the last good values instead of replacing them with zeros.
    if (!readStatus(status))
        return;
    // 12-bit code to degrees Celsius: 2440 gives about 300.2 K, or 27.1 degrees.
    dieTemp_ = (status[0] & 0xFFFu) * 503.975 / 4096 - 273.15;
    boardTemp_ = ((status[3] >> 3) & 0x1FFFu) * 0.0625;
    externalClock_ = (status[2] >> 24) & 1u;
    pendingCount_ = status[7];
}

int ZD5T_HW::FrameLayoutCode(const RegisterImage &img) const
{
    const int a = img.resolutionCode();
    const bool logic = img.logic();
    const bool roll = img.roll();
    const int c = static_cast<int>((img.control() >> 11) & 3u);
    // Logic-only frames: no analog channel enabled.
    const int k = img.channelMask() == 0 ? 0
                                         : activeLimit(img, BaseAdcRate(a), MaxChannelsAtRate(a, sampleRate_), sampleRate_, true);
    const bool high = a >= 2 && a <= 4 && roll;
    if (k == 0)
        return logic ? 80 + c : -1;
    // c is control bits 11 and 12. 8-bit logic with two channels and c at 1 gives 61, which
    // FrameSampleBits turns into 2 * 8 + 16 = 32 bits.
    if (logic && a == 0)
        return k == 1 ? 56 + c : k == 2 ? 60 + c : k == 3 && roll ? 92 : 64 + c;
    if (logic && a == 1)
        return k == 1 ? 68 + c : k == 2 ? 72 + c : k == 3 && roll ? 93 : 76 + c;
    if (logic)
        return -1;
    if (a == 0)
        return k == 1 ? 50 : k == 2 ? 51 : k == 3 && roll ? 86 : 52;
    if (a <= 4)
        return k == 1 ? (high ? 88 : 53) : k == 2 ? (high ? 89 : 54) : k == 3 ? (high ? 90 : 55) : (high ? 91 : 55);
    return -1;
}

int ZD5T_HW::FrameSampleBits(const RegisterImage &img) const
{
    const int a = img.resolutionCode();
    const int r = a <= 4 ? kBitsOfCode[a] : 8;
    const int L = FrameLayoutCode(img);
    switch (L) {
    case 50: case 53: case 88: return r;
    case 51: case 54: case 89: return 2 * r;
    case 52: case 55: case 91: return 4 * r;
    case 86: case 90: return 3 * r;
    case 92: return 3 * r + 16;
    default: break;
    }
    // Frames with both kinds of data carry 16 more bits for the 16 logic channels.
    if ((L >= 56 && L <= 59) || (L >= 68 && L <= 71))
        return r + 16;
    if ((L >= 60 && L <= 63) || (L >= 72 && L <= 75))
        return 2 * r + 16;
    if ((L >= 64 && L <= 67) || (L >= 76 && L <= 79))
        return 4 * r + 16;
    return 32;
}

int ZD5T_HW::LevelToDacCode(int a, int c, int32_t V, int64_t level) const
{
    double g = 1, step = 0, e = 0, spare = 0;
    int32_t centre = 0;
    if (c < 0 || c > 3 || !LookupChannelCalibration(c, live_, g, centre, step, e, spare))
        g = 1, e = 0;
    const bool high = a >= 1 && a <= 4;
    const double m = high ? 0x8000 : 128;
    const double off = c >= 0 && c <= 3 ? offset_[c] : 0.0;
    const double den = double(V) * g;
    // V and level share one unit. In 8-bit mode V 1000000, gain 0.0390625, offset 1 and level 0
    // give 25.6 + 128 = 153.6 with e at 0, cut to 153 and scaled to 39168. A zero or non-finite
    // divisor gives mid-scale.
    double code = den != 0 && std::isfinite(den) ? (double(level) + double(V) * off) / den + m + e : m;
    int64_t v = static_cast<int64_t>(code);
    if (!high)
        v *= 256;
    const int64_t s = high ? 1 : 256;
    // Stays six codes clear of both ends: 1536 to 64000 for 8 bits, 6 to 65530 for higher
    // resolutions.
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 6 * s), 65536 - 6 * s));
}

int ZD5T_HW::OffsetToDacCode(int c, int32_t V, double d) const
{
    double g = 0, k = 0, e = 0, spare = 0;
    int32_t z = 0;
    if (c >= 0 && c <= 3 && LookupChannelCalibration(c, live_, g, z, k, e, spare) && k != 0)
        return static_cast<int>(z + std::trunc(double(static_cast<int64_t>(double(V) * d) / 1000) / k));
    static const int32_t kV[12] = {2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000};
    static const double kF[12] = {3.62761525, 1.44555720325, 0.732499422, 0.36058614075, 0.14631357825, 0.7359943985,
                                  0.378101047, 0.146014789, 0.7201290235, 0.354498797, 0.14153676575, 0.07385526375};
    for (int i = 0; i < 12; ++i)
        if (kV[i] == V) {
            // Without a record the volt/div must match an entry exactly, else the result is
            // mid-scale. V 1000000 with d 1 gives 25.6 / 0.7201, cut to 35, so the code is 0x8000
            // - 140.
            const int e4 = static_cast<int>(std::fabs(d / 10 * 256) / kF[i]);
            return d > 0 ? 0x8000 - 4 * e4 : 0x8000 + 4 * e4;
        }
    return 0x8000;
}

int ZD5T_HW::StackDelayCorrection(int n, int p)
{
    if (p <= 0)
        return 0;
    // In picoseconds: position 1 gives -216000, position 2 -229400, and position 3 with n at 1
    // gives -242800 - 1250 = -244050.
    int v = (p - 1) * -13400 - 216000;
    if (p > 2)
        v += (p - 2) * (n == 1 ? -1250 : -4000);
    return v;
}

void ZD5T_HW::OffsetRangeTriple(std::vector<int64_t> &list, int64_t v)
{
    // Appends upper limit, lower limit and step, in that order: 1000000 adds 15000000, -15000000
    // and 100000.
    const int64_t L = v >= 2000000 ? 150000000 : v >= 200000 ? 15000000 : 1500000;
    list.push_back(L);
    list.push_back(-L);
    list.push_back(v / 10);
}

} // namespace scopehw
