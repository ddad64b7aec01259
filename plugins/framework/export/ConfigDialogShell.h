#pragma once
// The ConfigDialog body. A host without a display has no Qt application to show a dialog in, and
// a block of another layout is not ours to read: both leave 2 (Cancel) in the result word.

#include "common/plugin/PluginContract.h"

#include "plugins/framework/export/DialogResult.h"

// True when the host runs a Qt application a dialog can be shown in.
bool DialogHostRunning();

template <typename Dialog>
void RunConfigDialog(_PLUGINCFG *cfg)
{
    if (!cfg)
        return;
    if (!DialogHostRunning() || cfg->dwSize != kPluginCfgSize) {
        cfg->iDlgResult = kDlgResultCancel;
        return;
    }
    Dialog dialog(cfg);
    dialog.exec();
}

// What ConfigDialog leaves in the result word when the host has no display.
enum class NoDisplayRule {
    kCancelAny,       // 2, whatever the block
    kCancelOwnLayout, // 2 in a block of this contract's layout; a block of another is left as it was
};

// The ConfigDialog body of a dialog that checks the block itself: it reads a block of any layout,
// or refuses one as it is made (it has told the user and left the block alone: Refused()) and is
// then not shown.
template <typename Dialog, NoDisplayRule rule>
void RunCheckingConfigDialog(_PLUGINCFG *cfg)
{
    if (!cfg)
        return;
    if (!DialogHostRunning()) {
        if (rule == NoDisplayRule::kCancelAny || cfg->dwSize == kPluginCfgSize)
            cfg->iDlgResult = kDlgResultCancel;
        return;
    }
    Dialog dialog(cfg);
    if (!dialog.Refused())
        dialog.exec();
}
