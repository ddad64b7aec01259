// The humidity and temperature sensor settings dialog in the test process, driven with QTest:
// an unconfirmed block opens with the defaults and AM2120's locked timing, OK writes exactly its
// words, a typed timing past 65535 is kept at 65535, a preset shows its row and calculation
// type, Default leaves the tolerance, Cancel writes only the result word.
#include "plugins/dec_htsensor/HTSensorDlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kConfirmed = 0x01000000;

// The indices come in the order of word 0's colour nibbles, lowest first: 0x00D90B15 reads as 5,
// 1, 11, 0, 9, 13.
std::vector<int> colours(const HTSensorDlg &d)
{
    std::vector<int> c;
    for (int p = 0; p < 6; ++p)
        c.push_back(d.Colours()->Index(p));
    return c;
}

// The sixteen edits as "min/max" texts.
std::vector<QString> timing(const HTSensorDlg &d)
{
    std::vector<QString> t;
    for (int k = 0; k < 8; ++k)
        t.push_back(d.MinEdit(k)->text() + "/" + d.MaxEdit(k)->text());
    return t;
}

// Formats number pairs exactly as timing() does, so that expected and shown rows compare as text.
std::vector<QString> rows(std::vector<std::pair<int, int>> values)
{
    std::vector<QString> t;
    for (const auto &v : values)
        t.push_back(QString("%1/%2").arg(v.first).arg(v.second));
    return t;
}

// The pairs are minimum and maximum in microseconds, in the phase order of words 2 to 9: start low
// and high, echo low and high, bit low, 0 high, 1 high, end low.
const std::vector<QString> kAm2120 = rows({{1000, 20000}, {10, 200}, {75, 85}, {75, 85}, {48, 55}, {22, 30}, {68, 75}, {45, 55}});
const std::vector<QString> kDht11 = rows({{18000, 30000}, {10, 20}, {81, 85}, {85, 88}, {52, 56}, {23, 27}, {68, 74}, {52, 56}});

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    // The whole block is compared, so a stray write to a field that the message does not print
    // fails too. The hex format stays on for all the printed values.
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " word9 " << got.dwSettings[9] << " map " << got.iChannelMap[0] << " flags "
        << got.wDecoderFlags << " result " << got.iDlgResult;
}

// True only if all eight rows are locked; a false result proves no more than that one of them is
// open.
bool locked(const HTSensorDlg &d)
{
    for (int k = 0; k < 8; ++k) {
        if (!d.MinEdit(k)->isReadOnly() || !d.MaxEdit(k)->isReadOnly())
            return false;
        // Read-only text alone would not stop the spin box from stepping, so its range must also
        // have shrunk to the one value shown.
        if (d.MaxSpin(k)->minimum() != d.MaxSpin(k)->maximum() ||
            d.MaxSpin(k)->maximum() != d.MaxEdit(k)->text().toInt())
            return false;
    }
    return true;
}

} // namespace

TEST(HtSensorDialog, UnconfirmedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    cfg->dwSettings[0] = 0x12345678;
    // Read as confirmed, 0x37 would select model 3 (DHT11); without bit 24 the dialog must show
    // AM2120 instead.
    cfg->dwSettings[1] = 0x00000037; // not confirmed
    cfg->dwSettings[12] = 0x1234;    // not the dialog's
    cfg->wDecoderFlags = 0;
    // Copied before the dialog is constructed, so a write made while it opens would show in the
    // final comparison as well.
    const _PLUGINCFG before = *cfg;
    HTSensorDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(colours(dialog), (std::vector<int>{5, 1, 11, 0, 9, 13}));
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    EXPECT_EQ(dialog.Model()->currentText(), "AM2120");
    // The four presets and Custom, which is index 4.
    EXPECT_EQ(dialog.Model()->count(), 5);
    EXPECT_EQ(dialog.Tolerance()->count(), 21);
    EXPECT_EQ(dialog.Channel()->count(), 8);
    // The literal is split because the C after \xB0 would otherwise be read as another hex digit
    // of the escape.
    EXPECT_EQ(dialog.Display()->currentText(), QString::fromUtf8("Celsius(\xC2\xB0" "C)"));
    EXPECT_EQ(dialog.Calculation()->currentText(), "(High  Low) / 10");
    EXPECT_EQ(timing(dialog), kAm2120);
    EXPECT_TRUE(locked(dialog));
    // The picture is only for looking at: neither mkpath nor save is checked, so a failure there
    // does not fail the test.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("htsensor_settings.png"));

    // The user's own timing: Start Low's maximum typed as 70000 is kept at 65535.
    dialog.Model()->setCurrentIndex(4);
    EXPECT_FALSE(dialog.MaxEdit(0)->isReadOnly());
    dialog.MaxEdit(0)->clear();
    QTest::keyClicks(dialog.MaxEdit(0), "70000");
    // Typing is not limited to 65535; the text changes only when OK is clicked, which is why it is
    // checked again after the click.
    EXPECT_EQ(dialog.MaxEdit(0)->text(), "70000");
    dialog.MinEdit(7)->clear();
    QTest::keyClicks(dialog.MinEdit(7), "4x1");
    EXPECT_EQ(dialog.MinEdit(7)->text(), "41"); // digits only
    dialog.Channel()->setCurrentIndex(6);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(5);
    dialog.Colours()->SetIndex(HTSensorDlg::kEnd, 2);
    dialog.Display()->setCurrentIndex(1);
    dialog.Calculation()->setCurrentIndex(1);
    dialog.Tolerance()->setCurrentIndex(12);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.MaxEdit(0)->text(), "65535");

    // Starting from the old block makes every field not set below, word 12 among them, one that OK
    // must leave alone.
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    // The channel is expected twice: here and from bit 8 of word 1.
    expected.iChannelMap[0] = 6;
    // From 2 goes to bits 24-27 and To 5 to bits 28-31, giving 0x52; the End colour 2 replaces the
    // D of the default 0xD90B15, giving 0x290B15.
    expected.dwSettings[0] = 0x52290B15;
    // From the top: confirmed, tolerance 12, channel 6, model 4 (Custom), calculation 1 and
    // display 1, together 0x010C0645.
    expected.dwSettings[1] = kConfirmed | 12u << 16 | 6u << 8 | 4u << 4 | 1u << 2 | 1u;
    // Each word holds the minimum in its low half and the maximum in its high half. This is why
    // 65535 is the limit: 70000 does not fit in 16 bits.
    const uint32_t words[8] = {1000u | 65535u << 16, 10u | 200u << 16, 75u | 85u << 16, 75u | 85u << 16,
                               48u | 55u << 16,      22u | 30u << 16,  68u | 75u << 16, 41u | 55u << 16};
    for (int k = 0; k < 8; ++k)
        expected.dwSettings[2 + k] = words[k];
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(HtSensorDialog, PresetsShowTheirRowsDefaultKeepsToleranceCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    // The low six nibbles are the colours 6, 5, 4, 3, 2, 1; the top byte 0x36 is From 6 and To 3.
    cfg->dwSettings[0] = 0x36123456;
    cfg->dwSettings[1] = kConfirmed | 7u << 16 | 3u << 8 | 4u << 4 | 2u;
    // No pair here equals one in the AM2120 or DHT11 row, so these texts can only have come from
    // the block.
    const uint32_t custom[8] = {900u | 21000u << 16, 11u | 201u << 16, 70u | 90u << 16, 71u | 91u << 16,
                                40u | 60u << 16,     20u | 31u << 16,  60u | 80u << 16, 44u | 66u << 16};
    for (int k = 0; k < 8; ++k)
        cfg->dwSettings[2 + k] = custom[k];
    cfg->iChannelMap[0] = 3;
    cfg->dwInputCount = 1;
    const _PLUGINCFG before = *cfg;
    HTSensorDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(colours(dialog), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(dialog.Range()->FromIndex(), 6u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 3u);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 3);
    EXPECT_EQ(dialog.Model()->currentText(), "Custom");
    EXPECT_EQ(dialog.Display()->currentText(), "Kelvin(K)");
    EXPECT_EQ(dialog.Tolerance()->currentText(), "7");
    EXPECT_EQ(timing(dialog), rows({{900, 21000}, {11, 201}, {70, 90}, {71, 91}, {40, 60}, {20, 31}, {60, 80}, {44, 66}}));
    EXPECT_FALSE(locked(dialog));

    dialog.Model()->setCurrentIndex(3); // DHT11
    EXPECT_EQ(timing(dialog), kDht11);
    // The calculation type follows the preset: the block had bit 2 clear, and choosing DHT11 moves
    // it.
    EXPECT_EQ(dialog.Calculation()->currentText(), "High . Low");
    EXPECT_TRUE(locked(dialog));
    EXPECT_EQ(dialog.MaxEdit(7)->text(), "56");
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    dialog.grab().save(out.filePath("htsensor_settings_dht11.png"));
    // Back to Custom: the block's own timing again.
    dialog.Model()->setCurrentIndex(4);
    // Showing a preset must not overwrite the custom values the dialog read from the block.
    EXPECT_EQ(timing(dialog)[0], "900/21000");
    EXPECT_FALSE(locked(dialog));

    // Default is clicked with Custom selected, so it has to change the model, refill the edits and
    // lock them again.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(colours(dialog), (std::vector<int>{5, 1, 11, 0, 9, 13}));
    EXPECT_EQ(dialog.Model()->currentIndex(), 0);
    EXPECT_EQ(dialog.Display()->currentIndex(), 0);
    EXPECT_EQ(dialog.Calculation()->currentIndex(), 0);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(timing(dialog), kAm2120);
    EXPECT_TRUE(locked(dialog));
    EXPECT_EQ(dialog.Tolerance()->currentText(), "7");

    // By now the dialog differs from the block in colours, model, display and channel, so any of
    // these leaking through Cancel would break the comparison.
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

// A model the dialog does not offer: no Model selection and empty timing edits.
TEST(HtSensorDialog, UnofferedModelShowsNoSelection)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 4;
    cfg->dwSettings[0] = 0x00D90B15;
    // Model 9 lies past the last index, 4. The decoder falls back to the first preset's timing for
    // it, but the dialog must not show AM2120 as if it had been chosen.
    cfg->dwSettings[1] = kConfirmed | 9u << 4;
    HTSensorDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Model()->currentIndex(), -1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(dialog.MinEdit(k)->text().isEmpty());
        EXPECT_TRUE(dialog.MaxEdit(k)->text().isEmpty());
    }
}
