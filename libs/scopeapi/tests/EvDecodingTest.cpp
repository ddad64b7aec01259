// The parts the decoding EV tests share: their change list made empty and fresh for each
// analysis, and their decoder set up from the first bus decode of the settings over that list,
// with the decoder plug-in the catalogue finds in the plug-in folder.
#include "libs/scopeapi/ev/DecodingEV.h"
#include "libs/scopeapi/ev/EdgeList.h"

#include "common/scope/CtrlPanelParam.h"
#include "core/data/jXListRAM.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename T>
class TrackedList final : public jXListRAM<T>
{
public:
    explicit TrackedList(bool *gone) : m_gone(gone) {}
    ~TrackedList() override { *m_gone = true; }

private:
    bool *m_gone;
};

TEST(EvEdgeList, ResetReplacesFilledListsWithFreshEmptyOnes)
{
    const std::atomic<bool> stop{true};
    bool timesGone = false, samplesGone = false;
    EdgeList list;
    list.pTimeStamps = new TrackedList<uint64_t>(&timesGone);
    list.pSamples = new TrackedList<uint8_t>(&samplesGone);
    const uint8_t record[2] = {0x03, 0x00};
    for (uint64_t t : {0u, 1000u, 2000u})
        WfmListAppend(list, t, record, 2);
    list.pTimeStamps->m_pfStop = &stop;
    list.pSamples->m_pfStop = &stop;
    ASSERT_EQ(WfmListCount(list), 3u);
    ASSERT_EQ(list.u64LastTimeStamp, 2000u);

    list.reset();
    EXPECT_TRUE(timesGone);
    EXPECT_TRUE(samplesGone);
    ASSERT_NE(list.pTimeStamps, nullptr);
    ASSERT_NE(list.pSamples, nullptr);
    EXPECT_NE(dynamic_cast<jXListRAM<uint64_t> *>(list.pTimeStamps), nullptr);
    EXPECT_EQ(dynamic_cast<TrackedList<uint64_t> *>(list.pTimeStamps), nullptr);
    EXPECT_EQ(dynamic_cast<TrackedList<uint8_t> *>(list.pSamples), nullptr);
    EXPECT_EQ(list.pTimeStamps->GetCount(), 0u);
    EXPECT_EQ(list.pSamples->GetCount(), 0u);
    EXPECT_EQ(list.pTimeStamps->m_pfStop, nullptr);
    EXPECT_EQ(list.pSamples->m_pfStop, nullptr);
    EXPECT_FALSE(list.pTimeStamps->HasFailed());
    EXPECT_FALSE(list.pSamples->HasFailed());
    EXPECT_EQ(list.u64LastTimeStamp, UINT64_MAX);
    EXPECT_EQ(list.u16SampleBits, 16);
    EXPECT_EQ(list.u16SampleBytes, 2);

    // A change earlier than the old list's end is kept in the fresh one.
    WfmListAppend(list, 500, record, 2);
    EXPECT_EQ(WfmListCount(list), 1u);
    EXPECT_EQ(*list.pTimeStamps->GetAt(0), 500u);
}

TEST(EvEdgeList, ResetMakesTheListsOfANewListAndDeletingItFreesThem)
{
    // Deleted through the analysis input it is handed back as.
    EdgeList *list = new EdgeList;
    EXPECT_EQ(WfmListCount(*list), 0u);
    list->reset();
    EXPECT_EQ(WfmListCount(*list), 0u);
    const uint8_t record[2] = {1, 0};
    WfmListAppend(*list, 0, record, 2);
    EXPECT_EQ(WfmListCount(*list), 1u);
    EvAnalysisInput *input = list;
    delete input;
}

// A decoding test class as the factory creates it.
class ScriptedDecodingEV final : public DecodingEV
{
public:
    bool SetSettings(EV_SETTINGS *) override { return true; }
    QString GetStandardName() override { return QStringLiteral("SPI"); }
    int GetStandardType() override { return kSpi; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return true; }
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *, CtrlPanelParam *) override { return nullptr; }
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString, int *, const std::atomic<bool> *) override { return false; }
    bool CommitAcquisition(WAVE_DATA *, CtrlPanelParam *, bool) override { return false; }
    int GetTestCount() override { return 0; }
    int GetTestFailCount() override { return 0; }
    QStandardItemModel *GetOverviewModel() override { return nullptr; }
    QStandardItemModel *GetDetailModel(int) override { return nullptr; }
    bool GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) override { return false; }
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    QStringList GetReportList() override { return {}; }
    bool SaveHtmlReport(const QString &) override { return false; }
    QByteArray SaveToMEVFile() override { return {}; }
    bool LoadFromMEVFile(const QByteArray &) override { return false; }
    void ClearResult() override {}
    void SetAcquisitionIdx(int) override {}
    void ResetDerivedAggregates() override {}
    void TrimToAcqCount(int) override {}
    bool ReadAcquisitionRecords(int, QList<int> *, int, QList<double> *, QList<bool> *) override { return false; }

    // The test's decoders go with it, as a test class of its own would see to.
    ~ScriptedDecodingEV() override { delete m_pActiveDecoder; }
    dso::LaDecodeHandler *takeDecoder()
    {
        dso::LaDecodeHandler *h = m_pActiveDecoder;
        m_pActiveDecoder = nullptr;
        return h;
    }
};

VirtualEV *makeDecoding() { return new ScriptedDecodingEV(); }

// A plug-in folder under the current folder holding the shipped I2C decoder, and the program's
// data folder beside it.
class EvDecoderSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(m_root.path() + "/plugin/x64"));
        ASSERT_TRUE(QDir().mkpath(m_root.path() + "/app"));
        m_plugin = m_root.path() + "/plugin/x64/dec_i2c.so";
        ASSERT_TRUE(QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i2c.so", m_plugin));
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_root.path()));
        m_decoder = LaDecodeInfoLoader::ReadDecodeNameFromDLL(m_plugin);
        ASSERT_FALSE(m_decoder.isEmpty());
        ASSERT_TRUE(VirtualEV::Register(VirtualEV::kSpi, makeDecoding));
        m_test.reset(dynamic_cast<ScriptedDecodingEV *>(VirtualEV::Create("SPI", folder())));
        ASSERT_NE(m_test, nullptr);
    }
    void TearDown() override
    {
        m_test.reset();
        QDir::setCurrent(m_previous);
    }
    QString folder() const { return m_root.path() + "/app/"; }

    // The decode the I2C test puts first in the settings record: SCL on 0, SDA on 1.
    _BUS_DECODE_CFG i2cEntry() const
    {
        _BUS_DECODE_CFG cfg{};
        const QByteArray name = m_decoder.toLatin1();
        std::memcpy(cfg.szDecodeName, name.constData(), size_t(name.size()));
        cfg.wDecoderWord = 1;
        cfg.wChCount = 2;
        cfg.uDecoderField = 0;
        cfg.u64SampleRate = 250000000;
        cfg.uParams[0] = 0x80000E00;
        cfg.uParams[1] = 0xAB8CF645;
        cfg.uParams[2] = 17;
        cfg.uChannelMap[0] = 0;
        cfg.uChannelMap[1] = 1;
        std::memcpy(cfg.szBusName, "EV bus", 7);
        cfg.fAnalog = 1;
        cfg.iThreshold[0] = cfg.iThreshold[1] = 1650;
        return cfg;
    }

    QTemporaryDir m_root;
    QString m_previous, m_plugin, m_decoder;
    std::unique_ptr<ScriptedDecodingEV> m_test;
};

TEST_F(EvDecoderSetUp, TheFirstBusDecodeConfiguresANewCurrentDecoderOverTheList)
{
    CtrlPanelParam param;
    param.i64SampleRate = 1000000000; // 1 ns a sample
    _BUS_DECODE_CFG other{};
    std::memcpy(other.szDecodeName, "UART", 5);
    other.wDecoderWord = 9;
    param.listBus = {i2cEntry(), other};
    EdgeList changes;
    changes.reset();
    const uint8_t idle[2] = {0x03, 0}, low[2] = {0x01, 0};
    WfmListAppend(changes, 0, idle, 2);
    WfmListAppend(changes, 5000, low, 2);
    WfmListAppend(changes, 9000, idle, 2);

    // The decoder of an earlier analysis is the test class's to delete, not the set-up's.
    SetUpDecodeHandler(m_test.get(), nullptr, &param, folder());
    QPointer<dso::LaDecodeHandler> previous(m_test->activeDecoder());
    ASSERT_FALSE(previous.isNull());
    SetUpDecodeHandler(m_test.get(), &changes, &param, folder());
    dso::LaDecodeHandler *h = m_test->activeDecoder();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, previous.data());
    ASSERT_FALSE(previous.isNull());
    std::unique_ptr<dso::LaDecodeHandler> first(previous.data());

    EXPECT_EQ(h->GetDecodeName(), m_decoder);
    EXPECT_EQ(h->GetDecodeRptName(), "EV bus");
    _JXPLUGIN info;
    std::memset(&info, 0, sizeof info);
    EXPECT_TRUE(h->GetPluginInfo(&info)); // the catalogue's file of the decoder is bound

    const _PLUGINCFG cfg = h->GetDecodeSetting();
    EXPECT_EQ(cfg.wDecoderFlags, 1);
    EXPECT_EQ(cfg.dwSettings[0], 0x80000E00u);
    EXPECT_EQ(cfg.dwSettings[1], 0xAB8CF645u);
    EXPECT_EQ(cfg.dwSettings[2], 17u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.dwFlags, uint32_t(kCfgDsoChannels));
    // The list's rate is the settings record's, not the one the decode entry stored.
    EXPECT_EQ(cfg.u64SampleRate, 1000000000u);
    EXPECT_EQ(h->GetSRMul(), 1000);
    EXPECT_EQ(cfg.u64ChangeCount, 3u);
    EXPECT_EQ(cfg.i64First, 0);
    EXPECT_EQ(cfg.i64Last, 9);
    EXPECT_EQ(h->GetWaveFirstTS(), 0);
    EXPECT_EQ(h->GetWaveLastTS(), 9000);
    EXPECT_EQ(cfg.dwMaxCh, 16u);
    EXPECT_EQ(cfg.i64TriggerTs, 0);

    // The decoder's catalogue is still there for its later questions.
    DECODE_QUICKSET quick;
    std::memset(&quick, 0, sizeof quick);
    EXPECT_TRUE(h->GetDecodeQuickSet(m_decoder, &quick));

    // The first decoder saw no list.
    EXPECT_EQ(first->GetDecodeSetting().u64ChangeCount, 0u);
    EXPECT_EQ(first->GetDecodeName(), m_decoder);
}

TEST_F(EvDecoderSetUp, WithoutABusDecodeTheDecoderBindsNothingAndFindsNothing)
{
    EdgeList changes;
    changes.reset();
    const uint8_t idle[2] = {0x03, 0};
    WfmListAppend(changes, 0, idle, 2);
    WfmListAppend(changes, 1000, idle, 2);
    CtrlPanelParam empty;
    for (CtrlPanelParam *param : {&empty, static_cast<CtrlPanelParam *>(nullptr)}) {
        SetUpDecodeHandler(m_test.get(), &changes, param, folder());
        std::unique_ptr<dso::LaDecodeHandler> h(m_test->takeDecoder());
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->GetDecodeName().isEmpty());
        _JXPLUGIN info;
        std::memset(&info, 0, sizeof info);
        EXPECT_FALSE(h->GetPluginInfo(&info));
        EXPECT_EQ(h->GetDecodeSetting().dwMaxCh, 16u);
        EXPECT_EQ(h->GetDecodeSetting().u64SampleRate, param ? 10000000u : 0u);
        uint32_t stop = 0;
        EXPECT_FALSE(h->StartDecode(&stop, false));
        EXPECT_EQ(h->GetEVPSize(), 0u);
    }
}

TEST_F(EvDecoderSetUp, TheDecoderDecodesTheChangeListAsTheDecoderHostDoes)
{
    I2cBusGenerator bus(0, 1, 50, 100);
    bus.Start();
    bus.Address7(0x50, false);
    bus.Byte(0xA5);
    bus.Byte(0x3C, false);
    bus.Stop();
    const uint64_t rate = 10000000; // 100 ns a sample: a 100 kHz bus
    const Capture capture = bus.Build();

    // The plug-in's own defaults over the same capture, through the test decoder host.
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(m_plugin));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetCapture(&capture, rate);
    reference.Analysis();
    ASSERT_FALSE(reference.Codes().empty());
    const _PLUGINCFG &block = reference.Cfg();

    CtrlPanelParam param;
    param.i64SampleRate = int64_t(rate);
    _BUS_DECODE_CFG cfg = i2cEntry();
    cfg.wDecoderWord = block.wDecoderFlags;
    cfg.wChCount = uint16_t(block.dwInputCount);
    cfg.fAnalog = 0;
    std::memcpy(cfg.uParams, block.dwSettings, sizeof cfg.uParams);
    std::memcpy(cfg.uChannelMap, block.iChannelMap, sizeof cfg.uChannelMap);
    param.listBus = {cfg};

    // The change list as a test's PrepareAnalysis builds it: a record at 0, one per change, and
    // one at the capture's last sample, where the host's capture ends too.
    EdgeList changes;
    changes.reset();
    const QByteArray raw = bus.Raw();
    const uint64_t period = 1000000000000ull / rate;
    uint8_t last = uint8_t(raw.at(0));
    uint8_t record[2] = {last, 0};
    WfmListAppend(changes, 0, record, 2);
    for (int i = 1; i < raw.size(); ++i) {
        if (uint8_t(raw.at(i)) == last)
            continue;
        last = uint8_t(raw.at(i));
        record[0] = last;
        WfmListAppend(changes, uint64_t(i) * period, record, 2);
    }
    WfmListAppend(changes, uint64_t(raw.size() - 1) * period, record, 2);

    SetUpDecodeHandler(m_test.get(), &changes, &param, folder());
    dso::LaDecodeHandler *h = m_test->activeDecoder();
    ASSERT_NE(h, nullptr);
    uint32_t progress = 0;
    h->StartDecode(&progress, true);
    const uint32_t n = h->GetEVPSize();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::vector<uint32_t>(h->GetEVPData(), h->GetEVPData() + n), reference.Codes());
    EXPECT_EQ(std::vector<int64_t>(h->GetEVPBoundary(), h->GetEVPBoundary() + n), reference.Positions());
    // A start first, the address 0x50 among the fields, a stop last.
    EXPECT_EQ(h->GetEVPData()[0] >> 28, 0xEu);
    bool address = false;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t kind = h->GetEVPData()[i] >> 28;
        if ((kind == 0x5 || kind == 0x6 || kind == 0x7 || kind == 0xD) && (h->GetEVPData()[i] & 0xFF) == 0x50)
            address = true;
    }
    EXPECT_TRUE(address);
}

} // namespace
