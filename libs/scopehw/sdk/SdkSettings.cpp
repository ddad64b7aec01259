// The scope SDK's settings: the accessors of the context, the INI file, the device information
// and the exports this build does not support.
#include "libs/scopehw/sdk/SdkState.h"

#include "libs/scopehw/sdk/PointerCheck.h"
#include "libs/scopehw/sdk/SdkIniLine.h"

#include <QFile>

#include <cstring>
#include <initializer_list>

using namespace scopesdk;

namespace {

// Keeps the scope settings that a later capture sends, and answers questions about the opened
// devices. A setting export runs inside Export, which clears the last error and turns an exception
// into 0, then passes the device check, and for a channel's setting the channel check, before its
// body touches the shared SdkContext. Several setters store values unchecked, because the capture
// validates the context as a whole. The INI reader applies its lines through the same setters, or
// writes the context itself after the device check. A code left in lastError is cleared by the
// next setting or information call, so it has to be read first.
SdkContext &Ctx()
{
    return *Sdk().context;
}

// A getter's output: null or unwritable is error 1.
template <typename T>
bool Put(T *out, T value)
{
    if (!IsWritableRange(out, sizeof(T)))
        return Fail(1);
    *out = value;
    return true;
}

// Device check, then the body.
template <typename F>
int32_t Setting(F body)
{
    // Ctx() dereferences the context pointer without a test, so it stands behind DeviceCheck in
    // the && and is not evaluated when that check fails with 28. The body's bool becomes 1 or 0.
    return Export<int32_t>(0, [&] { return DeviceCheck() && body(Ctx()); });
}

// Device and channel checks, then the body with the channel's index.
template <typename F>
int32_t ChannelSetting(int32_t channel, F body)
{
    // ChannelCheck relies on a passed device check, so the order is fixed. One device has channels
    // 0 to 3; channel 4 gives error 3 and the body does not run.
    return Export<int32_t>(0, [&] { return DeviceCheck() && ChannelCheck(channel) && body(Ctx(), size_t(channel)); });
}

// The plain trigger setters take channels 0 and 1, the Ex forms 0-3; anything else is "other".
int32_t Source(int32_t source, bool ex)
{
    // Source 3 stays 3 with ex but becomes 4 without it, and -1 becomes 4 in both forms. An
    // out-of-range source is therefore stored as 4, not refused.
    return source >= 0 && source <= (ex ? 3 : 1) ? source : 4;
}

// A 4-bit code in the channel's flags at `shift`: cleared, then codes[value]; a value without a
// code leaves it cleared with error 2.
bool SetFlagCode(SdkContext &c, size_t ch, int32_t value, int shift, std::initializer_list<uint64_t> codes)
{
    // The old code must go first because the new one is ORed in: code 2 over an old 1 would read
    // as 3. The other bits, such as the channel-off bit, are kept.
    c.flags[ch] &= ~(uint64_t(0xF) << shift);
    if (value < 0 || size_t(value) >= codes.size())
        return Fail(2);
    c.flags[ch] |= codes.begin()[value] << shift;
    return true;
}

// Writes only the fields an edge trigger uses. The second level, the pulse and the pattern fields
// keep what an earlier trigger setter left; triggerType tells the capture which kind applies.
int32_t Edge(int32_t source, int32_t slope, int64_t level, bool ex)
{
    return Setting([=](SdkContext &c) {
        c.triggerType = 0;
        c.triggerSource[0] = Source(source, ex);
        c.slope = slope;
        c.triggerLevel[0] = level;
        return true;
    });
}

int32_t Video(int32_t source, int32_t standard, int32_t line, bool ex)
{
    return Setting([=](SdkContext &c) {
        c.triggerType = 1;
        c.triggerSource[0] = Source(source, ex);
        c.videoStandard = standard;
        c.videoLine = line;
        // A video trigger takes no level from its caller, so the level of an earlier trigger is
        // replaced with 0 instead of being carried over.
        c.triggerLevel[0] = 0;
        return true;
    });
}

int32_t Pulse(int type, int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time, int64_t level0,
              const int64_t *level1, bool ex)
{
    return Setting([=](SdkContext &c) {
        c.triggerType = type;
        c.triggerSource[0] = Source(source, ex);
        c.pulse[0] = p1;
        c.pulse[1] = p2;
        c.pulse[2] = p3;
        c.triggerTime = time;
        c.triggerLevel[0] = level0;
        // Width triggers pass null and keep the old second level; runt triggers pass the address
        // of their own parameter. That pointer is still valid here because Setting runs the body
        // before it returns.
        if (level1)
            c.triggerLevel[1] = *level1;
        return true;
    });
}

// Pattern (with its duration) and state (without: type 5, so that the capture builds the state
// trigger rather than a pattern trigger with a stale duration).
int32_t Pattern(bool state, int32_t s0, int32_t s1, int32_t p0, int32_t p1, int32_t qualifier, int64_t time,
                int64_t level0, int64_t level1, bool ex)
{
    return Setting([=](SdkContext &c) {
        c.triggerType = state ? 5 : 4;
        c.triggerSource[0] = Source(s0, ex);
        c.triggerSource[1] = Source(s1, ex);
        c.pattern[0] = p0;
        c.pattern[1] = p1;
        c.patternQualifier = qualifier;
        // A state trigger has no duration: its exports pass 0 for the time, and the stored
        // triggerTime keeps its earlier value.
        if (!state)
            c.triggerTime = time;
        c.triggerLevel[0] = level0;
        c.triggerLevel[1] = level1;
        return true;
    });
}

// A text of at most `size` bytes with its NUL.
bool PutText(void *out, const QByteArray &text, size_t size)
{
    // The full size must be writable even when the text is short, so a caller supplies the whole
    // buffer and not just room for the string.
    if (!IsWritableRange(out, size))
        return Fail(1);
    // The size must be at least 1, or size - 1 would wrap. With size 16, a 20-byte text is cut to
    // 15 bytes plus the NUL; a 5-byte text writes 6 bytes and leaves the rest alone.
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(out, text.constData(), n);
    static_cast<char *>(out)[n] = 0;
    return true;
}

bool Oscilloscope(int32_t productId)
{
    return productId >= 500 && productId <= 554;
}

} // namespace

extern "C" {

int32_t uDsoSDKSetSampleRate(uint64_t rate)
{
    return Setting([=](SdkContext &c) {
        // Both rates move together, here and in the INI reader, so parameter 1501 does not keep an
        // earlier rate. 3 MS/s is stored here and refused only by the capture, with error 16.
        c.sampleRate = int64_t(rate);
        c.secondaryRate = int64_t(rate);
        return true;
    });
}

int32_t uDsoSDKGetSampleRate(uint64_t *rate)
{
    return Setting([=](SdkContext &c) { return Put(rate, uint64_t(c.sampleRate)); });
}

int32_t uDsoSDKSetRecordLength(int32_t points)
{
    // One segment means a normal capture, so this call also ends a segmented setup made earlier
    // through the Ex form.
    return uDsoSDKSetRecordLengthEx(points, 1);
}

int32_t uDsoSDKSetRecordLengthEx(int32_t points, int32_t segments)
{
    return Setting([=](SdkContext &c) {
        // Neither number is checked here: 999 points are accepted now and refused by the capture
        // with error 13.
        c.recordLength = points;
        c.segmentCount = segments;
        return true;
    });
}

int32_t uDsoSDKGetRecordLength(int32_t *points)
{
    return Setting([=](SdkContext &c) { return Put(points, int32_t(c.recordLength)); });
}

// Makes a setter and getter pair for one field. Put deduces a single type from the pointer and the
// field, so a field that is not int64_t fails to compile.
#define JX_SDK_INT64_SETTING(Name, field)                                                          \
    int32_t uDsoSDKSet##Name(int64_t v)                                                            \
    {                                                                                              \
        return Setting([=](SdkContext &c) { c.field = v; return true; });                          \
    }                                                                                              \
    int32_t uDsoSDKGet##Name(int64_t *v)                                                           \
    {                                                                                              \
        return Setting([=](SdkContext &c) { return Put(v, c.field); });                            \
    }
// The trigger position is judged at the capture, against the record: 10000 points at 10 MS/s last
// 1 ms, half of that is 500000000 ps, and 501000000 is refused there with error 7.
JX_SDK_INT64_SETTING(TrigPos, triggerPosition)
JX_SDK_INT64_SETTING(DelayTime, delay)
JX_SDK_INT64_SETTING(HoldoffTime, holdoff)
#undef JX_SDK_INT64_SETTING

int32_t uDsoSDKSetWaitMode(int32_t mode, int64_t timeout)
{
    return Setting([=](SdkContext &c) {
        c.waitMode = mode;
        c.waitTimeout = timeout;
        return true;
    });
}

int32_t uDsoSDKGetWaitMode(int32_t *mode, int64_t *timeout)
{
    // The mode is written first, so when timeout is not writable the call fails with error 1
    // although mode already holds its value.
    return Setting([=](SdkContext &c) { return Put(mode, c.waitMode) && Put(timeout, c.waitTimeout); });
}

int32_t uDsoSDKSetTrigCouple(int32_t coupling)
{
    return Setting([=](SdkContext &c) {
        if (coupling < 0 || coupling > 3)
            return Fail(2);
        c.triggerCoupling = coupling;
        return true;
    });
}

int32_t uDsoSDKGetTrigCouple(int32_t *coupling)
{
    return Setting([=](SdkContext &c) {
        // The stored value is handed out even when it lies outside 0-3; the range test afterwards
        // only decides between success and error 2.
        if (!Put(coupling, c.triggerCoupling))
            return false;
        return c.triggerCoupling >= 0 && c.triggerCoupling <= 3 ? true : Fail(2);
    });
}

int32_t uDsoSDKSetHwBit(int32_t bits)
{
    return Setting([=](SdkContext &c) {
        // Only the width itself is checked here. Whether it suits the sample rate is settled at
        // the capture: 12 bits give error 16 at 10 MS/s and pass at 25 MS/s.
        if (bits != 8 && bits != 12 && bits != 14 && bits != 15 && bits != 16)
            return Fail(44);
        c.resolution = bits;
        return true;
    });
}

int32_t uDsoSDKGetHwBit(int32_t *bits)
{
    return Setting([=](SdkContext &c) { return Put(bits, c.resolution); });
}

int32_t uDsoSDKSetVoltDiv(int32_t channel, int32_t uvPerDiv)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) {
        c.voltDiv[ch] = uvPerDiv;
        return true;
    });
}

int32_t uDsoSDKSetVoltDivEx(int32_t channel, int32_t uvPerDiv)
{
    return uDsoSDKSetVoltDiv(channel, uvPerDiv);
}

int32_t uDsoSDKGetVoltDiv(int32_t channel, int32_t *uvPerDiv)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) { return Put(uvPerDiv, int32_t(c.voltDiv[ch])); });
}

int32_t uDsoSDKSetVoltOfs(int32_t channel, int32_t uv)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) {
        // Stored unchecked, because the allowed offset depends on the volt/div: 2000000 at 100
        // mV/div fails only at the capture, with error 6.
        c.offset[ch] = uv;
        return true;
    });
}

int32_t uDsoSDKGetVoltOfs(int32_t channel, int32_t *uv)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) { return Put(uv, int32_t(c.offset[ch])); });
}

int32_t uDsoSDKSetVoltPos(int32_t channel, uint32_t position)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) {
        // The unsigned type makes one comparison enough: -1 from an INI line arrives as 4294967295
        // and is refused. With 8000 as the centre, 10000 lies one division above it.
        if (position > 16000)
            return Fail(6);
        c.position[ch] = int32_t(position);
        return true;
    });
}

int32_t uDsoSDKGetVoltPos(int32_t channel, uint32_t *position)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) { return Put(position, uint32_t(c.position[ch])); });
}

int32_t uDsoSDKSetBWL(int32_t channel, int32_t limit)
{
    // Limit 1 is stored as code 2 and limit 2 as code 1. uDsoSDKGetBWL undoes this swap, so the
    // two mappings have to change together.
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) { return SetFlagCode(c, ch, limit, 0, {0, 2, 1}); });
}

int32_t uDsoSDKGetBWL(int32_t channel, int32_t *limit)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) {
        const uint64_t code = c.flags[ch] & 0xF;
        if (code > 2)
            return Fail(2);
        return Put(limit, int32_t(code == 1 ? 2 : code == 2 ? 1 : 0));
    });
}

int32_t uDsoSDKSetCoupling(int32_t channel, int32_t coupling)
{
    // Value 2 shares code 0 with value 0, so it succeeds but reads back as 0. Value 3 gives error
    // 2 and leaves the code at 0.
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) { return SetFlagCode(c, ch, coupling, 4, {0, 1, 0}); });
}

int32_t uDsoSDKGetCoupling(int32_t channel, int32_t *coupling)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) {
        const uint64_t code = (c.flags[ch] >> 4) & 0xF;
        if (code > 1)
            return Fail(2);
        return Put(coupling, int32_t(code));
    });
}

int32_t uDsoSDKSetChOnOff(int32_t channel, int32_t on)
{
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) {
        c.flags[ch] = on ? c.flags[ch] & ~kChannelOff : c.flags[ch] | kChannelOff;
        return true;
    });
}

int32_t uDsoSDKGetChOnOff(int32_t channel)
{
    // A result of 0 means either that the channel is off or that a check failed; the last error
    // tells them apart, 28 or 3 for a failed check.
    return ChannelSetting(channel, [=](SdkContext &c, size_t ch) { return !(c.flags[ch] & kChannelOff); });
}

int32_t uDsoSDKSetAcquireMode(int32_t channel)
{
    return ChannelSetting(channel, [](SdkContext &, size_t) {
        // The call still returns 1, so the error code is the only sign that nothing was set. A
        // failed device or channel check does return 0.
        Fail(1001);
        return true;
    });
}

int32_t uDsoSDKGetAcquireMode(int32_t channel)
{
    return uDsoSDKSetAcquireMode(channel);
}

int32_t uDsoSDKSetEdgeTrig(int32_t source, int32_t slope, int64_t level)
{
    return Edge(source, slope, level, false);
}

int32_t uDsoSDKSetEdgeTrigEx(int32_t source, int32_t slope, int64_t level)
{
    return Edge(source, slope, level, true);
}

int32_t uDsoSDKSetVideoTrig(int32_t source, int32_t standard, int32_t line)
{
    return Video(source, standard, line, false);
}

int32_t uDsoSDKSetVideoTrigEx(int32_t source, int32_t standard, int32_t line)
{
    return Video(source, standard, line, true);
}

int32_t uDsoSDKSetWidthTrig(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time, int64_t level)
{
    return Pulse(2, source, p1, p2, p3, time, level, nullptr, false);
}

int32_t uDsoSDKSetWidthTrigEx(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time, int64_t level)
{
    return Pulse(2, source, p1, p2, p3, time, level, nullptr, true);
}

int32_t uDsoSDKSetRuntTrig(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time, int64_t level0,
                           int64_t level1)
{
    return Pulse(3, source, p1, p2, p3, time, level0, &level1, false);
}

int32_t uDsoSDKSetRuntTrigEx(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time, int64_t level0,
                             int64_t level1)
{
    return Pulse(3, source, p1, p2, p3, time, level0, &level1, true);
}

int32_t uDsoSDKSetPatternTrig(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1, int32_t qualifier,
                              int64_t time, int64_t level0, int64_t level1)
{
    return Pattern(false, source0, source1, pattern0, pattern1, qualifier, time, level0, level1, false);
}

int32_t uDsoSDKSetPatternTrigEx(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1,
                                int32_t qualifier, int64_t time, int64_t level0, int64_t level1)
{
    return Pattern(false, source0, source1, pattern0, pattern1, qualifier, time, level0, level1, true);
}

int32_t uDsoSDKSetStateTrig(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1, int32_t qualifier,
                            int64_t level0, int64_t level1)
{
    return Pattern(true, source0, source1, pattern0, pattern1, qualifier, 0, level0, level1, false);
}

int32_t uDsoSDKSetStateTrigEx(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1, int32_t qualifier,
                              int64_t level0, int64_t level1)
{
    return Pattern(true, source0, source1, pattern0, pattern1, qualifier, 0, level0, level1, true);
}

int32_t uDsoSDKReadIniFile(const char *path)
{
    // Lines take effect as they are read. When one fails, the settings before it stay changed and
    // the rest of the file is not read.
    return Export<int32_t>(0, [=] {
        if (!path || !IsReadableRange(path, 1))
            return Fail(30);
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly))
            return Fail(30);
        while (!file.atEnd()) {
            IniLine line;
            if (!ParseIniLine(file.readLine(), &line))
                continue;
            const QByteArray &key = line.key;
            const int64_t *x = line.x;
            // Keeps the low 32 bits, so 4294967295 becomes -1. Settings with 64 bits take x
            // directly.
            const auto i32 = [x](int i) { return int32_t(uint32_t(uint64_t(x[i]))); };
            bool ok = true;
            // The comma expression assigns and then yields true. Without it the assigned number
            // itself would be the result, and a trigger delay of 0 would count as a failure. A key
            // that matches no branch leaves ok true and is ignored.
            if (key == "samplerate")
                ok = DeviceCheck() && (Ctx().sampleRate = Ctx().secondaryRate = x[0], true);
            else if (key == "recordlength")
                ok = DeviceCheck() && (Ctx().recordLength = x[0], Ctx().segmentCount = 1, true);
            else if (key == "bandwidth")
                ok = uDsoSDKSetBWL(i32(0), i32(1));
            else if (key == "coupling")
                ok = uDsoSDKSetCoupling(i32(0), i32(1));
            else if (key == "chonoff")
                ok = uDsoSDKSetChOnOff(i32(0), i32(1) != 0);
            else if (key == "acquire")
                ok = uDsoSDKSetAcquireMode(i32(0));
            else if (key == "voltdiv" || key == "voltdivex")
                ok = uDsoSDKSetVoltDiv(i32(0), i32(1));
            else if (key == "voltpos")
                ok = uDsoSDKSetVoltPos(i32(0), uint32_t(i32(1)));
            else if (key == "voltofs")
                ok = uDsoSDKSetVoltOfs(i32(0), i32(1));
            else if (key == "waitmode")
                ok = uDsoSDKSetWaitMode(i32(0), x[1]);
            else if (key == "trigdelay")
                ok = DeviceCheck() && (Ctx().delay = x[0], true);
            else if (key == "holdoff")
                ok = DeviceCheck() && (Ctx().holdoff = x[0], true);
            else if (key == "trigpos")
                ok = DeviceCheck() && (Ctx().triggerPosition = x[0], true);
            else if (key == "trigcoupling")
                ok = uDsoSDKSetTrigCouple(i32(0));
            else if (key == "trigedge")
                ok = uDsoSDKSetEdgeTrig(i32(0), i32(1), x[2]);
            else if (key == "trigvideo")
                ok = uDsoSDKSetVideoTrig(i32(0), i32(1), i32(2));
            else if (key == "trigrunt")
                ok = uDsoSDKSetRuntTrig(i32(0), i32(1), i32(2), i32(3), x[4], x[5], x[6]);
            else if (key == "trigwidth")
                ok = uDsoSDKSetWidthTrig(i32(0), i32(1), i32(2), i32(3), x[4], x[5]);
            else if (key == "trigpattern")
                ok = uDsoSDKSetPatternTrig(i32(0), i32(1), i32(2), i32(3), i32(4), x[5], x[6], x[7]);
            else if (key == "trigstate")
                ok = uDsoSDKSetStateTrig(i32(0), i32(1), i32(2), i32(3), i32(4), x[5], x[6]);
            else if (key == "hwbit")
                ok = uDsoSDKSetHwBit(i32(0));
            // The setter that failed ran its own Export, which cleared the error before setting
            // its code, so lastError still explains this line. After success nothing resets it: a
            // file ending in an acquire line returns 1 with error 1001.
            if (!ok)
                return false;
        }
        return true;
    });
}

int32_t uDsoSDKGetHwInfo(int32_t device, int32_t kind, void *out)
{
    return Export<int32_t>(0, [=] {
        if (!DeviceIndexCheck(device))
            return false;
        // Only null is refused here, because the space needed depends on the kind. The cases check
        // their own, from 4 bytes for an integer to 96 for the channel scales.
        if (!out)
            return Fail(1);
        SdkState &s = Sdk();
        if (device >= s.devices.size())
            return Fail(28);
        const _DEV_INFO &info = s.devices[device];
        switch (kind) {
        case 0:
            return PutText(out, Oscilloscope(info.productId) ? "Mirel" : "Unknown", 32);
        case 1:
            return PutText(out,
                           info.productId >= 500 && info.productId <= 549   ? "ZD7410"
                           : info.productId >= 550 && info.productId <= 554 ? "NR7410"
                                                                           : "Unknown",
                           32);
        case 2:
            return PutText(out, info.name.toLatin1(), 16);
        case 3: case 4:
            return Put(static_cast<int32_t *>(out), int32_t(0));
        case 5:
            return Put(static_cast<int32_t *>(out), info.productId);
        case 7: {
            if (!IsWritableRange(out, 12 * sizeof(double)))
                return Fail(1);
            double block[20] = {};
            if (!s.ctrl->GetDeviceData(device, DsoHwQuery::kChannelScales, block))
                return false;
            auto *values = static_cast<double *>(out);
            for (int k = 0; k < 4; ++k) {
                // The block holds five values per channel and the output three: channel 1 fills
                // values[3] to values[5] from block[7], block[5] and block[6]. The factor 1000
                // turns volts into millivolts; the centre is a code and stays unscaled.
                values[3 * k] = block[5 * k + 2] * 1000;
                values[3 * k + 1] = block[5 * k];
                values[3 * k + 2] = block[5 * k + 1] * 1000;
            }
            return true;
        }
        case 9: {
            int64_t t = 0;
            if (s.ctrl->GetDeviceParam(device, DsoHwQuery::kBoardTemperature, &t))
                Put(static_cast<double *>(out), double(t) / 100.0);
            return false;
        }
        default:
            // An unknown kind, 6 for example, returns 0 with the error still 0, since no code is
            // set.
            return false;
        }
    });
}

// The wrappers only fix the kind. Text buffers must have 32 writable bytes for the vendor and
// product names and 16 for the serial number.
int32_t uDsoSDKGetVendorName(int32_t device, char *out) { return uDsoSDKGetHwInfo(device, 0, out); }
int32_t uDsoSDKGetProductName(int32_t device, char *out) { return uDsoSDKGetHwInfo(device, 1, out); }
int32_t uDsoSDKGetSerialNum(int32_t device, char *out) { return uDsoSDKGetHwInfo(device, 2, out); }
int32_t uDsoSDKGetHwVer(int32_t device, int32_t *out) { return uDsoSDKGetHwInfo(device, 3, out); }
int32_t uDsoSDKGetFwVer(int32_t device, int32_t *out) { return uDsoSDKGetHwInfo(device, 4, out); }
int32_t uDsoSDKGetProductID(int32_t device, int32_t *out) { return uDsoSDKGetHwInfo(device, 5, out); }
int32_t uDsoSDKGetCalibrationData(int32_t device, double *out) { return uDsoSDKGetHwInfo(device, 7, out); }

int32_t uDsoSDKGetTemperature(int32_t device, double *out)
{
    return uDsoSDKGetHwInfo(device, 9, out);
}

int32_t uDsoSDKGetSwVer(int32_t *version)
{
    return Export<int32_t>(0, [=] {
        // The parts are packed as 1 << 16 | 9 << 8 | 76, which is 0x1094C. The last two must stay
        // below 256, or they would run into the part above. No device is needed.
        const QList<QByteArray> parts = QByteArray("1.9.76").split('.');
        return Put(version, int32_t(parts[0].toInt() << 16 | parts[1].toInt() << 8 | parts[2].toInt()));
    });
}

int32_t uDsoSDKSetWorkDir(const char *folder)
{
    return Export<int32_t>(0, [=] {
        if (!folder || !IsReadableRange(folder, 1))
            return Fail(1);
        Sdk().workDir = QString::fromLocal8Bit(folder);
        return true;
    });
}

int32_t uDsoSDKSetting(void)
{
    return Export<int32_t>(0, [] { return false; });
}

namespace {
int32_t NotSupported(bool result)
{
    // The code is set inside the body because Export clears the error before running it. There is
    // no device check, so the answer is 1001 even before initialisation.
    return Export<int32_t>(0, [=] {
        Fail(1001);
        return result;
    });
}
} // namespace

int32_t uDsoSDKRead(void) { return NotSupported(false); }
int32_t uDsoSDKSetEnv(void) { return NotSupported(false); }
int32_t uDsoSDKFGSetting(void) { return NotSupported(false); }
int32_t uDsoSDKSelectGroup(void) { return NotSupported(false); }
int32_t uDsoSDKGetUsbDeviceHandle(void) { return NotSupported(false); }
int32_t uDsoSDKPassFailInit(void) { return NotSupported(true); }
int32_t uDsoSDKPassFailCheck(void) { return NotSupported(true); }
int32_t uDsoSDKPassFailGetMask(void) { return NotSupported(true); }

} // extern "C"
