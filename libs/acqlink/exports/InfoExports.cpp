// Information queries and settings by type (paGetInfo, paSetInfo).
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/capture/ProbeThresholds.h"
#include "libs/acqlink/device/InfoTables.h"
#include "libs/acqlink/device/ModelTable.h"
#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/runtime/ExportGuard.h"

#include "common/models/AnalyserModels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <mutex>

using namespace acqlink;

namespace {

constexpr int32_t kCapabilityRecords = 21;
constexpr size_t kCapabilityBytes = 132;

void putInt(void *buffer, size_t at, int32_t v) { std::memcpy(static_cast<uint8_t *>(buffer) + at, &v, 4); }
int32_t getInt(const void *buffer, size_t at)
{
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t *>(buffer) + at, 4);
    return v;
}
void putText(void *buffer, const char *text) { std::memcpy(buffer, text, std::strlen(text) + 1); }

bool paFamily(int32_t f) { return f == 1 || f == 2 || f == 6; }

// The capability record of a probe type: word 0 the id, words 1-4 the kind of each sub-channel.
void capabilityRecord(int32_t id, void *out)
{
    uint32_t words[kCapabilityBytes / 4] = {};
    words[0] = static_cast<uint32_t>(id);
    for (int k = 0; k < 4; ++k)
        words[1 + k] = static_cast<uint32_t>(probeKind(id, k));
    std::memcpy(out, words, sizeof words);
}

// Models 130-143 follow the rate rule in any family (the model table's trait).
bool ratedLikeProtocolFamilies(const PA_VModle &d)
{
    return jxmodels::FactsOf(d.modelId).traits & jxmodels::kRatedLikeProtocolFamilies;
}

uint64_t highestRate(const PA_VModle &d, uint32_t mode)
{
    const bool ratedFamily = IsProtocolAnalyserFamily(d.family) || d.family == kFamilyZuv;
    if (!ratedFamily && !ratedLikeProtocolFamilies(d))
        return 200000000ull;
    return static_cast<uint64_t>(rateUnits(mode, d.modelId)) * 100000000ull;
}

bool featureAvailable(const PA_VModle &d, uint32_t mode, uint64_t rate)
{
    const ModelRow *row = findModel(d.family, d.modelId);
    if (!row || !(row->capability & 1))
        return false;
    return d.family == kFamilyZuv || featureListed(mode, rate);
}

bool probeRecord(PA_VModle &d, void *buffer)
{
    std::lock_guard<std::recursive_timed_mutex> lock(d.mutex);
    auto *b = static_cast<uint8_t *>(buffer);
    if (!d.isDemo()) {
        if (d.family == kFamilyPetrasol || d.family == kFamilyQuorin) {
            std::memset(b, 0, 8);
            d.param->probeBits = 0;
        } else if (d.isStacked()) {
            std::memset(b, 0, 8);
        } else {
            const uint16_t kind = d.family == kFamilyLumarik ? 7 : 1;
            std::memcpy(b, &kind, 2);
            std::memset(b + 2, 0, 6);
        }
    }
    std::memcpy(d.probeInfo, b, sizeof d.probeInfo);
    d.probeInfoValid = 1;
    return true;
}

// Eight status words of an LA-mode family-4 device (the fallback of the two status types).
bool statusWords(PA_VModle &d, void *buffer)
{
    if (d.family != kFamilyZuv || !d.isLaMode())
        return false;
    uint32_t w[8] = {0x26860000u, 0, 0, 0, 0, 64, 0, 0};
    if (!d.isDemo()) {
        std::lock_guard<std::recursive_timed_mutex> lock(d.mutex);
        if (!d.ReadWords(8, w, 0))
            return false;
    }
    if ((w[0] & 0xFFFF0000u) != 0x26860000u)
        return false;
    std::memcpy(buffer, w, sizeof w);
    return true;
}

// Entry `index` (the buffer's first int) of a list as an int at byte 20; false outside it.
template <typename List>
uint8_t listEntryAt20(const List &list, void *buf)
{
    const int32_t i = getInt(buf, 0);
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        return 0;
    putInt(buf, 20, static_cast<int32_t>(list[static_cast<size_t>(i)]));
    return 1;
}

// ---- One answer per information type: (device, its model row or null, buffer) -> result. ----

using Answer = uint8_t (*)(PA_VModle &d, const ModelRow *row, void *buf);

uint8_t modeCount(PA_VModle &d, const ModelRow *, void *buf)
{
    putInt(buf, 0, static_cast<int32_t>(d.modeIds.size()));
    return 1;
}

uint8_t modeEntry(PA_VModle &d, const ModelRow *, void *buf)
{
    const int32_t i = getInt(buf, 0);
    if (i < 0 || static_cast<size_t>(i) >= d.modeIds.size())
        return 0;
    // Up to 16 characters between byte 4 and the id at byte 20; shorter names end with a zero.
    char name[16] = {};
    const std::string &text = d.modeNames[static_cast<size_t>(i)];
    std::memcpy(name, text.data(), std::min(text.size(), sizeof name));
    std::memcpy(static_cast<uint8_t *>(buf) + 4, name, sizeof name);
    putInt(buf, 20, static_cast<int32_t>(d.modeIds[static_cast<size_t>(i)]));
    return 1;
}

uint8_t modelName(PA_VModle &, const ModelRow *row, void *buf)
{
    if (row)
        putText(buf, row->name.c_str());
    return 1;
}

uint8_t identity(PA_VModle &d, const ModelRow *, void *buf)
{
    std::memcpy(buf, d.identity, sizeof d.identity);
    return 1;
}

uint8_t channelPorts(PA_VModle &d, const ModelRow *row, void *buf)
{
    const uint32_t flags = row ? row->flags : 0;
    int32_t groups;
    if (paFamily(d.family))
        groups = (flags & 0x20) ? 4 : (flags & 0x10) ? 2 : d.modelId == 300 ? 2 : 4;
    else if (d.family == kFamilyRavolen)
        groups = 1;
    else
        groups = (flags & 0x40) ? 1 : 2;
    putInt(buf, 0, groups);
    return 1;
}

uint8_t portChannels(PA_VModle &d, const ModelRow *, void *buf)
{
    const int32_t f = d.family;
    const bool wide = f == kFamilyPetrasol || f == kFamilyQuorin || f == kFamilyGeneratorPetrasol
                      || f == kFamilyGeneratorLumarik;
    putInt(buf, 0, wide ? 32 : (f == kFamilyLumarik || f == kFamilyZuv) ? 8 : 16);
    return 1;
}

uint8_t memory(PA_VModle &, const ModelRow *row, void *buf)
{
    putInt(buf, 0, row ? static_cast<int32_t>(row->memory) : 0);
    return 1;
}

uint8_t modeRateUnits(PA_VModle &d, const ModelRow *, void *buf)
{
    const bool rated = paFamily(d.family) || d.family == kFamilyZuv || ratedLikeProtocolFamilies(d);
    putInt(buf, 0, rated ? static_cast<int32_t>(rateUnits(d.protocolId, d.modelId)) : 2);
    return 1;
}

uint8_t channelsAtRate(PA_VModle &d, const ModelRow *row, void *buf)
{
    if (!paFamily(d.family)) {
        putInt(buf, 0, 16);
        return 1;
    }
    const uint32_t flags = row ? row->flags : 0;
    const int32_t mhz = getInt(buf, 0);
    int32_t ch = 0;
    if (flags & 0x20) {
        ch = mhz == 4000 ? -16 : mhz == 2000 ? 32 : mhz == 1000 ? 64 : (mhz == 500 || mhz == 250 || mhz == 200) ? 128 : 0;
    } else if (flags & 0x10) {
        ch = mhz == 4000 ? -16 : mhz == 2000 ? 32 : (mhz == 1000 || mhz == 500 || mhz == 250 || mhz == 200) ? 64 : 0;
    } else {
        ch = mhz == 4000 ? -16 : mhz == 2000 ? 4 : mhz == 1000 ? 8 : mhz == 500 ? 16 : (mhz == 250 || mhz == 200) ? 32 : 0;
    }
    if (ch != 0)
        putInt(buf, 0, ch);
    return 1;
}

uint8_t limitsWord(PA_VModle &d, const ModelRow *, void *buf)
{
    if (paFamily(d.family) || d.family == kFamilyZuv)
        putInt(buf, 0, 0x3E80020);
    return 1;
}

uint8_t triggerInfo(PA_VModle &d, const ModelRow *, void *buf)
{
    if (paFamily(d.family) || d.family == kFamilyZuv)
        d.copyTrigInfo(static_cast<uint8_t *>(buf));
    return 1;
}

uint8_t modelFlags(PA_VModle &, const ModelRow *row, void *buf)
{
    if (row)
        putInt(buf, 0, static_cast<int32_t>(row->flags));
    return 1;
}

uint8_t probeRecordAfresh(PA_VModle &d, const ModelRow *, void *buf)
{
    return probeRecord(d, buf) ? 1 : 0;
}

uint8_t capabilityRecordOf(PA_VModle &, const ModelRow *, void *buf)
{
    const int32_t id = getInt(buf, 0);
    if (id >= 0 && id < kCapabilityRecords)
        capabilityRecord(id, buf);
    return 1;
}

uint8_t extraModeCount(PA_VModle &d, const ModelRow *, void *buf)
{
    putInt(buf, 0, static_cast<int32_t>(d.extraModeIds.size()));
    return 1;
}

uint8_t extraModeEntry(PA_VModle &d, const ModelRow *, void *buf)
{
    return listEntryAt20(d.extraModeIds, buf);
}

uint8_t modelId(PA_VModle &d, const ModelRow *, void *buf)
{
    putInt(buf, 0, static_cast<int32_t>(d.modelId));
    return 1;
}

uint8_t sampleWidth(PA_VModle &d, const ModelRow *, void *buf)
{
    const bool wide = jxmodels::FactsOf(d.modelId).traits & jxmodels::kWideTrace;
    putInt(buf, 0, (d.family == kFamilyLumarik || d.family == kFamilyGeneratorLumarik) ? 32 : wide ? 288 : 256);
    return 1;
}

uint8_t protocolCount(PA_VModle &d, const ModelRow *, void *buf)
{
    putInt(buf, 0, static_cast<int32_t>(protocolList(d.family, d.modelId).size()));
    return 1;
}

uint8_t protocolEntry(PA_VModle &d, const ModelRow *, void *buf)
{
    return listEntryAt20(protocolList(d.family, d.modelId), buf);
}

uint8_t productFamily(PA_VModle &d, const ModelRow *, void *buf)
{
    const char *name = productFamilyName(d.modelId);
    putText(buf, name ? name : "Device");
    return name ? 1 : 0;
}

uint8_t productCodeOf(PA_VModle &d, const ModelRow *, void *buf)
{
    const uint32_t code = productCode(d.modelId);
    putInt(buf, 0, static_cast<int32_t>(code));
    return code ? 1 : 0;
}

uint8_t statusRecord(PA_VModle &d, const ModelRow *, void *buf)
{
    if (d.isStacked() && d.isLaMode()) {
        uint32_t record[40] = {};
        std::lock_guard<std::recursive_timed_mutex> lock(d.mutex);
        if (!d.ReadStatus(record))
            return 0;
        std::memcpy(buf, record, 160);
        return 1;
    }
    return statusWords(d, buf) ? 1 : 0;
}

uint8_t rateFeature(PA_VModle &d, const ModelRow *, void *buf)
{
    putInt(buf, 0, featureAvailable(d, d.protocolId, d.sampleRate) ? 1 : 0);
    return 1;
}

uint8_t capabilityBit(PA_VModle &, const ModelRow *row, void *buf)
{
    putInt(buf, 0, row ? (row->capability >> 1) & 1 : 0);
    return 1;
}

uint8_t calibration(PA_VModle &d, const ModelRow *, void *buf)
{
    if (d.family != kFamilyZuv || d.protocolId != ACQLINK_MODE_CALIBRATION)
        return 0;
    std::lock_guard<std::recursive_timed_mutex> lock(d.mutex);
    return d.ReadCalibration(static_cast<uint32_t *>(buf)) ? 1 : 0;
}

uint8_t stackStatus(PA_VModle &d, const ModelRow *, void *buf)
{
    if (d.isStacked() && d.isLaMode()) {
        uint32_t w[8] = {};
        if (!d.isDemo()) {
            std::lock_guard<std::recursive_timed_mutex> lock(d.mutex);
            if (!d.ReadWords(8, w, 0))
                return 0;
        }
        std::memcpy(buf, w, sizeof w);
        return 1;
    }
    return statusWords(d, buf) ? 1 : 0;
}

uint8_t modeRate(PA_VModle &d, const ModelRow *, void *buf)
{
    const uint32_t mode = static_cast<uint32_t>(getInt(buf, 0));
    const uint64_t rate = highestRate(d, mode);
    std::memcpy(static_cast<uint8_t *>(buf) + 8, &rate, 8);
    int32_t flags = getInt(buf, 4);
    flags = (flags & ~1) | (featureAvailable(d, mode, d.sampleRate) ? 1 : 0);
    putInt(buf, 4, flags);
    return 1;
}

uint8_t cachedProbeRecord(PA_VModle &d, const ModelRow *, void *buf)
{
    if (d.probeInfoValid) {
        std::memcpy(buf, d.probeInfo, sizeof d.probeInfo);
        return 1;
    }
    return probeRecord(d, buf) ? 1 : 0;
}

struct InfoQuery
{
    int32_t type;
    Answer answer;
};

const InfoQuery kInfoQueries[] = {
    {PA_INFO_MODE_COUNT, modeCount},
    {PA_INFO_MODE_ENTRY, modeEntry},
    {PA_INFO_MODEL_NAME, modelName},
    {PA_INFO_IDENTITY, identity},
    {PA_INFO_CHANNEL_PORTS, channelPorts},
    {PA_INFO_PORT_CHANNELS, portChannels},
    {PA_INFO_MEMORY, memory},
    {PA_INFO_MODE_RATE_UNITS, modeRateUnits},
    {PA_INFO_CHANNELS_AT_RATE, channelsAtRate},
    {PA_INFO_LIMITS_WORD, limitsWord},
    {PA_INFO_TRIGGER_INFO, triggerInfo},
    {PA_INFO_MODEL_FLAGS, modelFlags},
    {PA_INFO_PROBE_RECORD, probeRecordAfresh},
    {PA_INFO_CAPABILITY_RECORD, capabilityRecordOf},
    {PA_INFO_EXTRA_MODE_COUNT, extraModeCount},
    {PA_INFO_EXTRA_MODE_ENTRY, extraModeEntry},
    {PA_INFO_MODEL_ID, modelId},
    {PA_INFO_SAMPLE_WIDTH, sampleWidth},
    {PA_INFO_PROTOCOL_COUNT, protocolCount},
    {PA_INFO_PROTOCOL_ENTRY, protocolEntry},
    {PA_INFO_PRODUCT_FAMILY, productFamily},
    {PA_INFO_PRODUCT_CODE, productCodeOf},
    {PA_INFO_STATUS_RECORD, statusRecord},
    {PA_INFO_RATE_FEATURE, rateFeature},
    {PA_INFO_CAPABILITY_BIT, capabilityBit},
    {PA_INFO_CALIBRATION, calibration},
    {PA_INFO_STACK_STATUS, stackStatus},
    {PA_INFO_MODE_RATE, modeRate},
    {PA_INFO_CACHED_PROBE_RECORD, cachedProbeRecord},
};

// Other types fail.
uint8_t info(PA_VModle &d, int32_t type, void *buf)
{
    for (const InfoQuery &q : kInfoQueries)
        if (q.type == type)
            return q.answer(d, findModel(d.family, d.modelId), buf);
    return 0;
}

} // namespace

extern "C" {

ACQLINK_API uint8_t paGetInfo(int32_t slot, int32_t type, void *buffer)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev || !buffer)
            return 0;
        return info(*dev, type, buffer);
    });
}

ACQLINK_API uint8_t paSetInfo(int32_t slot, int32_t type, int32_t *value)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        PA_VModle *dev = slotDevice(slot);
        if (!dev || !value)
            return 0;
        if (type == PA_SET_STACK_IDENTITY) {
            if (dev->protocolId != ACQLINK_MODE_STACK_IDENTITY)
                return 0;
            std::lock_guard<std::recursive_timed_mutex> lock(dev->mutex);
            const uint32_t v = static_cast<uint32_t>(*value);
            dev->RegWrite(1, 0xFFFFFFFFu, v);
            dev->RegWrite(2, 0xFFFFFFFFu, v);
            return dev->RegSetBit(0) ? 1 : 0;
        }
        if (type == PA_SET_FAN_LEVEL)
            dev->setInfoValue = *value;
        return 0;
    });
}

} // extern "C"
