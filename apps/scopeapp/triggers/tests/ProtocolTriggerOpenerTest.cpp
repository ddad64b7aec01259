/*
 * Checks the table of protocol triggers, the registry of dialog makers and the opener that runs a
 * dialog on a TrigParam_Protocol. The fixture's cases register ProbeTrigger for an id, script how
 * the next modal dialog ends, and then call Open. The probe notes its constructor arguments in
 * `build` and writes its edits to the record, from which listChannel and aProgram follow. The
 * script has to be set before Open, because the dialog runs and closes inside that call.
 */
#include "apps/scopeapp/triggers/tests/ProbeTriggerDialog.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "apps/scopeapp/triggers/ProtocolTriggerTable.h"
#include "common/scope/TrigParamProtocol.h"
#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/triggers/channel/LaTrigSingle.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace jx::triggers;
using namespace scopeapp::triggers;

namespace {

// Copies the record's bytes, so an image taken before a call is not changed by it. Comparing
// images also covers fields that no test names.
QByteArray RecordImage(const ClauseTrigRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

// Each case starts with an empty registry and the probe dialog registered for the ids it names.
class ProtocolTriggerOpener : public ::testing::Test
{
protected:
    // The maker captures the fixture, so it may run only while the fixture lives. A failed ASSERT
    // here leaves this helper only, not the test that called it.
    void Register(int id)
    {
        ASSERT_TRUE(RegisterProtocolTriggerDialog(id, [this](LPTRIG record, int value, int channels, QWidget *parent) {
            auto *dialog = new ProbeTrigger(record, value, channels, parent, build);
            last = dialog;
            return dialog;
        }));
    }
    // The two counts are the alternatives the opener picks from: the dialog gets 4 with the
    // protocol flag off and 16 with it on.
    bool Open(TrigParam_Protocol &trigger)
    {
        return trigger.OpenTriggerDialog(QStringLiteral("BiSS-C Trigger Settings"), 4, 16,
                                         {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent);
    }

    ScopedTriggerRegistry registry;
    ScriptedModalDialogs modal;
    QWidget parent;
    ProbeBuild build;
    // Does not own the dialog, so it is for use while that dialog is still open.
    ProbeTrigger *last = nullptr;
};

// The index follows from the id: 4111 sits at 4111 - 4097 = 14. The lookup must return the address
// of the table's own entry, not of an equal copy.
TEST(ProtocolTriggerTable, EveryIdFrom4097To4130InOrderWithTheDialogsMaker)
{
    std::set<int> opener;
    int none = 0;
    for (int i = 0; i < 34; ++i) {
        const ProtocolTriggerEntry &entry = kProtocolTriggerTable[i];
        EXPECT_EQ(entry.id, kFirstProtocolTriggerId + i);
        EXPECT_EQ(FindProtocolTrigger(entry.id), &entry);
        if (entry.maker == TriggerDialogMaker::Opener)
            opener.insert(entry.id);
        // Counting these entries as well as checking their id proves that 4120 is there and is the
        // only one without a dialog.
        if (entry.maker == TriggerDialogMaker::None) {
            ++none;
            EXPECT_EQ(entry.id, 4120);
            EXPECT_EQ(entry.dialogClass, nullptr);
        }
    }
    EXPECT_EQ(opener, (std::set<int>{4105, 4129}));
    EXPECT_EQ(none, 1);
    EXPECT_STREQ(FindProtocolTrigger(4101)->dialogClass, FindProtocolTrigger(4116)->dialogClass);
    EXPECT_STREQ(FindProtocolTrigger(4111)->dialogClass, "MINILED_Trigger");
    EXPECT_EQ(FindProtocolTrigger(4111)->fwBlockSize, 440);
    // The ids just below and just above the table's range.
    EXPECT_EQ(FindProtocolTrigger(4096), nullptr);
    EXPECT_EQ(FindProtocolTrigger(4131), nullptr);
}

// Refused are the two ids the opener makes itself, the one without a dialog, the neighbours of the
// range, and 0x3001. The last equals 4097 + 0x2000, so registration compares the whole id even
// though the factory does not.
TEST_F(ProtocolTriggerOpener, RegistryTakesFactoryIdsOnly)
{
    for (int id : {4105, 4120, 4129, 4096, 4131, 0x3001}) {
        EXPECT_FALSE(RegisterProtocolTriggerDialog(id, [](LPTRIG, int, int, QWidget *) { return nullptr; })) << id;
    }
    // An empty maker is refused too, which is why the factory call below still finds nothing for
    // 4097.
    EXPECT_FALSE(RegisterProtocolTriggerDialog(4097, nullptr));
    ClauseTrigRecord record{};
    EXPECT_EQ(CreateProtocolTriggerDialog(4097, &record, 1000000, 4, nullptr), nullptr); // nothing registered yet
}

TEST_F(ProtocolTriggerOpener, FactoryLooksAtTheLowThirteenBitsOnly)
{
    Register(4097);
    ClauseTrigRecord record{};
    // 0x3001 & 0x1FFF is 0x1001, which is 4097, so the probe registered for 4097 is made. The
    // caller owns the result; the local pointer deletes it before the fixture's parent goes.
    std::unique_ptr<VirtualClauseTrig_UI> dialog(CreateProtocolTriggerDialog(0x3001, &record, 1000000, 7, &parent));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(build.value, 1000000);
    EXPECT_EQ(build.channelCount, 7);
    EXPECT_EQ(build.parent, &parent);
}

TEST_F(ProtocolTriggerOpener, OpenerComparesTheWholeIdSo0x3009OpensNothing)
{
    // 0x3009 has the low thirteen bits of 4105, so a masked comparison would lead to this maker.
    // The maker returns null, so 4105 itself covers an id that is known but yields no dialog.
    RegisterI2STriggerDialog([](LPTRIG, int, int, QWidget *) -> VirtualSimpleTrig_UI * { return nullptr; });
    for (int id : {0x3009, 4120, 4096, 4131, 4105}) {
        TrigParam_Protocol trigger(id);
        // Recognisable old values, so that clearing or rebuilding either of them would show.
        trigger.listChannel = {3, 4};
        trigger.aProgram = QByteArray("kept", 4);
        const QByteArray before = RecordImage(*trigger.pClauseRecord);
        EXPECT_FALSE(Open(trigger)) << id;
        EXPECT_EQ(trigger.listChannel, (QList<int32_t>{3, 4})) << id;
        EXPECT_EQ(trigger.aProgram, QByteArray("kept", 4)) << id;
        EXPECT_TRUE(modal.shownDialogs().isEmpty()) << id;
        // Only the rate the opener sets first has changed.
        ClauseTrigRecord expected;
        std::memcpy(&expected, before.constData(), sizeof expected);
        expected.sampleRate = 250000000;
        EXPECT_EQ(RecordImage(*trigger.pClauseRecord), RecordImage(expected)) << id;
    }
}

TEST_F(ProtocolTriggerOpener, OkTakesTheDialogsChannelsAndBlock)
{
    Register(4097);
    TrigParam_Protocol trigger(0x1001);
    // Differs from the rate the opener sets, so the check below proves that it was written.
    trigger.pClauseRecord->sampleRate = 12345;
    modal.actOnNextDialog([this](QDialog &dialog) {
        EXPECT_EQ(&dialog, last);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("BiSS-C Trigger Settings"));
        // Channel 6 goes to option bytes 0 to 3 and 0x5A to byte 8. The probe's block is the first
        // 12 option bytes, and its used channels are 6 and 7.
        last->StoreOk(0x5A, 6);
    });
    EXPECT_TRUE(Open(trigger));
    EXPECT_EQ(trigger.pClauseRecord->sampleRate, 250000000u);
    EXPECT_EQ(trigger.listChannel, (QList<int32_t>{6, 7}));
    ASSERT_EQ(trigger.aProgram.size(), ProbeTrigger::kBlockSize);
    EXPECT_EQ(uint8_t(trigger.aProgram[0]), 6);
    EXPECT_EQ(uint8_t(trigger.aProgram[8]), 0x5A);
}

TEST_F(ProtocolTriggerOpener, CancelRebuildsChannelsAndProgramFromTheUnchangedRecord)
{
    Register(4097);
    TrigParam_Protocol trigger(4097);
    // The accepted run puts channel 2 and option 0x11 in the record, so the cancelled run below
    // has channels {2, 3} and a filled block to reproduce.
    modal.actOnNextDialog([this](QDialog &) { last->StoreOk(0x11, 2); });
    ASSERT_TRUE(Open(trigger));
    const QList<int32_t> channels = trigger.listChannel;
    const QByteArray program = trigger.aProgram;
    const QByteArray image = RecordImage(*trigger.pClauseRecord);

    modal.rejectNextDialog();
    EXPECT_FALSE(Open(trigger));
    EXPECT_EQ(trigger.listChannel, channels);
    EXPECT_EQ(trigger.aProgram, program);
    EXPECT_EQ(RecordImage(*trigger.pClauseRecord), image);
}

TEST_F(ProtocolTriggerOpener, ProtocolFlagGivesSixteenChannelsAndPlainSpinBoxes)
{
    Register(4097);
    TrigParam_Protocol trigger(4097);
    trigger.iProtocolFlag = 0x100; // read as a byte: off
    modal.rejectNextDialog();
    Open(trigger);
    EXPECT_EQ(build.channelCount, 4);
    EXPECT_FALSE(build.plainSpinBoxes);
    // The picker holds channel 0 in both runs: it reads "1" with normal numbering and "0" with
    // plain numbers.
    EXPECT_EQ(build.spinBoxText, QStringLiteral("1"));
    EXPECT_EQ(JxSpinBox::ChannelColors().size(), 2);

    trigger.iProtocolFlag = 1;
    modal.rejectNextDialog();
    Open(trigger);
    EXPECT_EQ(build.channelCount, 16);
    EXPECT_TRUE(build.plainSpinBoxes);
    EXPECT_EQ(build.spinBoxText, QStringLiteral("0"));
    // The setting is static and outlasts the dialog, so it is put back for later tests in the same
    // process.
    JxSpinBox::SetPlainNumbers(false);
}

// No maker is registered here: the opener makes the dialog for 4129 itself. The pass count travels
// from the clause record into the dialog and back.
TEST_F(ProtocolTriggerOpener, LaChannelTriggerRunsOnTheLaRecordAndLeavesSixteenChannels)
{
    TrigParam_Protocol trigger(4129);
    trigger.iProtocolFlag = 1;
    trigger.pClauseRecord->passCount = 3;
    LaTrigRecord before{};
    bool sawDialog = false;
    modal.actOnNextDialog([&](QDialog &dialog) {
        auto *single = dynamic_cast<LaTrigSingle *>(&dialog);
        ASSERT_NE(single, nullptr);
        sawDialog = true;
        EXPECT_EQ(single->m_iPassCount, 3u);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("BiSS-C Trigger Settings"));
        auto *passCount = dialog.findChild<QSpinBox *>(QStringLiteral("spPassCount"));
        ASSERT_NE(passCount, nullptr);
        passCount->setValue(9);
        // The record is fetched after OK, so `before` holds the accepted settings, and both the
        // stored record and the block are compared with it.
        single->on_bnOK_clicked();
        single->GetTrigRecord(&before);
    });
    EXPECT_TRUE(Open(trigger));
    // An ASSERT inside the script leaves only the lambda, so this shows that the script ran past
    // the cast.
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(trigger.pClauseRecord->passCount, 9u);
    EXPECT_EQ(std::memcmp(LaRecordOf(*trigger.pClauseRecord), &before, sizeof before), 0);
    QList<int32_t> sixteen;
    for (int c = 0; c < 16; ++c)
        sixteen.append(c);
    EXPECT_EQ(trigger.listChannel, sixteen);
    LaTrigFwBlock expected{};
    BuildLaTrigFwBlock(before, 250000000, expected);
    ASSERT_EQ(trigger.aProgram.size(), 412);
    EXPECT_EQ(std::memcmp(trigger.aProgram.constData(), &expected, 412), 0);

    // Cancel keeps the record and still leaves the channels and the block.
    const QByteArray image = RecordImage(*trigger.pClauseRecord);
    // Emptied first, so the cancelled run has to fill both again to pass.
    trigger.listChannel.clear();
    trigger.aProgram.clear();
    modal.rejectNextDialog();
    EXPECT_FALSE(Open(trigger));
    EXPECT_EQ(RecordImage(*trigger.pClauseRecord), image);
    EXPECT_EQ(trigger.listChannel, sixteen);
    EXPECT_EQ(trigger.aProgram.size(), 412);
}

} // namespace
