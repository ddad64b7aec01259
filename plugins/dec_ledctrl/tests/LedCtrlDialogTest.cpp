// The settings dialog in the test process, driven with QTest: a zeroed block opens with the
// defaults, the chip models load their timing, "48-bit" renames the colour captions, the timing
// limits hold, OK writes exactly its words, Default then Cancel and Cancel write only the result.
// The colour orders are listed independently (Python's itertools.permutations of "RGBW", ranked
// R < G < B < W) and compared with the dialog's texts.
#include "plugins/dec_ledctrl/LED_CtrlDlg.h"
#include "plugins/dec_ledctrl/LedCtrlSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/EventLoopWait.h"
#include "testing/SectionPictureCheck.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Collects the texts in index order, so a comparison checks the number of entries and their order
// as well as the wording.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Reads the boxes by index. The expected lists therefore run T0 min, T0 max, T1 min, T1 max in
// nanoseconds, then the reset time in microseconds.
std::vector<int> timings(const LED_CtrlDlg &d)
{
    std::vector<int> v;
    for (int t = 0; t < LED_CtrlDlg::kTimings; ++t)
        v.push_back(d.TimingBox(t)->value());
    return v;
}

// QComboBox emits activated only when a user picks an entry, not on setCurrentIndex. The helper
// sets the index and then emits the signal itself, so slots on activated run as they would after a
// real choice.
void chooseModel(LED_CtrlDlg &d, int model)
{
    d.Model()->setCurrentIndex(model);
    emit d.Model()->activated(model);
}

// Works like chooseModel and needs the same explicit signal. Index 0 is 24-bit, 1 is 32-bit and 2
// is 48-bit.
void chooseBitSize(LED_CtrlDlg &d, int size)
{
    d.BitSize()->setCurrentIndex(size);
    emit d.BitSize()->activated(size);
}

} // namespace

TEST(LedCtrlDialog, ZeroedBlockOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    LED_CtrlDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "LED_CTRL Settings");
    EXPECT_EQ(dialog.Model()->currentText(), "Custom");
    EXPECT_EQ(dialog.BitSize()->currentText(), "24-bit");
    EXPECT_EQ(dialog.Polarity()->currentText(), "Reset Low");
    EXPECT_EQ(timings(dialog), (std::vector<int>{300, 400, 600, 1000, 200}));
    EXPECT_TRUE(dialog.TimingBox(0)->isEnabled());
    EXPECT_TRUE(dialog.ValueMode()->isChecked());
    EXPECT_EQ(items(dialog.Order()), QStringList({"R-G-B", "R-B-G", "G-R-B", "G-B-R", "B-R-G", "B-G-R"}));
    // The four default colour indexes are the hex digits 3, 5, a, 9 of the default word 0x35a9000,
    // from bit 24 down to bit 12.
    EXPECT_EQ(dialog.Colours()->Index(0), 3);
    EXPECT_EQ(dialog.Colours()->Index(1), 5);
    EXPECT_EQ(dialog.Colours()->Index(2), 10);
    EXPECT_EQ(dialog.Colours()->Index(3), 9);
}

TEST(LedCtrlDialog, ColourOrdersAreThePermutationsInRankOrder)
{
    // The key turns each letter into its place in "RGBW". A plain sort would be alphabetical and
    // put B before G and R.
    const QString script = "import itertools\n"
                           "rank = 'RGBW'\n"
                           "for n in (3, 4):\n"
                           "    for p in sorted(itertools.permutations(rank[:n]), key=lambda p: [rank.index(c) for c in p]):\n"
                           "        print('-'.join(p))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script});
    ASSERT_TRUE(python.waitForFinished(jx::test::HangBound()));
    const QStringList expected = QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Three letters give 6 orders and four give 24, so 30 lines are due. Stopping here also
    // catches a script that failed and printed too little, before the list is sliced.
    ASSERT_EQ(expected.size(), 30);
    auto cfg = FreshBlock();
    LED_CtrlDlg dialog(cfg.get());
    EXPECT_EQ(items(dialog.Order()), expected.mid(0, 6));
    chooseBitSize(dialog, 1);
    // The 32-bit list replaces the 24-bit one instead of extending it, so its index 0 is the
    // seventh line of the script.
    EXPECT_EQ(items(dialog.Order()), expected.mid(6));
    EXPECT_EQ(dialog.Order()->itemText(23), "W-B-G-R");
}

TEST(LedCtrlDialog, Tm1814LoadsItsRowAndOkStoresIt)
{
    auto cfg = FreshBlock();
    // Copied before the dialog exists, so the comparison also notices anything the constructor
    // writes to the block.
    const _PLUGINCFG before = *cfg;
    {
        LED_CtrlDlg dialog(cfg.get());
        dialog.show();
        chooseModel(dialog, 1);
        // Model 1 brings timings that are not whole hundreds. The boxes show them exactly,
        // although the stored fields cannot hold them.
        EXPECT_EQ(timings(dialog), (std::vector<int>{310, 410, 650, 1000, 200}));
        EXPECT_EQ(dialog.Polarity()->currentText(), "Reset High");
        EXPECT_EQ(dialog.BitSize()->currentText(), "32-bit");
        EXPECT_EQ(dialog.Order()->count(), 24);
        // A chip model fixes its timing, polarity and bit size, so these controls are locked; with
        // "Custom" the timing boxes can be edited.
        for (int t = 0; t < LED_CtrlDlg::kTimings; ++t)
            EXPECT_FALSE(dialog.TimingBox(t)->isEnabled()) << t;
        EXPECT_FALSE(dialog.Polarity()->isEnabled());
        EXPECT_FALSE(dialog.BitSize()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 3;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 0;
    expected.dwSettings[0] = 0x10000;
    // The low digit holds the model index, here 1; the colour digits above it stay at their
    // defaults.
    expected.dwSettings[1] = 0x35a9001;
    // 310 and 410 ns keep their whole hundreds above 200: fields 1 and 2.
    expected.dwSettings[2] = 0x40000000 | 1u << 29 | 1u << 22 | 2u << 17 | 4u << 12 | 8u << 7 | 0u << 5 | 15;
    // OK leaves 1 as the result, while Cancel and closing the window leave 2.
    expected.iDlgResult = 1;
    // Compares the whole block, so a write to a field not listed above fails the test too.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(LedCtrlDialog, OkWithTheDefaultsWritesTheDefaultWords)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    {
        LED_CtrlDlg dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 3;
    expected.dwInputCount = 1;
    expected.dwSettings[0] = 0x10000;
    expected.dwSettings[1] = 0x35a9000;
    // The fields from bit 22 down are 1, 2, 4, 8, then 1 for "Reset Low" and 15. Pulse times are
    // 200 + 100 * field, so 4 gives 600 ns; the reset is 50 + 10 * 15 = 200 us.
    expected.dwSettings[2] = 0x4044442f;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(LedCtrlDialog, FortyEightBitsRenameTheCaptionsAndForceValues)
{
    auto cfg = FreshBlock();
    LED_CtrlDlg dialog(cfg.get());
    dialog.show();
    // Colour mode is chosen first so that the switch to 48 bits has something to force back to
    // value mode.
    dialog.ColourMode()->setChecked(true);
    EXPECT_FALSE(dialog.Display()->isEnabled());
    chooseBitSize(dialog, 2);
    EXPECT_TRUE(dialog.ValueMode()->isChecked());
    EXPECT_FALSE(dialog.ValueMode()->isEnabled());
    EXPECT_FALSE(dialog.ColourMode()->isEnabled());
    EXPECT_EQ(dialog.BitSizeNote()->text(), "Include Current Gain");
    QStringList captions;
    for (int p = 0; p < 4; ++p)
        captions << dialog.Colours()->Label(p)->text();
    EXPECT_EQ(captions, QStringList({"CG", "Data", "reserved", "reserved"}));
    EXPECT_FALSE(dialog.Colours()->Picker(2)->isEnabled());
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    // The picture is kept for a person to look at; no expectation reads it.
    image.save(out.filePath("ledctrl_settings_48bit.png"));
    // Going back to 24 bits must undo the captions, the note and the lock on colour mode.
    chooseBitSize(dialog, 0);
    captions.clear();
    for (int p = 0; p < 4; ++p)
        captions << dialog.Colours()->Label(p)->text();
    EXPECT_EQ(captions, QStringList({"C1", "C2", "Data", "Data2"}));
    EXPECT_TRUE(dialog.ColourMode()->isEnabled());
    EXPECT_EQ(dialog.BitSizeNote()->text(), "");
}

TEST(LedCtrlDialog, TimingStepsKeepTheirLimits)
{
    auto cfg = FreshBlock();
    LED_CtrlDlg dialog(cfg.get());
    dialog.show();
    auto box = [&](int t) { return dialog.TimingBox(t); };
    // T0 min rises to 100 ns below T0 max.
    box(LED_CtrlDlg::kT0Min)->stepBy(10);
    EXPECT_EQ(box(LED_CtrlDlg::kT0Min)->value(), 300);
    box(LED_CtrlDlg::kT0Min)->stepBy(-5);
    EXPECT_EQ(box(LED_CtrlDlg::kT0Min)->value(), 200);
    // T0 max rises to T1 min.
    box(LED_CtrlDlg::kT0Max)->stepBy(10);
    EXPECT_EQ(box(LED_CtrlDlg::kT0Max)->value(), 600);
    // T1 min then cannot go below T0 max; T1 max falls to 100 ns above T1 min.
    box(LED_CtrlDlg::kT1Min)->stepBy(-1);
    EXPECT_EQ(box(LED_CtrlDlg::kT1Min)->value(), 600);
    box(LED_CtrlDlg::kT1Max)->stepBy(-10);
    EXPECT_EQ(box(LED_CtrlDlg::kT1Max)->value(), 700);
    box(LED_CtrlDlg::kT1Max)->stepBy(40);
    // 3300 ns is 200 + 100 * 31, the most a five-bit field can hold.
    EXPECT_EQ(box(LED_CtrlDlg::kT1Max)->value(), 3300);
    box(LED_CtrlDlg::kReset)->stepBy(100);
    // The reset limits follow from its five-bit field too: 50 + 10 * 31 = 360 us at the top and 50
    // us for field 0.
    EXPECT_EQ(box(LED_CtrlDlg::kReset)->value(), 360);
    box(LED_CtrlDlg::kReset)->stepBy(-100);
    EXPECT_EQ(box(LED_CtrlDlg::kReset)->value(), 50);
}

TEST(LedCtrlDialog, StoredCustomTimingOpensAsStored)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 3;
    cfg->iChannelMap[0] = 4;
    // Packs channel 4, range ends 2 and 3 at bits 8 and 12, colour order 5 at bit 20 and the per
    // cent display at bit 25.
    cfg->dwSettings[0] = 4 | 2u << 8 | 3u << 12 | 0x10000 | 5u << 20 | 1u << 25;
    cfg->dwSettings[1] = 0x1234A010;
    // Field 0 is a valid time, not a missing one: it opens as 200 ns. Fields 3, 5 and 9 give 500,
    // 700 and 1100 ns, and 31 gives 360 us.
    cfg->dwSettings[2] = 0x40000000 | 0u << 22 | 3u << 17 | 5u << 12 | 9u << 7 | 1u << 5 | 31;
    LED_CtrlDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channel()->currentIndex(), 4);
    EXPECT_EQ(timings(dialog), (std::vector<int>{200, 500, 700, 1100, 360}));
    EXPECT_EQ(dialog.Order()->currentIndex(), 5);
    EXPECT_TRUE(dialog.ColourMode()->isChecked());
    EXPECT_EQ(dialog.Display()->currentIndex(), 0); // colour mode shows values
    EXPECT_EQ(dialog.Range()->From()->currentIndex(), 2);
    EXPECT_EQ(dialog.Range()->To()->currentIndex(), 3);
}

TEST(LedCtrlDialog, DefaultThenCancelAndCancelWriteOnlyTheResult)
{
    // Round 0 presses Default then Cancel, round 1 presses Default then closes the window, and
    // round 2 only closes it.
    for (int how = 0; how < 3; ++how) {
        auto cfg = FreshBlock();
        // A nonzero word makes a stray write of the defaults, or a clearing of the block, visible
        // in the comparison.
        cfg->dwSettings[2] = 0x1234;
        const _PLUGINCFG before = *cfg;
        LED_CtrlDlg dialog(cfg.get());
        dialog.show();
        // Changes the controls first, so that there are edits for the dialog to discard.
        chooseModel(dialog, 3);
        if (how < 2)
            QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        if (how == 0)
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        else
            dialog.close();
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << how;
    }
}

TEST(LedCtrlDialog, GrabShowsTheSectionsAndTheirPictures)
{
    auto cfg = FreshBlock();
    LED_CtrlDlg dialog(cfg.get());
    dialog.show();
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    image.save(out.filePath("ledctrl_settings.png"));
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
}
