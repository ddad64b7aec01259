#pragma once
// Digests of what a decode handed the host: its first n records (code, then position, in order)
// and its report text, so that a table of cases pins a decoder's whole output in two numbers.

#include "testing/decodehost/DecodeHost.h"

#include <cstddef>
#include <cstdint>

struct OutputDigests {
    uint64_t records;
    uint64_t report;
};

// FNV-1a over bytes, from a running hash.
inline uint64_t Fnv1a(uint64_t hash, const void *data, size_t size)
{
    const auto *bytes = static_cast<const uint8_t *>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}
constexpr uint64_t kFnv1aBasis = 0xcbf29ce484222325ull;

inline OutputDigests DigestsOf(const DecodeHost &host, int n)
{
    uint64_t records = kFnv1aBasis;
    for (int i = 0; i < n; ++i) {
        const uint32_t code = host.Codes()[size_t(i)];
        const int64_t position = host.Positions()[size_t(i)];
        records = Fnv1a(records, &code, sizeof code);
        records = Fnv1a(records, &position, sizeof position);
    }
    const QByteArray &text = host.Report();
    return {records, Fnv1a(kFnv1aBasis, text.constData(), size_t(text.size()))};
}
