/*
 * Reads timing-check settings from text into a list of sections and writes such a list back as
 * text. One table, kSections, drives both directions: it gives each section's header, its number
 * of columns and the kind of value in each column. Reading splits the data into lines, then cells,
 * and ParseValue turns each cell into a number or text in a fixed base unit; ValueText does the
 * reverse for writing. A section's values form one flat list, and valuesPerItem tells where its
 * rows break. Files are told apart by extension, and JSON goes to a separate loader that fills the
 * same kind of list.
 */
#include "apps/mixscope/reports/timingcheck/TimingCheckSettings.h"

#include "apps/mixscope/services/powerseq/LoadPSSettingsJson.h"
#include "apps/mixscope/services/powerseq/PSSettingsNames.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <cstring>

namespace {

// The kind decides both how a cell is read and in which unit it is kept: levels in microvolts,
// times in picoseconds, slew rates in mV/us. A new kind needs a case in ParseValue, and one in
// ValueText unless its plain value reads back.
enum ValueKind {
    kChannel = 0,
    kInteger,
    kLevel,
    kFrequency,
    kTime,
    kMemory,
    kText,
    kEdge,
    kTimingType,
    kFunction,
    kRule,
    kUniqueName,
    kPercentage,
    kCursor,
    kSlewRate,
    kLimit,
    kAnalogChannel,
    kNumber,
    kBandwidth,
    kCoupling,
    kLevelMv,
};

// The number in kind becomes the section's entryId and is also the code that SettingsErrorText
// understands. The kinds array is as long as the widest section, 11 columns; entries past columns
// are zero, which equals kChannel, so they must not be consulted.
struct SectionKind {
    int kind;
    const char *header;
    int columns;
    ValueKind kinds[11];
};

// In the order the reader tries them.
const SectionKind kSections[] = {
    {0, "[SampleRate]", 1, {kFrequency}},
    {15, "[AnalogSampleRate]", 1, {kFrequency}},
    {16, "[DigitalSampleRate]", 1, {kFrequency}},
    {1, "[ChannelNumber]", 1, {kInteger}},
    {2, "[RecordLength]", 1, {kMemory}},
    {3, "[Threshold]", 1, {kLevel}},
    {4, "[Channel]", 5, {kChannel, kUniqueName, kFunction, kLevel, kLevel}},
    {17, "[AnalogChannel]", 7, {kAnalogChannel, kUniqueName, kLevelMv, kNumber, kInteger, kBandwidth, kCoupling}},
    {5, "[Trigger]", 4, {kText, kEdge, kFunction, kLevel}},
    {6, "[TimingCheck]", 11,
     {kText, kText, kText, kText, kTimingType, kLimit, kLimit, kRule, kRule, kInteger, kInteger}},
    {7, "[TransitionalMode]", 1, {kInteger}},
    {8, "[HWStrap]", 9, {kChannel, kText, kText, kEdge, kInteger, kRule, kRule, kInteger, kInteger}},
    {10, "[UseSchmittCircuit]", 1, {kInteger}},
    {11, "[TriggerPosition]", 1, {kPercentage}},
    {12, "[RangeStart]", 1, {kCursor}},
    {13, "[RangeEnd]", 1, {kCursor}},
    {14, "[HYSTERESIS]", 1, {kInteger}},
};

// The position in this list is the stored value, so the order is part of the data. Position 2,
// both checks, is used when a row names no function.
const char *const kFunctionNames[4] = {"TimingCheck", "HwStrap", "TimingCheck+HwStrap", "HwStrap+TimingCheck"};
constexpr int kDefaultFunction = 2;

// Gives null for a number that has no section, which WriteSettingsText takes as a sign to leave
// the section out.
const SectionKind *SectionOf(int kind)
{
    for (const SectionKind &s : kSections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

struct Suffix {
    const char *text;
    double factor;
};

// A number followed by the first suffix of the list that ends it (ignoring case unless
// caseSensitive), or a plain number taken unchanged.
bool ParseWithSuffix(const QString &cell, const Suffix *suffixes, int count, double *out, bool caseSensitive = false)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The first suffix that fits is final, so a suffix that ends another must come later in its
    // list: "5mV" also ends in "V". If the text before it is no number the cell fails at once,
    // without trying the others.
    for (int i = 0; i < count; ++i) {
        const QString suffix = QLatin1String(suffixes[i].text);
        if (cell.endsWith(suffix, cs)) {
            bool ok = false;
            const double v = cell.left(cell.size() - suffix.size()).trimmed().toDouble(&ok);
            if (!ok)
                return false;
            *out = v * suffixes[i].factor;
            return true;
        }
    }
    bool ok = false;
    *out = cell.toDouble(&ok);
    return ok;
}

// Levels are kept in microvolts: "800mV" becomes 800 * 1000 = 800000, and a bare 800 stays 800.
const Suffix kLevelSuffixes[] = {{"uV", 1}, {"mV", 1000}, {"V", 1000000}};
const Suffix kFrequencySuffixes[] = {{"GHz", 1e9}, {"MHz", 1e6}, {"KHz", 1e3}, {"Hz", 1}};
const Suffix kTimeSuffixes[] = {{"ps", 1}, {"ns", 1e3}, {"us", 1e6}, {"ms", 1e9}, {"s", 1e12}};
// The two memory units differ only in the case of the b, so this list has to be matched with
// caseSensitive set. The base is Mb: "2MB" gives 16 and "2Mb" gives 2.
const Suffix kMemorySuffixes[] = {{"MB", 8}, {"Mb", 1}};
// The base is mV/us, and a volt per millisecond is the same rate, hence the factor 1 for "V/ms".
const Suffix kSlewSuffixes[] = {{"mV/us", 1}, {"V/us", 1000}, {"mV/ms", 0.001}, {"V/ms", 1}};
const Suffix kLevelMvSuffixes[] = {{"uV", 0.001}, {"mV", 1}, {"V", 1000}};

// Returns the value stored with the name, not its position, or -1. With prefix set the cell may
// continue after the name; the first fitting name wins, so the table's order matters where one
// name begins another.
int NameIndex(const QString &cell, const JsonEnumName *names, int count, bool prefix)
{
    for (int i = 0; i < count; ++i) {
        const QString name = QLatin1String(names[i].name);
        if (prefix ? cell.startsWith(name, Qt::CaseInsensitive) : cell.compare(name, Qt::CaseInsensitive) == 0)
            return names[i].value;
    }
    return -1;
}

int FunctionIndex(const QString &cell)
{
    for (int i = 0; i < 4; ++i)
        if (cell.compare(QLatin1String(kFunctionNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ParseInteger(const QString &cell, QVariant *out)
{
    bool ok = false;
    const int v = cell.toInt(&ok);
    if (ok)
        *out = v;
    return ok;
}

bool ParseChannel(const QString &cell, QVariant *out)
{
    QString rest = cell;
    int base = 0;
    // "CH(A)" has to be tested before "CH", which it also begins with. "CH(A)2" gives
    // PS_ANALOG_CHANNEL_BASE + 2, while "CH5" and a bare "5" both give 5.
    if (rest.startsWith(QLatin1String("CH(A)"), Qt::CaseInsensitive)) {
        rest = rest.mid(5);
        base = PS_ANALOG_CHANNEL_BASE;
    } else if (rest.startsWith(QLatin1String("CH"), Qt::CaseInsensitive)) {
        rest = rest.mid(2);
    }
    bool ok = false;
    const int n = rest.trimmed().toInt(&ok);
    if (ok)
        *out = base + n;
    return ok;
}

bool ParseAnalogChannel(const QString &cell, QVariant *out)
{
    QString rest = cell;
    // The DSO names and bare numbers count from 1 while "CH(A)" counts from 0, so their base is
    // one lower: "DSO CH1", "DSO1" and "1" all give the same channel as "CH(A)0".
    int base = PS_ANALOG_CHANNEL_BASE - 1;
    if (rest.startsWith(QLatin1String("CH(A)"), Qt::CaseInsensitive)) {
        rest = rest.mid(5);
        base = PS_ANALOG_CHANNEL_BASE;
    } else if (rest.startsWith(QLatin1String("DSO CH"), Qt::CaseInsensitive)) {
        rest = rest.mid(6);
    } else if (rest.startsWith(QLatin1String("DSO"), Qt::CaseInsensitive)) {
        rest = rest.mid(3);
    }
    bool ok = false;
    const int n = rest.trimmed().toInt(&ok);
    if (ok)
        *out = base + n;
    return ok;
}

bool ParseRule(const QString &cell, QVariant *out)
{
    double v = 0;
    // A letter v anywhere marks the cell as a voltage; everything else is a ratio. "800mV" is read
    // as 800000 microvolts and stored as 800 millivolts, while "50%" and "0.5" both store the
    // ratio 0.5.
    if (cell.contains(QLatin1Char('v'), Qt::CaseInsensitive)) {
        if (!ParseWithSuffix(cell, kLevelSuffixes, 3, &v))
            return false;
        *out = EncodeRule(PS_REF_VOLTAGE_VALUE, v / 1000.0);
        return true;
    }
    bool ok = false;
    if (cell.endsWith(QLatin1Char('%')))
        v = cell.left(cell.size() - 1).trimmed().toDouble(&ok) / 100.0;
    else
        v = cell.toDouble(&ok);
    if (ok)
        *out = EncodeRule(PS_REF_VOLTAGE_RATIO, v);
    return ok;
}

// The time, slew-rate and level forms, "x" or nothing meaning no value.
bool ParseOptionalNumber(const QString &cell, const Suffix *suffixes, int count, QVariant *out)
{
    // An empty QVariant with a true result means "no value given", which callers must keep apart
    // from a number of 0.
    if (cell.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) {
        *out = QVariant();
        return true;
    }
    double v = 0;
    if (!ParseWithSuffix(cell, suffixes, count, &v))
        return false;
    *out = v;
    return true;
}

// Parses a present, non-empty cell by its kind; names collects the unique label names.
bool ParseValue(ValueKind kind, const QString &raw, QVariant *out, QSet<QString> &names)
{
    // Texts and label names keep their surrounding blanks as part of the value; for the other
    // kinds blanks around the cell do not count.
    const QString cell = kind == kText || kind == kUniqueName ? raw : raw.trimmed();
    double v = 0;
    switch (kind) {
    case kChannel:
        return ParseChannel(cell, out);
    case kInteger:
        return ParseInteger(cell, out);
    case kLevel:
        if (!ParseWithSuffix(cell, kLevelSuffixes, 3, &v))
            return false;
        *out = v;
        return true;
    case kFrequency:
        if (!ParseWithSuffix(cell, kFrequencySuffixes, 4, &v))
            return false;
        *out = v;
        return true;
    case kTime:
        return ParseOptionalNumber(cell, kTimeSuffixes, 5, out);
    case kMemory:
        if (!ParseWithSuffix(cell, kMemorySuffixes, 2, &v, true))
            return false;
        *out = v;
        return true;
    case kText:
        *out = cell;
        return true;
    case kEdge: {
        const int i = NameIndex(cell, PSTriggerTypeNames, 8, false);
        if (i >= 0)
            *out = i;
        return i >= 0;
    }
    case kTimingType: {
        // Timing types are matched as prefixes, so the cell may carry more text after the name.
        // The stored number comes from the name table, without the 256 that the report's own types
        // start at.
        const int i = NameIndex(cell, PSSpecTypeNames, 33, true);
        if (i >= 0)
            *out = i;
        return i >= 0;
    }
    case kFunction: {
        const int i = FunctionIndex(cell);
        if (i >= 0)
            *out = i;
        return i >= 0;
    }
    case kRule:
        return ParseRule(cell, out);
    case kUniqueName:
        // A blank name would label a channel with nothing: refused like a repeated one.
        if (cell.trimmed().isEmpty() || names.contains(cell))
            return false;
        names.insert(cell);
        *out = cell;
        return true;
    case kPercentage: {
        bool ok = false;
        v = cell.endsWith(QLatin1Char('%')) ? cell.left(cell.size() - 1).trimmed().toDouble(&ok) / 100.0
                                             : cell.toDouble(&ok);
        if (ok)
            *out = v;
        return ok;
    }
    case kCursor: {
        QString rest = cell;
        if (!rest.startsWith(QLatin1String("Cursor")))
            return false;
        // Blanks after the word are optional, so "Cursor A" and "CursorA" both give 65, the code
        // of the letter. The word itself must be written with this capitalisation.
        rest = rest.mid(6).remove(QLatin1Char(' '));
        if (rest.isEmpty() || rest[0] < QLatin1Char('A') || rest[0] > QLatin1Char('Z'))
            return false;
        *out = int(rest[0].unicode());
        return true;
    }
    case kSlewRate:
        return ParseOptionalNumber(cell, kSlewSuffixes, 4, out);
    case kLimit:
        // A limit's unit decides which form takes it, tried in this order: "5ns" is a time, 5000;
        // "2V/us" fails as a time and becomes the slew rate 2000; "800mV" reaches the level form,
        // 800000. A bare number or "x" is already accepted as a time. The unit is not kept, so the
        // row's timing type has to tell what the number means.
        return ParseValue(kTime, cell, out, names) || ParseValue(kSlewRate, cell, out, names) ||
               ParseValue(kLevel, cell, out, names);
    case kAnalogChannel:
        return ParseAnalogChannel(cell, out);
    case kNumber: {
        bool ok = false;
        v = cell.toDouble(&ok);
        if (ok)
            *out = v;
        return ok;
    }
    case kBandwidth:
        // The codes 0, 1 and 2 are positions in the name list of ValueText, so both places must
        // change together.
        if (cell.compare(QLatin1String("FULL"), Qt::CaseInsensitive) == 0)
            *out = 0;
        else if (cell.compare(QLatin1String("100M"), Qt::CaseInsensitive) == 0 ||
                 cell.compare(QLatin1String("100MHz"), Qt::CaseInsensitive) == 0)
            *out = 1;
        else if (cell.compare(QLatin1String("20M"), Qt::CaseInsensitive) == 0 ||
                 cell.compare(QLatin1String("20MHz"), Qt::CaseInsensitive) == 0)
            *out = 2;
        else
            return false;
        return true;
    case kCoupling:
        if (cell.compare(QLatin1String("AC"), Qt::CaseInsensitive) == 0)
            *out = 1;
        else if (cell.compare(QLatin1String("DC"), Qt::CaseInsensitive) == 0)
            *out = 0;
        else
            return false;
        return true;
    case kLevelMv:
        if (!ParseWithSuffix(cell, kLevelMvSuffixes, 3, &v))
            return false;
        *out = v;
        return true;
    }
    return false;
}

// The lines of the data: a newline inside double quotes stays in its line; a last line
// without newline gets a ";" when it does not end in one.
QList<QByteArray> SplitLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    bool quoted = false;
    int start = 0;
    for (int i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '"' && (i == 0 || data[i - 1] != '\\'))
            quoted = !quoted;
        else if (c == '\n' && !quoted) {
            lines << data.mid(start, i - start);
            start = i + 1;
        }
    }
    if (start < data.size()) {
        QByteArray last = data.mid(start);
        if (!last.endsWith(';'))
            last += ';';
        lines << last;
    }
    return lines;
}

QStringList SplitCells(const QString &line)
{
    QStringList cells;
    bool quoted = false;
    QString cell;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Quotes are counted but kept in the cell, so that the loop after the split can see
        // whether a pair encloses the whole cell.
        if (c == QLatin1Char('"') && (i == 0 || line[i - 1] != QLatin1Char('\\')))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    // WriteSettingsText ends every cell with a comma, so "1,2," has to come back as two cells and
    // not three.
    if (!cell.isEmpty())
        cells << cell; // a comma at the very end adds no empty cell
    // Only a pair around the whole cell is removed: the line "a,b",c gives the cells a,b and c.
    // The size test keeps a cell that is a single quote from being taken for a pair.
    for (QString &c : cells)
        if (c.size() > 1 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
            c = c.mid(1, c.size() - 2);
    return cells;
}

QString LineMessage(int number, const QString &line)
{
    return QStringLiteral("Unable to process settings at line %1!\n\"%2\"").arg(number).arg(line);
}

const SectionKind *HeaderOf(const QString &cell)
{
    // The closing bracket is part of the compared header, so "[Channel]" cannot match
    // "[ChannelNumber]". Comparing only the start lets the colon pass that WriteSettingsText puts
    // behind it.
    for (const SectionKind &s : kSections)
        if (cell.startsWith(QLatin1String(s.header), Qt::CaseInsensitive))
            return &s;
    return nullptr;
}

// A [Channel] row: channel and name as columns, then the other cells scanned for a function
// name and up to two levels.
bool ParseChannelRow(const QStringList &cells, QList<QVariant> &row, QSet<QString> &names, bool *nameFailed)
{
    QVariant channel, name;
    // An empty channel or name is accepted and leaves its value unset; only a cell with content
    // can fail here.
    if (cells.size() > 0 && !cells[0].trimmed().isEmpty() && !ParseValue(kChannel, cells[0], &channel, names))
        return false;
    if (cells.size() > 1 && !cells[1].isEmpty() && !ParseValue(kUniqueName, cells[1], &name, names)) {
        *nameFailed = true;
        return false;
    }
    QVariant function = kDefaultFunction, levels[2];
    int level = 0;
    // The order of these cells is free: "CH1,CLK,3.3V,HwStrap" gives function 1 and a first level
    // of 3300000. The function is tested first; a cell that is neither a function nor one of the
    // first two levels is passed over without failing the row.
    for (int i = 2; i < cells.size(); ++i) {
        const QString cell = cells[i].trimmed();
        const int f = FunctionIndex(cell);
        QVariant v;
        if (f >= 0)
            function = f;
        else if (level < 2 && !cell.isEmpty() && ParseValue(kLevel, cell, &v, names))
            levels[level++] = v;
    }
    // A row always gets five values, as many as [Channel] has columns, with unset ones for missing
    // levels; fewer would shift the rows after it in the flat list.
    row << channel << name << function << levels[0] << levels[1];
    return true;
}

} // namespace

// Packs a rule into one cell: the mode in the first four bytes, the value in the next eight, both
// little-endian whatever the host. PS_REF_VOLTAGE_SIZE must therefore be at least 12; bytes beyond
// that stay zero.
QByteArray EncodeRule(int mode, double value)
{
    QByteArray bytes(PS_REF_VOLTAGE_SIZE, '\0');
    qToLittleEndian<quint32>(quint32(mode), bytes.data());
    qToLittleEndian<double>(value, bytes.data() + 4);
    return bytes;
}

// The counterpart of EncodeRule. A cell of another type or with too few bytes gives false and
// leaves both outputs untouched, so callers should set them beforehand.
bool DecodeRule(const QVariant &cell, int *mode, double *value)
{
    if (cell.type() != QVariant::ByteArray)
        return false;
    const QByteArray bytes = cell.toByteArray();
    if (bytes.size() < PS_REF_VOLTAGE_SIZE)
        return false;
    *mode = int(qFromLittleEndian<quint32>(bytes.constData()));
    *value = qFromLittleEndian<double>(bytes.constData() + 4);
    return true;
}

// Goes through the lines with one piece of state, the section now open: without one a header is
// expected, with one a data row or the closing line. The caller's list is replaced only when the
// whole text was read, so a failure leaves it as it was.
bool ReadSettingsText(const QByteArray &data, QList<SettingSection> &sections, QString *message)
{
    QList<SettingSection> result;
    QSet<QString> names;
    const SectionKind *open = nullptr;
    SettingSection current;
    const QList<QByteArray> lines = SplitLines(data);
    auto fail = [&](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    for (int n = 0; n < lines.size(); ++n) {
        // Blank lines (a bare line feed as well as a carriage return) are skipped.
        QString line = QString::fromLatin1(lines[n]);
        if (line.startsWith(QLatin1String("//")))
            continue;
        const int comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0)
            line.truncate(comment);
        // Taken before the trim, so the semicolon closes a section only as the very first
        // character of its line.
        const bool closing = line.startsWith(QLatin1Char(';'));
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList cells = SplitCells(line);
        if (!open || (closing && !open)) {
            if (cells.isEmpty() || cells[0].isEmpty())
                continue;
            // Outside a section only a header will do; a line with an empty first cell is skipped,
            // and anything else fails the whole read.
            open = HeaderOf(cells[0].trimmed());
            if (!open)
                return fail(LineMessage(n + 1, line));
            current = SettingSection();
            current.entryId = open->kind;
            current.valuesPerItem = open->columns;
            continue;
        }
        if (closing) {
            // This is the only place where a section joins the result, so it counts only once its
            // closing line has been seen.
            result << current;
            open = nullptr;
            continue;
        }
        if (cells.isEmpty() || cells[0].isEmpty())
            continue;
        QList<QVariant> row;
        bool nameFailed = false;
        bool ok = true;
        // Kind 4 is [Channel], whose cells after the name may come in any order; the other
        // sections are read strictly by position.
        if (open->kind == 4) {
            ok = ParseChannelRow(cells, row, names, &nameFailed);
        } else {
            // Runs over the section's columns and not the line's cells: a missing or empty cell
            // gives an unset value, or the default function, and cells beyond the last column are
            // ignored. That keeps each row exactly columns long.
            for (int c = 0; c < open->columns && ok; ++c) {
                const ValueKind kind = open->kinds[c];
                QVariant v;
                if (c < cells.size() && !cells[c].isEmpty()) {
                    ok = ParseValue(kind, cells[c], &v, names);
                    nameFailed = !ok && kind == kUniqueName;
                } else if (kind == kFunction) {
                    v = kDefaultFunction;
                }
                row << v;
            }
        }
        if (!ok) {
            QString text = LineMessage(n + 1, line);
            // The reason is told from cell 1, which is the name column in both sections that have
            // unique names. value() gives an empty string if the line has no such cell.
            if (nameFailed)
                text += QStringLiteral("\r\n") + (cells.value(1).trimmed().isEmpty() ? QStringLiteral("Channel name is empty!")
                                                                                     : QStringLiteral("Channel name is duplicated!"));
            return fail(text);
        }
        // The row is added to the flat list, so row r of the section starts at r * valuesPerItem.
        current.values << row;
    }
    if (result.isEmpty())
        return fail(QStringLiteral("Format Error!"));
    sections = result;
    return true;
}

bool ReadSettingsJson(const QByteArray &json, QList<SettingSection> &sections)
{
    return LoadPSSettingsJson(json, sections);
}

bool ReadSettingsFile(const QString &path, QList<SettingSection> &sections, QString *message)
{
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    const bool text = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    // An unknown extension gives false without touching message, so a caller that shows the text
    // should start with an empty one.
    if (!json && !text)
        return false;
    if (json)
        return LoadPSSettingsJsonFile(path, sections);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (message)
            *message = QStringLiteral("Can't open file!");
        return false;
    }
    // A file of kSettingsFileLimit bytes or more is not loaded; the empty data finds no section
    // and ends in "Format Error!".
    const QByteArray data = file.size() < kSettingsFileLimit ? file.readAll() : QByteArray();
    return ReadSettingsText(data, sections, message);
}

namespace {

QString ValueText(ValueKind kind, const QVariant &v)
{
    // An unset value becomes an empty cell, which keeps the cells after it in their columns.
    if (!v.isValid() || v.isNull())
        return QString();
    switch (kind) {
    case kChannel: {
        const int n = v.toInt();
        // Mirrors ParseChannel, so analog channels come out counted from 0: PS_ANALOG_CHANNEL_BASE
        // + 2 is written as CH(A)2.
        return n < PS_ANALOG_CHANNEL_BASE ? QStringLiteral("CH%1").arg(n)
                                          : QStringLiteral("CH(A)%1").arg(n - PS_ANALOG_CHANNEL_BASE);
    }
    case kInteger:
        return QString::number(v.toLongLong());
    case kLevel:
        return FormatVoltage(v.toDouble(), 1000);
    case kFrequency:
        return FormatFrequency(v.toDouble(), 0);
    case kTime:
        return FormatTimeValue(v.toDouble(), 0, false);
    case kMemory:
        // Memory is written in its base unit, so a length read as "2MB" comes out as 16Mb, which
        // is the same amount.
        return QString::number(qint64(v.toDouble())) + QStringLiteral("Mb");
    case kText:
    case kUniqueName: {
        // A text with a comma or a line break goes between quotes, so that it reads back whole.
        const QString text = v.toString();
        return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('\n')) ? QLatin1Char('"') + text + QLatin1Char('"')
                                                                                     : text;
    }
    case kEdge: {
        const int i = v.toInt();
        // The stored number came from the entry's value field but is used as a position here, so
        // the values in PSTriggerTypeNames must equal their positions. The same holds for
        // PSSpecTypeNames below.
        return i >= 0 && i < 8 ? QLatin1String(PSTriggerTypeNames[i].name) : QStringLiteral("Unknown");
    }
    case kTimingType: {
        const int i = v.toInt();
        return i >= 0 && i < 33 ? QLatin1String(PSSpecTypeNames[i].name) : QStringLiteral("Unknown");
    }
    case kFunction: {
        const int i = v.toInt();
        return i >= 0 && i < 4 ? QLatin1String(kFunctionNames[i]) : QStringLiteral("Unknown");
    }
    case kRule: {
        int mode = 0;
        double value = 0;
        if (!DecodeRule(v, &mode, &value))
            return QString();
        // A voltage rule is kept in millivolts and FormatVoltage takes microvolts, hence the
        // factor; a ratio goes out as a percentage.
        return mode == PS_REF_VOLTAGE_VALUE ? FormatVoltage(value * 1000.0, 1000) : FormatPercent(value);
    }
    case kSlewRate: {
        char buffer[64] = {};
        FormatSlewRate(v.toDouble(), buffer, int(sizeof buffer));
        return QString::fromLatin1(buffer);
    }
    case kCursor:
        return QStringLiteral("Cursor") + QChar(char16_t(v.toInt()));
    case kAnalogChannel:
        return QStringLiteral("CH(A)%1").arg(v.toInt() - PS_ANALOG_CHANNEL_BASE);
    case kBandwidth: {
        static const char *const names[3] = {"FULL", "100MHz", "20MHz"};
        const int i = v.toInt();
        return i >= 0 && i < 3 ? QLatin1String(names[i]) : QString();
    }
    case kCoupling:
        return v.toInt() == 1 ? QStringLiteral("AC") : QStringLiteral("DC");
    default:
        // Names, percentages, limits, numbers and millivolt levels read back from their plain
        // value (a plain limit keeps its unit's base: ps, uV or mV/us).
        return v.type() == QVariant::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
    }
}

} // namespace

// Writes each section as a header line, its rows and a line with only a semicolon, the shape
// ReadSettingsText expects.
QString WriteSettingsText(const QList<SettingSection> &sections)
{
    QString out;
    for (const SettingSection &s : sections) {
        const SectionKind *kind = SectionOf(s.entryId);
        if (!kind)
            continue;
        out += QLatin1String(kind->header) + QStringLiteral(":\r\n");
        // Keeps the remainder below from dividing by zero when a section has no column count.
        const int columns = std::max(1, s.valuesPerItem);
        for (int i = 0; i < s.values.size(); ++i) {
            const int c = i % columns;
            // The kind is looked up by column; columns beyond the known ones are written as text.
            // For 22 values in 11 columns, value 11 is column 0 again and starts the second line.
            out += ValueText(c < kind->columns ? kind->kinds[c] : kText, s.values[i]) + QLatin1Char(',');
            // The second test ends the line after the last value even if its row is not full, so
            // the semicolon still stands first on its own line.
            if (c == columns - 1 || i == s.values.size() - 1)
                out += QStringLiteral("\r\n");
        }
        out += QStringLiteral(";\r\n");
    }
    return out;
}

// The codes are the section kinds of kSections, and a code without a case of its own gives the
// general message. The macro only marks the strings for the translation tools; the lookup happens
// in translate(), whose context must stay the same as the one in the macros.
QString SettingsErrorText(int code)
{
    const char *text = "Unknown error!";
    switch (code) {
    case 0: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Sample rate setting invalid!"); break;
    case 1: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Channel number setting invalid!"); break;
    case 2: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Record length setting invalid!"); break;
    case 3: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Threshold settings invalid!"); break;
    case 4: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Channel label settings invalid!"); break;
    case 5: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Trigger settings invalid!"); break;
    case 6: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Timing check settings invalid!"); break;
    case 7: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Transitional storage mode setting invalid!"); break;
    case 10: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Schmitt circuit setting invalid!"); break;
    case 15: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Analog Sample rate setting invalid!"); break;
    case 16: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Digital Sample rate setting invalid!"); break;
    case 17: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Analog Channel label settings invalid!"); break;
    default: text = QT_TRANSLATE_NOOP("TimingCheckSettings", "Unknown error!"); break;
    }
    return QCoreApplication::translate("TimingCheckSettings", text);
}
