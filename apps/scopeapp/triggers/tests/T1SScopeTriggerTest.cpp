// The oscilloscope program's 10BASE-T1S trigger: trigger id 4130 opens the shared family in the
// program's layout, and the settings record's opener takes its block and its DATA channel.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "apps/scopeapp/triggers/T1STriggerDialog.h"
#include "common/scope/TrigParamProtocol.h"
#include "core/triggers/protocol/t1s/XBaseT1S_Trigger.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

// Covers two routes to the same dialog: the factory called directly, then the settings record's
// opener with a scripted user.
TEST(T1SScopeTrigger, TriggerId4130OpensTheDialogAndTheOpenerTakesItsChannelAndBlock)
{
    ScopedTriggerRegistry registry;
    ASSERT_TRUE(RegisterT1STriggerDialog());
    ClauseTrigRecord record{};
    std::unique_ptr<VirtualClauseTrig_UI> made(CreateProtocolTriggerDialog(4130, &record, 0, 8, nullptr));
    // The cast gives null for another dialog class, so the assertion must come before the pointer
    // is used.
    auto *dialog = dynamic_cast<XBaseT1S_Trigger *>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Layout(), ClauseDialogLayout::Scope);
    EXPECT_NE(qobject_cast<JxSpinBox *>(dialog->DataPicker()), nullptr);

    ScriptedModalDialogs modal;
    QWidget parent;
    TrigParam_Protocol trigger(4130);
    modal.actOnNextDialog([](QDialog &d) {
        auto *t1s = dynamic_cast<XBaseT1S_Trigger *>(&d);
        ASSERT_NE(t1s, nullptr);
        // The channel and the start-of-frame box are set before the click, because OK ends the
        // dialog with what it holds then.
        t1s->DataPicker()->setValue(3);
        t1s->ckStart->setChecked(true);
        t1s->findChild<QPushButton *>("bnOK")->click();
    });
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("10BASE-T1S Trigger Settings"), 4, 16,
                                          {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
    // Exactly one channel is reported, the one picked for DATA, and byte 8 of the block carries
    // the same number.
    EXPECT_EQ(trigger.listChannel, QList<int32_t>{3});
    ASSERT_EQ(trigger.aProgram.size(), 564);
    EXPECT_EQ(uint8_t(trigger.aProgram[8]), 3);
    // The mask leaves the other bits of this byte out of the check.
    EXPECT_EQ(uint8_t(trigger.aProgram[137]) & 0x10, 0x10);   // start of frame behind the program
    // This static setting outlives the dialog, so later tests get normal numbering whatever was
    // set here.
    JxSpinBox::SetPlainNumbers(false);
}
