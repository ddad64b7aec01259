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
