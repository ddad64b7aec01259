// The line decoding dialog in the test process, and the shared pieces it is made of: the rate
// texts, the unit estimate, the drawn example of each code.
#include "plugins/dec_linedecode/DecodeDlg.h"
#include "plugins/dec_linedecode/LineDecodeSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/LineCodePicture.h"
#include "plugins/framework/engines/linecode/LineCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    cfg->dwSize = sizeof(_PLUGINCFG);
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(LineRateText, ReadAsNumberThenScaled)
{
    struct Case {
        const char *text;
        int32_t want;
    } const cases[] = {
        {"2.5M", 2500000}, {"250k", 250000}, {"500k", 500000}, {"9600", 9600}, {"1 m", 1000000},
        {"2 MHz", 2000000}, {"44.10 KHz", 44100}, {"12345 Hz", 12345}, {"  7", 7}, {"abc", 0}, {"", 0},
        {"1e3", 1000}, {"99999M", INT32_MAX}, {"-5", -5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DataRateText::LineRate(c.text), c.want) << c.text;
}

TEST(LineRateText, ShownInTheLargestFittingUnit)
{
    struct Case {
        int32_t rate;
        const char *want;
    } const cases[] = {
        {0, "1 MHz"}, {-3, "1 MHz"}, {1000000, "1 MHz"}, {1250000, "1.25 MHz"}, {1234567, "1234567 Hz"},
        {44100, "44.10 KHz"}, {12345, "12345 Hz"}, {9000, "9 KHz"}, {999, "999 Hz"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DataRateText::LineRateText(c.rate), c.want) << c.rate;
}

TEST(LineUnit, MostFrequentDistanceDividedByTheShortestFrequentOne)
{
    struct Case {
        std::vector<int64_t> distances, counts;
        int64_t changes;
        bool halfShortest;
        int64_t want;
    } const cases[] = {
        {{10, 20}, {50, 60}, 111, false, 10},  // M = 20, c = 2
        {{10, 20}, {60, 50}, 111, false, 10},  // M = 10
        {{10, 20}, {50, 60}, 111, true, 5},    // half the shortest frequent distance
        // Modified Miller's pauses of two REQA frames at 1 GS/s: one bit (2 units) 4 times, one and
        // a half bits 8 times, the gap between the frames: the unit is half a bit, not half of the
        // most frequent one and a half bits.
        {{9440, 14160, 200000}, {4, 8, 1}, 14, true, 4720},
        {{14160, 9440, 18880}, {80, 60, 10}, 151, true, 4720}, // longer data: so too
        {{30, 10}, {10, 10}, 200, true, 15},   // nothing frequent: half the most frequent one
        {{20, 10}, {60, 60}, 121, false, 10},  // ties: the first in table order
        {{30, 10}, {100, 5}, 106, false, 30},  // 10 is too rare to count
        {{30, 10}, {10, 10}, 200, false, 30},  // M itself too rare: no divisor
        {{}, {}, 0, false, 1},                 // no distance at all
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineCode::UnitFromDistances(c.distances.data(), c.counts.data(), int64_t(c.distances.size()),
                                              c.changes, c.halfShortest),
                  c.want);
}

TEST(LineCodePicture, EveryCodeHasItsLine)
{
    using P = LineCodePicture;
    // 1 0 1 1 0 0 0 0 as half cells.
    EXPECT_EQ(P::HalfCells(P::kNrziOne), (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(P::HalfCells(P::kManchesterThomas), (std::vector<int>{1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(P::HalfCells(P::kAmiHdb3), (std::vector<int>{1, 1, 0, 0, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(P::HalfCells(P::kMlt3), (std::vector<int>{1, 1, 1, 1, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    for (int code = 0; code < P::kCodeCount; ++code)
        EXPECT_EQ(P::HalfCells(code).size(), 16u) << code;
}

class DecodeDlgTest : public ::testing::Test
{
protected:
    std::unique_ptr<_PLUGINCFG> cfg = block();
};

TEST_F(DecodeDlgTest, OpensOnTheStoredSettings)
{
    cfg->iChannelMap[0] = 3;
    cfg->dwSettings[0] = 0x21;
    cfg->dwSettings[1] = 0x4 | 0x20 | 0x80;
    cfg->dwSettings[2] = 1250000;
    DecodeDlg dlg(cfg.get());
    EXPECT_EQ(dlg.Channel()->Value(0), 3);
    EXPECT_EQ(dlg.Range()->FromIndex(), 1u);
    EXPECT_EQ(dlg.Range()->ToIndex(), 2u);
    EXPECT_EQ(dlg.Codes()->count(), 9);
    EXPECT_EQ(dlg.Codes()->currentText(), "Differential Manchester");
    EXPECT_EQ(dlg.Picture()->Code(), LineCodePicture::kDifferentialManchester);
    EXPECT_TRUE(dlg.ShowUnknown()->isChecked());
    EXPECT_FALSE(dlg.ShowBus()->isChecked());
    EXPECT_FALSE(dlg.AutoRate()->isChecked());
    EXPECT_TRUE(dlg.Rate()->isEnabled());
    EXPECT_EQ(dlg.Rate()->text(), "1.25 MHz");
    EXPECT_TRUE(dlg.DefaultButton()->isHidden());
}

TEST_F(DecodeDlgTest, TheCodeListSwapsThePicture)
{
    DecodeDlg dlg(cfg.get());
    dlg.show();
    const QImage before = dlg.Picture()->grab().toImage();
    dlg.Codes()->setCurrentIndex(8);
    EXPECT_EQ(dlg.Picture()->Code(), LineCodePicture::kManchesterIeee) << "NRZ-Space shows the IEEE picture";
    dlg.Codes()->setCurrentIndex(2);
    EXPECT_EQ(dlg.Picture()->Code(), LineCodePicture::kManchesterThomas);
    const QImage after = dlg.Picture()->grab().toImage();
    EXPECT_NE(before, after);
    dlg.Codes()->setCurrentIndex(3);
    if (const char *out = std::getenv("JX_DIALOG_PNG"))
        dlg.grab().save(QString::fromLocal8Bit(out));
    dlg.AutoRate()->setChecked(false);
    EXPECT_TRUE(dlg.Rate()->isEnabled());
    dlg.AutoRate()->setChecked(true);
    EXPECT_FALSE(dlg.Rate()->isEnabled());
}

// Modified Miller's entered rate is read as twice the samples of its unit, half a bit: a bit rate
// is entered four times. While it is chosen the dialog says so below the data rate; the words it
// stores are the rate typed, as ever.
TEST_F(DecodeDlgTest, ModifiedMillerSaysHowItsRateIsEntered)
{
    cfg->dwSettings[1] = 7 | 0x80;
    cfg->dwSettings[2] = 424000;
    DecodeDlg dlg(cfg.get());
    dlg.show();
    QLabel *hint = nullptr;
    for (QLabel *label : dlg.findChildren<QLabel *>())
        if (label->text().contains("4 x the bit rate"))
            hint = label;
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(dlg.Rate()->text(), "424 KHz");
    dlg.Codes()->setCurrentIndex(2);
    EXPECT_FALSE(hint->isVisible());
    dlg.Codes()->setCurrentIndex(7);
    EXPECT_TRUE(hint->isVisible());
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[1], 7u | 0x80u);
    EXPECT_EQ(cfg->dwSettings[2], 424000u);

    DecodeDlg other(cfg.get());
    other.Codes()->setCurrentIndex(0);
    other.show();
    for (QLabel *label : other.findChildren<QLabel *>()) {
        if (label->text().contains("4 x the bit rate")) {
            EXPECT_FALSE(label->isVisible()) << "only for Modified Miller";
        }
    }
}

TEST_F(DecodeDlgTest, OkWritesTheWords)
{
    cfg->dwFlags = 0x8123;
    cfg->dwSettings[3] = 0xABCD;
    _PLUGINCFG before = *cfg;
    DecodeDlg dlg(cfg.get());
    dlg.Channel()->SetValue(0, 5);
    dlg.Range()->From()->setCurrentIndex(2);
    dlg.Range()->To()->setCurrentIndex(1);
    dlg.Codes()->setCurrentIndex(6);
    dlg.ShowBus()->setChecked(true);
    dlg.AutoRate()->setChecked(false);
    dlg.Rate()->setText("2.5M");
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    before.iChannelMap[0] = 5;
    before.dwSettings[0] = 0x12;
    before.dwSettings[1] = 6 | 0x40 | 0x80;
    before.dwSettings[2] = 2500000;
    before.dwFlags = 0x0123;
    before.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << "exactly the dialog's words";

    // "Show Bus" off leaves the display flags at exactly 0x8000.
    DecodeDlg again(cfg.get());
    again.ShowBus()->setChecked(false);
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwFlags, 0x8000u);
}

TEST_F(DecodeDlgTest, CancelWritesOnlyTheResult)
{
    _PLUGINCFG before = *cfg;
    DecodeDlg dlg(cfg.get());
    dlg.Codes()->setCurrentIndex(4);
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}
