// The display-controller bus plug-ins (i8080, LCD1602, ST7669) as the analyser finds and runs
// them: the decoder catalogue lists them from the shipped plug-in folder, and a decode through
// LaDecodeHandler gives the records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_i80/tests/I80Bus.h"
#include "plugins/dec_lcd1602/tests/Lcd1602Bus.h"
#include "plugins/dec_st7669/tests/St7669Bus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

// Adds one helper to the shared fixture, for plug-ins that need no settings beyond their defaults.
class LcdBusDecodeTest : public DecodeHostTest
{
protected:
    // Here unit is the bytes per sample in raw. The helper returns void because the fatal
    // assertions inside it need that; such a failure leaves only the helper, and the calling test
    // goes on.
    void ExpectHandlerAgrees(const char *plugin, const char *displayName, const QByteArray &raw, int unit,
                             uint64_t rate, int least);
};

TEST_F(LcdBusDecodeTest, CatalogueListsI80AndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_i80"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "I80");

    const uint64_t rate = 50000000;
    I80Bus bus;
    bus.Select();
    for (uint32_t v = 0; v < 40; ++v) {
        // Every fifth transfer is a read (v = 4, 9, ... 39), giving 8 reads among 32 writes. The
        // values passed reach 39 * 13 = 507, more than 8 bits hold.
        if (v % 5 == 4)
            bus.Read(v * 13);
        else
            bus.Write(v * 7);
    }
    bus.Deselect();
    // Two bytes a sample here must match the 2 given to FromRaw and CaptureFromRaw below, or the
    // samples would be split wrongly.
    const QByteArray raw = bus.ToCapture().ToRaw(2);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i80")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 2);
    reference.SetCapture(&capture, rate);
    // An exact count: the 40 transfers of the loop and three further records.
    ASSERT_EQ(reference.Analysis(), 40 + 3);

    auto lists = CaptureFromRaw(raw, 2, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_i80"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

// The records the test host and LaDecodeHandler give for one capture under the plug-in's
// DefaultSettings: the same, and at least `least` of them.
void LcdBusDecodeTest::ExpectHandlerAgrees(const char *plugin, const char *displayName, const QByteArray &raw,
                                           int unit, uint64_t rate, int least)
{
    SCOPED_TRACE(plugin);
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    // The paths and display names are parallel lists, so the index found in one selects the entry
    // in the other. A plug-in that is not listed gives -1, and the failure then prints the paths
    // that were found.
    const int index = DllPaths().indexOf(ShippedPluginPath(plugin));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), displayName);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(plugin)));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, unit);
    reference.SetCapture(&capture, rate);
    // The reference has to run before the comparison at the end, and the minimum keeps two empty
    // results from counting as agreement.
    ASSERT_GE(reference.Analysis(), least);
    auto lists = CaptureFromRaw(raw, unit, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath(plugin));
    // No setting is changed after this, which keeps the handler on the same defaults as the
    // reference.
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

TEST_F(LcdBusDecodeTest, CatalogueListsLcd1602AndSt7669AndTheHandlerDecodesAsTheTestHost)
{
    Lcd1602Bus lcd;
    // Four transfers with the first flag false, then five characters with it true, make the
    // minimum of 9 records asked for below.
    for (uint8_t b : {0x38, 0x0C, 0x01, 0x80})
        lcd.Transfer(false, false, b);
    for (char c : std::string("Hello"))
        lcd.Transfer(true, false, uint8_t(c));
    ExpectHandlerAgrees("dec_lcd1602", "LCD1602", lcd.ToCapture().ToRaw(2), 2, 1000000, 9);

    St7669Bus st;
    st.Select();
    // One byte passed with false and four with true account for the minimum of 5.
    st.Byte(0x2A, false);
    for (uint8_t b : {0x00, 0x02, 0x00, 0x81})
        st.Byte(b, true);
    st.Deselect();
    ExpectHandlerAgrees("dec_st7669", "ST7669", st.ToCapture().ToRaw(1), 1, 10000000, 5);
}

} // namespace
