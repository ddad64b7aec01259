// The 10BASE-T1S settings page and filter widget under QTest offscreen: the block shown and
// stored back, the preamble spin boxes, the sample rate, the port choice, and the packet
// condition through the packet-dialog registry (scripted, and the trigger family's own dialog).
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SFilterWidget.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SPacketDialog.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SFilter.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SSetDlg.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_XBaseT1SFilterWidget.h"
#include "ui_cXBaseT1SSetDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace t1spagestest {

namespace B = PAParamBlock;
namespace P = XBaseT1SParamBlock;
namespace F = XBaseT1SFilterBlock;

// Settings object whose block already carries the module's protocol id. Everything else keeps the
// value the base class constructor gave it, so a test writes only the fields it depends on.
struct Param : cXBaseT1SParam
{
    Param() { B::Put<uint32_t>(Block(), B::kProtocolId, P::kProtocolId); }
};

// Takes the place of the real packet dialog. Condition byte i holds 0x40 + i, so a copied byte
// tells which offset it came from: byte 51 must arrive as 0x73. Condition() points into this
// object and is valid only while the dialog lives.
struct ScriptedPacketDialog final : PAPacketDialog
{
    explicit ScriptedPacketDialog(QWidget *parent) : dialog(parent)
    {
        for (int i = 0; i < P::kConditionSize; ++i)
            condition[i] = uint8_t(0x40 + i);
    }
    QDialog *Dialog() override { return &dialog; }
    const uint8_t *Condition() const override { return condition; }
    QDialog dialog;
    uint8_t condition[P::kConditionSize];
};

// Installs the scripted dialog for the length of one test and puts an empty factory back on
// destruction, so that the next test does not inherit it. The factory keeps the seenOption
// pointer, so that byte must be declared before the Registry and outlive it.
struct Registry
{
    explicit Registry(uint8_t *seenOption)
    {
        PASetPacketDialogFactory(PAPacketDialogKind::XBaseT1S,
                                 [seenOption](const uint8_t *, const uint8_t *option, QWidget *parent)
                                     -> std::unique_ptr<PAPacketDialog> {
                                     // The option byte is copied when the page asks for the
                                     // dialog, which shows what the page passed in at that moment.
                                     // A null pointer means the test does not care.
                                     if (seenOption)
                                         *seenOption = option[118];
                                     return std::make_unique<ScriptedPacketDialog>(parent);
                                 });
    }
    ~Registry() { PASetPacketDialogFactory(PAPacketDialogKind::XBaseT1S, nullptr); }
};

TEST(XBaseT1SSetDlg, ShowsTheBlockAndStoresItBack)
{
    Param param;
    uint8_t *b = param.Block();
    B::Put<int32_t>(b, P::kChannel, 4);
    B::Put<int32_t>(b, P::kRef1, 30000);
    B::Put<int32_t>(b, P::kRef2, 70000);
    B::Put<uint64_t>(b, B::kSampleRate, 100000000);
    // The three bits give 0x821, and exactly these should come up as checked boxes below.
    B::Put<uint32_t>(b, P::kEvents, (1u << 0) | (1u << 5) | (1u << 11));
    cXBaseT1SSetDlg page(&param);
    auto *ui = page.Form();
    EXPECT_EQ(page.windowTitle(), QStringLiteral("10BASE-T1S Settings"));
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 4);
    // The position boxes show the stored value divided by 1000, and storing multiplies it again:
    // 30000 shows as 30 and returns as 30000.
    EXPECT_EQ(ui->sp1stPos->value(), 30);
    EXPECT_EQ(ui->sp2ndPos->value(), 70);
    EXPECT_EQ(ui->cbSampleRate->currentText(), QStringLiteral("100MHz"));
    EXPECT_TRUE(ui->ckSOF->isChecked());
    EXPECT_TRUE(ui->ckESDOK->isChecked());
    EXPECT_TRUE(ui->ckFCSErr->isChecked());
    EXPECT_FALSE(ui->ckEOF->isChecked());
    EXPECT_FALSE(ui->gbTriggerSettings->isChecked());
    EXPECT_EQ(ui->spPreambleMax->value(), 6) << "the preamble boxes are not loaded";
    EXPECT_EQ(ui->spPreambleMin->value(), 1);
    ui->ckBeacon->setChecked(true);
    ui->ckSSD->setChecked(true);
    ui->ckNIT->setChecked(true);
    ui->ckESDERR->setChecked(true);
    ui->cbSampleRate->setCurrentIndex(0);
    page.SettingOK();
    // Four boxes were checked but only bits 2 and 9 are added, so 0x821 becomes 0xA25.
    EXPECT_EQ(B::Get<uint32_t>(b, P::kEvents), (1u << 0) | (1u << 2) | (1u << 5) | (1u << 9) | (1u << 11))
        << "Not In Table and ESDERR store nothing";
    EXPECT_EQ(param.SampleRate(), 200000000u);
    EXPECT_EQ(B::Get<int32_t>(b, P::kRef1), 30000);
    EXPECT_EQ(B::Get<int32_t>(b, P::kPreambleMax), 6);
    EXPECT_EQ(B::Get<int32_t>(b, P::kPreambleMin), 1);
    // The mask is derived from the chosen channel: channel 4 gives 0x10.
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), uint64_t(1) << 4);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSecondMask), 0u);
    ui->ckPreambleErr->setChecked(true);
    page.SettingOK();
    // The mask 0x1100 picks out bits 8 (0x100) and 12 (0x1000). Both must be set, since a single
    // one would leave a smaller value.
    EXPECT_EQ(B::Get<uint32_t>(b, P::kEvents) & 0x1100u, 0x1100u) << "bits 8 and 12 share the preamble box";
}

TEST(XBaseT1SSetDlg, PreambleMaximumPullsTheMinimumDown)
{
    Param param;
    cXBaseT1SSetDlg page(&param);
    auto *ui = page.Form();
    // The maximum goes up first so that 9 is a legal minimum. Lowering it to 5 then cuts both the
    // range and the value of the minimum box.
    ui->spPreambleMax->setValue(12);
    ui->spPreambleMin->setValue(9);
    ui->spPreambleMax->setValue(5);
    EXPECT_EQ(ui->spPreambleMin->value(), 5);
    EXPECT_EQ(ui->spPreambleMin->maximum(), 5);
    // Raising the maximum again does not bring the earlier 9 back, so 5 is what gets stored.
    ui->spPreambleMax->setValue(16);
    page.SettingOK();
    EXPECT_EQ(B::Get<int32_t>(param.Block(), P::kPreambleMax), 16);
    EXPECT_EQ(B::Get<int32_t>(param.Block(), P::kPreambleMin), 5);
}

// A stored rate that the combo does not offer, here 150 MHz, is shown as 200MHz. Pressing OK
// without touching the combo therefore replaces the stored rate.
TEST(XBaseT1SSetDlg, AnotherStoredRateStoresTwoHundredMegahertz)
{
    Param param;
    B::Put<uint64_t>(param.Block(), B::kSampleRate, 150000000);
    cXBaseT1SSetDlg page(&param);
    EXPECT_EQ(page.Form()->cbSampleRate->currentText(), QStringLiteral("200MHz"));
    page.SettingOK();
    EXPECT_EQ(param.SampleRate(), 200000000u);
}

TEST(XBaseT1SSetDlg, ThePortChoiceStoresChannelFifteen)
{
    Param param;
    // The capability bit must be in the block for the port choice to be stored; the next test
    // leaves it out and the flag stays 0.
    B::Put<uint32_t>(param.Block(), P::kCapabilities, P::kCapabilityPort);
    B::Put<int32_t>(param.Block(), P::kChannel, 3);
    cXBaseT1SSetDlg page(&param);
    page.ChannelWidget()->SetLAPort(true);
    page.SettingOK();
    const uint8_t *b = param.Block();
    EXPECT_EQ(b[P::kPort], 1);
    // Channel 3 was stored before, so 15 can only come from the port choice.
    EXPECT_EQ(B::Get<int32_t>(b, P::kChannel), 15);
    EXPECT_EQ(B::Get<uint16_t>(b, P::kPortWord), 0xC000);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), ~uint64_t(0)) << "the mask is left as it was";
    uint8_t hw[390];
    // The buffer is not initialised, so the word checked at offset 132 is meaningful only because
    // GetHwConfig has filled it. It must carry the same channel 15 as the block.
    EXPECT_EQ(param.GetHwConfig(hw, 390, nullptr, 0), 1);
    EXPECT_EQ(B::Get<uint16_t>(hw, 132), 15);
}

TEST(XBaseT1SSetDlg, WithoutThePortCapabilityThePortFlagStaysClear)
{
    Param param;
    cXBaseT1SSetDlg page(&param);
    // The widget is asked for the port although the block does not offer it. The page must ignore
    // that and keep the threshold controls usable.
    page.ChannelWidget()->SetLAPort(true);
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kPort], 0);
    EXPECT_TRUE(page.ThresWidget()->isEnabled());
}

TEST(XBaseT1SSetDlg, AnAcceptedPacketDialogChecksTheEventTrigger)
{
    ScriptedModalDialogs dialogs;
    // Starts at a value other than 0 or 1, so that reading 1 proves the factory ran and was given
    // the edited flag.
    uint8_t seen = 0xEE;
    Registry registry(&seen);
    Param param;
    param.Block()[P::kConditionEdited] = 1;
    cXBaseT1SSetDlg page(&param);
    // The answer is queued before the click because the modal dialog runs inside the click
    // handler, which returns only after it closes.
    dialogs.acceptNextDialog();
    page.on_btnEventTrig_clicked();
    EXPECT_EQ(seen, 1) << "the options record says the condition was edited";
    EXPECT_TRUE(page.Form()->gbAddrData->isChecked());
    // Checked before SettingOK on purpose: accepting the packet dialog writes the condition into
    // the block itself, while the packet event bit is checked only after SettingOK.
    EXPECT_EQ(param.Block()[P::kCondition], 0x40) << "written at once";
    EXPECT_EQ(param.Block()[P::kCondition + 51], 0x40 + 51);
    page.SettingOK();
    EXPECT_TRUE(B::Get<uint32_t>(param.Block(), P::kEvents) & P::kEventPacket);
}

TEST(XBaseT1SSetDlg, ACancelledPacketDialogChangesNoByte)
{
    ScriptedModalDialogs dialogs;
    Registry registry(nullptr);
    Param param;
    cXBaseT1SSetDlg page(&param);
    // The copy is taken after the page is built, so the comparison covers only what the cancelled
    // dialog does, over all kSize bytes of the block.
    const std::vector<uint8_t> before(param.Block(), param.Block() + P::kSize);
    dialogs.rejectNextDialog();
    page.on_btnEventTrig_clicked();
    EXPECT_EQ(std::vector<uint8_t>(param.Block(), param.Block() + P::kSize), before);
    EXPECT_FALSE(page.Form()->gbAddrData->isChecked());
}

TEST(XBaseT1SSetDlg, TheTriggerFamilysDialogIsInstalled)
{
    InstallXBaseT1SPacketDialog();
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::XBaseT1S);
    // Stops the test here if nothing is installed, because calling an empty std::function throws.
    ASSERT_TRUE(bool(factory));
    uint8_t entry[P::kConditionSize] = {};
    uint8_t option[128] = {};
    std::unique_ptr<PAPacketDialog> dlg = factory(entry, option, nullptr);
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(dlg->Dialog(), nullptr);
    EXPECT_NE(dlg->Condition(), nullptr);
    // The factory variable is a reference to the registered entry, so it must not be called after
    // this reset.
    PASetPacketDialogFactory(PAPacketDialogKind::XBaseT1S, nullptr);
}

// ---- Filter widget ---------------------------------------------------------------------------

TEST(XBaseT1SFilterWidget, ApplyUpdateAndClear)
{
    // The widget works on this filter through a pointer, so the filter is declared first and
    // destroyed last.
    cXBaseT1SFilter filter(nullptr);
    XBaseT1SFilterWidget w(&filter);
    auto *ui = w.Form();
    ui->m_edDesAddrValue->setText(QStringLiteral("01-23-45-67-89-AB"));
    ui->m_CK_NotDesAddr->setChecked(true);
    ui->m_edEtherValue->setText(QStringLiteral("08 00"));
    // The last digit has no partner and is dropped: two whole bytes remain, 1A and 2B, and the
    // count below is 2.
    ui->m_edDataValue->setText(QStringLiteral("1A 2B 3"));
    w.FilterApply();
    // Points at the filter's own block rather than a copy, so the checks after the second
    // FilterApply see the new values.
    const uint8_t *b = filter.Block();
    EXPECT_EQ(b[F::kEnabled], 1);
    EXPECT_EQ(b[F::kDestOn], 1);
    EXPECT_EQ(B::Get<uint64_t>(b, F::kDestValue), 0x0123456789ABull);
    EXPECT_EQ(B::Get<int32_t>(b, F::kDestNot), 1);
    EXPECT_EQ(b[F::kSrcOn], 0);
    EXPECT_EQ(B::Get<uint32_t>(b, F::kTypeValue), 0x0800u);
    EXPECT_EQ(B::Get<int32_t>(b, F::kDataCount), 2);

    // Emptied first, so the text that appears can only have come from the block.
    ui->m_edDesAddrValue->clear();
    w.FilterUpdate2UI();
    // Numbers come back as plain hex without separators or leading zeros, so 01-23-45-67-89-AB
    // returns as 123456789AB and 08 00 as 800. Data bytes keep two digits, each followed by a
    // space.
    EXPECT_EQ(ui->m_edDesAddrValue->text(), QStringLiteral("123456789AB"));
    EXPECT_TRUE(ui->m_CK_NotDesAddr->isChecked());
    EXPECT_EQ(ui->m_edEtherValue->text(), QStringLiteral("800"));
    EXPECT_EQ(ui->m_edDataValue->text(), QStringLiteral("1A 2B "));

    for (QLineEdit *e : {ui->m_edDesAddrValue, ui->m_edSouAddrValue, ui->m_edEtherValue, ui->m_edDataValue})
        e->clear();
    w.FilterApply();
    // The four flags are ORed together, so the result is 0 only if each of them is 0.
    EXPECT_EQ(b[F::kDestOn] | b[F::kSrcOn] | b[F::kTypeOn] | b[F::kDataOn], 0) << "every condition off";
    w.FilterClear();
    EXPECT_FALSE(filter.IsEnabled());
}

// Renders both forms to PNG files for people to look at. Only the saving is checked, not the
// pixels.
TEST(XBaseT1SForms, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // QPixmap::save does not create directories, so the folder has to exist first.
    QDir().mkpath(folder);
    Param param;
    cXBaseT1SSetDlg page(&param);
    page.resize(800, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/t1s_settings_page.png")));
    cXBaseT1SFilter filter(nullptr);
    XBaseT1SFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/t1s_filter_widget.png")));
}

} // namespace t1spagestest
