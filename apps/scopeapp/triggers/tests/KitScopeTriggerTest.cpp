// The oscilloscope program's protocol trigger families of the kit: each trigger id opens the
// shared family in the program's layout with the program's channel boxes, and the settings
// record's opener takes a block of the family's size and the family's channel list.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "apps/scopeapp/triggers/SPITriggerDialog.h"
#include "apps/scopeapp/triggers/UARTTriggerDialog.h"
#include "apps/scopeapp/triggers/SMBusTriggerDialog.h"
#include "apps/scopeapp/triggers/ESPITriggerDialog.h"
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
        // SCLK on 2; the defaults of I/O 2, I/O 3 and Alert held at the fourth channel.
        {4102, RegisterESPITriggerDialog, "eSPI_Trigger", 584, {2, 0, 2, 3, 3, 3, 3}},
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
        JxSpinBox::SetPlainMode(false);
    }
}
