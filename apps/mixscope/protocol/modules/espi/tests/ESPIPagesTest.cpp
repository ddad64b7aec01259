// The eSPI settings page, filter widget and condition dialog under QTest offscreen: the block
// shown and stored back, the Alert-mode lock, the defaults, and the condition table.
#include "apps/mixscope/protocol/modules/espi/ceSPIFilter.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/ceSPISetDlg.h"
#include "apps/mixscope/protocol/modules/espi/eSPIFilterWidget.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_ceSPISetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace espipagestest {

namespace B = PAParamBlock;
namespace P = eSPIParamBlock;
namespace F = eSPIFilterBlock;

// GoogleTest builds a new fixture for each test, so a block changed by one test never reaches the
// next. The protocol id is written in the constructor, before any page is opened on the block.
struct ESPIPage : ::testing::Test
{
    ESPIPage() { B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId); }
    uint8_t *b() { return param.Block(); }
    ceSPIParam param;
};

TEST_F(ESPIPage, AlertModeLockedWhileAnotherChannelIsOn)
{
    ceSPISetDlg page(&param);
    Ui::ceSPISetDlg *ui = page.Form();
    EXPECT_EQ(ui->cbAlertMode->currentIndex(), 0);
    EXPECT_TRUE(ui->cbAlertMode->isEnabled());
    ui->gbCS_C->setChecked(true);
    // The handler is called by hand, so the result does not depend on which signal of the group
    // box is wired to it.
    page.onChannelEnableChange();
    EXPECT_EQ(ui->cbAlertMode->currentIndex(), 1);
    EXPECT_FALSE(ui->cbAlertMode->isEnabled());
    ui->gbCS_C->setChecked(false);
    page.onChannelEnableChange();
    EXPECT_TRUE(ui->cbAlertMode->isEnabled());
    // Unlocking gives the choice back but does not restore the earlier one: the box started at 0,
    // was forced to 1 and stays there, and that 1 is what gets stored.
    EXPECT_EQ(ui->cbAlertMode->currentIndex(), 1);
    page.SettingOK();
    EXPECT_EQ(b()[P::kAlertMode], 1);
}

TEST_F(ESPIPage, UnlistedRateOpensAsOneGigahertz)
{
    // 300 MHz has no entry in the rate list, so the page falls back to index 0. Opening the page
    // and confirming it therefore replaces the block's rate with 1 GHz.
    B::Put<uint64_t>(b(), B::kSampleRate, 300000000);
    ceSPISetDlg page(&param);
    EXPECT_EQ(page.Form()->cbSampleRate->currentIndex(), 0);
    page.SettingOK();
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSampleRate), 1000000000u);
}

TEST_F(ESPIPage, DefaultChannelsGiveTheMaskAndDisabledTclqvIsStored)
{
    ceSPISetDlg page(&param);
    Ui::ceSPISetDlg *ui = page.Form();
    ui->spTCLQV->setValue(40);
    ui->ckAutoTiming->setChecked(true);
    // setChecked() emits toggled() but not clicked(), so the slot has to be called directly.
    page.on_ckAutoTiming_clicked();
    EXPECT_FALSE(ui->spTCLQV->isEnabled());
    page.SettingOK();
    // 0x1FFFF is bits 0 to 16, one for each of 17 channels.
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kChannelMask), 0x1FFFFu);
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSecondMask), 0u);
    // The value survives the disabling: 40 is 0x28 in the low seven bits, and with the top bit set
    // the byte is 0xA8.
    EXPECT_EQ(b()[P::kTclqv], 0x80 | 40);
    EXPECT_EQ(b()[8], 0);
}

TEST_F(ESPIPage, DefaultsSetAlertFromAlertLine)
{
    ceSPISetDlg page(&param);
    Ui::ceSPISetDlg *ui = page.Form();
    // Channel, check box and rate are first moved off their defaults, so that the reset has
    // something to undo.
    page.ChannelBox(3)->setValue(9);
    ui->ckCRCErr->setChecked(true);
    ui->cbSampleRate->setCurrentIndex(3);
    page.SettingDefault();
    EXPECT_EQ(ui->cbAlertMode->currentIndex(), 1);
    EXPECT_EQ(page.ChannelBox(3)->value(), 3);
    // A default channel is not simply the box's own index: box 3 returns to 3, but box 8 to 7.
    EXPECT_EQ(page.ChannelBox(8)->value(), 7);
    EXPECT_FALSE(ui->ckCRCErr->isChecked());
    // The default rate is index 1, unlike the index 0 that an unlisted rate falls back to.
    EXPECT_EQ(ui->cbSampleRate->currentIndex(), 1);
    EXPECT_EQ(ui->spTSHSL->value(), 50);
    EXPECT_EQ(b()[P::kAlertMode], 0);   // the block keeps its own until stored
    page.SettingOK();
    EXPECT_EQ(B::Get<uint16_t>(b(), P::kTrigFlags), 0);
    EXPECT_EQ(B::Get<uint16_t>(b(), 10), 1600);
    EXPECT_EQ(B::Get<uint16_t>(b(), 12), 1600);
}

struct ESPIFilterPage : ::testing::Test
{
    ceSPIFilter filter{nullptr};
};

TEST_F(ESPIFilterPage, TenConditionsAtMostAndClearDisablesAtOnce)
{
    eSPIFilterWidget w(&filter);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(w.AddCondition({i, 1, uint64_t(i), 0}));
    EXPECT_FALSE(w.m_pAdd->isEnabled());
    // The limit is held by AddCondition itself as well as by the disabled button, so a caller that
    // bypasses the button is refused too and the count stays at 10.
    EXPECT_FALSE(w.AddCondition({11, 0, 0, 0}));
    EXPECT_EQ(w.ConditionCount(), 10);
    w.m_pShow->setChecked(true);
    w.FilterApply();
    EXPECT_EQ(filter.Block()[F::kEnabled], 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 10);
    EXPECT_EQ(filter.Block()[F::kMode], 1);
    // No FilterApply follows: clearing writes the disabled state and the zero count to the block
    // by itself, and moves the choice back to Hide.
    w.FilterClear();
    EXPECT_EQ(filter.Block()[F::kEnabled], 0);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kCount), 0);
    EXPECT_TRUE(w.m_pHide->isChecked());
}

TEST_F(ESPIFilterPage, DeleteKeepsTheOrder)
{
    eSPIFilterWidget w(&filter);
    w.AddCondition({1, 0, 0, 0});
    w.AddCondition({2, 1, 0x10, 0});
    w.AddCondition({3, 5, 0x60, 0x70});
    // Deletion works on the table's current row. Removing the first of three makes the others move
    // up, which would expose a list and a table that fall out of step.
    w.m_pTable->setCurrentIndex(w.m_pTable->model()->index(0, 0));
    w.on_bnDelete_clicked();
    ASSERT_EQ(w.ConditionCount(), 2);
    EXPECT_EQ(w.ConditionAt(0).selector, 2);
    EXPECT_EQ(w.ConditionAt(1).selector, 3);
    EXPECT_EQ(w.m_pTable->model()->rowCount(), 2);
    // The third condition now sits in row 1. Operator 5 shows both operands as an open range, each
    // padded to 16 hex digits.
    EXPECT_EQ(w.m_pTable->model()->index(1, 1).data().toString().toStdString(),
              "0000000000000060h < Address < 0000000000000070h");
}

TEST(ESPIConditionDialog, PatternTexts)
{
    // The suffix picks the base: B is binary, with X counted as 0, so 1X0B reads as 100 and gives
    // 4; H is hex; no suffix is decimal, so 12 stays 12 and not 18.
    const std::pair<const char *, uint64_t> cases[] = {{"1X0B", 4}, {"FFH", 255}, {"12", 12}};
    for (const auto &[text, value] : cases) {
        eSPIFilterSettingDlg dlg(eSPIFilterCondition{});
        dlg.m_pAddressCond->setCurrentIndex(1);
        dlg.m_pValue->setText(QString::fromLatin1(text));
        dlg.on_bnOK_clicked();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Condition().a, value) << text;
        EXPECT_EQ(dlg.Condition().op, 1);
    }
}

TEST_F(ESPIPage, PicturesOfTheForms)
{
    // The names are fixed, so each run overwrites the last pictures. Only the saving is checked,
    // not what the pictures show.
    const QString folder = QDir::tempPath();
    ceSPISetDlg page(&param);
    page.resize(800, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/espi_settings_page.png")));
    ceSPIFilter filter(nullptr);
    eSPIFilterWidget widget(&filter);
    widget.AddCondition({5, 5, 0x60, 0x70});
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/espi_filter_widget.png")));
    eSPIFilterSettingDlg dlg(eSPIFilterCondition{5, 6, 0x1000, 0x100});
    EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/espi_condition_dialog.png")));
}

} // namespace espipagestest
