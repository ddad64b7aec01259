// The oscilloscope program's DALI trigger: trigger id 4099 opens the shared family in the
// program's layout, and the settings record's opener takes its block and its channel.
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/DALITriggerDialog.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "common/scope/TrigParamProtocol.h"
#include "core/triggers/protocol/dali/DALI_Trigger.h"
#include "testing/ScriptedModalDialogs.h"

#include <QColor>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

TEST(DALIScopeTrigger, TriggerId4099OpensTheDialogAndTheOpenerTakesItsChannelAndBlock)
{
    ScopedTriggerRegistry registry;
    // Comes first because the direct creation and the opener both find the dialog through the
    // registry.
    ASSERT_TRUE(RegisterDALITriggerDialog());
    ClauseTrigRecord record{};
    // The fourth argument is the channel count, 8 here.
    std::unique_ptr<VirtualClauseTrig_UI> made(CreateProtocolTriggerDialog(4099, &record, 0, 8, nullptr));
    auto *dialog = dynamic_cast<DALI_Trigger *>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Layout(), ClauseDialogLayout::Scope);
    // Channels are numbered from 0, so eight of them end at 7.
    EXPECT_EQ(dialog->spCCCH->maximum(), 7);

    ScriptedModalDialogs modal;
    QWidget parent;
    TrigParam_Protocol trigger(4099);
    // Stands in for the user once the opener runs its dialog: channel 3 is chosen and bnOK ends
    // the dialog as accepted.
    modal.actOnNextDialog([](QDialog &d) {
        auto *dali = dynamic_cast<DALI_Trigger *>(&d);
        ASSERT_NE(dali, nullptr);
        dali->spCCCH->setValue(3);
        dali->findChild<QPushButton *>("bnOK")->click();
    });
    // The opener is offered 4 analogue and 16 digital channels and passes on one of the two
    // counts, by its protocol flag. Channel 3 fits both.
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("DALI Trigger Settings"), 4, 16,
                                          {QColor(Qt::yellow), QColor(Qt::cyan)}, &parent));
    EXPECT_EQ(trigger.listChannel, QList<int32_t>{3});
    // Checked fatally before byte 8 is read; 200 is also the DALI size in the trigger table.
    ASSERT_EQ(trigger.aProgram.size(), 200);
    EXPECT_EQ(uint8_t(trigger.aProgram[8]), 3);
    // Leaves the static spin box setting off for the tests that follow.
    JxSpinBox::SetPlainNumbers(false);
}
