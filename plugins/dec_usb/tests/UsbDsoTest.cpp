// The oscilloscope-side exports driven as an oscilloscope program drives them: its request
// record, its 16-bit samples (bit k = input k), the returned code scheme and its labels.
#include "plugins/dec_usb/UsbScopeRecord.h"
#include "plugins/dec_usb/tests/UsbHostFixture.h"

#include <cstring>

namespace {

// Looks up the plug-in's exports by name and builds their inputs from generated traffic. A test
// passes the same dp and dm to samples() and request(), since the record tells the decoder which
// bits of the words to read.
class UsbDsoTest : public UsbHostTest
{
protected:
    template <typename F>
    F fn(const char *name)
    {
        // The cast is unchecked, so F has to match the export's real signature.
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Every sample of the capture, D+ and D- moved to inputs dp and dm of the program's word.
    static std::vector<uint16_t> samples(const Capture &c, int dp = 0, int dm = 1)
    {
        // End() is the index of the last sample, hence one more element than its value.
        std::vector<uint16_t> s(size_t(c.End() + 1));
        uint8_t word[16];
        for (int64_t i = 0; i <= c.End(); ++i) {
            c.Sample(i, word);
            // The capture has D+ in bit 0 and D- in bit 1; with dp 3 and dm 7, D+ high and D- low
            // become 0x0008.
            s[size_t(i)] = uint16_t((word[0] & 1) << dp | ((word[0] >> 1) & 1) << dm);
        }
        return s;
    }
    static UsbScopeRecord request(const UsbTraffic &t, int dp = 0, int dm = 1)
    {
        UsbScopeRecord r;
        // Fields not set below, such as iSpeed and iFormat, stay 0, and the output pointers start
        // out null.
        std::memset(&r, 0, sizeof r);
        r.u64SampleRate = t.rate;
        r.iSamples = int32_t(t.capture.End() + 1);
        r.iDPlus = dp;
        r.iDMinus = dm;
        return r;
    }
    // Copies the codes out, so the result does not depend on the record's buffer afterwards.
    std::vector<uint32_t> codes(const UsbScopeRecord &r) { return std::vector<uint32_t>(r.pCodes, r.pCodes + r.iCount); }
    std::string label(uint32_t code)
    {
        char text[64] = {};
        // The call returns 1 even for a code it has no text for; the label is then empty, as for
        // 0x12345 below.
        EXPECT_EQ(fn<PFN_UsbDsoDataConv>("DsoDataConv")(code, text, sizeof text), 1);
        return text;
    }
};

} // namespace

TEST_F(UsbDsoTest, DllInfo)
{
    char name[32] = {};
    int32_t present = 0;
    auto info = fn<PFN_UsbDsoDllInfo>("DsoDllInfo");
    EXPECT_EQ(info(name, &present), 1);
    EXPECT_STREQ(name, "DSPLUGINUSB1.1");
    EXPECT_EQ(present, 1);
    EXPECT_EQ(info(nullptr, nullptr), 0);
    EXPECT_EQ(fn<PFN_UsbDsoAnalysis>("DsoAnalysis")(nullptr, nullptr), 0);
}

TEST_F(UsbDsoTest, SetupTokenInTheScopeCodes)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":48000000,"events":[["idle",10],["reset",3],["idle",10],["token","SETUP",5,0],["idle",3],)"
        R"(["data","DATA0",[128,6,0,1,0,0,18,0]],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // Inputs 3 and 7 instead of the defaults 0 and 1 show that the record's channel numbers are
    // obeyed.
    const std::vector<uint16_t> s = samples(t.capture, 3, 7);
    UsbScopeRecord r = request(t, 3, 7);
    ASSERT_EQ(fn<PFN_UsbDsoAnalysis>("DsoAnalysis")(&r, s.data()), 1);
    EXPECT_STREQ(r.szName, "USB1.1");
    ASSERT_NE(r.pColumnWidths, nullptr);
    EXPECT_EQ(r.pColumnWidths[0], 60);
    // No reset and no request records: the SETUP data are eight data bytes.
    const std::vector<uint32_t> expected = {
        0xFFFFFFFE, 0xFFFFFFFE, 0x10054, 0x10072, 0x40000005, 0x20000000, 0x1000001A, 0xF0000, 0xFFFFFFFE, 0x10054,
        0x10028,    0x04000080, 0x04000006, 0x04000000, 0x04000001, 0x04000000, 0x04000000, 0x04000012, 0x04000000,
        0x0800F4E0, 0xF0000,    0xFFFFFFFE};
    EXPECT_EQ(codes(r), expected);
    // Positions are the records' start samples, the SETUP's SYNC at the generator's.
    EXPECT_EQ(r.pPositions[2], uint32_t(t.packets[0].syncStart));

    EXPECT_EQ(label(0x40000005), "AD 05");
    EXPECT_EQ(label(0x80000123), "FR 123");
    EXPECT_EQ(label(0x0800F4E0), "CRC16 F4E0");
    EXPECT_EQ(label(0x04000041), "41");
    EXPECT_EQ(label(0x10072), "SETUP");
    EXPECT_EQ(label(0xFFFFFFFE), "I");
    EXPECT_EQ(label(0xFFFFFFFF), "U");
    EXPECT_EQ(label(0x90000), "STUFFING");
    EXPECT_EQ(label(0x12345), "");
    // ASCII display: values in hexadecimal still.
    r = request(t, 3, 7);
    r.iFormat = 3;
    ASSERT_EQ(fn<PFN_UsbDsoAnalysis>("DsoAnalysis")(&r, s.data()), 1);
    EXPECT_EQ(label(0x04000041), "41");
    EXPECT_EQ(label(0x40000005), "AD 05");
    r = request(t, 3, 7);
    // The label export is given only a code, so the number format comes from the latest analysis:
    // the same address reads "AD 05" after format 3 and "AD 5" after format 1.
    r.iFormat = 1;
    ASSERT_EQ(fn<PFN_UsbDsoAnalysis>("DsoAnalysis")(&r, s.data()), 1);
    EXPECT_EQ(label(0x40000005), "AD 5");
    EXPECT_EQ(fn<PFN_UsbDsoFreeRes>("DsoFreeRes")(&r), 1);
}

TEST_F(UsbDsoTest, SpeedOptionsAndNothingDecoded)
{
    const UsbTraffic t = GenerateUsb(
        R"({"rate":12000000,"speed":"low","events":[["idle",10],["token","IN",3,1],["idle",10]]})");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    const std::vector<uint16_t> s = samples(t.capture);
    auto analysis = fn<PFN_UsbDsoAnalysis>("DsoAnalysis");
    UsbScopeRecord r = request(t);
    // Speed 1 decodes this low-speed traffic: the IN token comes out with address 3 and endpoint
    // 1.
    r.iSpeed = 1;
    ASSERT_EQ(analysis(&r, s.data()), 1);
    EXPECT_EQ(codes(r), (std::vector<uint32_t>{0xFFFFFFFE, 0x10054, 0x1004E, 0x40000003, 0x20000001, 0x1000001C, 0xF0000,
                                               0xFFFFFFFE}));
    r = request(t);
    // The same samples under speed 2 must give no packet codes at all, only Idle and Unknown.
    r.iSpeed = 2;
    ASSERT_EQ(analysis(&r, s.data()), 1);
    for (uint32_t c : codes(r))
        EXPECT_TRUE(c == 0xFFFFFFFE || c == 0xFFFFFFFF) << std::hex << c;
    // No samples: nothing decoded, no entries.
    r = request(t);
    r.iSamples = 0;
    // A nonzero start value proves that the call sets the count to 0 even though it returns 0.
    r.iCount = 77;
    EXPECT_EQ(analysis(&r, s.data()), 0);
    EXPECT_EQ(r.iCount, 0);
}
