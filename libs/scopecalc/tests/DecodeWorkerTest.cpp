// The decode worker over the test plug-in: passes with logic and analog decodes, an empty decode
// list, roll mode, passes nobody takes, a pass without data, and the decoder's settings dialog
// cancelled and accepted. The loops run on the test's own threads under a scripted clock.
#include "libs/scopecalc/tests/DecodeWorkerFixture.h"

namespace {

TEST_F(DecodeWorker, APassDecodesEveryConfigurationAndReports)
{
    StartWorker();
    _BUS_DECODE_CFG logic = BusDecode("Recorder", {0, 1}, false);
    _BUS_DECODE_CFG analog = BusDecode("Recorder", {0}, true, 500);
    _BUS_DECODE_CFG unknown = BusDecode("Nothing", {0}, false);
    SetDecodes({logic, analog, unknown});
    {
        std::lock_guard<std::mutex> lock(g_hostMutex);
        // Logic sample i and analog channel 0 (10 mV a code around 128; 500 mV at code 178) together.
        WAVE_DATA mixed = AnalogAcquisition({{100, 200, 200, 100}}, 1000000);
        WAVE_DATA logicPart = LogicAcquisition({0, 0, 1, 1, 3, 3, 0}, 1000000);
        g_wave = logicPart;
        g_wave.scaleRecords = mixed.scaleRecords;
        g_wave.analogCodes = mixed.analogCodes;
        g_wave.channelsPerDevice = 4;
        g_wave.buffers.append(mixed.buffers[0]);
        g_wave.bufferSizes.append(mixed.bufferSizes[0]);
    }
    ASSERT_TRUE(Pass());
    EXPECT_EQ(g_reports, 1);
    EXPECT_EQ(g_lastKind, 3);
    QList<dso::LaDecodeHandler *> handlers = worker->TakeDecodeHandlers();
    EXPECT_TRUE(worker->TakeDecodeHandlers().isEmpty());
    ASSERT_EQ(handlers.size(), 3);
    // One record per change: 0, 1, 3, 0 and the end.
    EXPECT_EQ(handlers[0]->GetEVPSize(), 5u);
    EXPECT_EQ(handlers[0]->GetDecodeRptName(), "Recorder");
    EXPECT_TRUE(handlers[0]->IsDecodeReady());
    qDeleteAll(handlers);
    (void)analog;
    (void)unknown;
}

TEST_F(DecodeWorker, EdgeCases)
{
    StartWorker();
    struct Case {
        const char *what;
        bool holds;
    };
    std::vector<Case> cases;

    SetDecodes({});
    const bool empty = Pass();
    cases.push_back({"an empty decode list publishes no handler and reports 3",
                     empty && g_reports == 1 && g_lastKind == 3 && worker->TakeDecodeHandlers().isEmpty()});

    // Reports through the host's text file: each handler keeps its file until it is deleted.
    recorder->Flags(kPluginFlagReportCallback | kPluginFlagColouredReport);
    SetDecodes({BusDecode("Recorder", {0}, false), BusDecode("Recorder", {1}, false)});
    Pass();
    const QStringList first = TextFiles();
    Pass();
    const QStringList second = TextFiles();
    cases.push_back({"two passes without a take: the first pass's handlers are gone",
                     first.size() == 2 && second.size() == 2 && !second.contains(first[0]) &&
                         !second.contains(first[1])});

    const int reports = g_reports;
    SetDecodes({BusDecode("Recorder", {0}, false)}, ModeFlag::kRoll);
    const bool roll = Pass();
    cases.push_back({"roll mode reports nothing", roll && g_reports == reports});
    cases.push_back({"... and keeps the last list published", TextFiles() == second});
    QList<dso::LaDecodeHandler *> kept = worker->TakeDecodeHandlers();
    cases.push_back({"... to be taken", kept.size() == 2});
    qDeleteAll(kept);

    SetDecodes({BusDecode("Recorder", {0}, false)});
    worker->SetNoData();
    const bool noData = Pass();
    cases.push_back({"a pass without data reports nothing", noData && g_reports == reports &&
                                                                 worker->TakeDecodeHandlers().isEmpty()});
    for (const Case &c : cases)
        EXPECT_TRUE(c.holds) << c.what;
}

TEST_F(DecodeWorker, TheDecoderDialogWritesBackOnlyWhenAccepted)
{
    StartWorker();
    _BUS_DECODE_CFG cfg = BusDecode("Recorder", {}, false);
    cfg.wDecoderWord = 0x21;
    cfg.u64SampleRate = 5000;
    cfg.uParams[3] = 44;
    cfg.uChannelMap[0] = 7;
    cfg.uDecoderField = 0xABCD;
    const _BUS_DECODE_CFG before = cfg;
    const CtrlPanelParam settings = HostSettings();

    recorder->DialogResult(2);
    EXPECT_FALSE(worker->OpenDecodeSettingDlg(&settings, &cfg));
    EXPECT_EQ(std::memcmp(&cfg, &before, sizeof cfg), 0);

    recorder->DialogResult(1);
    EXPECT_TRUE(worker->OpenDecodeSettingDlg(&settings, &cfg));
    EXPECT_EQ(cfg.wChCount, 3); // none assigned: the decoder's own input count
    EXPECT_EQ(cfg.wDecoderWord, 0x21);
    EXPECT_EQ(cfg.u64SampleRate, 5000u);
    EXPECT_EQ(cfg.uParams[3], 44u);
    EXPECT_EQ(cfg.uChannelMap[0], 7u);
    EXPECT_EQ(cfg.uDecoderField, 0xABCDu); // the program's own fields stay
    EXPECT_EQ(std::memcmp(cfg.szBusName, before.szBusName, sizeof cfg.szBusName), 0);
}

} // namespace
