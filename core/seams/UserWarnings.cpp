/*
 * Keeps one process-wide presenter behind a mutex and passes each warning to it, or to Qt's log
 * when it is empty.
 */
#include "core/seams/UserWarnings.h"

#include <QtGlobal>

#include <mutex>

namespace {

std::mutex g_mutex;
UserWarningPresenter g_presenter;

} // namespace

void WarnUser(const QString &title, const QString &text)
{
    UserWarningPresenter presenter;
    {
        // Only the copy is made under the lock, so a presenter may itself warn or install another
        // without deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        presenter = g_presenter;
    }
    if (presenter)
        presenter(title, text);
    else
        qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
}

UserWarningPresenter SetUserWarningPresenter(UserWarningPresenter presenter)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    UserWarningPresenter previous = std::move(g_presenter);
    g_presenter = std::move(presenter);
    return previous;
}
