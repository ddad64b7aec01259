#pragma once
// What the voltage-regulator bus trigger suites (SVID, SVI2, DUZ3) share, the MIPI two-wire ones
// (RFFE, SPMI) with them: a zeroed record, a family's block reader, a condition's editor in a
// dialog, and the two dialog checks every family's dialog must pass the same way (Cancel keeps
// the caller's record; the oscilloscope's layout names its channels and leaves usedChannels
// alone).

#include "testing/python/TriggerBlockReader.h"

#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vrbustest {

using Fields = std::map<std::string, long long>;
using jxtest::ReopenKeepsBytes;
using jxtest::SameBytes;

// The independent reader of a family's blocks, by its script's path from the tree's root.
inline auto BlockReader(const char *script)
{
    return [script](const jx::triggers::ClauseTrigRecord &record, const uint8_t *block, int length,
                    std::string &error) -> Fields {
        return jxtest::ReadTriggerBlock<long long>(script, record, block, length, error);
    };
}

inline jx::triggers::ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

template <typename Dialog>
auto *Editor(Dialog &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

// The record as one OK stores it, then opened again, changed by edit and cancelled: the record
// keeps every byte.
template <typename Dialog, typename Edit>
void ExpectCancelKeepsRecord(jx::triggers::ClauseTrigRecord &kept, Edit edit)
{
    {
        Dialog d(&kept, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    const jx::triggers::ClauseTrigRecord before = kept;
    {
        Dialog d(&kept, 0, 16);
        edit(d);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    std::string where;
    EXPECT_TRUE(jxtest::SameBytes(before, kept, where)) << where;
}

// In the oscilloscope's layout, after OK on a zeroed record: GetUsedChannels names channels, and
// building the block leaves usedChannels as the program set it. The block is handed back.
template <typename Dialog>
std::unique_ptr<uint8_t[]> ExpectScopeNamesChannels(const QList<int> &channels)
{
    jx::triggers::ClauseTrigRecord scopeRecord = ZeroRecord();
    Dialog scope(&scopeRecord, 0, 16, nullptr, ClauseDialogLayout::Scope);
    QTest::mouseClick(scope.bnOK, Qt::LeftButton);
    EXPECT_EQ(scope.GetUsedChannels(), channels);
    scope.usedChannels = {42};
    auto block = scope.BuildFwBlock();
    EXPECT_EQ(scope.usedChannels, QList<int>{42});
    return block;
}

} // namespace vrbustest
