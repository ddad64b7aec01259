#pragma once
// What the tests of the DALI, DisplayPort AUX, BiSS-C and 10BASE-T1S trigger families share: a
// record of zeros, the family's Python reader of its record and block, the runner of a family's
// table of dialog states, Cancel leaving the record, the check of a family whose one signal line
// has a channel, and the checks of the oscilloscope program's variant (its block and used
// channels after OK, and the default record it leaves alone).

#include "testing/python/TriggerBlockReader.h"

#include <QDialog>
#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace conditionfamilytest {

inline jx::triggers::ClauseTrigRecord ZeroRecord(uint64_t rate = 0)
{
    return jxtest::ZeroTriggerRecord(rate);
}

// Called as ReadWithPython(record, block, length, error): the record (and the block when given)
// through the family's reader script; empty on failure.
template <typename Value>
struct BlockReader
{
    const char *script;

    std::map<std::string, Value> operator()(const jx::triggers::ClauseTrigRecord &record, const uint8_t *block,
                                            int length, std::string &error) const
    {
        return jxtest::ReadTriggerBlock<Value>(script, record, block, length, error);
    }
};

// How a family's table of dialog states is checked: the dialog's channel count, the used
// channels the caller leaves before the block is built (none: left as the dialog has them), the
// block size, and the reader's fields that must read 1 in every state.
struct StateChecks
{
    int channelCount;
    QList<int> usedBefore;
    int blockSize;
    std::vector<const char *> always;
};

// Each case (name, set, widgetMode, expected) on a fresh dialog over a record of zeros at
// rateOf(case): set, the widget mode, OK accepted, the block built and read back with its length,
// the fields that are always 1 and the case's fields; then the family's own checks,
// after(dialog, fields, name).
template <typename Dialog, typename Value, typename Cases, typename RateOf, typename After>
void RunStateCases(const Cases &cases, const BlockReader<Value> &read, const StateChecks &checks, RateOf rateOf,
                   After after)
{
    for (const auto &c : cases) {
        jx::triggers::ClauseTrigRecord record = ZeroRecord(rateOf(c));
        Dialog dialog(&record, 0, checks.channelCount);
        c.set(dialog);
        dialog.SetWidgetMode(c.widgetMode);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        if (!checks.usedBefore.isEmpty())
            dialog.usedChannels = checks.usedBefore;
        const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
        ASSERT_EQ(dialog.GetFwBlockSize(), checks.blockSize);
        std::string error;
        const std::map<std::string, Value> fields = read(record, block.get(), checks.blockSize, error);
        ASSERT_FALSE(fields.empty()) << c.name << ": " << error;
        EXPECT_EQ(fields.at("length"), Value(checks.blockSize)) << c.name;
        for (const char *always : checks.always)
            EXPECT_EQ(fields.at(always), Value(1)) << c.name << ": " << always;
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(fields.at(key), value) << c.name << ": " << key;
        after(dialog, fields, c.name);
    }
}

// The dialog opened on the record (16 channels) and worked by `edit`, then Cancel: rejected, and
// the record keeps every byte.
template <typename Dialog, typename Edit>
void ExpectCancelKeepsRecord(jx::triggers::ClauseTrigRecord &record, Edit edit)
{
    const jx::triggers::ClauseTrigRecord before = record;
    {
        Dialog dialog(&record, 0, 16);
        edit(dialog);
        QTest::mouseClick(dialog.bnCancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

// Signal 0 set to 11 and signal 1 to 22: only signal 0 keeps it, as the i32 at channelOffset of
// the structure's record; the channel read there is returned.
template <typename Family>
int32_t ExpectOnlyLineChannel(Family &family, int channelOffset)
{
    family.SetSignalChannel(0, 11);
    family.SetSignalChannel(1, 22);
    EXPECT_EQ(family.GetSignalChannel(0), 11);
    EXPECT_EQ(family.GetSignalChannel(1), -1);
    int32_t channel = 0;
    std::memcpy(&channel, jx::triggers::RecordBytes(family.m_Record) + channelOffset, 4);
    EXPECT_EQ(channel, 11);
    return channel;
}

// The oscilloscope program's dialog stored by OK: its block names `channels` in the header bytes
// from 8 and GetUsedChannels lists them, while usedChannels stays as the caller set it.
template <typename Dialog>
void ExpectScopeBlockLeavesUsedList(Dialog &dialog, const QList<int> &channels)
{
    QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    dialog.usedChannels = {99};
    const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
    EXPECT_EQ(dialog.usedChannels, QList<int>{99});
    EXPECT_EQ(dialog.GetUsedChannels(), channels);
    for (int i = 0; i < channels.size(); ++i)
        EXPECT_EQ(block[8 + i], channels[i]) << "header byte " << 8 + i;
}

// The oscilloscope program's dialog makes no default record: the record keeps its rate and
// the family's byte at `offset` stays 0.
template <typename Dialog>
void ExpectScopeMakesNoDefaultRecord(Dialog &dialog, int offset)
{
    jx::triggers::ClauseTrigRecord untouched = ZeroRecord(1234);
    dialog.MakeDefaultRecord(&untouched);
    EXPECT_EQ(untouched.sampleRate, 1234u);
    EXPECT_EQ(jx::triggers::RecordBytes(untouched)[offset], 0);
}

} // namespace conditionfamilytest
