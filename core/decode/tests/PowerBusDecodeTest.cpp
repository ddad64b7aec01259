// The PMBus and AVSBus plug-ins as the analyser finds and runs them: the decoder catalogue lists
// both from the shipped plug-in folder, and a decode through LaDecodeHandler gives the records
// the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_avs/tests/AvsBusGenerator.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using PowerBusDecodeTest = DecodeHostTest;

// One plug-in's run: its file name, the name the catalogue has to show, its samples at one byte
// each, and a floor for the record count.
struct Case {
    const char *plugin;
    const char *displayName;
    QByteArray raw;
    int least; // records the traffic gives at least
};

// A write with one data byte, then a read of two bytes that turns the bus round with a repeated
// start instead of a stop, so both shapes of transfer are decoded.
QByteArray pmbusTraffic()
{
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x40, false); g.Byte(0x20); g.Byte(0x17); g.Stop();
    g.Idle(300);
    g.Start(); g.Address7(0x40, false); g.Byte(0x8B); g.RepeatedStart(); g.Address7(0x40, true);
    g.Byte(0x00); g.Byte(0x0C, false); g.Stop();
    return g.Raw();
}

// Each call pairs a master word with the slave word sent for it. Two pairs follow each other
// directly; the third comes after an idle gap and carries read data from the slave.
QByteArray avsTraffic()
{
    using G = AvsBusGenerator;
    G g(5);
    g.Frames(G::Master32(1, 0, 0, 0, 0, 0x0280), G::SlaveOther32(0, 0));
    g.Frames(G::Master32(1, 3, 0, 0, 0, 0xFFFF), G::SlaveOther32(0, 0));
    g.Idle(40);
    g.Frames(G::Master32(1, 1, 0, 0, 0, 0x1234), G::SlaveRead32(0, 0, 0xBEEF));
    return g.Build().ToRaw(1);
}

TEST_F(PowerBusDecodeTest, CatalogueListsThemAndTheHandlerDecodesAsTheTestHost)
{
    // The scan has to come first: it fills the path and name lists read in the loop. The two run
    // in parallel, so an index found by path also picks the display name.
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const uint64_t rate = 10000000;
    const Case cases[] = {{"dec_pmbus", "PMBus", pmbusTraffic(), 20}, {"dec_avs", "AVSBus", avsTraffic(), 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        const int index = DllPaths().indexOf(ShippedPluginPath(c.plugin));
        // Stops here when the plug-in was not found, as an index of -1 would only give an empty
        // name below.
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), c.displayName);

        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(c.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(c.raw, 1);
        reference.SetCapture(&capture, rate);
        // Checks the reference on its own first, so that two decodes that both find next to
        // nothing can't pass as equal.
        ASSERT_GT(reference.Analysis(), c.least);

        auto lists = CaptureFromRaw(c.raw, 1, rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        // The records are read only once the handler is idle and reports ready; before that the
        // decode may still be adding to them.
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        // Comparing whole vectors also catches a different number of records, not just a different
        // value.
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
}

} // namespace
