// The multi-level trigger dialog around its rows: the clock choice and its qualifier, the delay
// and pass count, the channel list, the Label tab's channels above 31, the fixed width, Cancel,
// and the capture engine's silent rebuild; with grabs of what a user sees.
#include "common/triggers/LaTrigFwBlocks.h"
#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/multi/DrawSequence.h"
#include "core/triggers/channel/multi/tests/MultiTrigFixture.h"
#include "core/triggers/channel/tests/SaveGrab.h"

#include <QMenu>
#include <QTableView>

using namespace jx::triggers;

namespace {

class MultiTrigDialog : public MultiTrigFixture
{
protected:
    // Looks the action up by its data, not its text: the texts start again at "CH 0" in every
    // group of 32, so "CH 5" stands for channel 5 and for channel 37 alike. A channel that is not
    // in the menu triggers nothing.
    static void ChooseChannel(MultiTrigDlg &d, int channel)
    {
        for (QAction *a : d.ChannelMenu()->actions())
            if (!a->isSeparator() && a->data().toInt() == channel)
                a->trigger();
    }
    // Returns the record as raw bytes so that the two zero bytes and the filler are compared along
    // with the flags. GetStateClock's own result goes to flag; callers preset that to -1, which
    // neither true nor false can leave behind.
    static std::vector<uint8_t> QualifierBytes(MultiTrigDlg &d, int *flag = nullptr)
    {
        StateClockRecord q;
        const bool f = d.GetStateClock(&q);
        if (flag)
            *flag = f;
        const auto *p = reinterpret_cast<const uint8_t *>(&q);
        return std::vector<uint8_t>(p, p + sizeof q);
    }
};

// The 36 qualifier bytes written out: the two flags, two zero bytes, then all ones.
std::vector<uint8_t> Qualifier(uint8_t rising, uint8_t falling)
{
    std::vector<uint8_t> q(36, 0xFF);
    q[0] = rising;
    q[1] = falling;
    q[2] = q[3] = 0;
    return q;
}

// --- Clock ----------------------------------------------------------------------------------------

TEST_F(MultiTrigDialog, CustomRisingOnChannel5EncodesTheChannelAndQualifier)
{
    auto dlg = Open();
    // Clock mode 0 is not state mode, so this call is what attaches the channel menu to the
    // button.
    dlg->SetStateClock(nullptr, 0);
    ASSERT_EQ(Form(*dlg).bnSeqChannel->menu(), dlg->ChannelMenu());
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    ChooseItem(Form(*dlg).cbSeqCond, "Custom Rising");
    EXPECT_TRUE(Form(*dlg).bnSeqChannel->isEnabled());
    EXPECT_TRUE(Form(*dlg).lbChannel->isEnabled());
    ChooseChannel(*dlg, 5);
    EXPECT_EQ(Form(*dlg).bnSeqChannel->text(), "CH 5");
    Ok(*dlg);
    TakeBack(*dlg);
    int flag = -1;
    EXPECT_EQ(QualifierBytes(*dlg, &flag), Qualifier(1, 0));
    EXPECT_EQ(flag, 1);
    // Fixed offsets pin the layout as well as the values, so a field that moves fails here even if
    // access by name still works. 0x85 is 0x80 | 5: the top bit set, with the channel number below
    // it.
    const auto *bytes = reinterpret_cast<const uint8_t *>(&trig);
    EXPECT_EQ(bytes[240 + 28], 0x85);
    EXPECT_EQ(bytes[112 + 33], 1);   // SeqByIndex
    EXPECT_EQ(bytes[112 + 34], 5);   // SeqChannel
}

// One clock choice with what OK must make of it: the qualifier bytes, the coded channel byte of
// the record, and the result of GetStateClock. The sequence block is expected to hold the plain
// channel number instead.
struct ClockCase
{
    const char *name;
    const char *choice;
    int channel;
    std::vector<uint8_t> qualifier;
    uint8_t channelByte;
    int flag;
};

class MultiTrigClocks : public MultiTrigDialog, public ::testing::WithParamInterface<ClockCase>
{
};

TEST_P(MultiTrigClocks, EachChoiceGivesItsQualifier)
{
    const ClockCase &c = GetParam();
    // 64 channels, because the cases choose channels 33 and 63 from the second group of the menu.
    auto dlg = Open(64);
    dlg->SetStateClock(nullptr, 0);
    ChooseItem(Form(*dlg).cbSeqCond, c.choice);
    ChooseChannel(*dlg, c.channel);
    Ok(*dlg);
    TakeBack(*dlg);
    int flag = -1;
    EXPECT_EQ(QualifierBytes(*dlg, &flag), c.qualifier);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(LaRecordOf(trig)->sequenceChannel, c.channelByte);
    EXPECT_EQ(SeqBlockOf(trig)->seqChannel, c.channel);
}

// Sample Clock is the case where the two stored channels differ: channel 5 is picked, yet the
// record's byte is 0 because no channel clocks the steps, while the sequence block still remembers
// 5. For the others the byte is 0x80 | 33 = 0xA1 and 0x80 | 63 = 0xBF.
INSTANTIATE_TEST_SUITE_P(
    Choices, MultiTrigClocks,
    ::testing::Values(ClockCase{"SampleClock", "Sample Clock", 5, Qualifier(0xFF, 0xFF), 0, 0},
                      ClockCase{"CustomFalling", "Custom Falling", 33, Qualifier(0, 1), 0x80 | 33, 1},
                      ClockCase{"CustomChanging", "Custom Changing", 63, Qualifier(1, 1), 0x80 | 63, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MultiTrigDialog, Channel37ShowsItsNumberInTheGroupAndReopensWithTheWholeNumber)
{
    {
        auto dlg = Open(64);
        dlg->SetStateClock(nullptr, 0);
        ChooseItem(Form(*dlg).cbSeqCond, "Custom Rising");
        ChooseChannel(*dlg, 37);
        // Right after the choice the button carries the number within the group, 37 - 32 = 5,
        // which channel 5 would show too. ClockChannel() is what tells them apart.
        EXPECT_EQ(Form(*dlg).bnSeqChannel->text(), "CH 5");
        EXPECT_EQ(dlg->ClockChannel(), 37);
        Ok(*dlg);
        TakeBack(*dlg);
    }
    // SetStateClock is not called this time, so the caption, the choice and the channel can only
    // come from the stored record.
    auto again = Open(64);
    EXPECT_EQ(Form(*again).bnSeqChannel->text(), "CH 37");
    EXPECT_EQ(Form(*again).cbSeqCond->currentText(), "Custom Rising");
    EXPECT_EQ(again->ClockChannel(), 37);
    // The flag the capture reads follows the stored record from the opening on.
    EXPECT_TRUE(again->GetStateClock(nullptr));
}

TEST_F(MultiTrigDialog, TheChannelMenuHasAGroupPerStarted32Channels)
{
    // The dialog and its menu end with the lambda, so texts and numbers are copied out instead of
    // handing back the actions.
    const auto entries = [this](int channels, bool groupFlag) {
        MultiTrigDlg dlg(&trig, channels, groupFlag);
        QStringList texts;
        QList<int> data;
        for (QAction *a : dlg.ChannelMenu()->actions()) {
            if (a->isSeparator())
                continue;
            texts << a->text();
            data << a->data().toInt();
        }
        return std::make_pair(texts, data);
    };
    // 40 channels make a full group and one of 8: entry 32 reads "CH 0" but carries 32, and the
    // last reads "CH 7" and carries 39.
    const auto [t40, d40] = entries(40, false);
    ASSERT_EQ(t40.size(), 40);
    EXPECT_EQ(t40[31], "CH 31");
    EXPECT_EQ(t40[32], "CH 0");
    EXPECT_EQ(d40[32], 32);
    EXPECT_EQ(t40[39], "CH 7");
    EXPECT_EQ(d40[39], 39);
    EXPECT_EQ(entries(0, false).first.size(), 0);
    EXPECT_EQ(entries(16, false).first.size(), 16);
    // The menu stops at four groups, 4 * 32 = 128 entries, and with the group flag it has one full
    // group even for 8 channels.
    EXPECT_EQ(entries(200, false).first.size(), 128);
    EXPECT_EQ(entries(8, true).first.size(), 32);
}

TEST_F(MultiTrigDialog, WithoutTheCaptureClockRecordNoChannelMenuIsAttached)
{
    auto dlg = Open();
    EXPECT_EQ(Form(*dlg).bnSeqChannel->menu(), nullptr);
    // isHidden() tells whether the group itself was hidden. isVisible() would be false here in
    // either case, as the dialog has not been shown.
    EXPECT_FALSE(Form(*dlg).gbSequence->isHidden());
}

TEST_F(MultiTrigDialog, StateModeOr2GHzHidesSequenceBy)
{
    trig.sampleRate = 100000000;
    SeqBlockOf(trig)->valid = 1;
    SeqBlockOf(trig)->stepKinds[0] = 1;
    // Index 2 is Custom Falling. The stored choice has to be something other than the sample
    // clock, or the return to index 0 in state mode would prove nothing.
    SeqBlockOf(trig)->seqByIndex = 2;
    SeqBlockOf(trig)->seqChannel = 4;
    const StateClockRecord capture = {0, 1, {0, 0}, {0x12}};
    {
        auto dlg = Open();
        EXPECT_EQ(Form(*dlg).cbSeqCond->currentText(), "Custom Falling");
        dlg->SetStateClock(&capture, 1);
        EXPECT_TRUE(Form(*dlg).gbSequence->isHidden());
        EXPECT_EQ(Form(*dlg).cbSeqCond->currentIndex(), 0);
        EXPECT_EQ(Form(*dlg).bnSeqChannel->menu(), nullptr);
        // In state mode the capture's qualifier stands and no channel clocks the steps.
        Ok(*dlg);
        int flag = -1;
        const auto q = QualifierBytes(*dlg, &flag);
        EXPECT_TRUE(std::equal(q.begin(), q.end(), reinterpret_cast<const uint8_t *>(&capture)));
        EXPECT_EQ(flag, 0);
        StateClockRecord dummy;
        EXPECT_FALSE(dlg->GetStateClock(&dummy));
        LaTrigRecord out;
        dlg->GetTrigRecord(&out);
        EXPECT_EQ(out.sequenceChannel, 0);
        EXPECT_EQ(SeqBlockOf(trig)->seqChannel, 4);
    }
    auto fast = Open();
    // The clock mode is 0 here, so the rate alone hides the group; exactly 2 GHz already counts as
    // too fast.
    fast->SetSampleRate(2000000000);
    fast->SetStateClock(nullptr, 0);
    EXPECT_TRUE(Form(*fast).gbSequence->isHidden());
    EXPECT_EQ(Form(*fast).cbSeqCond->currentIndex(), 0);
}

TEST_F(MultiTrigDialog, ACaptureFasterThanTheTriggerClockOpensOnTheSampleClock)
{
    // Both dialogs open on this same stored choice, Custom Rising on channel 5, so only the sample
    // rate can account for the different results.
    SeqBlockOf(trig)->valid = 1;
    SeqBlockOf(trig)->stepKinds[0] = 1;
    SeqBlockOf(trig)->seqByIndex = 1;
    SeqBlockOf(trig)->seqChannel = 5;
    trig.sampleRate = 400000000;   // the trigger clock is 333 MHz
    auto dlg = Open();
    EXPECT_FALSE(Form(*dlg).gbSequence->isEnabled());
    EXPECT_EQ(Form(*dlg).cbSeqCond->currentText(), "Sample Clock");
    trig.sampleRate = 250000000;   // a multiple of 250 MHz clocks the trigger at its own rate
    auto same = Open();
    EXPECT_TRUE(Form(*same).gbSequence->isEnabled());
    EXPECT_EQ(Form(*same).cbSeqCond->currentText(), "Custom Rising");
}

// --- Delay and pass count ---------------------------------------------------------------------

struct DelayEntry
{
    const char *text;
    int unit;
    bool accepted;
    uint64_t ps;
};

// Units count from 0 as ns, us, ms and s, so "1.5" in unit 1 is 1500000 ps. Half a picosecond
// rounds up: 0.0004 ns gives 0 and 0.0005 ns gives 1. The limit is 2^64 = 18446744073709551616 ps:
// 18446744 s stays below it, 18446745 s does not.
TEST(MultiTrigDelay, TheFieldReadsAsRoundedPicoseconds)
{
    const DelayEntry cases[] = {
        {"1.5", 1, true, 1500000},
        {"2.01", 0, true, 2010},
        {" 3 ", 3, true, 3000000000000},
        {"-5", 2, true, 0},
        {"abc", 1, true, 0},
        {"", 0, true, 0},
        {"0.0004", 0, true, 0},
        {"0.0005", 0, true, 1},
        {"18446744", 3, true, 18446744000000000000ull},
        {"18446744073709552", 0, false, 0},
        {"18446745", 3, false, 0},
        {"inf", 0, true, 0},
        {"nan", 0, true, 0},
    };
    for (const DelayEntry &c : cases) {
        // The preset 42 shows that ps is written for every entry, including the refused ones,
        // which must leave 0.
        uint64_t ps = 42;
        EXPECT_EQ(MultiTrigDelayPs(c.text, c.unit, ps), c.accepted) << c.text;
        EXPECT_EQ(ps, c.ps) << c.text;
    }
}

// 2500000 ps is 2.5 us, not whole in microseconds, so it shows as 2500 ns. Zero is whole in every
// unit and therefore takes the largest, seconds.
TEST(MultiTrigDelay, AStoredDelayShowsInTheLargestUnitThatKeepsItExact)
{
    const struct
    {
        uint64_t ps;
        const char *text;
        int unit;
    } cases[] = {
        {1000000000, "1", 2}, {2500000, "2500", 0}, {1500, "1.5", 0}, {0, "0", 3},
        {1000500, "1000.5", 0}, {1, "0.001", 0}, {5000000000000000, "5000", 3},
        {18446744073709551615ull, "18446744073709551.615", 0},
    };
    for (const auto &c : cases) {
        QString text;
        int unit = -1;
        MultiTrigDelayText(c.ps, text, unit);
        EXPECT_EQ(text, c.text) << c.ps;
        EXPECT_EQ(unit, c.unit) << c.ps;
        // What is shown reads back as what was stored.
        uint64_t back = 0;
        // A double holds every whole number exactly only up to 2^53, so the largest delay is
        // checked for its text alone. The 5000 s case, 5 * 10^15 ps, is still below that bound.
        if (c.ps < (uint64_t(1) << 53)) {
            EXPECT_TRUE(MultiTrigDelayPs(text, unit, back));
            EXPECT_EQ(back, c.ps) << c.ps;
        }
    }
}

TEST_F(MultiTrigDialog, TheDelayOpensAsStoredAndOkWritesItWithThePassCount)
{
    SeqBlockOf(trig)->valid = 1;
    SeqBlockOf(trig)->stepKinds[0] = 1;
    trig.triggerDelayPs = 1500;
    trig.passCount = 17;
    {
        auto dlg = Open();
        EXPECT_EQ(Form(*dlg).edTrigDelay->text(), "1.5");
        EXPECT_EQ(Form(*dlg).cbTrigDelayUnit->currentText(), "ns");
        EXPECT_EQ(Form(*dlg).spPassCount->value(), 17);
        Ok(*dlg);
        TakeBack(*dlg);
    }
    EXPECT_EQ(uint64_t(trig.triggerDelayPs), 1500u);   // not the 1000 that dropping the fraction gave
    EXPECT_EQ(uint32_t(trig.passCount), 17u);

    auto dlg = Open();
    // The unit is still ns from the stored 1.5 ns. 2.01 has no exact binary form and 2.01 * 1000
    // comes out just under 2010 in a double, so cutting off instead of rounding would store 2009.
    TypeInto(Form(*dlg).edTrigDelay, "2.01");
    Form(*dlg).spPassCount->setValue(1000000);
    Ok(*dlg);
    TakeBack(*dlg);
    EXPECT_EQ(uint64_t(trig.triggerDelayPs), 2010u);
    EXPECT_EQ(uint32_t(trig.passCount), 1000000u);
}

TEST_F(MultiTrigDialog, ADelayBeyond64BitsIsRefusedWithAWarningAndChangesNothing)
{
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    // A pending row change, so that the comparison below also shows that a refused OK does not
    // write the rows ahead of the delay check.
    dlg->AddBranch(-1);
    // 20000000 s is 2 * 10^19 ps, above 2^64, which is about 1.84 * 10^19.
    TypeInto(Form(*dlg).edTrigDelay, "20000000");
    ChooseItem(Form(*dlg).cbTrigDelayUnit, "s");
    Ok(*dlg);
    ASSERT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(modal.shown()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
    EXPECT_FALSE(dlg->SeqBlock().valid);
    // Mended, the same dialog accepts.
    TypeInto(Form(*dlg).edTrigDelay, "20");
    Ok(*dlg);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->m_i64TrigDelay, 20000000000000u);
}

// --- Channels -----------------------------------------------------------------------------------

TEST_F(MultiTrigDialog, TheChannelListHoldsTheChannelsAnyPatternConstrains)
{
    auto dlg = Open();
    // Row positions count the gaps: 0 is the first IF, 1 its gap and 2 the new IF. Channel 3 is
    // constrained in both patterns but listed once, and channel 4 set to "any" is not a
    // constraint.
    dlg->AddBranch(-1);
    dlg->Rows()[0].editor->Group(0)->setCondition(3, kLevelHigh);
    dlg->Rows()[0].editor->Group(0)->setCondition(4, kLevelAny);
    dlg->Rows()[2].editor->Group(0)->setCondition(7, kLevelRising);
    dlg->Rows()[2].editor->Group(0)->setCondition(3, kLevelLow);
    Ok(*dlg);
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{3, 7}));
}

TEST_F(MultiTrigDialog, ChannelsAbove31FromTheLabelTabStayInTheRecordButNotTheFirmwareBlock)
{
    auto dlg = Open(64);
    TrStateWidget *p1 = dlg->Rows()[0].editor;
    // The label edits below count only while the Label tab is in front, since the pattern is
    // stored from the current tab.
    p1->Form()->tabChannelSel->setCurrentIndex(1);
    LaLabelModel *model = p1->LabelModel();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Row(3).name, "D40");
    ASSERT_EQ(model->Row(1).name, "CS");
    ASSERT_TRUE(model->setData(model->index(3, 2), kLevelHigh, Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(1, 2), kLevelLow, Qt::EditRole));
    Ok(*dlg);
    TakeBack(*dlg);

    // Channel 40 is bit 8 of the element's second 32-bit word: byte 5 of the first 64-bit word.
    const auto *rec = reinterpret_cast<const uint8_t *>(LaRecordOf(trig));
    EXPECT_EQ(rec[156 + 5], 0x01);            // LevelValue, slot 0
    EXPECT_EQ(rec[412 + 5], 0x01);            // LevelEnable, slot 0
    // Low is stored as enabled with a zero value: bit 5 (0x20) is set in the enable mask and stays
    // clear in the value mask.
    EXPECT_EQ(rec[412 + 0], 0x20);            // channel 5 low
    EXPECT_EQ(rec[156 + 0], 0x00);
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{5, 40}));
    EXPECT_EQ(SeqBlockOf(trig)->editorTabs[0], 1);

    // The block has 32 bits per slot, so channel 40 drops out and leaves a value of 0, while
    // channel 5 keeps its enable bit. The 156 bytes ahead of the level masks must be copied
    // unchanged.
    LaTrigFwBlock block;
    BuildLaTrigFwBlock(*LaRecordOf(trig), int64_t(trig.sampleRate), block);
    EXPECT_EQ(uint32_t(block.levelValue[0]), 0u);
    EXPECT_EQ(uint32_t(block.levelCare[0]), 0x20u);
    EXPECT_EQ(std::memcmp(block.head, rec, 156), 0);
}

// --- Geometry, Cancel, the silent order -----------------------------------------------------------

TEST_F(MultiTrigDialog, TheWidthComesBackTo990AfterAnyResize)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    EXPECT_EQ(dlg->width(), 990);
    for (int w : {400, 990, 1400}) {
        dlg->resize(w, dlg->height());
        QApplication::processEvents();
        EXPECT_EQ(dlg->width(), 990) << w;
    }
    // More branches lengthen the row list, which must not push the dialog wider. The events are
    // processed first so that the layout has settled before the diagram is compared with its
    // label's width.
    for (int i = 0; i < 5; ++i)
        dlg->AddBranch(-1);
    QApplication::processEvents();
    EXPECT_EQ(dlg->width(), 990);
    EXPECT_EQ(Form(*dlg).lbTrigResult->pixmap(Qt::ReturnByValue).width(), Form(*dlg).lbTrigResult->width());
}

TEST_F(MultiTrigDialog, CancelLeavesTheCallersRecordBlockDelayAndPassCount)
{
    SeqBlockOf(trig)->valid = 1;
    SeqBlockOf(trig)->stepKinds[0] = 1;
    SeqBlockOf(trig)->stepKinds[1] = 3;
    SeqBlockOf(trig)->stepSlotIds[1] = 4;
    // A reserved byte and a mask in slot 4 are set so that the byte comparison also notices a loss
    // in places the edits below do not touch.
    SeqBlockOf(trig)->reserved[10] = 0x5A;
    LaRecordOf(trig)->levelCare[4].low = 0x11;
    trig.triggerDelayPs = 777;
    trig.passCount = 9;
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open();
    dlg->SetStateClock(nullptr, 0);
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    dlg->AddBranch(-1);
    dlg->Rows()[0].editor->Group(0)->setCondition(1, kLevelHigh);
    ChooseItem(Form(*dlg).cbSeqCond, "Custom Changing");
    ChooseChannel(*dlg, 9);
    TypeInto(Form(*dlg).edTrigDelay, "12");
    Form(*dlg).spPassCount->setValue(99);
    // Default is pressed before Cancel so that the reset, too, is shown to stay inside the dialog.
    QTest::mouseClick(Form(*dlg).bnDefault, Qt::LeftButton);
    QTest::mouseClick(Form(*dlg).bnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
}

TEST_F(MultiTrigDialog, TheSilentOrderGivesBackTheStoredRecordAndItsChannels)
{
    {
        auto dlg = Open();
        dlg->SetStateClock(nullptr, 0);
        dlg->AddStep(dlg->BranchEndPosition(0), true, -1);
        dlg->Rows()[0].editor->Group(0)->setCondition(6, kLevelFalling);
        dlg->Rows()[1].editor->Group(0)->setCondition(2, kLevelHigh);
        ChooseItem(Form(*dlg).cbSeqCond, "Custom Rising");
        ChooseChannel(*dlg, 12);
        Ok(*dlg);
        TakeBack(*dlg);
    }
    const TrigBytes stored = TrigBytes::Of(trig);
    // After a file load: no parent, channel count 0, never shown.
    MultiTrigDlg silent(&trig, 0, false);
    driver.Lend(silent, trig);
    LaTrigRecord scratch;
    silent.GetTrigRecord(&scratch);
    EXPECT_EQ(std::memcmp(&scratch, LaRecordOf(trig), sizeof scratch), 0);
    EXPECT_EQ(silent.TrigChannelList, (QList<int32_t>{2, 6}));
    StateClockRecord q;
    EXPECT_TRUE(silent.GetStateClock(&q));
    EXPECT_EQ(q.rising, 1);
    EXPECT_EQ(q.falling, 0);
    // Reads as IF on P1, Next on P2, then the gap, the end stretch and the OR-button row.
    EXPECT_EQ(Shape(silent), "IF1 N2 G E O");
    EXPECT_TRUE(stored.Matches(trig)) << "first difference at " << stored.FirstDifference(trig);
}

// --- What a user sees --------------------------------------------------------------------------

TEST_F(MultiTrigDialog, GrabOfThreeBranchesWithAThenStepAndALabelPattern)
{
    // Replaces the fixture's labels before the dialog opens, so the row numbers used below follow
    // this list: row 1 is CS# and row 3 is ADDR.
    labels.labels.clear();
    labels.Add("CLK", 0, {0});
    labels.Add("CS#", 0, {1});
    labels.Add("MOSI", 0, {2});
    labels.Add("ADDR", 1, {8, 9, 10, 11, 12, 13, 14, 15});
    labels.Add("DATA", 1, {16, 17, 18, 19});
    auto dlg = Open(32);
    dlg->SetStateClock(nullptr, 0);
    dlg->AddStep(dlg->BranchEndPosition(0), false, -1);
    dlg->AddBranch(-1);
    dlg->AddStep(dlg->BranchEndPosition(1), true, -1);
    dlg->AddBranch(-1);
    ChooseItem(Form(*dlg).cbSeqCond, "Custom Rising");
    ChooseChannel(*dlg, 0);
    dlg->Rows()[0].editor->Group(0)->setCondition(1, kLevelLow);
    dlg->Rows()[0].editor->Group(0)->setCondition(0, kLevelRising);
    // Found by slot, not by list position: slot 2 is P3, whereas position 2 in the list is the gap
    // after the first branch.
    TrStateWidget *p3 = RowOf(*dlg, 2)->editor;
    p3->Form()->tabChannelSel->setCurrentIndex(1);
    p3->LabelModel()->setData(p3->LabelModel()->index(1, 2), kLevelLow, Qt::EditRole);
    // A5h is 1010 0101, one bit for each of the eight ADDR channels.
    p3->LabelModel()->setData(p3->LabelModel()->index(3, 2), "A5h", Qt::EditRole);
    dlg->SelectPattern(2);
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    QApplication::processEvents();
    EXPECT_EQ(Shape(*dlg), "IF1 T2 G IF3 N4 G IF5 G E O");
    const QPixmap grab = dlg->grab();
    // A grab is measured in device pixels, so on a display with a ratio of 2 the 990 wide dialog
    // gives 1980.
    EXPECT_EQ(grab.width(), 990 * grab.devicePixelRatio());
    SaveGrab(grab, "multitrig_dialog");
    SaveGrab(Form(*dlg).lbTrigResult->pixmap(Qt::ReturnByValue), "multitrig_sequence");
    // P3 was grabbed on its Label tab; P1 shows the channel grid for the second picture.
    dlg->SelectPattern(0);
    SaveGrab(dlg->grab(), "multitrig_dialog_channels");
}

} // namespace
