// The trigger commands under TRIGGER:A, DATA:SOURCE:CHn, the waveform transfer and the waveform
// preamble queries under WFMPRE.
#include "apps/scopeapp/remote/RemoteCommandEdit.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteTriggerWords.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "common/format/ScopeFormat.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace scopeapp {

namespace {

using namespace RemoteResult;

// Stored as the source index when the external input triggers. The source query compares against
// it before it tests the channel range.
constexpr int kExternalSource = 1024;

// The word becomes a number before the edit starts, so an unknown word is refused with no setting
// touched. Short spellings work too: HFR and HFREJ both give 1.
int triggerCoupling(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int v = TriggerWords::kCoupling.valueOf(para.first());
    if (v < 0)
        return kBadValue;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) {
        p.iTrigCoupling = v;
        return ChangeFlag::kAll;
    });
}

int triggerCouplingQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = TriggerWords::kCoupling.nameOf(in.host().ctrlParam().iTrigCoupling);
    return kText;
}

// The levels live in the shared trigger object; the hardware takes them only from the notice.
int threshold(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    TrigParam *trig = p.GetTrigParam();
    // With no trigger object, or one without levels, there is nothing to set and the command still
    // counts as done.
    if (!trig || trig->GetChannelCount() <= 0)
        return kDone;
    const int rows = trig->GetChannelCount();
    // Parameters pair with levels by position. Levels beyond the last parameter keep their value,
    // and with two levels a third parameter is not even parsed.
    for (int i = 0; i < para.size() && i < rows; ++i) {
        const double level = dso::ParseMicroValue(para.at(i));
        // A NaN or a double outside the int64_t range has no defined conversion, so both are
        // refused before the cast below. The limit sits a little under the largest int64_t, about
        // 9.22e18.
        if (!std::isfinite(level) || std::fabs(level) > 9.0e18)
            return kBadValue;
        trig->SetLevel(i, int64_t(level));
    }
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    return kDone;
}

// Gives one voltage text per level, parted by spaces and in level order. Without a trigger object
// the loop never runs and the reply is an empty text, not an error.
int thresholdQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    const TrigParam *trig = p.GetTrigParam();
    QStringList levels;
    for (int i = 0; trig && i < trig->GetChannelCount(); ++i)
        levels << dso::FormatVoltage(double(trig->GetLevel(i)), 1000, true);
    reply = levels.join(QLatin1Char(' '));
    return kText;
}

int triggerMode(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int mode = TriggerWords::kMode.valueOf(para.first());
    if (mode < 0)
        return kBadValue;
    return remote::Edit(in, 2, [&](CtrlPanelParam &p) {
        // Two of the modes also set the run state: AUTO sets it to -1 and SINGLE to 1, while
        // NORMAL leaves it as it was. SINGLE thus ends with iRunState 1 and iTrigMode 2.
        if (mode == 0)
            p.iRunState = -1;
        else if (mode == 2)
            p.iRunState = 1;
        p.iTrigMode = mode;
        return ChangeFlag::kAll;
    });
}

// Answered from the trigger mode itself: 0 Auto, 1 Normal, 2 Single.
int triggerModeQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QString::number(in.host().ctrlParam().iTrigMode);
    return kText;
}

// Takes EXT in upper or lower case, or a word holding a channel number, and writes the result to
// source slot 0 of the trigger object.
int triggerSource(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    // Starts as the external input, so EXT needs no branch of its own.
    int source = kExternalSource;
    if (para.first().compare(QLatin1String("EXT"), Qt::CaseInsensitive) != 0) {
        const RemoteNumber n = NumberInWord(para.first());
        // Words count channels from 1 and the settings from 0: CH2 gives index 1. With four
        // channels, CH5 gives index 4 and is refused, as is a word without a readable number.
        if (!n.ok || n.value - 1 < 0 || n.value - 1 >= p.iChannelCount)
            return kChannel;
        source = n.value - 1;
    }
    if (TrigParam *trig = p.GetTrigParam())
        trig->SetSource(0, source);
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(ChangeFlag::kTrigParams), 2);
    return kDone;
}

// Every channel of every stacked instrument is a channel; only the external input reads EXT.
// A source that names neither (a stored record may hold anything) is not answered.
int triggerSourceQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    const TrigParam *trig = p.GetTrigParam();
    // Without a trigger object the source counts as index 0, which reads CH1 as long as there is a
    // channel.
    const int s = trig ? trig->GetSource(0) : 0;
    if (s == kExternalSource)
        reply = QStringLiteral("EXT");
    else if (s >= 0 && s < p.iChannelCount)
        reply = QStringLiteral("CH%1").arg(s + 1);
    else
        return kUnsupported;
    return kText;
}

// Accepts a percentage of the screen width or a time. Both end as one position in the unit of
// i64TimeDiv, which SetHorzPos then takes.
int triggerPosition(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    CtrlPanelParam p = in.host().ctrlParam();
    const QString &text = para.first();
    double position;
    if (text.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const double x = text.left(text.size() - 1).trimmed().toDouble(&ok);
        // 50 % is the zero position, and a number that can't be read counts as 0 %.
        position = (ok ? x : 0.0) - 50.0;
        // The full width is ten divisions. With i64TimeDiv at 1000000, 75% becomes 25 * 1000000 *
        // 10 / 100 = 2500000, and 0% becomes -5000000.
        position = position * double(p.i64TimeDiv) * 10.0 / 100.0;
    } else {
        position = dso::ParsePicoValue(text);
    }
    if (!std::isfinite(position) || std::fabs(position) > 9.0e18)
        return kBadValue;
    // SetHorzPos reports which changes it caused, and those flags must reach the notice below, so
    // don't replace them with a fixed set.
    const uint32_t flags = p.SetHorzPos(int64_t(position));
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), -1);
    return kDone;
}

// The query is registered but answers kUnsupported in every case. xOffset is the query that gives
// out i64HorzPos.
int triggerPositionQuery(RemoteInterpreter &, const QStringList &, const QStringList &, QString &)
{
    return kUnsupported;
}

// The further words are checked before anything changes: an unknown one is refused whole.
int triggerMethod(RemoteInterpreter &in, const QStringList &para, const QStringList &, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const int type = TriggerWords::kTypes.valueOf(para.first());
    // An unknown trigger type answers kParameter, while an unknown word after a known type answers
    // kBadValue further down.
    if (type < 0)
        return kParameter;
    const TriggerMethodArgs args = ReadTriggerMethodArgs(type, para);
    if (!args.ok)
        return kBadValue;
    CtrlPanelParam p = in.host().ctrlParam();
    // The type must be set before GetTrigParam is called: ApplyTriggerMethodArgs casts the object
    // to the class of the new type and skips the words when the cast yields nothing.
    const uint32_t flags = p.SetTrigType(type);
    ApplyTriggerMethodArgs(p.GetTrigParam(), args);
    in.host().setCtrlParam(p);
    in.host().visaUpdate(int(flags), 2);
    return kDone;
}

int triggerMethodQuery(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    reply = DescribeTriggerMethod(p.iTrigType, p.GetTrigParam());
    return kText;
}

// ---- data source and waveform ----------------------------------------------------------------

int dataSource(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &)
{
    CtrlPanelParam p = in.host().ctrlParam();
    // The channel comes from the numbers in the command itself. An empty list stands in for the
    // parameters, so whatever follows the command is ignored.
    const remote::ChannelArg ch = remote::ChannelOf(p, QStringList(), reg, false);
    if (ch.code)
        return ch.code;
    p.iCurChannel = ch.channel;
    // The waveform and preamble handlers read this copy and not iCurChannel, so selecting another
    // channel elsewhere does not by itself move the data source.
    in.iDataSource = ch.channel;
    in.host().setCtrlParam(p);
    in.host().updateChannelControls(255);
    return kDone;
}

// Sends the data source's record as 16-bit codes, low byte first. The bytes go out through
// in.remoteData with kData, and the text reply stays unused.
int waveform(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &)
{
    // Held until the function returns, so it covers fetching the wave data as well as every sample
    // read through the view.
    RemoteDataLock lock(in.host());
    const WAVE_DATA wave = in.host().waveData();
    const int c = in.iDataSource;
    if (!wave.dataPresent || c < 0 || c >= wave.analogCodes.size() || wave.analogCodes.at(c) == 0)
        return kUnsupported;
    // The view belongs to this function, and the unique_ptr frees it on each way out.
    std::unique_ptr<WaveBase> view(wave.CreateWave(c));
    if (!view)
        return kUnsupported;
    // A negative length is treated as zero, which sends an empty block instead of asking for a
    // negative size.
    const int length = std::max(0, view->GetLength());
    // The bytes may start uninitialized because the loop writes both bytes of each sample.
    QByteArray bytes(2 * length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        // Going through int16_t to uint16_t keeps the two's complement bits and makes the shift
        // below well defined. Sample -2 becomes 0xFFFE and is sent as FE FF.
        const uint16_t code = uint16_t(int16_t(view->GetSample(i)));
        bytes[2 * i] = char(code & 0xFF);
        bytes[2 * i + 1] = char(code >> 8);
    }
    in.remoteData = bytes;
    return kData;
}

int waveformReady(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    RemoteDataLock lock(in.host());
    reply = in.host().waveData().dataPresent ? QStringLiteral("1") : QStringLiteral("0");
    return kText;
}

// ---- preamble --------------------------------------------------------------------------------

// The preamble's channel: the data source, when the settings still have it.
bool sourceChannel(RemoteInterpreter &in, const CtrlPanelParam &p, int *c)
{
    *c = in.iDataSource;
    // The index must fit both the fixed channel limit and the current channel count, as the
    // preamble texts index per-channel arrays with it. Channel 0 passes even when the count is 0.
    return *c >= 0 && *c < CtrlPanelParam::kChannels && *c < std::max(1, p.iChannelCount);
}

// Shared frame of the per-channel preamble queries: it takes one copy of the settings, checks the
// data source and calls text(p, c) only with an accepted channel. Otherwise the answer is kChannel
// and the reply stays untouched.
template <class Text>
int preamble(RemoteInterpreter &in, QString &reply, Text text)
{
    const CtrlPanelParam p = in.host().ctrlParam();
    int c = 0;
    if (!sourceChannel(in, p, &c))
        return kChannel;
    reply = text(p, c);
    return kText;
}

int convMethod(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return preamble(in, reply, [](const CtrlPanelParam &p, int c) {
        // Only bit 12 of the channel word decides: 0x1000 set reads 2, clear reads 0.
        return (p.i64ChannelWord[c] & 0x1000) ? QStringLiteral("2") : QStringLiteral("0");
    });
}

// A fixed answer that does not look at the data source, so it is given even where the other
// channel queries return kChannel.
int preOffset(RemoteInterpreter &, const QStringList &, const QStringList &, QString &reply)
{
    reply = QStringLiteral("0 uV");
    return kText;
}

int preOn(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return preamble(in, reply, [](const CtrlPanelParam &p, int c) { return remote::OnText(p, c); });
}

int prePosition(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return preamble(in, reply, [](const CtrlPanelParam &p, int c) { return remote::GForm(p.dbPosition[c]); });
}

int preProbe(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return preamble(in, reply, [](const CtrlPanelParam &p, int c) { return remote::GForm(p.dbProbeFactor[c]); });
}

int preVolts(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return preamble(in, reply,
                    [](const CtrlPanelParam &p, int c) { return FormatVoltText(double(p.i64VoltDiv[c])); });
}

// No interval at rate 0: answered as a command without a handler.
int xIncrement(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    const int64_t rate = in.host().ctrlParam().i64SampleRate;
    if (rate <= 0)
        return kNoHandler;
    // Integer division drops the fraction, so a rate above kPs reads 0.
    reply = QString::number(uint64_t(CtrlPanelParam::kPs / rate));
    return kText;
}

int xOffset(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    reply = QString::number(in.host().ctrlParam().i64HorzPos);
    return kText;
}

// Takes the scaling from the record that came with the wave data, not from the present settings,
// which may have changed since. Without data or a record for the data source, the answer is
// kNoWaveData.
template <class Value>
int scaleRecord(RemoteInterpreter &in, QString &reply, Value value)
{
    RemoteDataLock lock(in.host());
    const WAVE_DATA wave = in.host().waveData();
    const int c = in.iDataSource;
    if (!wave.dataPresent || c < 0 || c >= wave.scaleRecords.size())
        return kNoWaveData;
    reply = FormatPlainValue(value(wave.scaleRecords.at(c)));
    return kText;
}

int yMultiplier(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    // Volts become millivolts: 0.002 V per code reads as 2.
    return scaleRecord(in, reply, [](const WaveScaleRecord &r) { return r.voltsPerCode * 1000.0; });
}

int yCodeOffset(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    // Passed on unscaled, because it is a code and not a voltage.
    return scaleRecord(in, reply, [](const WaveScaleRecord &r) { return r.zeroCode; });
}

int yAddedOffset(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return scaleRecord(in, reply, [](const WaveScaleRecord &r) { return r.offset * 1000.0; });
}

struct Entry
{
    uint32_t id;
    RemoteHandler handler;
};

// Handlers in this unnamed namespace are reached only through this table, so a new one needs a row
// here. From 7501 to 7512 each odd id sets a value and the even id after it is the matching query.
const Entry kHandlers[] = {
    {7501, triggerCoupling},  {7502, triggerCouplingQuery}, {7503, threshold},      {7504, thresholdQuery},
    {7505, triggerMode},      {7506, triggerModeQuery},     {7507, triggerSource},  {7508, triggerSourceQuery},
    {7509, triggerPosition},  {7510, triggerPositionQuery}, {7511, triggerMethod},  {7512, triggerMethodQuery},
    {3502, dataSource},       {1012, waveform},             {1013, waveformReady},
    {8001, convMethod},       {8002, preOffset},            {8003, preOn},          {8004, prePosition},
    {8005, preProbe},         {8006, preVolts},             {8007, xIncrement},     {8008, xOffset},
    {8009, yMultiplier},      {8010, yCodeOffset},          {8011, yAddedOffset},
};

} // namespace

// Hands each row to the registry, after which the handlers can be called by id.
void RegisterTriggerCommands(RemoteHandlerRegistry &registry)
{
    for (const Entry &e : kHandlers)
        registry.add(e.id, e.handler);
}

} // namespace scopeapp
