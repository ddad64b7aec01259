// Pictures of the toolbars, their menus and the quick-set confirmation, for a person to look at
// (written to the temporary folder's "toolbar_grabs"); the test checks only that each is drawn.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/QuickSetConfirmDialog.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include <QDir>
#include <QTabWidget>

namespace {

void Save(QWidget *w, const QString &name)
{
    const QString folder = QDir::temp().filePath("toolbar_grabs");
    QDir().mkpath(folder);
    const QPixmap p = w->grab();
    EXPECT_FALSE(p.isNull()) << name.toStdString();
    EXPECT_TRUE(p.save(folder + "/" + name + ".png")) << name.toStdString();
}

void SaveMenu(QMenu *menu, const QString &name)
{
    menu->ensurePolished();
    // adjustSize would cap a window at two thirds of the screen and cut the picture.
    menu->resize(menu->sizeHint());
    Save(menu, name);
}

} // namespace

TEST_F(ToolBarFixture, GrabsOfBothToolbarsTheirMenusAndTheConfirmation)
{
    ConnectModel(403);
    LaToolBar *la = MakeToolBar(false);
    la->on_UpdateGlitchFilter("10 ns", false);
    la->onSWFilterDisplayUpdate("20 ns");
    la->show();
    Save(la, "la_capture");
    la->SetCurrentTab(2);
    Save(la, "la_adv_capture");
    la->SetCurrentTab(3);
    Save(la, "la_cursor");
    la->SetCurrentTab(0);
    Save(la, "la_file");
    SaveMenu(la->TrigMenu(), "menu_trigger");
    SaveMenu(la->SampleRateMenu(), "menu_sample_rate");
    SaveMenu(la->QuickSetMenu(), "menu_quick_set");
    SaveMenu(la->ClkModeMenu(), "menu_clock_mode");
    SaveMenu(la->LangMenu(), "menu_language");

    LaToolBar *pa = MakeToolBar(true);
    pa->AddSearchField("Search All Field  ");
    pa->SetTotalLines(1500);
    pa->SetCurrentLine(7);
    pa->SetPaModeText(0);
    pa->show();
    Save(pa, "pa_capture");
    SaveMenu(pa->WindowMenu(), "menu_window");

    QuickSetCaptureParam rec = {}, cur = {};
    rec.i64SampleRate = 100000000;
    rec.i64AnalogMaxRate = 200000000;
    rec.i64Threshold[0] = 1650;
    rec.i64Threshold[1] = 3300;
    rec.iTrigType = 9;
    cur.i64SampleRate = 500000000;
    cur.i64Threshold[0] = cur.i64Threshold[1] = 1600;
    QuickSetConfirmDialog d("I2C", &rec, &cur, 2);
    d.show();
    Save(&d, "quickset_confirm");
}
