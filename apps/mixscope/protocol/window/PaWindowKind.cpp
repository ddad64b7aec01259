/*
 * Registers a factory that builds a PASubWindow, with the given host and parent, whenever the
 * protocol-analyser kind is created.
 */
#include "apps/mixscope/protocol/window/PaWindowKind.h"

#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"

void RegisterPaSubWindow()
{
    SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
        return static_cast<VirtualSubWindow *>(new PASubWindow(host, parent));
    });
}
