#pragma once
// Digests of what a decode handed the host: its first n records (code, then position, in order)
// and its report text, so that a table of cases pins a decoder's whole output in two numbers.

#include "testing/decodehost/DecodeHost.h"

#include <algorithm>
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

// FNV-1a of n records, each its code, then its position.
inline uint64_t RecordsDigest(const uint32_t *codes, const int64_t *positions, size_t n)
{
    uint64_t records = kFnv1aBasis;
    for (size_t i = 0; i < n; ++i) {
        records = Fnv1a(records, &codes[i], sizeof codes[i]);
        records = Fnv1a(records, &positions[i], sizeof positions[i]);
    }
    return records;
}

// The first n records kept whole (all records when the host keeps only their digest).
inline OutputDigests DigestsOf(const DecodeHost &host, int n)
{
    if (host.Codes().empty() && host.RecordCount() > 0)
        return {host.RecordDigest(), host.ReportDigest()};
    return {RecordsDigest(host.Codes().data(), host.Positions().data(), size_t(std::max(n, 0))),
            host.ReportDigest()};
}
