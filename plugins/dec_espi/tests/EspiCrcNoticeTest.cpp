// The CRC summary and the address-filter load failure a report posts from the decode thread,
// received by the recording notice sink: the plug-in's own code runs in the test process on a
// block bound to a generated capture.
#include "plugins/dec_espi/tests/EspiBus.h"

#include "plugins/dec_espi/EspiSettings.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/notice/RecordingNoticeSink.h"

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"
#include "testing/decodehost/FreshBlock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

extern "C" int32_t Analysis(_PLUGINCFG *cfg);
extern "C" int32_t DefaultSettings(_PLUGINCFG *cfg);

namespace {

const Capture *g_capture = nullptr;

int64_t sample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
std::string g_report;
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_report.append(bytes, count);
    return true;
}

class EspiCrcNotice : public ::testing::Test
{
protected:
    EspiCrcNotice() : m_cfg(FreshBlock()) {}

    // Decodes with a report; returns the position of the first command CRC mismatch.
    int64_t Decode(const Capture &capture, int64_t reference)
    {
        g_capture = &capture;
        _PLUGINCFG &cfg = *m_cfg;
        cfg.pfnSample = &sample;
        cfg.pfnReportLine = &collectLine;
        g_report.clear();
        cfg.pStopWord = &m_stop;
        cfg.u64SampleRate = 1000000000;
        cfg.i64Marks[0] = capture.End();
        cfg.u64ChangeCount = capture.ChangeCount();
        cfg.i64TriggerTs = reference;
        std::snprintf(cfg.szReportName, sizeof cfg.szReportName, "espi_notice_test");
        const int n = Analysis(&cfg);
        for (int i = 0; i < n; i += 2)
            if ((cfg.pCodes[i] & 0xFF) == 25)
                return cfg.pPositions[i];
        return -1;
    }

    std::unique_ptr<_PLUGINCFG> m_cfg;
    uint32_t m_stop = 0;
};

Capture traffic(int badFrames)
{
    EspiBus bus;
    for (int i = 0; i < badFrames; ++i) {
        EspiFrame f{{0x25}, {0x08, 0x01, 0x03}};
        f.badCommandCrc = true;
        bus.Frame(f);
    }
    bus.Frame({{0x25}, {0x08, 0x01, 0x03}});
    return bus.ToCapture();
}

} // namespace

TEST_F(EspiCrcNotice, SummaryGivesTheFirstMismatchTimes)
{
    ASSERT_EQ(DefaultSettings(m_cfg.get()), 1);
    const Capture one = traffic(1);
    const int64_t at = Decode(one, 0);
    ASSERT_GT(at, 0);
    const struct {
        int64_t before; // samples from the reference to the mismatch
        const char *time;
    } rows[] = {
        {1500, "1us 500ns 000ps "},
        {0, "0s"},
        {-7, "-7ns 000ps "},
        {1234000000000ll, "1,234s 000ms 000us 000ns 000ps "},
    };
    for (const auto &row : rows) {
        RecordingNoticeSink sink;
        Decode(one, at - row.before);
        const auto notices = sink.Notices();
        ASSERT_EQ(notices.size(), 1u) << row.time;
        EXPECT_EQ(notices[0].text.toStdString(),
                  std::string("1 CRC mismatch(es) found in decode report:\n\tTime: ") + row.time +
                      "\nPlease search for '/' in the CRC column of the decode report to find the error.");
    }
}

TEST_F(EspiCrcNotice, MoreThanThreeAreElidedAndThePopUpCanBeOff)
{
    ASSERT_EQ(DefaultSettings(m_cfg.get()), 1);
    const Capture five = traffic(5);
    {
        RecordingNoticeSink sink;
        Decode(five, 0);
        const auto notices = sink.Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(notices[0].text.startsWith("5 CRC mismatch(es) found"));
        EXPECT_EQ(notices[0].text.count("\tTime: "), 3);
        EXPECT_TRUE(notices[0].text.contains("\t...\n"));
    }
    {
        RecordingNoticeSink sink;
        m_cfg->wDecoderFlags |= 1u << 4;
        Decode(five, 0);
        EXPECT_TRUE(sink.Notices().empty());
        m_cfg->wDecoderFlags &= ~(1u << 4);
        Decode(traffic(0), 0);
        EXPECT_TRUE(sink.Notices().empty());
    }
}

// A filter file that cannot be opened, with no data folder told or with the file missing from it:
// one notice, and the report as it is unfiltered.
TEST_F(EspiCrcNotice, AFilterFileThatCannotBeOpenedIsNoticedAndLeavesTheReportUnfiltered)
{
    ASSERT_EQ(DefaultSettings(m_cfg.get()), 1);
    EspiBus bus;
    bus.Frame({{0x25}, {0x08, 0x01, 0x03}});
    bus.Frame({{0x44, 0x00, 0x80, 0x5A}, {0x08, 0x01, 0x03}});
    const Capture capture = bus.ToCapture();
    ResetMsgStore();
    Decode(capture, 0);
    const std::string unfiltered = g_report;
    ASSERT_NE(unfiltered.find("PUT_IOWR_SHORT"), std::string::npos);

    QTemporaryDir folder;
    for (bool toldFolder : {false, true}) {
        if (toldFolder)
            StoreMsgInfo(kMsgDataFolder, QFile::encodeName(folder.path() + "/").constData());
        RecordingNoticeSink sink;
        m_cfg->wDecoderFlags = uint16_t((m_cfg->wDecoderFlags & ~(7u << Espi::kFilterModeShift)) |
                                        5u << Espi::kFilterModeShift);
        Decode(capture, 0);
        const auto notices = sink.Notices();
        ASSERT_EQ(notices.size(), 1u) << toldFolder;
        EXPECT_EQ(notices[0].text, "Address Filter Loading Fail!, Filter Function Disabled!");
        EXPECT_EQ(g_report, unfiltered) << toldFolder;
    }
    // The folder the files live in is made for the next time.
    EXPECT_TRUE(QDir(folder.path() + "/LA/eSPI").exists());
    ResetMsgStore();
}
