// Two simulated scopes cabled as a stack, behind the USB layer, driven by the controller pass by
// pass as the acquisition worker drives it (apply the settings, run, poll, read): what each
// instrument answers when the controller asks whether its settings changed, and what reaches the
// instruments. A pass without new settings must leave the running stack alone; a stack that
// stopped and re-armed on every pass would be slow and lose its settled state.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/scopehw/tests/ScopeTestSettings.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/StackCabling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using scopehw::ZD5T_HW;

// The real back end of one simulated instrument, noting what it answers to the change question.
class AnsweringBackEnd : public scopehw::AbstractDsoHW
{
public:
    explicit AnsweringBackEnd(std::unique_ptr<ZD5T_HW> inner) : inner_(std::move(inner)) {}
    _DEV_INFO GetInfo() override { return inner_->GetInfo(); }
    void Close() override { inner_->Close(); }
    bool SetParam(uint32_t id, const void *value) override { return inner_->SetParam(id, value); }
    bool GetParam(uint32_t id, int64_t *value) override { return inner_->GetParam(id, value); }
    bool GetData(uint32_t id, void *out) override { return inner_->GetData(id, out); }
    std::vector<int64_t> GetValueList(int kind) const override { return inner_->GetValueList(kind); }
    bool IsSettingChanged(bool first) override
    {
        const bool changed = inner_->IsSettingChanged(first);
        answers.push_back(changed ? 1 : 0);
        return changed;
    }
    bool Arm(bool first) override { return inner_->Arm(first); }
    bool Stop() override { return inner_->Stop(); }
    bool ForceTrigger() override { return inner_->ForceTrigger(); }
    bool ReadWaveform(WAVE_DATA *w, int position, std::atomic<double> *progress) override
    {
        const bool ok = inner_->ReadWaveform(w, position, progress);
        lastError_ = inner_->TakeLastError();
        return ok;
    }
    int GetStatus() override { return inner_->GetStatus(); }
    bool IsWatchDogExpired() const override { return inner_->IsWatchDogExpired(); }
    bool ReconnectDevice(uint32_t device) override { return inner_->ReconnectDevice(device); }

    // 1 changed, 0 unchanged, one entry per question; taken and cleared by the test.
    std::vector<int> answers;

private:
    std::unique_ptr<ZD5T_HW> inner_;
};

// The program's bench: each scope's REF and TRIG inputs fed from the one plugged after it, and
// the stack listed in that order, so the second one plugged is the master.
struct Stack
{
    Stack()
    {
        auto cabling = std::make_shared<sim::StackCabling>();
        cabling->connect("ZS-ST01", "ZS-ST02", "ZS-ST02");
        for (const char *serial : {"ZS-ST01", "ZS-ST02"}) {
            sim::SimScope::Options o = ScopeBench::scope(500, serial);
            o.cabling = cabling;
            plugged.push_back(bench.plug(o));
        }
        usb.GetDeviceCount();
        for (uint32_t n = 0; n < 2; ++n) {
            std::unique_ptr<ZD5T_HW> hw = ZD5T_HW::CreateForDevice(&usb, n, QString());
            if (!hw)
                continue;
            auto *d = new AnsweringBackEnd(std::move(hw));
            (d->GetInfo().name == QLatin1String("ZS-ST02") ? master : follower) = d;
            ctrl.AdoptFoundDevice(d);
        }
    }
    ~Stack() { ctrl.CloseDevices(); }

    // One pass of the worker; the instruments' answers of its run question.
    struct Pass
    {
        std::vector<int> master, follower;
    };
    Pass pass(const CtrlPanelParam &s, bool first)
    {
        EXPECT_TRUE(ctrl.ApplySettings(s));
        EXPECT_TRUE(ctrl.Run(first ? 1 : 0));
        int status = -1;
        for (int polls = 0; polls < 20 && status != 4; ++polls)
            status = ctrl.GetAcqStatus();
        EXPECT_EQ(status, 4);
        const WAVE_DATA *w = ctrl.ReadWaveform(1);
        EXPECT_TRUE(w && w->dataPresent);
        Pass p{master->answers, follower->answers};
        master->answers.clear();
        follower->answers.clear();
        return p;
    }
    std::shared_ptr<sim::SimScope> scope(const char *serial) const
    {
        return plugged[std::string(serial) == "ZS-ST01" ? 0 : 1];
    }

    ScopeBench bench;
    std::vector<std::shared_ptr<sim::SimScope>> plugged;
    scopehw::cUSB3 usb{9, JX_BUILD_DIR "/lib"};
    DsoHwCtrl ctrl{QString()};
    AnsweringBackEnd *master = nullptr;
    AnsweringBackEnd *follower = nullptr;
};

using Answers = std::vector<int>;

TEST(StackedSettings, PassesWithoutEditsLeaveTheRunningStackAloneAndAnEditCountsOnce)
{
    Stack st;
    ASSERT_TRUE(st.master && st.follower);
    ASSERT_EQ(st.ctrl.OpenDevices({QStringLiteral("ZS-ST02"), QStringLiteral("ZS-ST01")}), 2);
    const auto master = st.scope("ZS-ST02"), follower = st.scope("ZS-ST01");

    // The first pass: nothing was sent yet, the master says so and the question ends there.
    CtrlPanelParam s = scopetest::ChannelSettings(8, {0, 1, 4});
    Stack::Pass p = st.pass(s, true);
    EXPECT_EQ(p.master, Answers{1});
    EXPECT_EQ(p.follower, Answers{});
    EXPECT_TRUE((follower->registerValue(0) >> 4) & 1u);
    EXPECT_FALSE((master->registerValue(0) >> 4) & 1u);

    // Passes without edits: both instruments answer unchanged, neither is stopped, rewritten or
    // started again, and each pass still reads a block from both.
    const size_t writes[2] = {master->registerWrites().size(), follower->registerWrites().size()};
    const int starts[2] = {scopetest::CommandCount(master->commands(), 4), scopetest::CommandCount(follower->commands(), 4)};
    const int blocks[2] = {master->blocksSent(), follower->blocksSent()};
    for (int k = 0; k < 4; ++k) {
        p = st.pass(s, false);
        EXPECT_EQ(p.master, Answers{0}) << k;
        EXPECT_EQ(p.follower, Answers{0}) << k;
    }
    EXPECT_EQ(scopetest::CommandCount(master->commands(), 8), 0);
    EXPECT_EQ(scopetest::CommandCount(follower->commands(), 8), 0);
    EXPECT_EQ(master->registerWrites().size(), writes[0]);
    EXPECT_EQ(follower->registerWrites().size(), writes[1]);
    EXPECT_EQ(scopetest::CommandCount(master->commands(), 4), starts[0]);
    EXPECT_EQ(scopetest::CommandCount(follower->commands(), 4), starts[1]);
    EXPECT_EQ(master->blocksSent(), blocks[0] + 4);
    EXPECT_EQ(follower->blocksSent(), blocks[1] + 4);

    // A volt/div edit on a follower's channel (channel 5, its second): the follower answers
    // changed once, the stack is stopped and re-armed with its new front-end word (row 4:
    // attenuator 1, gain code 2), and the next pass is quiet again.
    s.i64VoltDiv[5] = 500000;
    p = st.pass(s, false);
    EXPECT_EQ(p.master, Answers{0});
    EXPECT_EQ(p.follower, Answers{1});
    EXPECT_EQ(scopetest::CommandCount(master->commands(), 8), 1);
    EXPECT_EQ(scopetest::CommandCount(follower->commands(), 8), 1);
    EXPECT_EQ((follower->registerValue(2) >> 16) & 0xC00Fu, (1u << 14) | 2u);
    EXPECT_EQ((master->registerValue(2) >> 16) & 0xC00Fu, (1u << 14) | 5u);   // its channel 1 keeps 200 mV/div
    p = st.pass(s, false);
    EXPECT_EQ(p.master, Answers{0});
    EXPECT_EQ(p.follower, Answers{0});
    EXPECT_EQ(scopetest::CommandCount(follower->commands(), 8), 1);

    // A stopped stack is re-armed as a changed one: its instruments start again followers first.
    ASSERT_TRUE(st.ctrl.Stop());
    p = st.pass(s, false);
    EXPECT_EQ(p.master, Answers{1});
    EXPECT_EQ(p.follower, Answers{});
    p = st.pass(s, false);
    EXPECT_EQ(p.master, Answers{0});
    EXPECT_EQ(p.follower, Answers{0});
}

} // namespace
