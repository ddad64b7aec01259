// Construction and the two layouts.
#include "apps/mixscope/logicanalyser/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/logicanalyser/toolbar/Ui_LaToolBar.h"

#include <QDebug>
#include <QTabWidget>
#include <QToolButton>

// Holds no expectation of its own: with model 403 connected, it prints the trigger and sample-rate
// menu texts, the answer to paGetInfo item 20, and the window's rate, protocol and flag values.
TEST_F(ToolBarFixture, ProbeDevice)
{
    ConnectModel(403);
    MakeToolBar(false);
    qDebug() << Texts(bar->TrigMenu());
    qDebug() << Texts(bar->SampleRateMenu());
    int32_t b[64] = {}; qDebug() << RuntimeLibraryLoader::paGetInfo(slot, 20, b) << b[0] << slot << RuntimeLibraryLoader::CurrentModelFamily; qDebug() << window->GetMaxSampleRate(0) << window->ReadProtocolList(false) << window->GetModelFlags();
}
