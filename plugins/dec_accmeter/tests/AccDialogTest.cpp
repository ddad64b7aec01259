// The accelerometer's device tables walked as a table, and its settings dialog in the test
// process, driven with QTest: a fresh block opens with the Default values, OK writes exactly the
// dialog's words (whole-block compare), Default then Cancel and Cancel write only the result
// word, the full-scale list skips reserved codes.
#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_accmeter/AccTables.h"
#include "plugins/dec_accmeter/DigitalValueCurve.h"
#include "plugins/dec_accmeter/VexorDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Acc;

namespace {

// Counts a register map's rows up to the closing row whose name is null. The count excludes that
// row, and a map without it would send the loop past the end of the array.
int mapRows(const AccRegister *map)
{
    int n = 0;
    while (map[n].name)
        ++n;
    return n;
}

// Compares the whole block byte by byte, so a field the dialog touched unexpectedly fails the test
// even if no check names it. Callers copy the block before the dialog opens and change only the
// fields they expect to differ. The message prints the words in hexadecimal and the result in
// decimal.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << " display " << got.dwFlags << std::dec
        << " result " << got.iDlgResult;
}

} // namespace

TEST(AccTables, ModelsAndRegisterMaps)
{
    // One expected model. An xl of -1 marks a model without low-byte output registers; scales is
    // indexed by the full-scale code, and a 0 in it is a reserved code.
    struct Row {
        const char *name;
        int32_t xl, scaleRegister, shift;
        uint32_t mask;
        std::vector<int32_t> scales;
        int mapRows;
    };
    // The order matters: a row's position is the model number stored from bit 12 of settings word
    // 1, and the lookups further down index the models by it.
    const Row rows[kAccModelCount] = {
        {"AIS326DQ", 0x28, 0x21, 7, 1, {2, 6}, 31},
        {"AIS328DQ", 0x28, 0x23, 4, 3, {2, 4, 0, 8}, 23},
        {"H3LIS331DL", 0x28, 0x23, 4, 3, {100, 200, 0, 400}, 23},
        {"LIS2DH", 0x28, 0x23, 4, 3, {2, 4, 8, 16}, 38},
        {"LIS2DM", -1, 0x23, 4, 3, {2, 4, 8, 16}, 36},
        {"LIS3DH", 0x28, 0x23, 4, 3, {2, 4, 8, 16}, 36},
        {"LIS3DSH", 0x28, 0x23, 3, 7, {2, 4, 8, 16}, 62},
        {"LIS3LV02DL", 0x28, 0x21, 7, 1, {2, 6}, 31},
        {"LIS33DE", -1, 0x20, 5, 1, {2, 8}, 11},
        {"LIS35DE", -1, 0x20, 5, 1, {2, 8}, 23},
        {"LIS302DL", -1, 0x20, 5, 1, {2, 8}, 24},
        {"LIS331DL", -1, 0x20, 5, 1, {2, 8}, 24},
        {"LIS331DLH", 0x28, 0x23, 4, 3, {2, 4, 0, 8}, 23},
        {"LIS331DLM", -1, 0x23, 4, 3, {2, 4, 0, 8}, 20},
        {"LIS331HH", 0x28, 0x23, 4, 3, {6, 12, 0, 24}, 22},
    };
    for (int i = 0; i < kAccModelCount; ++i) {
        SCOPED_TRACE(rows[i].name);
        const AccModel &m = kAccModels[i];
        EXPECT_STREQ(m.name, rows[i].name);
        EXPECT_EQ(m.outputs[0], rows[i].xl);
        EXPECT_EQ(m.outputs[1], 0x29);
        EXPECT_EQ(m.outputs[3], 0x2B);
        EXPECT_EQ(m.outputs[5], 0x2D);
        // The X and Z low bytes are present or absent together, so the expected value follows from
        // xl.
        EXPECT_EQ(m.outputs[4], rows[i].xl < 0 ? -1 : 0x2C);
        EXPECT_EQ(m.scaleRegister, rows[i].scaleRegister);
        EXPECT_EQ(m.scaleShift, rows[i].shift);
        EXPECT_EQ(m.scaleMask, rows[i].mask);
        // Fatal on a mismatch, because the loop below indexes the expected scales by the model's
        // own count.
        ASSERT_EQ(m.scaleCodes, int(rows[i].scales.size()));
        for (int c = 0; c < m.scaleCodes; ++c)
            EXPECT_EQ(FullScaleOf(m, uint32_t(c)), rows[i].scales[size_t(c)]) << c;
        // The first code past the table gives 0, the same answer as a reserved code.
        EXPECT_EQ(FullScaleOf(m, uint32_t(m.scaleCodes)), 0);
        EXPECT_EQ(mapRows(m.map), rows[i].mapRows);
        // Every output register has a name in the chip's map.
        for (int32_t r : m.outputs)
            if (r >= 0)
                EXPECT_STRNE(RegisterNameOf(m, uint32_t(r)), "Reserved") << r;
    }
    // Shared maps.
    EXPECT_EQ(kAccModels[10].map, kAccModels[11].map);
    // Compares addresses, not contents: models 1, 2 and 12 must point at one and the same map.
    EXPECT_EQ(kAccModels[1].map, kAccModels[2].map);
    EXPECT_EQ(kAccModels[1].map, kAccModels[12].map);
    // Lookups: first match, "Reserved" when absent, the two-address rows never match an address.
    EXPECT_STREQ(RegisterNameOf(kAccModels[14], 0x2E), "Reserved");
    EXPECT_STREQ(RegisterNameOf(kAccModels[0], 0x0F), "WHO_AM_I");
    // The same address can have another name on another chip, so the lookup has to go through the
    // model's own map.
    EXPECT_STREQ(RegisterNameOf(kAccModels[6], 0x20), "CTRL_REG4");
    EXPECT_STREQ(RegisterNameOf(kAccModels[6], 0x40), "Reserved");
    EXPECT_STREQ(RegisterNameOf(kAccModels[9], 0x31), "FF_WU_SRC_1 (ack1)");
    EXPECT_STREQ(RegisterNameOf(kAccModels[4], 0x29), "OUT_X");
}

TEST(AccDialog, AFreshBlockOpensWithTheDefaultValuesAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->wDecoderFlags = 0;
    // Model 3 (0x3000 >> 12) is stored, yet the dialog must open on model 0: with the decoder
    // flags at 0 the stored words are ignored.
    cfg->dwSettings[1] = 0x3000;
    const _PLUGINCFG before = *cfg;
    CVexorDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "AccMeter Settings");
    EXPECT_EQ(dialog.Model()->count(), 15);
    EXPECT_EQ(dialog.Model()->currentText(), "AIS326DQ");
    EXPECT_EQ(dialog.FullScale()->currentText(), "2");
    EXPECT_TRUE(dialog.AdvancedDecode()->isChecked());
    EXPECT_FALSE(dialog.Plot()->isChecked());
    // The axis boxes are disabled while the plot is off but keep their check marks, as the Z box
    // shows.
    EXPECT_FALSE(dialog.Axis(0)->isEnabled());
    EXPECT_TRUE(dialog.Axis(2)->isChecked());
    EXPECT_EQ(dialog.Colours()->Index(0), 1);
    EXPECT_EQ(dialog.Colours()->Index(3), 4);
    EXPECT_EQ(dialog.Before()->value(), 1);
    EXPECT_EQ(dialog.Channels()->Value(3), 3);
    // The picture is only kept for a look; no check depends on it.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    out.mkpath(".");
    dialog.grab().save(out.filePath("accmeter_settings.png"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(AccDialog, OkWritesTheWordsAndDefaultThenCancelLeavesThem)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    // With this flag set the dialog shows the block's stored words instead of the defaults.
    cfg->wDecoderFlags = 0x10;
    // AIS328DQ with full-scale code 3 ("8", the third item: code 2 is reserved), SDI falling,
    // the plot with Y only, average on, N- 2, N+ 4, range cursor A to cursor B.
    cfg->dwSettings[0] = 3u | 4u << 4 | 2u << 8 | 4u << 16;
    // Adds up to 0x13D2: 2 is SDI falling, 0x10 the Y box, 0x40 the plot, 0x80 advanced decoding,
    // 3 << 8 the scale code and 1 << 12 the model.
    cfg->dwSettings[1] = 2u | 0x10u | 0x40u | 0x80u | 3u << 8 | 1u << 12;
    cfg->dwSettings[2] = 6u | 7u << 4 | 8u << 8 | 9u << 12;
    cfg->wDecoderFlags |= 0x20;
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = 4 + i;
    {
        const _PLUGINCFG before = *cfg;
        CVexorDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.Model()->currentText(), "AIS328DQ");
        ASSERT_EQ(dialog.FullScale()->count(), 3);
        EXPECT_EQ(dialog.FullScale()->currentText(), "8");
        EXPECT_EQ(dialog.SdiEdge()->currentText(), "Falling");
        EXPECT_EQ(dialog.Channels()->Value(0), 4);
        // Default changes the controls only; the block must still equal the copy taken before the
        // dialog opened.
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Model()->currentText(), "AIS326DQ");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
    {
        const _PLUGINCFG before = *cfg;
        CVexorDlg dialog(cfg.get());
        dialog.show();
        // Unchecking advanced decoding keeps the average box's state, and OK stores it.
        QTest::mouseClick(dialog.AdvancedDecode(), Qt::LeftButton);
        EXPECT_FALSE(dialog.Average()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        // Only the advanced bit goes, 0x13D2 becoming 0x1352. The average flag stays in the
        // expected copy although its box is disabled.
        expected.dwSettings[1] &= ~0x80u;
        // The plot is still on, so OK also raises the curve request.
        expected.dwFlags |= kCurveRequest;
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
    }
    {
        // With the plot off the curve request goes; a model change refills the scale list.
        CVexorDlg dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.Plot(), Qt::LeftButton);
        dialog.Model()->setCurrentIndex(14);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends
        // it by hand.
        emit dialog.Model()->activated(14);
        EXPECT_EQ(dialog.FullScale()->count(), 3);
        EXPECT_EQ(dialog.FullScale()->itemText(2), "24");
        dialog.FullScale()->setCurrentIndex(2);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwFlags & kCurveRequest, 0u);
        EXPECT_EQ(ModelIndex(cfg.get()), 14u);
        // The scale's code is stored, not its place in the list: LIS331HH has 6, 12, reserved, 24,
        // so item 2 is code 3.
        EXPECT_EQ(ScaleCode(cfg.get()), 3u);
    }
}

TEST(AccCurveTimes, MarksAtOneMegahertz)
{
    // At 1 MHz a sample is one microsecond: 500 already reads as 0.5 ms and 2000 as 0.002 s, while
    // 1000 stays 1 ms. A negative distance keeps its sign, and each text ends in a space.
    struct Case {
        int64_t samples;
        const char *text;
    } const cases[] = {{500, "0.5ms "}, {2000, "0.002s "}, {0, "0us "}, {1000, "1ms "}, {-500, "-0.5ms "}};
    for (const Case &c : cases)
        EXPECT_EQ(CDigitalValueCurve::FormatTime(c.samples, 1000000), c.text) << c.samples;
    // Below a megahertz a zero distance is milliseconds.
    EXPECT_EQ(CDigitalValueCurve::FormatTime(0, 1000), "0ms ");
}
