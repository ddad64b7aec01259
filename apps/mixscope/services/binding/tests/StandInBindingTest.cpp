// The binding against the stand-in "acqlinkx" run time, which records every call and answers
// from a script: what the program passes, in which order, and what it does with the answers.
#include "apps/mixscope/services/binding/tests/LoaderFixture.h"

#include "apps/mixscope/services/startup/StartupTrace.h"
#include "testing/acqlinkx/AcqlinkxControl.h"
#include "testing/python/RunPython.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace RL = RuntimeLibraryLoader;
using Calls = std::vector<std::string>;

namespace {

class StandInBinding : public LoaderFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.loaded()) << AcqlinkxStandIn().folder();
        RL::setLibraryFolder(QString::fromStdString(standIn.folder()));
    }

    void answer(const char *name, int32_t key, int64_t result) { standIn.setResult(name, key, result); }
    void bytes(const char *name, int32_t key, const void *data, int32_t length) { standIn.setBytes(name, key, data, length); }

    // A listed instrument: its name, USB generation and model id as the device list asks them.
    void instrument(int index, const char *name, int32_t usb, uint32_t model)
    {
        // The key packs the list index and the number of the question as 100 * index + question,
        // so the model id of instrument 1 is filed under 118. The length counts the name's end
        // mark.
        bytes("paDevGetModelInfo", 100 * index + 3, name, int32_t(std::strlen(name) + 1));
        answer("paDevGetModelInfo", 100 * index + 3, 1);
        bytes("paDevGetModelInfo", 100 * index + 5, &usb, 4);
        bytes("paDevGetModelInfo", 100 * index + 18, &model, 4);
    }

    // The run time initialises, and `count` instruments are listed.
    void runTimeWith(int count)
    {
        // Both initialisers are answered, so a test need not know which one the binding calls; for
        // the variant it is paInitExt.
        answer("paInit", -1, 1);
        answer("paInitExt", -1, 1);
        answer("paDevQueryCnt", -1, count);
    }

    // Calls other than the watchdog's.
    Calls withoutWatchdog() const
    {
        Calls out;
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // watchdog calls are dropped to keep the expected lists to the calls that matter.
        for (const std::string &c : standIn.calls())
            if (c.rfind("paSetWatchDog(", 0) != 0)
                out.push_back(c);
        return out;
    }

    AcqlinkxStandIn standIn;
};

} // namespace

TEST_F(StandInBinding, VariantIsPreferredInitialisedWithFourAndClosedAtUnload)
{
    // 0x5A5A is 23130, the argument expected of paInitExt below, which shows that the window
    // handle is what gets passed.
    RL::nativeWindowHandle = 0x5A5A;
    runTimeWith(0);
    ASSERT_TRUE(RL::load());
    EXPECT_TRUE(RL::isVariant());
    EXPECT_EQ(standIn.calls(), (Calls{"Init(4)", "paViewerMode(0)", "paInitExt(23130)", "paDevQueryCnt()"}));
    RL::unload();
    EXPECT_EQ(standIn.callsOf("Close"), Calls{"Close()"});
    EXPECT_EQ(standIn.calls().back(), "Close()");   // after paClose
    // The run time is closed first and the variant's own Close comes last, the reverse of Init
    // coming first at load.
    EXPECT_EQ(standIn.calls()[standIn.calls().size() - 2], "paClose()");
    // The handle outlives the test, so it is put back for the ones that follow.
    RL::nativeWindowHandle = 0;
}

TEST_F(StandInBinding, LoadOnABoundLibraryDoesNothing)
{
    runTimeWith(0);
    ASSERT_TRUE(RL::load());
    const size_t calls = standIn.calls().size();
    // A mark that a second load would lose if it cleared the table or prepared instruments again.
    RL::DeviceSlotTable[5] = 1;
    EXPECT_TRUE(RL::load());
    EXPECT_EQ(standIn.calls().size(), calls);
    EXPECT_EQ(RL::DeviceSlotTable[5], 1);
}

TEST_F(StandInBinding, WrappersForwardArgumentsAndResults)
{
    // Nothing is scripted yet, so the initialiser answers 0 and load() still succeeds: its result
    // speaks of the binding, not of the initialisation.
    ASSERT_TRUE(RL::load());
    answer("paSetSampleRate", 3, 1);
    // Too large for 32 bits, so an argument narrowed on its way would show in the recorded call.
    EXPECT_EQ(RL::paSetSampleRate(3, 123456789012ull), 1);
    EXPECT_EQ(RL::paSetSampleRate(4, 1), 0);
    // The result is wider than 32 bits too, so the wrapper must hand back all 64.
    answer("paReadThread", 2, 0x123456789Aull);
    EXPECT_EQ(RL::paReadThread(2, nullptr, 77, 1, -5), 0x123456789Aull);
    EXPECT_EQ(standIn.callsOf("paReadThread"), Calls{"paReadThread(2,0,77,1,-5)"});
    EXPECT_EQ(standIn.callsOf("paSetSampleRate"), (Calls{"paSetSampleRate(3,123456789012)", "paSetSampleRate(4,1)"}));
}

TEST_F(StandInBinding, EveryWrapperAnswersZeroAfterUnload)
{
    answer("paDevQueryCnt", -1, 7);
    answer("paRun", -1, 1);
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(RL::paRun(0), 1);
    RL::unload();
    // Clears the record, so that the last check covers only calls made after unload.
    standIn.reset();
    EXPECT_EQ(RL::paRun(0), 0);
    EXPECT_EQ(RL::paDevQueryCnt(), 0);
    EXPECT_FALSE(RL::selectProtocol(0, 300));
    // An empty record shows that the zeros came from the wrappers themselves and not from a
    // library still being called.
    EXPECT_TRUE(standIn.calls().empty());
}

TEST_F(StandInBinding, StartupPreparesEveryListedInstrumentInOrder)
{
    runTimeWith(2);
    instrument(0, "ZD403", 3, 403);
    instrument(1, "ZD404", 3, 404);
    answer("paConnectDev", -1, 1);
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(RL::realDeviceCount, 2);
    EXPECT_EQ(RL::CurrentModelFamily, 4);
    EXPECT_EQ(takenSlots(), 0);
    // Both instruments pass through slot 0 in turn: the first is disconnected before the second
    // connects, so only the list index, the second argument, changes from 0 to 1. The four
    // threshold calls come between the two selections.
    const Calls prepared = {
        "paConnectDev(0,0,4)", "paSelectProtocol(0,2240)", "paSetLAThresholdEx(0,3300,0)",
        "paSetLAThresholdEx(0,3300,1)", "paSetLAThresholdEx(0,3300,2)", "paSetLAThresholdEx(0,3300,3)",
        "paSelectProtocol(0,19)", "paDisConnectDev(0,0)",
        "paConnectDev(0,1,4)", "paSelectProtocol(0,2240)", "paSetLAThresholdEx(0,3300,0)",
        "paSetLAThresholdEx(0,3300,1)", "paSetLAThresholdEx(0,3300,2)", "paSetLAThresholdEx(0,3300,3)",
        "paSelectProtocol(0,19)", "paDisConnectDev(0,0)",
    };
    Calls tail;
    // Leaves out the initialisation and the listing, so that the comparison holds only what is
    // done to each instrument.
    for (const std::string &c : withoutWatchdog())
        if (c.rfind("paDevGetModelInfo", 0) != 0 && c != "Init(4)" && c.rfind("paViewerMode", 0) != 0
            && c.rfind("paInitExt", 0) != 0 && c != "paDevQueryCnt()")
            tail.push_back(c);
    EXPECT_EQ(tail, prepared);
    // Every selection runs with the watchdog held off.
    EXPECT_EQ(standIn.callsOf("paSetWatchDog").front(), "paSetWatchDog(0,0)");
    // Two instruments with two selections each make four, and each selection turns the watchdog
    // off and on again: 4 * 2 = 8.
    EXPECT_EQ(standIn.callsOf("paSetWatchDog").size(), 8u);
}

TEST_F(StandInBinding, FailedConnectionAtStartupLeavesTheSlotFree)
{
    runTimeWith(2);
    instrument(0, "ZD403", 3, 403);
    // The key is the slot, not the list index. Both attempts use slot 0, since the first failure
    // frees it, and so both fail.
    answer("paConnectDev", 0, 0);
    ASSERT_TRUE(RL::load());
    // One failed connection does not end the preparation; the next instrument is still tried.
    EXPECT_EQ(standIn.callsOf("paConnectDev"), (Calls{"paConnectDev(0,0,4)", "paConnectDev(0,1,4)"}));
    EXPECT_EQ(takenSlots(), 0);
    EXPECT_EQ(RL::realDeviceCount, 0);   // nothing was prepared
}

TEST_F(StandInBinding, InstrumentOnUsb2StopsStartupWithTheBox)
{
    runTimeWith(1);
    instrument(0, "ZD403", 2, 403);
    // The USB 2 instrument does not make load() fail; it leaves the count at 0 and shows the box.
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(RL::realDeviceCount, 0);
    EXPECT_TRUE(standIn.callsOf("paConnectDev").empty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.shown()[0].text, "This program can't start because the USB 2.0 port is connected, please change to "
                                       "a USB 3.0 port and try again. ");
}

TEST_F(StandInBinding, DemoModeAsksForTheViewerAndPreparesNothing)
{
    RL::setDemoModeQuery([] { return true; });
    // Three instruments are on offer, so the zeros below come from demo mode and not from an empty
    // list.
    runTimeWith(3);
    instrument(0, "ZD403", 3, 403);
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(standIn.callsOf("paViewerMode"), Calls{"paViewerMode(1)"});
    EXPECT_TRUE(standIn.callsOf("paDevQueryCnt").empty());
    EXPECT_TRUE(standIn.callsOf("paConnectDev").empty());
    EXPECT_EQ(RL::realDeviceCount, 0);
    // Counting again later gives 0 as well, though the scripted answer is still 3.
    EXPECT_EQ(RL::countDevices(), 0);
}

TEST_F(StandInBinding, ModelNamesAreCutToTheirField)
{
    // Loaded before any instrument is scripted, so start-up finds none and the listing below
    // starts from a plain state.
    ASSERT_TRUE(RL::load());
    answer("paDevQueryCnt", -1, 1);
    // The name field takes 16 bytes, so of these 40 characters 15 are kept and the last byte is
    // the end mark.
    const std::string longName(40, 'N');
    instrument(0, longName.c_str(), 3, 403);
    std::vector<char> identity(64, 'I');
    bytes("paDevGetModelInfo", 4, identity.data(), 64);
    bytes("paQueryDemoModel", 0, "DEMO-NAME-16CHAR", 16);   // no end marker within 16 bytes
    answer("paQueryDemoModel", 0, 403);
    // Start-up had no instrument to take the family from, so it is set by hand before the demo
    // models are counted.
    RL::CurrentModelFamily = 4;
    // One real instrument and one demo model: demo index 1 has no scripted answer, so it gives 0
    // and is not counted.
    ASSERT_EQ(RL::countAllDevices(), 2);

    PA_DEV_MODEL_INFO info[2] = {};
    ASSERT_TRUE(RL::readDeviceInfo(0, info[0], 4));
    EXPECT_EQ(std::string(info[0].modelName), std::string(15, 'N'));
    EXPECT_EQ(info[0].deviceIndex, 0);
    EXPECT_EQ(info[0].usbGeneration, 3);
    EXPECT_EQ(info[0].modelId, 403u);
    ASSERT_TRUE(RL::readDeviceInfo(1, info[1], 4));   // the demo model, after the real one
    EXPECT_EQ(std::string(info[1].modelName), "DEMO-NAME-16CHA");
    EXPECT_EQ(info[1].deviceIndex, -403);
    // A demo model has no identity, so the field must be empty and not hold that of the real
    // instrument.
    EXPECT_EQ(info[1].identity[0], 0);
    // Index 2 is one past the last entry and is refused.
    EXPECT_FALSE(RL::readDeviceInfo(2, info[1], 4));
}

TEST_F(StandInBinding, FailedConnectionFreesTheSlotAndRefusesItsRelease)
{
    ASSERT_TRUE(RL::load());
    int32_t slot = 7;
    EXPECT_FALSE(RL::connectSlot(slot, 0, 0, 4));
    // The caller's 7 is overwritten with -1 on failure, so a stale slot number can't be used or
    // released by mistake.
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(takenSlots(), 0);
    EXPECT_FALSE(RL::releaseSlot(slot, false));
    EXPECT_TRUE(standIn.callsOf("paDisConnectDev").empty());

    // A demo instrument whose model is refused is disconnected again.
    answer("paConnectDev", -1, 1);
    // List index -1 asks for a demo instrument. The connection now succeeds, but paSetDemoModel
    // has no scripted answer and gives 0, so the binding has to undo the connection and free the
    // slot.
    EXPECT_FALSE(RL::connectSlot(slot, -1, 999, 4));
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(takenSlots(), 0);
    EXPECT_EQ(standIn.callsOf("paDisConnectDev"), Calls{"paDisConnectDev(0,0)"});
}

TEST_F(StandInBinding, ThirtyTwoConnectionsFillTheTable)
{
    ASSERT_TRUE(RL::load());
    answer("paConnectDev", -1, 1);
    answer("paSetDemoModel", -1, 1);
    for (int i = 0; i < 32; ++i) {
        int32_t slot = -1;
        // Even turns connect a real instrument and odd ones a demo, so 16 of the 32 set a demo
        // model, the first of them in slot 1.
        ASSERT_TRUE(RL::connectSlot(slot, i % 2 ? -1 : i, 403, 4));
        EXPECT_EQ(slot, i);
    }
    int32_t slot = 5;
    EXPECT_FALSE(RL::connectSlot(slot, 0, 0, 4));
    EXPECT_EQ(slot, -1);
    // Still 32: with no free slot the 33rd request is refused before the run time is asked.
    EXPECT_EQ(standIn.callsOf("paConnectDev").size(), 32u);
    EXPECT_EQ(standIn.callsOf("paSetDemoModel").size(), 16u);
    EXPECT_EQ(standIn.callsOf("paSetDemoModel").front(), "paSetDemoModel(1,403,4)");

    answer("paDisConnectDev", -1, 1);
    EXPECT_TRUE(RL::releaseSlot(3, true));
    EXPECT_EQ(standIn.callsOf("paDisConnectDev").back(), "paDisConnectDev(3,1)");
    // The search starts from the bottom each time, so the gap at 3 is filled again.
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
    EXPECT_EQ(slot, 3);
}

TEST_F(StandInBinding, ReleaseOutsideTheTableTouchesNothing)
{
    ASSERT_TRUE(RL::load());
    // The last valid slot, next to the first invalid 32: an index clamped or off by one would
    // release it.
    RL::DeviceSlotTable[31] = 1;
    for (int32_t slot : {32, -1, 1000})
        EXPECT_FALSE(RL::releaseSlot(slot, false)) << slot;
    EXPECT_TRUE(standIn.callsOf("paDisConnectDev").empty());
    EXPECT_EQ(RL::DeviceSlotTable[31], 1);
}

// The id the run time is asked for, and whether the 8b/10b table follows.
TEST_F(StandInBinding, ProtocolIdsAreRemappedForFamilyThree)
{
    ASSERT_TRUE(RL::load());
    struct Case
    {
        int32_t family;
        uint32_t id;
        uint32_t asked;
        bool table;
    };
    // Under family 3, ids from 100 to 1299 gain 1000 (99 and 1300 stay), 6000 and 6500 lose 1000
    // (7000 stays), and 0x0210 in the upper half becomes 0x0310. The table follows the id asked
    // for, not the one given: 1000 under family 3 becomes 2000 and brings the table, while 1000
    // under family 4 stays and does not.
    const Case cases[] = {
        {3, 150, 1150, false},        {3, 100, 1100, false},       {3, 1299, 2299, false},
        {3, 1300, 1300, false},       {3, 99, 99, false},          {3, 0x021000AB, 0x031000AB, false},
        {3, 0x0310FFFF, 0x0310FFFF, false}, {3, 0x0311000, 0x0311000, false}, {3, 6500, 5500, false},
        {3, 6000, 5000, false},       {3, 7000, 7000, false},      {3, 19, 19, false},
        {3, 1000, 2000, true},        {3, 0x0210044C, 0x0310044C, false},
        {4, 2000, 2000, true},        {4, 0x0210044C, 0x0210044C, true}, {4, 1000, 1000, false},
        {4, 150, 150, false},
    };
    for (const Case &c : cases) {
        standIn.reset();
        RL::CurrentModelFamily = c.family;
        // paSelectProtocol has no scripted answer and gives 0, so the cases also show that the
        // table is written whatever the selection answered.
        RL::selectProtocol(2, c.id);
        const Calls expected = c.table ? Calls{"paSelectProtocol(2," + std::to_string(c.asked) + ")", "paWrite(2,p,4120)"}
                                       : Calls{"paSelectProtocol(2," + std::to_string(c.asked) + ")"};
        EXPECT_EQ(withoutWatchdog(), expected) << "family " << c.family << " id " << c.id;
    }
}

TEST_F(StandInBinding, EverySelectionFormRemapsAndHoldsTheWatchdog)
{
    ASSERT_TRUE(RL::load());
    standIn.reset();
    RL::CurrentModelFamily = 3;
    answer("paSelectProtocolEx", 1, 1);
    EXPECT_TRUE(RL::selectProtocolEx(1, 150, 500000000ull, 2));
    // The unscripted call answers 0, so this form fails; the watchdog must come back on all the
    // same, as the last recorded call shows.
    EXPECT_FALSE(RL::selectProtocolOC(1, 6100, 4000000000ull, 1, 1));
    EXPECT_EQ(standIn.calls(), (Calls{"paSetWatchDog(1,0)", "paSelectProtocolEx(1,1150,500000000,2)", "paSetWatchDog(1,1)",
                                      "paSetWatchDog(1,0)", "paSelectProtocolOC(1,5100,4000000000,1,1)",
                                      "paSetWatchDog(1,1)"}));
}

TEST_F(StandInBinding, FirmwareInformationHalves)
{
    ASSERT_TRUE(RL::load());
    // Builds one 512-byte half whose first eight words hold the tag. `first` replaces word 0, and
    // damagedWord picks one word to spoil, -1 meaning none.
    auto half = [](uint32_t first, int damagedWord) {
        std::vector<uint8_t> h(512, 0x33);
        for (int i = 0; i < 8; ++i) {
            const uint32_t w = i == damagedWord ? 0x12345678u : (i == 0 ? first : LA_FW_INFO::kTag);
            std::memcpy(h.data() + 4 * i, &w, 4);
        }
        return h;
    };
    struct Case
    {
        const char *what;
        std::vector<uint8_t> first, second;
        bool valid;
    };
    // The second half stands in only when word 0 of the first is wrong. Damage further in, as at
    // word 5, does not bring it in, and the block is refused although the second half is whole.
    const Case cases[] = {
        {"both whole", half(LA_FW_INFO::kTag, -1), half(LA_FW_INFO::kTag, -1), true},
        {"first damaged at word 0", half(0, -1), half(LA_FW_INFO::kTag, -1), true},
        {"first damaged at word 5, no copy", half(LA_FW_INFO::kTag, 5), half(LA_FW_INFO::kTag, -1), false},
        {"both damaged", half(0, -1), half(LA_FW_INFO::kTag, 3), false},
        {"nothing written", {}, {}, false},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> block = c.first;
        block.insert(block.end(), c.second.begin(), c.second.end());
        bytes("laReadFWInfo", 6, block.data(), int32_t(block.size()));
        LA_FW_INFO info;
        // Filled with a byte that can't make up the tag, so that leftovers in the buffer never
        // pass for valid information when nothing is written.
        std::memset(info.bytes, 0xEE, sizeof info.bytes);
        EXPECT_EQ(RL::readFirmwareInfo(6, info), c.valid) << c.what;
    }
    EXPECT_EQ(standIn.callsOf("laReadFWInfo").front(), "laReadFWInfo(6,p,1024)");
}

TEST_F(StandInBinding, StartupTraceHoldsTheBindingSteps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("SystemLog.txt");
    StartupTrace trace(path);
    StartupTrace::setCurrent(&trace);
    runTimeWith(2);
    instrument(0, "ZD403", 3, 403);
    answer("paConnectDev", -1, 1);
    const bool loaded = RL::load();
    // Cleared before the assertion, which may leave the function: the trace is a local, and the
    // current pointer must not outlive it.
    StartupTrace::setCurrent(nullptr);
    ASSERT_TRUE(loaded);

    // The trace file is scrambled, so the script decodes it with the key and chain start the
    // program itself uses.
    const jxtest::PythonRun reader = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/services/startup/tests/decode_startup_trace.py"),
        {path, QString::fromLatin1(StartupTrace::kScramblerKey), QString::number(StartupTrace::kChainStart)});
    ASSERT_TRUE(reader.ok()) << reader;
    QByteArray expected = "File 2 2198\r\nFile 2 2222\r\nFile 2 2407\r\nFile 2 2413\r\nFile 2 2416\r\n"
                          "File 2 2427\r\nFile 2 2444\r\n";
    // Each listed instrument adds the same four steps, so two of them bring the trace to 7 + 8 =
    // 15 lines.
    for (int i = 0; i < 2; ++i)
        expected += "File 2 2448\r\nFile 2 2451\r\nFile 2 2464\r\nFile 2 2469\r\n";
    EXPECT_EQ(reader.out, expected);
}
