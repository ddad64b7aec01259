/*
 * Converts between command parameter texts and plain numbers, and writes a table model as a CSV
 * file. Reading goes through parseWithUnits, which strips the first unit that ends the text and
 * scales the rest to the base unit. Writing goes through formatWithUnits, which picks the largest
 * unit that fits. Both walk small constant tables from top to bottom, so the order of the rows is
 * part of the logic. Failure is reported through an ok flag, a fallback or -1, and no state is
 * kept between calls.
 */
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include <QAbstractItemModel>
#include <QSaveFile>

#include <climits>
#include <cmath>
#include <iterator>

namespace scopeapp {

namespace {

struct Unit
{
    const char *text;
    double factor;
};

// In the order they are tried: a unit that ends another one comes after it.
const Unit kTimeUnits[] = {{"ps", 1}, {"ns", 1e3}, {"us", 1e6}, {"ms", 1e9}, {"s", 1e12}};
// "V" stands last because it also ends "uV", "mV" and "kV". Tried earlier, it would cut "200 mV"
// to "200 m", which is no number.
const Unit kVoltReadUnits[] = {{"uV", 1}, {"mV", 1e3}, {"kV", 1e9}, {"V", 1e6}};
// The same units in ascending order of factor, as formatWithUnits keeps the last one that fits.
// With the reading order, 2e9 microvolts would come out as "2000.000 V" instead of "2.000 kV".
const Unit kVoltWriteUnits[] = {{"uV", 1}, {"mV", 1e3}, {"V", 1e6}, {"kV", 1e9}};
// Each "Hz" and "HS/s" follows the longer units of its kind, since the match ignores case and the
// first hit wins.
const Unit kRateReadUnits[] = {{"GHz", 1e9}, {"MHz", 1e6}, {"KHz", 1e3}, {"Hz", 1},
                               {"GS/s", 1e9}, {"MS/s", 1e6}, {"KS/s", 1e3}, {"HS/s", 1}};
const Unit kRateWriteUnits[] = {{"Hz", 1}, {"KHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}};

RemoteValue readNumber(const QString &text)
{
    RemoteValue out;
    out.value = text.trimmed().toDouble(&out.ok);  // QString reads "." whatever the locale
    if (!out.ok)
        out.value = 0.0;
    return out;
}

// "1.5us" ends in "us", so "1.5" is read and multiplied by 1e6 to give 1500000 ps. A text without
// a known unit is read as a number already in the base unit. If the part before the unit is no
// number, the result is 0 and not ok.
template <size_t N>
RemoteValue parseWithUnits(const QString &text, const Unit (&units)[N])
{
    const QString simple = text.simplified();
    for (const Unit &unit : units) {
        const QString u = QString::fromLatin1(unit.text);
        if (simple.endsWith(u, Qt::CaseInsensitive)) {
            RemoteValue v = readNumber(simple.left(simple.size() - u.size()));
            v.value *= unit.factor;
            return v;
        }
    }
    return readNumber(simple);
}

// Needs a table in ascending order. 2500000 ps passes ps, ns and us but not ms, so it becomes
// "2.500 us". The magnitude is used for the choice, so negative values get the same unit as
// positive ones. Values below the smallest factor, 0 included, stay in the first unit.
template <size_t N>
QString formatWithUnits(double value, const Unit (&units)[N])
{
    const double magnitude = std::fabs(value);
    const Unit *chosen = &units[0];
    for (const Unit &unit : units)
        if (unit.factor <= magnitude)
            chosen = &unit;
    return QString::asprintf("%0.3f %s", value / chosen->factor, chosen->text);
}

struct MeasName
{
    const char *longName;
    const char *shortName;
    int type;
};

// Look-ups take the first matching row. NONE is a known name with type -1, so a caller has to tell
// it from an unknown word by the ok flag, not by the type.
const MeasName kMeasNames[] = {
    {"NONE", nullptr, -1},          {"FREQUENCY", "FREQ", 0},       {"DUTY", nullptr, 1},
    {"VMAX", nullptr, 2},           {"VMIN", nullptr, 3},           {"VHIGH", nullptr, 4},
    {"VLOW", nullptr, 5},           {"VPP", nullptr, 6},            {"VAMPLITUDE", "VAMP", 7},
    {"VMEAN", nullptr, 9},          {"VRMS", nullptr, 10},          {"POSDUTY", "POSD", 11},
    {"NEGDUTY", "NEGD", 12},        {"POSPULSEWIDTH", "POSP", 13},  {"NEGPULSEWIDTH", "NEGP", 14},
    {"POSOVERSHOOT", "POSO", 17},   {"NEGOVERSHOOT", "NEGO", 18},   {"RISINGTIME", "RIS", 15},
    {"FALLINGTIME", "FAL", 16},     {"VMIDDLE", "VMID", 8},         {"CYCLEVRMS", nullptr, 19},
    {"CYCLEVMEAN", nullptr, 20},    {"RISEDELAY", nullptr, 21},     {"FALLDELAY", nullptr, 21},
    {"RISEPRESHOOT", nullptr, 22},  {"FALLPRESHOOT", nullptr, 23},  {"PHASEDELAY", nullptr, 24},
    {"EDGECOUNT", nullptr, 25},     {"POSPULSECOUNT", nullptr, 26}, {"NEGPULSECOUNT", nullptr, 27},
};
static_assert(std::size(kMeasNames) == 30);

QString csvCell(QString text)
{
    // Inner quotes are escaped before the enclosing ones are added, otherwise those would be
    // escaped too.
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QChar(0x03BC), QLatin1Char('u'));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

RemoteNumber NumberInWord(const QString &word)
{
    RemoteNumber out;
    int i = 0;
    while (i < word.size() && !word.at(i).isDigit())
        ++i;
    if (i == word.size())
        return out;
    // The digits read as ASCII digits; another script's digit starts no number (it reads 0).
    int64_t value = 0;
    for (; i < word.size(); ++i) {
        const ushort c = word.at(i).unicode();
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the value small enough that the next multiplication by
        // 10 cannot overflow 64 bits, however long the word is. 2147483647 passes, 2147483648
        // returns not ok.
        if (value > INT_MAX)
            return out;
    }
    out.ok = true;
    out.value = int(value);
    return out;
}

// An index outside the list gives not ok, so callers may ask for a parameter that was not sent.
RemoteNumber NumberInListItem(const QStringList &list, int index)
{
    if (index < 0 || index >= list.size())
        return {};
    return NumberInWord(list.at(index));
}

RemoteValue ParseTimeText(const QString &text) { return parseWithUnits(text, kTimeUnits); }
RemoteValue ParseVoltText(const QString &text) { return parseWithUnits(text, kVoltReadUnits); }
RemoteValue ParseRateText(const QString &text) { return parseWithUnits(text, kRateReadUnits); }

RemoteValue ParsePercentText(const QString &text)
{
    const QString t = text.trimmed();
    RemoteValue v = t.endsWith(QLatin1Char('%')) ? readNumber(t.left(t.size() - 1)) : readNumber(t);
    if (t.endsWith(QLatin1Char('%')))
        v.value /= 100.0;
    v.ok = true;
    return v;
}

RemoteValue ParseChannelText(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("CH"), Qt::CaseInsensitive))
        t = t.mid(2);
    RemoteValue out;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok, 10);
    // toLongLong takes a leading sign, so "+3" and "CH-1" have to be refused separately. The
    // number is not compared with the existing channels here: "CH99" is ok and gives 99.
    if (ok && !t.startsWith(QLatin1Char('+')) && !t.startsWith(QLatin1Char('-'))) {
        out.ok = true;
        out.value = double(n);
    }
    return out;
}

QString FormatTimeText(double ps) { return formatWithUnits(ps, kTimeUnits); }
QString FormatVoltText(double microvolts) { return formatWithUnits(microvolts, kVoltWriteUnits); }
QString FormatRateText(double hz) { return formatWithUnits(hz, kRateWriteUnits); }
QString FormatPlainValue(double value) { return QString::asprintf("%.3f", value); }

QString NameOfValue(int value, const int *values, const char *const *names, int count, const QString &fallback)
{
    for (int i = 0; i < count; ++i)
        if (values[i] == value)
            return QString::fromLatin1(names[i]);
    return fallback;
}

int ValueOfName(const QString &text, const int *values, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i)
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return values[i];
    return -1;
}

QString RemoteMeasNameOf(int type)
{
    for (const MeasName &m : kMeasNames)
        if (m.type == type)
            return QString::fromLatin1(m.longName);
    return QString();
}

RemoteMeasType RemoteMeasTypeOf(const QString &text)
{
    for (const MeasName &m : kMeasNames)
        if (text.compare(QLatin1String(m.longName), Qt::CaseInsensitive) == 0
            || (m.shortName && text.compare(QLatin1String(m.shortName), Qt::CaseInsensitive) == 0))
            return {true, m.type};
    return {};
}

bool ExportModelCsv(const QString &path, const QAbstractItemModel *model)
{
    if (!model)
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QStringList header;
    for (int c = 0; c < model->columnCount(); ++c)
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    file.write((header.join(QLatin1Char(',')) + QLatin1Char('\n')).toLocal8Bit());
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << csvCell(model->index(r, c).data(Qt::DisplayRole).toString());
        file.write((cells.join(QLatin1Char(',')) + QLatin1Char('\n')).toLocal8Bit());
    }
    // commit also returns false when an earlier write failed, which is why the writes above are
    // not checked one by one.
    return file.commit();
}

} // namespace scopeapp
