// Trigger blocks made again from the current record without a dialog on screen, and the
// protocol analyser's default trigger records.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestTrigDialogs.h"
#include "common/triggers/LaTrigRecord.h"

#include <QSignalSpy>

#include <cstring>

namespace {

// The three lists name the types that get a test dialog, by dialog family. A test that expects a
// dialog needs its type in one of them. Being listed does not mean that a rebuild opens the
// dialog: 17 and 41 are listed, yet they rebuild without one.
const std::vector<int> kLogicTypes = {2, 3, 5, 6};
const std::vector<int> kProtocolTypes = {8,  9,  11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28,
                                         29, 30, 31, 32, 33, 34, 35, 36, 39, 44, 45, 48, 49, 50};
const std::vector<int> kSimpleTypes = {10, 41, 42, 43};

// Each test marks the current record and block with known bytes, calls rebuildTrigBlocks or
// refreshTrigBlocks, and then looks at what was replaced, which instrument calls were recorded and
// which dialogs were built.
class TrigBlocks : public StandInCapture<::testing::Test>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        RegisterTestTrigDialogs(kLogicTypes, kProtocolTypes, kSimpleTypes);
        connect(true);
    }
    // The controller goes first, because it was built on the window that comes from the base
    // class, and the dialogs are unregistered only when no controller is left to ask for them.
    void TearDown() override
    {
        capture.reset();
        ClearTrigDialogs();
        StandInCapture::TearDown();
    }
    // Passing a null index list stands for having no instrument; the count stays 1 in both cases.
    // Both logs are emptied last, so that a test sees only what it triggers itself.
    void connect(bool instrument)
    {
        capture = std::make_unique<ZUV_LaCapture>(&window);
        int vm[1] = {1};
        capture->setVMIndex(instrument ? vm : nullptr, 1);
        standIn.reset();
        trigDialogLog().clear();
    }
    // The current record with a recognisable logic-analyser record and block.
    void MarkRecordAndBlock(uint32_t type)
    {
        // This reference leads to the controller's own record, so the marks are set in place. The
        // block is 7 bytes of 0xEE, a length that no block built in these tests has (they are 16,
        // 24, 304 or 412 bytes), so a renewed block is recognised by its size alone.
        jx::triggers::ClauseTrigRecord &t = capture->CurrentTrigger();
        t.trigType = type;
        std::memset(jx::triggers::LaRecordOf(t), 0x33, jx::triggers::kLaTrigRecordSize);
        capture->SetFwTrigBlock(std::vector<uint8_t>(7, 0xEE));
    }
    // True only while each byte still holds 0x33, so a single field written by the rebuild is
    // enough to make it false.
    bool LaRecordMarked() const
    {
        const auto *p = reinterpret_cast<const uint8_t *>(jx::triggers::LaRecordOf(capture->CurrentTrigger()));
        for (uint32_t i = 0; i < jx::triggers::kLaTrigRecordSize; ++i)
            if (p[i] != 0x33)
                return false;
        return true;
    }

    std::unique_ptr<ZUV_LaCapture> capture;
};

} // namespace

TEST_F(TrigBlocks, ExternalTriggerRebuildOnlySwitchesTriggerInputOn)
{
    MarkRecordAndBlock(7);
    capture->rebuildTrigBlocks();
    EXPECT_EQ(standIn.callsOf("paSetTrigIn"), (std::vector<std::string>{"paSetTrigIn(1,1)"}));
    EXPECT_TRUE(standIn.callsOf("paSelectProtocol").empty());
    EXPECT_TRUE(LaRecordMarked());
    EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(7, 0xEE));
}

TEST_F(TrigBlocks, ResetTypesRebuildAsFreeRunKeepingTheirType)
{
    for (uint32_t type : {0u, 17u, 41u, 43u, 18u, 51u, 52u}) {
        // A new controller for each type ensures that id 2730 and the single mode call come from
        // this rebuild and not from the type before.
        connect(true);
        MarkRecordAndBlock(type);
        capture->rebuildTrigBlocks();
        const auto *la = jx::triggers::LaRecordOf(capture->CurrentTrigger());
        EXPECT_EQ(la->finalLevels, 0xFFFF) << type;
        EXPECT_EQ(la->startLevels, 1) << type;
        EXPECT_EQ(la->levelIdMask[3], 1 << 3) << type;
        EXPECT_EQ(capture->CurrentTrigger().trigType, type);
        EXPECT_EQ(capture->FwTrigBlock().size(), 412u);
        EXPECT_EQ(capture->UniqueId(), 2730u);
        EXPECT_TRUE(trigDialogLog().built.empty()) << "no dialog for " << type;
        EXPECT_EQ(standIn.callsOf("paEnablePureLAMode"), (std::vector<std::string>{"paEnablePureLAMode(1,0)"}));
    }
}

TEST_F(TrigBlocks, ManualTriggerRebuildLeavesTheFinalLevelsEmpty)
{
    MarkRecordAndBlock(1);
    capture->rebuildTrigBlocks();
    // The only difference checked against the free-run reset is this field: 0 here, 0xFFFF there.
    // The start levels are 1 in both.
    EXPECT_EQ(jx::triggers::LaRecordOf(capture->CurrentTrigger())->finalLevels, 0);
    EXPECT_EQ(jx::triggers::LaRecordOf(capture->CurrentTrigger())->startLevels, 1);
}

TEST_F(TrigBlocks, I2sRebuildSelectsItsModeAndOnlyTheRefreshRenewsItsBlock)
{
    capture->setLaMode(2810); // already selected: the mode change does not discard the block
    MarkRecordAndBlock(10);
    capture->rebuildTrigBlocks();
    EXPECT_EQ(capture->UniqueId(), 2810u);
    EXPECT_TRUE(trigDialogLog().built.empty());
    EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(7, 0xEE));
    EXPECT_TRUE(LaRecordMarked());
    // The rebuild kept the marked 7 bytes; the refresh takes the block from the test dialog, which
    // here is 16 bytes holding the type number 10.
    capture->refreshTrigBlocks();
    EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(16, 10));
    EXPECT_EQ(capture->getTrigChannelList(), (QList<int>{8194}));
}

TEST_F(TrigBlocks, ParallelClauseRebuildSelectsMode400Only)
{
    // Selected beforehand so that the rebuild does not change the mode, which would discard the
    // marked block.
    capture->setLaMode(400);
    MarkRecordAndBlock(4);
    capture->rebuildTrigBlocks();
    EXPECT_EQ(capture->UniqueId(), 400u);
    EXPECT_TRUE(LaRecordMarked());
    EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(7, 0xEE));
}

TEST_F(TrigBlocks, WithoutAnInstrumentAProtocolRebuildBuildsEverythingAndCallsNothing)
{
    connect(false);
    MarkRecordAndBlock(14);
    QSignalSpy mapping(capture.get(), &ZUV_LaCapture::sig_UpdateMappingPort);
    capture->rebuildTrigBlocks();
    EXPECT_TRUE(standIn.calls().empty());
    EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(24, 14));
    EXPECT_EQ(capture->getTrigChannelList(), (QList<int>{14, 8193}));
    ASSERT_EQ(mapping.count(), 1);
    EXPECT_EQ(mapping[0][1].toStringList(), (QStringList{"SDA", "SCL"}));
    ASSERT_EQ(trigDialogLog().built.size(), 1u);
    // The count distinguishes a rebuilt dialog from one made for a default record, which gets 16
    // channels.
    EXPECT_EQ(trigDialogLog().built[0].channels, 0) << "rebuilt dialogs get no channels";
    EXPECT_FALSE(trigDialogLog().built[0].hadParent);
}

TEST_F(TrigBlocks, ProtocolRebuildWithAnInstrumentSwitchesTheLaModesOn)
{
    MarkRecordAndBlock(9);
    capture->rebuildTrigBlocks();
    EXPECT_EQ(capture->UniqueId(), 2740u);
    EXPECT_EQ(standIn.callsOf("paEnablePureLAMode"), (std::vector<std::string>{"paEnablePureLAMode(1,1)"}));
    EXPECT_EQ(standIn.callsOf("paSetPassCnt"), (std::vector<std::string>{"paSetPassCnt(1,0)"}));
    EXPECT_EQ(standIn.callsOf("paSetLAThresholdEx").size(), 4u) << "with the mode and after the rebuild";
}

TEST_F(TrigBlocks, LogicDialogRebuildSelectsTheTypesIdAndKeepsTheRecord)
{
    for (const auto &[type, id] : std::vector<std::pair<uint32_t, uint32_t>>{{2, 2730}, {3, 2730}, {5, 0x4100096}, {6, 3080}}) {
        connect(true);
        MarkRecordAndBlock(type);
        capture->rebuildTrigBlocks();
        EXPECT_EQ(capture->UniqueId(), id) << type;
        // The dialog is built from the record only to make the block. Had its settings been
        // written back, the 0x33 marks would be gone.
        EXPECT_TRUE(LaRecordMarked()) << "not read back from the dialog: " << type;
        EXPECT_EQ(capture->FwTrigBlock().size(), 412u);
        EXPECT_TRUE(capture->TrigStateMode(nullptr));
    }
}

TEST_F(TrigBlocks, TimeoutRefreshGivesTheRecordsFirst304Bytes)
{
    MarkRecordAndBlock(6);
    capture->refreshTrigBlocks();
    // Stops the test here if the size is wrong, because the comparison below reads 304 bytes from
    // the block.
    ASSERT_EQ(capture->FwTrigBlock().size(), 304u);
    const auto *la = reinterpret_cast<const uint8_t *>(jx::triggers::LaRecordOf(capture->CurrentTrigger()));
    EXPECT_EQ(std::memcmp(capture->FwTrigBlock().data(), la, 304), 0);
    // Here the dialog's settings do come back into the record: the test dialog leaves 0x4000 plus
    // its type, so 0x4006 for type 6. The rebuild of the same type leaves the record alone.
    EXPECT_EQ(jx::triggers::LaRecordOf(capture->CurrentTrigger())->levelIdMask[15], 0x4006) << "read back";
    EXPECT_TRUE(trigDialogLog().calls.contains("Reencode"));
    EXPECT_TRUE(standIn.calls().empty()) << "a refresh calls no instrument";
}

TEST_F(TrigBlocks, SeriesRefreshWithAnalogChannelsComputesAtTwoHundredFiftyMegahertz)
{
    // The model has to be set before connect, which builds a new controller on the window. The
    // analog mask 0x1 is the other half of the condition.
    window.model = 500;
    connect(true);
    capture->ApplyCaptureConfig(DeviceRamConfig(0xFF, 0x1));
    MarkRecordAndBlock(2);
    trigDialogLog().clear();
    capture->refreshTrigBlocks();
    EXPECT_TRUE(trigDialogLog().calls.contains("SetSampleRate(250000000)"));
    EXPECT_EQ(capture->CurrentTrigger().sampleRate, 250000000u);
    // The 250 MHz go to the dialog and the trigger record only; the controller itself stays at its
    // 100 MHz.
    EXPECT_EQ(capture->GetSampleRate(false), 100000000);
    EXPECT_EQ(capture->FwTrigBlock().size(), 412u);
}

TEST_F(TrigBlocks, TypesWithoutARefreshEntryKeepTheirBlock)
{
    for (uint32_t type : {0u, 3u, 21u, 45u}) {
        // Marked again for each type, since all of them share one controller.
        MarkRecordAndBlock(type);
        capture->refreshTrigBlocks();
        EXPECT_EQ(capture->FwTrigBlock(), std::vector<uint8_t>(7, 0xEE)) << type;
    }
}

TEST_F(TrigBlocks, DefaultRecordsOfTheProtocolAnalysersProtocols)
{
    const std::pair<int32_t, uint32_t> rows[] = {
        {2240, 9},   {2260, 14},  {2270, 45},  {2280, 8},   {2290, 31},  {2300, 29},        {2310, 10},
        {2320, 11},  {2330, 12},  {2340, 33},  {2350, 28},  {2360, 13},  {2390, 27},        {2400, 16},
        {2410, 22},  {2420, 24},  {2430, 25},  {2450, 30},  {2460, 32},  {2480, 34},        {2510, 35},
        {2520, 36},  {2530, 39},  {0x41004E2, 15}, {0x4100514, 48}, {0x4100578, 50}, {0x41005AA, 49}};
    for (const auto &[id, type] : rows) {
        trigDialogLog().clear();
        jx::triggers::ClauseTrigRecord record;
        // The fill makes leftovers visible: a field that the call does not write keeps 0x77 bytes
        // and fails its check.
        std::memset(&record, 0x77, sizeof record);
        const int32_t map[4] = {0, 1, 2, 3};
        ASSERT_EQ(MakeDefaultTrigRecord(&record, id, 57, 100000000, map, false, nullptr, 0), &record);
        EXPECT_EQ(record.trigType, type) << id;
        EXPECT_EQ(record.sampleRate, 100000000u) << "the rate is set again: " << id;
        EXPECT_EQ(record.captureFlags, 1u);
        ASSERT_EQ(trigDialogLog().built.size(), 1u) << id;
        EXPECT_EQ(trigDialogLog().built[0].channels, 16);
        // Id 2310 is the only row that maps to a simple dialog. Its default receives the second
        // number of the call, 57, which the test dialog stores in option 3.
        if (type == 10)
            EXPECT_EQ(record.options[3], 57) << "the simple dialog's default, with the arguments";
        else
            EXPECT_EQ(record.options[1], type) << "the protocol dialog's default";
    }
}

TEST_F(TrigBlocks, DefaultRecordOfAnUnknownProtocolAndOfNoRate)
{
    for (int64_t rate : {0ll, -5ll}) {
        jx::triggers::ClauseTrigRecord record;
        std::memset(&record, 0x77, sizeof record);
        MakeDefaultTrigRecord(&record, 9999, 0, rate, nullptr, false, nullptr, 0);
        jx::triggers::ClauseTrigRecord expected;
        // The whole record is compared as bytes, so the expected one is cleared first, including
        // possible padding. A rate of 0 or below is replaced by 200 MHz, and an unknown id leaves
        // the type at 0.
        std::memset(&expected, 0, sizeof expected);
        expected.sampleRate = 200000000;
        expected.captureFlags = 1;
        EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0) << rate;
    }
    // A known id without a rate or a channel map still gets its type, along with the same 200 MHz.
    jx::triggers::ClauseTrigRecord record;
    MakeDefaultTrigRecord(&record, 2240, 0, 0, nullptr, false, nullptr, 0);
    EXPECT_EQ(record.sampleRate, 200000000u);
    EXPECT_EQ(record.trigType, 9u);
}
