// The user-table plug-ins as the analyser finds and runs them: the catalogue lists the I2C
// user-defined and bus text plug-ins from the shipped plug-in folder, and a decode through
// LaDecodeHandler, with their tables in the program's working folder, gives the test host's
// records; the X-Y view's figure replays on the host's drawing list.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/decode/GraphicsReplay.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using UserTableDecodeTest = DecodeHostTest;

// Replaces what the file held, since WriteOnly alone truncates. A failed open ends only this
// helper: the failure is recorded, but the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A conversion table and the list naming it, in a data folder.
void writeI2cTable(const QString &folder)
{
    // The folder must end with a separator, as the names are simply appended. The list holds the
    // full path of sensor.txt, so each data folder needs a pair written for it.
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
    // Three writes to address 0x48, each starting with 0x10, the 10h of the table. The last byte
    // is 0x00, 0x20, then 0x40, so its bits 7:4 read 0, 2 and 4.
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
    // The table has to be in place before the analysis runs. The test host looks in its own data
    // folder and the handler in the working folder, hence the second copy below.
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
    // Set after the defaults and to the same value as on the reference; different settings would
    // make the record comparison meaningless.
    h.Settings().dwSettings[2] = 0x80000000u;
    ExpectDecodeGivesRecordsOf(h, reference);
}

TEST_F(UserTableDecodeTest, BusTextDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    ASSERT_GE(DllPaths().indexOf(ShippedPluginPath("dec_text_table")), 0);

    const uint64_t rate = 1000000;
    // The four channels rise one after another, then fall in the same order, a change every 25
    // samples: channel 0 rises at 10 and falls at 110. The last change, k = 39, is at 985, inside
    // the 1100 samples. At 1 MHz the spacing is 25 us, against the 2us in the table.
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

TEST_F(UserTableDecodeTest, XyFigureReplaysOnTheHostsList)
{
    // One turn of a circle of radius 100 in 2000 samples, x in channels 0 to 7 and y in 8 to 15,
    // as signed bytes: -100 becomes 0x9C. Sample 0 has x = 0 and y = 100, so the word is 0x6400.
    // Only bits that differ from the previous word become level changes.
    std::vector<LevelChange> changes;
    uint32_t value = 0;
    for (int i = 0; i < 2000; ++i) {
        const double t = i * 2 * M_PI / 2000;
        const uint32_t x = uint32_t(std::lround(100 * std::sin(t))) & 0xFF;
        const uint32_t y = uint32_t(std::lround(100 * std::cos(t))) & 0xFF;
        const uint32_t next = x | (y << 8);
        for (int c = 0; c < 16; ++c)
            if (((next ^ value) >> c) & 1)
                changes.push_back({int64_t(i), c, bool((next >> c) & 1)});
        value = next;
    }
    const Capture capture = Capture::FromLevels(changes, 2001);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_xy")));
    ASSERT_TRUE(host.DefaultSettings());
    host.SetCapture(&capture, 1000000);
    // This plug-in yields no records for the capture; its output is the drawing made by DrawItQ.
    EXPECT_EQ(host.Analysis(), 0);
    HostGraphicsList list;
    const PluginRect rect{0, 0, 200, 200};
    ASSERT_EQ(host.Bind().DrawItQ(&host.Cfg(), list.List(), &rect, 0, 2000, 0), 1);
    EXPECT_GE(list.List()->iCount, 4);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        EXPECT_TRUE(list.Replay(&painter, 0, 1.0, 0));
    }
    // The circle passes through (100 + 60, 100) on screen: (300 * 100 / 127 + 500) / 5.
    int lit = 0;
    // Counts every pixel that is no longer black, whatever its colour; the comparison adds 1 when
    // true.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            lit += image.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(lit, 300);
    // Null settings and rectangle make this the release call. It goes through the same plug-in
    // that filled the list, while the host still has it loaded.
    ASSERT_EQ(host.Bind().DrawItQ(nullptr, list.List(), nullptr, 0, 0, 0), 1);
    EXPECT_EQ(list.List()->iCount, 0) << "the release call frees the plug-in's items";
}
