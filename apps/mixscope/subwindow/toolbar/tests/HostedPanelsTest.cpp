// What the toolbar hosts of other families: the cursor-move panel made by a registered factory,
// and the about box, whose hidden gesture asks the toolbar which window it serves.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "core/triggers/clause/dialog/AdvTrigOpenFilter.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class RecordingCursorMove : public ToolBarCursorMove
{
public:
    RecordingCursorMove(QWidget *parent, QWidget *owner)
        : ToolBarCursorMove(parent)
        , owner(owner)
    {
    }
    void StepCursor() override { ++steps; }
    void Retranslate() override { ++retranslations; }

    QWidget *owner;
    int steps = 0;
    int retranslations = 0;
};

// Registers the recording panel for one case; the registry is empty again afterwards.
struct RegisteredCursorMove
{
    RegisteredCursorMove()
    {
        RegisterCursorMoveFactory([this](QWidget *parent, QWidget *owner) {
            made = new RecordingCursorMove(parent, owner);
            return made;
        });
    }
    ~RegisteredCursorMove() { RegisterCursorMoveFactory(nullptr); }
    RecordingCursorMove *made = nullptr;
};

} // namespace

TEST_F(ToolBarFixture, RegisteredCursorMovePanel)
{
    RegisteredCursorMove registry;
    LaToolBar *pa = MakeToolBar(true);
    EXPECT_EQ(registry.made, nullptr);   // only the LA layout has the panel
    EXPECT_EQ(pa->GetCursorMove(), nullptr);
    delete window;

    LaToolBar *b = MakeToolBar(false);
    ASSERT_TRUE(registry.made);
    EXPECT_EQ(b->GetCursorMove(), registry.made);
    EXPECT_EQ(registry.made->owner, window);   // it binds the window's waveform view
    EXPECT_TRUE(b->Ui()->tbTag->isAncestorOf(registry.made));

    QSignalSpy start(b, &LaToolBar::sig_bnStartCapture_clicked);
    b->SetCurrentTab(b->Ui()->tabWidget->indexOf(b->Ui()->tbTag));
    b->HandleEnterKey();
    EXPECT_EQ(registry.made->steps, 1);
    EXPECT_EQ(start.count(), 0);
    b->SetCaptureRunning(true);   // the capture page is forced; Enter does nothing while running
    b->HandleEnterKey();
    b->SetCaptureRunning(false);
    b->HandleEnterKey();          // on the capture page: a start, no step
    EXPECT_EQ(registry.made->steps, 1);
    EXPECT_EQ(start.count(), 1);

    b->RetranslateUi();
    EXPECT_EQ(registry.made->retranslations, 1);
}

TEST_F(ToolBarFixture, AboutBoxGestureServesLogicAnalyserWindowsOnly)
{
    struct Case { bool pa; int opened; };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        LaToolBar *b = MakeToolBar(c.pa);
        ScriptedModalDialogs dialogs;
        int opened = -1;
        QString icon;
        dialogs.actOnNextDialog([&](QDialog &about) {
            // The about box puts the filter on its logo; a label stands in for the logo here.
            QLabel logo(&about);
            auto *filter = new AdvTrigOpenFilter(&about, &logo);
            logo.installEventFilter(filter);
            QTest::mousePress(&logo, Qt::RightButton, Qt::ControlModifier);
            opened = filter->OpenCount();
            icon = about.windowIcon().isNull() ? QString() : QStringLiteral("set");
        });
        QTest::mouseClick(b->Ui()->bnAbout, Qt::LeftButton);
        EXPECT_EQ(opened, c.opened) << c.pa;
        EXPECT_EQ(icon, "set");
        ASSERT_EQ(dialogs.shownDialogs().size(), 1 + c.opened) << c.pa;
        EXPECT_EQ(dialogs.shownDialogs()[0].className, "JxAbout");
        EXPECT_TRUE(dialogs.shownDialogs()[0].hadParent);
        if (c.opened) {
            EXPECT_EQ(dialogs.shownDialogs()[1].className, "AdvTrigSetting");
        }
        delete window;
    }
}
