// The SD/SDIO/eMMC trigger dialog and its frame condition editor driven by QTest: a fresh record
// opens with the family's defaults; OK leaves bytes that the Python reader finds where the
// record and block tables put them, in both programs' layouts; Cancel leaves the caller's record
// byte for byte; the data rows, the SD/eMMC fallback, the CMD gap check; the editor's frame
// lists against the token tables, its entries stored as value and care bits (unreadable ones as
// don't care), the filter, the described commands, and a stored condition loaded back.
#include "common/tables/sd/SdLayoutLists.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "core/triggers/protocol/sd/SD_ClauseStruct.h"
#include "core/triggers/protocol/sd/SD_Layout.h"
#include "core/triggers/protocol/sd/SD_TrigObj.h"
#include "core/triggers/protocol/sd/SD_TrigObjWidget.h"
#include "core/triggers/protocol/sd/SD_Trigger.h"
#include "core/triggers/protocol/sd/SD_UserCommands.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/TriggerBlockReader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::sd;

namespace sddlgtest {

using DialogFields = std::map<std::string, long long>;

// memset also zeroes the padding bytes, which the whole-record memcmp checks below depend on.
ClauseTrigRecord FreshRecord()
{
    ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    r.sampleRate = 200000000;
    return r;
}

// Hands the record and the firmware block to the Python reader and returns its fields by name. An
// empty map means failure, with the reason in error.
DialogFields ReadBack(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/sd/tests/read_sd_block.py", record, block,
                                               length, error);
}

ClauseDialogLayout LayoutOf(bool scope)
{
    return scope ? ClauseDialogLayout::Scope : ClauseDialogLayout::Analyser;
}

// The user command files go to a folder of the test's own.
struct UserFolder
{
    // The callback holds its own copy of the path, so it does not refer back to this object.
    UserFolder()
    {
        const QString path = dir.path();
        SD_TrigObjWidget::SetUserCommandFolder([path] { return path; });
    }
    // The body runs before dir is destroyed, so the callback is gone before the folder is deleted.
    // Tests declare this object first, so the dialogs, destroyed in reverse order, go before it.
    ~UserFolder() { SD_TrigObjWidget::SetUserCommandFolder({}); }
    QTemporaryDir dir;
};

// ASSERT_GE returns from this helper only, not from the calling test, which goes on with the old
// selection after a failure.
void SelectEntry(SD_TrigObjWidget &editor, const QString &title)
{
    const int index = editor.cbCmdType->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    editor.cbCmdType->setCurrentIndex(index);
}

// Entries() and EntryFields() run in parallel, so the index found serves both. The first field of
// that name wins; -1 means there is none.
int EntryNamed(const SD_TrigObjWidget &editor, const char *name)
{
    for (size_t n = 0; n < editor.EntryFields().size(); ++n)
        if (std::strcmp(editor.EntryFields()[n]->name, name) == 0)
            return int(n);
    return -1;
}

} // namespace sddlgtest

using namespace sddlgtest;

TEST(SDTriggerDialog, AFreshRecordOpensWithTheDefaults)
{
    UserFolder folder;
    // Both layouts must show the same defaults; the block size and the link button are where they
    // differ below.
    for (bool scope : {false, true}) {
        SCOPED_TRACE(scope ? "scope" : "analyser");
        ClauseTrigRecord r = FreshRecord();
        SD_Trigger d(&r, 0, 16, nullptr, LayoutOf(scope));
        EXPECT_EQ(d.spCLK->value(), 0);
        EXPECT_EQ(d.spCMD->value(), 1);
        for (int i = 0; i < 8; ++i) {
            // Default channels run on without a gap: clock 0, command 1, DATA0 to DATA7 on 2 to 9
            // and AUX on 10. The dialog was given 16 channels, hence the maximum of 15.
            EXPECT_EQ(d.spDAT[i]->value(), 2 + i);
            EXPECT_EQ(d.spDAT[i]->maximum(), 15);
            // 4-bit data: DATA0-DAT3 shown.
            EXPECT_EQ(d.spDAT[i]->isHidden(), i >= 4) << i;
            EXPECT_EQ(d.lbDATA[i]->isHidden(), i >= 4) << i;
        }
        EXPECT_EQ(d.spAUX->value(), 10);
        EXPECT_FALSE(d.spAUX->isEnabled());
        EXPECT_FALSE(d.ckUsedAUX->isChecked());
        EXPECT_TRUE(d.raProtocolSD->isChecked());
        EXPECT_TRUE(d.raCmdOnly->isChecked());
        EXPECT_TRUE(d.raDataBit_4->isChecked());
        // Eight data bits need the eMMC protocol, and SD is the default.
        EXPECT_FALSE(d.raDataBit_8->isEnabled());
        EXPECT_FALSE(d.ckDataDDR->isChecked());
        EXPECT_EQ(d.cbDataLength->currentText(), "512");
        EXPECT_TRUE(d.gbLongIdle->isChecked());
        EXPECT_EQ(d.edLongIdle->text(), "10");
        EXPECT_EQ(d.bnLongIdleUnit->text(), "ms");
        EXPECT_EQ(d.slHostODLY->value(), 0);
        // The sliders count steps of 0.1 ns, so 50 reads "5.00ns".
        EXPECT_EQ(d.slDeviceODLY->value(), 50);
        EXPECT_EQ(d.label_7->text(), "5.00ns");
        EXPECT_EQ(d.GetFwBlockSize(), scope ? 528 : 532);
        EXPECT_EQ(d.bnLink->isHidden(), scope);
        EXPECT_EQ(d.GetChMapBegin(), -1);
        EXPECT_FALSE(d.IsPortMapping());
        // The error checks start from their defaults.
        EXPECT_EQ(d.ClauseStruct()->iWrCmd[2], 24);
        EXPECT_EQ(d.ClauseStruct()->dDataTimeout, 5.0);
        // The editors start on the SD command list.
        auto *editor = d.ClauseStruct()->Condition(0)->EditorWidget();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->cbCmdType->itemText(0), "Any Command");
        EXPECT_TRUE(editor->bnData0_X->isChecked());
        // The trigger takes commands only by default, so a condition cannot be switched to
        // responses yet.
        EXPECT_FALSE(editor->raResp->isEnabled());
    }
}

// The dialog's controls into the record and the block, read back by the Python reader; the
// stored record opened again and stored without a change is byte for byte the same.
TEST(SDTriggerDialog, OkLeavesTheBytesOfBothLayoutsAndReopensUnchanged)
{
    UserFolder folder;
    for (bool scope : {false, true}) {
        SCOPED_TRACE(scope ? "scope" : "analyser");
        ClauseTrigRecord r = FreshRecord();
        {
            SD_Trigger d(&r, 0, 64, nullptr, LayoutOf(scope));
            // click() is used so that the dialog's click handling runs as for a user. The protocol
            // comes first, since the 8-bit button is disabled under SD.
            d.raProtocolMMC->click();
            ASSERT_TRUE(d.raDataBit_8->isEnabled());
            d.raDataBit_8->click();
            d.raCmdResp->click();
            d.ckDataDDR->setChecked(true);
            d.cbDataLength->setCurrentIndex(d.cbDataLength->findText("32"));
            // 12 steps of 0.1 ns below zero show as "-1.20ns" and must reach the block as -1200
            // ps; the device slider's 120 steps become 12000 ps.
            d.slHostODLY->setValue(-12);
            d.slDeviceODLY->setValue(120);
            EXPECT_EQ(d.label->text(), "-1.20ns");
            d.edLongIdle->setText("3");
            d.ckUsedAUX->click();
            EXPECT_TRUE(d.spAUX->isEnabled());
            d.spAUX->setValue(12);
            // Chosen to hit both cases of the channel mapping checked below: 33 lies in the range
            // without a firmware channel, 40 above it.
            d.spCLK->setValue(33);
            d.spCMD->setValue(40);
            d.bnOK->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // Built after OK, so the reader can compare the block with the record the dialog has
            // just written.
            auto block = d.BuildFwBlock();
            std::string error;
            const DialogFields f = ReadBack(r, block.get(), d.GetFwBlockSize(), error);
            ASSERT_FALSE(f.empty()) << error;
            EXPECT_EQ(r.version, 100);
            EXPECT_EQ(f.at("length"), scope ? 528 : 532);
            EXPECT_EQ(f.at("header_zero"), 1);
            EXPECT_EQ(f.at("program_packed"), 1);
            EXPECT_EQ(f.at("params_copied"), 1);
            EXPECT_EQ(f.at("conditions_copied"), 1);
            // Channels 32-35 have no firmware channel; higher ones move down by four.
            EXPECT_EQ(f.at("b_ch0"), 255);
            // Command channel 40 becomes 40 - 4 = 36. AUX on 12 lies below the range and keeps its
            // number.
            EXPECT_EQ(f.at("b_ch1"), 36);
            EXPECT_EQ(f.at("ch21"), 12);
            EXPECT_EQ(f.at("aux"), 1);
            EXPECT_EQ(f.at("width"), 8);
            EXPECT_EQ(f.at("width_code"), 2);
            EXPECT_EQ(f.at("emmc"), 1);
            EXPECT_EQ(f.at("ddr"), 1);
            EXPECT_EQ(f.at("length_code"), 2);
            EXPECT_EQ(f.at("host_ps"), -1200);
            EXPECT_EQ(f.at("dev_ps"), 12000);
            EXPECT_EQ(f.at("host_odly"), 0x67);
            EXPECT_EQ(f.at("dev_odly"), 0x32);
            EXPECT_EQ(f.at("w494_b31"), 0);   // command plus response
            EXPECT_EQ(f.at("w494_b30"), 1);   // CMD gap on
            EXPECT_EQ(f.at("w494_count"), 600);
            // The 3 typed into the gap field times 1000; the unit code 3 goes with the "ms" the
            // reopened dialog shows.
            EXPECT_EQ(f.at("long_idle_x1000"), 3000);
            EXPECT_EQ(f.at("long_idle_unit"), 3);
            EXPECT_EQ(f.at("w520"), 0x40000000);
            EXPECT_EQ(f.at("w578"), 0xFFFF0000);
            EXPECT_EQ(f.at("w584"), 0xFFFF0000);
            EXPECT_EQ(f.at("b592"), 0x02);
            EXPECT_EQ(f.at("w506_count"), 0x0FFFFFFF);
            // The error checks reach the block with their defaults although their dialog was never
            // opened here.
            EXPECT_EQ(f.at("wr0"), 17);
            if (!scope) {
                // The list holds the channel as chosen, 33, and not the 255 the block carries for
                // it.
                EXPECT_EQ(d.usedChannels.size(), 40);
                EXPECT_EQ(d.usedChannels.at(0), 33);
            }
            EXPECT_EQ(d.GetUsedChannels().size(), 40);
        }
        // Taken before the second dialog opens, so a change made by merely opening it would show
        // as well.
        ClauseTrigRecord stored = r;
        {
            SD_Trigger again(&r, 0, 64, nullptr, LayoutOf(scope));
            EXPECT_TRUE(again.raProtocolMMC->isChecked());
            EXPECT_TRUE(again.raDataBit_8->isChecked());
            EXPECT_TRUE(again.raCmdResp->isChecked());
            EXPECT_EQ(again.cbDataLength->currentText(), "32");
            EXPECT_EQ(again.slHostODLY->value(), -12);
            EXPECT_EQ(again.bnLongIdleUnit->text(), "ms");
            // OK with nothing touched must write back what was loaded, in every byte.
            again.bnOK->click();
        }
        EXPECT_EQ(std::memcmp(&stored, &r, sizeof r), 0);
    }
}

// The first dialog's OK fills the record, so the comparison starts from stored settings and not
// from zeros.
TEST(SDTriggerDialog, CancelLeavesTheCallersRecordAsItWas)
{
    UserFolder folder;
    ClauseTrigRecord r = FreshRecord();
    {
        SD_Trigger d(&r, 0, 16);
        d.bnOK->click();
    }
    const ClauseTrigRecord before = r;
    SD_Trigger d(&r, 0, 16);
    d.raProtocolMMC->click();
    d.spCLK->setValue(7);
    d.slHostODLY->setValue(30);
    // Default comes on top of the edits, so neither changed values nor a reset may reach the
    // caller before OK.
    d.bnDefault->click();
    d.bnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
}

TEST(SDTriggerDialog, DataRowsProtocolFallbackAndTheGapCheck)
{
    UserFolder folder;
    ClauseTrigRecord r = FreshRecord();
    SD_Trigger d(&r, 0, 16);
    // The choice is in the clause at once, without OK.
    d.raDataBit_1->click();
    EXPECT_EQ(d.ClauseStruct()->iDataWidth, 1);
    // Starts at 1, since DATA0 stays visible at every width.
    for (int i = 1; i < 8; ++i)
        EXPECT_TRUE(d.spDAT[i]->isHidden()) << i;
    EXPECT_FALSE(d.spDAT[0]->isHidden());
    // Changing the protocol selects 4 bits again: from 1 bit on the way to eMMC here, and from 8
    // bits on the way back to SD below, where 8 is not offered.
    d.raProtocolMMC->click();
    EXPECT_TRUE(d.raDataBit_4->isChecked());
    d.raDataBit_8->click();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(d.spDAT[i]->isHidden()) << i;
    d.raProtocolSD->click();
    EXPECT_TRUE(d.raDataBit_4->isChecked());
    EXPECT_FALSE(d.raDataBit_8->isEnabled());
    // The conditions follow the card type: their editors show the SD lists again.
    EXPECT_EQ(d.ClauseStruct()->Condition(3)->EditorWidget()->CardType(), 1);

    // ms -> s -> ns -> us -> ms.
    const char *const units[] = {"s", "ns", "us", "ms"};
    // Four clicks go once round the units and end at the "ms" the dialog opened with.
    for (const char *unit : units) {
        d.bnLongIdleUnit->click();
        EXPECT_EQ(d.bnLongIdleUnit->text(), unit);
    }
    // A fifth click leaves the unit at seconds, so the limits below are tested in seconds.
    d.bnLongIdleUnit->click();
    ASSERT_EQ(d.bnLongIdleUnit->text(), "s");
    const struct
    {
        const char *text;
        bool valid;
    } gaps[] = {{"10000", true}, {"10000.1", false}, {"-1", false}, {"ten", false}, {"", false}, {"0", true}};
    // The field marks a refused text through its style sheet, so an empty sheet means the text is
    // accepted. The upper limit of 10000 s is itself allowed, and so is 0.
    for (const auto &g : gaps) {
        d.edLongIdle->setText(g.text);
        EXPECT_EQ(d.edLongIdle->styleSheet().isEmpty(), g.valid) << g.text;
    }
    // A text that is no number is stored as 0 and opens as 10 ms.
    d.edLongIdle->setText("ten");
    // The bad text does not block OK. The unit was seconds at this point, so the "ms" seen on
    // reopening shows that a stored 0 brings back the default unit together with the default
    // value.
    d.bnOK->click();
    SD_Trigger again(&r, 0, 16);
    EXPECT_EQ(again.edLongIdle->text(), "10");
    EXPECT_EQ(again.bnLongIdleUnit->text(), "ms");
}

TEST(SDTriggerDialog, TheErrorCheckButtonRunsItsDialogOnTheClause)
{
    UserFolder folder;
    ClauseTrigRecord r = FreshRecord();
    SD_Trigger d(&r, 0, 16);
    ScriptedModalDialogs modal;
    QByteArray shown;
    // The handler must be set before the click, because the click runs a modal dialog and returns
    // only when that is closed. Rejecting it here ends the wait.
    modal.actOnNextDialog([&](QDialog &dialog) {
        shown = dialog.metaObject()->className();
        dialog.reject();
    });
    d.bnErrorChkSetting->click();
    EXPECT_EQ(shown, QByteArray("SD_ErrorSettingDlg"));
}

// A grab of each layout's dialog: both draw their controls (saved where JX_DIALOG_GRABS names).
TEST(SDTriggerDialog, Grab)
{
    UserFolder folder;
    for (bool scope : {false, true}) {
        ClauseTrigRecord r = FreshRecord();
        SD_Trigger d(&r, 0, 16, nullptr, LayoutOf(scope));
        d.show();
        // Lets the pending layout and paint events run before the grab.
        QCoreApplication::processEvents();
        const QImage image = d.grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 600);
        // Without the variable nothing is written to disk, and the test only checks that a picture
        // of plausible width results.
        const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
        if (!grabs.isEmpty())
            image.save(QString::fromLocal8Bit(grabs) + (scope ? "/sd_trigger_scope.png" : "/sd_trigger.png"));
        auto *editor = d.ClauseStruct()->Condition(0)->EditorWidget();
        editor->show();
        SelectEntry(*editor, "CMD 17 - READ_SINGLE_BLOCK");
        QCoreApplication::processEvents();
        if (!grabs.isEmpty())
            editor->grab().save(QString::fromLocal8Bit(grabs) + "/sd_condition_editor.png");
        editor->hide();
    }
}

TEST(SDConditionEditor, TheFrameListsAreTheTokenTablesLists)
{
    UserFolder folder;
    // The condition stands alone, without the trigger dialog around it.
    SD_TrigObj condition(0, 0);
    SD_TrigObjWidget *editor = condition.EditorWidget();
    ASSERT_NE(editor, nullptr);
    // A fresh editor has no list and no fields until it is cleared or loaded.
    EXPECT_EQ(editor->cbCmdType->count(), 0);
    EXPECT_TRUE(editor->Entries().empty());
    // Card type and direction together select one of four lists, each checked for its length, both
    // its ends and every title.
    const struct
    {
        bool sd, command;
        int count;
        const char *first, *last;
    } lists[] = {
        {true, true, 46, "Any Command", "Filter"},
        {true, false, 12, "SD R1", "Filter"},
        {false, true, 51, "Any Command", "Filter"},
        {false, false, 9, "MMC R1", "Filter"},
    };
    for (const auto &l : lists) {
        // Neither setter is relied on to rebuild the list; FillFrameList is called once both are
        // set.
        editor->SetCardType(l.sd);
        editor->SetDirection(l.command);
        editor->FillFrameList();
        const jx::sd::SdLayoutEntry *table = jx::sd::SdLayoutList(jx::sd::SdListSelector(l.sd, l.command));
        // The counts are asserted first, so the loop below compares equally long lists. With no
        // user command file in the folder, the combo box holds the built-in entries alone.
        ASSERT_EQ(editor->BuiltInCount(), l.count);
        ASSERT_EQ(editor->cbCmdType->count(), l.count);
        for (int i = 0; i < l.count; ++i)
            EXPECT_EQ(editor->cbCmdType->itemText(i), QString::fromLatin1(table[i].title));
        EXPECT_EQ(editor->cbCmdType->itemText(0), l.first);
        EXPECT_EQ(editor->cbCmdType->itemText(l.count - 1), l.last);
    }
    // The loop ends on the eMMC responses, so 46 entries and the command button show that
    // ClearFields goes back to the SD commands.
    editor->ClearFields();
    EXPECT_EQ(editor->cbCmdType->count(), 46);
    EXPECT_TRUE(editor->raCmd->isChecked());
    // An SD command frame has 48 bits, shown as 6 rows of 8.
    EXPECT_EQ(editor->UsedRows(), 6);
}

// A bit counts in the comparison when its mask bit is 1; a value bit under a 0 in the mask is
// stored as 0.
TEST(SDConditionEditor, EntriesAreStoredAsValueAndCareBits)
{
    UserFolder folder;
    SD_TrigObj condition(0, 0);
    SD_TrigObjWidget *editor = condition.EditorWidget();
    editor->ClearFields();
    SelectEntry(*editor, "CMD 17 - READ_SINGLE_BLOCK");
    const int command = EntryNamed(*editor, "Command");
    ASSERT_GE(command, 0);
    EXPECT_EQ(editor->Entries()[size_t(command)]->text(), "17");
    EXPECT_EQ(editor->Entries()[0]->text(), "0");           // the fixed start bit
    EXPECT_FALSE(editor->Entries()[0]->isEnabled());
    editor->SaveToObject();
    // The first byte is the start bit 0, the direction bit 1 and the six bits of command 17
    // (010001): 01010001 is 0x51. All eight bits are fixed by the layout, hence the full mask.
    EXPECT_EQ(condition.abValue[0], 0x51);
    EXPECT_EQ(condition.abMask[0], 0xFF);
    // The argument was left open, so none of the remaining 16 bytes takes part.
    for (int i = 1; i < 17; ++i)
        EXPECT_EQ(condition.abMask[i], 0) << i;
    EXPECT_EQ(condition.iMaskBytes, 1);
    EXPECT_EQ(condition.iListIndex, 16);
    EXPECT_EQ(condition.fCommand, 1);
    EXPECT_EQ(condition.fFilter, 0);
    EXPECT_TRUE(condition.m_fValueSet);

    // Typed patterns: an 8-bit field, a 4-bit one, and texts that do not parse.
    const int first = command + 1;   // the first argument byte
    ASSERT_EQ(editor->Entries()[size_t(first)]->GetBitWidth(), 8);
    // An X in hex leaves four bits open: "1Xh" gives value 0x10 with mask 0xF0. A text without
    // suffix is decimal. One bad character, as in "1G", makes the whole field don't care rather
    // than part of it.
    const struct
    {
        const char *text;
        uint32_t value, mask;
    } bytes[] = {{"1Xh", 0x10, 0xF0}, {"A5h", 0xA5, 0xFF}, {"200", 200, 0xFF}, {"zz", 0, 0}, {"", 0, 0},
                 {"1G", 0, 0}};
    for (const auto &b : bytes) {
        editor->Entries()[size_t(first)]->setText(b.text);
        // Each pass saves over the previous one, so the zero masks also show that earlier care
        // bits are cleared.
        editor->SaveToObject();
        uint32_t value = 0, mask = 0;
        // Bit 8 is the first bit after the command byte, where the argument begins.
        condition.GetField(8, 8, value, mask);
        EXPECT_EQ(value, b.value) << b.text;
        EXPECT_EQ(mask, b.mask) << b.text;
    }
    // A free 4-bit field in the SD command layouts.
    bool found = false;
    // Looks through the built-in layouts for the first 4-bit field the user may edit and stops
    // there.
    for (int row = 0; row < editor->BuiltInCount() && !found; ++row) {
        editor->cbCmdType->setCurrentIndex(row);
        for (size_t n = 0; n < editor->Entries().size(); ++n) {
            const jx::sd::SdFieldDesc &field = *editor->EntryFields()[n];
            if (field.width == 4 && !(field.flags & jx::sd::SDF_FIXED)) {
                // In binary each X leaves one bit open: 10X1 has the value 1001 (0x9) and the mask
                // 1101 (0xD).
                editor->Entries()[n]->setText("10X1b");
                editor->SaveToObject();
                uint32_t value = 0, mask = 0;
                // GetField wants the field's first bit, so the entry's position goes back by 3,
                // the width of 4 less one.
                condition.GetField(editor->Entries()[n]->GetBitPosition() - 3, 4, value, mask);
                EXPECT_EQ(value, 0x9u) << field.name;
                EXPECT_EQ(mask, 0xDu) << field.name;
                found = true;
                break;
            }
        }
    }
    // Without this the test would pass unnoticed if no layout had such a field.
    EXPECT_TRUE(found);

    // DATA0: X wins; neither X nor 1: low.
    editor->bnData0_X->setChecked(false);
    editor->bnData0_1->setChecked(false);
    editor->SaveToObject();
    // Low is a real condition: the care flag is set and the level is 0, unlike X, which leaves the
    // line out of the comparison.
    EXPECT_EQ(condition.fData0Care, 1);
    EXPECT_EQ(condition.fData0High, 0);
    editor->bnData0_1->setChecked(true);
    editor->SaveToObject();
    EXPECT_EQ(condition.fData0High, 1);
}

TEST(SDConditionEditor, FilterLayoutsUserCommandsAndLoadingBack)
{
    UserFolder folder;
    // The file is written before the editor exists, so its list is filled with the description
    // present. The lambda builds one text per number, in table order, and only 60 gets one.
    ASSERT_TRUE(WriteUserCommandFile(UserCommandFilePath(folder.dir.path(), true), UserCommandNumbers(true),
                                     [] {
                                         QStringList d;
                                         for (int32_t n : UserCommandNumbers(true))
                                             d << (n == 60 ? QStringLiteral("Fast") : QString());
                                         return d;
                                     }()));
    SD_TrigObj condition(2, 2);
    SD_TrigObjWidget *editor = condition.EditorWidget();
    editor->ClearFields();
    // The 46 built-in entries are followed by the one described command, so its index is 46.
    // Numbers without a description add no entry.
    ASSERT_EQ(editor->cbCmdType->count(), 47);
    EXPECT_EQ(editor->cbCmdType->itemText(46), "Cmd 60 - Fast");
    editor->cbCmdType->setCurrentIndex(46);
    // Described commands share one general layout; the number from the list text goes into its
    // command field.
    EXPECT_EQ(editor->SelectedLayout(), jx::sd::SdUserCommandLayout);
    EXPECT_EQ(editor->Entries()[size_t(EntryNamed(*editor, "Command"))]->text(), "60");

    SelectEntry(*editor, "Filter");
    // The filter layout repeats the command field, one in each of its eight rows, and each starts
    // at 0.
    int commands = 0;
    for (size_t n = 0; n < editor->Entries().size(); ++n)
        if (std::strcmp(editor->EntryFields()[n]->name, "Command") == 0) {
            ++commands;
            EXPECT_EQ(editor->Entries()[n]->text(), "0");
        }
    EXPECT_EQ(commands, 8);
    EXPECT_EQ(editor->UsedRows(), 8);
    editor->SaveToObject();
    EXPECT_EQ(condition.fFilter, 1);

    // A 136-bit response: 17 rows. Responses only when the trigger takes them.
    condition.fCmdResp = 1;
    condition.fCommand = 0;
    condition.iListIndex = 1;   // "SD R2(CID)"
    // Takes the direction and list index set on the object into the editor, the opposite way to
    // SaveToObject.
    editor->LoadSelection();
    EXPECT_TRUE(editor->raResp->isChecked());
    EXPECT_EQ(editor->cbCmdType->currentText(), "SD R2(CID)");
    // 136 bits in rows of 8 make 17.
    EXPECT_EQ(editor->UsedRows(), 17);

    // A condition stored into a record and loaded by another one shows the same texts.
    editor->cbCmdType->setCurrentIndex(0);   // "SD R1"
    const int entries = int(editor->Entries().size());
    // The code below edits entry 2 and leaves out the first and last entry when comparing, so
    // there must be more than three.
    ASSERT_GT(entries, 3);
    editor->Entries()[2]->setText("5");
    editor->bnData0_X->setChecked(false);
    editor->bnData0_1->setChecked(true);
    ClauseTrigRecord r = FreshRecord();
    // SaveToObject is not called first, so the typed 5 and the DATA0 choice have to reach the
    // record through this call.
    condition.Encode(true, &r);
    condition.UpdateEditor();   // the typed texts as the field's radix shows them
    // Built with the same two arguments as the condition that was stored, so both use the same
    // place in the record.
    SD_TrigObj loaded(2, 2);
    loaded.Encode(false, &r);
    // Set by hand, as for the first condition, so that the response list may be shown.
    loaded.fCmdResp = 1;
    loaded.UpdateEditor();
    SD_TrigObjWidget *shown = loaded.EditorWidget();
    EXPECT_EQ(shown->cbCmdType->currentText(), "SD R1");
    EXPECT_TRUE(shown->raResp->isChecked());
    EXPECT_TRUE(shown->bnData0_1->isChecked());
    // Equal counts are required before the loop uses one index for both editors.
    ASSERT_EQ(int(shown->Entries().size()), entries);
    for (int n = 1; n < entries - 1; ++n)
        EXPECT_EQ(shown->Entries()[size_t(n)]->text(), editor->Entries()[size_t(n)]->text()) << n;
}

// The focused field's help and value menu; a menu choice fills the entry.
TEST(SDConditionEditor, TheFocusedFieldShowsItsHelpAndMenu)
{
    UserFolder folder;
    SD_TrigObj condition(0, 0);
    SD_TrigObjWidget *editor = condition.EditorWidget();
    editor->ClearFields();
    editor->show();
    // The first field with a value menu in the SD command layouts.
    int found = -1;
    // The loop condition stops the search as soon as a field is found, so the combo box stays on
    // the layout that found refers to.
    for (int row = 0; row < editor->BuiltInCount() && found < 0; ++row) {
        editor->cbCmdType->setCurrentIndex(row);
        for (size_t n = 0; n < editor->Entries().size(); ++n)
            if (!(editor->EntryFields()[n]->flags & (jx::sd::SDF_FIXED | jx::sd::SDF_NOMENU))) {
                found = int(n);
                break;
            }
    }
    ASSERT_GE(found, 0);
    const jx::sd::SdFieldDesc &field = *editor->EntryFields()[size_t(found)];
    cInputEdit *entry = editor->Entries()[size_t(found)];
    // The entry gains the focus by a click, as cInputEdit reports it.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sent straight to the entry and handled before the call returns, so the test does not depend
    // on the window really having the focus.
    QApplication::sendEvent(entry, &focusIn);
    EXPECT_TRUE(editor->lbDetail->text().startsWith(QString::fromLatin1(field.name)));
    const QList<QAction *> actions = editor->ValueMenu()->actions();
    // A field with named values gets one action per name, up to the null that ends the list.
    // Otherwise there is one "any" action plus one per value: a 2-bit field has 1 + 4 = 5 actions
    // and starts with "Xh (Any)", a 3-bit one has 9 and starts with "XXh (Any)".
    int expected = 0;
    if (field.valueNames) {
        while (field.valueNames[expected])
            ++expected;
    } else {
        expected = 1 + (1 << field.width);
        EXPECT_EQ(actions.value(0)->text(), (1 << field.width) <= 4 ? "Xh (Any)" : "XXh (Any)");
    }
    ASSERT_EQ(actions.size(), expected) << field.name;
    // A choice's text up to its first blank (one character for a 1-bit field).
    QString chosen = actions.last()->text().section(QLatin1Char(' '), 0, 0);
    if (field.width == 1)
        chosen.truncate(1);
    // The slot is called directly with the last action, so no click in the popup is needed.
    editor->on_InputMenuSelected(actions.last());
    EXPECT_EQ(entry->text(), chosen);
    // The menu is closed before the editor it belongs to.
    editor->ValueMenu()->hide();
    editor->hide();
}
