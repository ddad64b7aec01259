// Plug-ins loaded as a host loads them (RTLD_LOCAL, hidden framework): two plug-ins keep their
// framework state apart; the outside-host entries deliver into the host's streams.
#include "common/plugin/PluginGraphics.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/decodehost/StreamHost.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QString edgePlugin()
{
    return QStringLiteral(JX_TEST_PLUGIN_DIR "/dec_test_edge.so");
}

// Channel 0 high from 10 to 20 and from 30 to 40; channel 1 is the I2C data line, idle high.
Capture edges()
{
    return Capture::FromLevels({{0, 1, true}, {10, 0, true}, {20, 0, false}, {30, 0, true}, {40, 0, false}}, 50);
}

QStringList tempFiles(const QString &folder)
{
    return QDir(folder).entryList({"Jx*.tmp"}, QDir::Files);
}

} // namespace

TEST(PluginIsolation, TwoPluginsKeepTheirStateApart)
{
    DecodeHost i2c, edge;
    ASSERT_TRUE(i2c.Load(DecodeHost::PluginPath("dec_i2c"))) << i2c.Error().toStdString();
    ASSERT_TRUE(edge.Load(edgePlugin())) << edge.Error().toStdString();
    ASSERT_NE(i2c.DataFolder(), edge.DataFolder());
    i2c.DefaultSettings();
    edge.DefaultSettings();
    const Capture capture = edges();
    i2c.SetCapture(&capture, 1000000);
    edge.SetCapture(&capture, 1000000);
    i2c.Analysis();
    // Each plug-in's message store holds what its own host told it.
    auto folder = reinterpret_cast<void (*)(char *)>(edge.Symbol("JxTestDataFolder"));
    ASSERT_NE(folder, nullptr);
    char text[260] = {};
    folder(text);
    EXPECT_EQ(QString::fromLocal8Bit(text), edge.DataFolder());
    // Records that fit the stores' memory take no file.
    EXPECT_TRUE(tempFiles(i2c.DataFolder()).isEmpty());
    EXPECT_EQ(edge.Analysis(), 5);
    EXPECT_EQ(edge.Positions(), (std::vector<int64_t>{0, 10, 20, 30, 40}));
    EXPECT_EQ(edge.Codes(), (std::vector<uint32_t>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(tempFiles(edge.DataFolder()).isEmpty());
    // More records than that spill to files in the plug-in's own host's folder only.
    const int64_t many = 2 * 0x100000 + 16;
    QByteArray raw(int(many), 0);
    for (int64_t i = 1; i < many; i += 2)
        raw[int(i)] = 1;
    const Capture busy = Capture::FromRaw(raw, 1);
    edge.SetCapture(&busy, 1000000);
    edge.SetWantReport(false);
    const int records = edge.Analysis();
    ASSERT_GT(records, 2 * 0x100000);
    EXPECT_EQ(edge.Positions()[size_t(records - 1)], records - 1);
    EXPECT_EQ(edge.Codes()[size_t(records - 1)], uint32_t(records - 1) & 1);
    EXPECT_FALSE(tempFiles(edge.DataFolder()).isEmpty());
    EXPECT_TRUE(tempFiles(i2c.DataFolder()).isEmpty());
    // The same framework name resolves to two copies.
    EXPECT_EQ(i2c.Symbol("StoreMsgInfo"), nullptr);
    EXPECT_NE(reinterpret_cast<void *>(i2c.Bind().SetMsgInfo), reinterpret_cast<void *>(edge.Bind().SetMsgInfo));
    // Unloading a plug-in deletes its decoder object and with it its temporary files.
    edge.Unload();
    EXPECT_TRUE(tempFiles(edge.DataFolder()).isEmpty());
}

TEST(PluginIsolation, AHostWithoutTheIdentityWordIsRefused)
{
    DecodeHost edge;
    ASSERT_TRUE(edge.Load(edgePlugin()));
    EXPECT_STREQ(edge.Info(false).szName, "");
    EXPECT_STREQ(edge.Info(true).szName, "Edge");
}

TEST(OutsideHost, InitDecodeAndReportThroughTheStreams)
{
    DecodeHost edge;
    ASSERT_TRUE(edge.Load(edgePlugin()));
    edge.DefaultSettings();
    StreamHost streams;
    ASSERT_NE(edge.Bind().InitProc, nullptr);
    EXPECT_EQ(edge.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));

    // DecodeProc runs inside the host's decode, with its sample access: use the host's Analysis
    // set-up by decoding once, then call the stream entry on the same settings.
    const Capture capture = edges();
    edge.SetCapture(&capture, 1000000);
    EXPECT_EQ(edge.Analysis(), 5);
    streams.ClearCalls();
    // The capture callback serves only inside a host decode; DecodeProc is called the same way.
    _PLUGINCFG &cfg = edge.Cfg();
    cfg.pfnDataCheck = nullptr;
    struct Serve {
        static const Capture *&capture() { static const Capture *c = nullptr; return c; }
        static int64_t sample(int64_t index, uint8_t *word) { return capture()->Sample(index, word); }
    };
    Serve::capture() = &capture;
    cfg.pfnSample = &Serve::sample;
    EXPECT_EQ(edge.Bind().DecodeProc(&cfg, streams.Streams()), 5);
    EXPECT_EQ(streams.Positions(), (std::vector<int64_t>{0, 10, 20, 30, 40}));
    EXPECT_EQ(streams.Codes(), (std::vector<uint32_t>{0, 1, 0, 1, 0}));
    int appends[2] = {0, 0}, resets[2] = {0, 0};
    for (const std::string &call : streams.Calls()) {
        if (call.rfind("append ", 0) == 0)
            ++appends[call.back() - '0'];
        if (call.rfind("reset ", 0) == 0)
            ++resets[call.back() - '0'];
    }
    EXPECT_EQ(appends[0], 5);
    EXPECT_EQ(appends[1], 5);
    EXPECT_EQ(resets[0], 1);
    EXPECT_EQ(resets[1], 1);
    EXPECT_EQ(streams.Calls().front().rfind("reset", 0), 0u);

    // ReportProc reads the records back from the host's streams.
    std::strcpy(cfg.szReportName, "JxOutsideHostReport");
    cfg.pfnReportLine = nullptr;
    EXPECT_EQ(edge.Bind().ReportProc(&cfg, streams.Streams()), 1);
    // The fresh decoder object of the call is gone, and its report mapping with it.
    EXPECT_TRUE(ReadSharedReport("JxOutsideHostReport").isEmpty());

    // A host that offers no reads by index gets zeros, never a crash.
    StreamHost blind(false);
    edge.Bind().InitProc(nullptr, blind.Streams());
    EXPECT_EQ(edge.Bind().DecodeProc(&cfg, blind.Streams()), 5);
    EXPECT_EQ(edge.Bind().ReportProc(&cfg, blind.Streams()), 1);
    edge.Bind().ClearDataArray();
}

TEST(OutsideHost, DrawItQFillsAndFreesTheHostsList)
{
    DecodeHost edge;
    ASSERT_TRUE(edge.Load(edgePlugin()));
    edge.DefaultSettings();
    const Capture capture = edges();
    edge.SetCapture(&capture, 1000000);
    ASSERT_EQ(edge.Analysis(), 5);
    GraphicsList list;
    list.Construct();
    const PluginRect rect{0, 0, 100, 20};
    EXPECT_EQ(edge.Bind().DrawItQ(&edge.Cfg(), &list, &rect, 0, 50, 5), 1);
    EXPECT_EQ(list.iCount, 5);
    EXPECT_EQ(static_cast<const JxG_DrawLine *>(list.ppItems[1])->x1, 20);
    EXPECT_EQ(edge.Bind().DrawItQ(nullptr, &list, &rect, 0, 0, 0), 1);
    EXPECT_EQ(list.iCount, 0);
    list.Destroy();
}

TEST(OutsideHost, DrawItPaintsIntoAPainter)
{
    DecodeHost edge;
    ASSERT_TRUE(edge.Load(edgePlugin()));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const PluginRect rect{0, 0, 40, 20};
    EXPECT_EQ(edge.Bind().DrawIt(&edge.Cfg(), &painter, &rect, 0, 100), 1);
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 10), QColor(0, 255, 0));
}
