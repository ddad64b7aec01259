// The bench-meter window over scripted instruments and the scripted clock: which device and
// channel each reading asks for, five readings a second, the statistics and their restarts, the
// seven-segment digits, and the window without any open device.
#include "apps/scopeapp/dialogs/DvmDlg.h"
#include "apps/scopeapp/dialogs/tests/DialogPicture.h"

#include "common/format/ScopeNames.h"
#include "testing/ScriptedClock.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

// Instruments of four channels each. Like the hardware, a device asked for another channel than
// it measures answers two cleared blocks while it sets up.
class ScriptedDvm final : public DvmHardware
{
public:
    ScriptedDvm(int devices, int channelsPerDevice) : devices(devices), perDevice(channelsPerDevice) {}
    int GetChannelCount() override { return devices * perDevice; }
    int GetDeviceCount() override { return devices; }
    // The block is both question and answer: the caller puts the wanted channel in iChannel, and
    // the reply overwrites the rest. With settling on, a new device and channel pair sets
    // setupLeft to 2 and the same call already uses one, so that request and the next get cleared
    // blocks with both valid flags 0. The call still returns true for them.
    bool GetDeviceData(int dev, uint32_t id, void *out) override
    {
        EXPECT_EQ(id, kDvmResultId);
        auto *r = static_cast<DVM_RESULT *>(out);
        asked.emplace_back(dev, r->iChannel);
        if (settling && (dev != measuring.first || r->iChannel != measuring.second)) {
            measuring = {dev, r->iChannel};
            setupLeft = 2;
        }
        // The channel is saved first because the next line clears the whole block, the request
        // included.
        const int channel = r->iChannel;
        *r = DVM_RESULT{};
        r->iDevice = dev;
        r->iChannel = channel;
        if (setupLeft > 0) {
            --setupLeft;
            return true;
        }
        // count() is asked first so that looking up an unscripted channel adds no entry to the
        // map; such a channel reads a valid 0 V.
        const double v = values.count({dev, channel}) ? values[{dev, channel}] : 0.0;
        // DC, AC and mean come out as v, v / 2 and -v, so a test can tell from the number which
        // mode was read.
        r->dbRmsDC = v;
        r->dbRmsAC = v / 2;
        r->dbMean = -v;
        r->dbFrequency = 1000.0;
        r->fDataValid = 1;
        r->fFreqValid = 1;
        return true;
    }
    int devices, perDevice;
    bool settling = false;
    // No real pair equals -1, -1, so with settling on the very first request counts as a channel
    // change too.
    std::pair<int, int> measuring{-1, -1};
    int setupLeft = 0;
    std::map<std::pair<int, int>, double> values;
    // Each request in order, those answered with a cleared block included.
    std::vector<std::pair<int, int>> asked;
};

// The statistics are static in DvmDlg and outlive a window, so they are dropped before and after
// each test; otherwise counts would carry over from one test to the next.
class DvmWindow : public ::testing::Test
{
protected:
    void SetUp() override { DvmDlg::ForgetStatistics(); }
    void TearDown() override { DvmDlg::ForgetStatistics(); }
    ScriptedClock clock;
};

// The lit segments of the five visible cells, read back from the picture.
QString ReadDigits(const QImage &image)
{
    struct Probe
    {
        int x, y;
    };
    // top, middle, bottom, upper left, lower left, upper right, lower right
    const Probe segments[7] = {{25, 2}, {25, 47}, {10, 90}, {2, 25}, {2, 68}, {47, 25}, {47, 68}};
    const Probe point{22, 85};
    // The bits follow the order of the probes, with the top segment in bit 6 and the lower right
    // in bit 0. The digit 1 lights the two right segments only, which gives 0b0000011.
    const unsigned char digits[10] = {0b1011111, 0b0000011, 0b1110110, 0b1110011, 0b0101011,
                                      0b1111001, 0b1111101, 0b1000011, 0b1111111, 0b1111011};
    QString text;
    for (int cell = 0; cell < 5; ++cell) {
        // A cell is 60 pixels wide, so five of them fill the 300 pixel picture. A probe counts as
        // lit when its brightness is above 100.
        const auto lit = [&](Probe p) { return QColor(image.pixel(cell * 60 + p.x, p.y)).value() > 100; };
        unsigned char mask = 0;
        for (int i = 0; i < 7; ++i)
            if (lit(segments[i]))
                mask |= 1u << (6 - i);
        // The decimal point takes a cell of its own, so it is looked for only where no segment is
        // lit.
        if (mask == 0)
            text += lit(point) ? "." : " ";
        else if (mask == 0b0100000)
            text += "-";
        else {
            // A pattern that matches no digit becomes "?", so a badly drawn cell fails the
            // comparison instead of passing as a blank.
            int d = 0;
            while (d < 10 && digits[d] != mask)
                ++d;
            text += d < 10 ? QChar('0' + d) : QChar('?');
        }
    }
    return text.trimmed();
}

TEST_F(DvmWindow, SevenSegmentDigitsTable)
{
    struct Case
    {
        double v;
        const char *shown;
    };
    // Sign and point each use one of the five cells, and digits that don't fit are cut, not
    // rounded: 12.3456 shows "12.34" where rounding would give "12.35". NaN and infinity leave all
    // cells dark, which trims to an empty text.
    const Case cases[] = {{1.23456, "1.234"}, {-0.5, "-0.50"}, {0, "0.000"}, {12.3456, "12.34"},
                          {-123.4, "-123."}, {1500.0, "1500."}, {std::numeric_limits<double>::quiet_NaN(), ""},
                          {std::numeric_limits<double>::infinity(), ""}};
    for (const Case &c : cases) {
        const QPixmap p = DvmDlg::SevenSegmentPixmap(c.v, QColor(255, 255, 0));
        ASSERT_EQ(p.size(), QSize(300, 100));
        EXPECT_EQ(ReadDigits(p.toImage()), QLatin1String(c.shown)) << c.v;
    }
}

TEST_F(DvmWindow, ChannelItemsNameDeviceAndChannel)
{
    ScriptedDvm hw(2, 4);
    auto *d = new DvmDlg(&hw);
    ASSERT_EQ(d->cbChannel->count(), 8);
    EXPECT_EQ(d->cbChannel->itemText(5), QStringLiteral("CH 6"));
    EXPECT_EQ(d->cbChannel->itemData(5, Qt::ForegroundRole).value<QColor>(), dso::ChannelColor(5));
    EXPECT_EQ(d->cbDvmType->itemText(2), QStringLiteral("MEAN"));
    // The mode number is the item's data, not its index: item 2 carries 3.
    EXPECT_EQ(d->cbDvmType->itemData(2).toInt(), 3);
    EXPECT_TRUE(d->bnStart->isHidden());
    // The construction read channel item 0 once.
    ASSERT_EQ(hw.asked.size(), 1u);
    EXPECT_EQ(hw.asked.back(), std::make_pair(0, 0));
    struct Case
    {
        int item, dev, channel;
    };
    // The running item number splits by four channels per device: item 5 is device 5 / 4 = 1,
    // channel 5 % 4 = 1. Each case differs from the item before it, since setting the same index
    // again would send no signal.
    for (const Case &c : {Case{5, 1, 1}, Case{3, 0, 3}, Case{4, 1, 0}, Case{7, 1, 3}}) {
        d->cbChannel->setCurrentIndex(c.item);
        EXPECT_EQ(hw.asked.back(), std::make_pair(c.dev, c.channel)) << c.item;
    }
    delete d;
}

TEST_F(DvmWindow, FiveReadingsASecondThroughTheClock)
{
    ScriptedDvm hw(1, 4);
    hw.values[{0, 0}] = 1.25;
    QPointer<DvmDlg> d = new DvmDlg(&hw);
    hw.asked.clear();
    // Nothing at 199 ms, the first reading at 200 ms and the fifth at 1000 ms pin the interval to
    // 200 ms.
    clock.advance(199);
    EXPECT_EQ(hw.asked.size(), 0u);
    clock.advance(1);
    EXPECT_EQ(hw.asked.size(), 1u);
    clock.advance(800);
    EXPECT_EQ(hw.asked.size(), 5u);
    EXPECT_EQ(d->lbUnit->text(), QStringLiteral("V"));
    EXPECT_EQ(d->lbFreqCnter->text(), QStringLiteral("Frequency:\t1 kHz"));
    EXPECT_EQ(d->lbInfo->text(), QStringLiteral("Max.\t1.25 V\r\nMin.\t1.25 V\r\nAvg.\t1.25 V"));
    EXPECT_EQ(d->lbUnit->palette().color(QPalette::WindowText), dso::ChannelColor(0));
    // Closed, the window goes, and so do its readings.
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    clock.advance(1000);
    EXPECT_EQ(hw.asked.size(), 5u);
}

TEST_F(DvmWindow, StatisticsRestartOnChannelModeAndRefresh)
{
    ScriptedDvm hw(2, 4);
    hw.values[{0, 0}] = 1.0;
    hw.values[{0, 1}] = 2.0;
    auto *d = new DvmDlg(&hw);
    clock.advance(200);
    hw.values[{0, 0}] = 3.0;
    clock.advance(200);
    DvmDlg::Statistics s = DvmDlg::CurrentStatistics();
    // The reading made on construction is not in the count: the two ticks read 1.0 and 3.0, which
    // gives a count of 2 and an average of 2.0.
    EXPECT_EQ(s.count, 2);
    EXPECT_DOUBLE_EQ(s.maximum, 3.0);
    EXPECT_DOUBLE_EQ(s.minimum, 1.0);
    EXPECT_DOUBLE_EQ(s.sum / s.count, 2.0);
    // Another mode: AC RMS is half the value here.
    d->cbDvmType->setCurrentIndex(1);
    clock.advance(200);
    s = DvmDlg::CurrentStatistics();
    // A count of 1 after a full tick shows that the mode change took no counted reading itself,
    // unlike the channel change below.
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.mode, 2);
    EXPECT_DOUBLE_EQ(s.maximum, 1.5);
    // Another channel: at once, not at the next tick.
    d->cbChannel->setCurrentIndex(1);
    s = DvmDlg::CurrentStatistics();
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.channel, 1);
    // The AC mode still applies, so channel 1 with its 2.0 reads 1.0.
    EXPECT_DOUBLE_EQ(s.maximum, 1.0);
    clock.advance(200);
    EXPECT_EQ(DvmDlg::CurrentStatistics().count, 2);
    // Refresh starts again from the value shown.
    QTest::mouseClick(d->bnRefresh, Qt::LeftButton);
    s = DvmDlg::CurrentStatistics();
    EXPECT_EQ(s.count, 1);
    delete d;
    // The statistics outlive the window: a new one on channel 0, DC RMS restarts them, and one on
    // the same channel and mode continues.
    hw.values[{0, 1}] = 2.0;
    auto *again = new DvmDlg(&hw);
    clock.advance(200);
    EXPECT_EQ(DvmDlg::CurrentStatistics().channel, 0);
    EXPECT_EQ(DvmDlg::CurrentStatistics().count, 1);
    delete again;
    // The window before left channel 0 and the first mode with a count of 1, so the same choice
    // goes on to 2.
    auto *third = new DvmDlg(&hw);
    clock.advance(200);
    EXPECT_EQ(DvmDlg::CurrentStatistics().count, 2);
    delete third;
}

TEST_F(DvmWindow, AChannelChangeShowsZeroTwiceAndTheMinimumStaysZeroUntilRefresh)
{
    ScriptedDvm hw(1, 4);
    hw.settling = true;
    hw.values[{0, 0}] = 0.8;
    hw.values[{0, 2}] = 0.8;
    auto *d = new DvmDlg(&hw); // the first request: set-up
    clock.advance(200);        // the second: set-up
    EXPECT_EQ(d->lbFreqCnter->text(), QStringLiteral("Frequency:\t---"));
    EXPECT_EQ(ReadDigits(d->lbDVM->pixmap(Qt::ReturnByValue).toImage()), QStringLiteral("0.000"));
    clock.advance(200);
    EXPECT_EQ(ReadDigits(d->lbDVM->pixmap(Qt::ReturnByValue).toImage()), QStringLiteral("0.800"));
    d->cbChannel->setCurrentIndex(2);
    clock.advance(200);
    EXPECT_EQ(d->lbFreqCnter->text(), QStringLiteral("Frequency:\t---"));
    // The channel change took the first cleared block and the tick after it the second, so these
    // two ticks are the first to read 0.8. The cleared blocks were counted as 0 V, which keeps the
    // minimum at zero.
    clock.advance(400);
    DvmDlg::Statistics s = DvmDlg::CurrentStatistics();
    EXPECT_EQ(s.channel, 2);
    EXPECT_DOUBLE_EQ(s.minimum, 0.0);
    EXPECT_DOUBLE_EQ(s.maximum, 0.8);
    EXPECT_TRUE(d->lbInfo->text().contains(QStringLiteral("Min.\t0 V")));
    QTest::mouseClick(d->bnRefresh, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(DvmDlg::CurrentStatistics().minimum, 0.8);
    delete d;
}

TEST_F(DvmWindow, TheCountStopsAtOneMillionAndTheAverageFollowsSlowly)
{
    DvmDlg::Statistics s = DvmDlg::CountReading(0, 1, 1.0, false);
    // With the call above this makes kMaxCount + 10 readings, ten more than the count may show.
    for (int i = 1; i < DvmDlg::kMaxCount + 10; ++i)
        s = DvmDlg::CountReading(0, 1, 1.0, false);
    EXPECT_EQ(s.count, DvmDlg::kMaxCount);
    // Past the limit the sum must stop growing with the count: ten extra readings of 1.0 simply
    // added would give about 1.00001, outside the tolerance.
    EXPECT_NEAR(s.sum / s.count, 1.0, 1e-6);
    s = DvmDlg::CountReading(0, 1, 2.0, false);
    EXPECT_EQ(s.count, DvmDlg::kMaxCount);
    // At a count of one million, a reading of 2.0 moves an average of 1.0 by (2 - 1) / 1000000.
    // The tolerance is a tenth of that step, so an average that did not move fails.
    EXPECT_NEAR(s.sum / s.count, 1.0 + 1e-6, 1e-7);
}

TEST_F(DvmWindow, WithoutAnOpenDeviceNothingIsRead)
{
    ScriptedDvm hw(0, 4);
    auto *d = new DvmDlg(&hw);
    clock.advance(1000);
    EXPECT_TRUE(hw.asked.empty());
    EXPECT_EQ(d->lbDVM->text(), QStringLiteral("---"));
    EXPECT_EQ(d->lbFreqCnter->text(), QStringLiteral("Frequency:\t---"));
    EXPECT_FALSE(DvmDlg::CurrentStatistics().any);
    delete d;
    // A null controller is no device either.
    auto *none = new DvmDlg(static_cast<DsoHwCtrl *>(nullptr));
    clock.advance(400);
    EXPECT_EQ(none->lbDVM->text(), QStringLiteral("---"));
    delete none;
}

TEST_F(DvmWindow, Picture)
{
    ScriptedDvm hw(1, 4);
    hw.values[{0, 1}] = 1.23456;
    auto *d = new DvmDlg(&hw);
    d->cbChannel->setCurrentIndex(1);
    // Three readings, so the picture shows filled statistics.
    clock.advance(600);
    dialogpicture::Save(*d, "voltmeter.png");
    delete d;
}

} // namespace
