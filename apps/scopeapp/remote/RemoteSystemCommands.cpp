// System commands, the acquisition commands under ACQUIRE, CALIBRATION:ALL and the channel
// commands under CHn.
#include "apps/scopeapp/remote/RemoteCommandEdit.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace scopeapp {

namespace {

using namespace RemoteResult;
using remote::ChannelOf;

// ---- system ----------------------------------------------------------------------------------

int identify(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    QStringList entries;
    for (const _DEV_INFO &dev : in.host().deviceList())
        entries << QStringLiteral("Model: %1, Serial No.: %2").arg(in.host().modelName(dev.productId), dev.name);
    // With no device in the list the reply is an empty text, still returned as kText.
    reply = entries.join(QLatin1Char(';'));
    return kText;
}

int channelCount(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QString::number(in.host().hardwareChannelCount());
    return kText;
}

int reset(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    // The defaults are set on a copy and handed over in one call, before the rearm and wake-up
    // requests, so those follow the new settings.
    CtrlPanelParam p = in.host().ctrlParam();
    p.SetDefault();
    in.host().setCtrlParam(p);
    in.host().requestRearm();
    in.host().wakeUp();
    in.host().visaUpdate(-1, -1);
    return kDone;
}

// The reply goes out first; closing the window could otherwise take the server with it.
int shutdown(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    // The action runs from the event queue after this handler has returned, so it captures the
    // host pointer by value and nothing from this frame.
    RemoteHost *host = &in.host();
    in.afterReply = [host] { host->closeWindow(); };
    return kDone;
}

int statusByte(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    bool valid;
    {
        // The lock covers just the read of the waveform flag and is released before the
        // acquisition status is fetched.
        RemoteDataLock lock(in.host());
        valid = in.host().waveData().dataPresent;
    }
    const int status = in.host().acquisitionStatus();
    // The upper part selects the case and the low byte refines it. 0x305 splits into 0x300 and 5
    // and gives 3; 0x104 gives 1, and 0x103 falls through to 2.
    const int high = status & ~0xFF, low = status & 0xFF;
    int stb;
    switch (high) {
    case 0x100: stb = low == 1 ? 0 : (low == 2 || low == 4) ? 1 : low == 5 ? 3 : 2; break;
    case 0x200: stb = 5; break;
    case 0x300: stb = low == 5 ? 3 : 1; break;
    case 0x500: stb = 6; break;
    default: stb = 4; break;
    }
    // Only state 4 shows whether waveform data is present, by adding 128: 4 without data, 132 with
    // it.
    reply = QString::number(stb == 4 && valid ? 132 : stb);
    return kText;
}

int forceTrigger(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    in.host().forceTrigger();
    return kDone;
}

// Accepts the command and changes nothing; the caller sees a plain success.
int nothing(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kDone; }
// Code 2 is not one of the plain results, so the caller receives result 2 with status 2.
int refused(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kUnsupported; }

// Toggles between stopped and running. Any nonzero run state counts as running and goes to 0; from
// 0 the trigger mode decides between 1 and -1.
int runStop(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    CtrlPanelParam p = in.host().ctrlParam();
    if (p.iRunState != 0) {
        p.iRunState = 0;
    } else {
        // The horizontal position is zeroed on the same copy that gets the new run state, so the
        // host receives both together.
        if (p.IsRollMode() || p.IsStreamMode())
            p.SetHorzPos(0);
        p.iRunState = p.iTrigMode == 2 ? 1 : -1;
    }
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(ChangeFlag::kRearm), 0);
    return kDone;
}

// ---- acquisition ---------------------------------------------------------------------------

const int kAcqModeValues[] = {0x100, 0x200, 0x300, 0x400, 0x500};
// Paired by index with kAcqModeValues, so both lists must keep the same order and length.
// acquireMode searches it by name and modeQuery by value.
const char *const kAcqModeNames[] = {"SAMPLE", "AVERAGE", "ENVELOPE", "PEAKDETECT", "HIRES"};

int acquireAverage(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    int n = 0;
    if (para.isEmpty() || !remote::ReadWholeNumber(para.first(), &n))
        return kParameter;
    // Only the powers of two from 2 to 64 pass; 1, 3 and 128 answer 1015, as a missing or
    // unreadable number does.
    if (n != 2 && n != 4 && n != 8 && n != 16 && n != 32 && n != 64)
        return kParameter;
    // The setters are joined with | and not ||, because || would skip the average count whenever
    // the mode setter returned nonzero.
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetAcquireMode(0x200) | p.SetAverageCount(n); });
}

int acquireHiRes(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    int n = 0;
    // The emptiness test must come first, since first() on an empty list is invalid. The range is
    // checked only after the number has been read.
    if (para.isEmpty() || !remote::ReadWholeNumber(para.first(), &n) || n < 1 || n > 4)
        return kParameter;
    // Selects the high-resolution mode along with the bit count, so no separate mode command is
    // needed; | again makes both setters run.
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetAcquireMode(0x500) | p.SetHiResBits(n); });
}

int acquireMode(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    // Stays -1 when no word matches, which no table value equals; "Sample" is therefore refused
    // while "SAMPLE" gives 0x100.
    int mode = -1;
    for (int i = 0; i < int(std::size(kAcqModeNames)); ++i)
        if (para.first() == QLatin1String(kAcqModeNames[i]))  // these words are case-sensitive
            mode = kAcqModeValues[i];
    if (mode < 0)
        return kParameter;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetAcquireMode(mode); });
}

int acquireResolution(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    // Trailing text is tolerated here, so "12bits", the form resolutionQuery replies with, is
    // accepted as 12. Text without leading digits reads as 0 and is refused below.
    const int n = remote::AtoiLatin1(para.first());
    if (n != 8 && n != 12 && n != 14 && n != 15 && n != 16)
        return kParameter;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) { return p.SetResolution(n); });
}

int averageQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QString::number(in.host().ctrlParam().iAvgCount);
    return kText;
}

int hiResQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QString::number(in.host().ctrlParam().iHiResBits);
    return kText;
}

int modeQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    // SAMPLE is passed along as the text for a mode that the table does not list.
    reply = NameOfValue(in.host().ctrlParam().iAcqMode, kAcqModeValues, kAcqModeNames, int(std::size(kAcqModeNames)),
                        QStringLiteral("SAMPLE"));
    return kText;
}

int resolutionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QStringLiteral("%1bits").arg(in.host().ctrlParam().iAdcBits);
    return kText;
}

// ---- channels --------------------------------------------------------------------------------

const int kBandwidthValues[] = {0, 1, 2};
const char *const kBandwidthNames[] = {"FULL", "100MHz", "20MHz"};
// The values already sit in bits 4 to 7 of the channel word, so coupling can OR them in without a
// shift.
const int kCouplingValues[] = {0x10, 0};
const char *const kCouplingNames[] = {"AC", "DC"};
// Each state has two spellings, so values repeat; entry i here belongs to name i in kOnNames.
const int kOnValues[] = {1, 1, 0, 0};
const char *const kOnNames[] = {"ON", "1", "OFF", "0"};
const int kProbeKindValues[] = {0, 1};
const char *const kProbeKindNames[] = {"VOLTAGE", "CURRENT"};

// N is deduced from both arrays, so a value list and a name list of different lengths do not
// compile. Callers treat a negative result as an unknown word.
template <size_t N>
int wordValue(const QString &text, const int (&values)[N], const char *const (&names)[N])
{
    return ValueOfName(text, values, names, int(N));
}

// A number parameter that a later division can live with: finite.
bool readFinite(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value);
}

int bandwidth(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    // The callbacks of the channel setters use para.first() unchecked, so they depend on
    // EditChannel calling them only when a parameter is present. A nonzero return is the error
    // code; flags and type are filled in on success.
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        const int v = wordValue(para.first(), kBandwidthValues, kBandwidthNames);
        if (v < 0)
            return kBadValue;
        // Replaces bits 0 to 3 and keeps everything above, including the coupling in bits 4 to 7.
        // A word of 0x12 set to FULL becomes 0x10.
        p.i64ChannelWord[c] = (p.i64ChannelWord[c] & ~int64_t(0xF)) | v;
        flags = ChangeFlag::kChannel;
        type = 2;
        return 0;
    });
}

int coupling(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        const int v = wordValue(para.first(), kCouplingValues, kCouplingNames);
        if (v < 0)
            return kBadValue;
        // Only bits 4 to 7 change, so the bandwidth survives: 0x02 with AC becomes 0x12, and DC
        // brings it back to 0x02.
        p.i64ChannelWord[c] = (p.i64ChannelWord[c] & ~int64_t(0xF0)) | v;
        flags = ChangeFlag::kChannel;
        type = 2;
        return 0;
    });
}

int displayPosition(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        int k = 0;
        // Unreadable text selects position 0 instead of being refused. A readable number outside 0
        // to 3 answers 1014, not the 13 that other channel setters give for a bad value.
        if (!remote::ReadWholeNumber(para.first(), &k))
            k = 0;
        if (k < 0 || k > 3)
            return kChannel;
        // The mask is replaced, not extended, so the channel keeps a single position: 2 stores 4
        // and drops whatever was set before.
        p.iPanelMask[c] = 1 << k;
        flags = ChangeFlag::kChannel;
        type = -1;
        return 0;
    });
}

// The label holds at most kNameSize - 1 bytes and its NUL; a name is cut at a whole character.
int channelName(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        QString name = para.first();
        QByteArray bytes = name.toUtf8();
        // The limit is in UTF-8 bytes while chop removes UTF-16 units, so the text is encoded
        // again after each cut. The loop ends at the latest with an empty name.
        while (bytes.size() > CtrlPanelParam::kNameSize - 1) {
            name.chop(1);
            bytes = name.toUtf8();
        }
        // Clearing the whole field first supplies the terminator and removes the tail of a longer
        // earlier label.
        std::memset(p.szChannelName[c], 0, CtrlPanelParam::kNameSize);
        std::memcpy(p.szChannelName[c], bytes.constData(), size_t(bytes.size()));
        flags = ChangeFlag::kChannel;
        type = 2;
        return 0;
    });
}

int channelOn(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        const int v = wordValue(para.first(), kOnValues, kOnNames);
        if (v < 0)
            return kBadValue;
        // The change flags come from the setter, unlike the commands that write a field directly
        // and report kChannel themselves.
        flags = p.SetChannelOn(c, v == 1);
        type = 2;
        return 0;
    });
}

// A probe factor divides later: only finite factors above 0.
int probe(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        double x = 0;
        if (!readFinite(para.first(), &x) || x <= 0.0)
            return kBadValue;
        // The stored probe type is passed back in, so only the factor changes; probeType does the
        // reverse.
        flags = p.SetProbe(c, p.iProbeType[c], x);
        type = 2;
        return 0;
    });
}

int probeType(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        const int kind = wordValue(para.first(), kProbeKindValues, kProbeKindNames);
        if (kind < 0)
            return kBadValue;
        // Keeps the stored factor while the type changes, since SetProbe takes both.
        flags = p.SetProbe(c, kind, p.dbProbeFactor[c]);
        type = 2;
        return 0;
    });
}

int position(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        double x = 0;
        if (!readFinite(para.first(), &x))
            return kBadValue;
        // Any finite value is passed on, negative ones included. SetPosition takes the value
        // before the channel, the other way round from SetProbe and SetVoltDivValue.
        flags = p.SetPosition(x, c);
        type = 2;
        return 0;
    });
}

int volts(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    return remote::EditChannel(in, para, reg, [&](CtrlPanelParam &p, int c, uint32_t &flags, int &type) {
        const RemoteValue v = ParseVoltText(para.first());
        // Converting a double outside the int64 range is undefined, and that range ends near
        // 9.22e18, so the limit lies just inside it. The conversion below drops any fraction: 2.7
        // becomes 2.
        if (!v.ok || !std::isfinite(v.value) || std::fabs(v.value) > 9.0e18)
            return kBadValue;
        flags = p.SetVoltDivValue(c, int64_t(v.value));
        type = 2;
        return 0;
    });
}

// Answers success without reading the channel or the parameter and stores nothing, which is why
// offsetQuery replies with a constant.
int offsetSet(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kDone; }

int bandwidthQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &p, int c) {
        // Reads the field that bandwidth writes. Its texts are spelled here, not taken from
        // kBandwidthNames: 1 reads as 100M, and anything but 1 or 2 as FULL.
        const int bits = int(p.i64ChannelWord[c] & 0xF);
        return bits == 1 ? QStringLiteral("100M") : bits == 2 ? QStringLiteral("20M") : QStringLiteral("FULL");
    });
}

int couplingQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &p, int c) {
        // The whole four-bit field must equal 0x10 to read as AC; any other content reads as DC.
        return (p.i64ChannelWord[c] & 0xF0) == 0x10 ? QStringLiteral("AC") : QStringLiteral("DC");
    });
}

int displayPositionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &p, int c) {
        // The lowest set bit wins, so a mask of 6 replies 1. With none of the four bits set the
        // reply is empty.
        for (int k = 0; k < 4; ++k)
            if (p.iPanelMask[c] & (1 << k))
                return QString::number(k);
        return QString();
    });
}

int nameQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &p, int c) {
        // The length search stops at the field size, so a label without a terminator cannot make
        // the read run past the array.
        return QString::fromUtf8(p.szChannelName[c], int(qstrnlen(p.szChannelName[c], CtrlPanelParam::kNameSize)));
    });
}

int offsetQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &, int) { return QStringLiteral("0 uV"); });
}

int onQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &p, int c) { return remote::OnText(p, c); });
}

int probeQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply,
                                [](const CtrlPanelParam &p, int c) { return remote::GForm(p.dbProbeFactor[c]); });
}

int probeTypeQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply, [](const CtrlPanelParam &p, int c) {
        return p.iProbeType[c] == 0 ? QStringLiteral("VOLTAGE") : QStringLiteral("UNKNOWN");
    });
}

int positionQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    return remote::QueryChannel(in, reg, reply,
                                [](const CtrlPanelParam &p, int c) { return remote::GForm(p.dbPosition[c]); });
}

int voltsQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    // The stored integer is exact as a double up to 2^53; larger settings may be rounded before
    // formatting.
    return remote::QueryChannel(in, reg, reply,
                                [](const CtrlPanelParam &p, int c) { return FormatVoltText(double(p.i64VoltDiv[c])); });
}

struct Entry
{
    uint32_t id;
    RemoteHandler handler;
};

// Rows may stand in any order because lookup is by id, but ids must be unique: a repeated one
// would replace the earlier handler without notice. A function may serve several ids, as probe
// does for 2513 and 2517.
const Entry kHandlers[] = {
    {1001, identify},        {1002, channelCount},      {1003, reset},          {1004, shutdown},
    {1005, statusByte},      {1006, forceTrigger},      {1007, nothing},        {1008, nothing},
    {1009, runStop},         {2001, refused},
    {1501, acquireAverage},  {1502, averageQuery},      {1503, acquireHiRes},   {1504, hiResQuery},
    {1505, acquireMode},     {1506, modeQuery},         {1507, acquireResolution}, {1508, resolutionQuery},
    {2501, bandwidth},       {2502, bandwidthQuery},    {2503, coupling},       {2504, couplingQuery},
    {2505, displayPosition}, {2506, displayPositionQuery}, {2507, channelName}, {2508, nameQuery},
    {2509, offsetSet},       {2510, offsetQuery},       {2511, channelOn},      {2512, onQuery},
    {2513, probe},           {2514, probeQuery},        {2515, probeType},      {2516, probeTypeQuery},
    {2517, probe},           {2518, probeQuery},        {2519, position},       {2520, positionQuery},
    {2521, volts},           {2522, voltsQuery},
};

} // namespace

// Runs from the interpreter's constructor, so these ids are present before the first command
// arrives. Adding a command takes only a new row in kHandlers.
void RegisterSystemCommands(RemoteHandlerRegistry &registry)
{
    for (const Entry &e : kHandlers)
        registry.add(e.id, e.handler);
}

} // namespace scopeapp
