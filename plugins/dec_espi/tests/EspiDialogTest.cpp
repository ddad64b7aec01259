// The eSPI settings dialog and the address filter dialog in the test process, driven with QTest:
// the bits OK writes, what Cancel leaves, the defaults of a block never set up, the enable rules,
// and filter files shared with a Python struct reader and writer.
#include "plugins/dec_espi/EspiDlg.h"
#include "plugins/dec_espi/EspiFilterDlg.h"
#include "plugins/dec_espi/EspiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"

#include "common/plugin/PluginExports.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/python/RunPython.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

using namespace Espi;

namespace {

// A block as it is after an earlier setup. The flags word is assigned, not ORed, so kFilterStored
// is its only bit: the filter mode is 0 and the CRC pop-up is on. Tests of a block never set up
// call FreshBlock directly.
std::unique_ptr<_PLUGINCFG> storedBlock()
{
    auto cfg = FreshBlock();
    WriteDefaults(cfg.get());
    cfg->wDecoderFlags = kFilterStored;
    return cfg;
}

// A data folder for the filter files, told to the plug-in's message store.
class DataFolder
{
public:
    // The store is told the folder with a closing slash, which QTemporaryDir::path() does not
    // supply. The object must exist before a filter dialog is opened, as the path comes from the
    // store.
    DataFolder()
    {
        const QByteArray path = QFile::encodeName(m_dir.path() + "/");
        StoreMsgInfo(kMsgDataFolder, path.constData());
    }
    // The store outlives the test, so it is reset here; otherwise a later test would find the path
    // of a deleted folder. This body runs before m_dir is destroyed.
    ~DataFolder() { ResetMsgStore(); }
    // n counts from 0, one less than the number in the dialog's list: "Address Filter 3" is file
    // 2.
    QString Filter(int n) const { return m_dir.path() + QStringLiteral("/LA/eSPI/eSPI_Filter%1.bin").arg(n); }

private:
    // Removes the folder and the filter files in it when the object goes.
    QTemporaryDir m_dir;
};

// Saves a picture for people to look at; the result of save() is not checked. The widget may not
// have been shown yet, so adjustSize gives it its layout size first.
void grab(QWidget &w, const char *name)
{
    w.adjustSize();
    w.grab().save(QStringLiteral(JX_BUILD_DIR "/") + name);
}

} // namespace

TEST(EspiDialogTest, OkWithResetButNoAlertPutsResetInSlotSix)
{
    auto cfg = storedBlock();
    cfg->dwMaxCh = 16;
    {
        cJxeSPIDLG dialog(cfg.get());
        grab(dialog, "espi_dialog.png");
        dialog.Box(cJxeSPIDLG::kResetBox)->click();
        dialog.Channels()->SetValue(kSlotReset, 9);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iDlgResult, 1);
    // With the alert off, the reset channel moves down into the alert's slot so that the inputs in
    // use stay adjacent: the six basic ones and this one make 7.
    EXPECT_EQ(cfg->iChannelMap[kSlotAlert], 9);
    EXPECT_EQ(cfg->dwInputCount, 7u);
    EXPECT_EQ(cfg->dwSettings[0] & kAlert, 0u);
    EXPECT_TRUE(cfg->dwSettings[1] & kResetPin);
    EXPECT_TRUE(cfg->wDecoderFlags & kFilterStored);
    // Opening the dialog again has to undo that move: 9 goes back to the reset row, and the alert
    // row shows 0 and stays disabled.
    cJxeSPIDLG again(cfg.get());
    EXPECT_EQ(again.Channels()->Value(kSlotReset), 9);
    EXPECT_EQ(again.Channels()->Value(kSlotAlert), 0);
    EXPECT_FALSE(again.Channels()->Spin(kSlotAlert)->isEnabled());
    EXPECT_TRUE(again.Channels()->Spin(kSlotReset)->isEnabled());
}

TEST(EspiDialogTest, OkWritesExactlyTheControlsBits)
{
    auto cfg = storedBlock();
    cJxeSPIDLG dialog(cfg.get());
    dialog.Box(cJxeSPIDLG::kAlertBox)->click();
    dialog.Box(cJxeSPIDLG::kStatusBitsBox)->click();
    dialog.Box(cJxeSPIDLG::kVWireBox)->click();
    dialog.Box(cJxeSPIDLG::kRpmcBox)->click();
    // This box starts ticked, so the click clears it, and the stored bit has the opposite sense:
    // kCrcPopupOff becomes set.
    dialog.Box(cJxeSPIDLG::kCrcPopupBox)->click();
    dialog.ComboBox(cJxeSPIDLG::kIoModeCombo)->setCurrentIndex(2);
    dialog.ComboBox(cJxeSPIDLG::kAlertModeCombo)->setCurrentIndex(1);
    dialog.ComboBox(cJxeSPIDLG::kResponseEdgeCombo)->setCurrentIndex(1);
    dialog.ComboBox(cJxeSPIDLG::kFilterModeCombo)->setCurrentIndex(1);
    // Four different indexes, so that a swapped or overlapping field would show. They are packed
    // six bits apiece from bit 8 up, at shifts 8, 14, 20 and 26.
    for (int i = 0; i < 4; ++i)
        dialog.QuickItem(i)->setCurrentIndex(30 + i);
    dialog.OutputValid()->setValue(200);
    dialog.Deselect()->setValue(7);
    dialog.Colours()->SetIndex(7, 12);
    dialog.Range()->SetIndexes(2, 3);
    EXPECT_EQ(dialog.OutputValidText()->text(), "200ns");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // The words are compared whole, so a bit written by mistake fails the test just as a missing
    // one does.
    EXPECT_EQ(cfg->dwSettings[0], kAlert | kShowStatusBits | 2u << 4 | kAlertFromPin | 30u << 8 | 31u << 14 |
                                      32u << 20 | 33u << 26);
    // The low byte holds the two range indexes, 2 in bits 0 to 3 and 3 from bit 4 up. The deselect
    // time 7 sits at bit 16 and the output valid time 200 at bit 24.
    EXPECT_EQ(cfg->dwSettings[1], 2u | 3u << 4 | kShowVWireDetail | kResponseOnRising | 7u << 16 | 200u << 24);
    // Each colour takes four bits, with item 7 in the top ones: index 12 turns the leading 7 of
    // 76543210h into C and leaves the others alone.
    EXPECT_EQ(cfg->dwSettings[2], 0xC6543210u);
    EXPECT_EQ(cfg->wDecoderFlags, kFilterStored | 1u << 1 | kCrcPopupOff | kShowRpmcDetail);
    EXPECT_EQ(cfg->dwInputCount, 7u);
}

TEST(EspiDialogTest, BlockNeverSetUpOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    // Only the colour word is filled in; kFilterStored is not set as it is in storedBlock.
    cfg->dwSettings[2] = 0x76543210;
    cJxeSPIDLG dialog(cfg.get());
    EXPECT_EQ(dialog.ComboBox(cJxeSPIDLG::kIoModeCombo)->currentText(), "Auto");
    EXPECT_TRUE(dialog.Box(cJxeSPIDLG::kAutoTimingBox)->isChecked());
    EXPECT_TRUE(dialog.Box(cJxeSPIDLG::kCrcPopupBox)->isChecked());
    // The top four bits of the colour word are 7, yet the dialog shows 3: for a block never set
    // up, this item does not follow the word.
    EXPECT_EQ(dialog.Colours()->Index(7), 3);
    EXPECT_EQ(dialog.Deselect()->value(), 50);
    EXPECT_EQ(dialog.OutputValid()->value(), 15);
    // Automatic timing is ticked, so the manual value is shown but cannot be edited.
    EXPECT_FALSE(dialog.OutputValid()->isEnabled());
    EXPECT_FALSE(dialog.QuickItem(0)->isEnabled());
    EXPECT_EQ(dialog.QuickItem(3)->currentIndex(), 3);
    // Only the five filters the settings can name are offered.
    EXPECT_EQ(dialog.ComboBox(cJxeSPIDLG::kFilterModeCombo)->count(), 8);
    // Filter n stands at index n + 2, after three other entries, so filter 5 is index 7, the last
    // of the eight.
    EXPECT_EQ(dialog.ComboBox(cJxeSPIDLG::kFilterModeCombo)->itemText(7), "Address Filter 5...");
}

TEST(EspiDialogTest, CancelChangesOnlyTheResultWord)
{
    auto cfg = storedBlock();
    // Copied before the dialog is built, so a write by its constructor would be caught too.
    const auto before = *cfg;
    {
        cJxeSPIDLG dialog(cfg.get());
        dialog.Box(cJxeSPIDLG::kAlertBox)->click();
        // Loads the defaults into the controls, which must not reach the block unless OK is
        // pressed.
        dialog.OnDefault();
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iDlgResult, 2);
    // Patching the one permitted change into the copy lets a comparison of the whole block catch a
    // write to any other field.
    auto expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(cfg.get(), &expected, sizeof expected), 0);
}

TEST(EspiDialogTest, RawBytesDisablesTheDetailBoxesAndKeepsThem)
{
    auto cfg = storedBlock();
    cfg->dwSettings[0] = kShowStatusBits | kShowConfigDetail;
    cfg->dwSettings[1] |= kShowOobDetail;
    cJxeSPIDLG dialog(cfg.get());
    // Set after the detail bits were loaded from the block, so the boxes are ticked when they
    // become disabled.
    dialog.Box(cJxeSPIDLG::kRawBox)->click();
    for (auto c : {cJxeSPIDLG::kConfigDetailBox, cJxeSPIDLG::kStatusBitsBox, cJxeSPIDLG::kReducedBox,
                   cJxeSPIDLG::kEcKbcBox, cJxeSPIDLG::kOobBox, cJxeSPIDLG::kRpmcBox, cJxeSPIDLG::kVWireBox})
        EXPECT_FALSE(dialog.Box(c)->isEnabled()) << c;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // OK stores a disabled box by its tick, not as off, so the detail choices are still there when
    // raw bytes is switched off again.
    EXPECT_EQ(cfg->dwSettings[0] & (kShowStatusBits | kShowConfigDetail), kShowStatusBits | kShowConfigDetail);
    EXPECT_TRUE(cfg->dwSettings[1] & kShowOobDetail);
    EXPECT_TRUE(cfg->dwSettings[1] & kRawBytes);
}

TEST(EspiDialogTest, ChoosingAddressFilterThreeOpensFileTwoAndStoresModeFive)
{
    DataFolder folder;
    auto cfg = storedBlock();
    cJxeSPIDLG dialog(cfg.get());
    QString opened;
    // The filter dialog is modal, and the emit below does not return until it closes. The timer
    // fires inside the dialog's own event loop, looks for the open dialog and closes it; until
    // there is one, the cast gives null and the next tick tries again.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *filter = qobject_cast<cFilterSettingDlg *>(QApplication::activeModalWidget());
        if (!filter)
            return;
        // Stopped first, so that events handled during the grab and the click cannot run this a
        // second time.
        driver.stop();
        opened = QString::fromStdString(filter->Path());
        grab(*filter, "espi_filter_dialog.png");
        QTest::mouseClick(filter->CancelButton(), Qt::LeftButton);
    });
    // Must be running before the emit, as nothing after the emit runs while the dialog is open.
    driver.start(0);
    QComboBox *mode = dialog.ComboBox(cJxeSPIDLG::kFilterModeCombo);
    mode->setCurrentIndex(5);
    // setCurrentIndex does not send activated, which QComboBox keeps for a user's choice, so the
    // test sends it itself.
    emit mode->activated(5);
    // The timer stops only once it has found the dialog, so this proves that the dialog did open.
    EXPECT_FALSE(driver.isActive());
    EXPECT_EQ(opened, folder.Filter(2));
    EXPECT_FALSE(QFile::exists(folder.Filter(2))) << "Cancel writes no file";
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Cancelling the filter dialog leaves the mode chosen: index 5 is stored as mode 5.
    EXPECT_EQ(FilterMode(cfg->wDecoderFlags), 5);
}

TEST(EspiFilterDialogTest, ListsPythonRecordsAndWritesThemBackOnOk)
{
    DataFolder folder;
    // Python's open() makes the file but not the folders above it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.Filter(0)).path()));
    // A record is 24 bytes, little-endian without padding (1 + 1 + 2 + 4 + 8 + 8): the show flag,
    // the comparison, the command, a zero, and the two values. The first record reads as show,
    // "=", command 5, 80h.
    const jxtest::PythonRun written = jxtest::RunPython(
        {"-c", "import struct,sys\nwith open(sys.argv[1],'wb') as f:\n"
               "  f.write(struct.pack('<BBHIQQ',1,0,5,0,0x80,0))\n  f.write(struct.pack('<BBHIQQ',1,4,21,0,0x1000,0x2000))",
         folder.Filter(0)});
    ASSERT_TRUE(written.ok()) << written;
    cFilterSettingDlg dialog(0);
    ASSERT_TRUE(dialog.PathKnown());
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    const QTreeWidgetItem *second = dialog.List()->topLevelItem(1);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(0) + " " + dialog.List()->topLevelItem(0)->text(1) + " " +
                  dialog.List()->topLevelItem(0)->text(2),
              "PUT_IORD_SHORT = 80h");
    EXPECT_EQ(second->text(1) + " " + second->text(2), "In Range 1000h, 2000h");
    EXPECT_TRUE(dialog.ShowButton()->isChecked());

    // The value edits take hexadecimal digits and a closing "h" only.
    dialog.First()->clear();
    QTest::keyClicks(dialog.First(), "8G");
    EXPECT_EQ(dialog.First()->text(), "8");
    dialog.Command()->setCurrentIndex(9);
    dialog.Compare()->setCurrentIndex(kNotInRange);
    EXPECT_EQ(dialog.LeftLabel()->text(), " A < ");
    EXPECT_EQ(dialog.MiddleLabel()->text(), " or A > ");
    dialog.Second()->setText("1Fh");
    // Two records are loaded and ten is the limit, so the eighth click fills the list and the
    // ninth meets a disabled button.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Records().size(), 10u);
    EXPECT_FALSE(dialog.AddButton()->isEnabled()) << "the eleventh Add does nothing";
    grab(dialog, "espi_filter_dialog_full.png");
    // Delete the first row; hide all.
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    // The list needs to be shown and laid out before visualItemRect gives a usable place to click.
    dialog.show();
    // Item views take mouse events on their viewport, and visualItemRect is in the viewport's
    // coordinates. The click selects the row that Delete then removes.
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {},
                      dialog.List()->visualItemRect(dialog.List()->topLevelItem(0)).center());
    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 9);
    // Show or hide applies to the whole list: the record loaded with flag 1 is written back with 0
    // below.
    dialog.HideButton()->click();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    const jxtest::PythonRun read = jxtest::RunPython(
        {"-c", "import struct,sys\nb=open(sys.argv[1],'rb').read()\nprint(len(b))\n"
               "for i in range(0,len(b),24): print(*struct.unpack('<BBHIQQ',b[i:i+24]))",
         folder.Filter(0)});
    ASSERT_TRUE(read.ok()) << read;
    const QStringList lines = QString::fromLatin1(read.out).split('\n', Qt::SkipEmptyParts);
    // One line for the file's length and one for each of the nine records left; 9 records of 24
    // bytes make 216.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "216");
    EXPECT_EQ(lines[1], QString("0 4 21 0 %1 %2").arg(0x1000).arg(0x2000));
    // The first added record: hide, comparison 5 (not in range), command 9, and the values typed
    // as 8 and 1Fh, which is 31.
    EXPECT_EQ(lines[2], "0 5 9 0 8 31");
}

TEST(EspiFilterDialogTest, WithoutADataFolderThereIsNoPath)
{
    // The store is shared by the whole process, so it is emptied here and the test does not depend
    // on which ran before it.
    ResetMsgStore();
    cFilterSettingDlg dialog(0);
    EXPECT_FALSE(dialog.PathKnown());
}
