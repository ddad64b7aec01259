/*
 * Keeps the process-wide dialog runner in a function-local static, built on first use, so that it
 * can be installed even while other statics are being initialised.
 */
#include "apps/mixscope/stacking/dso/StackDsoDialogDoor.h"

#include <QDialog>

namespace {

StackDsoDialogRunner &Runner()
{
    static StackDsoDialogRunner runner;
    return runner;
}

} // namespace

StackDsoDialogRunner SetStackDsoDialogRunner(StackDsoDialogRunner runner)
{
    StackDsoDialogRunner old = std::move(Runner());
    Runner() = std::move(runner);
    return old;
}

int RunStackDsoDialog(StackDsoSettings *settings, QWidget *parent)
{
    return Runner() ? Runner()(settings, parent) : int(QDialog::Rejected);
}
