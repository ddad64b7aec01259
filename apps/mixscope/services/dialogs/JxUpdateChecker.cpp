/*
 * Sleeps on the program clock in its own thread, then reports no update and an empty version text.
 */
#include "apps/mixscope/services/dialogs/JxUpdateChecker.h"

#include "core/seams/ProgramClock.h"

JxUpdateChecker::JxUpdateChecker(const QString &currentVersion)
    : m_currentVersion(currentVersion)
{
}

void JxUpdateChecker::ForceStop()
{
    m_fStop = true;
}

void JxUpdateChecker::run()
{
    programClock().sleepMs(kWaitMs);
    emit Done(false, QString());
}
