#pragma once
// What the timed-entry families' tests (PROFIBUS, SENT, USB 1.1, USB PD) call alike: a record of
// zeros, the family's Python block reader and record round trip under the names the tests call
// them by, and condition n's editor of a dialog.

#include "testing/python/TriggerBlockReader.h"

#include <cstdint>
#include <map>
#include <string>

namespace timedentrytest {

using Fields = std::map<std::string, unsigned long long>;

inline jx::triggers::ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000)
{
    return jxtest::ZeroTriggerRecord(rate);
}

// The family's reader of a record and its block (a script written from their byte tables).
struct BlockReader
{
    const char *script;

    Fields operator()(const jx::triggers::ClauseTrigRecord &record, const uint8_t *block, int length,
                      std::string &error) const
    {
        return jxtest::ReadTriggerBlock<unsigned long long>(script, record, block, length, error);
    }
};

// The record decoded into the family's structure and encoded again, byte for byte.
template <typename Structure>
struct RoundTrip
{
    bool operator()(const jx::triggers::ClauseTrigRecord &record, std::string &where) const
    {
        return jxtest::FamilyRoundTrips<Structure>(record, where);
    }
};

template <typename Dialog>
auto *Editor(Dialog &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

} // namespace timedentrytest
