// The oscilloscope program's BiSS-C trigger: trigger id 4097 opens the shared family in the
// program's layout, and the settings record's opener takes its block and its two channels.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/BissCTriggerDialog.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "common/scope/TrigParamProtocol.h"
#include "core/triggers/protocol/bissc/BissC_Trigger.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

TEST(BissCScopeTrigger, TriggerId4097OpensTheDialogAndTheOpenerTakesItsChannelsAndBlock)
{
    ScopedTriggerRegistry registry;
    // Must come before both uses of the dialog, since CreateProtocolTriggerDialog takes its makers
    // from the registry.
    ASSERT_TRUE(RegisterBissCTriggerDialog());
    ClauseTrigRecord record{};
    // 0x1001 is 4097, the id the opener is given below.
    std::unique_ptr<VirtualClauseTrig_UI> made(CreateProtocolTriggerDialog(0x1001, &record, 0, 8, nullptr));
    auto *dialog = dynamic_cast<BissC_Trigger *>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Layout(), ClauseDialogLayout::Scope);
    EXPECT_NE(qobject_cast<JxSpinBox *>(dialog->MaPicker()), nullptr);

    ScriptedModalDialogs modal;
    QWidget parent;
    TrigParam_Protocol trigger(4097);
    // Set up before the opener runs, because OpenTriggerDialog returns only once its modal dialog
    // has ended. The click on bnOK is what makes it return true.
    modal.actOnNextDialog([](QDialog &d) {
        auto *biss = dynamic_cast<BissC_Trigger *>(&d);
        ASSERT_NE(biss, nullptr);
        biss->MaPicker()->setValue(3);
        biss->SloPicker()->setValue(2);
        biss->findChild<QPushButton *>("bnOK")->click();
    });
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("BiSS-C Trigger Settings"), 4, 16,
                                          {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
    // The list is in signal order, MA then SLO, not sorted by channel number.
    EXPECT_EQ(trigger.listChannel, (QList<int32_t>{3, 2}));
    // Fatal on a wrong size, so that the byte reads below stay inside the block.
    ASSERT_EQ(trigger.aProgram.size(), 344);
    // Bytes 8 and 9 of the block carry the same two channels in the same order.
    EXPECT_EQ(uint8_t(trigger.aProgram[8]), 3);
    EXPECT_EQ(uint8_t(trigger.aProgram[9]), 2);
    // The opener sets this static switch from its digital flag; clearing it keeps the setting from
    // reaching later tests.
    JxSpinBox::SetPlainNumbers(false);
}
