// The user-table plug-ins as the analyser finds and runs them: the catalogue lists the I2C
// user-defined and bus text plug-ins from the shipped plug-in folder, and a decode through
// LaDecodeHandler, with their tables in the program's working folder, gives the test host's
// records.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <QFile>

namespace {

using UserTableDecodeTest = DecodeHostTest;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A conversion table and the list naming it, in a data folder.
void writeI2cTable(const QString &folder)
{
    writeFile(folder + "sensor.txt", "#DAT:10h,Config,W,1\n#BIT_V:01,1,7:4,Mode\n");
    writeFile(folder + "JxI2C_CvtTab.txt", QFile::encodeName(folder + "sensor.txt") + "\n");
}

} // namespace

TEST_F(UserTableDecodeTest, I2cUserDefinedDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_i2c_table"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "I2C User-defined");

    const uint64_t rate = 10000000;
    I2cBusGenerator g(0, 1, 20);
    for (int n = 0; n < 3; ++n) {
        g.Start();
        g.Address7(0x48, false);
        g.Byte(0x10);
        g.Byte(0x01);
        g.Byte(uint8_t(0x20 * n));
        g.Stop();
        g.Idle(200);
    }
    const Capture capture = g.Build();

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i2c_table")));
    ASSERT_TRUE(reference.DefaultSettings());
    writeI2cTable(reference.DataFolder());
    reference.Cfg().dwSettings[2] = 0x80000000u;
    reference.SetCapture(&capture, rate);
    ASSERT_GT(reference.Analysis(), 20);

    writeI2cTable(WorkingFolder());
    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_i2c_table"));
    h.DefaultSetting();
    h.Settings().dwSettings[2] = 0x80000000u;
    ExpectDecodeGivesRecordsOf(h, reference);
}

TEST_F(UserTableDecodeTest, BusTextDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    ASSERT_GE(DllPaths().indexOf(ShippedPluginPath("dec_text_table")), 0);

    const uint64_t rate = 1000000;
    std::vector<LevelChange> changes;
    for (int k = 0; k < 40; ++k)
        changes.push_back({int64_t(10 + 25 * k), k % 4, bool((k / 4) % 2 == 0)});
    const Capture capture = Capture::FromLevels(changes, 1100);
    const QByteArray table = "[Ch_1]\n0,1,2,3,\n[Gap Time_1]\n2us,\n[Para_1]\n15,All,3\n";

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_text_table")));
    ASSERT_TRUE(reference.DefaultSettings());
    writeFile(reference.DataFolder() + "CvtBusTab.txt", table);
    reference.SetCapture(&capture, rate);
    ASSERT_GT(reference.Analysis(), 5);

    writeFile(WorkingFolder() + "CvtBusTab.txt", table);
    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_text_table"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}
