// The SVID, PECI, APML, M-PESTI and USB4 sideband plug-ins as the analyser finds and runs them: the decoder
// catalogue lists them from the shipped plug-in folder, and a decode through LaDecodeHandler gives
// the records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_m_pesti/tests/MPestiTraffic.h"
#include "plugins/dec_peci/tests/PeciBus.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"
#include "plugins/dec_svid/tests/SvidBus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using SidebandBusDecodeTest = DecodeHostTest;

// The writers that take a rate get this one, and both decodes are told the same, so that bit times
// in the samples agree with the settings.
constexpr uint64_t kRate = 100000000;

struct Case {
    const char *plugin;
    const char *displayName;
    QByteArray raw;
    // Checked with ASSERT_GT, so the count has to exceed it: 20 asks for 21 records or more.
    int least; // records the traffic gives at least
};

// Two frames, the second with a vrPayload as well. Gaps before, between and after keep them apart
// and away from the ends of the capture.
QByteArray svidTraffic()
{
    SvidBus::Writer w(kRate);
    w.Gap(500);
    SvidBus::Frame set;
    set.command = 1;
    set.payload = 0x40;
    w.Write(set);
    w.Gap(500);
    SvidBus::Frame get;
    get.command = 7;
    get.payload = 0x05;
    get.vrPayload = 0x02;
    w.Write(get);
    w.Gap(500);
    return w.Finish().ToRaw(1);
}

// One frame that writes a byte and reads two, then a default-constructed one after an idle
// stretch.
QByteArray peciTraffic()
{
    PeciBus::Writer w(kRate, 2000000);
    w.Idle(10);
    PeciBus::Frame temp;
    temp.write = {0x01};
    temp.read = {0x80, 0xF3};
    w.Write(temp);
    w.Idle(20);
    w.Write(PeciBus::Frame());
    return w.Finish().ToRaw(1);
}

// A register read: 0x01 is written to address 0x4C, the repeated start turns to reading without
// releasing the bus, and the single byte read, 0x2D, goes unacknowledged before the stop, as I2C
// ends a read.
QByteArray apmlTraffic()
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x4C, false);
    g.Byte(0x01);
    g.RepeatedStart();
    g.Address7(0x4C, true);
    g.Byte(0x2D, false);
    g.Stop();
    g.Idle(100);
    return g.Raw();
}

QByteArray mPestiTraffic()
{
    MPestiTraffic t(kRate);
    t.Break();
    t.Bytes({0x00});
    t.Bytes(MPestiTraffic::Payload(3, 0x11, 1));
    t.Break();
    t.Bytes({0x01, 0x02, 0x01});
    return t.Build().ToRaw(1);
}

// Both lines carry traffic in one capture, so the two decodes must also agree on the order of
// records from tx and rx.
QByteArray usb4SidebandTraffic()
{
    SbTest::Lines lines(kRate);
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    lines.rx.AddBytes(SbTest::Transaction(0x01, {0x0C, 0x83, 0x03, 0x00, 0x18}), 3);
    SbTest::AddRun(lines.tx, SbTest::Transaction(0x40, {0x0F, 0x04}), 40);
    return lines.Build().ToRaw(1);
}

TEST_F(SidebandBusDecodeTest, CatalogueListsThemAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const Case cases[] = {{"dec_svid", "SVID", svidTraffic(), 20}, {"dec_peci", "PECI", peciTraffic(), 15},
                          {"dec_apml", "APML", apmlTraffic(), 15}, {"dec_m_pesti", "M-PESTI", mPestiTraffic(), 30},
                          {"dec_sbchannel", "USB4/TBT3 SB Channel", usb4SidebandTraffic(), 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        // Paths and display names are parallel lists filled by the scan: the index found for the
        // path picks the name.
        const int index = DllPaths().indexOf(ShippedPluginPath(c.plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), c.displayName);

        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(c.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(c.raw, 1);
        reference.SetCapture(&capture, kRate);
        // Without a minimum, two decodes that both gave nothing would compare equal and pass.
        ASSERT_GT(reference.Analysis(), c.least);

        // Declared before the handler and so destroyed after it: the handler is given a plain
        // pointer into these lists.
        auto lists = CaptureFromRaw(c.raw, 1, kRate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, kRate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        // The records are read only once the handler is idle and ready, since the decode goes on
        // after StartDecode returns.
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        // Comparing whole vectors checks the record count too, not just the values.
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
}

} // namespace
