#pragma once
// What the I3C and PMBus match conditions share: the 18-byte entry of the I2C family's record
// layout (record offset 363 + 18 n) written from and read into the condition's own fields, the
// significant data bytes right-aligned in their fields, the fixed-offset bit, the offset end,
// and the condition's enable bit. Each family names its fields, counts its significant bytes
// and keeps its per-condition record bytes.
//
// Header only: the families link none of each other's code. The base carries no Q_OBJECT of
// its own; each family's class does.

#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <cstdint>
#include <cstring>

namespace jx::triggers::matchentry {

constexpr int kDataBytes = 4;

// The condition's fields behind the entry's bytes, by reference.
struct EntryFields
{
    uint8_t &kind;           // byte 0 bits 0-1
    uint8_t &first;          // bytes 1-3
    uint8_t &second;
    uint8_t &third;
    uint8_t &firstMask;      // bytes 4-6
    uint8_t &secondMask;
    uint8_t &thirdMask;
    uint8_t &ackValues;      // byte 7 bits 0-2
    uint8_t &ackCare;        // byte 7 bits 4-6
    uint8_t *data;           // bytes 9-12, in bus order in the condition
    uint8_t *dataMask;       // bytes 13-16
    uint8_t &lowNibble;      // byte 17 bits 0-3
    uint8_t &highNibble;     // byte 17 bits 4-7
    bool &fixedOffset;       // byte 0 bit 7
    uint8_t &offset;         // the family's offset byte; byte 8 is offset + significant bytes
};

// Condition n's entry: stored with the editor's values first (the condition then enabled when
// it sits in a state), or read back with the data in bus order again.
class EntryCondition : public cTrigObj
{
public:
    bool Encode(bool encode, ClauseTrigRecord *record) override
    {
        const int i = m_iNumber;
        if (!record || i < 0 || i >= kEventObjectCount)
            return true;
        kit::RecordView view(*record);
        const int entry = kI2CFamilyConditionOffset + kI2CFamilyConditionSize * i;
        uint8_t *e = view.Bytes() + entry;
        const EntryFields f = Fields();
        if (encode) {
            if (CollectFromEditor())
                m_fValueSet = m_iState >= 0;
            e[0] = uint8_t((e[0] & ~0x63u) | (f.kind & 3u));
            e[7] = uint8_t((e[7] & 0x88u) | ((f.ackCare & 7u) << 4) | (f.ackValues & 7u));
            e[17] = uint8_t(((f.highNibble & 15u) << 4) | (f.lowNibble & 15u));
            e[4] = f.firstMask;
            e[5] = f.secondMask;
            e[6] = f.thirdMask;
            e[1] = f.first;
            e[2] = f.second;
            e[3] = f.third;
            std::memcpy(e + 13, f.dataMask, kDataBytes);
            std::memcpy(e + 9, f.data, kDataBytes);
            const int n = SignificantBytes(e);
            if (n >= 1 && n <= 3) {
                // The significant bytes end the field: the firmware compares from its last byte.
                for (uint8_t *field : {e + 9, e + 13}) {
                    std::memmove(field + (kDataBytes - n), field, size_t(n));
                    std::memset(field, 0, size_t(kDataBytes - n));
                }
                AlignNibbles(e, n);
            }
            view.SetBit(entry, 7, f.fixedOffset);
            e[8] = uint8_t(n + f.offset);
            StoreConditionBytes(view, i);
            view.SetBit(m_iEnableOffset, i, m_fValueSet);
            return true;
        }
        e[0] = uint8_t(e[0] & ~0x60u);
        f.kind = e[0] & 3u;
        f.ackCare = (e[7] >> 4) & 7u;
        f.ackValues = e[7] & 7u;
        f.highNibble = e[17] >> 4;
        f.lowNibble = e[17] & 15u;
        f.firstMask = e[4];
        f.secondMask = e[5];
        f.thirdMask = e[6];
        f.first = e[1];
        f.second = e[2];
        f.third = e[3];
        std::memcpy(f.data, e + 9, kDataBytes);
        std::memcpy(f.dataMask, e + 13, kDataBytes);
        f.fixedOffset = (e[0] >> 7) & 1u;
        LoadConditionBytes(view, i);
        const int n = uint8_t(e[8] - f.offset);
        if (n >= 1 && n <= 3) {
            for (uint8_t *field : {f.data, f.dataMask}) {
                std::memmove(field, field + (kDataBytes - n), size_t(n));
                std::memset(field + n, 0, size_t(kDataBytes - n));
            }
        }
        m_fValueSet = view.Bit(m_iEnableOffset, i);
        return true;
    }

protected:
    EntryCondition(int32_t state, int32_t number, int enableOffset)
        : cTrigObj(number, state, kEvent)
        , m_iEnableOffset(enableOffset)
    {
    }

    virtual EntryFields Fields() = 0;
    // The editor's values into the fields; false when the condition has no editor side.
    virtual bool CollectFromEditor() = 0;
    // 1 + the last data byte of the stored entry e that counts (by its mask), 0 for none.
    virtual int SignificantBytes(const uint8_t *e) const
    {
        int n = 0;
        for (int j = 0; j < kDataBytes; ++j)
            if (e[13 + j] != 0)
                n = j + 1;
        return n;
    }
    // Byte 17 follows n right-aligned data bytes (1-3), where the family's nibbles go with them.
    virtual void AlignNibbles(uint8_t *, int) {}
    // The family's bytes of condition n outside the entry; the offset is read back before the
    // data are put into bus order again.
    virtual void StoreConditionBytes(kit::RecordView &view, int n) = 0;
    virtual void LoadConditionBytes(kit::RecordView &view, int n) = 0;

private:
    int m_iEnableOffset;
};

} // namespace jx::triggers::matchentry
