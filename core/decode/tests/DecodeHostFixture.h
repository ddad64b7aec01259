#pragma once
// A working folder of the test's own (its Temp/ takes the host's temporary files), the test
// plug-ins' folder, captures in CaptureLists, and handlers wired as the waveform area wires them.

#include "core/decode/tests/RawCapture.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/settings/Folders.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "testing/EventLoopWait.h"
#include "testing/decodehost/DecodeHost.h"

#include <QTest>

#include <memory>
#include <vector>

inline QString TestPluginPath(const char *name)
{
    return QStringLiteral(JX_DECODE_TEST_PLUGIN_DIR "/") + QLatin1String(name) + QStringLiteral(".so");
}

inline QString ShippedPluginPath(const char *name)
{
    return QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + QLatin1String(name) + QStringLiteral(".so");
}

class DecodeHostTest : public ShellFolderTest
{
protected:
    // A finished worker deletes itself, and so joins its thread, when its queued finish reaches
    // the event loop; the test's handlers are gone by now (they wait for their workers), so the
    // last deletions are delivered here and no run's thread outlives the test.
    ~DecodeHostTest() override
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        QDir().mkpath(path("work"));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        ReloadEnvSettingCache();
        ASSERT_EQ(WorkingFolder(), path("work") + "/");
    }

    // A capture of one byte per sample: changes (sample index, byte) at rate, in memory or mapped.
    static std::unique_ptr<CaptureLists> MakeCapture(const std::vector<std::pair<int64_t, uint8_t>> &changes,
                                                     uint64_t rate, bool mapped = false)
    {
        auto c = NewCapture(8, mapped);
        const uint64_t m = 1000000000000ull / rate;
        for (const auto &ch : changes)
            c->AppendEntry(uint64_t(ch.first) * m, &ch.second);
        EXPECT_TRUE(c->PrepareForRead());
        return c;
    }

    // Connects the result signal as the waveform area does (queued to this thread).
    static void Wire(LaDecodeHandler &h)
    {
        QObject::connect(&h, &LaDecodeHandler::sig_resultReady, &h,
                         [&h](QObject *o, int n) { h.onThreadFinished(o, n); });
    }

    static bool WaitIdle(LaDecodeHandler &h, int ms = jx::test::kHangGuardMs)
    {
        return WaitUntil([&] { return !h.IsDecodeProcessing(); }, ms);
    }

    // The catalogue lists the shipped `plugin` as `shownName`, and a decode of `capture` through
    // the handler on the plug-in's defaults gives the records the test host gets from the same
    // samples, more than `atLeast` of them. The test host's records go to `reference`.
    void ExpectShippedDecoderRunsAsTheTestHost(const char *plugin, const char *shownName, const Capture &capture,
                                               uint64_t rate, int atLeast, DecodeHost *reference);

    // Starts the handler's decode, waits for its end and expects the records the reference host
    // (a DecodeHost that decoded the same samples) holds.
    template <typename Reference>
    static void ExpectDecodeGivesRecordsOf(LaDecodeHandler &h, const Reference &reference)
    {
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
};

inline void DecodeHostTest::ExpectShippedDecoderRunsAsTheTestHost(const char *plugin, const char *shownName,
                                                                  const Capture &capture, uint64_t rate, int atLeast,
                                                                  DecodeHost *reference)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath(plugin));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), shownName);

    ASSERT_TRUE(reference->Load(DecodeHost::PluginPath(plugin)));
    ASSERT_TRUE(reference->DefaultSettings());
    reference->SetCapture(&capture, rate);
    const int n = reference->Analysis();
    ASSERT_GT(n, atLeast);

    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath(plugin));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return !h.IsDecodeProcessing(); })) << "waited for the decode of " << plugin;
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference->Codes().begin(), reference->Codes().begin() + n));
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n),
              std::vector<int64_t>(reference->Positions().begin(), reference->Positions().begin() + n));
}
