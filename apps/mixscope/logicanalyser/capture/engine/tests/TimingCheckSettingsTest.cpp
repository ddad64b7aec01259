// Capture settings from a timing-check configuration: lists of items with the result, the code
// and the controller afterwards; a rejected list leaves the controller exactly as it was.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "common/triggers/LaTrigRecord.h"

#include <QtEndian>

#include <cstring>
#include <functional>

namespace {

// The cells lie in one flat list, row after row: with 2 columns, {0, "D0", 8192, "A0"} is two
// rows. The count is not checked here, so a test can also build an incomplete row, such as one
// value for two columns.
CaptureSettingItem Item(int type, int columns, QList<QVariant> values)
{
    CaptureSettingItem item;
    item.iItemType = type;
    item.iColumns = columns;
    item.values = std::move(values);
    return item;
}
CaptureSettingItem One(int type, const QVariant &value) { return Item(type, 1, {value}); }
// Each row is a channel number and its label. Numbers from 0 are digital channels and numbers from
// 8192 are analog ones: 8195 is analog channel 3 and sets bit 3 of DsoSel, 0x8.
CaptureSettingItem Labels(QList<QVariant> rows) { return Item(4, 2, std::move(rows)); }

// Everything a rejected list must leave as it was.
struct ControllerState
{
    LaCaptureConfig config;
    std::vector<uint8_t> trigger;
    int64_t depth = 0;
    std::vector<uint8_t> glitch;
    int32_t dataWidth = 0;
    // A field added to the struct has to be added here and filled in State as well, or a change to
    // it would go unnoticed. The trigger record is compared byte by byte.
    bool operator==(const ControllerState &o) const
    {
        return config == o.config && trigger == o.trigger && depth == o.depth && glitch == o.glitch &&
               dataWidth == o.dataWidth;
    }
};

class TimingCheck : public StandInCapture<::testing::Test>
{
protected:
    void SetUp() override
    {
        StandInCapture::SetUp();
        Connect(403);
    }
    // Builds a controller whose settings differ from the defaults an empty list gives: PC RAM
    // instead of device RAM, clock mode 2 instead of 0, digital mask 0xF instead of 0xFFFF. A
    // default that is not applied then shows up in the result. The model is set first, because the
    // controller is built on the window.
    void Connect(int32_t model)
    {
        window.model = model;
        capture = std::make_unique<ZUV_LaCapture>(&window);
        int vm[1] = {1};
        capture->setVMIndex(vm, 1);
        LaCaptureConfig c = DeviceRamConfig(0xF, 0x3);
        c.iLaWorkMode = LA_WORK_PC_RAM;
        c.i32ClockMode = 2;
        capture->ApplyCaptureConfig(c);
        capture->GlitchFilter()[0] = 0x5;
        capture->GlitchFilter()[16] = 2;
        // Calls recorded while the controller was set up are dropped, so that only those of the
        // tested call remain.
        standIn.reset();
    }
    ControllerState State()
    {
        ControllerState s;
        capture->FillCaptureConfig(&s.config);
        // The pointer leads into the controller's own record, so the bytes are copied at full
        // size. Keeping the pointer would show later changes instead of the state at this moment.
        const auto *t = jx::triggers::RecordBytes(capture->CurrentTrigger());
        s.trigger.assign(t, t + sizeof(jx::triggers::ClauseTrigRecord));
        s.depth = capture->MemoryDepth();
        s.glitch.assign(capture->GlitchFilter(), capture->GlitchFilter() + 24);
        s.dataWidth = capture->DataWidth();
        return s;
    }

    std::unique_ptr<ZUV_LaCapture> capture;
};

struct Case
{
    const char *name;
    QList<CaptureSettingItem> items;
    bool ok;
    // A rejected threshold, item type 3, gives 3. A refused sample rate gives 0, the same as
    // success, so the code alone does not tell acceptance from rejection; the returned bool does.
    int code;
    std::function<void(ZUV_LaCapture &)> check; // on acceptance
};

} // namespace

TEST_F(TimingCheck, ItemListsGiveTheirResultCodeAndState)
{
    // Some rows also fix how values are converted. Position 0.257 becomes 25, cut and not rounded.
    // Record length 8192 gives a depth of 1 << 30, and 8193 is refused, not clipped. 25 MHz in
    // items 15 and 16 together is accepted and becomes 50 MHz, while 25 MHz in item 0 is refused.
    const Case cases[] = {
        {"empty list", {}, true, 0,
         [](ZUV_LaCapture &c) {
             // An empty list is not a no-op: it puts the defaults over what Connect set. Glitch
             // filter entry 0 goes from 5 to 0 and entry 16 from 2 to 7.
             EXPECT_EQ(c.LaWorkMode(), LA_WORK_DEVICE_RAM);
             EXPECT_EQ(c.ClockMode(), 0);
             EXPECT_EQ(c.LaSel(), 0xFFFFu);
             EXPECT_EQ(c.DsoSel(), 0u);
             EXPECT_EQ(c.DataWidth(), 16);
             EXPECT_EQ(c.MemoryDepth(), 256ll << 20);
             for (int i = 0; i < 16; ++i)
                 EXPECT_EQ(c.GlitchFilter()[i], 0);
             EXPECT_EQ(c.GlitchFilter()[16], 7);
             EXPECT_EQ(c.GetSampleRate(false), 100000000);
         }},
        {"channel number item", {One(16, 100000000), One(1, 0)}, false, 1, {}},
        {"logic rate not allowed", {One(16, 3000000), Labels({0, "D0"})}, false, 0, {}},
        {"logic rate with analog channels only", {One(16, 3000000), Labels({8192, "A0"})}, true, 0,
         [](ZUV_LaCapture &c) {
             EXPECT_EQ(c.GetSampleRate(false), 100000000) << "no digital channel: the rate stays";
             EXPECT_EQ(c.DsoSel(), 1u);
             EXPECT_EQ(c.LaSel(), 0u);
         }},
        {"forced 25 MHz", {One(15, 25000000), One(16, 25000000), Labels({0, "D0", 8192, "A0"})}, true, 0,
         [](ZUV_LaCapture &c) { EXPECT_EQ(c.GetSampleRate(false), 50000000); }},
        {"25 MHz by item 0 stays 25 MHz", {One(0, 25000000), Labels({0, "D0"})}, false, 0, {}},
        {"threshold at the limit", {Item(3, 2, {20000001, -20000999})}, true, 0,
         [](ZUV_LaCapture &c) {
             // Thresholds are divided by 1000 and the fraction is cut before the limit of 20000
             // applies: 20000001 gives 20000 and passes, -20000999 gives -20000 and passes, but
             // 20001000 in the next row gives 20001 and is refused.
             EXPECT_EQ(c.Thresholds()[0], 20000);
             EXPECT_EQ(c.Thresholds()[1], -20000);
         }},
        {"threshold above the limit", {Item(3, 2, {20001000, 0})}, false, 3, {}},
        {"whole instrument memory", {One(2, 8192)}, true, 0,
         [](ZUV_LaCapture &c) { EXPECT_EQ(c.MemoryDepth(), 1ll << 30); }},
        {"more than the instrument memory", {One(2, 8193)}, false, 2, {}},
        {"no record length", {One(2, 0)}, false, 2, {}},
        {"unreadable record length", {One(2, "many")}, false, 2, {}},
        {"fewer values than columns", {Item(4, 2, {0})}, false, 4, {}},
        {"trigger label not listed", {Labels({0, "D0"}), Item(5, 2, {"CLK", 1})}, false, 5, {}},
        {"trigger position 150 %", {One(11, 1.5)}, false, 11, {}},
        {"trigger position 25 %", {One(11, 0.257)}, true, 0,
         [](ZUV_LaCapture &c) { EXPECT_EQ(c.CurrentTrigger().triggerPosition, 25u); }},
        {"transitional storage with analog channels", {One(7, 1), Labels({8193, "A1"})}, false, 7, {}},
        {"transitional storage", {One(7, 1)}, true, 0,
         [](ZUV_LaCapture &c) { EXPECT_NE(c.CurrentTrigger().captureFlags & 2u, 0u); }},
        {"hysteresis", {One(14, 1)}, true, 0, [](ZUV_LaCapture &c) { EXPECT_EQ(c.ZuvWorkMode(), 0x300u); }},
        {"analog edge trigger", {Labels({0, "D0", 8195, "A3"}), Item(5, 4, {"A3", 7, 1, 1500000})}, true, 0,
         [](ZUV_LaCapture &c) {
             const uint8_t *rb = jx::triggers::RecordBytes(c.CurrentTrigger());
             EXPECT_EQ(c.CurrentTrigger().trigType, 41u);
             EXPECT_EQ(qFromLittleEndian<qint32>(rb + 112), 1);
             // The label A3 is looked up in the label item, which gives channel 8195 and so analog
             // index 3. The level 1500000 is stored divided by 1000, as 1500.
             EXPECT_EQ(qFromLittleEndian<qint32>(rb + 116), 3);
             EXPECT_EQ(qFromLittleEndian<qint32>(rb + 120), 1);
             EXPECT_EQ(qFromLittleEndian<qint32>(rb + 124), 1500);
             EXPECT_EQ(jx::triggers::LaRecordOf(c.CurrentTrigger())->finalLevels, 0xFFFF) << "type-0 reset";
             EXPECT_EQ(c.DsoSel(), 0x8u);
             EXPECT_EQ(c.LaSel(), 0x1u);
         }},
        {"rising edge trigger", {Labels({0, "D0", 2, "D2"}), Item(5, 2, {"D2", 3})}, true, 0,
         [](ZUV_LaCapture &c) {
             const auto *la = jx::triggers::LaRecordOf(c.CurrentTrigger());
             EXPECT_EQ(c.CurrentTrigger().trigType, 2u);
             // Cell value 3 asks for a rising edge on D2, so only the rise mask gets bit 2 and the
             // care mask stays 0. A high level, cell value 1, sets the value and care masks
             // instead.
             EXPECT_EQ(uint64_t(la->levelRise[0].low), 1u << 2);
             EXPECT_EQ(uint64_t(la->levelFall[0].low), 0u);
             EXPECT_EQ(uint64_t(la->levelCare[0].low), 0u);
             EXPECT_EQ(la->startLevels, 1);
             EXPECT_EQ(la->finalLevels, 1);
             EXPECT_EQ(la->levelIdMask[0], 1);
             EXPECT_EQ(c.FwTrigBlock().size(), 412u);
         }},
        // A file's logic trigger row leaves its optional level cell empty.
        {"rising edge trigger without a level", {Labels({2, "D2"}), Item(5, 4, {"D2", 3, 0, QVariant()})}, true, 0,
         [](ZUV_LaCapture &c) {
             EXPECT_EQ(uint64_t(jx::triggers::LaRecordOf(c.CurrentTrigger())->levelRise[0].low), 1u << 2);
         }},
        {"high level trigger", {Labels({5, "D5"}), Item(5, 2, {"D5", 1})}, true, 0,
         [](ZUV_LaCapture &c) {
             const auto *la = jx::triggers::LaRecordOf(c.CurrentTrigger());
             EXPECT_EQ(uint64_t(la->levelValue[0].low), 1u << 5);
             EXPECT_EQ(uint64_t(la->levelCare[0].low), 1u << 5);
         }},
        {"ignored item types", {One(6, "x"), One(12, "y"), One(40, "z")}, true, 0, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // An accepted list changes the controller, so each row starts from a new one.
        Connect(403);
        const ControllerState before = State();
        standIn.reset();
        // No case expects -1, so an accepted list has to write its 0 itself.
        int code = -1;
        EXPECT_EQ(capture->applyTimingCheckSettings(k.items, &code), k.ok);
        // Read before the row's check and before State run, so that nothing they call on the
        // controller can count as a call of the tested method.
        const bool called = !standIn.calls().empty();
        EXPECT_EQ(code, k.code);
        if (k.ok) {
            if (k.check)
                k.check(*capture);
        } else {
            EXPECT_FALSE(called) << "a rejection calls no instrument";
            EXPECT_TRUE(State() == before) << "a rejection changes nothing";
        }
    }
}

TEST_F(TimingCheck, SeriesAnalogRowsSetTheChannelSettingsAndSwitchTheOthersOff)
{
    Connect(500);
    // Seven cells make a row, so this is three rows: analog channels 1 and 2, then channel 7. The
    // last one lies outside the analog range and ends the item without an error.
    const QList<CaptureSettingItem> items = {
        Item(17, 7, {8193, "V1", 500000.0, 1.5, 10, 1, 1, 8194, "V2", 20000.0, -2.0, "", "", "", 7, "END", 0, 0, 0, 0, 0})};
    int code = -1;
    ASSERT_TRUE(capture->applyTimingCheckSettings(items, &code));
    EXPECT_EQ(code, 0);
    const LP4W_DSO_CH_CFG &cfg = capture->SeriesChannelConfig();
    EXPECT_EQ(cfg.i64VoltDiv[1], 500000);
    EXPECT_DOUBLE_EQ(cfg.dbOffsetDiv[1], 1.5);
    EXPECT_DOUBLE_EQ(cfg.dbProbeFactor[1], 10.0);
    // The two trailing cells 1 and 1 give 0x11 and the empty cells of channel 2 give 0, while
    // 0x100 marks a channel that no row selected.
    EXPECT_EQ(cfg.i64ChWord[1], 0x11);
    EXPECT_EQ(cfg.i64VoltDiv[2], 20000);
    EXPECT_DOUBLE_EQ(cfg.dbProbeFactor[2], 1.0) << "an empty probe factor is 1";
    EXPECT_EQ(cfg.i64ChWord[2], 0);
    EXPECT_EQ(cfg.i64ChWord[0], 0x100) << "not selected: off";
    EXPECT_EQ(cfg.i64ChWord[3], 0x100);
    EXPECT_EQ(capture->DsoSel(), 0x6u);
    EXPECT_EQ(capture->LaSel(), 0u) << "the row outside the analog channels ends the item";
}

TEST_F(TimingCheck, ARejectionAfterTheChannelChecksKeepsMasksAndDataWidth)
{
    const ControllerState before = State();
    int code = -1;
    // Analog channels listed (the masks and the width would change), then a threshold out of range.
    EXPECT_FALSE(capture->applyTimingCheckSettings({Labels({8192, "A0", 1, "D1"}), Item(3, 1, {25000000})}, &code));
    EXPECT_EQ(code, 3);
    // Applied alone, the label item would have given LaSel 0x2 and DsoSel 0x1. The threshold
    // 25000000 becomes 25000, above 20000, so the list fails after the channels were looked at and
    // the masks from Connect must still stand. The second list runs on the same controller.
    EXPECT_EQ(capture->LaSel(), 0xFu);
    EXPECT_EQ(capture->DsoSel(), 0x3u);
    EXPECT_TRUE(State() == before);
    EXPECT_FALSE(capture->applyTimingCheckSettings({Labels({8192, "A0"}), One(11, -0.5)}, &code));
    EXPECT_EQ(code, 11);
    EXPECT_TRUE(State() == before);
}
