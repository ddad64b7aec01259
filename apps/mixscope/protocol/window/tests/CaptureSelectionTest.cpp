// The protocol a capture start selects on the stand-in run time, as a table: the DisplayPort main
// link is selected again before an analyser run and runs as its waveform mode when the waveform
// is included; the over-sampling protocols take the option form when the device offers it at the
// rate (item 29) under the block's limit byte; any other protocol its plain form. The capture
// worker's set-up reaches the same device services through the window.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pawindow_selection_test {
namespace {

using namespace pacapture_test;
namespace RL = RuntimeLibraryLoader;

struct SelectionCase
{
    const char *name;
    uint32_t protocol;
    uint8_t waveform;      // include-waveform byte of the live block
    int item29Word1;       // -1: the device does not answer item 29
    uint8_t limit;         // block byte 15
    const char *form;      // the capture's selection call
    uint32_t selected;     // the id it selects
    bool reselected;       // paSelectProtocol(slot, protocol) before the run
    int ddr2;              // the worker's over-sampling step (DDR parameter 2) at ratio 1
};

class CaptureSelection : public StandInWorld, public ::testing::WithParamInterface<SelectionCase>
{
protected:
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
};

std::string idText(uint32_t id) { return std::to_string(RL::remapProtocolId(id)); }

std::string selectionOf(const char *form, uint32_t id)
{
    return std::string(form) + "(0," + idText(id) + ",";
}

TEST_P(CaptureSelection, TheStartSelectsTheProtocolInItsForm)
{
    const SelectionCase &c = GetParam();
    RegisterAllTestModules();
    if (c.item29Word1 >= 0) {
        const int32_t item29[64] = {0, c.item29Word1};
        standIn.setBytes("paGetInfo", 29, item29, sizeof item29);
        standIn.setResult("paGetInfo", 29, 1);
    }
    auto window = std::make_unique<PASubWindow>(&host);
    // The main link has no module in the protocol table yet: the window carries its id over the
    // I2C test module, and the selection follows the window's id.
    const bool mainLink = c.protocol == PASubWindow::kDpMainLinkId;
    ASSERT_TRUE(window->SetupProtocol(0, mainLink ? 2240 : int(c.protocol)));
    if (mainLink)
        window->SetProtocolId(int(c.protocol));
    window->SetModel();
    window->SetDeviceSlot(0, 0);   // no serial number: a demo capture, which a stop ends at once
    uint8_t *block = window->Session()->GetParamData();
    ASSERT_NE(block, nullptr);
    block[PAParamBlock::kLaSideCapture] = c.waveform;
    block[15] = c.limit;
    PAParamBlock::Put<uint64_t>(block, PAParamBlock::kSampleRate, 100000000);   // its own base clock

    window->onCaptureStart();
    ASSERT_TRUE(waitForCall("paInitReadQueue(0"));
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());

    const auto calls = standIn.calls();
    auto has = [&](const std::string &prefix) {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string &s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(has("paSelectProtocol(0," + idText(c.protocol) + ")"), c.reselected);
    EXPECT_TRUE(has(selectionOf(c.form, c.selected))) << selectionOf(c.form, c.selected);
    const auto oc = std::count_if(calls.begin(), calls.end(),
                                  [](const std::string &s) { return s.rfind("paSelectProtocolOC(", 0) == 0; });
    const auto ex = std::count_if(calls.begin(), calls.end(),
                                  [](const std::string &s) { return s.rfind("paSelectProtocolEx(", 0) == 0; });
    EXPECT_EQ(oc + ex, 1) << "one selection for the one device";
    // The capture worker asks the window's device services the same: the step is 5 with the
    // option, else 4.
    EXPECT_TRUE(has("paSetDDRParam(0,2," + std::to_string(c.ddr2) + ")")) << c.ddr2;
    window.reset();
    UnregisterAllTestModules();
}

constexpr const char *kEx = "paSelectProtocolEx";
constexpr const char *kOC = "paSelectProtocolOC";

INSTANTIATE_TEST_SUITE_P(
    PaWindow, CaptureSelection,
    ::testing::Values(SelectionCase{"MainLinkWithWaveform", 0x210044C, 1, -1, 0, kEx, 0x210047E, true, 4},
                      SelectionCase{"MainLinkWithoutWaveform", 0x210044C, 0, -1, 0, kEx, 0x210044C, true, 4},
                      // Ratio 1 at this rate: 32 / 1 below the limit byte offers the option.
                      SelectionCase{"OverSamplingOffered", 2530, 0, 1, 40, kOC, 2530, false, 5},
                      SelectionCase{"OverSamplingAtTheLimit", 2530, 0, 1, 32, kEx, 2530, false, 4},
                      SelectionCase{"OverSamplingNotOffered", 2530, 0, 0, 40, kEx, 2530, false, 4},
                      SelectionCase{"OtherProtocol", 2240, 1, 1, 40, kEx, 2240, false, 5}),
    [](const ::testing::TestParamInfo<SelectionCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pawindow_selection_test
