// Against the real firmware store and its default pack: the start-up image reaches a boot
// loader, and firmware modes chosen by unique id arrive byte for byte.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include "libs/fwstore/fwstore.h"
#include "testing/RequireOrSkip.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

using sim::SimAnalyser;

namespace {

// Reads the pack with a store of its own, independent of the one acqlink loads.
class PackReader
{
public:
    PackReader()
    {
        handle_ = dlopen(JX_BUILD_DIR "/lib/libfwstore.so", RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            return;
        init_ = reinterpret_cast<FW_Init_t>(dlsym(handle_, "FW_Init"));
        index_ = reinterpret_cast<FW_GetIndex_t>(dlsym(handle_, "FW_GetIndex"));
        size_ = reinterpret_cast<FW_GetCodeSize_t>(dlsym(handle_, "FW_GetCodeSize"));
        code_ = reinterpret_cast<FW_GetCode_t>(dlsym(handle_, "FW_GetCode"));
        open_ = init_ && init_(JX_BUILD_DIR "/lib/" FWSTORE_DEFAULT_PACK);
    }
    ~PackReader()
    {
        if (handle_)
            dlclose(handle_);
    }
    bool open() const { return open_; }
    std::vector<uint8_t> image(uint32_t uid, bool pad) const
    {
        const int32_t i = index_(uid);
        if (i < 0)
            return {};
        std::vector<uint8_t> out(static_cast<size_t>(size_(i)));
        code_(i, out.data());
        if (pad)
            out.resize((out.size() / 512 + 1) * 512, 0);
        return out;
    }

private:
    void *handle_ = nullptr;
    FW_Init_t init_ = nullptr;
    FW_GetIndex_t index_ = nullptr;
    FW_GetCodeSize_t size_ = nullptr;
    FW_GetCode_t code_ = nullptr;
    bool open_ = false;
};

bool startsWith(const std::vector<uint8_t> &got, const std::vector<uint8_t> &want)
{
    return !want.empty() && got.size() >= want.size() && std::equal(want.begin(), want.end(), got.begin());
}

} // namespace

TEST(RealPack, ModesChosenByUniqueIdArriveWhole)
{
    JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the firmware store and its default pack are not built");
    PackReader pack;
    ASSERT_TRUE(pack.open());

    SimBench bench;
    SimAnalyser::Config c100;
    c100.modelId = 100;
    c100.serial = "REAL-100";
    auto pa100 = bench.plug(c100);
    SimAnalyser::Config c133;
    c133.modelId = 133;
    c133.serial = "REAL-133";
    c133.eepromKind = 2;
    auto pa133 = bench.plug(c133);

    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded());
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 2);
    ASSERT_EQ(lib.paConnectDevLA(0, 0, 0), 1);
    ASSERT_EQ(lib.paConnectDevLA(1, 1, 0), 1);
    EXPECT_EQ(pa100->configImage(), pack.image(0x110041A, true));
    // Model 133 runs its first mode on its own base, through the streamed load.
    EXPECT_TRUE(startsWith(pa133->configImage(), pack.image(0x120041A, true)));

    ASSERT_EQ(lib.paSelectProtocol(0, 200), 1);
    EXPECT_EQ(pa100->configImage(), pack.image(200, true));
    // 0x110041A on model 133 is 0x120041A, already loaded: no transfer.
    const int loads = pa133->configLoads();
    ASSERT_EQ(lib.paSelectProtocol(1, 0x110041A), 1);
    EXPECT_EQ(pa133->configLoads(), loads);
    EXPECT_EQ(lib.CheckID(2730), 1);
    EXPECT_EQ(lib.CheckID(4242), 0);
}

TEST(RealPack, StartupImageReachesTheBootLoader)
{
    JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the firmware store and its default pack are not built");
    PackReader pack;
    ASSERT_TRUE(pack.open());
    const auto startup = pack.image(12, false);
    ASSERT_GT(startup.size(), 12u);
    ASSERT_EQ(startup[0], 'C');
    ASSERT_EQ(startup[1], 'Y');
    uint32_t words, address;
    std::memcpy(&words, &startup[4], 4);
    std::memcpy(&address, &startup[8], 4);
    JX_REQUIRE_OR_SKIP(12 + static_cast<size_t>(words) * 4 <= startup.size(),
                       "the default pack's start-up image carries no controller sections");

    SimBench bench;
    SimAnalyser::Config boot;
    boot.modelId = 100;
    boot.bootLoader = true;
    boot.bootVendorIds = true;
    auto dev = bench.plug(boot);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 1);
    EXPECT_FALSE(dev->inBootLoader());
    const auto sections = dev->bootSections();
    ASSERT_TRUE(sections.count(address));
    const auto &first = sections.at(address);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), startup.begin() + 12));
}

namespace {

std::vector<int32_t> realPackInfoList(AcqlinkLibrary &lib, int32_t countType, int32_t entryType)
{
    std::vector<int32_t> out;
    int32_t b[64] = {};
    if (!lib.paGetInfo(0, countType, b))
        return out;
    for (int32_t i = 0; i < b[0]; ++i) {
        int32_t e[64] = {};
        e[0] = i;
        if (lib.paGetInfo(0, entryType, e))
            out.push_back(e[5]);
    }
    return out;
}

bool realPackHolds(const std::vector<int32_t> &list, int32_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// A mixed-signal analyser connected as the program connects it (protocol-analyser firmware type):
// its mode table, which the protocol-analyser window offers, holds the protocol-analyser modes
// only, while its second list, which the logic-analyser window's trigger menu reads, also holds
// the logic-analyser firmware that triggers on each protocol.
TEST(RealPack, Family4ListsTheProtocolTriggerFirmwareOnlyInItsSecondList)
{
    JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the firmware store and its default pack are not built");
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 403;
    c.serial = "REAL-403";
    bench.plug(c);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded());
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 4), 1);

    const std::vector<int32_t> modes = realPackInfoList(lib, PA_INFO_MODE_COUNT, PA_INFO_MODE_ENTRY);
    const std::vector<int32_t> second = realPackInfoList(lib, PA_INFO_EXTRA_MODE_COUNT, PA_INFO_EXTRA_MODE_ENTRY);
    const std::vector<int32_t> capable = realPackInfoList(lib, PA_INFO_PROTOCOL_COUNT, PA_INFO_PROTOCOL_ENTRY);
    std::vector<int32_t> sorted = modes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{2240, 2260, 2270, 2280, 2290, 2300, 2310, 2320, 2330, 2340, 2350, 2360,
                                            2370, 2390, 2400, 2410, 2420, 2430, 2450, 2460, 2480, 2510, 2520, 2530,
                                            68158690, 68158740, 68158840, 68158990}));
    // The protocol triggers of the default pack (type-1 modes with no protocol-analyser module).
    for (int32_t id : {2760, 2770, 2780, 2790, 2840, 2850, 2860, 2880, 2890, 2900, 2910, 2930, 2940, 2950,
                       2980, 3010, 3060, 3070, 0x4100064, 0x41003E8}) {
        EXPECT_TRUE(realPackHolds(second, id)) << id;
        EXPECT_TRUE(realPackHolds(capable, id)) << id;
        EXPECT_FALSE(realPackHolds(modes, id)) << id;
    }
    // 10BASE-T1S triggers and decodes under one number: the pack's type-2 entry puts it in the
    // mode table, the type-1 trigger entry keeps it in the second list and the trigger list.
    const int32_t t1s = 0x4100514;
    // UART likewise.
    for (const int32_t both : {t1s, 0x41004E2}) {
        EXPECT_TRUE(realPackHolds(modes, both)) << both;
        EXPECT_TRUE(realPackHolds(second, both)) << both;
        EXPECT_TRUE(realPackHolds(capable, both)) << both;
    }
    for (size_t i = 0; i < modes.size(); ++i)
        if (modes[i] == t1s) {
            int32_t e[64] = {int32_t(i)};
            ASSERT_EQ(lib.paGetInfo(0, PA_INFO_MODE_ENTRY, e), 1);
            EXPECT_STREQ(reinterpret_cast<const char *>(e) + 4, "10BASE-T1S");
        }
    for (int32_t id : modes)
        EXPECT_TRUE(realPackHolds(second, id)) << id;
    // Each of them downloads: the trigger's capture selects it.
    EXPECT_EQ(lib.paSelectProtocol(0, 2760), 1);
    EXPECT_EQ(lib.paSelectProtocol(0, 0x41003E8), 1);
    EXPECT_EQ(lib.paSelectProtocol(0, t1s), 1);
}
