/*
 * Keeps one maker per dialog kind in a shared atomic table; a kind outside 0 to 3 is ignored when
 * registering and yields null when making.
 */
#include "libs/scopecalc/AnalysisDialogs.h"

#include <atomic>

namespace {
std::atomic<AnalysisDialogMaker> g_makers[4] = {};
}

AnalysisSettingsDialog::~AnalysisSettingsDialog() = default;

void RegisterAnalysisDialog(AnalysisDialogKind kind, AnalysisDialogMaker maker)
{
    const int k = int(kind);
    if (k >= 0 && k < 4)
        g_makers[k].store(maker);
}

AnalysisSettingsDialog *MakeAnalysisDialog(AnalysisDialogKind kind, const AnalysisDialogArgs &args)
{
    const int k = int(kind);
    // Loaded once, so removing the maker meanwhile cannot make the call null.
    const AnalysisDialogMaker maker = k >= 0 && k < 4 ? g_makers[k].load() : nullptr;
    return maker ? maker(args) : nullptr;
}
