// The CAN, J1850, FlexRay, CXPI, PSI5 and SENT plug-ins as the analyser finds and runs them: the
// decoder catalogue lists them from the shipped plug-in folder, and a decode through LaDecodeHandler
// on their defaults gives the records the test host gets from the same samples.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_cxpi/tests/CxpiSignal.h"
#include "plugins/dec_flexray/tests/FlexRayBus.h"
#include "plugins/dec_j1850/tests/J1850Bus.h"
#include "plugins/dec_psi5/tests/Psi5Signal.h"
#include "plugins/dec_sent/tests/SentSignal.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/python/RunPython.h"

namespace {

class AutomotiveBusDecodeTest : public DecodeHostTest
{
protected:
    // Runs the shipped plug-in on its defaults through the handler and through the test host; both
    // record lists, and the display name the catalogue lists.
    void DecodeBoth(const char *plugin, const QString &displayName, const QByteArray &raw, uint64_t rate, size_t atLeast)
    {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
        const int index = DllPaths().indexOf(ShippedPluginPath(plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), displayName);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(raw, 1);
        reference.SetCapture(&capture, rate);
        ASSERT_GE(size_t(reference.Analysis()), atLeast);
        auto lists = CaptureFromRaw(raw, 1, rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
};

constexpr uint64_t kRate = 8000000;

// Two frames at 500 kbit/s on the receive line (channel 0), one byte a sample.
QByteArray canTraffic()
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "plugins/dec_can/tests/can_traffic.py",
        {R"({"rate":8000000,"nominal":500000,"events":[["idle",20],["frame",{"id":291,"data":[1,2,3]}],)"
         R"(["idle",20],["frame",{"id":74565,"ext":true,"data":[170]}],["idle",20]]})"});
    EXPECT_TRUE(run.ok()) << run;
    QByteArray raw;
    int level = 1;
    int64_t at = 0;
    for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (f[0] == "c" || f[0] == "e") {
            const int64_t next = f[1].toLongLong();
            raw.append(QByteArray(int(next - at), char(level)));
            at = next;
            if (f[0] == "c")
                level = f[2].toInt();
        }
    }
    raw.append(QByteArray(1, char(level)));
    return raw;
}

TEST_F(AutomotiveBusDecodeTest, CatalogueListsCanAndTheHandlerDecodesAsTheTestHost)
{
    DecodeBoth("dec_can", "CAN 2.0B/FD", canTraffic(), kRate, 31);
}

TEST_F(AutomotiveBusDecodeTest, CatalogueListsJ1850AndTheHandlerDecodesAsTheTestHost)
{
    // Two VPW frames, one with a GM response, at 1 MS/s on channel 0.
    const uint64_t rate = 1000000;
    PulseTrain t(rate, false);
    t.Space(500000);
    J1850Bus::Vpw w(t);
    const J1850Bus::Response response{{0x10, 0x41}, true, true};
    w.Frame({0x68, 0x6A, 0xF1, 0x01, 0x0D}, &response);
    w.Frame({0x48, 0x6B, 0x10});
    DecodeBoth("dec_j1850", "SAE J1850", t.ToRaw(0, 1000), rate, w.Records().size() + 1);
}

TEST_F(AutomotiveBusDecodeTest, CatalogueListsFlexRayAndTheHandlerDecodesAsTheTestHost)
{
    // Two frames at 10 Mbit/s, 80 MS/s, on RxD (channel 0); the defaults detect the rate.
    FlexRayBus::Writer w(8);
    w.Idle(100);
    FlexRayBus::Frame f;
    f.id = 17;
    f.payload = {1, 2, 3, 4};
    w.Send(f).Idle(100).Send(f).Idle(100);
    DecodeBoth("dec_flexray", "FlexRay", w.ToRaw(), 80000000, 41);
}

TEST_F(AutomotiveBusDecodeTest, CatalogueListsPsi5AndTheHandlerDecodesAsTheTestHost)
{
    Psi5Signal signal(Psi5Line{10000000, 8000.0, false});
    signal.Idle(30000);
    for (uint32_t v : {0x2A5u, 0x155u, 0x3FFu})
        signal.Frame(v, 10, ParityBits(v, 10, false)).Idle(40000);
    DecodeBoth("dec_psi5", "PSI5", signal.ToCapture().ToRaw(1), 10000000, 13);
}

TEST_F(AutomotiveBusDecodeTest, CatalogueListsSentAndTheHandlerDecodesAsTheTestHost)
{
    SentSignal signal({10000000, 3.0, true});
    signal.Idle(20);
    for (uint32_t s : {0u, 5u, 15u})
        signal.Frame(s, {1, 2, 3, 4, 5, 6}, 9);
    signal.Pulse(56).Idle(10);
    DecodeBoth("dec_sent", "SENT", signal.ToCapture().ToRaw(1), 10000000, 20);
}

TEST_F(AutomotiveBusDecodeTest, CatalogueListsCxpiAndTheHandlerDecodesAsTheTestHost)
{
    CxpiSignal signal({10000000, 20000, true, false});
    signal.Bytes({CxpiIdByte(0x12), 0x02, 0xA5, 0x5A, 0x3C}, 1).Idle(30).WakeUp(20).Idle(30);
    DecodeBoth("dec_cxpi", "CXPI", signal.ToRaw(), 10000000, 8);
}

} // namespace
