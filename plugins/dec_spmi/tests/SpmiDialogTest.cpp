// The MIPI SPMI settings dialog in the test process under offscreen Qt: an unconfigured block
// opens with the defaults and is written only on OK (whole-block compare), Cancel and
// Default-then-Cancel change only the result word, the version items and the stored 15 for
// compatibility mode, a grab.
#include "plugins/dec_spmi/SpmiDlg.h"
#include "plugins/dec_spmi/SpmiSettings.h"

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

using namespace spmi;

namespace {

// Compares raw bytes, so a stray write to a word the plug-in does not own is caught as well.
bool sameBlock(const _PLUGINCFG &a, const _PLUGINCFG &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives the widgets values that differ from the defaults nearly everywhere. The check boxes are
// toggled, not set, so their final state depends on how the dialog opened. Each colour group gets
// its own number, which makes a swapped group visible in the stored words.
void changeEverything(cJxMipiSpmiDlg &d)
{
    d.Channels()->SetValue(0, 4);
    d.Channels()->SetValue(1, 7);
    d.Range()->SetIndexes(2, 6);
    d.Version()->setCurrentIndex(2);
    d.ArbitrationOff()->setChecked(!d.ArbitrationOff()->isChecked());
    d.Detailed()->setChecked(!d.Detailed()->isChecked());
    d.Split()->setChecked(!d.Split()->isChecked());
    for (int g = 0; g < 14; ++g)
        d.Colours()->SetIndex(g, g);
}

} // namespace

TEST(SpmiDialog, UnconfiguredBlockOpensWithDefaultsAndOkWritesExactlyThem)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 5;
    // Leftovers that must not be shown, as the test never sets the stored bit: range choices 2 and
    // 2, version 15 and both report modes. Word 3 is outside the plug-in's fields and has to
    // survive OK.
    cfg->dwSettings[0] = 0x00300F22;
    cfg->dwSettings[3] = 0xABCD;
    const _PLUGINCFG before = *cfg;
    {
        cJxMipiSpmiDlg dialog(cfg.get());
        EXPECT_EQ(dialog.windowTitle(), "MIPI SPMI Settings");
        EXPECT_EQ(dialog.Channels()->Value(0), 0);
        EXPECT_EQ(dialog.Channels()->Value(1), 1);
        EXPECT_EQ(dialog.Version()->currentIndex(), 1);
        EXPECT_EQ(dialog.Version()->itemText(2), "Compatibility Mode");
        EXPECT_EQ(dialog.ArbitrationOff()->text(), "Arbitration OFF ");
        EXPECT_FALSE(dialog.ArbitrationOff()->isChecked());
        const int colours[14] = {0, 10, 1, 9, 5, 6, 2, 3, 4, 7, 12, 8, 13, 14};
        for (int g = 0; g < 14; ++g)
            EXPECT_EQ(dialog.Colours()->Index(g), colours[g]) << g;
        EXPECT_TRUE(sameBlock(*cfg, before)) << "the defaults are shown, not stored";
        // Default refills the widgets only; the block may change no earlier than the click on OK.
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_TRUE(sameBlock(*cfg, before));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    // Version 1 at bit 8 and scheme 1 at bit 16. The colour words hold one group in four bits,
    // lowest first, so 0x326591A0 reads from the right as 0, 10, 1, 9, 5, 6, 2, 3.
    expected.dwSettings[0] = 0x00010100;
    expected.dwSettings[1] = 0x326591A0;
    expected.dwSettings[2] = 0x00ED8C74;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    EXPECT_TRUE(sameBlock(*cfg, expected));
}

TEST(SpmiDialog, CancelAndDefaultThenCancelChangeOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 2;
    cfg->iChannelMap[1] = 3;
    cfg->dwSettings[0] = 0x00011021; // v1.0, arbitration off
    cfg->dwSettings[1] = 0x11111111;
    cfg->dwSettings[2] = 0x00222222;
    for (bool viaDefault : {false, true}) {
        // Taken anew in each pass, since the first Cancel has already changed the result word. The
        // second dialog opens on the same block, so its opening checks also show that the first
        // pass stored none of its changes.
        const _PLUGINCFG before = *cfg;
        cJxMipiSpmiDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Version()->currentIndex(), 0);
        EXPECT_TRUE(dialog.ArbitrationOff()->isChecked());
        EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
        changeEverything(dialog);
        if (viaDefault)
            QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        EXPECT_TRUE(sameBlock(*cfg, expected)) << (viaDefault ? "Default, Cancel" : "Cancel");
    }
}

TEST(SpmiDialog, CompatibilityModeStoresFifteenAndReopensOnTheThirdItem)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x00010100;
    {
        cJxMipiSpmiDlg dialog(cfg.get());
        changeEverything(dialog);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    // The boxes opened clear and were toggled once, so their three bits are set; the whole word is
    // 0x00311F62.
    EXPECT_EQ(cfg->dwSettings[0], uint32_t(2 | 6 << 4 | 15 << 8 | 1 << 12 | 1 << 16 | 1 << 20 | 1 << 21));
    EXPECT_EQ(cfg->dwSettings[1], 0x76543210u);
    EXPECT_EQ(cfg->dwSettings[2], 0x00DCBA98u);
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 7);
    // A second dialog on the stored block shows that 15 is read back as the third item.
    cJxMipiSpmiDlg again(cfg.get());
    EXPECT_EQ(again.Version()->currentIndex(), 2);
    EXPECT_TRUE(again.Split()->isChecked());
    EXPECT_TRUE(again.Detailed()->isChecked());
}

// Checks that the dialog can be rendered and the picture saved to the temporary folder; the pixels
// are not compared with anything.
TEST(SpmiDialog, Grab)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x00010100;
    cfg->dwSettings[1] = 0x326591A0;
    cfg->dwSettings[2] = 0x00ED8C74;
    cfg->iChannelMap[1] = 1;
    cJxMipiSpmiDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("spmi_dialog.png")));
}
