// The SVID settings dialog in the test process under offscreen: a block never confirmed opens
// with the Default button's controls; "Alert" unticked gives option bit 1 and two channels;
// "Fast /2" after "Fast /16" stores 0; Multiple packs one spec per address with the marker;
// stored words are shown again; Cancel changes only the result word.
#include "plugins/dec_svid/cJxDlgSVID.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Renders the widget to a PNG in a folder under the system's temp path, for a person to look at.
// The result of the save is not checked, so a folder that cannot be written does not fail a test.
void grabTo(QWidget &w, const char *name)
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    w.grab().save(out.filePath(name));
}
} // namespace

TEST(SvidDialog, UnconfirmedBlockOpensWithDefaults)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cJxDlgSVID d(cfg.get());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("SerialVID Settings"));
    EXPECT_TRUE(d.Alert()->isChecked());
    EXPECT_TRUE(d.Single()->isChecked());
    EXPECT_EQ(d.PwmSpec()->currentText(), QStringLiteral("VR12.0 IMVP7"));
    EXPECT_EQ(d.PwmSpec()->count(), 20);
    EXPECT_EQ(d.FastRate()->count(), 10);
    EXPECT_EQ(d.FastRate()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(d.SlowRate()->currentText(), QStringLiteral("Fast /4"));
    // The slow rate is locked under this spec. The next test selects VR12.6 and expects the same
    // box to be enabled.
    EXPECT_FALSE(d.SlowRate()->isEnabled());
    // Row n starts on palette entry n, so a row wired to its neighbour's setting would show here.
    for (int r = 0; r < Svid::kColourRows; ++r)
        EXPECT_EQ(d.Picker(r)->currentIndex(), r);
    EXPECT_EQ(d.Channels()->Value(2), 2);
    grabTo(d, "svid_settings.png");
}

TEST(SvidDialog, OkWritesTheWords)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    {
        cJxDlgSVID d(cfg.get());
        d.show();
        // VR12.6 offers its own fast list and the slow choice.
        d.PwmSpec()->setCurrentIndex(2);
        // QComboBox::setCurrentIndex does not emit activated, so the handler is called directly
        // and the test does not depend on which signal the dialog listens to.
        d.OnPwmChanged(2);
        EXPECT_EQ(d.FastRate()->count(), 8);
        EXPECT_TRUE(d.SlowRate()->isEnabled());
        // Index 3 goes first so that the return to index 0 has set bits to clear.
        d.SlowRate()->setCurrentIndex(3);
        d.SlowRate()->setCurrentIndex(0);
        d.FastRate()->setCurrentIndex(5);
        QTest::mouseClick(d.StopPattern(), Qt::LeftButton);
        d.Channels()->SetValue(0, 4);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->dwInputCount, 3u);
    // Fast index 5 shifted by two is 0x14, so the whole word must be 0x1095. The exact comparison
    // also catches bits left over from the slow choice.
    EXPECT_EQ(cfg->wDecoderFlags, 0x1001 | 0x0080 | (5 << 2)); // slow bits 0: "Fast /2"
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->dwSettings[3], 0xF3A7u);
    // Six five-bit fields of value 2: 0x2 + 0x40 + 0x800 + 0x10000 + 0x200000 + 0x4000000.
    EXPECT_EQ(cfg->dwSettings[4], 0x4210842u); // spec 2 for addresses 0-5
    {
        // A second dialog on the same block has to rebuild its controls from the stored words
        // alone.
        cJxDlgSVID d(cfg.get());
        d.show();
        EXPECT_EQ(d.PwmSpec()->currentIndex(), 2);
        EXPECT_EQ(d.FastRate()->currentIndex(), 5);
        EXPECT_TRUE(d.StopPattern()->isChecked());
        QTest::mouseClick(d.Alert(), Qt::LeftButton);
        EXPECT_FALSE(d.Alert()->isChecked());
        EXPECT_FALSE(d.FastRate()->isEnabled());
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    // Without Alert the count of inputs falls from 3 to 2, although the third channel keeps its
    // map entry.
    EXPECT_EQ(cfg->dwInputCount, 2u);
    EXPECT_EQ(cfg->wDecoderFlags & 0x0002, 0x0002);
    EXPECT_EQ(cfg->iChannelMap[2], 2); // still written
}

TEST(SvidDialog, MultiplePacksOneSpecPerAddress)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    {
        cJxDlgSVID d(cfg.get());
        d.show();
        QTest::mouseClick(d.Multiple(), Qt::LeftButton);
        EXPECT_TRUE(d.AddressList()->isVisible());
        EXPECT_EQ(d.AddressList()->item(5, 0)->text(), QStringLiteral("VR5"));
        // Clicking an address opens the chooser for it and locks the colour pickers. OnChosen then
        // stores the spec, hides the chooser and unlocks them.
        d.OnAddressClicked(5);
        EXPECT_TRUE(d.Chooser()->isVisible());
        EXPECT_FALSE(d.Picker(0)->isEnabled());
        grabTo(d, "svid_settings_multiple.png");
        d.OnChosen(1);
        EXPECT_FALSE(d.Chooser()->isVisible());
        EXPECT_TRUE(d.Picker(0)->isEnabled());
        EXPECT_EQ(d.AddressList()->item(5, 1)->text(), QStringLiteral("VR12.5"));
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    // 0x1000 is written for a single spec too; 0x2000 is what Multiple adds.
    EXPECT_EQ(cfg->wDecoderFlags & 0x3000, 0x3000);
    // Address 5 sits in the lowest field, so the fields do not count up from address 0. The value
    // 1 also shows that the other five fields are still 0.
    EXPECT_EQ(cfg->dwSettings[4], 1u); // VR5 in bits 0-4
    EXPECT_EQ(cfg->dwSettings[5], 0u);
}

TEST(SvidDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    {
        cJxDlgSVID d(cfg.get());
        // Confirming once fills the block, so the snapshot below holds stored settings and a
        // result word of 1.
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    const _PLUGINCFG before = *cfg;
    {
        cJxDlgSVID d(cfg.get());
        d.Channels()->SetValue(1, 9);
        QTest::mouseClick(d.Preamble(), Qt::LeftButton);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    // Comparing the whole block byte by byte catches a write to a field that nobody thought to
    // list.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
