#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"

#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/shell/mainwindow/SubWindowKinds.h"

void RegisterLaSubWindow()
{
    SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [](SubWindowHost *host, QWidget *parent) {
        return static_cast<VirtualSubWindow *>(new LaSubWindow(host, parent));
    });
}
