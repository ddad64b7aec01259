// The oscilloscope program's protocol trigger families of the kit: each trigger id opens the
// shared family in the program's layout with the program's channel boxes, and the settings
// record's opener takes a block of the family's size and the family's channel list.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "apps/scopeapp/triggers/SPITriggerDialog.h"
#include "apps/scopeapp/triggers/UARTTriggerDialog.h"
#include "apps/scopeapp/triggers/SMBusTriggerDialog.h"
#include "apps/scopeapp/triggers/RFFETriggerDialog.h"
#include "apps/scopeapp/triggers/SFlashTriggerDialog.h"
#include "apps/scopeapp/triggers/SPMITriggerDialog.h"
#include "apps/scopeapp/triggers/SVI2TriggerDialog.h"
#include "apps/scopeapp/triggers/DUZ3TriggerDialog.h"
#include "apps/scopeapp/triggers/SVIDTriggerDialog.h"
#include "apps/scopeapp/triggers/I2STriggerDialog.h"
#include "apps/scopeapp/triggers/LINTriggerDialog.h"
#include "apps/scopeapp/triggers/I3CTriggerDialog.h"
#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "apps/scopeapp/triggers/ProfibusTriggerDialog.h"
#include "apps/scopeapp/triggers/USB11TriggerDialog.h"
#include "apps/scopeapp/triggers/SENTTriggerDialog.h"
#include "apps/scopeapp/triggers/USBPDTriggerDialog.h"
#include "apps/scopeapp/triggers/ESPITriggerDialog.h"
#include "apps/scopeapp/triggers/MIITriggerDialog.h"
#include "apps/scopeapp/triggers/SDTriggerDialog.h"
#include "apps/scopeapp/triggers/LPCTriggerDialog.h"
#include "apps/scopeapp/triggers/MDIOTriggerDialog.h"
#include "apps/scopeapp/triggers/ModbusTriggerDialog.h"
#include "apps/scopeapp/triggers/PMBusTriggerDialog.h"
#include "apps/scopeapp/triggers/I2CTriggerDialog.h"
#include "common/scope/TrigParamProtocol.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

TEST(KitScopeTrigger, EachTriggerIdOpensTheScopeLayoutAndTheOpenerTakesItsBlock)
{
    QList<int32_t> sdChannels = {2, 1, 2, 3, 3, 3, 3, 3, 3, 3};
    for (int i = 10; i < 40; ++i)
        sdChannels << (i == 21 ? 3 : 0);
    const struct
    {
        int id;
        bool (*registerDialog)();
        const char *className;
        int blockSize;
        QList<int32_t> channels;   // with the first channel box on 2 (the opener offers four channels)
    } families[] = {
        {4121, RegisterSPITriggerDialog, "SPI_Trigger", 424, {2, 2, 3, 0}},
        {4126, RegisterUARTTriggerDialog, "UART_Trigger", 416, {2, 1}},
        {4119, RegisterSMBusTriggerDialog, "SMBus_Trigger", 307, {2, 1}},
        {4115, RegisterRFFETriggerDialog, "RFFE_Trigger", 348, {2, 1}},
        {4107, RegisterLINTriggerDialog, "LIN_Trigger", 297, {2}},
        {4106, RegisterI3CTriggerDialog, "I3C_Trigger", 307, {2, 1}},
        {4114, RegisterProfibusTriggerDialog, "ProfiBus_Trigger", 399, {2}},
        {4128, RegisterUSB11TriggerDialog, "USB11_Trigger", 297, {2, 1}},
        {4117, RegisterSENTTriggerDialog, "SENT_Trigger", 288, {2}},
        {4127, RegisterUSBPDTriggerDialog, "USBPD_Trigger", 320, {2}},
        // SCLK on 2; the defaults of I/O 2, I/O 3 and Alert held at the fourth channel.
        {4102, RegisterESPITriggerDialog, "eSPI_Trigger", 584, {2, 0, 2, 3, 3, 3, 3}},
        // MII's transmit clock on 2 (transmit CLK, D0-D3, EN, ER, COL, then receive CLK, D0-D3,
        // DV, ER): the clock and control boxes hold the defaults at the fourth channel, the data
        // signals keep theirs until "Data Settings:" sets them.
        {4110, RegisterMIITriggerDialog, "MII_Trigger", 528, {2, 1, 2, 3, 4, 3, 3, 3, 3, 9, 10, 11, 12, 3, 3}},
        // One dialog under both ids: CLK on 2, CMD 1, DAT0-DAT7 and AUX at most the fourth
        // channel, the other slots of the forty 0.
        {4101, RegisterSDTriggerDialog, "SD_Trigger", 528, sdChannels},
        {4116, RegisterSDTriggerDialog, "SD_Trigger", 528, sdChannels},
        // LCLK on 2; LFRAME#, LAD[0] and LAD[1] at their defaults, the rest held at the fourth channel.
        {4108, RegisterLPCTriggerDialog, "LPC_Trigger", 324, {2, 1, 2, 3, 3, 3, 3}},
        {4109, RegisterMDIOTriggerDialog, "MDIO_Trigger", 212, {2, 1}},
        {4112, RegisterModbusTriggerDialog, "ModBus_Trigger", 416, {2, 1}},
        {4113, RegisterPMBusTriggerDialog, "PMBus_Trigger", 307, {2, 1}},
        {4104, RegisterI2CTriggerDialog, "I2C_Trigger", 307, {2, 1}},
        // The instrument takes the first 303 bytes of the I2C family's block.
        {4103, RegisterHIDoverI2CTriggerDialog, "HIDoverI2C_Trigger", 303, {2, 1}},
        // SCLK on 2, CS# on 0, the data lines from 2 held at the fourth channel.
        {4118, RegisterSFlashTriggerDialog, "SFlash_Trigger", 484, {2, 0, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        // SCLK on 2, SDATA and the hidden Aux at their defaults.
        {4122, RegisterSPMITriggerDialog, "SPMI_Trigger", 464, {2, 1, 2}},
        // SVC on 2, SVD, SVT and AUX at their defaults.
        {4123, RegisterSVI2TriggerDialog, "SVI2_Trigger", 284, {2, 1, 2, 3}},
        // SVC on 2, SVD and SVT at their defaults.
        {4124, RegisterDUZ3TriggerDialog, "DUZ3_Trigger", 216, {2, 1, 2}},
        // SCLK on 2, SDATA, Alert and AUX at their defaults.
        {4125, RegisterSVIDTriggerDialog, "SVID_Trigger", 216, {2, 1, 2, 3}},
    };
    for (const auto &f : families) {
        SCOPED_TRACE(f.className);
        ScopedTriggerRegistry registry;
        ASSERT_TRUE(f.registerDialog());
        ClauseTrigRecord record{};
        std::unique_ptr<VirtualClauseTrig_UI> made(
            CreateProtocolTriggerDialog(f.id & 0x1FFF, &record, 0, 8, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(QByteArray(made->metaObject()->className()), QByteArray(f.className));
        EXPECT_EQ(made->Layout(), ClauseDialogLayout::Scope);
        int pickers = 0;
        for (QSpinBox *box : made->findChildren<QSpinBox *>())
            if (qobject_cast<JxSpinBox *>(box))
                ++pickers;
        EXPECT_GT(pickers, 0);

        ScriptedModalDialogs modal;
        QWidget parent;
        TrigParam_Protocol trigger(f.id);
        modal.actOnNextDialog([](QDialog &d) {
            for (QSpinBox *box : d.findChildren<QSpinBox *>())
                if (qobject_cast<JxSpinBox *>(box) && box->isEnabled()) {
                    box->setValue(2);
                    break;
                }
            d.findChild<QPushButton *>("bnOK")->click();
        });
        EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("Trigger Settings"), 4, 16,
                                              {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
        EXPECT_EQ(trigger.aProgram.size(), f.blockSize);
        EXPECT_EQ(trigger.listChannel, f.channels);
        JxSpinBox::SetPlainNumbers(false);
    }
}

// The I2S dialog is a simple trigger that the opener runs with its own steps: the record comes
// back with its pass count and delay cleared, the channels are SCK, WS, SD and the block is 78
// bytes with those channels in its header.
TEST(KitScopeTrigger, TheI2SIdRunsTheOpenersSimpleTriggerSteps)
{
    ScopedTriggerRegistry registry;
    ASSERT_TRUE(RegisterI2STriggerDialog());
    ScriptedModalDialogs modal;
    QWidget parent;
    TrigParam_Protocol trigger(4105);
    trigger.pClauseRecord->passCount = 7;
    trigger.pClauseRecord->triggerDelayPs = 99;
    QByteArray className;
    int pickers = 0;
    modal.actOnNextDialog([&](QDialog &d) {
        className = d.metaObject()->className();
        for (QSpinBox *box : d.findChildren<QSpinBox *>())
            if (qobject_cast<JxSpinBox *>(box))
                ++pickers;
        d.findChild<QPushButton *>("pbOK")->click();
    });
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("Trigger Settings"), 4, 16,
                                          {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
    EXPECT_EQ(className, QByteArray("I2S_Trigger"));
    EXPECT_EQ(pickers, 3);
    EXPECT_EQ(trigger.pClauseRecord->passCount, 0u);
    EXPECT_EQ(trigger.pClauseRecord->triggerDelayPs, 0u);
    EXPECT_EQ(trigger.listChannel, (QList<int32_t>{0, 1, 2}));
    ASSERT_EQ(trigger.aProgram.size(), 78);
    EXPECT_EQ(trigger.aProgram.at(8), 0);
    EXPECT_EQ(trigger.aProgram.at(9), 1);
    EXPECT_EQ(trigger.aProgram.at(10), 2);
    EXPECT_EQ(uint8_t(trigger.aProgram.at(48)), 0x80);
    EXPECT_EQ(jx::triggers::RecordBytes(*trigger.pClauseRecord)[158], 1);
    JxSpinBox::SetPlainNumbers(false);
}
