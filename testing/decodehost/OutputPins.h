#pragma once
// What the output-pin tests share: the row their tables are made of (or the case the chained
// tables build), the generator the rows were recorded with, the cursors of the rows that decode
// between them, the check that prints a new row's digests or compares them with the pinned ones,
// and the test-name generator.

#include "testing/decodehost/OutputDigests.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

// One pinned row: its name, the plug-in's own settings for it (Params, an aggregate of the
// test's), the seed its traffic was generated from and the digests recorded for it.
template <typename Params> struct PinRowOf {
    const char *name;
    Params params;
    uint64_t seed;
    uint64_t records;
    uint64_t report;
};

// A row prints as its name (in a failure's parameter line and in the list of tests).
template <typename Params> void PrintTo(const PinRowOf<Params> &row, std::ostream *out)
{
    *out << row.name;
}

// A deterministic generator; the pinned digests depend on its exact arithmetic.
struct PinRandom {
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
};

// Digests of the host's first n records and its report, the position the decoder publishes past
// the last record (the capture's end) hashed into the records' digest too.
inline OutputDigests DigestsWithEndOf(DecodeHost &host, int n)
{
    OutputDigests digests = DigestsOf(host, n);
    const int64_t end = host.Cfg().pPositions[n];
    digests.records = Fnv1a(digests.records, &end, sizeof end);
    return digests;
}

// Digests a test made of the host's first n records (and of what more it hashes) and of its
// report compared with a row's; a row without digests prints them (to paste into its table) and
// fails.
inline void ExpectDigestsPinned(const char *name, const DecodeHost &host, int n, uint64_t records, uint64_t report,
                                uint64_t expectedRecords, uint64_t expectedReport)
{
    if (expectedRecords == 0 && expectedReport == 0) {
        std::printf("PIN %s: 0x%016llxull, 0x%016llxull (%d records, %d report bytes)\n", name,
                    (unsigned long long)records, (unsigned long long)report, n, int(host.Report().size()));
        ADD_FAILURE() << "no digests for this row yet";
        return;
    }
    EXPECT_EQ(records, expectedRecords) << n << " records";
    EXPECT_EQ(report, expectedReport) << host.Report().size() << " report bytes";
}

// Digests of the host's first n records and its report compared with a row's.
inline void ExpectPinned(const char *name, const DecodeHost &host, int n, uint64_t expectedRecords,
                         uint64_t expectedReport)
{
    const auto [records, report] = DigestsOf(host, n);
    ExpectDigestsPinned(name, host, n, records, report, expectedRecords, expectedReport);
}

template <typename Params> void ExpectPinned(const PinRowOf<Params> &row, const DecodeHost &host, int n)
{
    ExpectPinned(row.name, host, n, row.records, row.report);
}

template <typename Params>
void ExpectDigestsPinned(const PinRowOf<Params> &row, const DecodeHost &host, int n, uint64_t records, uint64_t report)
{
    ExpectDigestsPinned(row.name, host, n, records, report, row.records, row.report);
}

// A pinned case built step by step, for the tables whose rows are chains: Named (a file's row),
// then setters that each give a changed copy (with), ending with the digests recorded for the
// case (Pin). The plug-in's case derives from it with its settings and setters; it prints as its
// name.
template <typename Case> struct PinCaseOf {
    const char *name = "";
    uint32_t seed = 1;
    // The digests (FNV-1a 64) of the records and of the report.
    uint64_t records = 0, report = 0;

    static Case Named(const char *name)
    {
        Case c;
        c.name = name;
        return c;
    }
    Case Seed(uint32_t s) const { return with([&](Case &c) { c.seed = s; }); }
    Case Pin(uint64_t r, uint64_t t) const { return with([&](Case &c) { c.records = r, c.report = t; }); }

    template <class F> Case with(F f) const
    {
        Case c = static_cast<const Case &>(*this);
        f(c);
        return c;
    }

    friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

// Cursor A at a fifth of a capture that ends at end and cursor B at four fifths, both off the
// round numbers, for the rows that decode between the cursors.
inline void PlaceCursors(_PLUGINCFG &cfg, int64_t end)
{
    cfg.i64Marks[2] = end / 5 + 333;
    cfg.i64Marks[3] = end / 5 * 4 + 777;
}

// Decodes the host's capture: at least two records, and they and the report are the row's.
template <typename Params> void ExpectAnalysisPinned(const PinRowOf<Params> &row, DecodeHost &host)
{
    const int n = host.Analysis();
    EXPECT_GE(n, 2);
    ExpectPinned(row, host, n);
}

// A row's name with everything but letters and digits replaced by '_', as a test name.
template <typename Row> std::string PinRowName(const ::testing::TestParamInfo<Row> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
