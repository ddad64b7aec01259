// The SWD settings dialog in the test process, driven with QTest: a block never set up opens with
// the Default choices, OK writes exactly the settings words, Cancel only the result word, the AP
// page's enabling rules, and the register filter across a change of the AP kind.
#include "plugins/dec_swd/SwdDlg.h"
#include "plugins/dec_swd/SwdSettings.h"

#include "testing/decodehost/FreshBlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A block as DefaultSettings leaves it.
std::unique_ptr<_PLUGINCFG> StoredBlock()
{
    auto cfg = FreshBlock();
    Swd::WriteDefaults(cfg.get());
    return cfg;
}

} // namespace

// The plug-in's export, linked into this program with the plug-in's objects.
extern "C" void ConfigDialog(_PLUGINCFG *cfg);

TEST(SwdDialogTest, ConfigDialogExportRunsTheDialogModally)
{
    auto cfg = StoredBlock();
    // Once the modal dialog runs its loop, a choice is made in it and OK pressed.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<cJxDlgSWD *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driver.stop();
        dialog->MsbFirst()->click();
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    driver.start(0);
    ConfigDialog(cfg.get());
    EXPECT_FALSE(driver.isActive());
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_TRUE(cfg->dwSettings[0] & Swd::kMsbFirst);
}

TEST(SwdDialogTest, ABlockNeverSetUpOpensWithTheDefaultsAndOkWritesThem)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x00FFFFFF; // not read: bit 0 of +404 is clear
    const _PLUGINCFG before = *cfg;
    cJxDlgSWD dialog(cfg.get());
    EXPECT_EQ(dialog.ApPage()->Kind(), 2);
    EXPECT_FALSE(dialog.MsbFirst()->isChecked());
    EXPECT_EQ(dialog.Bank()->value(), 0);
    EXPECT_EQ(dialog.BankText()->text(), "Bank 0");
    EXPECT_EQ(dialog.CtrlSelText()->text(), "CtrlSel 0");
    EXPECT_FALSE(dialog.Bank()->isEnabled());
    EXPECT_EQ(dialog.ApPage()->AccessSize()->currentIndex(), 2);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwInputCount = 2;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.dwSettings[0] = 0x02820000u; // AP kind other, 32 bits, filter bit 20
    expected.dwSettings[1] = 0x3765210Bu; // Start 11, DP/AP 0, RnW 1, Addr 2, Parity 5, Stop 6, Park 7, ACK 3
    expected.dwSettings[2] = 0xFFFFF584u; // Data 4, Turn 8, data parity 5; the filter shows all
    expected.wDecoderFlags = 0x0001;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(SwdDialogTest, CancelWritesOnlyTheResult)
{
    auto cfg = StoredBlock();
    cfg->dwSettings[0] |= 0x0155A3u;
    const _PLUGINCFG before = *cfg;
    cJxDlgSWD dialog(cfg.get());
    EXPECT_TRUE(dialog.MsbFirst()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 3u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 10u > 6u ? 6u : 10u);
    dialog.Bank()->setValue(9);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(SwdDialogTest, OkRebuildsTheOptionsWord)
{
    auto cfg = StoredBlock();
    cfg->wDecoderFlags |= Swd::kGlitchFilter;
    cfg->dwMaxCh = 64;
    cJxDlgSWD dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.GlitchFilter()->isChecked());
    EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 63);
    dialog.GlitchFilter()->click();
    dialog.StartKnown()->click();
    EXPECT_TRUE(dialog.Bank()->isEnabled());
    dialog.Bank()->setValue(15);
    dialog.CtrlSel()->setValue(1);
    EXPECT_EQ(dialog.BankText()->text(), "Bank 15");
    EXPECT_EQ(dialog.CtrlSelText()->text(), "CtrlSel 1");
    dialog.MsbFirst()->click();
    dialog.ShowDpFields()->click();
    dialog.Channels()->SetValue(0, 40);
    dialog.Channels()->SetValue(1, 41);
    CSWDAPSetting *ap = dialog.ApPage();
    EXPECT_FALSE(ap->ShowFields()->isEnabled());
    ap->KindButton(0)->click();
    EXPECT_TRUE(ap->ShowFields()->isEnabled());
    EXPECT_FALSE(ap->Endian()->isEnabled());
    ap->ShowFields()->click();
    EXPECT_TRUE(ap->Endian()->isEnabled());
    EXPECT_TRUE(ap->AccessSize()->isEnabled());
    EXPECT_FALSE(ap->EndianList()->isEnabled());
    ap->Endian()->click();
    EXPECT_TRUE(ap->EndianList()->isEnabled());
    ap->EndianList()->setCurrentIndex(1);
    ap->AutoIncrement()->setCurrentIndex(2);
    ap->AccessSize()->setCurrentIndex(1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->wDecoderFlags, 0x0001);
    EXPECT_EQ(cfg->iChannelMap[0], 40);
    EXPECT_EQ(cfg->iChannelMap[1], 41);
    // The AP kind changed without the filter page: the filter shows everything.
    const uint32_t o = 1u << 8 | 1u << 9 | 15u << 10 | 1u << 14 | 1u << 15 | 0u << 16 | 1u << 18 | 1u << 19 |
                       2u << 20 | 1u << 22 | 1u << 24 | 1u << 25;
    EXPECT_EQ(cfg->dwSettings[0], o);
    EXPECT_EQ(cfg->dwSettings[2] >> 12, 0xFFFFFu);
}

TEST(SwdDialogTest, FilterPageFollowsTheApKind)
{
    auto cfg = StoredBlock();
    // A MEM-AP filter that hides DP ABORT (item 0).
    cfg->dwSettings[0] = (cfg->dwSettings[0] & ~(3u << 16)) | 0u << 16;
    Swd::SetFilterWord(cfg.get(), 0x1FFFFCu & ~(1u << 2));
    cJxDlgSWD dialog(cfg.get());
    dialog.show();
    dialog.Tabs()->setCurrentIndex(1);
    QTreeWidget *list = dialog.FilterPage()->List();
    ASSERT_EQ(list->topLevelItemCount(), 8 + 11);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "DP - ABORT Register");
    EXPECT_EQ(list->topLevelItem(8)->text(0), "AP - CSW Register");
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR")) {
        const QDir grabs(qEnvironmentVariable("JX_GRAB_DIR"));
        dialog.grab().save(grabs.filePath("swd_filter.png"));
        dialog.Tabs()->setCurrentIndex(0);
        dialog.grab().save(grabs.filePath("swd_ap.png"));
    }
    // Another kind: the list is rebuilt with every item checked.
    dialog.Tabs()->setCurrentIndex(0);
    dialog.ApPage()->KindButton(1)->click();
    dialog.Tabs()->setCurrentIndex(1);
    ASSERT_EQ(list->topLevelItemCount(), 8 + 9);
    EXPECT_EQ(list->topLevelItem(16)->text(0), "AP - Reserved");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked) << i;
    list->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Swd::FilterWord(cfg.get()), (1u | ((1u << 17) - 1) << 2) & ~(1u << 5));
    EXPECT_EQ((cfg->dwSettings[0] >> 16) & 3, 1u);
}

TEST(SwdDialogTest, DefaultButtonResetsTheFilterAndOptions)
{
    auto cfg = StoredBlock();
    cfg->dwSettings[0] |= 1u << 15 | 1u << 19;
    cJxDlgSWD dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.ShowDpFields()->isChecked());
    EXPECT_FALSE(dialog.ApPage()->ShowFields()->isChecked());
    EXPECT_EQ(dialog.Colours()->Index(0), 11);
    auto copy = std::make_unique<_PLUGINCFG>(*cfg);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Swd::FilterWord(cfg.get()), 0x1FFFFFu);
    // Visited, the page gives the word of its list: built for kind 2, nine items.
    cJxDlgSWD again(copy.get());
    again.show();
    QTest::mouseClick(again.DefaultButton(), Qt::LeftButton);
    again.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(again.FilterPage()->List()->topLevelItemCount(), 9);
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Swd::FilterWord(copy.get()), 2u | 0x1FFu << 2);
}
