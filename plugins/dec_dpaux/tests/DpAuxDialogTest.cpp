// The AUX settings dialog in the test process, driven with QTest under offscreen: the defaults on
// a fresh block, OK writing exactly its words, the version and coding rules, the timeout limits,
// older layouts and Cancel.
#include "plugins/dec_dpaux/JxDPAuxChDlg.h"

#include "plugins/dec_dpaux/DpAuxSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A block that went through OK once: DisplayPort 1.4a chosen, layout 3.
std::unique_ptr<_PLUGINCFG> storedBlock()
{
    auto cfg = FreshBlock();
    DpAux::WriteDefaults(cfg.get());
    cfg->dwSettings[2] |= DpAux::kDpChosen;
    return cfg;
}

// The pictures are there to be looked at: the result of save() is ignored, so a temp directory
// that cannot be written does not fail a test.
void grab(QWidget &w, const char *name)
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    w.grab().save(out.filePath(name));
}

} // namespace

TEST(DpAuxDialog, FreshBlockShowsDefaultsAndOkWritesThem)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    const _PLUGINCFG before = *cfg;
    JxDPAuxChDlg dialog(cfg.get());
    // show() has to come before the isVisible() check below, since a child of a window that is not
    // shown reports false whatever the dialog decided.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "DP AUX CH Settings");
    EXPECT_EQ(dialog.Mode()->currentText(), "DP_Aux");
    EXPECT_FALSE(dialog.ShowDpcd()->isChecked());
    EXPECT_FALSE(dialog.ShowEdid()->isChecked());
    EXPECT_TRUE(dialog.DpVersion()->isChecked());
    EXPECT_EQ(dialog.DpList()->currentText(), "2.1");
    EXPECT_EQ(dialog.EdpList()->currentText(), "1.5");
    EXPECT_EQ(dialog.Coding()->currentText(), "8b/10b");
    EXPECT_FALSE(dialog.DpList()->isEnabled()) << "the versions belong to Show DPCD";
    EXPECT_FALSE(dialog.Timeout()->isVisible());
    grab(dialog, "dpaux_settings_defaults.png");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // The expected block starts from a copy taken before the dialog existed, so the comparison
    // also proves that OK leaves the other fields, dwMaxCh = 16 among them, as they were.
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 1;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 0;
    expected.dwSettings[0] = 0x03020000; // whole range, DP_Aux, Request, us, layout 3, 8b/10b
    expected.dwSettings[1] = 0x543210;
    // Timeout 400.000 is 400 from bit 10 up with zero thousandths in bits 0 to 9; DisplayPort
    // index 8 (2.1) starts at bit 20 and eDP index 5 (1.5) at bit 26.
    expected.dwSettings[2] = 400u << 10 | 8u << 20 | DpAux::kDpChosen | 5u << 26;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // memcmp() tells no more than that the blocks differ; these two print the packed words when
    // they do.
    EXPECT_EQ(cfg->dwSettings[0], expected.dwSettings[0]);
    EXPECT_EQ(cfg->dwSettings[2], expected.dwSettings[2]);
}

TEST(DpAuxDialog, EdpVersionPicksItsDisplayPortVersionAndCoding)
{
    auto cfg = storedBlock();
    cfg->dwMaxCh = 16;
    JxDPAuxChDlg dialog(cfg.get());
    dialog.show();
    dialog.ShowDpcd()->click();
    EXPECT_TRUE(dialog.DpList()->isEnabled());
    EXPECT_FALSE(dialog.EdpList()->isEnabled());
    // DisplayPort 2.1 offers 128b/132b.
    dialog.DpList()->setCurrentIndex(8);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it itself.
    emit dialog.DpList()->activated(8);
    EXPECT_TRUE(dialog.Coding()->isEnabled());
    // 128b/132b is picked first so that the 8b/10b expected later has to come from the eDP choice
    // resetting it.
    dialog.Coding()->setCurrentIndex(1);
    dialog.EdpVersion()->click();
    EXPECT_TRUE(dialog.EdpList()->isEnabled());
    EXPECT_FALSE(dialog.DpList()->isEnabled());
    dialog.EdpList()->setCurrentIndex(3); // 1.4a
    emit dialog.EdpList()->activated(3);
    EXPECT_EQ(dialog.DpList()->currentText(), "1.3");
    EXPECT_EQ(dialog.Coding()->currentText(), "8b/10b");
    EXPECT_FALSE(dialog.Coding()->isEnabled());
    grab(dialog, "dpaux_settings_edp.png");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // eDP 1.4a is index 3 and takes the DisplayPort index to 4 (1.3). Both indexes are stored, and
    // the two chosen bits tell which version the user picked.
    const uint32_t version = cfg->dwSettings[2];
    EXPECT_EQ((version >> 20) & 0x1F, 4u);
    EXPECT_EQ((version >> 26) & 0x1F, 3u);
    EXPECT_TRUE(version & DpAux::kEdpChosen);
    EXPECT_FALSE(version & DpAux::kDpChosen);
    EXPECT_EQ(cfg->dwSettings[0] >> 28, 0u);
    EXPECT_TRUE(cfg->dwSettings[0] & DpAux::kShowDpcd);
}

TEST(DpAuxDialog, TimeoutIsLimitedWhenWritten)
{
    // The stored timeout is a whole part and thousandths, so 12.5 is 12 and 500, compared as
    // 12500. The range is 0.001 to 999.999: zero, negative, too small or unreadable text becomes
    // 1, and 2000 becomes 999999.
    struct Case {
        const char *typed;
        uint32_t thousandths;
    };
    const Case cases[] = {{"0", 1}, {"-5", 1}, {"2000", 999999}, {"12.5", 12500}, {"0.0004", 1}, {"abc", 1}};
    for (const Case &c : cases) {
        auto cfg = storedBlock();
        JxDPAuxChDlg dialog(cfg.get());
        dialog.Timeout()->setText(c.typed);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        const uint32_t v = cfg->dwSettings[2];
        EXPECT_EQ(((v >> 10) & 0x3FF) * 1000 + (v & 0x3FF), c.thousandths) << c.typed;
    }
}

TEST(DpAuxDialog, OlderLayoutAndNeitherVersionOpen)
{
    auto cfg = storedBlock();
    // Layout 2 with the Reply start bit and unit 3 (s) set: the dialog has to pass over these and
    // the stored timeout and show Request, 400 and us, yet still take the version index.
    cfg->dwSettings[0] = (cfg->dwSettings[0] & 0x00FFFFFFu) | 2u << 24 | DpAux::kStartReply | 3u << 17;
    cfg->dwSettings[2] = 12u << 10 | 250 | 3u << 20; // timeout 12.25, DP "1.2a", neither chosen
    JxDPAuxChDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Startup()->currentText(), "Request");
    EXPECT_EQ(dialog.Timeout()->text(), "400");
    EXPECT_EQ(dialog.TimeoutUnit()->text(), "us");
    EXPECT_TRUE(dialog.DpVersion()->isChecked());
    EXPECT_EQ(dialog.DpList()->currentText(), "1.2a");

    // The same bits under layout 3 do count, so Reply, 12.25 and s appear.
    cfg->dwSettings[0] = (cfg->dwSettings[0] & 0x00FFFFFFu) | 3u << 24;
    JxDPAuxChDlg current(cfg.get());
    EXPECT_EQ(current.Startup()->currentText(), "Reply");
    EXPECT_EQ(current.Timeout()->text(), "12.25");
    EXPECT_EQ(current.TimeoutUnit()->text(), "s");
    current.TimeoutUnit()->click();
    EXPECT_EQ(current.TimeoutUnit()->text(), "ns");
}

TEST(DpAuxDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = storedBlock();
    const _PLUGINCFG before = *cfg;
    JxDPAuxChDlg dialog(cfg.get());
    dialog.show();
    dialog.Mode()->setCurrentIndex(2);
    dialog.ShowEdid()->click();
    // Three different controls are changed before Cancel, so one that wrote straight into the
    // block would show up in the comparison. The result word is 2 here and 1 after OK.
    dialog.Channels()->SetValue(0, 3);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
