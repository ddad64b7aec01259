// The decoder object in the test process with the host's timing block: PCAP packet times come
// from the capture start it names, read back by tshark.
#include "plugins/dec_mii/MiiSettings.h"
#include "plugins/dec_mii/VoMII.h"
#include "plugins/dec_mii/tests/MiiBusGenerator.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/pcap/tests/TsharkReader.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/FreshBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace MiiGen;

const Capture *g_served = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_served->Sample(index, word); }

TEST(MiiInProcess, HostTimingBlockTimesThePackets)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    QTemporaryDir dir;
    ResetMsgStore();
    const QByteArray folder = QFile::encodeName(dir.path());
    StoreMsgInfo(kMsgDataFolder, folder.constData());
    constexpr uint64_t kRate = 1000000; // a slow clock keeps 1.1 s of bus small
    const uint64_t startUs = 1700000000ull * 1000000 + 250000;
    PluginTimingBlock t{};
    t.dwLength = sizeof t;
    t.u64SampleRate = kRate;
    t.u64PsPerSample = 1000000;
    t.u64StartUs = startUs;
    StoreMsgInfo(kMsgTimingBlock, &t);

    // a frame far enough in to cross a second: its destination at 1.1 s
    const std::vector<uint8_t> frame = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x06, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5,
                                        0x08, 0x00, 0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0};
    MiiBus b(kMii, 8);
    b.Idle(int(kRate * 11 / 10 / 16) - 16);
    const int64_t destination = b.Now() + 2 * 8 * 17;
    b.Units(Nibbles(Join(Preamble(), frame)));
    Capture capture = b.Build();

    auto cfg = FreshBlock();
    Mii::WriteDefaults(cfg.get());
    cfg->u64SampleRate = kRate;
    cfg->i64Marks[0] = capture.End();
    cfg->dwSettings[2] = 1u << 31;
    uint32_t stop = 0;
    cfg->pStopWord = &stop;
    g_served = &capture;
    cfg->pfnSample = &serveSample;
    VoMII decoder;
    ASSERT_TRUE(decoder.RunDecode(cfg.get()));
    ResetMsgStore();

    const QStringList files = QDir(dir.path()).entryList({"MII_*.pcap"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const TsharkRead read = ReadWithTshark(QDir(dir.path()).filePath(files[0]));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.packets.size(), 1u);
    const uint64_t us = startUs + uint64_t(destination) * 1000000 / 1000000;
    EXPECT_EQ(read.packets[0].epoch.toStdString(),
              (QString::number(us / 1000000) + '.' + QString("%1").arg(us % 1000000, 6, 10, QChar('0')) + "000")
                  .toStdString());
    EXPECT_EQ(read.packets[0].length, 18u); // no FCS: the four zeros were taken as the FCS
    g_served = nullptr;
}

} // namespace
