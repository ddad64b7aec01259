// The I3C settings page and filter widget driven offscreen by QTest, with the two static-address
// files read back by an independent reader.
#include "apps/mixscope/protocol/modules/i3c/I3CFilterWidget.h"
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/I3CPacketDialogInstall.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/modules/i3c/I3CSetDlg.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CFilter.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "testing/RecordedUserWarnings.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = I3CParamBlock;
namespace F = I3CFilterBlock;

namespace i3cpagestest {

// ---- Filter widget --------------------------------------------------------------------------------

struct I3CFilterPage : ::testing::Test
{
    // Each test builds its widget on this filter, so the block gets its size here, before a page
    // reads or writes it.
    void SetUp() override { filter.ResetBlock(F::kSize); }
    // Adds a condition through the dialog, picking the given items.
    void add(I3CFilterWidget &w, int frame, int command, bool accept = true)
    {
        // The action is queued before the click, because the click opens a modal dialog and the
        // test gets control back only once that dialog has closed.
        dialogs.actOnNextDialog([=](QDialog &d) {
            auto &dlg = static_cast<I3CFilterSettingDlg &>(d);
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Hide Items Settings"));
            // Index 0 of both lists is "---". In the command list the 256 codes follow it, so code
            // n sits at index n + 1 and the count is 257.
            EXPECT_EQ(dlg.cbFrameFilter->count(), 6);
            EXPECT_EQ(dlg.cbCmdFilter->count(), 257);
            dlg.cbFrameFilter->setCurrentIndex(frame);
            dlg.cbCmdFilter->setCurrentIndex(command);
            QTest::mouseClick(accept ? dlg.bnOK : dlg.bnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.bnAddCondition, Qt::LeftButton);
    }
    // Reads the count in the filter's own block, which can differ from the one in the widget's
    // WorkingCopy() until FilterApply() runs.
    int32_t blockCount() const { return B::Get<int32_t>(filter.Block(), F::kCount); }
    ScriptedModalDialogs dialogs;
    cI3CFilter filter{nullptr};
};

// Fills the list to its limit of eight and empties it again. One stored pair has no row, so row
// numbers and storage slots drift apart along the way.
TEST_F(I3CFilterPage, AddUpToEightAndDeleteToNone)
{
    I3CFilterWidget w(&filter);
    EXPECT_FALSE(w.bnDelete->isEnabled());
    EXPECT_TRUE(w.raHide->isChecked());
    // Command index 33 is code 33 - 1 = 32 = 20h, which is why the row reads "20h ENTHDR0".
    add(w, 1, 33);
    ASSERT_EQ(w.Model()->rowCount(), 1);
    EXPECT_EQ(w.Model()->item(0, 0)->text(), QStringLiteral("Legacy_I2C_Message"));
    EXPECT_EQ(w.Model()->item(0, 1)->text(), QStringLiteral("20h ENTHDR0"));
    EXPECT_EQ(w.m_u8Changed, 1);
    add(w, 2, 2, false);   // cancelled: nothing added
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 1);
    add(w, 0, 0);          // ("---", "---"): stored and counted, no row
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 2);
    EXPECT_EQ(w.Model()->rowCount(), 1);
    // Two conditions are stored by now, the shown one and the ("---", "---") one, so six more
    // reach the limit of eight.
    for (int i = 0; i < 6; ++i)
        add(w, 3, 9 + i);
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 8);
    EXPECT_FALSE(w.bnAddCondition->isEnabled());
    // An accepted dialog at eight conditions adds nothing.
    dialogs.acceptNextDialog();
    // The slot is called directly, since the button is disabled and a mouse click on it would not
    // get through.
    w.on_bnAddCondition_clicked();
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 8);
    EXPECT_EQ(blockCount(), 0);   // nothing reaches the block before Apply
    // Deleting row 0 each time removes the shown conditions; the ("---", "---") one stays.
    for (int rows = 7; rows > 0; --rows) {
        ASSERT_EQ(w.Model()->rowCount(), rows);
        // Row 0 is not always slot 0. The first delete removes slot 0, and the ("---", "---") pair
        // from slot 1 moves down into its place. From then on row 0 stands for slot 1, and the
        // delete has to skip the pair without a row.
        w.tbCondition->setCurrentIndex(w.Model()->index(0, 0));
        QTest::mouseClick(w.bnDelete, Qt::LeftButton);
    }
    EXPECT_EQ(w.Model()->rowCount(), 0);
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 1);
    // Frame 0 in slot 0 shows that the survivor is the ("---", "---") pair and not one of the
    // listed conditions.
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kFrame), 0);
    EXPECT_TRUE(w.bnAddCondition->isEnabled());
}

TEST_F(I3CFilterPage, DeletingTheLastDisablesDelete)
{
    I3CFilterWidget w(&filter);
    // A frame with "---" as its command still gets a row; only a pair with "---" on both sides
    // goes unlisted.
    add(w, 5, 0);
    EXPECT_TRUE(w.bnDelete->isEnabled());
    w.tbCondition->setCurrentIndex(w.Model()->index(0, 0));
    QTest::mouseClick(w.bnDelete, Qt::LeftButton);
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 0);
    EXPECT_FALSE(w.bnDelete->isEnabled());
}

TEST_F(I3CFilterPage, ApplyKeepsTheHeaderAndClearThenApply)
{
    // Bytes 5..39 of the block are kept as the block holds them.
    for (int i = 5; i < 40; ++i)
        filter.Block()[i] = uint8_t(i);
    // The widget is built while bytes 5..39 hold their first values. A page that kept them in its
    // own copy and wrote that back would be caught below.
    I3CFilterWidget w(&filter);
    add(w, 4, 0x8E);
    QTest::mouseClick(w.raShow, Qt::LeftButton);
    // Setting the top bit makes each byte differ from its first value, for example 05h becomes
    // 85h.
    for (int i = 5; i < 40; ++i)
        filter.Block()[i] = uint8_t(0x80 | i);   // changed behind the page's back
    w.FilterApply();
    const uint8_t *b = filter.Block();
    EXPECT_EQ(B::Get<int32_t>(b, 0), 112);
    EXPECT_EQ(b[4], 1);
    for (int i = 5; i < 40; ++i)
        EXPECT_EQ(b[i], uint8_t(0x80 | i)) << i;
    EXPECT_EQ(b[F::kShow], 1);
    EXPECT_EQ(blockCount(), 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kFrame), 4);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCommand), 0x8E);
    // Applying also clears the change mark that the added condition and the radio button had set.
    EXPECT_EQ(w.m_u8Changed, 0);

    // Clearing writes the on byte and the count straight into the block, but of the Show/Hide
    // choice it resets only the radio buttons. Page and block therefore disagree on that flag
    // until the next Apply.
    w.FilterClear();
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(blockCount(), 0);
    EXPECT_EQ(b[F::kShow], 1);   // the block's flag stays until Apply
    EXPECT_TRUE(w.raHide->isChecked());
    w.FilterApply();
    // Applying turns the filter's on byte to 1 even when the list holds no condition.
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(blockCount(), 0);
    EXPECT_EQ(b[F::kShow], 0);

    // Back from the block.
    B::Put<int32_t>(filter.Block(), F::kCount, 2);
    filter.Block()[F::kShow] = 1;
    // Only the count and the show flag were put back by hand. The single row comes from the pair
    // still lying in slot 0, since clearing resets the count and not the stored pairs.
    w.FilterUpdate2UI();
    EXPECT_TRUE(w.raShow->isChecked());
    EXPECT_EQ(w.Model()->rowCount(), 1);   // the second stored pair is ("---", "---")
}

TEST_F(I3CFilterPage, DeleteSelectRemovesTheConditionOfTheRow)
{
    I3CFilterWidget w(&filter);
    add(w, 1, 1);
    add(w, 2, 2);
    add(w, 3, 3);
    // Row 1 is the middle condition (2, 2), so a delete that took the first or the last entry
    // would leave the wrong frames behind.
    w.tbCondition->setCurrentIndex(w.Model()->index(1, 0));
    QTest::mouseClick(w.bnDelete, Qt::LeftButton);
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 2);
    // Frames are stored as consecutive 32-bit values, so + 4 is slot 1. It held 2 and now holds 3,
    // because the third condition moved down to close the gap.
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kFrame + 4), 3);
    EXPECT_EQ(w.Model()->rowCount(), 2);
    // No row selected: nothing happens.
    w.tbCondition->setCurrentIndex(QModelIndex());
    QTest::mouseClick(w.bnDelete, Qt::LeftButton);
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 2);
}

// ---- Settings page ----------------------------------------------------------------------------------

// The trigger family's dialog as a test stands it in: a plain dialog with its own 18 bytes.
class ScriptedPacketDialog : public PAPacketDialog
{
public:
    // Works on a copy of the condition, so the edits below reach the page's block only if the page
    // reads Condition() back after an accept.
    ScriptedPacketDialog(const uint8_t *condition, const uint8_t *block, QWidget *parent) : m_dialog(parent)
    {
        std::memcpy(m_condition, condition, sizeof m_condition);
        shownBlock119 = block[119];
        // What the user makes in it.
        m_condition[2] = 0x07;
        // Value 07h under the full mask FFh is what the page must later show as "CMD:07h".
        m_condition[5] = 0xFF;
    }
    QDialog *Dialog() override { return &m_dialog; }
    const uint8_t *Condition() const override { return m_condition; }
    // Static because the page receives the dialog object from the factory and the test never holds
    // a pointer to it. The value is that of the latest dialog made, -1 before the first.
    static inline int shownBlock119 = -1;

private:
    // A member that also has a Qt parent: this object must go before the parent widget does, or
    // the parent would try to delete a dialog that was not allocated on its own.
    QDialog m_dialog;
    uint8_t m_condition[18] = {};
};

struct I3CSettingsPage : ::testing::Test
{
    // Points the settings folder at a temporary directory and empties the dialog factory. Both
    // settings live outside the fixture, so a value left by another test would otherwise show up
    // here.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        PASetSettingsFolderBase(folder.path());
        PASetPacketDialogFactory(PAPacketDialogKind::I3c, {});
        // As the module's creation leaves it.
        B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId);
    }
    // Runs before the fixture's members are destroyed, so the settings base stops pointing at the
    // temporary folder before that folder is removed.
    void TearDown() override
    {
        PASetPacketDialogFactory(PAPacketDialogKind::I3c, {});
        PASetSettingsFolderBase(QString());
    }
    QByteArray readFile(const QString &path)
    {
        // The word "missing" keeps an absent file apart from an empty one, which is a valid result
        // when no address is ticked.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    void writeCustom(const QByteArray &bytes)
    {
        // The file is closed when f goes out of scope, so the bytes are on hand for a page built
        // after the call. ASSERT_TRUE leaves only this helper, not the calling test.
        QFile f(I3CCustomStaticAddrPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The two files as the independent reader sees them: "custom=<hex>" and "stat=<size>".
    std::string pythonFiles()
    {
        // The paths go in as arguments after the script, so Python sees them as argv[1] and
        // argv[2]. Opening a file that does not exist ends the script with an error, which
        // run.ok() reports.
        const jxtest::PythonRun run = jxtest::RunPython(
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nc=open(sys.argv[1],'rb').read()\ns=open(sys.argv[2],'rb').read()\n"
                            "print('custom=' + c.hex() + ' stat=%d' % len(s))"),
             I3CCustomStaticAddrPath(), I3CStatAddrPath()});
        EXPECT_TRUE(run.ok()) << run;
        return run.out.trimmed().toStdString();
    }
    QTemporaryDir folder;
    ScriptedModalDialogs dialogs;
    cI3CParam param;
};

TEST_F(I3CSettingsPage, CustomAddressFileRoundTrip)
{
    // Of the five bytes only 50h and 08h lie in the range the boxes cover, 08h to 77h. 05h is
    // below it, 7Ah and 85h are above.
    writeCustom(QByteArray::fromHex("0550857A08"));
    {
        I3CSetDlg page(&param);
        // One box for each address from 08h to 77h gives 77h - 08h + 1 = 112 boxes.
        ASSERT_EQ(page.StaticAddressBoxes().size(), 112);
        EXPECT_EQ(page.StaticAddressBoxes().first()->text(), QStringLiteral("08"));
        EXPECT_EQ(page.StaticAddressBoxes().last()->text(), QStringLiteral("77"));
        // The result follows the order of the boxes, so 08h comes before 50h although the file has
        // them the other way round.
        EXPECT_EQ(page.CheckedStaticAddresses(), QList<uint8_t>({0x08, 0x50}));
        EXPECT_EQ(page.m_u8Changed, 0);   // the boxes were filled without marking a change
        page.SettingOK();
    }
    // Confirming rewrites the file from the ticked boxes, one byte per address in rising order, so
    // the three out-of-range bytes are gone.
    EXPECT_EQ(pythonFiles(), "custom=0850 stat=32");
    {
        // A new page is built for every step, because the boxes are filled from the file when the
        // page is made.
        I3CSetDlg page(&param);
        QTest::mouseClick(page.btnSelectAllI2C, Qt::LeftButton);
        page.SettingOK();
    }
    const QByteArray all = readFile(I3CCustomStaticAddrPath());
    ASSERT_EQ(all.size(), 112);
    for (int i = 0; i < 112; ++i)
        EXPECT_EQ(uint8_t(all[i]), 0x08 + i);
    {
        I3CSetDlg page(&param);
        QTest::mouseClick(page.btnClearAllI2C, Qt::LeftButton);
        page.SettingOK();
    }
    // With no box ticked the file is still written, with zero bytes; a file left alone would still
    // hold the 112 addresses.
    EXPECT_EQ(pythonFiles(), "custom= stat=32");
}

// Both side files on a disk that fills up: each keeps its old bytes, and the user is told of each.
TEST_F(I3CSettingsPage, SideFilesOnAFullDiskKeepTheirOldBytesAndTheUserIsTold)
{
    // The old custom file has two bytes while the page will try to write 112, so even a partly
    // written file differs from the old one.
    const std::string oldStat(32, '\x11'), oldCustom = "\x08\x50";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {},
        [&](const std::string &base) {
            // The base moves to the disk under test before the two path functions are called,
            // since the paths they return depend on it.
            PASetSettingsFolderBase(QString::fromStdString(base));
            for (const auto &[path, bytes] : {std::pair{I3CStatAddrPath(), oldStat}, {I3CCustomStaticAddrPath(), oldCustom}}) {
                QFile f(path);
                // A failed open is passed over here; the check for two files at the end of the
                // test would show it.
                if (f.open(QIODevice::WriteOnly))
                    f.write(bytes.data(), qint64(bytes.size()));
            }
        },
        [this](const std::string &base) -> std::string {
            PASetSettingsFolderBase(QString::fromStdString(base));
            // Has to exist before SettingOK(), so that the warnings raised there are recorded.
            RecordedUserWarnings warnings;
            I3CSetDlg page(&param);
            QTest::mouseClick(page.btnSelectAllI2C, Qt::LeftButton);
            page.SettingOK();
            std::string said;
            // Each warning ends in a newline, and the newlines are counted below to find how many
            // were shown.
            for (const RecordedUserWarning &w : warnings.shown())
                said += (w.title + ": " + w.text).toStdString() + "\n";
            return said;
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(std::count(run.outcome.begin(), run.outcome.end(), '\n'), 2) << run.outcome;
    // rfind() with start position 0 can match only at the beginning, so this checks the prefix of
    // the first warning.
    EXPECT_EQ(run.outcome.rfind("MIPI I3C Settings: The static addresses could not be saved: ", 0), 0u) << run.outcome;
    // Every file of the folder as it was, no sibling beside them.
    EXPECT_EQ(run.after, run.before) << jxtest::kindName(run.kind);
    // Rules out a match between two empty listings, which would satisfy the comparison above
    // without showing anything.
    EXPECT_EQ(run.after.size(), 2u);
}

TEST_F(I3CSettingsPage, NoFileLeavesTheBoxesClearAndStatFileIsTheField)
{
    // The 32 bytes run from A0h to BFh with no repeats, so a shifted or reordered copy in the file
    // would be noticed.
    for (int i = 0; i < 32; ++i)
        param.Block()[P::kStaticAddr + i] = uint8_t(0xA0 + i);
    I3CSetDlg page(&param);
    EXPECT_TRUE(page.CheckedStaticAddresses().isEmpty());
    page.SettingOK();
    EXPECT_EQ(readFile(I3CStatAddrPath()), QByteArray(reinterpret_cast<const char *>(param.Block() + P::kStaticAddr), 32));
    // The block stores both the index and the rate itself; index 2 goes with 200000000, and the
    // two have to stay in step if the list changes.
    EXPECT_EQ(B::Get<int32_t>(param.Block(), P::kRateIndex), 2);
    EXPECT_EQ(B::Get<int64_t>(param.Block(), B::kSampleRate), 200000000);
}

TEST_F(I3CSettingsPage, PacketLabelsAndTheDialogDoor)
{
    struct LabelCase
    {
        uint8_t value, mask;
        const char *label;
    };
    // The mask decides how much of the code is shown: 00h gives "Any", FFh both digits, and F0h
    // only the high digit, so A0h reads "AXh".
    for (const LabelCase &c : {LabelCase{0x00, 0x00, "CMD:Any"}, LabelCase{0x07, 0xFF, "CMD:07h"},
                               LabelCase{0xA0, 0xF0, "CMD:AXh"}}) {
        param.Block()[P::kPacket + 2] = c.value;
        param.Block()[P::kPacket + 5] = c.mask;
        // The page is rebuilt for each case because it reads the stored condition for its label
        // when it is made.
        I3CSetDlg page(&param);
        EXPECT_EQ(page.bnI3Cpacket->text().toStdString(), c.label);
    }
    param.Block()[P::kPacket + 2] = 0;
    param.Block()[P::kPacket + 5] = 0;
    I3CSetDlg page(&param);
    EXPECT_EQ(page.triggerTabWidget->currentWidget()->objectName(), QStringLiteral("packetTriggerTab"));
    EXPECT_FALSE(page.bnI3Cpacket->isEnabled());
    // setChecked() does not emit clicked(), so the button is enabled by hand. The real mouse click
    // at the end of the test goes through the page's own handling.
    page.ckI3Cpacket->setChecked(true);
    page.bnI3Cpacket->setEnabled(true);

    // No factory installed: no dialog.
    QTest::mouseClick(page.bnI3Cpacket, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());

    PASetPacketDialogFactory(PAPacketDialogKind::I3c, [](const uint8_t *condition, const uint8_t *block, QWidget *parent) {
        return std::make_unique<ScriptedPacketDialog>(condition, block, parent);
    });
    dialogs.rejectNextDialog();
    QTest::mouseClick(page.bnI3Cpacket, Qt::LeftButton);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("MIPI I3C Trigger Settings"));
    EXPECT_EQ(ScriptedPacketDialog::shownBlock119, 0);
    EXPECT_EQ(param.Block()[P::kPacket + 5], 0);
    EXPECT_EQ(param.Block()[P::kPacketSet], 0);
    EXPECT_EQ(page.bnI3Cpacket->text(), QStringLiteral("CMD:Any"));

    dialogs.acceptNextDialog();
    QTest::mouseClick(page.bnI3Cpacket, Qt::LeftButton);
    // Taken at once, before the page is confirmed.
    EXPECT_EQ(param.Block()[P::kPacket + 2], 0x07);
    EXPECT_EQ(param.Block()[P::kPacket + 5], 0xFF);
    EXPECT_EQ(param.Block()[P::kPacketSet], 1);
    EXPECT_EQ(page.bnI3Cpacket->text(), QStringLiteral("CMD:07h"));
    EXPECT_TRUE(page.ckI3Cpacket->isChecked());
    // Opened once more only to see what the dialog is handed: byte 119 of the block was 0 before
    // the accept and is 1 after it.
    dialogs.rejectNextDialog();
    QTest::mouseClick(page.bnI3Cpacket, Qt::LeftButton);
    EXPECT_EQ(ScriptedPacketDialog::shownBlock119, 1);

    // Unchecking disables the button and shows "..."; the packet stays.
    QTest::mouseClick(page.ckI3Cpacket, Qt::LeftButton);
    EXPECT_FALSE(page.bnI3Cpacket->isEnabled());
    EXPECT_EQ(page.bnI3Cpacket->text(), QStringLiteral("..."));
    EXPECT_EQ(param.Block()[P::kPacket + 2], 0x07);
}

// The dialog the program installs: the trigger family's single-condition dialog over the page's
// stored condition, its CCC taken back into the block and the button's label.
TEST_F(I3CSettingsPage, TheInstalledPacketDialogIsTheTriggerFamilysSingleConditionDialog)
{
    InstallI3CPacketDialog();
    I3CSetDlg page(&param);
    page.ckI3Cpacket->setChecked(true);
    page.bnI3Cpacket->setEnabled(true);
    QString className;
    // Everything that needs the dialog object is done inside this action, as the dialog has closed
    // by the time the click returns.
    dialogs.actOnNextDialog([&](QDialog &d) {
        className = QString::fromLatin1(d.metaObject()->className());
        auto *ccc = d.findChild<QComboBox *>(QStringLiteral("cbCCC"));
        ASSERT_NE(ccc, nullptr);
        EXPECT_EQ(ccc->count(), 257);
        // The list has one entry ahead of the 256 codes, so code 8Eh = 142 is at index 143.
        ccc->setCurrentIndex(0x8E + 1);   // 8Eh GETBCR
        d.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
    QTest::mouseClick(page.bnI3Cpacket, Qt::LeftButton);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(className, QStringLiteral("I3C_SingleTrigDlg"));
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("MIPI I3C Trigger Settings"));
    const uint8_t *b = param.Block();
    EXPECT_EQ(b[P::kPacket] & 3, 2);
    // The address fills the upper seven bits and the direction the lowest: 7Eh shifted left by one
    // is FCh, and a write adds 0.
    EXPECT_EQ(b[P::kPacket + 1], 0xFC);   // 7Eh, write
    EXPECT_EQ(b[P::kPacket + 2], 0x8E);
    EXPECT_EQ(b[P::kPacket + 5], 0xFF);
    EXPECT_EQ(b[P::kPacketSet], 1);
    EXPECT_EQ(page.bnI3Cpacket->text(), QStringLiteral("CMD:8Eh"));
}

TEST_F(I3CSettingsPage, ExtendedPortBlockOpensOnTheLaChannels)
{
    param.Block()[P::kExtPort] = 1;
    B::Put<int32_t>(param.Block(), P::kScl, 14);
    B::Put<int32_t>(param.Block(), P::kSda, 15);
    I3CSetDlg page(&param);
    // The stored channels 14 and 15 belong to the extended port, so the page opens on channels 0
    // and 1 in their place.
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_FALSE(page.ThresWidget()->isEnabled());
    page.SettingOK();
    const uint8_t *b = param.Block();
    // The replacement reaches the block only on confirming: the port flag is cleared, and channels
    // 0 and 1 give the mask 1 + 2 = 3.
    EXPECT_EQ(b[P::kExtPort], 0);
    EXPECT_EQ(B::Get<int32_t>(b, P::kScl), 0);
    EXPECT_EQ(B::Get<int32_t>(b, P::kSda), 1);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), 0x3u);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSecondMask), 0u);

    page.ChannelWidget()->SetRowChannel(0, 3);
    page.ChannelWidget()->SetRowChannel(1, 4);
    page.SettingOK();
    // Channels 3 and 4 give 08h + 10h = 18h. The mask is built afresh on each confirm; adding to
    // the earlier one would give 1Bh.
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), 0x18u);
}

TEST_F(I3CSettingsPage, ErrorBoxesStartupAndDefault)
{
    I3CSetDlg page(&param);
    QTest::mouseClick(page.ckTE[0], Qt::LeftButton);
    QTest::mouseClick(page.ckTE[5], Qt::LeftButton);
    QTest::mouseClick(page.ckCRCErr, Qt::LeftButton);
    QTest::mouseClick(page.ckReadDdrNack, Qt::LeftButton);
    page.cbStartup->setCurrentIndex(2);
    EXPECT_EQ(page.m_u8Changed, 1);
    page.SettingOK();
    const uint8_t *b = param.Block();
    // One byte per error box. The ones at offsets 0, 5, 6 and 9 are the four boxes clicked above,
    // and the other six stay 0.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b + P::kTe0), 10), QByteArray::fromHex("01000000000101000001"));
    EXPECT_EQ(B::Get<int32_t>(b, P::kStartupMode), 2);
    page.SettingDefault();
    EXPECT_EQ(page.cbStartup->currentIndex(), 0);
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 900);
    EXPECT_TRUE(page.ckTE[0]->isChecked());   // the error boxes are not touched
}

TEST(I3CModulePages, TheModuleMakesItsPages)
{
    // Creating the session looks the module up by its protocol number, so the registration has to
    // come first.
    ASSERT_TRUE(RegisterI3CModule());
    PAProtocolSession s;
    ASSERT_EQ(s.Create(2460), 1);
    std::unique_ptr<cCommonSetDlg> page(s.CreateSettingWidget(0));
    // dynamic_cast gives null for a null pointer as well as for another type, so this also covers
    // a page that was not made.
    EXPECT_NE(dynamic_cast<I3CSetDlg *>(page.get()), nullptr);
    std::unique_ptr<cCommonFilterDlg> filterPage(s.CreateFilterWidget(0, 0));
    EXPECT_NE(dynamic_cast<I3CFilterWidget *>(filterPage.get()), nullptr);
    PASetSettingsFolderBase(QString());
    // The registration outlives the session, so it is taken back here to leave the table as other
    // tests expect it.
    PAUnregisterProtocolModule(2460);
}

} // namespace i3cpagestest
