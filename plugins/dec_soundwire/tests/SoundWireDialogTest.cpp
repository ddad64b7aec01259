// The SoundWire settings dialog over a host block, driven under the offscreen platform: a zeroed
// block opens with the defaults and OK writes the exact words; stored shapes shown bounded; the
// PDM rate enabled by the PDM type only; Default then Cancel sets only the valid mark; a written
// block reopens as it was; a value wider than its field clamped without touching its neighbours.
#include "plugins/dec_soundwire/SoundWireDlg.h"
#include "plugins/dec_soundwire/SoundWireSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/SectionPictureCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A config block with every byte zero except the structure size and a limit of 16 channels. The
// tests compare blocks byte for byte, so padding needs a known value as well.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

// Snapshot of the raw bytes of a block, padding included. Comparing two of them catches a write to
// any field, also one the test does not name.
std::vector<uint8_t> bytes(const _PLUGINCFG &cfg)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&cfg);
    return std::vector<uint8_t>(p, p + sizeof cfg);
}

} // namespace

// Checks the opening values of the controls first, then the words OK stores. The expected block
// starts from the bytes found after construction, so the assignments below list the fields whose
// final value matters and all others must stay as the constructor left them.
TEST(SoundWireDialog, ZeroedBlockOpensWithDefaultsAndOkWritesTheWords)
{
    auto cfg = block();
    SoundWireDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    for (int input = 0; input < 2; ++input)
        EXPECT_EQ(dialog.Channels()->Label(input)->text().toStdString(), InputChannelLabel(cfg.get(), input));
    EXPECT_EQ(dialog.Delay()->value(), 40);
    for (int bank = 0; bank < 2; ++bank) {
        EXPECT_EQ(dialog.Rows(bank)->value(), 48);
        EXPECT_EQ(dialog.Columns(bank)->value(), 2);
    }
    EXPECT_EQ(dialog.PdmRate()->value(), 4800);
    EXPECT_EQ(dialog.AudioRate()->value(), 48000);
    EXPECT_EQ(dialog.SampleInterval()->value(), 96);
    EXPECT_EQ(dialog.HStart()->currentIndex(), 1);
    EXPECT_EQ(dialog.HStop()->currentIndex(), 1);
    EXPECT_TRUE(dialog.PlayAll()->isChecked());
    EXPECT_TRUE(dialog.DisplayOriginal()->isChecked());
    EXPECT_TRUE(dialog.WavOriginal()->isChecked());
    EXPECT_FALSE(dialog.Type()->isEnabled()) << "payload controls wait for Enable Payload Data";

    // Taken after the constructor has run, because the constructor may itself write to the block;
    // from here on only accept() can change it.
    const auto before = bytes(*cfg);
    dialog.accept();
    auto want = before;
    _PLUGINCFG expected;
    std::memcpy(&expected, before.data(), sizeof expected);
    expected.dwInputCount = 2;
    // The delay sits in bits 8-15: 0x28 is the 40 shown above. Bit 0x20 is the valid mark. The top
    // byte is 2 here, while the built-in defaults used by the decode tests have 1.
    expected.dwSettings[0] = 0x02002820;
    expected.dwSettings[1] = 48000;
    expected.dwSettings[2] = 4800;
    expected.dwSettings[3] = 0;
    expected.dwSettings[4] = 0x10C04300;
    // Rows and columns of both banks in one word: 2 << 27, 48 << 18, 2 << 13 and 48 << 4 add up to
    // 0x10C04300.
    expected.dwSettings[5] = 0x00060110;
    // Sample interval from bit 12, horizontal start from bit 8 and stop from bit 4: 96 << 12 is
    // 0x60000, and the two indexes of 1 add 0x100 and 0x10.
    expected.dwSettings[6] = 0;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(bytes(*cfg), bytes(expected)) << "OK writes exactly these words";
}

TEST(SoundWireDialog, StoredShapesShownBounded)
{
    auto cfg = block();
    SoundWire::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = 1;
    // Bank 0 gets an odd column count and 300 rows, which fits the nine-bit field but exceeds 256.
    // Both fall back to 2 and 48 rather than to the nearest legal value. Bank 1 holds the upper
    // limits, 16 and 256, which must come through unchanged.
    cfg->dwSettings[4] = 5u << 27 | 300u << 18 | 16u << 13 | 256u << 4;
    SoundWireDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Columns(0)->value(), 2);
    EXPECT_EQ(dialog.Rows(0)->value(), 48);
    EXPECT_EQ(dialog.Columns(1)->value(), 16);
    EXPECT_EQ(dialog.Rows(1)->value(), 256);
    // The spins' limits.
    EXPECT_EQ(dialog.Rows(0)->minimum(), 48);
    EXPECT_EQ(dialog.Rows(0)->maximum(), 256);
    EXPECT_EQ(dialog.Columns(0)->maximum(), 16);
    EXPECT_EQ(dialog.Columns(0)->singleStep(), 2);
    EXPECT_EQ(dialog.Delay()->maximum(), 4000);
    EXPECT_EQ(dialog.PdmRate()->minimum(), 512);
    EXPECT_EQ(dialog.AudioRate()->maximum(), 192000);
    EXPECT_EQ(dialog.SampleInterval()->minimum(), 2);
    EXPECT_EQ(dialog.Offset2()->maximum(), 255);
    EXPECT_EQ(dialog.WordLength()->maximum(), 63);
}

TEST(SoundWireDialog, PdmTypeEnablesThePdmRate)
{
    auto cfg = block();
    SoundWireDlg dialog(cfg.get());
    // A real click instead of setChecked. It aims near the left edge, at the check mark, since a
    // check box ignores clicks beyond its mark and text when it is wider than they are.
    QTest::mouseClick(dialog.Payload(), Qt::LeftButton, {}, QPoint(5, dialog.Payload()->height() / 2));
    ASSERT_TRUE(dialog.Payload()->isChecked());
    EXPECT_TRUE(dialog.Type()->isEnabled());
    // Enabling the payload is not enough for the rate: type index 0 keeps it off, and index 1,
    // PDM, turns it on.
    EXPECT_FALSE(dialog.PdmRate()->isEnabled());
    dialog.Type()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.PdmRate()->isEnabled());
    dialog.Type()->setCurrentIndex(0);
    EXPECT_FALSE(dialog.PdmRate()->isEnabled());
    EXPECT_FALSE(dialog.PlayAll()->isEnabled());
    dialog.Playback()->setChecked(true);
    EXPECT_TRUE(dialog.PlayAll()->isEnabled());
}

TEST(SoundWireDialog, DefaultThenCancelSetsOnlyTheValidMark)
{
    auto cfg = block();
    SoundWire::WriteDefaults(cfg.get());
    // Without bit 0x20 the stored values do not count, although the rest of the word is filled in;
    // the delay field, for one, holds 0x12, or 18.
    cfg->dwSettings[0] = 0x02001200 | 0x40; // valid mark clear
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 5;
    SoundWireDlg dialog(cfg.get());
    // The constructor wrote the defaults over the unmarked block.
    const auto opened = bytes(*cfg);
    // Moves the delay off its opening value, so that the 40 read below can only come from
    // OnDefault().
    dialog.Delay()->setValue(7);
    dialog.OnDefault();
    EXPECT_EQ(dialog.Delay()->value(), 40);
    // The Default button has its own set of values: 192000 and the Play3 radio, where a zeroed
    // block opens with 48000 and PlayAll.
    EXPECT_EQ(dialog.AudioRate()->value(), 192000);
    EXPECT_TRUE(dialog.Play3()->isChecked());
    dialog.reject();
    _PLUGINCFG expected;
    std::memcpy(&expected, opened.data(), sizeof expected);
    // An OR, so the expectation holds whether or not the constructor already set the bit. The 40
    // and 192000 now in the controls must not reach the block.
    expected.dwSettings[0] |= 0x20;
    // Cancel leaves 2 in the block and OK leaves 1; Qt's own code for a rejected dialog would be
    // 0.
    expected.iDlgResult = 2;
    EXPECT_EQ(bytes(*cfg), bytes(expected));

    // On a marked block Default sets the mark it already has: Cancel changes only the result.
    auto marked = block();
    SoundWire::WriteDefaults(marked.get());
    // Taken before the dialog exists, unlike the snapshot above, so this half also shows that the
    // constructor leaves a marked block as it is.
    const auto kept = bytes(*marked);
    SoundWireDlg second(marked.get());
    second.OnDefault();
    second.reject();
    _PLUGINCFG expected2;
    std::memcpy(&expected2, kept.data(), sizeof expected2);
    expected2.iDlgResult = 2;
    EXPECT_EQ(bytes(*marked), bytes(expected2));
}

TEST(SoundWireDialog, WrittenBlockReopensAsItWas)
{
    auto cfg = block();
    {
        // The inner scope destroys this dialog before the block is read, so the second dialog can
        // get its values from the block alone.
        SoundWireDlg dialog(cfg.get());
        dialog.Payload()->setChecked(true);
        dialog.Type()->setCurrentIndex(1);
        dialog.Port()->setCurrentIndex(3);
        dialog.Device()->setCurrentIndex(7);
        dialog.DrawBank()->setCurrentIndex(1);
        dialog.HStart()->setCurrentIndex(2);
        dialog.HStop()->setCurrentIndex(9);
        dialog.BlockPacking()->setCurrentIndex(1);
        dialog.FlowMode()->setCurrentIndex(3);
        dialog.SampleInterval()->setValue(272);
        dialog.Offset1()->setValue(17);
        dialog.Offset2()->setValue(200);
        dialog.WordLength()->setValue(24);
        dialog.ChannelEnable(0)->setChecked(true);
        dialog.ChannelEnable(5)->setChecked(true);
        dialog.PdmRate()->setValue(3072);
        dialog.AudioRate()->setValue(96000);
        dialog.Display()->setChecked(true);
        dialog.DisplayFullScale()->setChecked(true);
        dialog.Playback()->setChecked(true);
        dialog.Play5()->setChecked(true);
        dialog.SaveWav()->setChecked(true);
        dialog.WavFullScale()->setChecked(true);
        dialog.SaveText()->setChecked(true);
        dialog.Bank1()->setChecked(true);
        dialog.Rows(0)->setValue(64);
        dialog.Columns(0)->setValue(4);
        dialog.Rows(1)->setValue(256);
        dialog.Columns(1)->setValue(16);
        dialog.HidePing()->setChecked(true);
        dialog.IgnoreFrameCtrl()->setChecked(true);
        dialog.PacketTable()->setChecked(true);
        dialog.Range()->SetIndexes(2, 3);
        dialog.Delay()->setValue(25);
        dialog.accept();
    }
    // 0x19 in bits 8-15 is the delay of 25; 0x32 above it holds the range indexes, 2 in the low
    // four bits and 3 in the high four. Of the single bits, 0x20 is the valid mark, 0x10 the start
    // bank and 0x08 ignoring frame-control writes.
    EXPECT_EQ(cfg->dwSettings[0], 0x02321900u | 0x20 | 0x10 | 0x40 | 0x80 | 0x08 | 0x04);
    EXPECT_EQ(cfg->dwSettings[1], 96000u);
    EXPECT_EQ(cfg->dwSettings[2], 3u << 16 | 3072u);
    EXPECT_EQ(cfg->dwSettings[3], 1u << 20 | 1u << 19 | 1u << 18 | 1u << 17 | 2u << 12 | 1u << 16 | 7u << 8);
    // The shape fields end at bit 4. The four bits below them hold other options, so a change of
    // shape has to preserve them.
    EXPECT_EQ(cfg->dwSettings[4], 4u << 27 | 64u << 18 | 16u << 13 | 256u << 4 | 0xE);
    EXPECT_EQ(cfg->dwSettings[5], 272u << 12 | 2u << 8 | 9u << 4 | 1u << 2 | 3u);
    // Channels 0 and 5 give the mask 0x21, one bit per channel, between the word length and the
    // two offsets.
    EXPECT_EQ(cfg->dwSettings[6], 24u << 24 | 0x21u << 16 | 200u << 8 | 17u);
    EXPECT_TRUE(cfg->dwFlags & kCfgDrawsItself);
    const auto written = bytes(*cfg);
    {
        SoundWireDlg again(cfg.get());
        again.accept();
    }
    // Opening and pressing OK without a change must reproduce the block. A control that loads its
    // field wrongly shows up here as a changed byte.
    EXPECT_EQ(bytes(*cfg), written);
}

// Offset 1 takes up to 65535 in its spin but has eight bits in the block: a larger value is
// clamped to 255 and Offset 2 next to it stays as chosen.
TEST(SoundWireDialog, OverWideValueIsClampedToItsField)
{
    auto cfg = block();
    SoundWireDlg dialog(cfg.get());
    dialog.Payload()->setChecked(true);
    dialog.show();
    dialog.Offset1()->setFocus();
    dialog.Offset1()->selectAll();
    QTest::keyClicks(dialog.Offset1(), "4000");
    // Commits the typed text as leaving the field would; without it the value could still be the
    // one from before the typing.
    dialog.Offset1()->interpretText();
    EXPECT_EQ(dialog.Offset1()->value(), 4000);
    dialog.Offset2()->setValue(3);
    // The same check for the delay: 4000 is 0xFA0, and shifted by 8 without a clamp it would put
    // 0xF into bits 16-19, where the range start is kept.
    dialog.Delay()->setValue(4000);
    dialog.accept();
    // Clamped, not masked: 4000 cut to eight bits would leave 0xA0, and unclamped its upper bits
    // would mix into Offset 2.
    EXPECT_EQ(cfg->dwSettings[6] & 0xFFFF, 3u << 8 | 255u);
    EXPECT_EQ((cfg->dwSettings[0] >> 8) & 0xFF, 255u);
    EXPECT_EQ(cfg->dwSettings[0] >> 16 & 0xFF, 0u) << "the range fields next to the delay";
}

// The frame-shape spins step only through shapes the bus has: an odd column goes to the even
// value next to it, an even one by two; neither spin leaves its range.
TEST(SoundWireDialog, ShapeSpinsStepThroughTheBusShapes)
{
    auto cfg = block();
    SoundWireDlg dialog(cfg.get());
    struct Case {
        bool columns;
        int from;
        bool up;
        int to;
    } cases[] = {{true, 7, true, 8},      {true, 7, false, 6},     {true, 16, true, 16},   {true, 14, true, 16},
                 {true, 2, false, 2},     {true, 4, false, 2},     {true, 3, false, 2},    {false, 256, true, 256},
                 {false, 48, false, 48},  {false, 100, true, 101}, {false, 49, false, 48}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.columns ? "column " : "row ") + std::to_string(c.from) + (c.up ? " up" : " down"));
        for (int bank = 0; bank < 2; ++bank) {
            QSpinBox *s = c.columns ? dialog.Columns(bank) : dialog.Rows(bank);
            // Setting a value from code accepts odd columns, which is how the cases starting at 7
            // and 3 get their start; only the steps move to even values.
            s->setValue(c.from);
            if (c.up)
                s->stepUp();
            else
                s->stepDown();
            EXPECT_EQ(s->value(), c.to) << "bank " << bank;
        }
    }
    // The numbers come from the arrows only: a typed odd column count does not arrive.
    dialog.show();
    // 7 lies inside the range of 2 to 16, so a value still at 4 shows that the typing was ignored,
    // not that a limit rejected it.
    dialog.Columns(0)->setValue(4);
    dialog.Columns(0)->setFocus();
    dialog.Columns(0)->selectAll();
    QTest::keyClicks(dialog.Columns(0), "7");
    dialog.Columns(0)->interpretText();
    EXPECT_EQ(dialog.Columns(0)->value(), 4);
    // The keyboard arrow still steps, by two from an even value.
    QTest::keyClick(dialog.Columns(0), Qt::Key_Up);
    EXPECT_EQ(dialog.Columns(0)->value(), 6);
}

// A block of an earlier layout leaves the manual port's combos without a choice, and a stored
// play length of 5 checks none of the three radios: OK keeps every field within its bits.
TEST(SoundWireDialog, NoChoiceStoresTheFieldsLowestValue)
{
    auto cfg = block();
    SoundWire::WriteDefaults(cfg.get());
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[3] = 0x0C000000 | 5u << 12 | 1u << 17;
    SoundWireDlg dialog(cfg.get());
    // An index of -1 means no entry is chosen. Shifted into the word as it is, -1 would set every
    // bit from its field upwards, so accept() has to store 0 for it.
    EXPECT_EQ(dialog.HStart()->currentIndex(), -1);
    EXPECT_FALSE(dialog.PlayAll()->isChecked() || dialog.Play5()->isChecked() || dialog.Play3()->isChecked());
    dialog.accept();
    EXPECT_EQ(cfg->dwSettings[3] >> 12 & 0xF, 0u) << "no play length checked stores All";
    // The interval spin cannot go below 2, so its field holds 2 even when nothing else is chosen.
    EXPECT_EQ(cfg->dwSettings[5], 2u << 12) << "the lowest sample interval, every combo 0";
    EXPECT_EQ(cfg->dwSettings[6], 0u);
}

TEST(SoundWireDialog, Picture)
{
    auto cfg = block();
    SoundWireDlg dialog(cfg.get());
    dialog.Payload()->setChecked(true);
    dialog.show();
    // Lets pending show and layout events run before the dialog is grabbed.
    QTest::qWait(0);
    const QImage image = dialog.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Kept in the temporary folder for viewing; the test passes or fails on the grabbed image
    // alone, not on whether the save succeeds.
    image.save(QDir::temp().filePath(QStringLiteral("soundwire_dialog.png")));
}

TEST(SoundWireDialog, SectionPicturesStandUnderTheirTitles)
{
    auto cfg = block();
    SoundWireDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {QStringLiteral("Parameter"), QStringLiteral("Range")});
}
