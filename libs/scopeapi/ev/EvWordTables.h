// The constant words the EV tests other than I2C label their detail tables and pass/fail cells
// with. Each test has tables of its own (static arrays, alive for the library's lifetime); the
// tests decide how to show them.
#pragma once

#include <cstdint>

struct EvWordTable
{
    const char *const *words = nullptr;
    int32_t count = 0;

    // The word at `index`; null outside the table.
    const char *at(int index) const { return index >= 0 && index < count ? words[index] : nullptr; }
};

// The detail-table column headers of the test of a standard type (VirtualEV::StandardType), in
// column order; empty for a test without such a table (I2C's belong to its own result views).
EvWordTable EvDetailColumns(int standardType);
// The test's result words, indexed by a record's pass flag: "Fail", "Pass"; empty for I2C and
// unknown types.
EvWordTable EvResultWords(int standardType);
// The MIPI I3C test's packet-state names by state number.
EvWordTable EvI3CStateNames();
