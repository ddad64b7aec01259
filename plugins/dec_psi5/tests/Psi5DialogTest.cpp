// The PSI5 settings dialog in the test process, driven with QTest under offscreen: OK writes
// exactly its words, a block never confirmed opens with the defaults, Cancel after Default
// writes only the result, the version, bit-rate and regions rules, the spin's limit.
#include "plugins/dec_psi5/Psi5Dlg.h"

#include "testing/EventLoopWait.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// Changes the controls, presses OK and compares the whole block byte by byte, so a write to a word
// the dialog does not own fails as well.
TEST(Psi5Dialog, OkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    // Marks the settings as written, so the dialog opens with the words below instead of the
    // defaults.
    cfg->wDecoderFlags = 1;
    cfg->dwMaxCh = 16;
    // The second constant is version 4, tolerance 3 and 10 data bits. The top four bits lie above
    // the version field, which ends at bit 27, and must survive OK.
    cfg->dwSettings[0] = 0xF0000000u | 0x08302800u; // bits past the fields stay
    cfg->dwSettings[1] = 0x210;
    cfg->dwSettings[4] = 1;
    _PLUGINCFG expected = *cfg;
    cJxPSI5Dlg dialog(cfg.get());
    dialog.QDialog::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    dialog.ChannelSpin()->setValue(7);
    EXPECT_EQ(dialog.ChannelText()->text(), "CH 7");
    dialog.Range()->SetIndexes(2, 3);
    dialog.Colours()->SetIndex(0, 9);
    dialog.Colours()->SetIndex(2, 14);
    dialog.BitRate()->setCurrentIndex(2);
    dialog.CustomPeriod()->setText("6000");
    dialog.DataBits()->setCurrentText("16");
    dialog.ErrorCheck()->setCurrentIndex(2);
    dialog.Tolerance()->setCurrentIndex(9);
    dialog.Polarity()->setCurrentIndex(1);
    dialog.Manchester()->setCurrentIndex(1);
    dialog.Messaging()->setCurrentIndex(1);
    dialog.FrameControl()->setCurrentIndex(3);
    dialog.Status()->setCurrentIndex(2);
    dialog.RegionB()->setCurrentIndex(5);
    // 16 data bits less 2 messaging, 3 frame control, 2 status and 5 region B bits leave 4.
    EXPECT_EQ(dialog.RegionA()->text(), "4");
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("psi5_dialog.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.iChannelMap[0] = 7;
    expected.dwSettings[0] = 0xF0000000u | 0x32 | 2u << 8 | 16u << 10 | 2u << 16 | 1u << 19 | 9u << 20 | 1u << 24 | 4u << 25;
    // Slots 0 and 2 change to 9 and 14 while slot 1 keeps its 1, so 0x210 becomes 0xE19.
    expected.dwSettings[1] = 0xE19;
    expected.dwSettings[3] = 6000;
    expected.dwSettings[4] = 1 | 2 | 3u << 2 | 2u << 5 | 5u << 7;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // Already covered by the byte comparison, but on a mismatch this prints the two option words.
    EXPECT_EQ(cfg->dwSettings[0], expected.dwSettings[0]);
}

// The flag for written settings is not set here, so the block's 0x123 and channel 5 must be
// ignored on opening and still be there after Cancel.
TEST(Psi5Dialog, ANewBlockShowsTheDefaultsAndCancelAfterDefaultWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->dwSettings[0] = 0x123;
    cfg->iChannelMap[0] = 5;
    const _PLUGINCFG before = *cfg;
    cJxPSI5Dlg dialog(cfg.get());
    EXPECT_EQ(dialog.ChannelSpin()->value(), 0);
    EXPECT_EQ(dialog.BitRate()->currentText(), "125 kbps");
    EXPECT_EQ(dialog.Version()->currentText(), "V2.3");
    EXPECT_EQ(dialog.DataBits()->currentText(), "10");
    EXPECT_EQ(dialog.Tolerance()->currentText(), "20%");
    EXPECT_TRUE(dialog.Split()->isChecked());
    EXPECT_EQ(dialog.ChannelSpin()->maximum(), 15);
    // Moves the dialog away from its defaults first, so that the Default button has something to
    // undo.
    dialog.BitRate()->setCurrentIndex(2);
    dialog.CustomPeriod()->setText("4000");
    EXPECT_TRUE(dialog.CustomPeriod()->isEnabled());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.BitRate()->currentText(), "125 kbps");
    // The stored default is 0, which the dialog shows as 8000; the box is disabled again because
    // the bit rate is no longer custom.
    EXPECT_EQ(dialog.CustomPeriod()->text(), "8000");
    EXPECT_FALSE(dialog.CustomPeriod()->isEnabled());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // Cancel leaves a result of 2, and the rest of the block must equal the copy taken before the
    // dialog was made.
    _PLUGINCFG after = before;
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0);
}

// Follows the data bits list through a version change, then region A's remainder below zero, then
// the stored regions word with splitting off.
TEST(Psi5Dialog, VersionAndRegionsRules)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cJxPSI5Dlg dialog(cfg.get());
    // 12 is missing from the list of version index 0, so the change of version has to move the
    // selection, and it lands on the first entry, 8.
    dialog.DataBits()->setCurrentText("12");
    dialog.Version()->setCurrentIndex(0);
    EXPECT_EQ(items(dialog.DataBits()), (QStringList{"8", "10", "16", "20", "24"}));
    EXPECT_EQ(dialog.DataBits()->currentText(), "8");
    EXPECT_EQ(dialog.RegionA()->text(), "8");
    dialog.Version()->setCurrentIndex(4);
    dialog.DataBits()->setCurrentText("10");
    dialog.Messaging()->setCurrentIndex(1);
    dialog.FrameControl()->setCurrentIndex(4);
    dialog.Status()->setCurrentIndex(2);
    dialog.RegionB()->setCurrentIndex(4);
    // 10 less 2, 4, 2 and 4 is -2. The dialog shows the shortfall, whereas GetRegions would give
    // region A the whole field.
    EXPECT_EQ(dialog.RegionA()->text(), "-2  (exceeds # data bits)");
    dialog.Split()->setChecked(false);
    for (QComboBox *box : {dialog.Messaging(), dialog.FrameControl(), dialog.Status(), dialog.RegionB()})
        EXPECT_FALSE(box->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Bit 0 is clear because splitting is off, yet the widths in the disabled boxes are still
    // stored, so they return when splitting is turned on again.
    EXPECT_EQ(cfg->dwSettings[4], 2u | 4u << 2 | 2u << 5 | 4u << 7);
    EXPECT_EQ(cfg->iDlgResult, 1);
}
