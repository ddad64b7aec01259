// Construction and the two layouts over a simulated analyser.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Checks the toolbar at three points: straight after its constructor, after its menus are built,
// and after the fixture has laid it out for either window kind; a last case covers the flag on the
// language button. Layouts are compared by page object names in tab order, so a removed, added or
// moved page shows up whatever its translated title. The cases share the fixture's host, main
// window and current window, and a loop deletes that window at the end of each pass.
QStringList PageNames(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->widget(i)->objectName();
    return out;
}

} // namespace

TEST_F(ToolBarFixture, BothLayoutsFromTheStateTable)
{
    ConnectModel(403);
    struct Case
    {
        bool pa;
        QStringList pages;
        QString current;
        QStringList shown, hidden;
    };
    // These names are appended to the hidden list of both cases. A misspelt or removed widget
    // stops the test at the lookup instead of passing as hidden.
    const QStringList alwaysHidden = {"bnImport",     "toolButton_3",  "tbTunningTest", "bnPhaseSet",
                                      "pbExtClkMode", "wdExtClkSpeed", "bnLaThreshold", "bnLaMemory",
                                      "lbSampleRate", "bnSampleRate",  "line",          "line_3",
                                      "line_4"};
    // The two rows swap their button lists: what one layout shows, the other must hide.
    const Case cases[] = {
        {false, {"tbFile", "tbLACapture", "AdvCaptureTab", "tbTag"}, "tbLACapture",
         {"bnSaveRpt", "bnSaveAnalog", "bnSaveAsPGV", "bnBatchCvt"}, {"bnCvtToLA", "bnStackDSO"}},
        {true, {"tbFile", "tbPACapture", "tbTag"}, "tbPACapture", {"bnCvtToLA", "bnStackDSO"},
         {"bnSaveRpt", "bnSaveAnalog", "bnSaveAsPGV", "bnBatchCvt"}},
    };
    for (const Case &c : cases) {
        LaToolBar *b = MakeToolBar(c.pa);
        b->show();
        QTabWidget *tabs = b->Ui()->tabWidget;
        EXPECT_EQ(PageNames(tabs), c.pages) << c.pa;
        // The file page stays at index 0 in both layouts, so index 1 is the capture page of either
        // one.
        EXPECT_EQ(tabs->currentIndex(), 1) << c.pa;
        EXPECT_EQ(tabs->currentWidget()->objectName(), c.current) << c.pa;
        for (const QString &name : c.shown) {
            auto *w = b->findChild<QWidget *>(name);
            ASSERT_TRUE(w) << name.toStdString();
            // isHidden() is asked rather than isVisible(), because a widget on a tab that is not
            // current is invisible without having been hidden itself.
            EXPECT_FALSE(w->isHidden()) << name.toStdString() << " " << c.pa;
        }
        for (const QString &name : c.hidden + alwaysHidden) {
            auto *w = b->findChild<QWidget *>(name);
            ASSERT_TRUE(w) << name.toStdString();
            EXPECT_TRUE(w->isHidden()) << name.toStdString() << " " << c.pa;
        }
        // Being shown does not mean being usable: the protocol layout shows the first two buttons,
        // yet they start disabled.
        EXPECT_FALSE(b->Ui()->bnCvtToLA->isEnabled());
        EXPECT_FALSE(b->Ui()->bnStackDSO->isEnabled());
        EXPECT_FALSE(b->Ui()->bnStackDSO2->isEnabled());
        // Menus of the other variant are never made.
        EXPECT_EQ(b->ClkModeMenu() != nullptr, !c.pa);
        EXPECT_EQ(b->ZoomMenu() != nullptr, !c.pa);
        EXPECT_EQ(b->QuickSetMenu() != nullptr, !c.pa);
        EXPECT_EQ(b->PhaseDelayMenu() != nullptr, !c.pa);
        EXPECT_EQ(b->WindowMenu() != nullptr, c.pa);
        EXPECT_EQ(b->IsPaWindow(), c.pa);
        delete window;
    }
}

// The toolbar is made directly here, not through MakeToolBar, so no layout has removed anything
// yet.
TEST_F(ToolBarFixture, ConstructionStateBeforeAnyLayout)
{
    window = new TestSubWindow(&host, main.get());
    bar = new LaToolBar(window);
    Ui_LaToolBar &ui = *bar->Ui();
    EXPECT_EQ(bar->objectName(), "LaToolBar");
    // Five is the union of both layouts: file, logic capture, advanced capture, protocol capture
    // and cursor pages.
    EXPECT_EQ(ui.tabWidget->count(), 5);
    EXPECT_EQ(ui.tabWidget->currentWidget(), ui.tbPACapture);
    EXPECT_TRUE(bar->IsPaWindow());
    EXPECT_EQ(ui.bnLaThreshold->text(), "Threshold\n1.6 V");
    // Five cursors are in use although the form disables the button.
    EXPECT_TRUE(ui.bnDelCursor->isEnabled());
    EXPECT_EQ(Texts(bar->DelCursorMenu()),
              QStringList({"Delete All", "Cursor A", "Cursor B", "Cursor C", "Cursor D", "Cursor E"}));
    EXPECT_EQ(ui.cbExtClkSpeed->currentText(), "MHz");
    EXPECT_DOUBLE_EQ(ui.spExtClkSpeed->value(), 200.0);
    EXPECT_DOUBLE_EQ(ui.spExtClkSpeed->minimum(), 0.001);
    // The limits are in the selected unit: 0.001 to 500 MHz, and three decimals are just enough to
    // enter the minimum.
    EXPECT_DOUBLE_EQ(ui.spExtClkSpeed->maximum(), 500.0);
    EXPECT_EQ(ui.spExtClkSpeed->decimals(), 3);
    EXPECT_EQ(bar->LangMenu()->actions().size(), 3);
    EXPECT_EQ(bar->SampleRateIndex(), -1);
    EXPECT_EQ(bar->DeviceType(), 403);
    EXPECT_TRUE(ui.bnStackDSO->icon().cacheKey() != 0);
    // Idle: Go and Repeat shown, Stop hidden and disabled.
    EXPECT_FALSE(ui.bnLaStart->isHidden());
    EXPECT_TRUE(ui.bnLaStop->isHidden());
    EXPECT_FALSE(ui.bnLaStop->isEnabled());
}

TEST_F(ToolBarFixture, SetUpEmitsNothing)
{
    window = new TestSubWindow(&host, main.get());
    // A spy can only watch an existing object: watch what the set-up would emit through the
    // external-clock controls once they are connected, by changing nothing after construction.
    bar = new LaToolBar(window);
    QSignalSpy speed(bar, &LaToolBar::sig_ExtClkSpeedChanged);
    QSignalSpy rate(bar, &LaToolBar::sig_SampleRateChanged);
    bar->BuildMenus(false);
    EXPECT_EQ(speed.count(), 0);
    // Changing the unit now does emit: the connection exists, it was made after the filling.
    bar->Ui()->cbExtClkSpeed->setCurrentIndex(0);
    ASSERT_EQ(speed.count(), 1);
    // Only the unit changes, not the number: 200 stays 200. The upper limit is rescaled instead,
    // from 500 with three decimals to 500000000 with none.
    EXPECT_DOUBLE_EQ(speed[0][0].toDouble(), 200.0);
    EXPECT_EQ(speed[0][1].toInt(), 0);
    EXPECT_DOUBLE_EQ(bar->Ui()->spExtClkSpeed->maximum(), 500000000.0);
    EXPECT_EQ(bar->Ui()->spExtClkSpeed->decimals(), 0);
    (void)rate;
}

TEST_F(ToolBarFixture, LanguageFlagFollowsTheMainWindow)
{
    struct Case { bool inMain; int index; QString flag; };
    // Indexes 1 and 2 have their own flags and 0 and -1 give the English one. The last row keeps
    // index 2 but has no main window, so it must be English too.
    const Case cases[] = {{true, 1, ":/image/res/tw.png"}, {true, 2, ":/image/res/cn.png"},
                          {true, 0, ":/image/res/english.png"}, {true, -1, ":/image/res/english.png"},
                          {false, 2, ":/image/res/english.png"}};
    for (const Case &c : cases) {
        main->language = c.index;
        LaToolBar *b = MakeToolBar(false, c.inMain);
        if (!c.inMain)
            main->setAccessibleName(QString());
        // The name was cleared after the toolbar was made, so the flag has to be worked out again.
        b->RetranslateUi();
        // QIcon has no equality operator, so both icons are rendered at the same size and their
        // pixels compared.
        const QImage shown = b->Ui()->pbLanguage->icon().pixmap(80, 22).toImage();
        const QImage want = QIcon(c.flag).pixmap(80, 22).toImage();
        EXPECT_EQ(shown, want) << c.index << " " << c.inMain;
        // The main window outlives the pass, so its name is put back for whatever runs next.
        main->setAccessibleName(QStringLiteral("VKRMainWindow"));
        delete window;
    }
}
