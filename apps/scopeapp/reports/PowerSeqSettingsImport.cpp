/*
 * Turns a sequence settings text into a list of typed sections and hands such a list to the
 * control panel's parameters. readFile() loads the bytes and readBytes() does the work:
 * SettingsLineReader cuts lines, SplitSettingsLine cuts fields, kSections says which kinds of
 * field a section has, and ParseField converts them one by one. apply() is a separate second step,
 * so a text that fails to parse changes no parameter. Both steps leave their failure in the error
 * text or error code that message() reads.
 */
#include "apps/scopeapp/reports/PowerSeqSettingsImport.h"

#include "common/scope/CtrlPanelParam.h"

#include <QFile>
#include <QVariant>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Selects the conversion in ParseField and with it the type and unit of the stored value: a
// Voltage becomes a double in microvolts, a Condition the int index of its keyword.
enum class Field {
    Frequency, Integer, Voltage, Memory, Text, Condition, Check, Mode, Threshold, Label, Percentage, Cursor,
    Limit, DigitalSource, AnalogSource, Real, Bandwidth, Coupling
};

// One section of the text. The order of the fields is the order of the columns in a data row and
// of the values stored for it.
struct SectionRow
{
    int kind;
    const char *header;
    // An initializer_list does not own its elements. They live as long as kSections because the
    // rows are brace-initialised there, so do not fill this member by assignment.
    std::initializer_list<Field> fields;
};

// Searched in this order; the header is a prefix of the line's first field, in either case.
const SectionRow kSections[] = {
    {kPsSampleRate, "[SampleRate]", {Field::Frequency}},
    {kPsAnalogSampleRate, "[AnalogSampleRate]", {Field::Frequency}},
    {kPsDigitalSampleRate, "[DigitalSampleRate]", {Field::Frequency}},
    {kPsChannelNumber, "[ChannelNumber]", {Field::Integer}},
    {kPsRecordLength, "[RecordLength]", {Field::Memory}},
    {kPsThreshold, "[Threshold]", {Field::Voltage}},
    // source and label, then a free tail giving mode, voltage A and voltage B
    {kPsChannel, "[Channel]", {Field::DigitalSource, Field::Label, Field::Mode, Field::Voltage, Field::Voltage}},
    {kPsAnalogChannel, "[AnalogChannel]",
     {Field::AnalogSource, Field::Label, Field::Voltage, Field::Real, Field::Integer, Field::Bandwidth,
      Field::Coupling}},
    {kPsTrigger, "[Trigger]", {Field::Text, Field::Condition, Field::Mode, Field::Voltage}},
    {kPsTimingCheck, "[TimingCheck]",
     {Field::Text, Field::Text, Field::Text, Field::Text, Field::Check, Field::Limit, Field::Limit, Field::Threshold,
      Field::Threshold, Field::Integer, Field::Integer}},
    {kPsTransitionalMode, "[TransitionalMode]", {Field::Integer}},
    {kPsHwStrap, "[HWStrap]",
     {Field::DigitalSource, Field::Text, Field::Text, Field::Condition, Field::Integer, Field::Threshold,
      Field::Threshold, Field::Integer, Field::Integer}},
    {kPsUseSchmitt, "[UseSchmittCircuit]", {Field::Integer}},
    {kPsTriggerPosition, "[TriggerPosition]", {Field::Percentage}},
    {kPsRangeStart, "[RangeStart]", {Field::Cursor}},
    {kPsRangeEnd, "[RangeEnd]", {Field::Cursor}},
    {kPsHysteresis, "[HYSTERESIS]", {Field::Integer}},
};

// The position is the stored value ("CHANNEL_RISING" gives 3), so entries must not be reordered.
// The same holds for the two lists below.
const char *const kConditions[] = {"CHANNEL_LOW",      "CHANNEL_HIGH",    "CHANNEL_ANY",      "CHANNEL_RISING",
                                   "CHANNEL_FALLING",  "CHANNEL_CHANGING", "ANALOG_CH_RISING", "ANALOG_CH_FALLING"};
// Index 2 is also what readBytes() stores when the mode is left out. Both orders of the pair are
// accepted but give different values, 2 and 3.
const char *const kModes[] = {"TimingCheck", "HwStrap", "TimingCheck+HwStrap", "HwStrap+TimingCheck"};
// Matched as prefixes in this order. No name here begins another one; if a new name did, the
// longer of the two would have to come first.
const char *const kChecks[] = {
    "CHA_RISE_TO_CHB_RISE",        "CHA_RISE_TO_CHB_FALL",        "CHA_FALL_TO_CHB_RISE",
    "CHA_FALL_TO_CHB_FALL",        "CHA_HIGH_TIME",               "CHA_LOW_TIME",
    "CHA_HIGH_PULSE_COUNT",        "CHA_LOW_PULSE_COUNT",         "CHA_RISE_EDGE_COUNT",
    "CHA_FALL_EDGE_COUNT",         "CHA_EDGE_COUNT",              "CHA_SLEW_RATE",
    "CHA_V_MAX",                   "CHA_V_MIN",                   "CHA_V_PP",
    "CHA_V_HIGH",                  "CHA_V_LOW",                   "CHA_V_AMPLITUDE",
    "CHA_V_MEAN",                  "CHA_RISE_TIME",               "CHA_FALL_TIME",
    "CHA_RISE_TO_NEXT_CHB_RISE",   "CHA_RISE_TO_NEXT_CHB_FALL",   "CHA_FALL_TO_NEXT_CHB_RISE",
    "CHA_FALL_TO_NEXT_CHB_FALL",   "CHA_RISE_TO_PREV_CHB_RISE",   "CHA_RISE_TO_PREV_CHB_FALL",
    "CHA_FALL_TO_PREV_CHB_RISE",   "CHA_FALL_TO_PREV_CHB_FALL",   "CHA_RISE_TO_FAREST_CHB_RISE",
    "CHA_RISE_TO_FAREST_CHB_FALL", "CHA_FALL_TO_FAREST_CHB_RISE", "CHA_FALL_TO_FAREST_CHB_FALL",
};

// A unit suffix and the factor that turns its number into the base unit, the one with factor 1.
// The first suffix that fits decides, so a suffix that ends another must stand behind it.
struct Unit
{
    const char *suffix;
    double factor;
};

// "Hz" ends the other three and must stay last: tried first, it would leave "10M" of "10MHz",
// which is no number.
const Unit kFrequency[] = {{"GHz", 1e9}, {"MHz", 1e6}, {"KHz", 1e3}, {"Hz", 1}};
// Base unit microvolt: "1.8V" gives 1800000.
const Unit kVoltage[] = {{"uV", 1}, {"mV", 1e3}, {"V", 1e6}};
// Base unit megabit: "4MB" gives 32 and "4Mb" gives 4. Only the case tells the two apart, so this
// table must be searched case-sensitively.
const Unit kMemory[] = {{"MB", 8}, {"Mb", 1}};
// Base unit picosecond: "10ns" gives 10000.
const Unit kTime[] = {{"ps", 1}, {"ns", 1e3}, {"us", 1e6}, {"ms", 1e9}, {"s", 1e12}};
// Base unit millivolt per microsecond, which equals volt per millisecond: "2V/us" gives 2000 and
// "5V/ms" gives 5.
const Unit kSlewRate[] = {{"mV/us", 1}, {"V/us", 1e3}, {"mV/ms", 0.001}, {"V/ms", 1}};

constexpr int32_t kThresholdRatio = 1;
constexpr int32_t kThresholdVoltage = 2;

std::optional<double> Number(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Base 10 is fixed, so "010" is 10 and "0x10" fails, as do "1.5" and a number too large for int.
std::optional<int> Integer(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// The number before the first listed suffix that ends the text, times its factor; a text
// without suffix is read whole, in the base unit.
template <size_t N>
std::optional<double> Scaled(const QString &text, const Unit (&units)[N], Qt::CaseSensitivity cs)
{
    for (const Unit &u : units) {
        const QString suffix = QLatin1String(u.suffix);
        if (text.endsWith(suffix, cs)) {
            // Once a suffix fits, a bad number before it is final; no later suffix is tried.
            // Blanks between number and unit are trimmed by Number, so "5 V" is read like "5V".
            const auto v = Number(text.left(text.size() - suffix.size()));
            if (!v)
                return std::nullopt;
            return *v * u.factor;
        }
    }
    return Number(text);
}

// The index of the first name that equals the text or, with `prefix`, begins it; case is ignored
// in both.
template <size_t N>
std::optional<int> Keyword(const QString &text, const char *const (&names)[N], bool prefix)
{
    for (size_t i = 0; i < N; ++i) {
        const QString name = QLatin1String(names[i]);
        if (prefix ? text.startsWith(name, Qt::CaseInsensitive) : text.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return std::nullopt;
}

// "70%" and "0.7" both give 0.7, while "70" stays 70. Text that is no number counts as 0, so a
// caller gets no failure from here.
double Ratio(const QString &text)
{
    QString t = text;
    const bool percent = t.endsWith(QLatin1Char('%'));
    if (percent)
        t.chop(1);
    const double v = Number(t).value_or(0.0);
    return percent ? v / 100.0 : v;
}

// Packs a threshold into 12 bytes: the kind as a little-endian 32-bit integer, then the bit
// pattern of the double as a little-endian 64-bit integer from offset 4. The layout is the same on
// any host byte order.
QByteArray Threshold(int32_t kind, double value)
{
    QByteArray bytes(12, '\0');
    qToLittleEndian<qint32>(kind, bytes.data());
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, bytes.data() + 4);
    return bytes;
}

// "CH(A)n" analog channel n from 0; otherwise `plainBase` + n after the given prefixes.
std::optional<int> Source(const QString &text, bool analog)
{
    const QString t = text;
    // Must be tested before the plain "CH" prefix, which this text also has; cutting only "CH"
    // would leave "(A)3", which is no integer.
    if (t.startsWith(QLatin1String("CH(A)"), Qt::CaseInsensitive)) {
        const auto n = Integer(t.mid(5));
        // The upper bound keeps the addition to the base far from a huge sum; a number outside the
        // range fails the field.
        if (!n || *n < 0 || *n > 1000000)
            return std::nullopt;
        return kPsChannelIdBase + *n;
    }
    // Digital channels keep their number without an offset: "CH5" and "5" both give 5.
    if (!analog) {
        if (t.startsWith(QLatin1String("CH"), Qt::CaseInsensitive))
            return Integer(t.mid(2));
        return Integer(t);
    }
    // The longer prefix goes first, as "DSO" alone would leave " CH1" of "DSO CH1". These forms
    // count from 1, hence the -1 at the end: "DSO CH1" gives the same id as "CH(A)0".
    QString rest = t;
    if (rest.startsWith(QLatin1String("DSO CH"), Qt::CaseInsensitive))
        rest = rest.mid(6);
    else if (rest.startsWith(QLatin1String("DSO"), Qt::CaseInsensitive))
        rest = rest.mid(3);
    const auto n = Integer(rest);
    if (!n || *n < 0 || *n > 1000000)
        return std::nullopt;
    return kPsChannelIdBase - 1 + *n;
}

// Duplicate is apart from Failed so that readBytes() can tell the user that a channel name is the
// reason.
enum class Parsed { Ok, Failed, Duplicate };

// One field by its kind. `raw` is the field as split; numbers and keywords read it trimmed.
Parsed ParseField(Field kind, const QString &raw, QVariant &value, QStringList &labels)
{
    const QString t = raw.simplified();
    // Stores a converted value, or leaves `value` as it was when the conversion gave none.
    const auto put = [&value](const auto &v) {
        if (!v)
            return Parsed::Failed;
        value = QVariant(*v);
        return Parsed::Ok;
    };
    switch (kind) {
    case Field::Frequency:
        return put(Scaled(t, kFrequency, Qt::CaseInsensitive));
    case Field::Integer:
        return put(Integer(t));
    case Field::Voltage:
        return put(Scaled(t, kVoltage, Qt::CaseInsensitive));
    case Field::Memory:
        return put(Scaled(t, kMemory, Qt::CaseSensitive));
    case Field::Text:
        value = raw;
        return Parsed::Ok;
    case Field::Condition:
        return put(Keyword(t, kConditions, false));
    case Field::Check:
        // A prefix is enough here, so text after the check's name is ignored.
        return put(Keyword(t, kChecks, true));
    case Field::Mode:
        return put(Keyword(t, kModes, false));
    case Field::Threshold:
        // A "v" anywhere makes the threshold a voltage, kept in millivolts: "0.8V" is 800000
        // microvolts and stored as 800. Without one it is a ratio, so "70%" is stored as 0.7.
        if (t.contains(QLatin1Char('v'), Qt::CaseInsensitive)) {
            const auto uv = Scaled(t, kVoltage, Qt::CaseInsensitive);
            if (!uv)
                return Parsed::Failed;
            value = Threshold(kThresholdVoltage, *uv / 1000.0);
        } else {
            value = Threshold(kThresholdRatio, Ratio(t));
        }
        return Parsed::Ok;
    case Field::Label:
        // Names are compared with their case, over all channel and analog channel sections of one
        // text, because the list is emptied only when readBytes() starts. Empty names do not get
        // here and may repeat.
        if (labels.contains(raw))
            return Parsed::Duplicate;
        labels << raw;
        value = raw;
        return Parsed::Ok;
    case Field::Percentage:
        value = Ratio(t);
        return Parsed::Ok;
    case Field::Cursor: {
        if (!raw.startsWith(QLatin1String("Cursor"), Qt::CaseInsensitive))
            return Parsed::Failed;
        // Only the first letter after the word counts and is stored as its character code: "Cursor
        // b" gives 66.
        const QString rest = raw.mid(6).toUpper().trimmed();
        if (rest.isEmpty() || rest.at(0) < QLatin1Char('A') || rest.at(0) > QLatin1Char('Z'))
            return Parsed::Failed;
        value = int(rest.at(0).unicode());
        return Parsed::Ok;
    }
    case Field::Limit: {
        // "x" leaves the limit open: it is stored as an invalid QVariant, just like an empty
        // field.
        if (t.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) {
            value = QVariant();
            return Parsed::Ok;
        }
        // Time goes first, so a bare number means picoseconds. "5mV/us" also ends in "us", but
        // "5mV/" is no number, so it falls through to the slew rates and gives 5. "3V" fits
        // neither and becomes 3000000 microvolts. The stored double does not say which unit was
        // used.
        if (auto v = Scaled(t, kTime, Qt::CaseInsensitive))
            return put(v);
        if (auto v = Scaled(t, kSlewRate, Qt::CaseInsensitive))
            return put(v);
        return put(Scaled(t, kVoltage, Qt::CaseInsensitive));
    }
    case Field::DigitalSource:
        return put(Source(t, false));
    case Field::AnalogSource:
        return put(Source(t, true));
    case Field::Real:
        return put(Number(t));
    case Field::Bandwidth:
        // Stored codes: 0 for full bandwidth, 1 for 100 MHz, 2 for 20 MHz.
        if (raw.compare(QLatin1String("100M"), Qt::CaseInsensitive) == 0 ||
            raw.compare(QLatin1String("100MHz"), Qt::CaseInsensitive) == 0)
            value = 1;
        else if (raw.compare(QLatin1String("20M"), Qt::CaseInsensitive) == 0 ||
                 raw.compare(QLatin1String("20MHz"), Qt::CaseInsensitive) == 0)
            value = 2;
        else if (raw.compare(QLatin1String("FULL"), Qt::CaseInsensitive) == 0)
            value = 0;
        else
            return Parsed::Failed;
        return Parsed::Ok;
    case Field::Coupling:
        if (raw.compare(QLatin1String("AC"), Qt::CaseInsensitive) == 0)
            value = 1;
        else if (raw.compare(QLatin1String("DC"), Qt::CaseInsensitive) == 0)
            value = 0;
        else
            return Parsed::Failed;
        return Parsed::Ok;
    }
    return Parsed::Failed;
}

QString LineMessage(int number, const QString &line)
{
    // The line is inserted last, so a "%1" inside the user's text is not taken for a placeholder.
    return PowerSeqSettingsImport::tr("Unable to process settings at line %1!\n\"%2\"").arg(number).arg(line);
}

} // namespace

// Gives the line that starts at `pos` and moves `pos` behind its feed; false once the buffer is
// used up. A feed inside quotes belongs to the line, so an unclosed quote runs on to the end of
// the buffer.
bool SettingsLineReader(const QByteArray &buffer, int &pos, QString &line)
{
    const int n = buffer.size();
    if (pos >= n)
        return false;
    bool quoted = false;
    int end = pos;
    for (; end < n; ++end) {
        const char c = buffer.at(end);
        // A quote after a backslash does not open or close a quoted part. The test for 0 guards
        // the look at the byte before.
        if (c == '"' && (end == 0 || buffer.at(end - 1) != '\\'))
            quoted = !quoted;
        else if (c == '\n' && !quoted)
            break;
    }
    const bool lastWithoutFeed = end >= n;
    QByteArray bytes = buffer.mid(pos, end - pos);
    pos = lastWithoutFeed ? n : end + 1;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromLatin1(bytes);
    // Only a line that ends with the buffer instead of a feed gets the semicolon, and only if it
    // has none at its end.
    if (lastWithoutFeed && !line.endsWith(QLatin1Char(';')))
        line += QLatin1Char(';');
    return true;
}

// Splits at commas outside quotes and takes off the quotes around a field: a,"b,c",d gives a / b,c
// / d.
QStringList SplitSettingsLine(const QString &line)
{
    QStringList fields;
    QString current;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // An empty last field is dropped ("a," gives one field), but an empty line still gives one
    // empty field, so callers may read field 0 unchecked.
    if (!current.isEmpty() || fields.isEmpty())
        fields << current;
    for (QString &f : fields)
        if (f.size() > 1 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
            f = f.mid(1, f.size() - 2);
    return fields;
}

bool PowerSeqSettingsImport::readFile(const QString &path, QList<PowerSeqSection> &out)
{
    // Only the text forms are read; a JSON settings file has no reader and is refused as unreadable.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        m_errorText = tr("Can't open file!");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorText = tr("Can't open file!");
        return false;
    }
    QByteArray bytes;
    // A file of kMaxFileSize bytes or more is not read at all; the empty buffer then ends in
    // readBytes() as "Format Error!".
    if (file.size() < kMaxFileSize)
        bytes = file.read(kMaxFileSize);
    file.close();
    return readBytes(bytes, out);
}

bool PowerSeqSettingsImport::readBytes(const QByteArray &bytes, QList<PowerSeqSection> &out)
{
    // Names of an earlier import must not count as duplicates in this one.
    m_channelLabels.clear();
    QList<PowerSeqSection> sections;
    const SectionRow *open = nullptr;
    QList<QVariant> values;
    int pos = 0, number = 0;
    QString line;
    while (SettingsLineReader(bytes, pos, line)) {
        ++number;
        // A line with nothing in it ends the reading, and what follows is ignored. A line of
        // blanks only is not empty yet and is skipped further down.
        if (line.isEmpty())
            break;
        const int comment = line.indexOf(QLatin1String("//"));
        if (comment == 0)
            continue;
        if (comment > 0)
            line = line.left(comment - 1);
        // Tested before the blanks are trimmed, so only a semicolon in the first column closes a
        // section; the rest of that line is ignored.
        const bool terminator = line.startsWith(QLatin1Char(';'));
        line = line.simplified();
        if (line.isEmpty())
            continue;
        const QStringList fields = SplitSettingsLine(line);
        if (!open) {
            // Rows of commas only, such as ",,,", are passed over between sections.
            if (fields.at(0).isEmpty())
                continue;
            for (const SectionRow &row : kSections)
                if (fields.at(0).startsWith(QLatin1String(row.header), Qt::CaseInsensitive)) {
                    open = &row;
                    break;
                }
            // Outside a section a line must be a known header; anything else, a stray semicolon
            // included, stops the import.
            if (!open) {
                m_errorText = LineMessage(number, line);
                return false;
            }
            continue;
        }
        if (terminator) {
            PowerSeqSection s;
            s.firstCode = open->kind;
            // The number of values per row, by which a reader can cut the flat list into rows:
            // value j of row i is at i * secondCode + j.
            s.secondCode = int32_t(open->fields.size());
            s.values = values;
            sections << s;
            values.clear();
            open = nullptr;
            continue;
        }
        // The first column is required: without it the row is skipped, even if later fields are
        // filled.
        if (fields.at(0).isEmpty())
            continue;
        const bool channel = open->kind == kPsChannel;
        // A channel row has only its source and label at fixed places; the tail below adds three
        // values, which again makes the five of its table row.
        const int parsedCount = channel ? 2 : int(open->fields.size());
        for (int i = 0; i < parsedCount; ++i) {
            const Field kind = *(open->fields.begin() + i);
            QVariant value;
            // The mode used when the field is empty or missing; other kinds then stay an invalid
            // QVariant.
            if (kind == Field::Mode)
                value = 2;
            if (i < fields.size() && !fields.at(i).isEmpty()) {
                const Parsed r = ParseField(kind, fields.at(i), value, m_channelLabels);
                if (r == Parsed::Duplicate) {
                    m_errorText = tr("Unable to process settings at line %1!\n\"%2\"\r\nChannel name is duplicated!")
                                      .arg(number)
                                      .arg(line);
                    return false;
                }
                if (r == Parsed::Failed) {
                    m_errorText = LineMessage(number, line);
                    return false;
                }
            }
            // Appended for an empty field too, so that rows keep their full length. Fields beyond
            // the table's count are ignored.
            values << value;
        }
        // With the tail "0.8V,HwStrap,2V" the values added are 1, 800000 and 2000000.
        if (channel) {
            // The tail: the last mode and the first two voltages count, other fields are passed over.
            QVariant mode = 2;
            QList<QVariant> volts;
            for (int i = 2; i < fields.size(); ++i) {
                if (fields.at(i).isEmpty())
                    continue;
                QVariant v;
                if (ParseField(Field::Mode, fields.at(i), v, m_channelLabels) == Parsed::Ok)
                    mode = v;
                else if (ParseField(Field::Voltage, fields.at(i), v, m_channelLabels) == Parsed::Ok &&
                         volts.size() < 2)
                    volts << v;
            }
            // value() gives an invalid QVariant for a voltage that is not there, so three values
            // are added in any case.
            values << mode << volts.value(0) << volts.value(1);
        }
    }
    // A section still open at the end was never closed and is dropped.
    if (sections.isEmpty()) {
        m_errorText = tr("Format Error!");
        return false;
    }
    // Reached only when the whole text was read without an error; until then `out` is untouched.
    // Sections already in it are kept.
    out << sections;
    return true;
}

bool PowerSeqSettingsImport::apply(const QList<PowerSeqSection> &list, CtrlPanelParam &param)
{
    m_errorCode = 0;
    PowerSeqSettingStatus status;
    if (ApplyPowerSeqSettings(status, list, param))
        return true;
    // The code is kept even when a text comes with it; message() prefers the text.
    m_errorCode = status.code;
    if (!status.message.isEmpty())
        m_errorText = status.message;
    return false;
}

QString PowerSeqSettingsImport::message() const
{
    return m_errorText.isEmpty() ? codeMessage(m_errorCode) : m_errorText;
}

// The codes are the section kinds. Those without a case here, such as kPsHwStrap or kPsRangeStart,
// and 0 give the default text.
QString PowerSeqSettingsImport::codeMessage(int code)
{
    switch (code) {
    case kPsSampleRate: return tr("Sample rate setting invalid!");
    case kPsChannelNumber: return tr("Channel number setting invalid!");
    case kPsRecordLength: return tr("Record length setting invalid!");
    case kPsThreshold: return tr("Threshold settings invalid!");
    case kPsChannel: return tr("Channel label settings invalid!");
    case kPsTrigger: return tr("Trigger settings invalid!");
    case kPsTimingCheck: return tr("Timing check settings invalid!");
    case kPsTransitionalMode: return tr("Transitional storage mode setting invalid!");
    case kPsUseSchmitt: return tr("Schmitt circuit setting invalid!");
    case kPsAnalogSampleRate: return tr("Analog Sample rate setting invalid!");
    case kPsDigitalSampleRate: return tr("Digital Sample rate setting invalid!");
    case kPsAnalogChannel: return tr("Analog Channel label settings invalid!");
    default: return tr("Unknown error!");
    }
}
