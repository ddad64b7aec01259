#pragma once
// What the protocol trigger families' tests share: a record of zeros at a sample rate, a byte
// comparison of two records that tells where they first differ, a record decoded and encoded
// again by a family's clause structure, a family's record and firmware
// block handed to its Python reader (block.bin, then record.bin; an empty block when there is
// none), the runner of a family's table of dialog states, and a grab of a dialog or editor for a person to look at when JX_WIDGET_GRABS names a
// folder.

#include "common/triggers/ClauseTrigRecord.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace jxtest {

inline jx::triggers::ClauseTrigRecord ZeroTriggerRecord(uint64_t sampleRate)
{
    jx::triggers::ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    r.sampleRate = sampleRate;
    return r;
}

// True when the records hold the same bytes; else `where` names the first byte that differs.
inline bool SameBytes(const jx::triggers::ClauseTrigRecord &a, const jx::triggers::ClauseTrigRecord &b,
                      std::string &where)
{
    const auto *x = reinterpret_cast<const uint8_t *>(&a);
    const auto *y = reinterpret_cast<const uint8_t *>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i]) {
            where = "byte " + std::to_string(i) + ": " + std::to_string(x[i]) + " became " + std::to_string(y[i]);
            return false;
        }
    return true;
}

// A record opened again in its family's dialog and stored unchanged through OK: true when every
// byte stays, else `where` names the first that changed. `open` makes the dialog (one with a
// bnOK button) over the record it is handed.
template <typename OpenDialog>
bool ReopenKeepsBytes(const jx::triggers::ClauseTrigRecord &record, OpenDialog open, std::string &where)
{
    jx::triggers::ClauseTrigRecord again = record;
    {
        auto dialog = open(&again);
        QTest::mouseClick(dialog->bnOK, Qt::LeftButton);
    }
    return SameBytes(record, again, where);
}

// The record decoded by the family's clause structure without editors (Family(&record, false)),
// each condition placed in the state of the program that names it and each counter in its
// state when in use, as the dialog's diagram would place them, and encoded again.
template <typename Family>
jx::triggers::ClauseTrigRecord EncodedAgain(const jx::triggers::ClauseTrigRecord &record)
{
    using namespace jx::triggers;
    Family family(&record, false);
    family.EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n) {
        family.GetObject(n)->m_iState = -1;
        for (int st = 0; st < kOrdinaryStateCount; ++st)
            if (record.program.states[st].a.mask & (1u << n))
                family.GetObject(n)->m_iState = st;
    }
    for (int c = 0; c < 2; ++c)
        family.GetObject(kCounterObject1 + c)->m_iState =
            (record.program.counterStates[c].flags & cst::kInUse) ? kCounterState1 + c : -1;
    family.EncodeProtocol(true);
    return family.m_Record;
}

// EncodedAgain keeps every byte; else `where` names the first that changed.
template <typename Family>
bool FamilyRoundTrips(const jx::triggers::ClauseTrigRecord &record, std::string &where)
{
    return SameBytes(record, EncodedAgain<Family>(record), where);
}

// The reader's name=value lines; empty, with the reader's standard error in `error`, on failure.
template <typename Value = long long>
std::map<std::string, Value> ReadTriggerBlock(const QString &readerPath, const jx::triggers::ClauseTrigRecord &record,
                                              const uint8_t *block, int length, std::string &error)
{
    const PythonRun run = RunPythonScriptOnFiles(
        readerPath,
        {{QStringLiteral("block.bin"), QByteArray(reinterpret_cast<const char *>(block), block ? length : 0)},
         {QStringLiteral("record.bin"), QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))}});
    if (!run.ok()) {
        error = run.err.toStdString();
        return {};
    }
    return NameValueLines<Value>(run.out);
}

// One dialog state of a family's table: its name, the record's sample rate, what the user does
// on a fresh dialog, the widget mode, and the fields the family's reader must then give.
template <typename Dialog>
struct DialogStateCase
{
    const char *name;
    uint64_t rate;
    std::function<void(Dialog &)> set;
    bool widgetMode;
    std::map<std::string, unsigned long long> expected;
};

// How a family's dialog states are checked: its reader, its block size, the reader's flags that
// the block's copied parts are in place, whether the reader's length is checked too, the fields
// that name the channels usedChannels must list, and whether the dialog reopened on the stored
// record stores the same bytes again.
struct DialogStateChecks
{
    const char *reader;
    int blockSize;
    std::vector<const char *> copied;
    bool length;
    std::vector<const char *> channels;
    bool reopenKeeps;
};

// Each case on a fresh dialog (channel count 16) over a record of zeros: set, OK accepted, the
// block read back with its copied parts and the case's fields, the used channels, the record
// decoded and encoded again unchanged, and (reopenKeeps) unchanged through a second OK.
template <typename Structure, typename Dialog>
void RunDialogStateCases(const std::vector<DialogStateCase<Dialog>> &cases, const DialogStateChecks &checks)
{
    for (const auto &c : cases) {
        jx::triggers::ClauseTrigRecord record = ZeroTriggerRecord(c.rate);
        Dialog dialog(&record, 0, 16);
        c.set(dialog);
        dialog.SetWidgetMode(c.widgetMode);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        ASSERT_EQ(dialog.GetFwBlockSize(), checks.blockSize);
        const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
        std::string error;
        const std::map<std::string, unsigned long long> f =
            ReadTriggerBlock<unsigned long long>(checks.reader, record, block.get(), checks.blockSize, error);
        ASSERT_FALSE(f.empty()) << c.name << ": " << error;
        for (const char *key : checks.copied)
            EXPECT_EQ(f.at(key), 1u) << c.name << ": " << key;
        if (checks.length)
            EXPECT_EQ(f.at("length"), static_cast<unsigned long long>(checks.blockSize));
        for (const auto &[key, value] : c.expected) {
            ASSERT_TRUE(f.count(key)) << c.name << ": " << key;
            EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
        }
        QList<int> channels;
        for (const char *key : checks.channels)
            channels << int(f.at(key));
        EXPECT_EQ(dialog.usedChannels, channels) << c.name;
        std::string where;
        EXPECT_TRUE(FamilyRoundTrips<Structure>(record, where)) << c.name << ": " << where;
        if (!checks.reopenKeeps)
            continue;
        // Reopened, the dialog shows what it saved and saves the same bytes again.
        const jx::triggers::ClauseTrigRecord saved = record;
        Dialog again(&record, 0, 16);
        again.SetWidgetMode(c.widgetMode);
        QTest::mouseClick(again.bnOK, Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&record, &saved, sizeof record), 0) << c.name;
    }
}

// The other shape of a family's table of dialog states: each case on a fresh dialog over a
// record of zeros (at 200 MHz unless the case names a rate), OK accepted, the used channels as
// channelsOf(dialog) gives them, the block read back with its length, its header and packed
// program, the family's copied record part (`copied`) and conditions, and the case's fields;
// then the record reopened and stored by OK keeps every byte.
template <typename Dialog>
struct ReopenedStateCase
{
    const char *name;
    std::function<void(Dialog &)> set;
    std::map<std::string, long long> expected;
};
template <typename Dialog>
struct ReopenedRateCase
{
    const char *name;
    uint64_t rate;
    std::function<void(Dialog &)> set;
    std::map<std::string, long long> expected;
};
template <typename Dialog>
uint64_t CaseRate(const ReopenedStateCase<Dialog> &)
{
    return 200000000;
}
template <typename Dialog>
uint64_t CaseRate(const ReopenedRateCase<Dialog> &c)
{
    return c.rate;
}

struct ReopenedStateChecks
{
    const char *reader;
    bool sizeChecked;   // the dialog's GetFwBlockSize too
    const char *copied;
};

template <typename Dialog, typename Case, typename ChannelsOf>
void RunReopenedStateCases(const std::vector<Case> &cases, const ReopenedStateChecks &checks, ChannelsOf channelsOf)
{
    for (const auto &c : cases) {
        jx::triggers::ClauseTrigRecord record = ZeroTriggerRecord(CaseRate(c));
        {
            Dialog d(&record, 0, 16);
            c.set(d);
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted) << c.name;
            auto block = d.BuildFwBlock();
            EXPECT_EQ(d.usedChannels, channelsOf(d)) << c.name;
            if (checks.sizeChecked)
                EXPECT_EQ(d.GetFwBlockSize(), Dialog::kFwBlockSize);
            std::string error;
            const std::map<std::string, long long> f =
                ReadTriggerBlock<long long>(checks.reader, record, block.get(), Dialog::kFwBlockSize, error);
            ASSERT_FALSE(f.empty()) << c.name << ": " << error;
            for (const auto &[key, value] : c.expected)
                EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
            EXPECT_EQ(f.at("length"), Dialog::kFwBlockSize) << c.name;
            EXPECT_EQ(f.at("header_zero"), 1) << c.name;
            EXPECT_EQ(f.at("program_packed"), 1) << c.name;
            EXPECT_EQ(f.at(checks.copied), 1) << c.name;
            EXPECT_EQ(f.at("conditions_copied"), 1) << c.name;
        }
        // Opened again and stored unchanged: every byte stays.
        std::string where;
        EXPECT_TRUE(ReopenKeepsBytes(
            record, [](jx::triggers::ClauseTrigRecord *r) { return std::make_unique<Dialog>(r, 0, 16); }, where))
            << c.name << ": " << where;
    }
}

// The widget shown and grabbed into <folder>/<name>.png.
inline void SaveWidgetGrab(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    widget.show();
    QCoreApplication::processEvents();
    widget.grab().save(folder + "/" + name + ".png");
}

} // namespace jxtest
