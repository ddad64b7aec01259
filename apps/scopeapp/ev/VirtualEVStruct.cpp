#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cmath>
#include <cstring>
#include <limits>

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

const char *EVWordMap::word(int64_t c) const
{
    for (size_t i = 0; i < count; ++i)
        if (words[i].code == c)
            return words[i].word;
    return nullptr;
}

VirtualEVStruct::~VirtualEVStruct() = default;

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

void VirtualEVStruct::setPages(bool g, bool decode, bool trigger, bool validation)
{
    ucPageFlags = uint8_t((g ? 1 : 0) | (decode ? 2 : 0) | (trigger ? 4 : 0) | (validation ? 8 : 0));
}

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

bool VirtualEVStruct::readEnumByte(const rapidjson::Value *value, const EVWordMap &words, uint8_t &out, bool required)
{
    int64_t code = 0;
    bool found = false;
    const bool ok = readEnum(value, words, code, required, found);
    if (found)
        out = uint8_t(code);
    return ok;
}

bool VirtualEVStruct::readEnumInt(const rapidjson::Value *value, const EVWordMap &words, int32_t &out, bool required)
{
    int64_t code = 0;
    bool found = false;
    const bool ok = readEnum(value, words, code, required, found);
    if (found)
        out = int32_t(code);
    return ok;
}

bool VirtualEVStruct::readEnumWide(const rapidjson::Value *value, const EVWordMap &words, int64_t &out, bool required)
{
    int64_t code = 0;
    bool found = false;
    const bool ok = readEnum(value, words, code, required, found);
    if (found)
        out = code;
    return ok;
}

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
    const int32_t number = int32_t(uint32_t(raw));
    if (number <= 0 || number - 1 > std::numeric_limits<int16_t>::max()) {
        iLastError = kEVJsonBadSource;
        return false;
    }
    source = int16_t(number - 1);
    iLastError = kEVJsonOk;
    return true;
}

namespace {

void readLimit(const rapidjson::Value *v, bool &absent, double &out)
{
    absent = v == nullptr;
    out = 0.0;
    if (v && v->IsNumber())
        out = v->GetDouble();
}

} // namespace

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
    enable = en && en->IsBool() && en->GetBool();
    readLimit(EVJsonMember(item, "minimum"), minimumAbsent, minimum);
    readLimit(EVJsonMember(item, "maximum"), maximumAbsent, maximum);
    iLastError = kEVJsonOk;
    return true;
}

const rapidjson::Value *EVJsonMember(const rapidjson::Value &object, const char *key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool EVJsonLimitToBase(double value, int64_t scale, int64_t &out)
{
    // Rounded, not truncated: 1.001 ns is 1000.9999... ps in binary.
    const double scaled = std::round(value * double(scale));
    if (!std::isfinite(scaled) || scaled < -9.2233720368547e18 || scaled > 9.2233720368547e18)
        return false;
    out = int64_t(scaled);
    return true;
}

double EVJsonLimitFromBase(int64_t value, int64_t scale)
{
    return double(value) / double(scale);
}

rapidjson::Value EVJsonLimitItem(const char *name, bool enabled, bool noMin, bool noMax, int64_t minimum,
                                 int64_t maximum, int64_t scale, rapidjson::Document::AllocatorType &alloc)
{
    rapidjson::Value item(rapidjson::kObjectType);
    item.AddMember("name", rapidjson::StringRef(name), alloc);
    item.AddMember("enable", enabled, alloc);
    const auto side = [&](const char *key, bool absent, int64_t value) {
        if (absent)
            return;
        if (scale == 1)
            item.AddMember(rapidjson::StringRef(key), value, alloc);
        else
            item.AddMember(rapidjson::StringRef(key), EVJsonLimitFromBase(value, scale), alloc);
    };
    side("minimum", noMin, minimum);
    side("maximum", noMax, maximum);
    return item;
}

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
        lines[line].ucProbeAtten = kind == 0 ? 10 : 0;
        lines[line].ucReserved = 0;
        lines[line].i64Threshold = threshold;
        lines[line].ucHysteresis = 50;
    }
    return true;
}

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
        item.AddMember("source", int64_t(lines[i].sSource) + 1, alloc);
        item.AddMember("probe", rapidjson::StringRef(lines[i].ucProbeKind == 0 ? "x10" : "direct-in"), alloc);
        channels.PushBack(item, alloc);
    }
    document.AddMember("channel", channels, alloc);
    iLastError = kEVJsonOk;
    return true;
}
