// The HID over I2C settings dialog in the test process, driven with QTest: OK writes exactly its
// settings words, a block never confirmed opens with the Default button's choices, Cancel writes
// only the result word, "Settings" hands the parameter file to the desktop; and the parameter
// file's reader on its own.
#include "plugins/dec_hid_i2c/HidI2cDlg.h"
#include "plugins/dec_hid_i2c/HidI2cParams.h"

#include "plugins/framework/export/MsgStore.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedDesktop.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class HidI2cDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = (dir.path() + "/").toUtf8();
        StoreMsgInfo(0, folder.constData());
    }
    void TearDown() override { ResetMsgStore(); }
    void grab(QWidget &w, const char *name)
    {
        if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
            w.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath(name));
    }
    QTemporaryDir dir;
    QByteArray folder;
};

} // namespace

TEST_F(HidI2cDialogTest, OkWritesExactlyItsSettingsWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x0009; // set up, with the host's clock-stretch bit
    cfg->dwSettings[2] = 0x20000009;
    cfg->dwSettings[1] = 0x06ED3415;
    cfg->dwSettings[3] = 0xABCD; // not the plug-in's
    cfg->u64SampleRate = 100000000;
    _PLUGINCFG expected = *cfg;
    cJxHIDoverI2CDlg dialog(cfg.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    dialog.Channels()->SetValue(0, 4);
    dialog.Channels()->SetValue(1, 7);
    dialog.Channels()->SetValue(2, 9);
    // On the button's mark: a stretched button takes clicks on its mark and text only.
    QTest::mouseClick(dialog.Address(2), Qt::LeftButton, {}, QPoint(6, dialog.Address(2)->height() / 2));
    dialog.GlitchWidth()->setValue(5);
    QTest::mouseClick(dialog.CustomFormat(), Qt::LeftButton, {}, QPoint(6, dialog.CustomFormat()->height() / 2));
    dialog.Range()->SetIndexes(2, 3);
    for (int k = 0; k < 6; ++k)
        dialog.Colours()->SetIndex(k, 10 + k);
    EXPECT_EQ(dialog.GlitchTime()->text(), "sample points (50.0ns)");
    grab(dialog, "hid_i2c_dialog.png");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    expected.iChannelMap[0] = 4;
    expected.iChannelMap[1] = 7;
    expected.iChannelMap[2] = 9;
    expected.dwSettings[0] = 0x32;
    expected.dwSettings[1] = 0x00FEDCBA; // the six lists in slots 0-5; slot 6 cleared
    expected.dwSettings[2] = 0x4000001C;
    expected.dwInputCount = 3;
    expected.iDlgResult = 1;
    EXPECT_EQ(cfg->dwSettings[2], 0x4000001Cu);
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST_F(HidI2cDialogTest, ABlockNeverConfirmedOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[2] = 0x70000016; // 8-bit, custom, width 8: never confirmed
    cfg->dwSettings[1] = 0x12345678;
    const _PLUGINCFG before = *cfg;
    cJxHIDoverI2CDlg dialog(cfg.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.Channels()->Value(i), i);
    const int colours[6] = {5, 1, 4, 3, 13, 14};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), colours[k]) << k;
    EXPECT_TRUE(dialog.Address(0)->isChecked());
    EXPECT_TRUE(dialog.IgnoreGlitch()->isChecked());
    EXPECT_EQ(dialog.GlitchWidth()->value(), 2);
    EXPECT_FALSE(dialog.CustomFormat()->isChecked());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG after = before;
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0);
}

TEST_F(HidI2cDialogTest, SettingsWritesTheDefaultFileAndHandsItToTheDesktop)
{
    ScriptedDesktop desktop;
    auto cfg = FreshBlock();
    cJxHIDoverI2CDlg dialog(cfg.get());
    QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
    const QString path = dir.filePath("HIDoverI2C_Params.txt");
    ASSERT_EQ(desktop.openedUrls().size(), 1);
    EXPECT_EQ(desktop.openedUrls()[0].toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(hidi2c::CustomFormat::DefaultContents()));
    // A file the user edited is opened as it is.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("0101,{Mine:1},\n");
    file.close();
    QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("0101,{Mine:1},\n"));
    EXPECT_EQ(desktop.openedUrls().size(), 2);
}

TEST(HidI2cGlitchTime, TheWidthAsTimeInTheUnitOfItsMagnitude)
{
    struct Row {
        int width;
        uint64_t rate;
        const char *text;
    };
    for (const Row &r : {Row{2, 100000000, "sample points (20.0ns)"}, Row{3, 1000, "sample points (3.0ms)"},
                         Row{16, 2, "sample points (8.0s)"}, Row{2, 4000000000ull, "sample points (500.0ps)"},
                         Row{5, 1000000, "sample points (5.0us)"}})
        EXPECT_EQ(cJxHIDoverI2CDlg::GlitchTimeText(r.width, r.rate).toStdString(), r.text) << r.width << " " << r.rate;
}

// The default file, entry by entry and element by element.
TEST(HidI2cParameterFile, TheDefaultLinesRecordByRecord)
{
    using namespace hidi2c;
    CustomFormat f;
    EXPECT_EQ(f.ParseText(CustomFormat::DefaultContents()), 3);
    ASSERT_EQ(f.Entries().size(), 3u);
    struct El {
        const char *name;
        int32_t size;
        uint32_t flags;
    };
    auto elements = [&](const CustomEntry &e) {
        std::vector<std::tuple<std::string, int32_t, uint32_t>> out;
        for (const CustomElement &x : e.elements)
            out.emplace_back(f.NameText(x.name), x.size, x.flags);
        return out;
    };
    using V = std::vector<std::tuple<std::string, int32_t, uint32_t>>;
    EXPECT_EQ(f.Entries()[0].key, 0x033B);
    EXPECT_EQ(f.Entries()[0].extension, -1);
    EXPECT_EQ(elements(f.Entries()[0]), (V{{"Data Register", 2, 0}, {"Data Register", 2, 0}, {"Report ID", 1, 0},
                                          {"New Length", 2, 0}, {"Start Address", 3, 0},
                                          {"Data", 0, kVariableLength | kBigEndian}}));
    EXPECT_EQ(f.Entries()[1].key, 0x023B);
    EXPECT_EQ(elements(f.Entries()[1]),
              (V{{"Data Register", 2, 0}, {"", 0, kRepeatedStartMarker}, {"Slave Address", 1, kSlaveAddressElement},
                 {"Get_RPT_Length", 2, 0}, {"Report ID", 1, 0}, {"Data", 0, kVariableLength | kBigEndian}}));
    EXPECT_EQ(f.Entries()[2].key, 0x003B);
    EXPECT_TRUE(f.Entries()[2].elements.empty());
    // Ten built-in names, then the file's new ones in the order met.
    ASSERT_EQ(f.Names().size(), 13u);
    EXPECT_EQ(f.Names()[10].name, "New Length");
    EXPECT_EQ(f.Names()[11].name, "Start Address");
    EXPECT_EQ(f.Names()[12].name, "Get_RPT_Length");
    EXPECT_TRUE(f.Names()[kNameData].variable);
    EXPECT_TRUE(f.Names()[kNameData].bigEndian);
}

TEST(HidI2cParameterFile, LimitsHoldWhileReading)
{
    using namespace hidi2c;
    CustomFormat f;
    // 40 elements on a line: the first 32 are kept.
    std::string line = "0101,";
    for (int i = 0; i < 40; ++i)
        line += "{F" + std::to_string(i) + ":1}";
    EXPECT_TRUE(f.ParseLine(line));
    EXPECT_EQ(f.Entries()[0].elements.size(), 32u);
    // Past 256 names an element that needs a new one is left out; known names still work.
    f.Reset();
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "0102,{N" + std::to_string(i) + ":1},{Data:1}\n";
    EXPECT_EQ(f.ParseText(many), 300);
    EXPECT_EQ(f.Names().size(), 256u);
    EXPECT_EQ(f.Entries()[299].elements.size(), 1u);
    EXPECT_EQ(f.Entries()[299].elements[0].name, kNameData);
    // A long name is kept to 63 characters, and met again under the same entry.
    f.Reset();
    const std::string longName(100, 'x');
    f.ParseText("0103,{" + longName + ":1}\n0104,{" + longName + ":2}\n");
    EXPECT_EQ(f.Names().size(), 11u);
    EXPECT_EQ(f.Names()[10].name.size(), 63u);
    // More lines than the table holds: reading stops at the limit.
    f.Reset();
    std::string lines;
    for (int i = 0; i < kMaxLines + 10; ++i)
        lines += "0105,\n";
    EXPECT_EQ(f.ParseText(lines), kMaxLines);
}

TEST(HidI2cParameterFile, AMissingFileIsWrittenWithTheDefaultsThenRead)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("HIDoverI2C_Params.txt").toStdString();
    hidi2c::CustomFormat f;
    ASSERT_TRUE(f.ReadFile(path));
    EXPECT_EQ(f.Entries().size(), 3u);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    // A folder that cannot hold it: nothing is read and the tables stay as they were.
    hidi2c::CustomFormat g;
    EXPECT_FALSE(g.ReadFile(dir.filePath("missing/folder/HIDoverI2C_Params.txt").toStdString()));
    EXPECT_TRUE(g.Entries().empty());
}
