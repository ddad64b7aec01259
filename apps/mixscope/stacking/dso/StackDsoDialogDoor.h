#pragma once
// The stacking dialog as the capture engine opens it: the stacking subsystem installs the runner
// at start-up (tests install scripted ones). The runner edits the settings and answers
// QDialog::Accepted or Rejected; with no runner installed the dialog counts as rejected.

#include "apps/mixscope/stacking/dso/StackDso.h"

#include <functional>

class QWidget;

using StackDsoDialogRunner = std::function<int(StackDsoSettings *settings, QWidget *parent)>;

// Installs a runner and gives back the one it replaces.
StackDsoDialogRunner SetStackDsoDialogRunner(StackDsoDialogRunner runner);
int RunStackDsoDialog(StackDsoSettings *settings, QWidget *parent);
