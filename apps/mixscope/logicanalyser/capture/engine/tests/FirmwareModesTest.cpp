// Every firmware mode the program can ask a family-4 analyser for has an image in the default
// packs: the walk selects each one the way the program does (the run time remapping it by rate,
// storage and channel option) on a simulated analyser behind the built run time and the real
// firmware store, and no selection fails or meets the store's missing-mode box.
#include "apps/mixscope/logicanalyser/capture/engine/TrigTypeTable.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/SimulatedAnalysers.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/records/capture/StartRules.h"
#include "apps/mixscope/services/binding/ModelFamilyTable.h"
#include "testing/RequireOrSkip.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

namespace firmware_modes_test {

namespace RL = RuntimeLibraryLoader;

constexpr int64_t MHz = 1000000;

// One selection as the program makes it: plain (selectProtocol) or by rate (selectProtocolOC,
// with the wide-data flag).
struct Selection
{
    uint32_t mode;
    bool byRate;
    int64_t rate;
    bool wide;
    bool operator<(const Selection &o) const
    {
        return std::tie(mode, byRate, rate, wide) < std::tie(o.mode, o.byRate, o.rate, o.wide);
    }
};

// Every rate at which the run time picks another variant of a mode, and one at which it keeps it.
const int64_t kRates[] = {100 * MHz, 250 * MHz, 300 * MHz, 333 * MHz, 400 * MHz, 500 * MHz, 600 * MHz,
                          800 * MHz, 1000 * MHz, 1200 * MHz, 2000 * MHz, 2400 * MHz, 4000 * MHz, 4800 * MHz};

void AddByRate(std::set<Selection> &out, uint32_t mode, bool analog)
{
    for (int64_t rate : kRates) {
        out.insert({mode, true, rate, false});
        if (!analog) // wide data only without analog channels
            out.insert({mode, true, rate, true});
    }
}

std::set<Selection> ProgramSelections()
{
    std::set<Selection> out;
    // Start-up preparation, idle, the stack detection, the level histogram, a window's own mode.
    const ModelFamilyRow *row = FindModelFamilyRow(403);
    for (uint32_t m : {row ? row->startupProtocol : kDefaultStartupProtocol, 19u, 21u, 22u, 2730u})
        out.insert({m, false, 0, false});
    // The quick environment's modes.
    for (uint32_t m : {2730u, 2731u, 2230u})
        out.insert({m, false, 0, false});
    // The secondary instruments of a stacked start.
    AddByRate(out, 2731, true);
    AddByRate(out, 2230, false);
    // The trigger types' functions (and the logic function), mapped by analog channels and
    // storage, selected plainly on a trigger change and by rate at every start.
    std::set<uint32_t> functions = {2730};
    for (int32_t type = -1; type < 64; ++type) {
        if (const TrigTypeEntry *e = FindTrigTypeEntry(type))
            functions.insert(e->uniqueId);
        functions.insert(FindTrigBlockEntry(type).uniqueId);
    }
    functions.erase(0);
    for (uint32_t f : functions)
        for (bool analog : {false, true})
            for (int32_t storage : {LA_WORK_PC_RAM, LA_WORK_DEVICE_RAM, LA_WORK_PC_DISK}) {
                const auto m = static_cast<uint32_t>(MappedModeId(static_cast<int32_t>(f), analog, storage));
                out.insert({m, false, 0, false});
                AddByRate(out, m, analog);
            }
    return out;
}

class FirmwareModes : public SimulatedAnalysers<::testing::Test, AcqlinkLibrary::Store::Real>
{
};

TEST_F(FirmwareModes, EveryModeTheProgramSelectsHasAnImageInTheDefaultPack)
{
    JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the real firmware store and its default packs are not built");
    PlugWith(1, [](sim::SimAnalyser &, int) {});
    if (HasFatalFailure())
        return;
    const int32_t slot = vmSlots[0];
    const std::set<Selection> selections = ProgramSelections();
    ASSERT_GT(selections.size(), 500u);
    std::ostringstream failed;
    int failures = 0;
    for (const Selection &s : selections) {
        const int boxes = dialogs.shown().size();
        const bool ok = s.byRate ? RL::selectProtocolOC(slot, s.mode, static_cast<uint64_t>(s.rate), 0, s.wide ? 1 : 0)
                                 : RL::selectProtocol(slot, s.mode);
        if (!ok || dialogs.shown().size() != boxes) {
            if (++failures <= 40) {
                failed << "\n  mode " << s.mode;
                if (s.byRate)
                    failed << " at " << s.rate / MHz << " MHz" << (s.wide ? " (wide)" : "");
                if (dialogs.shown().size() != boxes)
                    failed << ": " << dialogs.shown().last().title.toStdString() << " "
                           << dialogs.shown().last().text.toStdString();
            }
        }
    }
    EXPECT_EQ(failures, 0) << "selections that found no image:" << failed.str();
    EXPECT_TRUE(analysers[0]->configured());
}

} // namespace firmware_modes_test
