// The single-level trigger dialog under the offscreen platform, driven by QTest and by the
// capture engine's two orders, its record compared byte for byte with one written out by hand.
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/LaTrigSingle.h"
#include "core/triggers/channel/tests/CaptureEngineDriver.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "core/triggers/channel/tests/SaveGrab.h"
#include "core/triggers/channel/tests/TrigBytes.h"
#include "ui_LaTrigSingle.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;

namespace {

// Drives the single-level trigger dialog against a 2288-byte record and checks the bytes it leaves
// behind. A test lends the record to a dialog, edits the channel panel or the label table, presses
// a button, then takes the record back. Expected bytes are written at fixed offsets, with the
// analyser's part of the record starting at 240. The dialog keeps a pointer to the fixture's
// record, so dialogs live in the test body and are gone before the fixture. Lending comes before
// showing, and taking back comes after OK or stands alone in the silent order.
class TrigSingleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        labels.Add("CLK", 0, {0});
        labels.Add("CS", 0, {5});
        labels.Add("DATA", 1, {8, 9, 10, 11});
        driver.labels = &labels;
        // Comparisons cover the record's raw bytes, so each byte needs a known start value. The
        // reset below must follow this, or the zeros would wipe it.
        std::memset(&trig, 0, sizeof trig);
        trig.size = 2288;
        // A nonzero start value lets the tests tell a pass count that was written or cleared from
        // one that was never touched.
        trig.passCount = 3;
        ResetLaTrigRecord(*LaRecordOf(trig));
    }

    std::unique_ptr<LaTrigSingle> Open(QWidget *parent = nullptr)
    {
        auto dlg = std::make_unique<LaTrigSingle>(&trig, 16, 0, parent);
        // Lending connects the dialog to the label source held by the driver. A dialog that skips
        // this step has no label model.
        driver.Lend(*dlg, trig);
        return dlg;
    }
    static Ui::LaTrigSingle &Form(LaTrigSingle &d) { return *d.Form(); }
    static void Ok(LaTrigSingle &d) { QTest::mouseClick(Form(d).bnOK, Qt::LeftButton); }

    FakeLaLabelSource labels;
    CaptureEngineDriver driver;
    ClauseTrigRecord trig;
};

TEST_F(TrigSingleTest, OkWritesTheLevelPassCountAndChannelList)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    dlg->ChannelPanel()->setCondition(5, kLevelHigh);
    dlg->ChannelPanel()->setCondition(9, kLevelRising);
    Form(*dlg).spPassCount->setValue(7);
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    // OK closes the dialog, and this step completes the capture engine's interactive order before
    // the bytes are compared.
    CaptureEngineDriver::TakeBack(*dlg, trig);

    TrigBytes expected;
    expected.Put(0, 2288, 2);
    // The 7 typed into the dialog has to replace the 3 from the fixture.
    expected.Put(24, 7, 4);              // pass count
    // This goes before the writes from 240 onward, so that they land on top of the reset state
    // instead of being overwritten by it.
    expected.ResetLaRecord();
    expected.Put(240 + 48, 1, 2);        // position 0 uses level 0
    expected.Put(240 + 146, 1, 2);       // a sequence starts at position 0
    expected.Put(240 + 150, 1, 2);       // and completes there
    // Channel n is bit n of a mask, so channel 5 gives 1 << 5 = 0x20. The same bit in the care
    // mask makes a high level differ from "don't care".
    expected.Put(240 + 156, 0x20, 8);    // level 0: channel 5 high
    expected.Put(240 + 412, 0x20, 8);    // and cared for
    // Edges have masks of their own: 1 << 9 = 0x200 goes here, and channel 9 gets no bit in the
    // value and care masks.
    expected.Put(240 + 668, 0x200, 8);   // channel 9 rises
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    // Level and edge channels share one list, in ascending order.
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{5, 9}));

    // The silent order rebuilds the same record from what was stored.
    ClauseTrigRecord again = trig;
    {
        // This dialog is neither shown nor confirmed. The inner block destroys it before the
        // record it points to is compared.
        LaTrigSingle silent(&again, 16, 0);
        driver.Lend(silent, again);
        CaptureEngineDriver::TakeBack(silent, again);
    }
    EXPECT_TRUE(expected.Matches(again)) << "first difference at " << expected.FirstDifference(again);
}

TEST_F(TrigSingleTest, CancelLeavesTheLentRecordAsItWas)
{
    // A nonzero pattern makes a stray write of zeros visible too.
    std::memset(&trig.protocolArea, 0x5A, sizeof trig.protocolArea);
    LaRecordOf(trig)->levelCare[0].low = 0x11;
    // The snapshot precedes Open, so a change made while constructing or lending would count as a
    // difference as well.
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    dlg->ChannelPanel()->setCondition(2, kLevelLow);
    Form(*dlg).spPassCount->setValue(99);
    // Default and the tab switch both rework the dialog's own state, and neither may reach the
    // lent record before OK.
    QTest::mouseClick(Form(*dlg).bnDefault, Qt::LeftButton);
    Form(*dlg).tbSelectType->setCurrentIndex(1);
    QTest::mouseClick(Form(*dlg).bnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
}

TEST_F(TrigSingleTest, DefaultThenOkGivesTheEmptySingleLevel)
{
    // Stale care bits, the delay below and the fixture's pass count of 3 give Default something to
    // clear.
    LaRecordOf(trig)->levelCare[0].low = 0xFF;
    trig.triggerDelayPs = 12345;
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    QTest::mouseClick(Form(*dlg).bnDefault, Qt::LeftButton);
    Ok(*dlg);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // Pass count and delay get no entry here, so both are expected to be zero after Default.
    TrigBytes expected;
    expected.Put(0, 2288, 2);
    expected.ResetLaRecord();
    expected.Put(240 + 48, 1, 2);
    expected.Put(240 + 146, 1, 2);
    expected.Put(240 + 150, 1, 2);
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_TRUE(dlg->TrigChannelList.isEmpty());
}

TEST_F(TrigSingleTest, TheLabelTabWinsOnOk)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    dlg->ChannelPanel()->setCondition(0, kLevelHigh);
    // Leaving the Channel tab hands channel 0's condition to the label table, which is why bit 0
    // appears in both masks below.
    Form(*dlg).tbSelectType->setCurrentIndex(1);
    LaLabelModel *model = dlg->LabelModel();
    ASSERT_NE(model, nullptr);
    // Rows follow the order in which SetUp added the labels, so row 2 is DATA. Its value 3 sets
    // channels 8 and 9 high and 10 and 11 low.
    ASSERT_TRUE(model->setData(model->index(2, 2), "3h", Qt::EditRole));   // DATA = 3
    dlg->ChannelPanel()->setCondition(5, kLevelHigh);   // on the hidden panel: not taken
    Ok(*dlg);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // Channel 0 gives 0x1 and the four DATA channels give 0xF00. A 0x20 here would mean that
    // channel 5 leaked in from the hidden panel.
    EXPECT_EQ(uint64_t(LaRecordOf(trig)->levelCare[0].low), 0xF01u);
    // The value 3 moves up to channel 8 as 0x300, and channel 0 adds 0x1.
    EXPECT_EQ(uint64_t(LaRecordOf(trig)->levelValue[0].low), 0x301u);
    EXPECT_EQ(trig.protocolArea[0], 1);   // the settings byte: Label
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{0, 8, 9, 10, 11}));
}

TEST_F(TrigSingleTest, ConditionsCarryOverBetweenTheTabsBothWays)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    dlg->ChannelPanel()->setCondition(0, kLevelHigh);
    Form(*dlg).tbSelectType->setCurrentIndex(1);
    LaLabelModel *model = dlg->LabelModel();
    // A high level needs both bits: care set with value clear would mean low.
    EXPECT_TRUE(MaskBit(model->Record().levelCare[0], 0) && MaskBit(model->Record().levelValue[0], 0));
    // A label with a single channel takes a condition code here, where the four-channel DATA label
    // took hex text.
    ASSERT_TRUE(model->setData(model->index(1, 2), kLevelFalling, Qt::EditRole));   // CS
    Form(*dlg).tbSelectType->setCurrentIndex(0);
    EXPECT_EQ(dlg->ChannelPanel()->condition(0), kLevelHigh);
    EXPECT_EQ(dlg->ChannelPanel()->condition(5), kLevelFalling);
    SaveGrab(dlg->grab(), "la_trig_single_channel");
    Form(*dlg).tbSelectType->setCurrentIndex(1);
    SaveGrab(dlg->grab(), "la_trig_single_label");
}

TEST_F(TrigSingleTest, TheSettingsByteChoosesTheTab)
{
    // The value 1 alone selects the Label tab in these cases; 0 and the unknown values 5 and 0xFF
    // fall back to Channel.
    const std::pair<uint8_t, int> cases[] = {{1, 1}, {0, 0}, {5, 0}, {0xFF, 0}};
    for (auto [stored, tab] : cases) {
        trig.protocolArea[0] = stored;
        auto dlg = Open();
        EXPECT_EQ(Form(*dlg).tbSelectType->currentIndex(), tab) << int(stored);
    }
}

TEST_F(TrigSingleTest, EnterInThePassCountDoesNotClose)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    Form(*dlg).spPassCount->setFocus();
    // In a QDialog, Enter normally presses the default button, which would close the dialog while
    // a number is being typed.
    QTest::keyClick(Form(*dlg).spPassCount, Qt::Key_Return);
    QTest::keyClick(Form(*dlg).spPassCount, Qt::Key_Enter);
    EXPECT_TRUE(dlg->isVisible());
    // QDialog::Rejected is also 0, so the visibility check above is what rules out a cancelled
    // dialog.
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(Form(*dlg).spPassCount->maximum(), 0xFFFFF);
    EXPECT_EQ(dlg->size(), QSize(500, 454));
    // Equal minimum and maximum sizes mean the user can't resize the dialog.
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
}

TEST_F(TrigSingleTest, WithoutALabelSourceOnlyThePanelIsLoaded)
{
    LaRecordOf(trig)->levelCare[0].low = 0x4;
    LaTrigSingle dlg(&trig, 16, 0);
    // The record is passed in directly instead of through the driver, so no label source reaches
    // the dialog.
    dlg.SetTrigRecord(LaRecordOf(trig));
    EXPECT_EQ(dlg.LabelModel(), nullptr);
    // Care bit 0x4 belongs to channel 2, and its value bit is clear, which reads as low.
    EXPECT_EQ(dlg.ChannelPanel()->condition(2), kLevelLow);
}

TEST_F(TrigSingleTest, TheOscilloscopesDialogHasNoLabelTabListOrStateClock)
{
    LaTrigSingle dlg(&trig, 16, 0, nullptr, ChannelTrigHost::Oscilloscope);
    driver.Lend(dlg, trig);
    ASSERT_TRUE(CaptureEngineDriver::Show(dlg));
    EXPECT_EQ(Form(dlg).tbSelectType->count(), 1);
    EXPECT_EQ(Form(dlg).tbSelectType->tabText(0), "Channel");
    EXPECT_EQ(dlg.LabelModel(), nullptr);
    StateClockRecord clock;
    // All ones in the source and zeros in the target show whether anything was copied across.
    std::memset(&clock, 0xFF, sizeof clock);
    dlg.SetStateClock(&clock, 2);
    StateClockRecord out{};
    EXPECT_FALSE(dlg.GetStateClock(&out));
    EXPECT_EQ(out.rising, 0);
    dlg.ChannelPanel()->setCondition(4, kLevelLow);
    Ok(dlg);
    CaptureEngineDriver::TakeBack(dlg, trig);
    EXPECT_EQ(uint64_t(LaRecordOf(trig)->levelCare[0].low), 0x10u);
    // The analyser's dialog would list channel 4 here; under the oscilloscope host the list stays
    // empty although the record holds the condition.
    EXPECT_TRUE(dlg.TrigChannelList.isEmpty());
    EXPECT_EQ(trig.protocolArea[0], 0);
    // The analyser's dialog keeps the clock it was given.
    LaTrigSingle analyser(&trig, 16, 0);
    analyser.SetStateClock(&clock, 2);
    // False does not mean that the output was left alone: the stored clock is copied out all the
    // same.
    EXPECT_FALSE(analyser.GetStateClock(&out));   // only the multi-level dialog applies it
    EXPECT_EQ(out.rising, 0xFF);
}

TEST(TrigDelayText, RoundsToTheNearestPicosecond)
{
    // The units are 0 for ns, 1 for us and 3 for s. As a double, 2.01 * 1000 falls just below
    // 2010, so truncating would give 2009. Negative, unreadable and infinite inputs give 0, while
    // 1e30 seconds saturates at the largest 64-bit value.
    const std::tuple<const char *, int, uint64_t> cases[] = {
        {"2.01", 0, 2010},           {"1.5", 1, 1500000}, {"0.000001", 3, 1000000}, {"-1", 0, 0},
        {"abc", 0, 0},               {"", 2, 0},          {"1e30", 3, ~uint64_t(0)}, {"inf", 0, 0}};
    for (auto [text, unit, ps] : cases)
        EXPECT_EQ(DelayTextToPs(QString::fromLatin1(text), unit), ps) << text;
}

} // namespace
