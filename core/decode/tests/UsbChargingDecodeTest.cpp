// The Qi, ULPI and UFCS plug-ins as the analyser finds and runs them: the decoder catalogue lists them
// from the shipped plug-in folder, and a decode through LaDecodeHandler gives the records the test host
// gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_qi/tests/QiSignal.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"
#include "plugins/dec_ulpi/tests/UlpiBus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using UsbChargingDecodeTest = DecodeHostTest;

struct Case {
    const char *plugin;
    const char *displayName;
    QByteArray raw;
    uint64_t rate;
    int unit = 1; // bytes a sample
};

QByteArray qiTraffic()
{
    PulseTrain t(1000000, false);
    t.Space(3000000);
    QiSignal::Writer w(t, 0.05, 5);
    w.Send(0x01, {0x80}).Send(0x71, {0x12, 0x00, 0x5A, 0x81, 0x02, 0x03, 0x04}).Send(0x04, {0x33}, 11, true);
    return t.ToRaw(0, 20000);
}

// ULPI mode bus cycles: a transmit, register accesses, an RX CMD, a received token.
QByteArray ulpiTraffic()
{
    UlpiBus::Writer w;
    w.Idle(4).Transmit(0x41, {0x11, 0x22, 0x33}, 2).RegisterWrite(0x85, 0x5A).RegisterRead(0xC7, 0x3C);
    w.RxCmd(0x2E).Receive({0x69, 0x85, 0x60}, 0x1E).Idle(100);
    return w.ToRaw(100);
}

// UFCS frames on Tx and Rx at 115200 bit/s, 50 MS/s: a control message, a data message on Rx
// overlapping it, and a vendor message 1 ms later.
QByteArray ufcsTraffic()
{
    UfcsTest::Lines l;
    UfcsTest::AddFrame(l.tx, UfcsTest::Control(0x13), 20);
    UfcsTest::AddFrame(l.rx, UfcsTest::DataMessage(0x07, {0x00, 0x00, 0x40, 0x01}), 30);
    UfcsTest::AddFrame(l.tx, UfcsTest::Vendor(0x1234, {0x42}), UfcsTest::BitsOf(0.001));
    return l.Build().ToRaw(1);
}

TEST_F(UsbChargingDecodeTest, CatalogueListsThemAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const Case cases[] = {{"dec_qi", "QI", qiTraffic(), 1000000}, {"dec_ulpi", "ULPI", ulpiTraffic(), 240000000, 2},
                          {"dec_ufcs", "UFCS", ufcsTraffic(), UfcsTest::kRate}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        const int index = DllPaths().indexOf(ShippedPluginPath(c.plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), c.displayName);

        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(c.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(c.raw, c.unit);
        reference.SetCapture(&capture, c.rate);
        ASSERT_GT(reference.Analysis(), 10);

        auto lists = CaptureFromRaw(c.raw, c.unit, c.rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
}

} // namespace
