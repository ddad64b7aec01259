/*
 * Turns a power-sequence JSON document into PS_SETTINGS entries. The three load methods differ in
 * how they obtain the rapidjson document; each then hands it to parse, which looks the keys up in
 * a fixed order and collects entries in a local list. A key that fails the load ends the walk
 * through fail, which records its number for lastError and leaves the held list untouched. When
 * the walk reaches its end, the collected entries are appended to the held list and the error
 * becomes 0. The save methods do nothing but fail.
 */
#include "apps/mixscope/services/powerseq/JsonPSSettings.h"

#include "apps/mixscope/services/powerseq/PSSettingsNames.h"
#include "core/json/JsonLookups.h"
#include "core/json/JsonReader.h"

#include <QtEndian>

#include <charconv>
#include <cstring>

namespace {

// Numbers that lastError reports. They are tied to the key, not to the order of reading:
// recordLength is read first but reports 16.
enum Error {
    kErrSaveUnsupported = 2,
    kErrStream = 3,
    kErrText = 4,
    kErrAnalogSampleRate = 5,
    kErrAnalogSource = 6,
    kErrAnalogLabel = 7,
    kErrAnalogVoltDiv = 8,
    kErrAnalogVoltOffset = 9,
    kErrAnalogProbeAttn = 10,
    kErrAnalogBandwidth = 11,
    kErrAnalogCoupling = 12,
    kErrDigitalSampleRate = 13,
    kErrDigitalSource = 14,
    kErrDigitalLabel = 15,
    kErrRecordLength = 16,
    kErrTransitionalMode = 17,
    kErrHysteresis = 18,
    kErrSchmittCircuit = 19,
    kErrTriggerPosition = 20,
    kErrTriggerLabel = 21,
    kErrTriggerType = 22,
    kErrTriggerLevel = 23,
    kErrSpecName = 24,
    kErrSpecType = 26,
};

// Starts an entry without values. Callers must append exactly valuesPerItem values per item,
// because the flat list carries no other item boundary.
PS_SETTINGS entry(int id, int valuesPerItem)
{
    PS_SETTINGS e;
    e.entryId = id;
    e.valuesPerItem = valuesPerItem;
    return e;
}

PS_SETTINGS single(int id, const QVariant &value)
{
    PS_SETTINGS e = entry(id, 1);
    e.values.append(value);
    return e;
}

// Gives null both for an absent key and for a parent that is not an object, which FindMember does
// not accept. The pointer refers into the document and is valid as long as the document lives.
const rapidjson::Value *member(const rapidjson::Value &obj, const char *key)
{
    if (!obj.IsObject())
        return nullptr;
    const auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

// The explicit length keeps text after an embedded NUL. The value must be a string.
QString textOf(const rapidjson::Value &v)
{
    return QString::fromUtf8(v.GetString(), static_cast<int>(v.GetStringLength()));
}

// Packs the kind into bytes 0 to 3 and the double into bytes 4 to 11, whatever the host's byte
// order. A value of 3.3 with kind 2 becomes 02 00 00 00 66 66 66 66 66 66 0A 40.
QByteArray refVoltage(quint32 kind, double value)
{
    QByteArray bytes(PS_REF_VOLTAGE_SIZE, '\0');
    quint64 bits = 0;
    static_assert(sizeof bits == sizeof value, "IEEE double expected");
    // The double is moved into an integer bit by bit, so that the byte swap works on its
    // representation and not on a converted number.
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint32>(kind, bytes.data());
    qToLittleEndian<quint64>(bits, bytes.data() + 4);
    return bytes;
}

// The number at the start of a text, as the C library's atof reads it in the C locale
// (leading blanks and a sign allowed); 0 when the text does not start with one.
double leadingNumber(const char *text, size_t length)
{
    const char *p = text;
    const char *end = text + length;
    // strchr also finds the NUL that ends its own set, so without the last test a NUL in the text
    // would count as a blank.
    while (p < end && std::strchr(" \t\n\v\f\r", *p) != nullptr && *p != '\0')
        ++p;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over here.
    if (p < end && *p == '+')
        ++p;
    double value = 0.0;
    // Reading stops at the first character that does not fit: "80%" and " 80 %" both give 80,
    // while "half" reports an error and gives 0.
    const auto result = std::from_chars(p, end, value);
    return result.ec == std::errc() ? value : 0.0;
}

// Analog sources are numbered after the digital ones; wraps like the 32-bit source itself.
int analogChannel(int32_t source)
{
    // Added as unsigned because signed overflow is undefined. Source 3 becomes 8195; 2147483647
    // wraps to -2147475457.
    return static_cast<int32_t>(static_cast<uint32_t>(source) + PS_ANALOG_CHANNEL_BASE);
}

// "sourceARefVoltage", "sourceBRefVoltage": a number as given, or a percentage text.
QVariant refVoltageValue(const rapidjson::Value &item, const char *key)
{
    const rapidjson::Value *v = member(item, key);
    if (v == nullptr)
        return {};
    if (v->IsNumber())
        return refVoltage(PS_REF_VOLTAGE_VALUE, v->GetDouble());
    // "80%" is stored as the ratio 0.8. A text without a leading number becomes ratio 0, not the
    // invalid variant.
    if (v->IsString())
        return refVoltage(PS_REF_VOLTAGE_RATIO,
                          leadingNumber(v->GetString(), v->GetStringLength()) / 100.0);
    // An absent key or another type gives the invalid variant, which still fills its place among
    // the check's values.
    return {};
}

// "minimum", "maximum": 0 when absent, invalid when not a number.
QVariant limitValue(const rapidjson::Value &item, const char *key, double scale)
{
    const rapidjson::Value *v = member(item, key);
    // 0.0 and not 0, so that an absent limit is a double like a given one.
    if (v == nullptr)
        return 0.0;
    if (!v->IsNumber())
        return {};
    return v->GetDouble() * scale;
}

// "sourceAPassCount", "sourceBPassCount": 0 when absent, invalid when not an integer.
QVariant passCountValue(const rapidjson::Value &item, const char *key)
{
    int32_t count = 0;
    if (!JsonGetInt(item, key, count))
        return {};
    return count;
}

// Optional texts of a timing check: empty when absent or not a text.
QString optionalText(const rapidjson::Value &item, const char *key)
{
    QString text;
    // A failed read blanks this one text and does not fail the load, unlike specName.
    if (!JsonGetText(item, key, text))
        text.clear();
    return text;
}

// "rangeStart", "rangeEnd" name a cursor ("CursorA"): the character after "Cursor". Texts
// shorter than that name nothing and give no entry.
void addRangeEntry(const rapidjson::Value &root, const char *key, int id,
                   QList<PS_SETTINGS> &out)
{
    const rapidjson::Value *v = member(root, key);
    if (v == nullptr || !v->IsString())
        return;
    // Counted in code points, so a character outside the 16-bit range is not split. "CursorA" has
    // 7 and yields index 6, "A"; only the position matters, as the first six characters are not
    // compared.
    const QVector<uint> chars = textOf(*v).toUcs4();
    constexpr int kLetterAt = 6;
    if (chars.size() < kLetterAt)
        return;
    // Stays null for a text of exactly six characters, which still gets an entry; "Curs" gets
    // none.
    QString letter;
    if (chars.size() > kLetterAt)
        letter = QString::fromUcs4(&chars[kLetterAt], 1);
    out.append(single(id, letter));
}

} // namespace

JsonPSSettings::JsonPSSettings(const QList<PS_SETTINGS> &settings)
    : JsonBase<PS_SETTINGS>(settings)
{
}

bool JsonPSSettings::loadFile(const char *path)
{
    rapidjson::Document doc;
    if (!JsonParseFile(path, doc))
        return fail(kErrStream);
    return parse(doc);
}

bool JsonPSSettings::loadStream(FILE *stream)
{
    rapidjson::Document doc;
    if (!JsonParseStream(stream, doc))
        return fail(kErrStream);
    return parse(doc);
}

bool JsonPSSettings::loadString(const char *text)
{
    rapidjson::Document doc;
    if (!JsonParseText(text, doc))
        return fail(kErrText);
    return parse(doc);
}

bool JsonPSSettings::saveFile(const char *)
{
    return fail(kErrSaveUnsupported);
}

bool JsonPSSettings::saveStream(FILE *)
{
    return fail(kErrSaveUnsupported);
}

bool JsonPSSettings::saveBuffer(char *, size_t, size_t *written)
{
    // Tells the caller that no bytes were produced, even though the call fails.
    if (written != nullptr)
        *written = 0;
    return fail(kErrSaveUnsupported);
}

// Returns false so that a caller can record the error and leave in one statement.
bool JsonPSSettings::fail(int error)
{
    m_lastError = error;
    return false;
}

// Entry order follows this code, not the order of keys in the document. Record length, the three
// flags and the timing checks are present after any successful load; a document with recordLength
// alone gives ids 2, 7, 14, 10, 6. The other entries depend on their keys.
bool JsonPSSettings::parse(const rapidjson::Value &root)
{
    // Entries are collected apart and appended only when the whole document is good.
    QList<PS_SETTINGS> out;

    int32_t recordLength = 10000;
    if (!JsonGetInt(root, "recordLength", recordLength, true))
        return fail(kErrRecordLength);
    out.append(single(PS_ENTRY_RECORD_LENGTH, recordLength));

    // The row order is also the order of the entries: ids 7, 14, 10.
    const struct
    {
        const char *key;
        int id;
        int error;
    } flags[] = {
        {"transitionalMode", PS_ENTRY_TRANSITIONAL_MODE, kErrTransitionalMode},
        {"useHysteresis", PS_ENTRY_HYSTERESIS, kErrHysteresis},
        {"useSchmittCircuit", PS_ENTRY_SCHMITT_CIRCUIT, kErrSchmittCircuit},
    };
    for (const auto &flag : flags) {
        bool on = false;
        if (!JsonGetBool(root, flag.key, on))
            return fail(flag.error);
        // Stored as the integer 1 or 0, since entry values do not include booleans.
        out.append(single(flag.id, on ? 1 : 0));
    }

    addRangeEntry(root, "rangeStart", PS_ENTRY_RANGE_START, out);
    addRangeEntry(root, "rangeEnd", PS_ENTRY_RANGE_END, out);

    PS_SETTINGS checks = entry(PS_ENTRY_TIMING_CHECK, 11);
    const rapidjson::Value *timing = member(root, "timingCheck");
    // A timingCheck that is not an array is passed over without an error.
    if (timing != nullptr && timing->IsArray()) {
        for (const rapidjson::Value &item : timing->GetArray()) {
            QString name;
            if (!JsonGetText(item, "specName", name, true))
                return fail(kErrSpecName);
            int type = 0;
            if (!JsonGetEnum(item, "specType", PSSpecTypeNames, type, true))
                return fail(kErrSpecType);
            // The type decides the scale, so it has to be read before the limits: a minimum of 2
            // is stored as 2000.0 for CHA_HIGH_TIME but as 2.0 for CHA_EDGE_COUNT.
            const double scale = PSSpecTypeIsUnscaled(type) ? 1.0 : 1000.0;
            // Eleven values in fixed positions. Unusable optional keys add an empty text or the
            // invalid variant instead of being skipped, so the second check starts at index 11.
            checks.values << name << optionalText(item, "description")
                          << optionalText(item, "sourceALabel")
                          << optionalText(item, "sourceBLabel") << type
                          << limitValue(item, "minimum", scale)
                          << limitValue(item, "maximum", scale)
                          << refVoltageValue(item, "sourceARefVoltage")
                          << refVoltageValue(item, "sourceBRefVoltage")
                          << passCountValue(item, "sourceAPassCount")
                          << passCountValue(item, "sourceBPassCount");
        }
    }
    // Appended even when there are no checks, unlike the channel and threshold lists below.
    out.append(checks);

    if (const rapidjson::Value *analog = member(root, "analog")) {
        double sampleRate = 10000000.0;
        if (!JsonGetReal(*analog, "sampleRate", sampleRate))
            return fail(kErrAnalogSampleRate);
        // The sample rate gets its entry whenever the section exists, even if it lists no
        // channels.
        out.append(single(PS_ENTRY_ANALOG_SAMPLE_RATE, sampleRate));

        PS_SETTINGS channels = entry(PS_ENTRY_ANALOG_CHANNEL, 7);
        const rapidjson::Value *list = member(*analog, "channel");
        if (list != nullptr && list->IsArray()) {
            for (const rapidjson::Value &item : list->GetArray()) {
                // Declared inside the loop so that each channel starts from the defaults and not
                // from the values of the one before.
                int32_t source = 0;
                QString label;
                double voltDiv = 1000.0;
                double voltOffset = 0.0;
                int probeAttn = 10;
                int bandwidth = 0;
                int coupling = 0;
                if (!JsonGetInt(item, "source", source, true))
                    return fail(kErrAnalogSource);
                if (!JsonGetText(item, "label", label, true))
                    return fail(kErrAnalogLabel);
                if (!JsonGetReal(item, "voltDiv", voltDiv))
                    return fail(kErrAnalogVoltDiv);
                if (!JsonGetReal(item, "voltOffset", voltOffset))
                    return fail(kErrAnalogVoltOffset);
                if (!JsonGetEnum(item, "probeAttn", PSProbeAttnNames, probeAttn))
                    return fail(kErrAnalogProbeAttn);
                if (!JsonGetEnum(item, "bandwidthLimit", PSBandwidthLimitNames, bandwidth))
                    return fail(kErrAnalogBandwidth);
                if (!JsonGetEnum(item, "coupling", PSCouplingNames, coupling))
                    return fail(kErrAnalogCoupling);
                // voltDiv is scaled but voltOffset is not: 0.5 and -1.25 are stored as 500.0 and
                // -1.25.
                channels.values << analogChannel(source) << label << voltDiv * 1000.0
                                << voltOffset << probeAttn << bandwidth << coupling;
            }
        }
        if (!channels.values.isEmpty())
            out.append(channels);
    }

    if (const rapidjson::Value *digital = member(root, "digital")) {
        double sampleRate = 10000000.0;
        if (!JsonGetReal(*digital, "sampleRate", sampleRate))
            return fail(kErrDigitalSampleRate);
        out.append(single(PS_ENTRY_DIGITAL_SAMPLE_RATE, sampleRate));

        PS_SETTINGS channels = entry(PS_ENTRY_DIGITAL_CHANNEL, 2);
        const rapidjson::Value *list = member(*digital, "channel");
        if (list != nullptr && list->IsArray()) {
            for (const rapidjson::Value &item : list->GetArray()) {
                int32_t source = 0;
                QString label;
                if (!JsonGetInt(item, "source", source, true))
                    return fail(kErrDigitalSource);
                if (!JsonGetText(item, "label", label, true))
                    return fail(kErrDigitalLabel);
                // Digital sources keep their number; the analog base is not added.
                channels.values << source << label;
            }
        }
        if (!channels.values.isEmpty())
            out.append(channels);

        PS_SETTINGS thresholds = entry(PS_ENTRY_DIGITAL_THRESHOLD, 1);
        const rapidjson::Value *levels = member(*digital, "threshold");
        if (levels != nullptr && levels->IsArray()) {
            // A level that is not a number is stored as 0.0 to hold its position: [1.6, 3, "x"]
            // gives 1600.0, 3000.0, 0.0.
            for (const rapidjson::Value &level : levels->GetArray())
                thresholds.values << (level.IsNumber() ? level.GetDouble() * 1000.0 : 0.0);
        }
        if (!thresholds.values.isEmpty())
            out.append(thresholds);
    }

    if (const rapidjson::Value *trigger = member(root, "trigger")) {
        double position = 50.0;
        if (!JsonGetReal(*trigger, "position", position))
            return fail(kErrTriggerPosition);
        // Percent to fraction: 25 becomes 0.25, and the default 50 becomes 0.5.
        out.append(single(PS_ENTRY_TRIGGER_POSITION, position / 100.0));

        QString label;
        int type = 0;
        double level = 1600.0;
        if (!JsonGetText(*trigger, "sourceLabel", label, true))
            return fail(kErrTriggerLabel);
        if (!JsonGetEnum(*trigger, "type", PSTriggerTypeNames, type, true))
            return fail(kErrTriggerType);
        if (!JsonGetReal(*trigger, "voltageLevel", level))
            return fail(kErrTriggerLevel);
        PS_SETTINGS e = entry(PS_ENTRY_TRIGGER, 4);
        // The constant 0 fills the third place and keeps the level at index 3.
        e.values << label << type << 0 << level * 1000.0;
        out.append(e);
    }

    // The one point where the held list changes; every failure has returned before it.
    held().append(out);
    m_lastError = 0;
    return true;
}
