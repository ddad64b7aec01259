// The analog edge and activity trigger dialogs under the offscreen platform: their settings
// area compared byte for byte with one written out by hand, their fields driven by QTest.
#include "core/triggers/channel/AnalogActivityTrigDlg.h"
#include "core/triggers/channel/AnalogTrigDlg.h"
#include "core/triggers/channel/tests/SaveGrab.h"
#include "core/triggers/channel/tests/TrigBytes.h"
#include "ui_AnalogActivityTrigDlg.h"
#include "ui_AnalogTrigDlg.h"

#include "common/triggers/AnalogTrigSettings.h"
#include "testing/EventLoopWait.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace jx::triggers;

namespace {

// Runs the edge and the activity dialog over one trigger record and checks how form values, stored
// bytes and the list of trigger channels correspond. Both dialogs load their settings from the
// record on construction and hand them back when the test calls StoreRecord; clicking OK or Cancel
// only sets the result. Both use the same settings area from byte 112 on, the edge dialog with a
// channel and an edge, the activity dialog with a channel mask. Levels are volts in the spin box
// and whole millivolts in the slider and in the record.
class AnalogTrigTest : public ::testing::Test
{
protected:
    // Leaves bytes 112 to 239 zero, the state in which the dialogs open on their defaults. The
    // fill covers the remaining 2048 bytes up to 2288.
    void SetUp() override
    {
        std::memset(&trig, 0, sizeof trig);
        trig.size = 2288;
        // What the capture keeps elsewhere in its record travels through the dialog unchanged.
        std::memset(RecordBytes(trig) + 240, 0x3C, 2048);
        trig.passCount = 5;
    }

    // The capture's side: after an accepted dialog, block size, block, channels, record.
    template <class Dialog>
    void TakeBack(Dialog &dlg)
    {
        // These triggers need no firmware block, so the size is 0 and the pointer null. The
        // settings travel in the record alone.
        EXPECT_EQ(dlg.GetFwBlockSize(), 0);
        EXPECT_EQ(dlg.BuildFwBlock(), nullptr);
        EXPECT_TRUE(dlg.StoreRecord(trig));
    }

    // Takes a copy of trig at the moment of the call and rewrites the 128 bytes from 112 on, so
    // bytes not put here are expected to be zero. A negative level is passed as its two's
    // complement bits.
    TrigBytes Expected(uint32_t channel, uint32_t edge, int32_t mv, uint32_t mask) const
    {
        TrigBytes b = TrigBytes::Of(trig);
        b.Fill(112, 128, 0);
        b.Put(112, 1, 4);
        b.Put(116, channel, 4);
        b.Put(120, edge, 4);
        b.Put(124, uint32_t(mv), 4);
        b.Put(128, mask, 4);
        return b;
    }

    ClauseTrigRecord trig;
};

TEST_F(AnalogTrigTest, EdgeDefaultsAndOk)
{
    AnalogTrigDlg dlg(&trig, 4, true);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, jx::test::HangBound()));
    Ui::AnalogTrigDlg &f = *dlg.Form();
    EXPECT_EQ(f.cbChannel->count(), 4);
    // With the last constructor argument true the captions count from 1; with false the first item
    // reads DSO CH0. The stored number is the item index either way.
    EXPECT_EQ(f.cbChannel->currentText(), "DSO CH1");
    EXPECT_TRUE(f.raRiseEdge->isChecked());
    EXPECT_DOUBLE_EQ(f.spValue->value(), 1.6);
    EXPECT_EQ(f.slValue->value(), 1600);
    SaveGrab(dlg.grab(), "analog_edge_trig");

    f.cbChannel->setCurrentIndex(2);
    QTest::mouseClick(f.raFallEdge, Qt::LeftButton);
    // The slider follows the spin box in millivolts: 2.01 V gives 2010.
    f.spValue->setValue(2.01);
    EXPECT_EQ(f.slValue->value(), 2010);
    QTest::mouseClick(f.bnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    TakeBack(dlg);
    // Edge 1 is falling. The third item is channel 2, which the channel list reports as 0x2000 + 2
    // = 0x2002.
    const TrigBytes expected = Expected(2, 1, 2010, 0);
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_EQ(dlg.TriggerChannelList, (QList<int>{0x2002}));

    // Driven without showing it, the stored settings give the same record and channels back.
    AnalogTrigDlg silent(&trig, 4, true);
    TakeBack(silent);
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_EQ(silent.TriggerChannelList, (QList<int>{0x2002}));
    EXPECT_TRUE(silent.Form()->raFallEdge->isChecked());
}

TEST_F(AnalogTrigTest, MillivoltsAreRoundedToTheNearest)
{
    // 2.01 has no exact binary form, so multiplying by 1000 can land just below 2010, and cutting
    // off the fraction would store 2009. The negative values check that rounding works below zero
    // as well.
    const std::pair<double, int32_t> cases[] = {{2.01, 2010}, {-1.57, -1570}, {0.0, 0}, {19.99, 19990}, {-20.0, -20000}};
    for (auto [volts, mv] : cases) {
        AnalogTrigDlg dlg(&trig, 4, false);
        dlg.Form()->spValue->setValue(volts);
        QTest::mouseClick(dlg.Form()->bnOK, Qt::LeftButton);
        // Stores into a copy, so trig keeps its empty settings area and the next case starts from
        // the defaults again.
        ClauseTrigRecord out = trig;
        dlg.StoreRecord(out);
        EXPECT_EQ(int32_t(ReadAnalogTrigSettings(out).levelMv), mv) << volts;
    }
}

TEST_F(AnalogTrigTest, AStoredChannelTheCaptureLacksKeepsItemZeroButEdgeAndLevel)
{
    TrigBytes stored = TrigBytes::Of(trig);
    stored.Put(112, 1, 4);
    // With four channels the box has items 0 to 3, so channel 7 cannot be selected.
    stored.Put(116, 7, 4);
    stored.Put(120, 1, 4);
    stored.Put(124, uint32_t(-2500), 4);
    std::memcpy(&trig, stored.bytes.constData(), sizeof trig);
    AnalogTrigDlg dlg(&trig, 4, false);
    EXPECT_EQ(dlg.Form()->cbChannel->currentIndex(), 0);
    EXPECT_EQ(dlg.Form()->cbChannel->currentText(), "DSO CH0");
    EXPECT_TRUE(dlg.Form()->raFallEdge->isChecked());
    EXPECT_DOUBLE_EQ(dlg.Form()->spValue->value(), -2.5);
    EXPECT_EQ(dlg.Form()->slValue->value(), -2500);
}

TEST_F(AnalogTrigTest, CancelLeavesTheCapturesRecord)
{
    // Taken before either dialog exists, so a write during construction, editing or Cancel would
    // show at the end.
    const TrigBytes before = TrigBytes::Of(trig);
    AnalogTrigDlg edge(&trig, 4, false);
    edge.Form()->spValue->setValue(3.0);
    QTest::mouseClick(edge.Form()->bnCancel, Qt::LeftButton);
    EXPECT_EQ(edge.result(), QDialog::Rejected);
    AnalogActivityTrigDlg activity(&trig, 4);
    activity.ChannelBox(3)->setChecked(false);
    QTest::mouseClick(activity.Form()->bnCancel, Qt::LeftButton);
    EXPECT_EQ(activity.result(), QDialog::Rejected);
    EXPECT_TRUE(before.Matches(trig));
}

TEST_F(AnalogTrigTest, ActivityDefaultsAndOkOnFourChannels)
{
    AnalogActivityTrigDlg dlg(&trig, 4);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, jx::test::HangBound()));
    // All 16 boxes start checked, but just the capture's four can be clicked.
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(dlg.ChannelBox(i)->isChecked()) << i;
        EXPECT_EQ(dlg.ChannelBox(i)->isEnabled(), i < 4) << i;
    }
    EXPECT_DOUBLE_EQ(dlg.Form()->spVoltDiff->value(), 1.0);
    EXPECT_EQ(dlg.Form()->slVoltDiff->value(), 1000);
    SaveGrab(dlg.grab(), "analog_activity_trig");
    QTest::mouseClick(dlg.ChannelBox(1), Qt::LeftButton);
    // Set through the slider this time, to check that the spin box follows it: -1570 mV gives
    // -1.57 V.
    dlg.Form()->slVoltDiff->setValue(-1570);
    EXPECT_DOUBLE_EQ(dlg.Form()->spVoltDiff->value(), -1.57);
    QTest::mouseClick(dlg.Form()->bnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    TakeBack(dlg);
    // The stored mask keeps every checked box; only the capture's channels are watched.
    const TrigBytes expected = Expected(0, 3, -1570, 0xFFFD);
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_EQ(dlg.TriggerChannelList, (QList<int>{0x2000, 0x2002, 0x2003}));

    // With 16 channels the same stored mask counts in full: 16 boxes less the cleared one give 15
    // trigger channels.
    AnalogActivityTrigDlg silent(&trig, 16);
    TakeBack(silent);
    EXPECT_TRUE(expected.Matches(trig));
    EXPECT_FALSE(silent.ChannelBox(1)->isChecked());
    EXPECT_EQ(silent.TriggerChannelList.size(), 15);
}

TEST_F(AnalogTrigTest, ActivityDefaultButtonChecksEveryBox)
{
    TrigBytes stored = TrigBytes::Of(trig);
    stored.Put(112, 1, 4);
    stored.Put(120, 3, 4);
    stored.Put(124, 500, 4);
    // Only channel 0 is checked in the stored settings, so the full mask found at the end must
    // come from the Default button.
    stored.Put(128, 0x0001, 4);
    std::memcpy(&trig, stored.bytes.constData(), sizeof trig);
    AnalogActivityTrigDlg dlg(&trig, 4);
    EXPECT_TRUE(dlg.ChannelBox(0)->isChecked());
    EXPECT_FALSE(dlg.ChannelBox(5)->isChecked());
    EXPECT_DOUBLE_EQ(dlg.Form()->spVoltDiff->value(), 0.5);
    QTest::mouseClick(dlg.Form()->bnDefault, Qt::LeftButton);
    QTest::mouseClick(dlg.Form()->bnOK, Qt::LeftButton);
    TakeBack(dlg);
    // Default checks the disabled boxes too, so all 16 bits are stored while the list still stops
    // at the capture's four channels.
    EXPECT_EQ(ReadAnalogTrigSettings(trig).channelMask, 0xFFFFu);
    EXPECT_EQ(dlg.TriggerChannelList, (QList<int>{0x2000, 0x2001, 0x2002, 0x2003}));
}

} // namespace
