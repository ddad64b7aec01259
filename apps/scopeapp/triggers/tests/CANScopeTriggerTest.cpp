// The oscilloscope program's CAN trigger: trigger id 4098 opens the shared family in the
// program's layout, and the settings record's opener takes its block and its channel.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/CANTriggerDialog.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "common/scope/TrigParamProtocol.h"
#include "core/triggers/protocol/can/CAN_Trigger.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

TEST(CANScopeTrigger, TriggerId4098OpensTheDialogAndTheOpenerTakesItsChannelAndBlock)
{
    ScopedTriggerRegistry registry;
    // Fills the registry first; both the direct creation and the opener look the dialog up there.
    ASSERT_TRUE(RegisterCANTriggerDialog());
    ClauseTrigRecord record{};
    // 0x1002 is 4098. This first dialog is only inspected and never run; the opener makes its own.
    std::unique_ptr<VirtualClauseTrig_UI> made(CreateProtocolTriggerDialog(0x1002, &record, 0, 8, nullptr));
    auto *dialog = dynamic_cast<CAN_Trigger *>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Layout(), ClauseDialogLayout::Scope);
    // The cast succeeds only if the picker is the program's own spin box and not a plain QSpinBox.
    EXPECT_NE(qobject_cast<JxSpinBox *>(dialog->CanLPicker()), nullptr);

    ScriptedModalDialogs modal;
    QWidget parent;
    TrigParam_Protocol trigger(4098);
    // Plays the user: the action waits for the dialog that the opener runs, picks channel 2 and
    // accepts it.
    modal.actOnNextDialog([](QDialog &d) {
        auto *can = dynamic_cast<CAN_Trigger *>(&d);
        ASSERT_NE(can, nullptr);
        can->CanLPicker()->setValue(2);
        can->findChild<QPushButton *>("bnOK")->click();
    });
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("CAN Trigger Settings"), 4, 16,
                                          {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
    // The channel picked in the dialog must arrive twice, as the only entry of the list and in
    // byte 8 of the block.
    EXPECT_EQ(trigger.listChannel, QList<int32_t>{2});
    ASSERT_EQ(trigger.aProgram.size(), 364);
    EXPECT_EQ(uint8_t(trigger.aProgram[8]), 2);
    // Puts the static spin box setting back, as the opener writes it on each run.
    JxSpinBox::SetPlainNumbers(false);
}
