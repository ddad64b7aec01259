// The oscilloscope program's DisplayPort AUX trigger: trigger id 4100 opens the shared family
// in the program's layout, and the settings record's opener takes its block and its channel.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/DPAUXTriggerDialog.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "common/scope/TrigParamProtocol.h"
#include "core/triggers/protocol/dpaux/DP_AUX_Trigger.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

TEST(DPAUXScopeTrigger, TriggerId4100OpensTheDialogAndTheOpenerTakesItsChannelAndBlock)
{
    ScopedTriggerRegistry registry;
    // Without this the registry has no maker for 4100, and neither the direct creation nor the
    // opener would get a dialog.
    ASSERT_TRUE(RegisterDPAUXTriggerDialog());
    ClauseTrigRecord record{};
    std::unique_ptr<VirtualClauseTrig_UI> made(CreateProtocolTriggerDialog(4100, &record, 0, 8, nullptr));
    auto *dialog = dynamic_cast<DP_AUX_Trigger *>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Layout(), ClauseDialogLayout::Scope);
    // Holds only if the dialog was built with the program's channel box in place of a plain one.
    EXPECT_NE(qobject_cast<JxSpinBox *>(dialog->ChannelPicker()), nullptr);
    // This family gives no names for its channel mapping, so the list must be empty.
    EXPECT_TRUE(dialog->GetMappingNames().isEmpty());

    ScriptedModalDialogs modal;
    QWidget parent;
    TrigParam_Protocol trigger(4100);
    // Queued before the opener is called, since that call blocks until the dialog closes. The cast
    // also proves that the opener ran the right class.
    modal.actOnNextDialog([](QDialog &d) {
        auto *aux = dynamic_cast<DP_AUX_Trigger *>(&d);
        ASSERT_NE(aux, nullptr);
        aux->ChannelPicker()->setValue(2);
        aux->findChild<QPushButton *>("bnOK")->click();
    });
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("DisplayPort AUX Trigger Settings"), 4, 16,
                                          {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
    // One signal gives one entry, and the same channel 2 must stand in byte 8 of the block.
    EXPECT_EQ(trigger.listChannel, QList<int32_t>{2});
    // Guards the read of byte 8 below; 484 is the DisplayPort AUX size in the trigger table.
    ASSERT_EQ(trigger.aProgram.size(), 484);
    EXPECT_EQ(uint8_t(trigger.aProgram[8]), 2);
    // The setting is static and outlives the dialog, so it is cleared for later tests.
    JxSpinBox::SetPlainNumbers(false);
}
