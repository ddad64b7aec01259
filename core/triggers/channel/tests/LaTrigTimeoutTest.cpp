// The timeout trigger dialog under the offscreen platform: its settings block and timeout block
// compared byte for byte with ones written out by hand, its fields driven by QTest, its
// refusals through the scripted modal-dialog seam, its preview read pixel by pixel.
#include "core/triggers/channel/LaTrigTimeout.h"
#include "core/triggers/channel/TrigPreview.h"
#include "core/triggers/channel/tests/CaptureEngineDriver.h"
#include "core/triggers/channel/tests/DialogInput.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "core/triggers/channel/tests/SaveGrab.h"
#include "core/triggers/channel/tests/TrigBytes.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_LaTrigTimeout.h"

#include "common/triggers/LaTrigFwBlocks.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;

namespace {

// Checks how the timeout trigger dialog turns a label, a value and a time into two stored blocks:
// the settings at 112, which the dialog reads back later, and the timeout block at 240. The
// fixture supplies labels of one, four, eight and 41 channels and a rate of 250 MHz. Tests store
// settings if needed, open a lent dialog, drive its fields and compare bytes. Warning boxes are
// caught by the scripted seam, so a refused OK does not block. The last tests draw the preview
// with no dialog at all.
class TrigTimeoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CLK comes first and is the label a new dialog selects, so the tests start with a
        // one-channel value field.
        labels.Add("CLK", 0, {3});
        labels.Add("NIB", 1, {8, 9, 10, 11});
        labels.Add("BUS", 1, {0, 1, 2, 3, 4, 5, 6, 7});
        std::vector<int32_t> wide;
        // Channels 0 to 40 make 41, one more than the timeout block's 40 channel slots.
        for (int c = 0; c < 41; ++c)
            wide.push_back(c);
        labels.Add("WIDE", 1, wide);
        driver.labels = &labels;
        // One sample period is 4 ns at this rate, which makes the expected counts easy to work out
        // by hand.
        driver.sampleRate = 250000000;
        std::memset(&trig, 0, sizeof trig);
        trig.size = 2288;
        ResetLaTrigRecord(*LaRecordOf(trig));
        // Bytes of the record past the timeout block keep what they held.
        LaRecordOf(trig)->levelCare[3].low = 0x1234;
    }

    std::unique_ptr<LaTrigTimeout> Open(bool show = true)
    {
        // The dialog keeps the address of the fixture's record, so that record has to outlive it.
        auto dlg = std::make_unique<LaTrigTimeout>(&trig);
        driver.Lend(*dlg, trig);
        if (show) {
            // ASSERT macros return without a value and can't be used in a function that returns
            // the dialog, so a failure is recorded here and the test goes on.
            EXPECT_TRUE(CaptureEngineDriver::Show(*dlg));
        }
        return dlg;
    }
    static Ui::LaTrigTimeout &Form(LaTrigTimeout &d) { return *d.Form(); }
    // Plants a stored trigger for the dialog to load, so it has to run before Open. The any-value
    // flag is left as it is. The name must fit with its terminator into the 32 bytes between
    // offsets 132 and 164.
    void StoreSetting(int64_t value, uint64_t timeNs, int unit, const char *label)
    {
        TimeoutTrigSetting *s = TimeoutSettingOf(trig);
        s->value = value;
        s->timeNs = timeNs;
        s->unit = unit;
        std::strcpy(s->labelName, label);
    }
    static void Ok(LaTrigTimeout &d) { QTest::mouseClick(Form(d).bnOK, Qt::LeftButton); }

    // The bytes OK must leave: settings block at 112, timeout block at 240, pass count at 24.
    TrigBytes Expected(int64_t value, uint64_t timeNs, int unit, const char *label, bool any,
                       std::vector<uint8_t> channels, uint64_t valueBits, uint64_t count, uint32_t passCount)
    {
        // Starts from the record as it stands at the call and overwrites the ranges below. Bytes
        // outside them are whatever the record holds at that moment.
        TrigBytes b = TrigBytes::Of(trig);
        b.Put(24, passCount, 4);
        // The block is 8 + 8 + 4 + 32 + 1 = 53 bytes. Clearing it first also pads the label name
        // with zeros.
        b.Fill(112, 53, 0);
        b.Put(112, uint64_t(value), 8);
        b.Put(120, timeNs, 8);
        b.Put(128, uint32_t(unit), 4);
        for (int i = 0; label[i]; ++i)
            b.Put(132 + i, uint8_t(label[i]), 1);
        b.Put(164, any ? 1 : 0, 1);
        // 64 bytes of header and 40 counts of 6 bytes make 304. The level masks further on in the
        // record lie outside this block.
        b.Fill(240, 304, 0);
        // One byte per channel number, from offset 8 up to the flags at 48, which is where the
        // limit of 40 comes from.
        for (size_t k = 0; k < channels.size(); ++k)
            b.Put(240 + 8 + int(k), channels[k], 1);
        // Bit 0 says that the channel list is present, bit 1 that the value doesn't matter.
        b.Put(240 + 48, 0x01 | (any ? 0x02 : 0), 1);
        // Bit k belongs to the k-th listed channel, not to channel number k. Five bytes hold the
        // 40 possible bits.
        b.Put(240 + 54, valueBits, 5);
        // One care bit per listed channel: four channels give (1 << 4) - 1 = 0xF.
        b.Put(240 + 59, (uint64_t(1) << channels.size()) - 1, 5);
        // The count is repeated in all 40 slots, however many channels are listed.
        for (int k = 0; k < 40; ++k)
            b.Put(240 + 64 + 6 * k, count, 6);
        return b;
    }

    FakeLaLabelSource labels;
    CaptureEngineDriver driver;
    ClauseTrigRecord trig;
    ScriptedModalDialogs boxes;
};

TEST_F(TrigTimeoutTest, ANewDialogShowsTheDefaults)
{
    auto dlg = Open();
    EXPECT_EQ(Form(*dlg).edTimeValue->text(), "10.000");
    EXPECT_EQ(Form(*dlg).pbTimeUnit->text(), "us");
    EXPECT_EQ(Form(*dlg).lbTimeRange->text(), "Range: 1us to 5min");
    // This dialog takes 24 bits of pass count, where the single-level dialog stops at 20.
    EXPECT_EQ(Form(*dlg).spPassCount->maximum(), 0xFFFFFF);
    // A single channel is picked from a list, and wider labels get the hex field. isVisible is
    // true only once the dialog itself has been shown.
    EXPECT_TRUE(Form(*dlg).cbChValue->isVisible());   // CLK, one channel
    EXPECT_FALSE(Form(*dlg).edChValue->isVisible());
    SaveGrab(dlg->grab(), "la_trig_timeout_channel");
}

TEST_F(TrigTimeoutTest, OkWritesTheSettingsAndTheTimeoutBlock)
{
    auto dlg = Open();
    // The label goes first, because choosing four channels is what brings up the hex field used
    // below.
    ChooseItem(Form(*dlg).cbChLabelSel, "NIB");
    ASSERT_TRUE(Form(*dlg).ckMatch->isChecked());
    TypeInto(Form(*dlg).edChValue, "Ah");
    Form(*dlg).spPassCount->setValue(4);
    SaveGrab(dlg->grab(), "la_trig_timeout_bus");
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // 10 us at 250 MHz: 2500 periods of 4 ns; channel 8 is bit 0 of the value.
    const TrigBytes expected = Expected(0xA, 10000, 2, "NIB", false, {8, 9, 10, 11}, 0xA, 2500, 4);
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{8, 9, 10, 11}));

    // The silent order hands back the same record from what was stored.
    ClauseTrigRecord again = trig;
    {
        // The silent order runs on a copy, so the stored settings are the one source the block can
        // be rebuilt from.
        LaTrigTimeout silent(&again);
        driver.Lend(silent, again);
        CaptureEngineDriver::TakeBack(silent, again);
        // The getters are read while the dialog still exists; the copied record is compared after
        // it is gone.
        EXPECT_EQ(silent.TimeNs(), 10000);
        EXPECT_EQ(silent.Value(), 0xA);
    }
    EXPECT_TRUE(expected.Matches(again)) << "first difference at " << expected.FirstDifference(again);
}

TEST_F(TrigTimeoutTest, CancelLeavesTheLentRecordAsItWas)
{
    // A pass count other than the default would expose a write by Default.
    trig.passCount = 9;
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open();
    ChooseItem(Form(*dlg).cbChLabelSel, "BUS");
    TypeInto(Form(*dlg).edTimeValue, "7");
    QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);
    // Default comes after the edits, so both kinds of change are pending when Cancel is pressed.
    QTest::mouseClick(Form(*dlg).bnDefault, Qt::LeftButton);
    QTest::mouseClick(Form(*dlg).bnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
}

TEST_F(TrigTimeoutTest, TimesAboveFiveMinutesAreHeldThereAndTurnRed)
{
    auto dlg = Open();
    QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);   // ms
    QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);   // s
    TypeInto(Form(*dlg).edTimeValue, "400");
    EXPECT_EQ(Form(*dlg).edTimeValue->styleSheet(), "color:red");
    // 400 s is held at 5 minutes, that is 300 s or 3 * 10^11 ns. The user's text stays in the
    // field and turns red.
    EXPECT_EQ(dlg->TimeNs(), 300000000000);
    TypeInto(Form(*dlg).edTimeValue, "abc");
    EXPECT_EQ(dlg->TimeNs(), 300000000000);   // a text that is no number keeps the time
    // OK refuses a text that is no number, so the field needs a readable one again. The value that
    // gets stored is the limit, not 400 s.
    TypeInto(Form(*dlg).edTimeValue, "400");
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    // There is no TakeBack in between: OK itself has already written the settings into the lent
    // record.
    TrigBytes stored = TrigBytes::Of(trig);
    TrigBytes expected = stored;
    expected.Put(120, 300000000000, 8);
    EXPECT_EQ(stored.bytes.mid(120, 8), expected.bytes.mid(120, 8));
    // Unit code 4 stands for seconds; the default us is stored as 2.
    EXPECT_EQ(int32_t(TimeoutSettingOf(trig)->unit), 4);
}

TEST_F(TrigTimeoutTest, TheUnitButtonReadsTheNumberInTheNextUnit)
{
    auto dlg = Open();
    QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);
    EXPECT_EQ(Form(*dlg).pbTimeUnit->text(), "ms");
    // The number stays and its unit changes: 10 us becomes 10 ms, or 10,000,000 ns.
    EXPECT_EQ(dlg->TimeNs(), 10000000);
    const char *const next[] = {"s", "ns", "us"};
    for (const char *unit : next) {
        QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);
        EXPECT_EQ(Form(*dlg).pbTimeUnit->text(), unit);
    }
    // The way round passes through 10 ns, which is below the 1 us minimum. The number survives
    // because the lower limit is enforced at OK and not on a unit change.
    EXPECT_EQ(dlg->TimeNs(), 10000);
}

TEST_F(TrigTimeoutTest, AFourChannelLabelShowsOneDigitAndMoreTurnsRed)
{
    StoreSetting(10, 10000, 2, "NIB");
    auto dlg = Open();
    EXPECT_EQ(Form(*dlg).cbChLabelSel->currentText(), "NIB");
    // Four channels need one hex digit, so the stored 10 is shown as A with the h suffix.
    EXPECT_EQ(Form(*dlg).edChValue->text(), "Ah");
    EXPECT_TRUE(Form(*dlg).edChValue->isVisible());
    EXPECT_EQ(Form(*dlg).edChValue->styleSheet(), "");
    // 1Fh is 31 and needs five bits, but the label has four. Fh below is the largest value that
    // fits and clears the colour.
    TypeInto(Form(*dlg).edChValue, "1Fh");
    EXPECT_EQ(Form(*dlg).edChValue->styleSheet(), "QLineEdit { background: rgb(255, 128, 128); }");
    TypeInto(Form(*dlg).edChValue, "Fh");
    EXPECT_EQ(Form(*dlg).edChValue->styleSheet(), "");
}

TEST_F(TrigTimeoutTest, MatchOffWatchesAnyValue)
{
    auto dlg = Open();
    // With more than one channel the hex field is in use, so its enabled state can be checked
    // after Match goes off.
    ChooseItem(Form(*dlg).cbChLabelSel, "BUS");
    ASSERT_TRUE(Form(*dlg).ckMatch->isChecked());   // Match is on in a new dialog
    QTest::mouseClick(Form(*dlg).ckMatch, Qt::LeftButton);
    EXPECT_FALSE(Form(*dlg).edChValue->isEnabled());
    Ok(*dlg);
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // The same choice is stored twice: as bit 1 of the block's flags for the trigger and as the
    // byte at 164 for reopening the dialog.
    EXPECT_EQ(RecordBytes(trig)[240 + 48], 0x03);   // list present, any value
    EXPECT_EQ(RecordBytes(trig)[164], 0x01);
}

TEST_F(TrigTimeoutTest, AnUnknownStoredLabelStartsFromTheReset)
{
    // The time of 5 ms and the pass count are valid on their own. They are dropped because a
    // setting whose label can't be found is discarded as a whole.
    StoreSetting(1, 5000000, 3, "GONE");
    trig.passCount = 12;
    auto dlg = Open();
    EXPECT_EQ(Form(*dlg).edTimeValue->text(), "10.000");
    EXPECT_EQ(Form(*dlg).pbTimeUnit->text(), "us");
    // The pass count sits outside the settings block, yet the reset clears its 12 as well.
    EXPECT_EQ(Form(*dlg).spPassCount->value(), 0);
    EXPECT_EQ(dlg->Value(), 0);
}

// One input that OK has to refuse. The name becomes the suffix of the test name, so it must be
// unique and use just letters, digits and underscores.
struct RefusedCase {
    const char *name;
    const char *label;
    const char *time;
    int unit;   // presses of the unit button from "us"
};

// Adds the parameter to the ordinary fixture, so each case gets its own record, labels and
// scripted boxes.
class TrigTimeoutRefusals : public TrigTimeoutTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TrigTimeoutRefusals, OkWarnsAndChangesNothing)
{
    const RefusedCase &c = GetParam();
    // OK writes straight into the lent record, so comparing with this snapshot shows whether a
    // refusal came before the first write.
    const TrigBytes before = TrigBytes::Of(trig);
    auto dlg = Open();
    ChooseItem(Form(*dlg).cbChLabelSel, c.label);
    for (int i = 0; i < c.unit; ++i)
        QTest::mouseClick(Form(*dlg).pbTimeUnit, Qt::LeftButton);
    // Typing comes after the unit presses, so the text is read in the unit the case is about.
    TypeInto(Form(*dlg).edTimeValue, c.time);
    Ok(*dlg);
    EXPECT_TRUE(dlg->isVisible());
    // Rejected is 0 too; together with the visible dialog this means that it is still open for a
    // correction.
    EXPECT_EQ(dlg->result(), 0);
    // Stops the test here if no box came up, since the next line reads the first one.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).icon, QMessageBox::Warning);
    EXPECT_TRUE(before.Matches(trig)) << "first difference at " << before.FirstDifference(trig);
}

// Three presses lead from us through ms and s to ns, so 500 means 500 ns and misses the 1 us
// minimum. The last case has a valid time of 10 us and fails on its channel count.
INSTANTIATE_TEST_SUITE_P(Cases, TrigTimeoutRefusals,
                         ::testing::Values(RefusedCase{"below_one_us", "CLK", "500", 3},   // 500 ns
                                           RefusedCase{"zero", "CLK", "0", 0},
                                           RefusedCase{"negative", "CLK", "-3", 0},
                                           RefusedCase{"no_number", "CLK", "x", 0},
                                           RefusedCase{"forty_one_channels", "WIDE", "10", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrigTimeoutTest, WithTheChannelOffsetChannelsBelowFourAreSkipped)
{
    // Two of these channels lie below 4 and two above, so skipping and renumbering are both
    // exercised.
    labels.Add("LOW", 1, {2, 3, 4, 5});
    auto dlg = std::make_unique<LaTrigTimeout>(&trig);
    // The option is set before the record is lent, which is why this test builds its dialog by
    // hand instead of calling Open.
    dlg->SetOption(true);
    driver.Lend(*dlg, trig);
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    ChooseItem(Form(*dlg).cbChLabelSel, "LOW");
    // Ch is binary 1100. The two zero bits belong to the skipped channels 2 and 3.
    TypeInto(Form(*dlg).edChValue, "Ch");   // bits 2 and 3: channels 4 and 5, now 0 and 1
    Ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->TrigChannelList, (QList<int32_t>{0, 1}));
    CaptureEngineDriver::TakeBack(*dlg, trig);
    // The timeout block overlays the analyser's record at the same address, so the bytes are
    // viewed through the other type.
    const LaTimeoutFwBlock *block = reinterpret_cast<const LaTimeoutFwBlock *>(LaRecordOf(trig));
    // The value is packed again after the skip: bits 2 and 3 move down to 0 and 1, giving 0x03
    // instead of 0x0C.
    EXPECT_EQ(block->valueBits[0], 0x03);
    EXPECT_EQ(block->careBits[0], 0x03);
}

// The preview, read pixel by pixel: levels at 0.1 H and 0.5 H, the edge at 0.1 W, the far tick
// dashed at 0.9 W, and the texts inside their rectangles.
TEST(TimeoutPreview, DrawsTheLevelEdgeAndDimension)
{
    const QSize size(400, 100);
    const QImage high = DrawTimeoutPreview(size, 1, 1, false, 10000).toImage();
    // Demands the exact colour, which works for the lines; the antialiased text needs the looser
    // threshold used further down.
    const auto yellow = [](const QImage &img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 0); };
    EXPECT_TRUE(yellow(high, 20, 50));    // low before the edge
    EXPECT_TRUE(yellow(high, 40, 30));    // the edge at 0.1 W
    EXPECT_TRUE(yellow(high, 200, 10));   // high after it, at 0.1 H
    EXPECT_TRUE(yellow(high, 395, 10));
    EXPECT_FALSE(yellow(high, 397, 10));  // 4 pixels short of the right edge
    EXPECT_FALSE(yellow(high, 200, 50));
    EXPECT_TRUE(yellow(high, 40, 60));    // near tick, solid through the band 55-85
    EXPECT_TRUE(yellow(high, 40, 84));
    int dashed = 0;
    // The band has 31 rows, counting both ends. A solid tick would score 31 and a missing one 0,
    // so the limits below accept just a broken line.
    for (int y = 55; y <= 85; ++y)
        dashed += yellow(high, 360, y);
    EXPECT_GT(dashed, 5) << dashed;
    EXPECT_LT(dashed, 31) << dashed;

    // The value text between m and o above the low level: "Any" is as wide as the font says.
    const auto textWidth = [&](const QImage &img) {
        // With no lit pixel the result is -1 - 400 + 1 = -400, so a missing text fails the width
        // check.
        int left = 400, right = -1;
        // Rows 12 to 48 lie between the level lines at 10 and 50, so neither line is measured as
        // text.
        for (int y = 12; y < 49; ++y)
            for (int x = 50; x < 350; ++x)   // clear of the bus crossing at m
                if (qGreen(img.pixel(x, y)) > 60) {   // text is drawn antialiased
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const QImage any = DrawTimeoutPreview(size, 8, 0, true, 10000).toImage();
    // The font has to match the one the preview draws with, or the widths can't be compared.
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 9));
    // The advance includes the blank space around the letters, while the pixels measure ink, hence
    // the tolerance of 3.
    EXPECT_NEAR(textWidth(any), fm.horizontalAdvance("Any"), 3);
    const QImage bus = DrawTimeoutPreview(size, 8, 0xA5, false, 10000).toImage();
    EXPECT_NEAR(textWidth(bus), fm.horizontalAdvance("A5h"), 3);
    EXPECT_TRUE(yellow(bus, 40, 30));   // the crossing of a bus at m
    // A multi-channel value is drawn as a pair of lines, so both levels are lit at once.
    EXPECT_TRUE(yellow(bus, 200, 50) && yellow(bus, 200, 10));
}

TEST(TimeoutPreview, ValueTexts)
{
    // The digit count is the channel count divided by 4, rounded up: 4 channels give one digit and
    // 9 give three, hence 00Ah.
    EXPECT_EQ(PreviewValueText(0xA, 4, true), "Ah");
    EXPECT_EQ(PreviewValueText(0xA, 9, true), "00Ah");
    EXPECT_EQ(PreviewValueText(1, 1, false), "1");
    // Forty channels make ten digits, but the value supplies eight, so two zeros lead.
    EXPECT_EQ(PreviewValueText(-1, 40, true), "00FFFFFFFFh");   // the low 32 bits
}

} // namespace
