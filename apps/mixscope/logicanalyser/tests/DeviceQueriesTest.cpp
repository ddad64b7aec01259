// The base's device rules, with paGetInfo answered by the stand-in run time.
#include "apps/mixscope/logicanalyser/tests/StandInWindowFixture.h"

#include "testing/subwindow/RecordingToolBar.h"

#include <QLabel>

#include <string>

using DeviceQueries = StandInWindow;
using Calls = std::vector<std::string>;

TEST(SampleRateCode, BandsAndTheMegahertzRule)
{
    struct Case { qint64 rate; int code; };
    const Case cases[] = {
        {0, 200},          {199999999, 200},   {200000000, 200},   {500000000, 500},
        {2000000000, 2000}, {2000000001, 2000}, {2400000000, 2000}, {2400000001, 2400},
        {4000000000, 4000}, {4000000001, 4000}, {4800000000, 4000}, {4800000001, 4800},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VirtualSubWindow::SampleRateCode(c.rate), c.code) << c.rate;
}

TEST_F(DeviceQueries, ParamDeviceSampleRateFromTheChannelAnswer)
{
    struct Case { int v; int wide; bool ok; int config; qint64 rate; int maxCh; int step; };
    // A negative answer means a fixed count, so -8 gives 8 channels in steps of 8. A positive one
    // is the maximum with step 2, and the wide flag doubles 16 to 32 without changing the step.
    // Config 21 raises the step to 8 only in the 2000 band. A zero answer or a failed read falls
    // back to 16 and 16.
    const Case cases[] = {
        {-8, 0, true, 0, 100000000, 8, 8},          // fixed channel count
        {16, 0, true, 0, 100000000, 16, 2},
        {16, 1, true, 0, 100000000, 32, 2},         // double width
        {16, 0, true, 21, 2000000001, 16, 8},       // config 21 at the 2000 band
        {16, 0, true, 21, 1000000000, 16, 2},       // config 21 below it
        {0, 0, true, 0, 100000000, 16, 16},         // no answer word
        {32, 0, false, 0, 100000000, 16, 16},       // a failed read
    };
    for (const Case &c : cases) {
        // Item 10 carries the channel word and item 25 the wide flag. In the last case item 10
        // still answers 32, but the failure of item 25 alone forces the fallback.
        info(10, {c.v});
        if (c.ok)
            info(25, {c.wide});
        else
            noInfo(25);
        // Starting from -1 exposes an output that the call doesn't write.
        int maxCh = -1, step = -1;
        window->ParamDeviceSampleRate(c.config, c.rate, &maxCh, &step, 0);
        EXPECT_EQ(maxCh, c.maxCh) << c.v << " " << c.config << " " << c.rate;
        EXPECT_EQ(step, c.step) << c.v << " " << c.config << " " << c.rate;
    }
    EXPECT_EQ(standIn.callsOf("paGetInfo").front(), "paGetInfo(0,10,p)");
}

TEST(TriggerTypes, EmptyListSupportsOnlyTheAlwaysTypes)
{
    // The flags are all set, so a refusal can come only from the empty list. The range runs past
    // both ends of the known types.
    for (int type = -1; type <= 60; ++type) {
        const bool always = type == 0 || type == 1 || type == 2 || type == 3 || type == 5 || type == 6 ||
                            type == 7 || type == 41 || type == 43;
        EXPECT_EQ(VirtualSubWindow::IsTriggerTypeSupported({}, type, 0xFF), always) << type;
    }
}

TEST(TriggerTypes, EachProtocolTypeByItsIdOrTheIdMinus500)
{
    struct Case { int type; int id; int flags; };
    // Each row is type, protocol id and needed flags. Types 24 and 36 are the only ones here with
    // a flag, 0x10 and 0x20.
    const Case cases[] = {
        {8, 2780, 0}, {9, 2740, 0}, {10, 2810, 0}, {11, 2820, 0}, {12, 2830, 0}, {13, 2860, 0},
        {14, 2760, 0}, {15, 0x41004E2, 0}, {16, 2900, 0}, {17, 3060, 0}, {18, 3050, 0}, {21, 3070, 0},
        {22, 2910, 0}, {23, 2880, 0}, {24, 2920, 0x10}, {25, 2930, 0}, {26, 2940, 0}, {27, 2890, 0},
        {28, 2850, 0}, {29, 2800, 0}, {30, 2950, 0}, {31, 2790, 0}, {32, 2960, 0}, {33, 2840, 0},
        {34, 2980, 0}, {35, 3010, 0}, {36, 3020, 0x20}, {39, 3030, 0}, {42, 0x4100064, 0},
        {44, 0x41003E8, 0}, {45, 2770, 0}, {48, 0x4100514, 0}, {49, 0x41005AA, 0}, {50, 0x4100578, 0},
        {52, 0x410060E, 0},
    };
    QList<int> all;
    for (const Case &c : cases)
        all << c.id;
    for (const Case &c : cases) {
        EXPECT_TRUE(VirtualSubWindow::IsTriggerTypeSupported({c.id}, c.type, c.flags)) << c.type;
        // The lower id counts as well: type 8 is supported by 2780 or by 2280. An id that is off
        // by one must not match.
        EXPECT_TRUE(VirtualSubWindow::IsTriggerTypeSupported({c.id - 500}, c.type, c.flags)) << c.type;
        EXPECT_FALSE(VirtualSubWindow::IsTriggerTypeSupported({c.id + 1}, c.type, c.flags)) << c.type;
        if (c.flags) {   // the flag-gated types need their flag even with the id listed
            EXPECT_FALSE(VirtualSubWindow::IsTriggerTypeSupported({c.id}, c.type, 0)) << c.type;
        }
    }
    // These types have no rule, so they are refused even with each id from the table listed and
    // the flags set.
    for (int type : {4, 19, 20, 37, 38, 40, 46, 47, 51, 53, 99})
        EXPECT_FALSE(VirtualSubWindow::IsTriggerTypeSupported(all, type, 0xFF)) << type;
}

TEST_F(DeviceQueries, SelectProtocolNeedsTheOptionBit)
{
    // The second word of item 29 is 0, so the option bit is off. At 1 GHz the counts 16, 33 and
    // 128 would pass the channel rule, so the refusal comes from the bit. A failed read counts as
    // no option.
    for (int channels : {0, 16, 33, 128}) {
        info(29, {2730, 0});
        EXPECT_FALSE(window->SelectProtocol(2730, 1000000000, channels)) << channels;
        noInfo(29);
        EXPECT_FALSE(window->SelectProtocol(2730, 1000000000, channels)) << channels;
    }
    // With the bit: more channels than 32 over the rate's multiple of its trigger clock.
    info(29, {2730, 1});
    EXPECT_FALSE(window->SelectProtocol(2730, 1000000000, 8));   // 1 GHz / 250 MHz = 4: 32 / 4 = 8
    EXPECT_TRUE(window->SelectProtocol(2730, 1000000000, 9));
    EXPECT_TRUE(window->SelectProtocol(2730, 0, 33));            // a rate below its clock counts as 1
}

TEST_F(DeviceQueries, AppendMemoryDepthsFromTheBufferUnit)
{
    info(19, {4096});
    // This stores the unit in static state that AppendMemoryDepths uses below, so it has to
    // succeed first.
    ASSERT_TRUE(VirtualSubWindow::ReadBufferUnit(0));
    ASSERT_EQ(VirtualSubWindow::BufferUnit(), 4096);
    struct Case { int config; qint64 rate; int reserve; int limit; bool second; QList<int> expected; };
    // The first depth is (4096 - 8 - reserve) / ratio and the second uses twice the unit. With
    // ratio 4 that is 4088 / 4 = 1022 and 8184 / 4 = 2046. With ratio 8 the second is 8184 / 8 =
    // 1023. A limit of -1 means none; 1500 cuts the 2046 down and 3000 changes nothing.
    const Case cases[] = {
        {0, 100000000, 0, -1, false, {4088}},
        {0, 100000000, 8, -1, true, {4080, 8176}},
        {0, 1000000000, 0, -1, true, {1022, 2046}},       // ratio 4
        {0, 1000000000, 0, 1500, true, {1022, 1500}},     // the limit is smaller
        {0, 1000000000, 0, 3000, true, {1022, 2046}},     // the limit is larger
        {21, 2000000000, 0, -1, true, {1023}},            // config 21 at 2 GHz: only the second (ratio 8)
        {21, 1000000000, 0, -1, false, {1022}},
        {0, 0, 0, -1, false, {4088}},                     // no rate: the ratio counts as 1
    };
    for (const Case &c : cases) {
        // The call appends to what the list holds, so each case needs a fresh one.
        QList<int> list;
        VirtualSubWindow::AppendMemoryDepths(c.config, c.rate, &list, c.reserve, c.limit, c.second);
        EXPECT_EQ(list, c.expected) << c.config << " " << c.rate << " " << c.limit;
    }
    // The unit is static and outlives this window, so 4096 is replaced before other tests run.
    info(19, {256});
    VirtualSubWindow::ReadBufferUnit(0);
}

TEST_F(DeviceQueries, MaxSampleRateWithClockModeThree)
{
    // Item 9 counts in steps of 100 MHz, so 16 means 1.6 GHz. Clock mode 3 caps that at 1 GHz,
    // while 8 gives 800 MHz and stays under the cap. Without an answer the rate is 200 MHz.
    info(9, {16});
    EXPECT_EQ(window->GetMaxSampleRate(3, 0), 1000000000);
    EXPECT_EQ(window->GetMaxSampleRate(-1, 0), 1600000000);
    info(9, {8});
    EXPECT_EQ(window->GetMaxSampleRate(3, 0), 800000000);
    noInfo(9);
    EXPECT_EQ(window->GetMaxSampleRate(3, 0), 200000000);
}

TEST_F(DeviceQueries, SimpleItemsAndTheirFallbacks)
{
    // Failed reads give usable defaults: one port, 16 channels per port, no memory, no flags and
    // model 403.
    for (int item : {6, 7, 8, 13, 18})
        noInfo(item);
    EXPECT_EQ(window->GetPortCount(), 1);
    EXPECT_EQ(window->GetChannelsPerPort(), 16);
    EXPECT_EQ(window->GetMemorySize(), 0);
    EXPECT_EQ(window->GetModelFlags(), 0);
    EXPECT_EQ(window->GetModelId(), 403);
    // The override stands in while item 18 can't be read. Once the run time answers 302 below,
    // that answer wins over 415.
    window->SetModelIdOverride(415);
    EXPECT_EQ(window->GetModelId(), 415);
    info(6, {4});
    info(7, {32});
    info(8, {8192});
    info(13, {0x44});
    info(18, {302});
    EXPECT_EQ(window->GetPortCount(), 4);
    EXPECT_EQ(window->GetChannelsPerPort(), 32);
    // The cap of 0xFA000000 bytes equals 4000 MiB. Item 8 is in MiB, so 8192 lies above it, while
    // 512 is simply shifted left by 20.
    EXPECT_EQ(window->GetMemorySize(), 0xFA000000LL);   // 8 GiB is capped
    EXPECT_EQ(window->GetModelFlags(), 0x44);
    EXPECT_EQ(window->GetModelId(), 302);
    // The function takes no argument, yet its result follows the model: 302 has no RGMII in the
    // name and 403 has.
    EXPECT_EQ(MiiProtocolDisplayName(), "MII/RMII");
    info(18, {403});
    EXPECT_EQ(window->GetModelId(), 403);
    EXPECT_EQ(MiiProtocolDisplayName(), "MII/RMII/RGMII");
    info(8, {512});
    EXPECT_EQ(window->GetMemorySize(), 512LL << 20);
}

TEST(ModelTable, NamesFromTheSharedModelRows)
{
    EXPECT_TRUE(VirtualSubWindow::IsKnownModel(403));
    EXPECT_FALSE(VirtualSubWindow::IsKnownModel(99));
    EXPECT_FALSE(VirtualSubWindow::IsKnownModel(999));
    // Only the number at the end of the name is compared. A number without a row gives an empty
    // name.
    EXPECT_TRUE(VirtualSubWindow::ModelName(403).endsWith(" 403"));
    EXPECT_TRUE(VirtualSubWindow::ModelName(999).isEmpty());
}

TEST(TimingBlock, ValuesMoveByFourInTheirBand)
{
    // The block is 4 leading bytes and 11 entries of 16 bytes, 180 in all. Filling each byte with
    // its own index makes the low byte of a value equal to its offset.
    uint8_t src[180], dst[180];
    for (int i = 0; i < 180; ++i)
        src[i] = uint8_t(i);
    auto value = [](const uint8_t *b, int entry, int off) {
        uint32_t v;
        // memcpy reads the word without asking for any alignment of the byte array.
        std::memcpy(&v, b + 4 + 16 * entry + off, 4);
        return v;
    };
    // Entry 0 value 0 has low byte 4 (bytes 4..7); entry 2 value 8 has low byte 44.
    VirtualSubWindow::AdjustTimingBlock(dst, src, 2000000000, false, true);
    EXPECT_EQ(value(dst, 0, 0), value(src, 0, 0) - 4);
    VirtualSubWindow::AdjustTimingBlock(dst, src, 1000000000, true, true);
    // The value is back to the source, so each call starts again from src and the earlier
    // subtraction doesn't add up in dst.
    EXPECT_EQ(value(dst, 0, 0), value(src, 0, 0));       // narrow band starts at 36
    EXPECT_EQ(value(dst, 2, 8), value(src, 2, 8) - 4);   // low byte 44
    // With both flags false at 1 GHz the block is only copied.
    VirtualSubWindow::AdjustTimingBlock(dst, src, 1000000000, false, false);
    EXPECT_EQ(std::memcmp(dst, src, 180), 0);
    EXPECT_EQ(dst[0], 0);   // the four leading bytes are copied only
}

TEST(ChannelGroups, ShiftByTheRateMultiple)
{
    // The shift is 4 less the base-2 logarithm of the rate's multiple of 250 MHz. Multiples 1, 2,
    // 4 and 8 give 4, 3, 2 and 1, and rates below the clock, 0 included, count as 1.
    EXPECT_EQ(VirtualSubWindow::ChannelGroupShift(100000000), 4);
    EXPECT_EQ(VirtualSubWindow::ChannelGroupShift(500000000), 3);    // 2 x 250 MHz
    EXPECT_EQ(VirtualSubWindow::ChannelGroupShift(1000000000), 2);   // 4 x
    EXPECT_EQ(VirtualSubWindow::ChannelGroupShift(2000000000), 1);   // 8 x
    EXPECT_EQ(VirtualSubWindow::ChannelGroupShift(0), 4);
}

TEST_F(DeviceQueries, ModelValueListTakesTheSixthWordOfEachEntry)
{
    info(20, {3});
    info(21, {0, 1, 2, 3, 4, 77});
    EXPECT_EQ(window->ReadModelValueList(), (QList<int>{77, 77, 77}));
    // The argument picks the source: true reads the count from item 1 and the entries from item 2,
    // while false depends on item 16, whose failure gives an empty list.
    info(1, {2});
    info(2, {0, 0, 0, 0, 0, 2730});
    EXPECT_EQ(window->ReadProtocolList(true), (QList<int>{2730, 2730}));
    noInfo(16);
    EXPECT_TRUE(window->ReadProtocolList(false).isEmpty());
}

TEST_F(DeviceQueries, DemoDeviceBlinksAndLeavesTheStateLabelAlone)
{
    QLabel *state = window->StateLabel();
    QLabel *infoLabel = window->InfoLabel();
    window->ShowDeviceState(false, false, 0);
    EXPECT_EQ(state->text(), "Device not found");
    EXPECT_TRUE(infoLabel->text().startsWith("Demo mode-"));
    const QString purple = "border:1px solid grey; border-radius: 5px;background:rgb(163, 73, 164);";
    const QString orange = "border:1px solid grey; border-radius: 5px;background:rgb(255, 204, 153);";
    EXPECT_EQ(infoLabel->styleSheet(), purple);
    // A marker text shows whether the later calls write to the label.
    state->setText("untouched");
    QStringList seen;
    // The first call above left purple, so the repeats begin with orange and change the colour on
    // each call.
    for (int i = 0; i < 4; ++i) {
        window->ShowDeviceState(false, false, 0);
        seen << infoLabel->styleSheet();
    }
    EXPECT_EQ(seen, (QStringList{orange, purple, orange, purple}));
    EXPECT_EQ(state->text(), "untouched");
    window->ShowDeviceState(false, true, 0);   // forced: shown again
    EXPECT_EQ(state->text(), "Device not found");
}

// A demo device is in no device list: its model name is what the run time calls the model in
// the window's slot.
TEST_F(DeviceQueries, ADemoDeviceIsNamedAfterTheModelInItsSlot)
{
    // Item 3 holds the model name; the closing null is sent with it.
    const char name[] = "ZUV-4016";
    infoBytes(3, name, sizeof name);
    window->ShowDeviceState(false, true, 0);
    EXPECT_EQ(window->InfoLabel()->text(), QStringLiteral("Demo mode-ZUV-4016"));
    EXPECT_EQ(window->StateLabel()->text(), "Device not found");
}

TEST_F(DeviceQueries, RealDeviceShowsItsIdentityAndItsLoss)
{
    window->SetSerialNumber(0, "A1B2C3");
    window->SetUsbGeneration(3);
    window->ShowDeviceState(true, false, 0);
    EXPECT_EQ(window->StateLabel()->text(), "Connected");
    EXPECT_EQ(window->InfoLabel()->text(), "SN:A1B2C3 (USB 3.0)");
    EXPECT_EQ(window->InfoLabel()->styleSheet(), "border:1px solid grey; border-radius: 5px;");
    // The window was connected just before, so this counts as a loss, with its own text and
    // dashes. A window that never had a device says "Device not found" instead.
    window->ShowDeviceState(false, false, 0);
    EXPECT_EQ(window->StateLabel()->text(), "Disconnected");
    EXPECT_EQ(window->InfoLabel()->text(), "------");
}

TEST_F(DeviceQueries, DemoCaptureShowsTheBoxOnceNotOnRepeats)
{
    bool enabled = false;
    // Keeps the last value signalled, to tell whether the capture was switched on or off.
    QObject::connect(window.get(), &VirtualSubWindow::sig_CaptureEnable, [&](bool f) { enabled = f; });
    window->SetCaptureEnable(true, false, 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Demo Mode");
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.shown()[0].buttonTexts, QStringList{"OK"});
    // The box only warns: the capture is enabled all the same.
    EXPECT_TRUE(enabled);
    // The second argument marks a repeat, which shows no box. Switching off shows none either, so
    // the count stays at 1.
    window->SetCaptureEnable(true, true, 0);
    window->SetCaptureEnable(false, false, 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(enabled);
}

TEST_F(DeviceQueries, StatusTimerDrivesTheToolbarOutsideACapture)
{
    window->SetWindowKind(1);
    // The timer slot is called directly, once with the host busy and once idle. Busy shows the
    // capture as running and disables Stop; idle does the reverse.
    host.activeBusy = true;
    window->on_ChechVMConnect();
    host.activeBusy = false;
    window->on_ChechVMConnect();
    EXPECT_EQ(window->ToolBar()->calls, (QStringList{"SetCaptureRunning(1)", "SetStopEnabled(0)",
                                                     "SetCaptureRunning(0)", "SetStopEnabled(1)"}));
    EXPECT_EQ(window->statusTicks, 2);
    // During a file operation the slot leaves before its status work, so the tick count stays at
    // 2.
    window->SetFileOperation(true);
    window->on_ChechVMConnect();
    EXPECT_EQ(window->statusTicks, 2);
}
