// The USB PD settings dialog in the test process over a real data folder, driven with QTest: the
// description file made, kept or shown, Refresh and Edit..., a fresh block's choices, OK's words
// and Cancel's result word.
#include "plugins/dec_usb_pd/UsbPdDlg.h"
#include "plugins/dec_usb_pd/VdmTable.h"

#include "plugins/framework/dialog/DesktopOpen.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PdDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = (dir.path() + "/").toUtf8();
        StoreMsgInfo(0, folder.constData());
        path = dir.filePath("USBPD_VDM.txt");
    }
    void TearDown() override
    {
        ResetMsgStore();
        SetDesktopOpener({});
    }
    void writeFile(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A block stored by an earlier OK, with the VDM option as given.
    std::unique_ptr<_PLUGINCFG> storedBlock(bool vdm)
    {
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = 7;
        cfg->iChannelMap[0] = 4;
        cfg->iChannelMap[1] = 9;
        cfg->dwSettings[0] = 0x32 | (vdm ? 0x20000000u : 0u);
        cfg->dwSettings[1] = 0xAB012345;
        return cfg;
    }
    QTemporaryDir dir;
    QByteArray folder;
    QString path;
};

// Clicks a check box on its indicator, where a user clicks it (a stretched box does not take
// clicks beside its text).
void ClickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

} // namespace

TEST_F(PdDialogTest, OptionOffWritesTheDefaultTextOnlyWhenTheFileIsMissing)
{
    auto off = storedBlock(false);
    {
        cJxUSB_PDDlg dialog(off.get());
        EXPECT_EQ(dialog.VdmFile(), path);
        EXPECT_FALSE(dialog.VdmText()->isEnabled());
        EXPECT_FALSE(dialog.Refresh()->isEnabled());
    }
    EXPECT_EQ(readFile(), QByteArray(VdmTable::kDefaultText, int(VdmTable::kDefaultTextSize)));
    // The user's own file is left as it is.
    writeFile("##VDM\r\nmine\r\n##VDM\r\n");
    { cJxUSB_PDDlg dialog(off.get()); }
    EXPECT_EQ(readFile(), "##VDM\r\nmine\r\n##VDM\r\n");
    // With the option on the file is only read: a missing one stays missing.
    ASSERT_TRUE(QFile::remove(path));
    auto on = storedBlock(true);
    {
        cJxUSB_PDDlg dialog(on.get());
        EXPECT_TRUE(dialog.VdmText()->toPlainText().isEmpty());
        EXPECT_TRUE(dialog.VdmText()->isEnabled());
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PdDialogTest, ALongFileShowsItsFirstBytesUntilRefresh)
{
    const QByteArray text = QByteArray(VdmTable::kDefaultText, int(VdmTable::kDefaultTextSize)) + "\r\n# more\r\n";
    writeFile(text);
    auto cfg = storedBlock(true);
    cJxUSB_PDDlg dialog(cfg.get());
    EXPECT_EQ(dialog.VdmText()->toPlainText().toUtf8(),
              QString::fromLatin1(VdmTable::kDefaultText, int(VdmTable::kDefaultTextSize)).toUtf8().replace("\r", ""));
    QTest::mouseClick(dialog.Refresh(), Qt::LeftButton);
    EXPECT_TRUE(dialog.VdmText()->toPlainText().endsWith("# more\n"));
    QStringList opened;
    SetDesktopOpener([&opened](const QString &p) {
        opened << p;
        return true;
    });
    dialog.show();
    QTest::mouseClick(dialog.Edit(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{path});
    // Switching the option off greys the file controls at once; nothing is read or written.
    ClickBox(dialog.Vdm());
    EXPECT_FALSE(dialog.Vdm()->isChecked());
    EXPECT_FALSE(dialog.Edit()->isEnabled());
    EXPECT_EQ(readFile(), text);
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR")) {
        ClickBox(dialog.Vdm());
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("usbpd_dialog.png"));
    }
}

TEST_F(PdDialogTest, AFreshBlockOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0xC0000055; // detail and symbols on, range 5/5
    cfg->dwSettings[3] = 1;
    cJxUSB_PDDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    for (int i = 0; i < cJxUSB_PDDlg::kPickers; ++i)
        EXPECT_EQ(dialog.Colours()->Index(i), cJxUSB_PDDlg::kPickerSlots[i]) << i;
    EXPECT_FALSE(dialog.DetailReport()->isChecked());
    EXPECT_FALSE(dialog.SymbolView()->isChecked());
    EXPECT_TRUE(dialog.Strict()->isChecked()) << "the exact-pattern box shows word 3 after the defaults";
    EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 15);
    EXPECT_EQ(dialog.Channels()->Spin(1)->maximum(), 15);
}

TEST_F(PdDialogTest, AnUnsetExtendedHeaderColourOpensAsFive)
{
    auto cfg = storedBlock(false);
    cfg->wDecoderFlags = 1;
    cJxUSB_PDDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Colours()->Index(3), 5);
    EXPECT_EQ(dialog.Colours()->Index(0), 5) << "slot 0 of 0xAB012345";
    EXPECT_EQ(dialog.Colours()->Index(5), 1) << "slot 4";
    EXPECT_EQ(dialog.Channels()->Value(0), 4);
    EXPECT_EQ(dialog.Channels()->Value(1), 9);
}

TEST_F(PdDialogTest, OkWritesExactlyItsWordsAndCancelOnlyTheResult)
{
    auto cfg = storedBlock(false);
    cfg->dwSettings[0] |= 0x0F000000; // bits the dialog does not own
    cfg->dwSettings[2] = 0x12345678;
    const _PLUGINCFG before = *cfg;
    {
        cJxUSB_PDDlg dialog(cfg.get());
        dialog.Channels()->SetValue(0, 7);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(6);
        dialog.Colours()->SetIndex(4, 9); // Data Object(s): slot 3
        ClickBox(dialog.DetailReport());
        ClickBox(dialog.Strict());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 7;
    expected.dwSettings[0] = 0x0F000000 | 0x40000000 | 0x62;
    expected.dwSettings[1] = 0xAB019345;
    expected.dwSettings[3] = 1;
    expected.wDecoderFlags = 7;
    expected.iDlgResult = 1;
    for (size_t b = 0; b < sizeof expected; ++b)
        EXPECT_EQ(reinterpret_cast<const uint8_t *>(&expected)[b], reinterpret_cast<const uint8_t *>(cfg.get())[b])
            << "byte " << b;

    const _PLUGINCFG accepted = *cfg;
    {
        cJxUSB_PDDlg dialog(cfg.get());
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG cancelled = accepted;
    cancelled.iDlgResult = 0;
    EXPECT_EQ(std::memcmp(&cancelled, cfg.get(), sizeof cancelled), 0);
}
