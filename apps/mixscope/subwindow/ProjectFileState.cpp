#include "apps/mixscope/subwindow/ProjectFileState.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"

#include <QThread>

ProjectFileState &ProjectFileState::of(VirtualSubWindow *view)
{
    auto *state = view->findChild<ProjectFileState *>(QString(), Qt::FindDirectChildrenOnly);
    if (state)
        return *state;
    // A child must be made in its parent's thread; the file jobs run on the busy dialog's
    // worker while the window's thread waits in that dialog's event loop.
    if (QThread::currentThread() == view->thread())
        state = new ProjectFileState(view);
    else
        QMetaObject::invokeMethod(
            view, [view, &state] { state = new ProjectFileState(view); }, Qt::BlockingQueuedConnection);
    return *state;
}
