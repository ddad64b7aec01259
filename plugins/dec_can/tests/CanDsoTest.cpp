// The oscilloscope-side exports driven as an oscilloscope program drives them (its request
// record and 16-bit samples), the two-channel source over a waveform-source double, and the SDK
// exports: a capture of another decoder, and the record report read back.
#include "plugins/dec_can/CanScopeRecord.h"
#include "plugins/dec_can/tests/CanHostFixture.h"

#include "plugins/framework/samples/WaveformSource.h"
#include "plugins/framework/sdk/DaziSdk.h"

#include "common/plugin/PluginExports.h"

#include <cmath>
#include <cstring>
#include <set>

namespace {

// CAN_H and CAN_L as an oscilloscope records them: one point per capture sample, in the source's
// units (dominant: CAN_H 350000, CAN_L 150000; recessive both 250000).
class PairSource : public WaveformSource
{
public:
    // Reads the whole capture once, so the samples stay at fixed addresses while the decoder uses
    // them. A dominant bit makes CAN_H minus CAN_L 200000, a recessive one 0.
    PairSource(const Capture &c, double rate) : m_rate(rate)
    {
        uint8_t word[16];
        // End() is the last sample itself, not one past it, hence <= and End() + 1 points.
        for (int64_t i = 0; i <= c.End(); ++i) {
            c.Sample(i, word);
            // The line is bit 0 of the sample word, and low means dominant.
            const bool dominant = (word[0] & 1) == 0;
            m_h.push_back(dominant ? 350000.0 : 250000.0);
            m_l.push_back(dominant ? 150000.0 : 250000.0);
        }
    }
    // The small addition guards against rounding: a time made from index 3 may multiply back to
    // 2.9999999999, which floor alone would turn into 2.
    int64_t TimeToIndex(double seconds) const override { return int64_t(std::floor(seconds * m_rate + 1e-9)); }
    // These numbers must agree with the two entries of iChannelMap that the two-channel test sets.
    bool ChannelValid(int32_t channel) const override { return channel == 2 || channel == 3; }
    int64_t PointCount(int32_t) const override { return int64_t(m_h.size()); }
    double PointInterval() const override { return 1.0 / m_rate; }
    SampleType Type() const override { return SampleType::kDouble; }
    // Hands out pointers into this object's own vectors, so the object has to outlive the decode.
    // Any number other than 2 gets CAN_L; ChannelValid() is what tells the channels apart.
    const void *ChannelData(int32_t channel) const override { return channel == 2 ? m_h.data() : m_l.data(); }
    double Offset(int32_t) const override { return 0; }
    double Scale(int32_t) const override { return 1; }
    double Position(int32_t) const override { return 0; }

private:
    double m_rate;
    std::vector<double> m_h, m_l;
};

// Stands in for the host program's side of the SDK. The functions are static because the table
// holds plain function pointers, and the name is static so that the test can change what the host
// reports between two captures.
struct FakeSdk {
    static inline std::string name = "I2C";
    static int32_t prepare(void *, _PLUGINCFG *) { return 1; }
    static int32_t command(uint32_t cmd, void *data)
    {
        // Only the question for the decoder's name is answered; other commands just succeed.
        // strncpy fills the 32 bytes with zeros, so a name has to be shorter than that to end in
        // one.
        if (cmd == kSdkCmdDecoderName)
            std::strncpy(static_cast<char *>(data), name.c_str(), 32);
        return 1;
    }
    static int32_t start(_PLUGINCFG *) { return 1; }
};

class CanDsoTest : public CanHostTest
{
protected:
    template <typename F>
    F fn(const char *name)
    {
        // The cast takes the type on trust: F must match the export's real signature, since the
        // lookup knows only the name.
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // The line as the program's input 0 (CAN_H: high when dominant, else the receive line).
    static std::vector<uint16_t> samples(const Capture &c, bool canH)
    {
        std::vector<uint16_t> s(size_t(c.End() + 1));
        uint8_t word[16];
        for (int64_t i = 0; i <= c.End(); ++i) {
            c.Sample(i, word);
            // CAN_H is the inverse of the receive line: a dominant bit, 0 in the capture, becomes
            // 1.
            s[size_t(i)] = uint16_t(canH ? (word[0] & 1) ^ 1 : word[0] & 1);
        }
        return s;
    }
    static CanScopeRecord request(const CanTraffic &t, bool canH, int32_t rate)
    {
        CanScopeRecord r;
        // Everything not set below is zero, which leaves CAN FD off unless a test turns it on.
        std::memset(&r, 0, sizeof r);
        r.u64SampleRate = t.rate;
        r.iSamples = int32_t(t.capture.End() + 1);
        r.iCanH = canH ? 1 : 0;
        // In bit/s, unlike the kbit/s of SetLine; 0 asks for detection.
        r.iNominalRate = rate;
        return r;
    }
    // Turns one code into its text through the export. A code holds its kind in the low five bits
    // and its value above them.
    std::string label(uint32_t code)
    {
        char text[64] = {};
        EXPECT_EQ(fn<PFN_CanDsoDataConv>("DsoDataConv")(code, text, sizeof text), 1);
        return text;
    }
    // Reads the code array the analysis has put into the record, so it must run before DsoFreeRes
    // is called on that record.
    std::vector<std::string> labels(const CanScopeRecord &r)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < r.iCount; ++i)
            out.push_back(label(r.pCodes[i]));
        return out;
    }
};

// Two frames whose texts differ throughout: identifier 0x123 with two bytes and an acknowledge,
// then identifier 5 with the byte 171 = 0xAB and none.
QString frames(const char *extra = "")
{
    return QString(R"({"rate":8000000,"nominal":500000,"data":2000000,"events":[["idle",20],["frame",{"id":291,"data":[1,2]}],)"
                   R"(["idle",20],["frame",{"id":5,"data":[171],"ack":false}],["idle",20]%1]})")
        .arg(extra);
}

} // namespace

TEST_F(CanDsoTest, ScopeRecordsDecodeAndConvert)
{
    char name[32] = {};
    int32_t present = 0;
    EXPECT_EQ(fn<PFN_CanDsoDllInfo>("DsoDllInfo")(name, &present), 1);
    EXPECT_STREQ(name, "DSPLUGINCAN");
    EXPECT_EQ(present, 1);
    EXPECT_EQ(fn<PFN_CanDsoAnalysis>("DsoAnalysis")(nullptr, nullptr), 0);

    const CanTraffic t = GenerateCan(frames());
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // The texts follow the field order of the frame. The three "I" after the identifier are RTR,
    // IDE and r0; those around the acknowledge are the delimiters and the end of frame. "A" is an
    // acknowledged frame, "n" one without.
    const std::vector<std::string> expected = {"ID=123", "I", "I", "I", "L=2", "D=01", "D=02", "C=" , "I", "A", "I", "I",
                                               "ID=005", "I", "I", "I", "L=1", "D=AB", "C=", "I", "n", "I", "I"};
    // 500 kbit/s from CAN_H; 0 detects the rate; the receive line likewise.
    struct Row {
        bool canH;
        int32_t rate;
    } const rows[] = {{true, 500000}, {true, 0}, {false, 500000}};
    for (const Row &row : rows) {
        const std::vector<uint16_t> s = samples(t.capture, row.canH);
        CanScopeRecord r = request(t, row.canH, row.rate);
        const int32_t *widths = nullptr;
        ASSERT_EQ(fn<PFN_CanDsoAnalysis>("DsoAnalysis")(&r, s.data()), 1);
        EXPECT_STREQ(r.szName, "CAN Bus");
        ASSERT_GT(r.iCount, 0);
        std::vector<std::string> got = labels(r);
        // Cuts the CRC texts down to their prefix, so the expected list need not hold the check
        // values. rfind with position 0 is a test for the start of the string.
        for (std::string &g : got)
            if (g.rfind("C=", 0) == 0)
                g = "C=";
        EXPECT_EQ(got, expected) << row.canH << " " << row.rate;
        // The BaseID field comes out as its kind and value; SOF, BS and Idle are left out.
        EXPECT_EQ(r.pCodes[0], 4u + (0x123u << 5));
        // One bit time after the start of frame, 8000000 / 500000 = 16 samples: the first entry is
        // the identifier, as the start bit has none of its own.
        EXPECT_EQ(r.pPositions[0], uint32_t(t.frames[0]["sof"].toInt() + 16));
        std::set<uint32_t> kinds;
        for (int32_t i = 0; i < r.iCount; ++i)
            kinds.insert(r.pCodes[i] & 0x1F);
        EXPECT_EQ(kinds.count(3), 0u);
        EXPECT_EQ(kinds.count(2), 0u);
        EXPECT_EQ(kinds.count(1), 0u);
        (void)widths;
        // The results belong to the record of this round, so they are released before the next
        // round makes a new one.
        EXPECT_EQ(fn<PFN_CanDsoFreeRes>("DsoFreeRes")(&r), 1);
    }
    EXPECT_EQ(label(22 + (1u << 5)), "n");
    EXPECT_EQ(label(22), "A");
    EXPECT_EQ(label(3), "I");
    EXPECT_EQ(label(14 + (0x1234u << 5)), "C=1234");

    // CAN FD, ISO CRC, data phase 2 Mbit/s.
    const CanTraffic fd = GenerateCan(QString(
        R"({"rate":40000000,"nominal":500000,"data":2000000,"events":[["idle",20],["frame",{"id":7,"fd":true,"data":[1,2,3,4,5,6,7,8,9,10,11,12]}],["idle",20]]})"));
    ASSERT_TRUE(fd.ok);
    const std::vector<uint16_t> s = samples(fd.capture, false);
    CanScopeRecord r = request(fd, false, 500000);
    // The request starts out as classic CAN; these three fields make it CAN FD at the rates of the
    // script.
    r.iFd = 1;
    r.iDataRate = 2000000;
    r.iIsoCrc = 1;
    ASSERT_EQ(fn<PFN_CanDsoAnalysis>("DsoAnalysis")(&r, s.data()), 1);
    const std::vector<std::string> got = labels(r);
    EXPECT_NE(std::find(got.begin(), got.end(), "L=C"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "D=0C"), got.end());
    bool crcOk = false;
    // Kind 19 is the CRC-17, which 12 data bytes call for. The value is masked to 17 bits, so that
    // only the check value is compared with the generator's.
    for (int32_t i = 0; i < r.iCount; ++i)
        if ((r.pCodes[i] & 0x1F) == 19)
            crcOk = ((r.pCodes[i] >> 5) & 0x1FFFF) == uint32_t(fd.frames[0]["crc"].toInt());
    EXPECT_TRUE(crcOk);
}

TEST_F(CanDsoTest, TwoChannelSourceDecodesTheSameFrames)
{
    const CanTraffic t = GenerateCan(frames());
    ASSERT_TRUE(t.ok);
    SetLine(2, 500);
    // The records from the logic line serve as the reference for the two-channel decode of the
    // same traffic.
    const std::vector<Record> logic = DecodeTraffic(t);

    PairSource source(t.capture, double(t.rate));
    uint64_t words[4] = {};
    host.Bind().SetMsgInfo(kMsgHostValues7, words);
    // The settings block carries the source as a bare address, without ownership.
    host.Cfg().u64Reserved176 = uint64_t(uintptr_t(&source));
    host.Cfg().wDecoderFlags = 0x21; // source 0: CAN_H minus CAN_L
    host.Cfg().iChannelMap[0] = 2;
    host.Cfg().iChannelMap[1] = 3;
    host.Cfg().dwInputCount = 2;
    const std::vector<Record> pair = DecodeTraffic(t);
    // Cleared while the source still exists, because it is a local object and the host's block
    // must not keep its address.
    host.Cfg().u64Reserved176 = 0;
    EXPECT_EQ(CanTokens(pair).toStdString(), CanTokens(logic).toStdString());
    // Equal lengths are required before the loop compares the two lists by index.
    ASSERT_EQ(pair.size(), logic.size());
    // The texts must be equal, but the positions may differ by one sample.
    for (size_t i = 0; i < pair.size(); ++i)
        EXPECT_LE(std::abs(double(pair[i].second - logic[i].second)), 1.0) << i;
}

TEST_F(CanDsoTest, SdkCaptureOfAnotherDecoderAndTheRecordReport)
{
    using Int = int32_t (*)();
    // Zero-initialised, so every callback not set below is null.
    DaziSdkHost table{};
    table.pfnPrepareCapture = &FakeSdk::prepare;
    table.pfnCommand = &FakeSdk::command;
    table.pfnStartCapture = &FakeSdk::start;
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(&table);
    auto capture = fn<int32_t (*)(void *, const char *)>("daziSDKCapture");
    FakeSdk::name = "I2C";
    // The host reports another decoder's name, so the capture is refused and the reason can be
    // read from daziSDKGetLastErr.
    EXPECT_EQ(capture(nullptr, "/tmp/x"), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8198);
    // Lower case on purpose: the name is accepted without regard to its case.
    FakeSdk::name = "can";
    EXPECT_EQ(capture(nullptr, "/tmp/x"), 1);
    // The table is a local object, so it is unbound as soon as the captures are done.
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(nullptr);

    // The record report: one line per frame, the fields named as the kinds.
    const CanTraffic t = GenerateCan(frames());
    ASSERT_TRUE(t.ok);
    SetLine(2, 500);
    host.Cfg().dwFlags |= kCfgNoReport;
    DecodeTraffic(t);
    // The flag is in force only for the decode and is taken back before the report is opened.
    host.Cfg().dwFlags &= ~uint32_t(kCfgNoReport);
    ASSERT_EQ(fn<Int>("daziSDKRdRPTInit")(), 1);
    // One field for each value of a five-bit kind, so a field's number is the kind's number: 4 is
    // the base identifier and 5 the extended one.
    EXPECT_EQ(fn<Int>("daziSDKRdRPTFieldNum")(), 32);
    char name[16] = {};
    ASSERT_EQ(fn<int32_t (*)(int32_t, char *, int32_t)>("daziSDKRdRPTFieldName")(5, name, sizeof name), 1);
    EXPECT_STREQ(name, "ExtendedID");
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize")(4), 4);
    // Kind 1, the start of frame, carries no value and so has no data.
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize")(1), 0);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTLineNum")(), 2);
    uint32_t id = 0;
    EXPECT_GE(fn<int32_t (*)(int32_t, int32_t, void *, int32_t)>("daziSDKRdRPTData")(0, 4, &id, 4), 0);
    EXPECT_EQ(id, 0x123u);
    // Timestamps are sample positions; the line's time is that of its frame's first bit.
    EXPECT_EQ(fn<int64_t (*)(int32_t)>("daziSDKRdRPTTimestamp")(1), t.frames[1]["sof"].toInt());
    fn<Int>("daziSDKRdRPTClose")();
}
