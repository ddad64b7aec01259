// The MIPI RFFE settings dialog in the test process under offscreen Qt: an unconfigured block
// opens with the defaults, OK writes exactly the settings words (whole-block compare), Cancel
// and Default-then-Cancel change only the result word; the slave-ID import writes the 1092-byte
// table that a Python struct reader reads back field by field, and a bad ID shows "Invalid
// File" and keeps the stored table; a grab of the dialog.
#include "plugins/dec_rffe/RffeDlg.h"
#include "plugins/dec_rffe/RffeSettings.h"
#include "plugins/dec_rffe/UserSlaveIdTable.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

using namespace rffe;

namespace {

// Compares raw bytes, so a write to a field that no test names still shows up as a difference.
bool sameBlock(const _PLUGINCFG &a, const _PLUGINCFG &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every control moved away from what the block holds.
void changeEverything(cJxMipiRffeDlg &d)
{
    d.Channels()->SetValue(0, 5);
    d.Channels()->SetValue(1, 6);
    d.Range()->SetIndexes(3, 4);
    // Group g gets colour 15 - g, one nibble each from the lowest up: group 0 gives F and group 7
    // gives 8, which OK stores as 0x89ABCDEF.
    for (int g = 0; g < 8; ++g)
        d.Colours()->SetIndex(g, 15 - g);
    // The three check boxes are flipped rather than set, so their final state depends on the block
    // the dialog was opened with.
    d.SavePdt()->setChecked(!d.SavePdt()->isChecked());
    d.RawData()->setChecked(!d.RawData()->isChecked());
    d.UserIds()->setChecked(!d.UserIds()->isChecked());
    d.SReadButton()->setChecked(true);
}

// Points the host's data folder at a temporary directory, so that a slave table written by one
// test reaches neither the user's real folder nor another test. The path travels through the
// message store under type 0, which is where HostDataFolder looks it up, and TearDown resets the
// store because it outlives the fixture.
class RffeDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(m_folder.isValid());
        const QByteArray path = QFile::encodeName(m_folder.path() + "/");
        StoreMsgInfo(0, path.constData());
    }
    void TearDown() override { ResetMsgStore(); }
    QString folder() const { return m_folder.path() + "/"; }
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(RffeDialog, UnconfiguredBlockOpensWithDefaultsAndOkWritesExactlyThem)
{
    auto cfg = FreshBlock();
    // These values differ from the defaults while kOptionSet is not set here. A dialog that read
    // them without looking at that flag would show channels 7 and 9 instead of 0 and 1.
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 9;
    cfg->dwSettings[1] = 0x12345678;
    cfg->dwSettings[0] = 0x45;
    const _PLUGINCFG before = *cfg;
    {
        cJxMipiRffeDlg dialog(cfg.get());
        EXPECT_EQ(dialog.windowTitle(), "MIPI RFFE Ver. 3.0 Settings");
        EXPECT_EQ(dialog.Channels()->Value(0), 0);
        EXPECT_EQ(dialog.Channels()->Value(1), 1);
        EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 15);
        EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
        EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
        for (int g = 0; g < 8; ++g)
            EXPECT_EQ(dialog.Colours()->Index(g), g);
        EXPECT_FALSE(dialog.SavePdt()->isChecked());
        EXPECT_FALSE(dialog.UserIds()->isChecked());
        EXPECT_FALSE(dialog.ImportButton()->isEnabled());
        EXPECT_TRUE(dialog.ReadButton()->isChecked());
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_TRUE(sameBlock(*cfg, before)) << "opening and Default write nothing";
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    // Starting from the block as it was, only the fields listed below may differ after OK; a stray
    // write anywhere else fails the compare.
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.dwSettings[0] = 0x00;
    // Nibble g holds colour g, the lowest nibble being group 0, so the default indexes 0 to 7 read
    // 76543210 in hexadecimal.
    expected.dwSettings[1] = 0x76543210;
    expected.wDecoderFlags = kOptionSet;
    expected.iDlgResult = 1;
    expected.dwInputCount = 2;
    EXPECT_TRUE(sameBlock(*cfg, expected));
}

TEST_F(RffeDialog, OkWritesTheOptionWordAndCancelOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = kOptionSet | kOptionPdt;
    cfg->iChannelMap[0] = 2;
    cfg->iChannelMap[1] = 3;
    // The low nibble is the start of the range and the next one its end, so 0x21 opens as from 1,
    // to 2. In the colour word below, group 0 is the lowest nibble, 7.
    cfg->dwSettings[0] = 0x21;
    cfg->dwSettings[1] = 0x01234567;
    cfg->dwInputCount = 2;
    const _PLUGINCFG before = *cfg;
    // Both passes share one block. The second can open with the same values only because the first
    // Cancel left everything but the result word alone.
    for (bool viaDefault : {false, true}) {
        cJxMipiRffeDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Value(1), 3);
        EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
        EXPECT_EQ(dialog.Range()->ToIndex(), 2u);
        EXPECT_EQ(dialog.Colours()->Index(0), 7);
        EXPECT_TRUE(dialog.SavePdt()->isChecked());
        changeEverything(dialog);
        if (viaDefault)
            QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        EXPECT_TRUE(sameBlock(*cfg, expected)) << (viaDefault ? "Default, Cancel" : "Cancel");
    }
    {
        // The block still holds the settings from before the cancelled runs, so the flips start
        // from save-PDT ticked and the other two boxes clear.
        cJxMipiRffeDlg dialog(cfg.get());
        changeEverything(dialog);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iChannelMap[0], 5);
    EXPECT_EQ(cfg->iChannelMap[1], 6);
    EXPECT_EQ(cfg->dwSettings[0], 0x43u);
    EXPECT_EQ(cfg->dwSettings[1], 0x89ABCDEFu);
    // kOptionPdt is missing because the flip cleared it, while raw data and user IDs were flipped
    // on.
    EXPECT_EQ(cfg->wDecoderFlags, kOptionSet | kOptionRawData | kOptionUserIds | kOptionSRead);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

// On the layer's settings copy: Cancel leaves the copy and clears its accepted flag.
TEST_F(RffeDialog, LayerCopyComesBackOnlyOnOk)
{
    ScriptedModalDialogs scripted;
    PluginSettingsV2 s{};
    s.dwSize = sizeof s;
    s.dwMaxCh = 16;
    ApplyDefaults(s);
    s.iChannelMap[1] = 4;
    // Set beforehand so that the clearing by Cancel can be observed; a flag that started at 0
    // would prove nothing.
    s.dwAccepted = 1;
    const PluginSettingsV2 before = s;
    // RunLayerDialog runs the dialog itself; the test closes it from a timer-free hook: the
    // dialog is rejected by the first event loop turn.
    QMetaObject::invokeMethod(
        qApp, [] { for (QWidget *w : QApplication::topLevelWidgets()) if (auto *d = qobject_cast<QDialog *>(w)) d->reject(); },
        Qt::QueuedConnection);
    // The rejection has to be queued before this call, since the call does not return until the
    // dialog has closed.
    RunRffeDialog(&s);
    EXPECT_EQ(s.dwAccepted, 0u);
    EXPECT_EQ(s.iChannelMap[1], before.iChannelMap[1]);
    EXPECT_EQ(std::memcmp(s.dwSettings, before.dwSettings, sizeof s.dwSettings), 0);
}

TEST_F(RffeDialog, ImportWritesTheTableAndABadIdKeepsIt)
{
    ScriptedModalDialogs scripted;
    const QString good = folder() + "ids.txt";
    {
        // The inner scope closes the file, and so flushes it, before the dialog reads it.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One text covers several parsing cases: a line ahead of the heading, a lower-case ID, a
        // CRLF ending, blanks around an ID and a last line without a newline.
        f.write("RFFE slave table\nTABLE\n3, LNA front end\nf,Main PA\r\n A , Antenna tuner ");
    }
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = kOptionSet | kOptionUserIds;
    cJxMipiRffeDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.ImportButton()->isEnabled());
    EXPECT_EQ(dialog.SlaveList()->topLevelItemCount(), 0);
    // The answer is scripted before the click, because the click itself opens the file chooser.
    scripted.chooseNext(good);
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    // Fatal on a mismatch, since the checks below use topLevelItem(1), which is null when the list
    // is shorter.
    ASSERT_EQ(dialog.SlaveList()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.SlaveList()->topLevelItem(1)->text(0), "F");
    EXPECT_EQ(dialog.SlaveList()->topLevelItem(1)->text(1), "Main PA");
    ASSERT_EQ(scripted.shownChoosers().size(), 1);
    EXPECT_EQ(scripted.shownChoosers()[0].filter, "text (*.txt);;*.* (*.*)");

    const QString table = folder() + kSlaveTableFile;
    EXPECT_EQ(QFileInfo(table).size(), 1092);
    const char *reader = R"(
import struct, sys
data = open(sys.argv[1], "rb").read()
ids = struct.unpack_from("<16I", data, 0)
count, = struct.unpack_from("<I", data, 1088)
print("size=%d" % len(data))
print("count=%d" % count)
for i in range(count):
    text = data[64 + 64 * i: 128 + 64 * i].split(b"\0")[0].decode()
    print("entry=%X|%s" % (ids[i], text))
print("rest_zero=%d" % all(b == 0 for i in range(count, 16) for b in data[4 * i:4 * i + 4] + data[64 + 64 * i:128 + 64 * i]))
)";
    // Reading the file with Python's struct module checks the layout independently of FromBytes,
    // which could share a mistake with ToBytes.
    const jxtest::PythonRun py = jxtest::RunPython({"-c", reader, table});
    ASSERT_TRUE(py.ok()) << py;
    // Only the ID is trimmed. The blank after the comma and the one at the end of the last line
    // stay in the descriptions, while the carriage return after "Main PA" is gone.
    EXPECT_EQ(py.out.toStdString(),
              "size=1092\ncount=3\nentry=3| LNA front end\nentry=F|Main PA\nentry=A| Antenna tuner \nrest_zero=1\n");

    // An ID of two digits: "Invalid File", the stored table stays.
    const QString bad = folder() + "bad.txt";
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The ID is refused for its length, two characters, before its value is looked at.
        f.write("TABLE\n10,Sixteen\n");
    }
    QFile stored(table);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray kept = stored.readAll();
    // Closed here so that the later open starts again at the beginning and reads what is on disk
    // after the failed import.
    stored.close();
    scripted.chooseNext(bad);
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.shown()[0].text, "Invalid File");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), kept);
    EXPECT_EQ(dialog.SlaveList()->topLevelItemCount(), 3);

    // Unticking empties the list and disables the import.
    dialog.UserIds()->setChecked(false);
    EXPECT_EQ(dialog.SlaveList()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.ImportButton()->isEnabled());
}

TEST_F(RffeDialog, SlaveTableBytesReadBackAndRefuseWhatIsNoTable)
{
    UserSlaveIdTable t;
    ASSERT_TRUE(t.ImportText("TABLE\n1,a\n2,b\n"));
    std::string bytes = t.ToBytes();
    ASSERT_EQ(bytes.size(), 1092u);
    UserSlaveIdTable back;
    EXPECT_TRUE(back.FromBytes(bytes.data(), bytes.size()));
    EXPECT_STREQ(back.Lookup(2), "b");
    EXPECT_EQ(back.Lookup(3), nullptr);
    // Byte 0 is the low byte of the first ID, so that ID becomes 16, one past the highest accepted
    // value.
    bytes[0] = 16; // an ID that is no slave address
    EXPECT_FALSE(back.FromBytes(bytes.data(), bytes.size()));
    // One byte short: the size check refuses it before any field is read.
    EXPECT_FALSE(back.FromBytes(bytes.data(), 1091));
}

TEST_F(RffeDialog, Grab)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = kOptionSet | kOptionUserIds | kOptionPdt;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[1] = 0x76543210;
    UserSlaveIdTable t;
    ASSERT_TRUE(t.ImportText("TABLE\n3,LNA front end\nF,Main PA\n"));
    // Written before the dialog is constructed, so the table is already in the data folder when
    // the dialog opens.
    ASSERT_TRUE(t.WriteFile(folder().toStdString()));
    cJxMipiRffeDlg dialog(cfg.get());
    dialog.show();
    // The picture goes to the system's temporary directory rather than m_folder, which is deleted
    // with the fixture, so it can be looked at afterwards. The test checks only that it was saved,
    // not its pixels.
    const QString grab = QDir::temp().filePath("rffe_dialog.png");
    EXPECT_TRUE(dialog.grab().save(grab));
}
