/*
 * Converts measurement slots to and from fixed byte records by copying each field at an explicit
 * offset, so the struct's own padding never reaches a record. The current and old records share
 * their first 84 bytes, the key, which one writer and one reader handle for both. Offsets in
 * MeasItemKey and KeyFromBytes must therefore change together.
 */
#include "apps/mixscope/records/measure/MeasItem.h"

#include <cstring>

namespace {

template <typename T>
void Put(uint8_t *p, int at, T v)
{
    // Little-endian on the platforms the program runs on, as the record is defined.
    std::memcpy(p + at, &v, sizeof v);
}

template <typename T>
T Get(const uint8_t *p, int at)
{
    T v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

} // namespace

void MeasItemKey(const MeasItem &item, uint8_t out[kMeasItemKeyBytes])
{
    std::memset(out, 0, kMeasItemKeyBytes);
    Put(out, 0, item.measType);
    Put(out, 4, item.fromCursor);
    Put(out, 8, item.toCursor);
    Put(out, 12, item.bitA);
    Put(out, 16, item.bitB);
    // The whole 32-byte fields are copied, so bytes after a terminator also count when two keys
    // are compared.
    std::memcpy(out + 20, item.labelA, 32);
    std::memcpy(out + 52, item.labelB, 32);
}

void MeasItemToBytes(const MeasItem &item, uint8_t out[kMeasItemBytes])
{
    // MeasItemKey clears only its 84 bytes. This clears the gaps between the later fields too,
    // such as 89 to 95, so equal items give equal records.
    std::memset(out, 0, kMeasItemBytes);
    MeasItemKey(item, out);
    Put(out, 88, item.useThresA);
    Put(out, 96, item.thresA);
    Put(out, 104, item.thresModeA);
    Put(out, 108, item.useThresB);
    Put(out, 112, item.thresB);
    Put(out, 120, item.thresModeB);
    Put(out, 128, item.calculated);
}

namespace {

void KeyFromBytes(MeasItem &item, const uint8_t *in)
{
    item.measType = Get<int32_t>(in, 0);
    item.fromCursor = Get<int32_t>(in, 4);
    item.toCursor = Get<int32_t>(in, 8);
    item.bitA = Get<int32_t>(in, 12);
    item.bitB = Get<int32_t>(in, 16);
    std::memcpy(item.labelA, in + 20, 32);
    std::memcpy(item.labelB, in + 52, 32);
    // A stored name without its terminator still ends inside the field.
    item.labelA[31] = item.labelB[31] = 0;
}

} // namespace

MeasItem MeasItemFromBytes(const uint8_t in[kMeasItemBytes])
{
    MeasItem item;
    KeyFromBytes(item, in);
    item.useThresA = Get<uint8_t>(in, 88);
    item.thresA = Get<double>(in, 96);
    item.thresModeA = Get<int32_t>(in, 104);
    item.useThresB = Get<uint8_t>(in, 108);
    item.thresB = Get<double>(in, 112);
    item.thresModeB = Get<int32_t>(in, 120);
    item.calculated = Get<uint8_t>(in, 128);
    return item;
}

void MeasItemFromOldBytes(MeasItem &item, const uint8_t in[kOldMeasItemBytes])
{
    // Thresholds already in item survive, as the old record has none. Its calculated flag sits at
    // 84, not 128.
    KeyFromBytes(item, in);
    item.calculated = Get<uint8_t>(in, 84);
}
