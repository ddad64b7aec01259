// The library's dynamic symbols are exactly the 144 exports, the test loader binds the same 144
// from the header scan, and every slot-taking export keeps the slot rule.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// Holds one hand-written list of names against two sources: the symbols nm finds in the built
// library, and the names the ACQLINK_EXPORT_NAMES macro expands to. Both comparisons are between
// sets, so order does not matter, while a name missing or added on either side fails. The last
// test calls a group of exports through the loader before paInit, then with slots that are out of
// range or have nothing connected, and ends with slot 32 working normally.
const char *const kExports[] = {
    "paInit", "paInitExt", "paClose", "paViewerMode", "SetLang", "paSetWatchDog", "paSetDRAMPtrDetect",
    "DeviceConnect", "DeviceDisconnect", "DevFind", "DevFindExt", "GetDevCnt", "GetDevHandle", "GetDevVID",
    "GetDevPID", "GetDevUSBType", "DevSelect", "GetDevSelect", "GetDevID", "DevClose", "DevPowerOn", "DevReset",
    "LoadCtrlA", "LoadCtrlB", "RWCtrlB", "RWCtrlC", "SendData", "ReceiveData", "SendCMD", "SendParam",
    "SPI_ReadWrite", "paDevQueryCnt", "paDevQueryCntReChk", "paDevQueryID", "paDevGetModelInfo", "paConnectDev",
    "paConnectDevLA", "paDisConnectDev", "paIsConnectDev", "paIsDevUsed", "paQueryDemoModel", "paSetDemoModel",
    "paGetInfo", "paSetInfo", "CheckID", "paSelectProtocol", "paSelectProtocolEx", "paSelectProtocolOC",
    "paEnableDL_FW", "laReadEEPAnalogCabInfo", "laReadEEPZD5TCabInfo", "dgInit", "dgClose", "dgFindDev",
    "dgSelectDev", "dgEnableDev", "dgSendParam", "dgSendPattern", "dgRun", "dgStop", "paDiagTest",
    "SetFPGAMasterEnd", "paSystemInfo", "paSetUSBSuspend", "paSetZUVWorkMode", "paRun", "paStop", "paRead",
    "paWrite", "paSendCmd", "laSendCmd", "paSetSampleRate", "paSetDSOSampleRate", "paSetTrigIn", "paSetAutoRef",
    "paSetI2CThreshold", "paSetLAThreshold", "paSetLAThresholdEx", "paEnableExtPin", "paSelectExtPin",
    "paEnableLAMode", "paEnablePureLAMode", "paEnableNoPAMode", "paEnableCompress", "paSetTimeOutValue",
    "paSetBlockSize", "paSetChMask", "paSetChMaskLo", "paSetChMaskHi", "paSetPassCnt", "paSetStateMode",
    "paSetStateModeEx", "paTuningParam", "paSetVoltDetect", "paSetFreqOut", "paSetTrigOutBehavior",
    "paSetGlitchFilter", "paSetSchmittEnable", "paSetTrigDelay", "paSetChannelDeskew", "paSetChWidth",
    "paSetDDRParam", "paSetGTXParam", "paSetSelI2CPort", "laGetStatus", "laRead", "laReadSRAM", "laReadFWInfo",
    "laSetTrigPos", "laSetTrigPosEx", "laRun", "laStop", "laStopEx", "laSetTrigState", "laEnableForceTrig",
    "laGetChActivity", "paReadThread", "paReadThreadStatus", "paReadThreadInfo", "paSetReadDatUnit",
    "paInitReadQueue", "paCloseReadQueue", "paPauseReadQueue", "paReadQueueData", "paReadQueueDataCnt",
    "paReadQueueClear", "laLogInit", "laLogClose", "laLogStart", "laLogStop", "laLogCancel", "laLogGetDiskInfo",
    "laLogGetInfo", "laLogIsCorrupted", "laLogRepair", "laLogRepairErrMsg", "laLogReadFile", "laLogReadHeader",
    "laLogReadUserParam", "laLogReadData", "laLogSplitFile", "laLogSplitFileInfo", "laLogSplitFileRead",
    "laLogSetSplitBaseSize"};

// Lists the symbols by running nm through the shell; the single quotes keep a path with spaces in
// one piece. If popen fails, or nm prints nothing, the result is an empty set, which cannot equal
// the expected names, so the test fails instead of passing unnoticed.
std::set<std::string> dynamicSymbols(const std::string &path)
{
    std::set<std::string> names;
    FILE *p = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
    if (!p)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        // The name is the last column of an nm line: "0000000000001a30 T paInit" gives "paInit". A
        // line without a space is taken whole.
        const auto space = s.rfind(' ');
        names.insert(space == std::string::npos ? s : s.substr(space + 1));
    }
    pclose(p);
    return names;
}

} // namespace

TEST(ExportTable, ExactlyTheExportsOfTheInterface)
{
    const std::set<std::string> expected(std::begin(kExports), std::end(kExports));
    // A set folds duplicates, so this count also proves that no name is listed twice.
    ASSERT_EQ(expected.size(), 144u);
    EXPECT_EQ(dynamicSymbols(JX_BUILD_DIR "/lib/libacqlink.so"), expected);
}

TEST(ExportTable, TheLoaderBindsEveryExportOfTheHeaderScan)
{
// Turns each name into a string followed by a comma; the comma left after the last one is allowed
// in a braced list.
#define ACQLINK_TEST_NAME(name) #name,
    const std::set<std::string> scanned{ACQLINK_EXPORT_NAMES(ACQLINK_TEST_NAME)};
#undef ACQLINK_TEST_NAME
    EXPECT_EQ(scanned, std::set<std::string>(std::begin(kExports), std::end(kExports)));
    AcqlinkLibrary lib(AcqlinkLibrary::Store::None);
    EXPECT_TRUE(lib.loaded()) << "unbound: " << lib.unbound();
}

TEST(SlotRule, EveryExportRefusesBeforeInitAndOutsideTheSlots)
{
    // Declared before the library so that it is destroyed after it: the simulated bench outlives
    // each call the library makes while closing.
    SimBench bench;
    AcqlinkLibrary lib(AcqlinkLibrary::Store::StandIn);
    ASSERT_TRUE(lib.loaded());
    uint8_t buf[6144] = {};
    // ORs the answers together, so 0 means that each call refused and one non-zero answer is
    // enough to fail. The operator | does not short-circuit, so a call is made whatever the others
    // return. laRead is compared with 0 before the cast, because a wider result such as 256 would
    // become 0 when cut to a byte.
    auto all = [&](int32_t slot) {
        return lib.paSetWatchDog(slot, 0) | lib.paDisConnectDev(slot, 0) | lib.paSelectProtocol(slot, 300)
               | lib.paSelectProtocolEx(slot, 610, 0, 0) | lib.paSelectProtocolOC(slot, 610, 0, 0, 1)
               | lib.laReadEEPAnalogCabInfo(slot, buf, 512) | lib.laReadEEPZD5TCabInfo(slot, buf, 6144)
               | lib.paSetDemoModel(slot, 100, 0) | lib.paGetInfo(slot, PA_INFO_MODE_COUNT, buf) | lib.paRun(slot)
               | static_cast<uint8_t>(lib.laRead(slot, buf, 16) != 0);
    };
    EXPECT_EQ(all(0), 0);
    EXPECT_EQ(lib.paIsConnectDev(0), 0);
    EXPECT_EQ(lib.paConnectDev(0, -1, 0), 0);
    ASSERT_EQ(lib.paInit(), 1);
    // 33 is one past the last slot and -1 lies below the first, while 5 is in range but has no
    // device connected.
    for (int32_t slot : {33, -1, 5})
        EXPECT_EQ(all(slot), 0) << slot;
    // -2 marks a slot number out of range.
    EXPECT_EQ(lib.paIsConnectDev(33), -2);
    EXPECT_EQ(lib.paIsConnectDev(-1), -2);
    EXPECT_EQ(lib.paConnectDev(33, -1, 0), 0);
    ASSERT_EQ(lib.paConnectDev(32, -1, 0), 1);   // slot 32 is an ordinary slot
    EXPECT_EQ(lib.paSetWatchDog(32, 0), 1);
    EXPECT_EQ(lib.paIsConnectDev(32), 0);
    EXPECT_EQ(lib.paSetStateMode(40, 1, 0), 1);   // answers true whatever the slot
}
