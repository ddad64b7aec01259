#pragma once
// A trigger record's expected bytes as a test writes them out by hand: little-endian numbers
// put at the record offsets the layout gives, never through the record's own structs.

#include "common/triggers/ClauseTrigRecord.h"

#include <QByteArray>

#include <cstring>

struct TrigBytes
{
    QByteArray bytes = QByteArray(int(sizeof(jx::triggers::ClauseTrigRecord)), '\0');

    static TrigBytes Of(const jx::triggers::ClauseTrigRecord &trig)
    {
        TrigBytes b;
        std::memcpy(b.bytes.data(), &trig, sizeof trig);
        return b;
    }
    void Put(int offset, uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    }
    void Fill(int offset, int count, uint8_t value) { std::memset(bytes.data() + offset, value, size_t(count)); }
    // The LaTrigRecord at 240 as every reset leaves it: zero, TimingMode 4, bytes 80-143 ones.
    void ResetLaRecord()
    {
        Fill(240, 1180, 0);
        Put(240 + 32, uint64_t(4) << 61, 8);
        Fill(240 + 80, 64, 0xFF);
    }
    bool Matches(const jx::triggers::ClauseTrigRecord &trig) const
    {
        return std::memcmp(bytes.constData(), &trig, sizeof trig) == 0;
    }
    // The first differing offset, for the failure message; -1 when equal.
    int FirstDifference(const jx::triggers::ClauseTrigRecord &trig) const
    {
        const auto *p = reinterpret_cast<const uint8_t *>(&trig);
        for (int i = 0; i < bytes.size(); ++i)
            if (uint8_t(bytes[i]) != p[i])
                return i;
        return -1;
    }
};
