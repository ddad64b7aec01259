// The scope SDK's C exports over usbport and simulated scopes (libscopehw.so as an outside
// program binds it): initialisation and its refusals, the validation of a capture, the read-out
// in millivolts and raw codes, the conversion, the pointer checks and a second initialisation.
#include "libs/scopehw/scopehw.h"

#include "libs/scopehw/tests/CalibratedScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives the SDK's exported C functions against simulated scopes and checks their results together
// with the error codes. Sine describes a scope with a known signal on its first two channels; the
// fixture's Start plugs calibrated ones into the bench and initialises the SDK, and the tests then
// set, capture and read back. The SDK's state is shared by the whole process, so TearDown ends a
// session left open before the next test starts. Scopes have to be plugged before the
// initialisation that is to find them, and an error code has to be read before a later export
// clears it.
sim::SimScope::Options Sine(const char *serial, double amplitude = 0.3)
{
    sim::SimScope::Options o = ScopeBench::scope(500, serial);
    o.signal[0] = sim::Wave(sim::Waveform::Sine, amplitude, 10e3);
    o.signal[1] = sim::Wave(sim::Waveform::Sine, amplitude / 2, 20e3);
    return o;
}

// One simulated scope (or more) and an initialised SDK; shut down at the end.
class Sdk : public ::testing::Test
{
protected:
    // Plugs one scope per serial and expects the initialisation to open them all. The assertions
    // return only from this helper, so a failure here does not by itself stop the test that called
    // it.
    void Start(std::vector<const char *> serials = {"ZS-0200"})
    {
        for (const char *s : serials) {
            scopes.push_back(scopetest::PlugCalibrated(bench, Sine(s)));
            ASSERT_TRUE(scopes.back());
        }
        ASSERT_EQ(uDsoSDKInit(), int32_t(serials.size())) << uDsoSDKGetErrorCode();
    }
    void TearDown() override
    {
        // Shutdown without an open device fails with error 28, so it is skipped after tests that
        // opened nothing or have already shut down.
        if (uDsoSDKGetDeviceCount() > 0) {
            EXPECT_TRUE(uDsoSDKShutdown());
        }
    }
    ScopeBench bench;
    std::vector<std::shared_ptr<sim::SimScope>> scopes;
};

TEST_F(Sdk, InitOpensTheScopeAndASecondInitIsRefused)
{
    // Taken before Start, because the initialisation makes the library's folder the current one
    // for a while.
    const QString before = QDir::currentPath();
    Start();
    EXPECT_EQ(uDsoSDKGetDeviceCount(), 1);
    EXPECT_EQ(uDsoSDKInit(), 0);
    EXPECT_EQ(uDsoSDKGetErrorCode(), 31);
    EXPECT_EQ(uDsoSDKGetDeviceCount(), 1);
    // The folder switch gave the previous folder back.
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(Sdk, WithoutAScopeInitReportsNoInstrumentAndExportsNeedOne)
{
    // Two different refusals follow: 14 when the scan finds no scope, 28 when an export needs an
    // open device and there is none.
    EXPECT_EQ(uDsoSDKInit(), 0);
    EXPECT_EQ(uDsoSDKGetErrorCode(), 14);
    EXPECT_FALSE(uDsoSDKCaptureEx());
    EXPECT_EQ(uDsoSDKGetErrorCode(), 28);
    EXPECT_FALSE(uDsoSDKShutdown());
    EXPECT_EQ(uDsoSDKGetErrorCode(), 28);
}

TEST_F(Sdk, TheDefaultsValidateAndEachBadSettingGivesItsCode)
{
    Start();
    uint64_t rate = 0;
    int32_t points = 0, bits = 0, voltDiv = 0;
    uint32_t position = 0;
    ASSERT_TRUE(uDsoSDKGetSampleRate(&rate));
    ASSERT_TRUE(uDsoSDKGetRecordLength(&points));
    ASSERT_TRUE(uDsoSDKGetHwBit(&bits));
    ASSERT_TRUE(uDsoSDKGetVoltDiv(0, &voltDiv));
    ASSERT_TRUE(uDsoSDKGetVoltPos(0, &position));
    // These are the context's defaults. The declaration of SdkContext starts volt/div and position
    // at zero, so 100000 and 8000 show that they are filled in before the first use.
    EXPECT_EQ(rate, 10000000u);
    EXPECT_EQ(points, 10000);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(voltDiv, 100000);
    EXPECT_EQ(position, 8000u);
    EXPECT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);

    // Plain function pointers are enough because the lambdas capture nothing. undo puts the
    // defaults back, so one row cannot influence the next.
    struct Case
    {
        const char *what;
        void (*set)();
        void (*undo)();
        int32_t error;
    };
    // The defaults of 10000 points at 10 MS/s give a 1 ms record, 500 us on either side of its
    // centre: -500 us is just accepted and 501 us is not. The setters take these values; the error
    // comes from the capture.
    const Case cases[] = {
        {"999 points", [] { uDsoSDKSetRecordLength(999); }, [] { uDsoSDKSetRecordLength(10000); }, 13},
        {"1000 points", [] { uDsoSDKSetRecordLength(1000); }, [] { uDsoSDKSetRecordLength(10000); }, 0},
        {"trigger at 501 us", [] { uDsoSDKSetTrigPos(501000000); }, [] { uDsoSDKSetTrigPos(0); }, 7},
        {"trigger at -500 us", [] { uDsoSDKSetTrigPos(-500000000); }, [] { uDsoSDKSetTrigPos(0); }, 0},
        {"3 MS/s", [] { uDsoSDKSetSampleRate(3000000); }, [] { uDsoSDKSetSampleRate(10000000); }, 16},
        {"300 mV/div", [] { uDsoSDKSetVoltDiv(1, 300000); }, [] { uDsoSDKSetVoltDiv(1, 100000); }, 5},
        {"offset 2 V at 100 mV/div", [] { uDsoSDKSetVoltOfs(2, 2000000); }, [] { uDsoSDKSetVoltOfs(2, 0); }, 6},
        {"12 bits at 10 MS/s", [] { uDsoSDKSetHwBit(12); }, [] { uDsoSDKSetHwBit(8); }, 16},
        {"12 bits at 25 MS/s", [] { uDsoSDKSetHwBit(12), uDsoSDKSetSampleRate(25000000); },
         [] { uDsoSDKSetHwBit(8), uDsoSDKSetSampleRate(10000000); }, 0},
        {"pattern source 4 of 4", [] { uDsoSDKSetPatternTrig(0, 1, 0, 0, 0, 0, 0, 0); }, [] { uDsoSDKSetEdgeTrig(0, 0, 0); }, 0},
    };
    for (const Case &c : cases) {
        c.set();
        EXPECT_EQ(uDsoSDKCaptureEx(), c.error == 0) << c.what;
        EXPECT_EQ(uDsoSDKGetErrorCode(), c.error) << c.what;
        c.undo();
    }
}

TEST_F(Sdk, InitStackOpensOnlyTheNamedScopesAsOneInstrument)
{
    // Three scopes are plugged and two are named later, so a count of 2 shows that the third was
    // left closed.
    for (const char *serial : {"ZS-0601", "ZS-0602", "ZS-0603"}) {
        scopes.push_back(scopetest::PlugCalibrated(bench, Sine(serial)));
        ASSERT_TRUE(scopes.back());
    }
    // A list that names no plugged scope gives the same code as a bench without scopes.
    EXPECT_EQ(uDsoSDKInitStack("ZS-0999"), 0);
    EXPECT_EQ(uDsoSDKGetErrorCode(), 14);
    ASSERT_EQ(uDsoSDKInitStack("ZS-0603, ZS-0601"), 2) << uDsoSDKGetErrorCode();
    // In the order of the scan, whichever that is.
    char first[16] = {}, second[16] = {};
    ASSERT_TRUE(uDsoSDKGetSerialNum(0, first));
    ASSERT_TRUE(uDsoSDKGetSerialNum(1, second));
    const std::set<std::string> opened = {first, second};
    EXPECT_EQ(opened, (std::set<std::string>{"ZS-0601", "ZS-0603"}));
    // Eight channels over the two: channel 7 is the second scope's last.
    EXPECT_TRUE(uDsoSDKSetChOnOff(7, 1));
    // Two devices give 4 * 2 = 8 channels, so 8 is the first number out of range.
    EXPECT_FALSE(uDsoSDKSetChOnOff(8, 1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 3);
    // Two devices are still open, yet the answer is 1 and not 31: the argument is checked before
    // the open session is.
    EXPECT_EQ(uDsoSDKInitStack(nullptr), 0);
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
}

// What two simulated instruments make of the registers a capture writes: each channel's
// volt/div and offset, counted across devices, as the scopes' own decoding reads them.
TEST_F(Sdk, TwoScopesTakeEachChannelsSettingsByItsNumberAcrossDevices)
{
    Start({"ZS-0701", "ZS-0702"});
    // The volt/div differs on all eight channels, so a value sent to the wrong channel or device
    // would show.
    const int32_t voltDiv[8] = {50000, 100000, 200000, 500000, 1000000, 20000, 2000000, 10000};
    const uint32_t position[8] = {8000, 10000, 6000, 8000, 12000, 8000, 4000, 8000};
    const int32_t offset[8] = {0, 0, 0, 1000000, 0, 0, 0, -20000};   // µV, whole divisions
    for (int c = 0; c < 8; ++c) {
        ASSERT_TRUE(uDsoSDKSetVoltDiv(c, voltDiv[c]));
        ASSERT_TRUE(uDsoSDKSetVoltOfs(c, offset[c]));
        ASSERT_TRUE(uDsoSDKSetVoltPos(c, position[c]));
        ASSERT_TRUE(uDsoSDKSetChOnOff(c, 1));
    }
    ASSERT_TRUE(uDsoSDKSetSampleRate(25000000));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    char serial[16] = {};
    for (int d = 0; d < 2; ++d) {
        ASSERT_TRUE(uDsoSDKGetSerialNum(d, serial));
        // Device numbers follow the scan and not the order of plugging, so the simulator is
        // matched by its serial number.
        const auto &scope = std::string(serial) == "ZS-0701" ? scopes[0] : scopes[1];
        EXPECT_DOUBLE_EQ(scope->sampleRate(), 25e6) << d;
        for (int k = 0; k < 4; ++k) {
            const int c = 4 * d + k;
            const sim::FrontEnd f = scope->frontEnd(k);
            EXPECT_DOUBLE_EQ(f.voltsPerDiv, voltDiv[c] / 1e6) << "channel " << c;
            // Position and offset add up in volts. Channel 4 lies (12000 - 8000) / 2000 = 2
            // divisions of 1 V up, so 2 V; channel 3 is centred with an offset of 1 V, so 1 V. The
            // cast to int keeps 6000 - 8000 negative instead of wrapping.
            const double shift = (int(position[c]) - 8000) / 2000.0 * voltDiv[c] / 1e6 + offset[c] / 1e6;
            EXPECT_NEAR(f.shift, shift, voltDiv[c] / 1e6 / 100) << "channel " << c;
        }
    }
}

TEST_F(Sdk, StatusOfADeviceNotOpenIs64WithError28)
{
    Start();
    EXPECT_EQ(uDsoSDKGetStatus(5), 64);
    EXPECT_EQ(uDsoSDKGetErrorCode(), 28);
    EXPECT_EQ(uDsoSDKGetStatus(-1), 64);
    EXPECT_NE(uDsoSDKGetStatus(0), 64);
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);
}

TEST_F(Sdk, CaptureReadsTheSineInMillivoltsAndTheRawCodesConvertTheSame)
{
    Start();
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    ASSERT_TRUE(uDsoSDKDataReady());
    const int L = 10000;
    // Four blocks of L samples, one per channel, with channel k starting at k * L.
    std::vector<double> mv(4 * L, -1.0);
    const double probe[4] = {1, 1, 1, 1};
    uint32_t mask = 0;
    ASSERT_TRUE(uDsoSDKReadDbl_mv(0, &mask, mv.data(), probe)) << uDsoSDKGetErrorCode();
    // A set bit stands for a channel that is off: 0xC is bits 2 and 3.
    EXPECT_EQ(mask & 0xF, 0xCu);   // channels 2 and 3 are off by default

    std::vector<uint16_t> raw(4 * L);
    double centres[4] = {}, offsets[4] = {}, gains[4] = {};
    int32_t trigger = 12345;
    ASSERT_TRUE(uDsoSDKReadExRaw(0, &mask, raw.data(), centres, offsets, gains, &trigger)) << uDsoSDKGetErrorCode();
    EXPECT_EQ(mask & 0xF, 0xCu);
    for (int k = 0; k < 2; ++k) {
        std::vector<double> again(L);
        // Converting the raw codes with the centre, offset and gain returned beside them must
        // reproduce the millivolt read, sample by sample.
        ASSERT_TRUE(uDsoSDKRawToDbl_mv(raw.data() + k * L, again.data(), L, centres[k], offsets[k], gains[k], 0, 1));
        double lo = 1e9, hi = -1e9;
        for (int j = 0; j < L; ++j) {
            ASSERT_NEAR(again[size_t(j)], mv[size_t(k * L + j)], 1e-9) << k << " " << j;
            lo = std::min(lo, mv[size_t(k * L + j)]);
            hi = std::max(hi, mv[size_t(k * L + j)]);
        }
        // 0.3 V and 0.15 V peaks at 100 mV/div, within a code.
        const double peak = k == 0 ? 300 : 150, code = gains[k] * 1000;
        // code is one ADC step in millivolts, the gain in volts times 1000, so the tolerance
        // follows the scale the read-out itself reports.
        EXPECT_NEAR(hi, peak, code) << k;
        EXPECT_NEAR(lo, -peak, code) << k;
    }
    // The µV read is the mV read times 1000.
    std::vector<double> uv(4 * L);
    ASSERT_TRUE(uDsoSDKReadDbl_uv(0, &mask, uv.data(), probe));
    EXPECT_NEAR(uv[100], mv[100] * 1000, 1e-6);
}

// (138 - 128) * 0.01 V is 0.1 V, which makes 100 mV or 100000 µV. The conversion works from its
// arguments alone, so the test needs no Start.
TEST_F(Sdk, RawToDblTurnsCode138Into100Millivolts)
{
    const uint16_t code = 138;
    double out = 0;
    ASSERT_TRUE(uDsoSDKRawToDbl_mv(&code, &out, 1, 128, 0, 0.01, 0, 1));
    EXPECT_DOUBLE_EQ(out, 100.0);
    ASSERT_TRUE(uDsoSDKRawToDbl_uv(&code, &out, 1, 128, 0, 0.01, 0, 1));
    EXPECT_DOUBLE_EQ(out, 100000.0);
    EXPECT_FALSE(uDsoSDKRawToDbl_mv(nullptr, &out, 1, 128, 0, 0.01, 0, 1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
}

// A page mapped for reading only, and one unmapped.
struct Pages
{
    Pages()
    {
        size = size_t(::sysconf(_SC_PAGESIZE));
        // Both pages come from one mapping, which makes them adjacent; then the first loses its
        // write access and the second is removed. An access that runs past the first page
        // therefore meets unmapped memory at a known address.
        void *p = ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base = static_cast<uint8_t *>(p);
        ::mprotect(base, size, PROT_READ);
        ::munmap(base + size, size);
    }
    ~Pages() { ::munmap(base, size); }
    void *readOnly() const { return base; }
    void *unmapped() const { return base + size; }
    uint8_t *base = nullptr;
    size_t size = 0;
};

TEST_F(Sdk, AReadOnlyOutputGives48AndAnUnmappedInputGives1)
{
    Start();
    ASSERT_TRUE(uDsoSDKCaptureEx());
    Pages pages;
    const double probe[4] = {1, 1, 1, 1};
    uint32_t mask = 0;
    // The read-outs report an unwritable output as 48, while the conversion further down reports
    // its own as 1.
    EXPECT_FALSE(uDsoSDKReadDbl_mv(0, &mask, static_cast<double *>(pages.readOnly()), probe));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 48);
    std::vector<uint16_t> raw(4 * 10000);
    double c[4], o[4];
    EXPECT_FALSE(uDsoSDKReadExRaw(0, &mask, raw.data(), c, o, static_cast<double *>(pages.readOnly()), nullptr));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 48);

    double out[4];
    EXPECT_FALSE(uDsoSDKRawToDbl_mv(static_cast<const uint16_t *>(pages.unmapped()), out, 4, 128, 0, 0.01, 0, 1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
    // An input that runs from a mapped page into the unmapped one.
    const auto *edge = reinterpret_cast<const uint16_t *>(pages.base + pages.size - 4);
    // edge lies 4 bytes before the end of the mapped page, which is room for two 16-bit codes. Two
    // convert; a third would start in the unmapped page and is refused.
    EXPECT_TRUE(uDsoSDKRawToDbl_mv(edge, out, 2, 128, 0, 0.01, 0, 1));
    EXPECT_FALSE(uDsoSDKRawToDbl_mv(edge, out, 3, 128, 0, 0.01, 0, 1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
    EXPECT_FALSE(uDsoSDKRawToDbl_mv(edge, static_cast<double *>(pages.readOnly()), 1, 128, 0, 0.01, 0, 1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
    SdkCaptureSettings *bad = reinterpret_cast<SdkCaptureSettings *>(pages.base + pages.size - 100);
    EXPECT_FALSE(uDsoSDKCapture(bad));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
}

TEST_F(Sdk, TheCaptureRecordSetsTheContext)
{
    Start();
    SdkCaptureSettings s = {};
    s.sampleRate = 5000000;
    s.triggerLevel = 50000;
    // The record carries only pointers to these arrays, so they have to stay alive until the
    // capture call returns.
    const int64_t voltDivs[4] = {200000, 50000, 100000, 100000};
    const int64_t offsets[4] = {0, 10000, 0, 0};
    s.voltDivs = voltDivs;
    s.offsets = offsets;
    s.recordLength = 5000;
    // Bits 0, 8, 9 and 17 are set. The getters below read them back as coupling 1 on channel 0,
    // and channel 1 switched on with limit 1.
    s.channelBits = 0x1u | 0x100u | 0x200u | (1u << 17);   // ch0 AC and on, ch1 on with limit 2
    s.triggerPosition = 100000000;
    ASSERT_TRUE(uDsoSDKCapture(&s)) << uDsoSDKGetErrorCode();
    int32_t v = 0, coupling = -1, limit = -1;
    uint64_t rate = 0;
    int64_t tp = 0;
    EXPECT_TRUE(uDsoSDKGetVoltDiv(0, &v));
    EXPECT_EQ(v, 200000);
    EXPECT_TRUE(uDsoSDKGetVoltOfs(1, &v));
    EXPECT_EQ(v, 10000);
    EXPECT_TRUE(uDsoSDKGetCoupling(0, &coupling));
    EXPECT_EQ(coupling, 1);
    EXPECT_TRUE(uDsoSDKGetBWL(1, &limit));
    EXPECT_EQ(limit, 1);   // code 2 is the first limit
    EXPECT_TRUE(uDsoSDKGetChOnOff(1));
    EXPECT_FALSE(uDsoSDKGetChOnOff(2));
    EXPECT_TRUE(uDsoSDKGetSampleRate(&rate));
    EXPECT_EQ(rate, 5000000u);
    EXPECT_TRUE(uDsoSDKGetTrigPos(&tp));
    EXPECT_EQ(tp, 100000000);
    // The same record was accepted before, so the null offsets alone cause the error.
    s.offsets = nullptr;
    EXPECT_FALSE(uDsoSDKCapture(&s));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
}

TEST_F(Sdk, AfterShutdownASecondInitWorksAndDescribesItsOwnDevices)
{
    Start({"ZS-0201"});
    char serial[16] = {};
    ASSERT_TRUE(uDsoSDKGetSerialNum(0, serial));
    EXPECT_STREQ(serial, "ZS-0201");
    ASSERT_TRUE(uDsoSDKShutdown());
    EXPECT_EQ(uDsoSDKGetDeviceCount(), 0);
    // The first scope leaves before the second is plugged, so the next scan can find only the new
    // one.
    bench.registry.unplug("sim:01");
    scopes.push_back(bench.plug(Sine("ZS-0202")));
    ASSERT_EQ(uDsoSDKInit(), 1) << uDsoSDKGetErrorCode();
    ASSERT_TRUE(uDsoSDKGetSerialNum(0, serial));
    EXPECT_STREQ(serial, "ZS-0202");
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    std::vector<double> mv(4 * 10000);
    const double probe[4] = {1, 1, 1, 1};
    uint32_t mask = 0;
    ASSERT_TRUE(uDsoSDKReadDbl_mv(0, &mask, mv.data(), probe)) << uDsoSDKGetErrorCode();
}

// A copy of the library in a folder without the image pack: refused before any USB traffic.
TEST_F(Sdk, AMissingPackBesideTheLibraryGives22BeforeAnyUsbTraffic)
{
    scopes.push_back(bench.plug(Sine("ZS-0203")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lib = QStringLiteral(JX_BUILD_DIR "/lib/");
    ASSERT_TRUE(QFile::copy(lib + "libscopehw.so", dir.filePath("libscopehw.so")));
    ASSERT_TRUE(QFile::copy(lib + "libusbport.so", dir.filePath("libusbport.so")));
    // The functions looked up through this handle are those of the copy and not those the test
    // program is linked to. The copy looks for the pack in its own folder, where there is none
    // yet.
    void *h = ::dlopen(dir.filePath("libscopehw.so").toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << ::dlerror();
    auto init = reinterpret_cast<int32_t (*)()>(::dlsym(h, "uDsoSDKInit"));
    auto error = reinterpret_cast<int32_t (*)()>(::dlsym(h, "uDsoSDKGetErrorCode"));
    ASSERT_TRUE(init && error);
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(error(), 22);
    // No command and no register read reached the simulator, so the missing pack was noticed
    // before the scope was touched.
    EXPECT_TRUE(scopes[0]->commands().empty());
    EXPECT_EQ(scopes[0]->registerReads(), 0);
    // With the pack beside it, the same copy opens the scope.
    ASSERT_TRUE(QFile::copy(lib + "ZD5TFwPack.bin", dir.filePath("ZD5TFwPack.bin")));
    // The same loaded copy succeeds on the second try: the failed initialisation left nothing
    // behind that blocks a new one.
    EXPECT_EQ(init(), 1) << error();
    // TearDown asks the linked library, which opened nothing in this test, so the copy's session
    // has to be ended through the copy.
    auto shutdown = reinterpret_cast<int32_t (*)()>(::dlsym(h, "uDsoSDKShutdown"));
    EXPECT_TRUE(shutdown());
    // Left loaded: the global pool's threads may still hold tasks whose code is in the copy.
}

TEST_F(Sdk, SmallAnswersOfTheSettingsAndInformationExports)
{
    Start();
    // A limit without a code leaves the field cleared, so the getter that follows reads 0 instead
    // of failing.
    EXPECT_FALSE(uDsoSDKSetBWL(0, 3));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 2);
    int32_t limit = -1;
    EXPECT_TRUE(uDsoSDKGetBWL(0, &limit));
    EXPECT_EQ(limit, 0);
    EXPECT_TRUE(uDsoSDKSetCoupling(0, 2));
    int32_t coupling = -1;
    EXPECT_TRUE(uDsoSDKGetCoupling(0, &coupling));
    EXPECT_EQ(coupling, 0);
    int32_t version = 0;
    EXPECT_TRUE(uDsoSDKGetSwVer(&version));
    EXPECT_EQ(version, 0x1094C);
    int32_t any = 0;
    EXPECT_FALSE(uDsoSDKGetHwInfo(0, 6, &any));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);
    EXPECT_FALSE(uDsoSDKSetVoltDiv(4, 100000));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 3);
    // Three exports end in 1001 with different results: the acquire mode and the pass/fail check
    // return 1, the read returns 0.
    EXPECT_TRUE(uDsoSDKSetAcquireMode(0));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1001);
    EXPECT_FALSE(uDsoSDKRead());
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1001);
    EXPECT_TRUE(uDsoSDKPassFailCheck());
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1001);

    char text[32] = {};
    EXPECT_TRUE(uDsoSDKGetVendorName(0, text));
    EXPECT_STREQ(text, "Mirel");
    EXPECT_TRUE(uDsoSDKGetProductName(0, text));
    EXPECT_STREQ(text, "ZD7410");
    int32_t id = 0;
    EXPECT_TRUE(uDsoSDKGetProductID(0, &id));
    EXPECT_EQ(id, 500);
    double temperature = 0;
    EXPECT_FALSE(uDsoSDKGetTemperature(0, &temperature));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);
    EXPECT_NEAR(temperature, 30.0, 1.0);
    // Exactly the 12 doubles the export requires to be writable, three for each of four channels.
    double cal[12] = {};
    EXPECT_TRUE(uDsoSDKGetCalibrationData(0, cal));
    EXPECT_DOUBLE_EQ(cal[1], 128.0);   // channel 0's centre code
    EXPECT_GT(cal[0], 0.0);            // its millivolts per code
    EXPECT_FALSE(uDsoSDKGetSerialNum(1, text));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 28);
}

} // namespace

namespace {

// The trigger position of the raw read-out in 32-bit picoseconds: beyond ±2.147 ms it holds the
// nearest end instead of wrapping round to the other sign.
TEST_F(Sdk, TheRawTriggerPositionSaturatesInsteadOfWrapping)
{
    Start();
    // The positions stay inside half the record, so the capture accepts them: 10000 points last 10
    // ms at 1 MS/s and 100 ms at 100 kS/s. The crossing is 250 ns early, hence -250000, and
    // 2000000000 - 250000 = 1999750000 still fits below 2147483647.
    struct Case
    {
        uint64_t rate;
        int64_t position;   // ps
        int32_t expected;
    } const cases[] = {
        // At 1 MS/s the simulator's crossing lies 750 ns into the sample before the trigger
        // sample: 2 ms later is still within 32 bits, 3 ms either way is not.
        {1000000, 0, -250000},
        {1000000, 2000000000LL, 1999750000},
        {1000000, 3000000000LL, INT32_MAX},
        {1000000, -3000000000LL, INT32_MIN},
        {100000, -40000000000LL, INT32_MIN},
    };
    for (const Case &c : cases) {
        // Rate and position are judged together at the capture, so the order of these two setters
        // does not matter.
        ASSERT_TRUE(uDsoSDKSetSampleRate(c.rate));
        ASSERT_TRUE(uDsoSDKSetTrigPos(c.position));
        ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
        std::vector<uint16_t> raw(4 * 10000);
        double centres[4], offsets[4], gains[4];
        uint32_t mask = 0;
        int32_t trigger = 0;
        ASSERT_TRUE(uDsoSDKReadExRaw(0, &mask, raw.data(), centres, offsets, gains, &trigger));
        EXPECT_EQ(trigger, c.expected) << c.rate << " " << c.position;
    }
}

} // namespace
