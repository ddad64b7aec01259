// The DUZ3 dialogs in the test process, driven with QTest under offscreen: the first opening on
// a defaults block, the table layouts of both revisions and Default, the VR table editor's
// pickers and editors read back as numbers, OK writing the block and the scale file, an OK into a
// folder that cannot be written writing nothing, and the clock-cycle choices reaching the block
// only with the parent's OK.
#include "plugins/dec_duz3/Duz3Dlg.h"
#include "plugins/dec_duz3/VrScaleTable.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/PlainUser.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test gets its own temporary folder, stored as message 0, and a fresh block holding the
// default settings. The dialogs edit that block through the raw pointer, so m_cfg has to outlive
// every dialog a test builds on it.
class Duz3Dialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QByteArray folder = QFile::encodeName(m_dir.path() + "/");
        StoreMsgInfo(0, folder.constData());
        m_cfg = FreshBlock();
        ApplyDefaultSettings(m_cfg.get());
    }
    // Runs before m_dir is destroyed, so the stored folder is reset while the directory still
    // exists.
    void TearDown() override { ResetMsgStore(); }
    // Rows count from 0 while the Addr column counts from 1: row 0 shows address 1 and row 3 shows
    // address 4. Every cell of the row must hold an item, because text() is called on it without a
    // null check.
    QStringList Row(const cJxDUZ3Dlg &d, int row) const
    {
        QStringList cells;
        for (int c = 0; c < d.Table()->columnCount(); ++c)
            cells << d.Table()->item(row, c)->text();
        return cells;
    }
    QStringList Titles(const cJxDUZ3Dlg &d) const
    {
        QStringList t;
        for (int c = 0; c < d.Table()->columnCount(); ++c)
            t << d.Table()->horizontalHeaderItem(c)->text();
        return t;
    }
    // The pictures go outside m_dir, so they outlast the test. The result of save() is not
    // checked: a picture that cannot be written fails nothing.
    static void Grab(QWidget &w, const char *name)
    {
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        w.grab().save(out.filePath(QLatin1String(name)));
    }
    QTemporaryDir m_dir;
    std::unique_ptr<_PLUGINCFG> m_cfg;
};

} // namespace

TEST_F(Duz3Dialog, DefaultSettingsWords)
{
    // 0x2438 is version 2 in the top four bits plus bits 10, 5, 4 and 3. Bit 0 is still clear
    // here; the OK test expects it set.
    EXPECT_EQ(m_cfg->wDecoderFlags, 0x2438);
    // One colour index per four bits, lowest first, so entry n starts with colour n.
    EXPECT_EQ(m_cfg->dwSettings[1], 0x76543210u);
    EXPECT_EQ(m_cfg->dwSettings[2], 0xBA9Du);
    // Bits 0..1, the timeout, are 0 and bit 2, the target amount switch, is off.
    EXPECT_EQ(m_cfg->dwSettings[3], 1u << 3);
    // The target count 1 sits in bits 8..13; the decode range in the low byte is 0 for both ends.
    EXPECT_EQ(m_cfg->dwSettings[0], 1u << 8);
}

TEST_F(Duz3Dialog, FirstOpeningShowsTheDefaultsAndTheElevenColumnTable)
{
    cJxDUZ3Dlg d(m_cfg.get());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("DUZ3 Settings"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.ChannelSpin(i)->value(), i);
    // The opening writes the label with a leading space; a later change of the spin box writes it
    // without one, as the OK test shows with "CH 5" and " CH 5".
    EXPECT_EQ(d.ChannelLabel(1)->text(), QStringLiteral(" CH 1"));
    EXPECT_EQ(d.Revision()->currentText(), QStringLiteral("Revision 2"));
    EXPECT_TRUE(d.ShowSvd()->isChecked());
    EXPECT_TRUE(d.AutoDetectCrc()->isChecked());
    EXPECT_FALSE(d.EnableCrc()->isChecked());
    // Auto-detection is on by default, and the manual CRC choice is then greyed out as well as
    // unchecked.
    EXPECT_FALSE(d.EnableCrc()->isEnabled());
    EXPECT_EQ(d.TargetSpin()->value(), 1);
    EXPECT_EQ(d.Table()->columnCount(), 11);
    // The column numbers matter beyond the layout: OnTableClick, Picker and Editor take them, with
    // pickers used for columns 1 to 5 and editors for 6 to 10.
    EXPECT_EQ(Titles(d), (QStringList{"Addr", "VR", "I_OUT Scale", "I_IN Scale", "V_IN Scale", "PWR Scale",
                                      "I_OUT Custom(A)", "I_IN Custom(A)", "V_IN_MIN Custom(V)", "V_IN_MAX Custom(V)",
                                      "PWR MAX Custom(W)"}));
    EXPECT_EQ(Row(d, 0), (QStringList{"1", "Type 1", "32A", "4A", "32V", "32W", "32.000000", "4.000000", "0.000000",
                                      "32.000000", "32.000000"}));
    EXPECT_EQ(d.Table()->columnWidth(5), 80);
    EXPECT_EQ(d.Table()->columnWidth(7), 100);
    Grab(d, "duz3_settings.png");
}

TEST_F(Duz3Dialog, RevisionOneLayoutAndDefault)
{
    cJxDUZ3Dlg d(m_cfg.get());
    d.Revision()->setCurrentIndex(0);
    EXPECT_EQ(d.Table()->columnCount(), 9);
    // Revision 1 has neither PWR Scale nor PWR MAX, so 11 columns become 9 and the custom values
    // start at column 5 instead of 6. The scales are shown by number rather than by amperes or
    // volts.
    EXPECT_EQ(Row(d, 3), (QStringList{"4", "Type 1", "Scale 1", "Scale 1", "Scale 2", "32.000000", "4.000000",
                                      "0.000000", "32.000000"}));
    QTest::mouseClick(d.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(d.Revision()->currentText(), QStringLiteral("Revision 2"));
    EXPECT_EQ(d.Table()->columnCount(), 11);
}

TEST_F(Duz3Dialog, EditorPickersAndCellsReadBack)
{
    cJxDUZ3Dlg d(m_cfg.get());
    d.show();
    // Row 2 to "Type 2" while its I_OUT cell is "512A": it becomes "32A".
    d.OnTableClick(1, 2);
    QListWidget *iout = d.Picker(2);
    ASSERT_TRUE(iout->isVisible());
    EXPECT_EQ(iout->count(), 8);
    iout->setCurrentRow(5);
    // The signal is emitted by hand in place of a mouse click on the entry, so the test needs no
    // item coordinates. The text goes to the cell given to the preceding OnTableClick.
    emit iout->itemClicked(iout->currentItem());
    EXPECT_EQ(d.Table()->item(1, 2)->text(), QStringLiteral("512A"));
    d.OnTableClick(1, 1);
    QListWidget *type = d.Picker(1);
    type->setCurrentRow(1);
    emit type->itemClicked(type->currentItem());
    EXPECT_EQ(d.Table()->item(1, 1)->text(), QStringLiteral("Type 2"));
    // "512A" came from the eight scales of Type 1 and is not kept when the type changes.
    EXPECT_EQ(d.Table()->item(1, 2)->text(), QStringLiteral("32A"));
    EXPECT_TRUE(d.Table()->isEnabled());
    // A Type 2 row offers three output-current scales and no power scale or power editor.
    d.OnTableClick(1, 2);
    EXPECT_EQ(iout->count(), 3);
    // No current row is set first, so the item passed with the signal has to decide the text.
    emit iout->itemClicked(iout->item(2));
    EXPECT_EQ(d.Table()->item(1, 2)->text(), QStringLiteral("64A"));
    d.OnTableClick(1, 5);
    EXPECT_FALSE(d.Picker(5)->isVisible());
    d.OnTableClick(1, 10);
    EXPECT_FALSE(d.Editor(10)->isVisible());
    // Custom cells: a number, a text that is none, and PWR MAX on a Type 1 row.
    d.OnTableClick(0, 6);
    QLineEdit *edit = d.Editor(6);
    ASSERT_TRUE(edit->isVisible());
    edit->setText(QStringLiteral("12.5A"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    d.OnTableClick(0, 7);
    d.Editor(7)->setText(QStringLiteral("abc"));
    QTest::keyClick(d.Editor(7), Qt::Key_Return);
    d.OnTableClick(0, 10);
    d.Editor(10)->setText(QStringLiteral("250"));
    QTest::keyClick(d.Editor(10), Qt::Key_Return);
    VrScaleTable t;
    d.ReadScaleTableFromList(&t);
    // The number at the start of "12.5A" counts and the unit is dropped, while "abc" reads as 0.
    // Slots are numbered by address, so table row 0 is slot 1. The values are exact in binary,
    // which makes plain equality sound.
    EXPECT_EQ(t.slot[1].ioutCustom, 12.5);
    EXPECT_EQ(t.slot[1].iinCustom, 0.0);
    EXPECT_EQ(t.slot[1].pwrMaxCustom, 250.0);
    EXPECT_EQ(t.slot[1].vinMaxCustom, 32.0);
    // Types and scales are stored as list positions from 0: "Type 2" is 1, and "64A", the third
    // Type 2 scale, is 2.
    EXPECT_EQ(t.slot[2].vrType, 1);
    EXPECT_EQ(t.slot[2].ioutScale, 2);
    // A stored input-voltage index of 1 shows as "Custom Scale" and reads back as 0.
    VrScaleTable shown;
    ResetScaleTable(&shown);
    shown.slot[3].vinScale = 1;
    d.ShowScaleTable(shown);
    EXPECT_EQ(d.Table()->item(2, 4)->text(), QStringLiteral("Custom Scale"));
    d.ReadScaleTableFromList(&t);
    EXPECT_EQ(t.slot[3].vinScale, 0);
}

TEST_F(Duz3Dialog, OkWritesTheBlockAndTheScaleFile)
{
    cJxDUZ3Dlg d(m_cfg.get());
    d.ChannelSpin(0)->setValue(5);
    EXPECT_EQ(d.ChannelLabel(0)->text(), QStringLiteral("CH 5"));
    d.Range()->From()->setCurrentIndex(2);
    d.Colours()->SetIndex(3, 9);
    d.TargetAmount()->setChecked(true);
    d.TargetSpin()->setValue(4);
    d.ShowSvt()->setChecked(true);
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_cfg->iDlgResult, 1);
    EXPECT_EQ(m_cfg->iChannelMap[0], 5);
    // From fills the low four bits and To the next four; To stays at 0, so choice 2 gives 0x02.
    EXPECT_EQ(m_cfg->dwSettings[0] & 0xFF, 2u);
    EXPECT_EQ((m_cfg->dwSettings[0] >> 8) & 0x3F, 4u);
    // Entry 3 lies at bits 12..15, so the default 0x76543210 becomes 0x76549210.
    EXPECT_EQ((m_cfg->dwSettings[1] >> 12) & 0xF, 9u);
    EXPECT_EQ(m_cfg->dwSettings[3] & 4, 4u);
    // One bit selects the shown line: choosing SVT clears the bit that stands for SVD.
    EXPECT_EQ(m_cfg->wDecoderFlags & (1u << 5), 0u);
    // The top four bits stay at version 2. Bits 11 and 0 are clear in the default 0x2438, so both
    // were set on the way through the dialog.
    EXPECT_EQ(m_cfg->wDecoderFlags & 0xF801, 0x2801);
    EXPECT_EQ(m_cfg->dwInputCount, 3u);
    EXPECT_EQ(QFile(m_dir.filePath("DUZ3_MultiSalveScale.bin")).size(), 424);

    // Opened again on the configured block: the stored words are shown.
    cJxDUZ3Dlg again(m_cfg.get());
    EXPECT_EQ(again.ChannelSpin(0)->value(), 5);
    EXPECT_EQ(again.ChannelLabel(0)->text(), QStringLiteral(" CH 5"));
    EXPECT_TRUE(again.ShowSvt()->isChecked());
    EXPECT_TRUE(again.TargetSpin()->isEnabled());
}

TEST_F(Duz3Dialog, OkIntoAnUnwritableFolderWarnsStaysOpenAndWritesNothing)
{
    // Root may write into a directory whatever its permission bits say, so the failure below needs
    // an ordinary user.
    JX_RUN_AS_PLAIN_USER();
    ScriptedModalDialogs boxes;
    setModalDialogs(&boxes);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path() + "/");
    StoreMsgInfo(0, folder.constData());
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const _PLUGINCFG before = *m_cfg;
    {
        cJxDUZ3Dlg d(m_cfg.get());
        d.show();
        d.ChannelSpin(0)->setValue(7);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Can Not Create File\n Reset to Default VR Table setting"));
    }
    // The comparison covers the whole block, so neither channel 7 nor the dialog result may have
    // reached it.
    EXPECT_EQ(std::memcmp(&before, m_cfg.get(), sizeof before), 0);
    // Write permission comes back before dir's destructor removes the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setModalDialogs(nullptr);
}

TEST_F(Duz3Dialog, ClockCycleChoicesReachTheBlockOnlyWithTheParentsOk)
{
    ScriptedModalDialogs boxes;
    setModalDialogs(&boxes);
    for (bool parentOk : {false, true}) {
        ApplyDefaultSettings(m_cfg.get());
        m_cfg->dwSettings[3] &= ~3u;
        cJxDUZ3Dlg d(m_cfg.get());
        // The action is registered before the click, because the modal dialog opens and closes
        // inside the click. The cast relies on the next dialog being the clock-cycle one.
        boxes.actOnNextDialog([](QDialog &dialog) {
            auto &c = static_cast<cChkClkCyclesDlg &>(dialog);
            EXPECT_FALSE(c.AckWait()->isChecked());
            EXPECT_FALSE(c.Timeout()->isEnabled());
            c.AckWait()->setChecked(true);
            c.SvcInit()->setChecked(true);
            EXPECT_TRUE(c.Timeout()->isEnabled());
            c.Timeout()->setValue(2);
            Grab(c, "duz3_check_clk_cycles.png");
            c.accept();
        });
        QTest::mouseClick(d.CheckClkCycles(), Qt::LeftButton);
        EXPECT_EQ(m_cfg->wDecoderFlags & 0x3C0, 0) << "nothing before the parent's OK";
        if (parentOk) {
            QTest::mouseClick(d.OkButton(), Qt::LeftButton);
            // 0x340 is 0x40 + 0x100 + 0x200; bit 7, the TLM wait, was not chosen and stays clear.
            EXPECT_EQ(m_cfg->wDecoderFlags & 0x3C0, 0x340); // ACK wait, SVC_INIT, accepted
            EXPECT_EQ(m_cfg->dwSettings[3] & 3, 2u);
        } else {
            QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
            EXPECT_EQ(m_cfg->iDlgResult, 0);
            EXPECT_EQ(m_cfg->wDecoderFlags & 0x3C0, 0);
            EXPECT_EQ(m_cfg->dwSettings[3] & 3, 0u);
        }
    }
    setModalDialogs(nullptr);
}

// Settings of version 1 keep the timeout in bits 22..23 of word 2: the slider opens there.
TEST_F(Duz3Dialog, VersionOneTimeoutPlace)
{
    ScriptedModalDialogs boxes; // no scale file: the opening warns
    setModalDialogs(&boxes);
    // Replaces the version in the top four bits and sets bit 0: 0x2438 becomes 0x1439.
    m_cfg->wDecoderFlags = uint16_t((m_cfg->wDecoderFlags & 0x0FFF) | 0x1000 | 1);
    // The default word 0xBA9D ends below bit 22, so the OR leaves exactly 2 in the field.
    m_cfg->dwSettings[2] |= 2u << 22;
    cJxDUZ3Dlg d(m_cfg.get());
    // Built directly on the parent's choices and never run modally, so the one recorded box comes
    // from the parent's opening.
    cChkClkCyclesDlg c(&d.ClockChoices(), &d);
    EXPECT_EQ(c.Timeout()->value(), 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Can Not Open The VR Table Configure File\n Reset to Default VR Table setting"));
    setModalDialogs(nullptr);
}
