// The measurement commands under MEASUREMENT: the configured items of the active window (TYPE,
// TYPE? and VALUE? under MEASn) and the quick queries, which measure the data-source channel on
// the spot with the main window's own measurement engine.
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "libs/scopecalc/scopecalc.h"

#include <iterator>
#include <utility>

namespace scopeapp {

namespace {

using namespace RemoteResult;

constexpr int kDelayType = 21;
constexpr int kPhaseType = 24;
// Item names are kept in a fixed field of fewer than 30 bytes.
constexpr int kNameBytes = 30;

int channelCountOf(RemoteInterpreter &in)
{
    const int hardware = in.host().hardwareChannelCount();
    return hardware > 0 ? hardware : in.host().ctrlParam().iChannelCount;
}

// One source's thresholds as typed: the first and the second, and whether they are fractions.
struct Thresholds
{
    double first = 0;
    double second = 0;
    bool percent = false;
};

bool readThreshold(const QString &text, Thresholds &t, bool second)
{
    double value;
    if (text.contains(QLatin1Char('%'))) {
        value = ParsePercentText(text).value;
        t.percent = true;
    } else {
        const RemoteValue v = ParseVoltText(text);
        if (!v.ok)
            return false;
        value = v.value;
    }
    (second ? t.second : t.first) = value;
    return true;
}

// The three levels handed to the engine: first, their mean, second; fractions of kind 0, or
// millivolts of kind 2.
void handOver(const Thresholds &t, double levels[3], int kinds[3])
{
    const double scale = t.percent ? 1.0 : 1e-3;
    levels[0] = t.first * scale;
    levels[1] = (t.first + t.second) / 2.0 * scale;
    levels[2] = t.second * scale;
    for (int i = 0; i < 3; ++i)
        kinds[i] = t.percent ? 0 : 2;
}

bool readChannel(const QString &text, int channels, int *source)
{
    const RemoteValue v = ParseChannelText(text);
    if (!v.ok || v.value < 1 || v.value > channels)
        return false;
    *source = int(v.value) - 1;
    return true;
}

bool readEdge(const QString &text, int *edge)
{
    static const int kValues[] = {2, 1, 0};
    static const char *const kNames[] = {"RISE", "FALL", "BOTH"};
    const int v = ValueOfName(text, kValues, kNames, 3);
    if (v < 0)
        return false;
    *edge = v;
    return true;
}

// The item number of MEASn against the item count: the index, or the code of the check that
// fails. `appending` allows the index one past the last.
struct ItemArg
{
    int code = 0;
    int index = -1;
};

ItemArg itemOf(const QStringList &reg, int count, bool appending)
{
    if (reg.isEmpty())
        return {kParameter, -1};
    const RemoteNumber n = NumberInWord(reg.first());
    if (!n.ok)
        return {kChannel, -1};
    const int index = n.value - 1;
    if (index < 0 || index > count || (!appending && index == count))
        return {kChannel, -1};
    return {0, index};
}

int measType(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &)
{
    if (para.isEmpty())
        return kParameter;
    const RemoteMeasType type = RemoteMeasTypeOf(para.first());
    // "NONE" names no measurement the engine computes; an item of it would measure nothing.
    if (!type.ok || type.type < 0 || type.type >= int(std::size(JxMeasurement::pMeasureName)))
        return kParameter;
    MEAS_SETTINGS settings = in.host().measSettings();
    const ItemArg item = itemOf(reg, settings.listMeasItem.size(), true);
    if (item.code)
        return item.code;

    const int channels = channelCountOf(in);
    int sourceA = in.iDataSource;
    // The next channel is the second source; after the last channel that is the first one.
    int sourceB = in.iDataSource + 1 < channels ? in.iDataSource + 1 : 0;
    Thresholds a, b;
    int edgeA = -1, edgeB = -1, direction = -1;
    int passCount = -1;
    QString name;
    for (int i = 1; i < para.size(); i += 2) {
        if (i + 1 >= para.size())
            return kParameter;
        const QString &key = para.at(i);
        const QString &value = para.at(i + 1);
        auto is = [&](const char *word) { return key.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
        bool ok;
        if (is("-SrcA")) {
            ok = readChannel(value, channels, &sourceA);
        } else if (is("-SrcB")) {
            ok = readChannel(value, channels, &sourceB);
        } else if (is("-ThresA1") || is("-ThresA2")) {
            ok = readThreshold(value, a, is("-ThresA2"));
        } else if (is("-ThresB1") || is("-ThresB2")) {
            ok = readThreshold(value, b, is("-ThresB2"));
        } else if (is("-EdgeTypeA")) {
            ok = readEdge(value, &edgeA);
        } else if (is("-EdgeTypeB")) {
            ok = readEdge(value, &edgeB);
        } else if (is("-EdgeDirection")) {
            static const int kValues[] = {1, 0};
            static const char *const kNames[] = {"Previous", "Next"};
            direction = ValueOfName(value, kValues, kNames, 2);
            ok = direction >= 0;
        } else if (is("-EdgePassCount")) {
            ok = remote::ReadWholeNumber(value, &passCount);
        } else if (is("-Name")) {
            ok = value.toLatin1().size() < kNameBytes;
            name = value;
        } else {
            ok = false;
        }
        if (!ok)
            return kParameter;
        if (name.isEmpty())
            name = JxMeasurement::pMeasureName[type.type];
    }

    double levelsA[3], levelsB[3];
    int kindsA[3], kindsB[3];
    handOver(a, levelsA, kindsA);
    handOver(b, levelsB, kindsB);
    const bool twoSources = type.type == kDelayType || type.type == kPhaseType;
    if (!JxMeasurement::BuildMeasSettings(&settings, item.index, name, type.type, twoSources, sourceA, levelsA[0],
                                          levelsA[1], levelsA[2], kindsA[0], kindsA[1], kindsA[2], edgeA, sourceB,
                                          levelsB[0], levelsB[1], levelsB[2], kindsB[0], kindsB[1], kindsB[2], edgeB,
                                          -1, -1, -1, direction, passCount))
        return kParameter;
    in.host().setMeasSettings(settings);
    if (in.host().ctrlParam().iRunState == 0)
        in.host().updateEditMeasSettings(settings);
    return kDone;
}

// The checks of the item queries: items exist, then MEASn names one of them.
ItemArg queriedItem(RemoteInterpreter &in, const QStringList &reg, MEAS_SETTINGS *settings)
{
    *settings = in.host().measSettings();
    if (settings->listMeasItem.isEmpty())
        return {kNoMeasItem, -1};
    return itemOf(reg, settings->listMeasItem.size(), false);
}

int measTypeQuery(RemoteInterpreter &in, const QStringList &, const QStringList &reg, QString &reply)
{
    MEAS_SETTINGS settings;
    const ItemArg item = queriedItem(in, reg, &settings);
    if (item.code)
        return item.code;
    reply = RemoteMeasNameOf(settings.listMeasItem.at(item.index).type);
    return kText;
}

int measValueQuery(RemoteInterpreter &in, const QStringList &para, const QStringList &reg, QString &reply)
{
    MEAS_SETTINGS settings;
    const ItemArg item = queriedItem(in, reg, &settings);
    if (item.code)
        return item.code;
    static const int kValues[] = {0, 1, 2, 3, 4};
    static const char *const kNames[] = {"-CURRENT", "-AVERAGE", "-MIN", "-MAX", "-STD"};
    bool valueOnly = false, all = false;
    QList<int> statistics;
    for (const QString &word : para) {
        if (word.compare(QLatin1String("-VALUEONLY"), Qt::CaseInsensitive) == 0)
            valueOnly = true;
        else if (word.compare(QLatin1String("-ALL"), Qt::CaseInsensitive) == 0)
            all = true;
        else if (const int s = ValueOfName(word, kValues, kNames, 5); s >= 0)
            statistics.append(s);
    }
    if (statistics.isEmpty()) {
        statistics.append(0);
        if (all)
            statistics << 1 << 2 << 3 << 4;
    }
    QStringList texts;
    for (int s : statistics)
        texts << in.host().measData(item.index, s, valueOnly);
    reply = texts.join(QLatin1Char(','));
    return kText;
}

// The quick queries by handler id: the measurement type and whether edges are rising.
struct Quick
{
    uint32_t id;
    int type;
    bool rising;
};

const Quick kQuick[] = {
    {7004, 0, true},   {7005, 1, true},   {7006, 2, true},   {7007, 3, true},   {7008, 4, true},
    {7009, 5, true},   {7010, 6, true},   {7011, 7, true},   {7012, 9, true},   {7013, 10, true},
    {7014, 11, true},  {7015, 12, true},  {7016, 13, true},  {7017, 14, true},  {7018, 17, true},
    {7019, 18, true},  {7020, 15, true},  {7021, 16, true},  {7022, 8, true},   {7023, 19, true},
    {7024, 20, true},  {7025, 21, true},  {7026, 21, false}, {7027, 22, true},  {7028, 23, true},
    {7029, 24, true},
};

// The measurement runs while the acquisition cannot replace the waveform.
int quickQuery(RemoteInterpreter &in, const Quick &q, QString &reply)
{
    reply = QStringLiteral("---");
    RemoteDataLock lock(in.host());
    const int channel = in.iDataSource;
    in.host().setRemoteMeasSettings(GetSingleMeasSettings(channel, q.type, channelCountOf(in), q.rising));
    QString text;
    if (in.host().runRemoteMeasurement(channel, q.type, &text) && !text.isEmpty())
        reply = text;
    return kText;
}

template <int Index>
int quick(RemoteInterpreter &in, const QStringList &, const QStringList &, QString &reply)
{
    return quickQuery(in, kQuick[Index], reply);
}

template <size_t... I>
void registerQuick(RemoteHandlerRegistry &registry, std::index_sequence<I...>)
{
    (registry.add(kQuick[I].id, quick<int(I)>), ...);
}

int freqAverage(RemoteInterpreter &, const QStringList &, const QStringList &, QString &) { return kDone; }

} // namespace

void RegisterMeasurementCommands(RemoteHandlerRegistry &registry)
{
    registry.add(7001, measType);
    registry.add(7002, measTypeQuery);
    registry.add(7003, measValueQuery);
    registerQuick(registry, std::make_index_sequence<std::size(kQuick)>());
    registry.add(7030, freqAverage);
}

} // namespace scopeapp
