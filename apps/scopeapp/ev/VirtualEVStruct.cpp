/*
 * Reads and writes the parts of an EV JSON document that buses share: enumerated words, channels,
 * specification limits, clock count and general values. Bus-specific words and labels come in as
 * EVWordMap tables, used in both directions. An import ends in endImport, which reads the channels
 * first and then fills general from them. An export starts with beginExport, and endExport finally
 * moves the finished validation object into the document. The JSON methods that can fail return
 * false and leave the reason in iLastError; the free functions only convert values and report no
 * error code.
 */
#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include "common/triggers/BitPattern.h"

using jx::triggers::BitPattern;

#include <cmath>
#include <cstring>
#include <limits>

// Compares length first and then bytes, so the match is exact and case-sensitive, and the text
// needs no terminating NUL. The first matching entry wins, and out is left alone when nothing
// matches.
bool EVWordMap::code(const char *text, size_t length, int64_t &out) const
{
    for (size_t i = 0; i < count; ++i) {
        if (std::strlen(words[i].word) == length && std::memcmp(words[i].word, text, length) == 0) {
            out = words[i].code;
            return true;
        }
    }
    return false;
}

// The reverse lookup. If several words share a code, the first in the table is the one written, so
// an alias that is only to be read belongs after the preferred word. A code without a word gives
// null, which callers must test.
const char *EVWordMap::word(int64_t c) const
{
    for (size_t i = 0; i < count; ++i)
        if (words[i].code == c)
            return words[i].word;
    return nullptr;
}

VirtualEVStruct::~VirtualEVStruct() = default;

// Both counts start equal with the default flag set, so writeClockCount writes nothing until an
// import supplies its own count. i64ReservedA and listSourceChannels are not touched.
void VirtualEVStruct::SetGeneralDefaults(int32_t iDefaultClockCount, uint64_t i64SampleRate, int32_t iMinDivisions,
                                         int32_t iMaxDivisions, int32_t iTriggerPosition)
{
    general.fDefaultClockCount = 1;
    general.iDefaultClockCount = uint32_t(iDefaultClockCount);
    general.iClockCount = uint32_t(iDefaultClockCount);
    general.i64ClockPeriod = 0;
    general.i64SampleRate = i64SampleRate;
    general.iMinDivisions = uint32_t(iMinDivisions);
    general.iMaxDivisions = uint32_t(iMaxDivisions);
    general.i64ReservedB = 1000000;
    general.dbVerticalPosition = 0.0;
    general.iTriggerPosition = iTriggerPosition;
}

// Copies the whole structure but keeps this object's own i64ReservedA. StoreGeneral does the same
// for its target, so that field never passes between the two in either direction.
void VirtualEVStruct::LoadGeneral(const EV_SETTINGS_GENERAL &source)
{
    const uint64_t keep = general.i64ReservedA;
    general = source;
    general.i64ReservedA = keep;
}

void VirtualEVStruct::StoreGeneral(EV_SETTINGS_GENERAL &target) const
{
    const uint64_t keep = target.i64ReservedA;
    target = general;
    target.i64ReservedA = keep;
}

// Packs the pages into the bits hasPage tests: decode and trigger alone give 2 | 4 = 6. The two
// methods must be changed together.
void VirtualEVStruct::setPages(bool g, bool decode, bool trigger, bool validation)
{
    ucPageFlags = uint8_t((g ? 1 : 0) | (decode ? 2 : 0) | (trigger ? 4 : 0) | (validation ? 8 : 0));
}

// The kind constants are not the bits themselves, hence the switch. An unknown kind counts as a
// page that is not there.
bool VirtualEVStruct::hasPage(int kind) const
{
    switch (kind) {
    case kEVPageGeneral:
        return ucPageFlags & 1;
    case kEVPageDecode:
        return ucPageFlags & 2;
    case kEVPageValidation:
        return ucPageFlags & 8;
    case kEVPageTrigger:
        return ucPageFlags & 4;
    default:
        return false;
    }
}

// Three outcomes matter to the callers: found, missing but allowed (true with found false), and
// error. A missing value or an unknown word is an error only when required; a value that is not a
// string fails even when optional.
bool VirtualEVStruct::readEnum(const rapidjson::Value *value, const EVWordMap &words, int64_t &out, bool required,
                               bool &found)
{
    found = false;
    if (!value) {
        iLastError = required ? kEVJsonBadWord : kEVJsonOk;
        return !required;
    }
    if (!value->IsString()) {
        iLastError = kEVJsonBadWord;
        return false;
    }
    if (words.code(value->GetString(), value->GetStringLength(), out)) {
        found = true;
        iLastError = kEVJsonOk;
        return true;
    }
    iLastError = required ? kEVJsonBadWord : kEVJsonOk;
    return !required;
}

// Writes out only when a word was found, so the caller's preset value survives an optional miss.
// The code is cut to 8 bits, so the table's codes must fit 0 to 255.
bool VirtualEVStruct::readEnumByte(const rapidjson::Value *value, const EVWordMap &words, uint8_t &out, bool required)
{
    int64_t code = 0;
    bool found = false;
    const bool ok = readEnum(value, words, code, required, found);
    if (found)
        out = uint8_t(code);
    return ok;
}

// As readEnumByte, for codes that fit 32 signed bits.
bool VirtualEVStruct::readEnumInt(const rapidjson::Value *value, const EVWordMap &words, int32_t &out, bool required)
{
    int64_t code = 0;
    bool found = false;
    const bool ok = readEnum(value, words, code, required, found);
    if (found)
        out = int32_t(code);
    return ok;
}

// Takes the code at full width, with the same rule that a miss leaves out unchanged.
bool VirtualEVStruct::readEnumWide(const rapidjson::Value *value, const EVWordMap &words, int64_t &out, bool required)
{
    int64_t code = 0;
    bool found = false;
    const bool ok = readEnum(value, words, code, required, found);
    if (found)
        out = code;
    return ok;
}

// Checks label, probe and source in that order, and the first bad one sets the error. lineIndex
// and probeKind may already be written when it returns false, so use the outputs only on true.
bool VirtualEVStruct::readChannel(const rapidjson::Value &item, const EVWordMap &labels, int &lineIndex,
                                  int16_t &source, uint8_t &probeKind)
{
    const rapidjson::Value *label = EVJsonMember(item, "label");
    int64_t index = 0;
    if (!label || !label->IsString() || !labels.code(label->GetString(), label->GetStringLength(), index)) {
        iLastError = kEVJsonBadLabel;
        return false;
    }
    lineIndex = int(index);
    const rapidjson::Value *probe = EVJsonMember(item, "probe");
    if (!probe || !probe->IsString()) {
        iLastError = kEVJsonBadLabel;
        return false;
    }
    const std::string word(probe->GetString(), probe->GetStringLength());
    if (word == "x10") {
        probeKind = 0;
    } else if (word == "direct-in") {
        probeKind = 1;
    } else {
        iLastError = kEVJsonBadProbe;
        return false;
    }
    const rapidjson::Value *src = EVJsonMember(item, "source");
    if (!src || !(src->IsInt64() || src->IsUint64())) {
        iLastError = kEVJsonBadSource;
        return false;
    }
    // Only the low 32 bits count; the record numbers channels from 0 in 16 bits.
    const uint64_t raw = src->IsUint64() ? src->GetUint64() : uint64_t(src->GetInt64());
    // 4294967298 keeps 2 and is stored as source 1, while -1 stays -1 and is rejected below.
    const int32_t number = int32_t(uint32_t(raw));
    // Accepts 1 to 32768, which become 0 to 32767 in the record.
    if (number <= 0 || number - 1 > std::numeric_limits<int16_t>::max()) {
        iLastError = kEVJsonBadSource;
        return false;
    }
    source = int16_t(number - 1);
    iLastError = kEVJsonOk;
    return true;
}

namespace {

// Absent means the key is missing. A key that is present but not a number, JSON null included,
// counts as a limit of 0.
void readLimit(const rapidjson::Value *v, bool &absent, double &out)
{
    absent = v == nullptr;
    out = 0.0;
    if (v && v->IsNumber())
        out = v->GetDouble();
}

} // namespace

// Only an unknown or missing name fails. The limits come out in the document's unit;
// EVJsonLimitToBase does the scaling.
bool VirtualEVStruct::readSpecItem(const rapidjson::Value &item, const EVWordMap &names, int &index, bool &enable,
                                   bool &minimumAbsent, bool &maximumAbsent, double &minimum, double &maximum)
{
    const rapidjson::Value *name = EVJsonMember(item, "name");
    int64_t code = 0;
    if (!name || !name->IsString() || !names.code(name->GetString(), name->GetStringLength(), code)) {
        iLastError = kEVJsonBadSpecItem;
        return false;
    }
    index = int(code);
    const rapidjson::Value *en = EVJsonMember(item, "enable");
    // A missing or non-boolean "enable" reads as disabled.
    enable = en && en->IsBool() && en->GetBool();
    readLimit(EVJsonMember(item, "minimum"), minimumAbsent, minimum);
    readLimit(EVJsonMember(item, "maximum"), maximumAbsent, maximum);
    iLastError = kEVJsonOk;
    return true;
}

// The object test must come first, since FindMember asserts on any other type. The result points
// into the document and is valid only while that object is unchanged.
const rapidjson::Value *EVJsonMember(const rapidjson::Value &object, const char *key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Accepts integers only: 5.0 is stored as a double and gives 0, as do text and null. An unsigned
// value above the signed range wraps to a negative one.
int64_t EVJsonInteger(const rapidjson::Value &v)
{
    if (v.IsInt64())
        return v.GetInt64();
    if (v.IsUint64())
        return int64_t(v.GetUint64());
    return 0;
}

// Turns a document value into whole base units: 1.5 with scale 1000 gives 1500. On false out is
// not written.
bool EVJsonLimitToBase(double value, int64_t scale, int64_t &out)
{
    // Rounded, not truncated: 1.001 ns is 1000.9999... ps in binary.
    const double scaled = std::round(value * double(scale));
    // The bounds lie just inside the 64-bit range. The largest int64_t itself rounds up to 2^63 as
    // a double, and casting that would overflow.
    if (!std::isfinite(scaled) || scaled < -9.2233720368547e18 || scaled > 9.2233720368547e18)
        return false;
    out = int64_t(scaled);
    return true;
}

// The inverse of EVJsonLimitToBase: 1001 with scale 1000 gives 1.001.
double EVJsonLimitFromBase(int64_t value, int64_t scale)
{
    return double(value) / double(scale);
}

// An absent side leaves its key out, which is how readSpecItem recognises it on the way back. The
// name is stored by reference, so it must outlive the document, as a word from a static table
// does.
rapidjson::Value EVJsonLimitItem(const char *name, bool enabled, bool noMin, bool noMax, int64_t minimum,
                                 int64_t maximum, int64_t scale, rapidjson::Document::AllocatorType &alloc)
{
    rapidjson::Value item(rapidjson::kObjectType);
    item.AddMember("name", rapidjson::StringRef(name), alloc);
    item.AddMember("enable", enabled, alloc);
    const auto side = [&](const char *key, bool absent, int64_t value) {
        if (absent)
            return;
        // With scale 1 the integer is written as it is, so large values do not lose digits in a
        // double.
        if (scale == 1)
            item.AddMember(rapidjson::StringRef(key), value, alloc);
        else
            item.AddMember(rapidjson::StringRef(key), EVJsonLimitFromBase(value, scale), alloc);
    };
    side("minimum", noMin, minimum);
    side("maximum", noMax, maximum);
    return item;
}

// A missing or non-array "channel" is no error and leaves the lines as they are. The label's code
// is used directly as the index, so each code in labels must lie within lines. Of two items with
// one label the later wins, and items before a bad one are already stored when it returns false.
bool VirtualEVStruct::readChannels(const rapidjson::Value &root, const EVWordMap &labels, EV_SETTINGS_LINE *lines,
                                   int64_t threshold)
{
    const rapidjson::Value *channels = EVJsonMember(root, "channel");
    if (!channels || !channels->IsArray())
        return true;
    for (const rapidjson::Value &item : channels->GetArray()) {
        int line = 0;
        int16_t source = 0;
        uint8_t kind = 0;
        if (!readChannel(item, labels, line, source, kind))
            return false;
        lines[line].sSource = source;
        lines[line].ucProbeKind = kind;
        // Kind 0, "x10", gets attenuation 10; kind 1, "direct-in", gets 0.
        lines[line].ucProbeAtten = kind == 0 ? 10 : 0;
        lines[line].ucReserved = 0;
        lines[line].i64Threshold = threshold;
        lines[line].ucHysteresis = 50;
    }
    return true;
}

// Labels line i with the word for code i, so the table needs a word for every code from 0 to count
// - 1. The array joins the document only after all lines pass; a failure adds no channels.
bool VirtualEVStruct::writeChannels(rapidjson::Document &document, const EVWordMap &labels,
                                    const EV_SETTINGS_LINE *lines, int count)
{
    auto &alloc = document.GetAllocator();
    rapidjson::Value channels(rapidjson::kArrayType);
    for (int i = 0; i < count; ++i) {
        const char *label = labels.word(i);
        if (!label) {
            iLastError = kEVJsonNoWord;
            return false;
        }
        if (lines[i].sSource < 0) {
            iLastError = kEVJsonBadSource;
            return false;
        }
        if (lines[i].ucProbeKind > 1) {
            iLastError = kEVJsonNoWord;
            return false;
        }
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("label", rapidjson::StringRef(label), alloc);
        // Back to numbering from 1, the reverse of readChannel: source 0 is written as 1.
        item.AddMember("source", int64_t(lines[i].sSource) + 1, alloc);
        item.AddMember("probe", rapidjson::StringRef(lines[i].ucProbeKind == 0 ? "x10" : "direct-in"), alloc);
        channels.PushBack(item, alloc);
    }
    document.AddMember("channel", channels, alloc);
    iLastError = kEVJsonOk;
    return true;
}

// Copies the characters into the allocator, so a temporary string may be passed, unlike with
// StringRef.
rapidjson::Value EVJsonText(const std::string &text, rapidjson::Document::AllocatorType &alloc)
{
    return rapidjson::Value(text.c_str(), rapidjson::SizeType(text.size()), alloc);
}

// Builds the pattern from the highest bit down; a clear mask bit gives X whatever the value holds.
// Value 101 with mask 110 and width 3 gives the characters 1, 0, X. Width must not exceed 64, as
// the shifts would be undefined, nor the capacity of the pattern.
std::string EVPatternText(uint64_t value, uint64_t mask, int width)
{
    BitPattern p;
    p.length = width;
    for (int i = 0; i < width; ++i) {
        const int bit = width - 1 - i;
        p.characters[i] = !((mask >> bit) & 1) ? 'X' : ((value >> bit) & 1) ? '1' : '0';
    }
    char out[BitPattern::kMaxLength + 2] = {};
    p.toText(out, 16);
    return out;
}

// The reverse of EVPatternText: the characters 1, 0, X give value 100 and mask 110 in binary.
// Don't-care bits are 0 in both, and a width of 0 or less yields two zeros.
void EVReadPattern(const char *text, int width, uint64_t &value, uint64_t &mask)
{
    value = mask = 0;
    if (width <= 0)
        return;
    BitPattern p; // all don't-care: a rejected text leaves it so
    p.length = width;
    p.fromText(text);
    for (int i = 0; i < width; ++i) {
        const char c = p.characters[i];
        value = value << 1 | (c == '1' ? 1u : 0u);
        mask = mask << 1 | (c == 'X' ? 0u : 1u);
    }
}

// Sets a line to an x10 probe with attenuation 10 and hysteresis 50, the same values readChannels
// gives an imported x10 line.
void EVSetLine(EV_SETTINGS_LINE &line, int16_t source, uint8_t reserved, int64_t threshold)
{
    line.sSource = source;
    line.ucProbeKind = 0;
    line.ucProbeAtten = 10;
    line.ucReserved = reserved;
    line.i64Threshold = threshold;
    line.ucHysteresis = 50;
}

// Copies the named fields only; a field added to EV_SETTINGS_LINE must be added here as well or it
// will not be carried over.
void EVCopyLineFields(EV_SETTINGS_LINE &to, const EV_SETTINGS_LINE &from)
{
    to.sSource = from.sSource;
    to.ucProbeKind = from.ucProbeKind;
    to.ucProbeAtten = from.ucProbeAtten;
    to.ucReserved = from.ucReserved;
    to.i64Threshold = from.i64Threshold;
    to.ucHysteresis = from.ucHysteresis;
}

// A count that is present clears the default flag even if it is not an integer, in which case the
// count becomes 0. With 200 in the document iClockCount is 200, while iDefaultClockCount still
// takes the fixed default.
void VirtualEVStruct::setImportedGeneral(const rapidjson::Value *count, const ImportedGeneral &fixed,
                                         uint64_t clockPeriod, const EV_SETTINGS_LINE *lines, int lineCount)
{
    general.fDefaultClockCount = count ? 0 : 1;
    general.iClockCount = !count                ? fixed.defaultClockCount
                          : count->IsInt64()    ? uint32_t(count->GetInt64())
                          : count->IsUint64()   ? uint32_t(count->GetUint64())
                                                : 0;
    general.iDefaultClockCount = fixed.defaultClockCount;
    setGeneralValues({fixed.sampleRate, fixed.minDivisions, fixed.maxDivisions, fixed.reservedB,
                      fixed.verticalPosition, fixed.triggerPosition},
                     clockPeriod, lines, lineCount);
    iLastError = kEVJsonOk;
}

// Leaves the clock counts and their flag alone. The source list is rebuilt from the lines, so
// their sources must be final before this call.
void VirtualEVStruct::setGeneralValues(const GeneralValues &fixed, uint64_t clockPeriod,
                                       const EV_SETTINGS_LINE *lines, int lineCount)
{
    general.i64ClockPeriod = clockPeriod;
    general.i64SampleRate = fixed.sampleRate;
    general.iMinDivisions = fixed.minDivisions;
    general.iMaxDivisions = fixed.maxDivisions;
    general.i64ReservedB = fixed.reservedB;
    general.dbVerticalPosition = fixed.verticalPosition;
    general.iTriggerPosition = fixed.triggerPosition;
    listSourceChannels.clear();
    for (int i = 0; i < lineCount; ++i)
        listSourceChannels << lines[i].sSource;
}

// The channels are read first because the general values collect the sources from the lines; if
// that fails, general is unchanged. The count is looked up under validation, "advanced",
// "clockCount", and a gap anywhere on that path means the default count.
bool VirtualEVStruct::endImport(const rapidjson::Value &root, const EVWordMap &labels, EV_SETTINGS_LINE *lines,
                                int lineCount, int64_t threshold, const rapidjson::Value *validation,
                                const ImportedGeneral &fixed, uint64_t clockPeriod)
{
    if (!readChannels(root, labels, lines, threshold))
        return false;
    const rapidjson::Value *advanced = validation ? EVJsonMember(*validation, "advanced") : nullptr;
    const rapidjson::Value *count = advanced ? EVJsonMember(*advanced, "clockCount") : nullptr;
    setImportedGeneral(count, fixed, clockPeriod, lines, lineCount);
    return true;
}

// A missing key keeps the caller's voltage, while a present value that is not a number sets it to
// 0. Numbers are scaled by 1000, so 3.3 gives 3300; one too large fails and leaves 0.
bool VirtualEVStruct::readWorkingVoltage(const rapidjson::Value *general, int64_t &voltage)
{
    const rapidjson::Value *wv = general ? EVJsonMember(*general, "workingVoltage") : nullptr;
    if (!wv)
        return true;
    voltage = 0;
    if (wv->IsNumber() && !EVJsonLimitToBase(wv->GetDouble(), 1000, voltage)) {
        iLastError = kEVJsonBadSpecItem;
        return false;
    }
    return true;
}

// The caller checks its codes beforehand, so a record with an unwritable code fails before
// anything is added. The protocol text is stored by reference and must outlive the document. If
// the channels fail, "protocol" is already in it.
bool VirtualEVStruct::beginExport(rapidjson::Document &document, bool everyCodeHasAWord, const char *protocol,
                                  const EVWordMap &labels, const EV_SETTINGS_LINE *lines, int count)
{
    if (!everyCodeHasAWord) {
        iLastError = kEVJsonNoWord;
        return false;
    }
    document.AddMember("protocol", rapidjson::StringRef(protocol), document.GetAllocator());
    return writeChannels(document, labels, lines, count);
}

// Writes a count only when it differs from the default by flag, not by value, at the path
// endImport reads. It must run before endExport, which moves the validation object away.
void VirtualEVStruct::writeClockCount(rapidjson::Value &validation, rapidjson::Document::AllocatorType &alloc) const
{
    if (general.fDefaultClockCount != 0)
        return;
    rapidjson::Value advanced(rapidjson::kObjectType);
    advanced.AddMember("clockCount", uint64_t(general.iClockCount), alloc);
    validation.AddMember("advanced", advanced, alloc);
}

// AddMember moves its value and leaves the source null, so the limits must go into validation
// before validation goes into the document. The caller's validation object is empty afterwards.
bool VirtualEVStruct::endExport(rapidjson::Document &document, rapidjson::Value &validation,
                                rapidjson::Value limits)
{
    validation.AddMember("specification", limits, document.GetAllocator());
    document.AddMember("validation", validation, document.GetAllocator());
    iLastError = kEVJsonOk;
    return true;
}
