/*
 * Runs the program's main window: a tabbed area of analyser windows that shares its place with a
 * start page, together with the tool-bar actions, language, themes, tray icon and shutdown.
 * on_CheckToolbarEnable is the centre of the layout; opening, closing and resizing lead there, and
 * it shows either the tabs or the start page by the number of windows. addWindow takes a new
 * window from the choice of device to its activation. fWinBusy and fCapturing hold back device
 * switching meanwhile, and closeEvent saves the open windows before it closes them.
 */
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/shell/app/JxApplication.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/dialogs/EnvSettingDlg.h"
#include "apps/mixscope/services/dialogs/FontSettingDlg.h"
#include "apps/mixscope/services/dialogs/ProgramIdentity.h"
#include "apps/mixscope/services/dialogs/ReportToMirelDlg.h"
#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"
#include "apps/mixscope/shell/mainwindow/PowerEvents.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"
#include "apps/mixscope/shell/mainwindow/cStartupThread.h"
#include "apps/mixscope/shell/mainwindow/LaToolBarWiring.h"
#include "apps/mixscope/shell/project/ProjectWindowFile.h"
#include "apps/mixscope/shell/startpage/StartPageLink.h"
#include "apps/mixscope/shell/startpage/vkrStartMenu.h"
#include "apps/mixscope/services/startup/StartupTrace.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "common/text/TextElide.h"
#include "core/remote/JxVISAMonitorDlg.h"
#include "core/remote/JxVISA.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"
#include "platform/os/DiskSpace.h"
#include "platform/os/UiLanguage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMutex>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QThread>
#include <QTimer>

#include <algorithm>

std::atomic<bool> VKRMainWindow::s_fSystemSuspended{false};

// The module's themes live in a static library: registered by name; the pictures are the
// suite's one picture resource.
static void initResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the unnamed one below. The static makes a second main window skip the work.
    static const bool done = [] {
        Q_INIT_RESOURCE(MainWindow);
        InitPictures();
        return true;
    }();
    (void)done;
}

namespace {

// The layout update may be asked for again while it runs (a resize it causes, a queued close);
// such a call returns at once.
QMutex g_layoutLock;

// The colours are bare "red, green, blue" texts, because they are pasted into the style sheet in
// place of its @...@ marks.
struct Theme
{
    const char *base;
    const char *selection;
    const char *button;
    const char *checked; // a checked button's face: darker than a hovered one's
    const char *extra;
};
const Theme kLaTheme = {"200, 229, 255", "154, 182, 205", "227, 242, 255", "118, 152, 182",
                        "QComboBox { padding: 1px 4px; }"};
const Theme kPaTheme = {"201, 229, 229", "144, 185, 183", "220, 242, 242", "108, 156, 153",
                        "QComboBox { padding: 1px 4px; }\nQDockWidget { background: rgb(201, 229, 229); }"};

// If the resource cannot be opened the result is an empty sheet, and the window then shows the
// plain application style instead of failing.
QString themeStyleSheet(const Theme &theme)
{
    QFile file(QStringLiteral(":/mainwindow/themes/theme.qss"));
    QString sheet = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return sheet.replace(QLatin1String("@BASE@"), QLatin1String(theme.base))
        .replace(QLatin1String("@SELECTION@"), QLatin1String(theme.selection))
        .replace(QLatin1String("@BUTTON@"), QLatin1String(theme.button))
        .replace(QLatin1String("@CHECKED@"), QLatin1String(theme.checked))
        .replace(QLatin1String("@EXTRA@"), QLatin1String(theme.extra));
}

struct ActionSpec
{
    const char *name;
    const char *text;
    const char *shortcut;
    const char *icon;
};
// m_actions is filled in this order and retranslateForm pairs the two by index, so entries may
// move only as long as both follow this table. QT_TRANSLATE_NOOP merely marks the texts for
// extraction; tr() translates them at run time.
const ActionSpec kActions[] = {
    {"actionNew", QT_TRANSLATE_NOOP("VKRMainWindow", "&New"), "Ctrl+N", ":/icon/res/WZK_New.png"},
    {"actionOpen", QT_TRANSLATE_NOOP("VKRMainWindow", "&Open"), "Ctrl+O", ":/icon/res/WZK_Open.png"},
    {"actionSave", QT_TRANSLATE_NOOP("VKRMainWindow", "&Save"), "Ctrl+S", ":/icon/res/WZK_Save.png"},
    {"actionClose", QT_TRANSLATE_NOOP("VKRMainWindow", "&Close"), nullptr, ":/icon/res/WZK_Close.png"},
    {"actionClear", QT_TRANSLATE_NOOP("VKRMainWindow", "C&lear"), "Ctrl+L", ":/icon/res/WZK_Clear.png"},
    {"actionExit", QT_TRANSLATE_NOOP("VKRMainWindow", "E&xit"), "Ctrl+X", nullptr},
    {"actionConnect", QT_TRANSLATE_NOOP("VKRMainWindow", "Connect"), nullptr, ":/icon/res/WZK_Connect.png"},
    {"actionConfigure", QT_TRANSLATE_NOOP("VKRMainWindow", "Option"), nullptr, ":/icon/res/WZK_Option.png"},
    {"action_About", QT_TRANSLATE_NOOP("VKRMainWindow", "&About"), nullptr, ":/icon/res/WZK_About.png"},
    {"actionRun", QT_TRANSLATE_NOOP("VKRMainWindow", "&Run"), nullptr, ":/icon/res/WZK_Run.png"},
    {"actionStop", QT_TRANSLATE_NOOP("VKRMainWindow", "&Stop"), nullptr, ":/icon/res/WZK_Stop.png"},
    {"actionExport", QT_TRANSLATE_NOOP("VKRMainWindow", "Export"), nullptr, nullptr},
    {"actionClose_All", QT_TRANSLATE_NOOP("VKRMainWindow", "Close All"), nullptr, nullptr},
    {"actionProtocol", QT_TRANSLATE_NOOP("VKRMainWindow", "Protocol"), nullptr, ":/icon/res/WZK_Protocol.png"},
    {"actionProtocol_Configuration", QT_TRANSLATE_NOOP("VKRMainWindow", "Protocol Configuration"), nullptr,
     ":/icon/res/WZK_ProtocolCfg.png"},
    {"actionPause", QT_TRANSLATE_NOOP("VKRMainWindow", "Pause"), nullptr, ":/icon/res/WZK_Pause.png"},
};

// A one-button warning in the shell's face: "OK" with its icon, Arial 9.
void warnWithOk(QWidget *parent, const QString &title, const QString &text)
{
    // The box is created without standard buttons so that its one button can carry its own icon
    // and font. The box owns that button.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(VKRMainWindow::tr("OK"), QMessageBox::AcceptRole);
    ok->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    ok->setFont(QFont(QStringLiteral("Arial"), 9));
    modalDialogs().execMessageBox(box);
}

} // namespace

// Records of the main window's construction and device start-up in the start-up trace.
void VKRMainWindow::trace(int step)
{
    // File number 3 keeps these steps apart from those of ProgramEntry.cpp, which records under 1.
    StartupTrace::recordCurrent(3, step);
}

// ---- Construction ------------------------------------------------------------------------------

VKRMainWindow::VKRMainWindow(const RemoteServerOptions *options, QWidget *parent) : QMainWindow(parent)
{
    initResources();
    trace(1);
    buildForm(options);
    trace(11);
}

// Builds everything the window needs before it is first shown. The order counts: the actions exist
// before they are connected, the start menu and new-page widget before the link that joins them,
// and the device manager before the title, which asks it for demo mode.
void VKRMainWindow::buildForm(const RemoteServerOptions *options)
{
    setObjectName(QStringLiteral("VKRMainWindow"));
    resize(1080, 670);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_AP.png")));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAccessibleName(QStringLiteral("VKRMainWindow"));

    for (const ActionSpec &spec : kActions) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(spec.name));
        if (spec.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(spec.shortcut)));
        if (spec.icon)
            action->setIcon(QIcon(QLatin1String(spec.icon)));
        m_actions.append(action);
    }
    // Actions are found by object name, so a name changed in kActions must be changed here too;
    // otherwise the lookup gives null and the connection is not made.
    auto action = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };
    connect(action("actionClose"), &QAction::triggered, this, &VKRMainWindow::on_actionClose_triggered);
    connect(action("actionExit"), &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(action("actionConnect"), &QAction::triggered, this, &VKRMainWindow::on_actionConnect_triggered);
    connect(action("actionConfigure"), &QAction::triggered, this, &VKRMainWindow::on_actionConfigure_triggered);
    connect(action("action_About"), &QAction::triggered, this, &VKRMainWindow::on_action_About_triggered);
    connect(action("actionRun"), &QAction::triggered, this, &VKRMainWindow::on_actionRun_triggered);
    connect(action("actionStop"), &QAction::triggered, this, &VKRMainWindow::on_actionStop_triggered);
    connect(action("actionClose_All"), &QAction::triggered, this, &VKRMainWindow::on_actionClose_All_triggered);
    connect(action("actionProtocol"), &QAction::triggered, this, &VKRMainWindow::on_actionProtocol_triggered);
    connect(action("actionProtocol_Configuration"), &QAction::triggered, this,
            &VKRMainWindow::on_actionProtocol_Configuration_triggered);
    connect(action("actionPause"), &QAction::triggered, this, &VKRMainWindow::on_actionPause_triggered);
    connect(action("actionOpen"), &QAction::triggered, this, &VKRMainWindow::on_actionOpen_triggered);
    connect(action("actionSave"), &QAction::triggered, this, qOverload<>(&VKRMainWindow::onSave_triggered));

    m_pCentralWidget = new QWidget(this);
    m_pCentralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_pGridLayout = new QGridLayout(m_pCentralWidget);
    m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pGridLayout->setSpacing(6);
    m_pGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pGridLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_pMdiArea = new QMdiArea(m_pCentralWidget);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_pMdiArea->setFont(QFont(QStringLiteral("Arial"), 10));
    m_pMdiArea->setMouseTracking(true);
    m_pMdiArea->setAcceptDrops(true);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    m_pMdiArea->setDocumentMode(true);
    m_pMdiArea->setTabsClosable(true);
    m_pMdiArea->setTabsMovable(true);
    m_pMdiArea->setTabShape(QTabWidget::Triangular);
    m_pMdiArea->setTabPosition(QTabWidget::South);
    m_pGridLayout->addWidget(m_pMdiArea, 0, 0, 2, 1);
    // The two labels are hidden below and serve as stores: each keeps one finished theme sheet,
    // which applyModeStyle copies to the window when the kind of analyser changes.
    lbLAModeStyleCarrier = new QLabel(QStringLiteral("TextLabel"), m_pCentralWidget);
    lbLAModeStyleCarrier->setObjectName(QStringLiteral("lbLAModeStyleCarrier"));
    lbLAModeStyleCarrier->setStyleSheet(themeStyleSheet(kLaTheme));
    m_pGridLayout->addWidget(lbLAModeStyleCarrier, 0, 1);
    lbPAModeStyleCarrier = new QLabel(QStringLiteral("TextLabel"), m_pCentralWidget);
    lbPAModeStyleCarrier->setObjectName(QStringLiteral("lbPAModeStyleCarrier"));
    lbPAModeStyleCarrier->setStyleSheet(themeStyleSheet(kPaTheme));
    m_pGridLayout->addWidget(lbPAModeStyleCarrier, 1, 1);
    setCentralWidget(m_pCentralWidget);
    setStyleSheet(lbPAModeStyleCarrier->styleSheet());
    lbLAModeStyleCarrier->hide();
    lbPAModeStyleCarrier->hide();
    retranslateForm();
    trace(2);

    // Queued, because the signal is sent while a sub-window is being destroyed: the layout update
    // then runs from the event loop, after the destruction has finished.
    connect(this, &VKRMainWindow::sig_SubWinClose, this, &VKRMainWindow::on_CheckToolbarEnable, Qt::QueuedConnection);
    connect(this, &VKRMainWindow::sig_ForceStop, &m_waitSignals, &WaitStopSignals::sig_ForceStop);
    connect(this, &VKRMainWindow::sig_OnFileProcStart, &m_waitSignals, &WaitStopSignals::sig_OnFileProcStart);
    connect(this, &VKRMainWindow::sig_OnFileNameChange, &m_waitSignals, &WaitStopSignals::sig_OnFileNameChange);
    connect(this, &VKRMainWindow::sig_OnSetMsg2, &m_waitSignals, &WaitStopSignals::sig_OnSetMsg2);
    findTabBar();
    trace(4);

    pDevMng = new cDeviceManager;
    pDevMng->setDeviceChooser(mainWindowParts().deviceChooser());
    trace(5);

    pStartMenu = new vkrStartMenu(this);
    pStartMenu->setRecentFiles(recentFiles());
    connect(pStartMenu, &vkrStartMenu::sig_AddPA, this, &VKRMainWindow::onAddPA_triggered);
    connect(pStartMenu, &vkrStartMenu::sig_AddLA, this, &VKRMainWindow::onAddLA_triggered);
    connect(pStartMenu, &vkrStartMenu::sig_SelectFile, this, &VKRMainWindow::on_actionOpen_triggered);
    connect(pStartMenu, &vkrStartMenu::sig_ResumeLast, this, &VKRMainWindow::onResumeLast_triggered);
    // The start page takes the same grid cells as the MDI area, so on_CheckToolbarEnable shows one
    // and hides the other.
    m_pGridLayout->addWidget(pStartMenu, 0, 0, 2, 1);
    trace(6);

    pNewPage = new vkrNewPageWidget(this);
    // Opening a clicked file, storing a shortened recent list, the new-page buttons' rule.
    m_pStartLink = new StartPageLink(this, pStartMenu, pNewPage);
    connect(pNewPage, &vkrNewPageWidget::sig_AddLAClicked, this, &VKRMainWindow::onAddLA_triggered);
    connect(pNewPage, &vkrNewPageWidget::sig_AddPAClicked, this, &VKRMainWindow::onAddPA_triggered);
    pNewPage->hide();
    trace(7);

    pMemMng = new cMemManager;
    m_remote = new RemoteControlSettings(this);
    setAcceptDrops(true);
    updateWindowTitle();
    trace(10);

    // Under an application object of another class the cast gives null, and the window works
    // without a remote server.
    if (auto *app = dynamic_cast<JxApplication *>(QCoreApplication::instance()))
        m_remote->prepareServer(*app->visa(), *app->schemaTable(), options);
}

void VKRMainWindow::retranslateForm()
{
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setText(tr(kActions[i].text));
}

void VKRMainWindow::findTabBar()
{
    const QList<QTabBar *> bars = findChildren<QTabBar *>();
    for (QTabBar *bar : bars)
        bar->setStyleSheet(QStringLiteral("font-family: Arial;font-style: normal;font-size: 10pt"));
    // The last bar found is taken as the MDI area's. It may be null, so the users of pTabBar test
    // it first.
    pTabBar = bars.isEmpty() ? nullptr : bars.last();
    if (pTabBar)
        pTabBar->setExpanding(false);
}

VKRMainWindow::~VKRMainWindow()
{
    // The analyser windows go first: while they are destroyed they still ask the main window
    // (slot release at exit), whose members must be alive then.
    // Also those closed but not yet deleted (their deferred deletion may not have run): each
    // tells this window of its end.
    QList<QPointer<QMdiSubWindow>> open;
    // The list holds guarded pointers because deleting one window may take another with it; its
    // entry then reads null, and deleting null does nothing.
    for (QMdiSubWindow *w : findChildren<QMdiSubWindow *>())
        open.append(w);
    for (const QPointer<QMdiSubWindow> &w : open)
        delete w.data();
    // The managers go only after the sub-windows, which may still call on them while being
    // destroyed.
    delete pMemMng;
    delete pDevMng;
    delete pInitDlg;
}

// ---- Sub-window management ---------------------------------------------------------------------

QList<QMdiSubWindow *> VKRMainWindow::subWindows() const
{
    return m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
}

VirtualSubWindow *VKRMainWindow::viewOf(QMdiSubWindow *w) const
{
    return w ? qobject_cast<VirtualSubWindow *>(w->widget()) : nullptr;
}

int VKRMainWindow::subWindowCount() const
{
    return subWindows().size();
}

// Gives the lowest number whose name is neither shown by another open window nor present in the
// folder. With untitled1.MSW open and untitled2.MSW on disk the answer is 3. The window being
// named is left out, so its own present name does not block a number.
int VKRMainWindow::freeUntitledNumber(const VirtualSubWindow *naming)
{
    // A saved and closed "untitled1.MSW" is not offered again, nor the name of a window still
    // open after an earlier one closed.
    const QString recent = recentFolder();
    const QString folder = recent.isEmpty() ? WorkingFolder() : recent;
    QStringList taken;
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub); view && view != naming)
            taken << view->GetFileName().section(QLatin1Char('/'), -1);
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("untitled%1.MSW").arg(n);
        if (!taken.contains(name, Qt::CaseInsensitive) && !QFile::exists(folder + name))
            return n;
    }
}

VirtualSubWindow *VKRMainWindow::subWindowAt(int n) const
{
    const QList<QMdiSubWindow *> list = subWindows();
    return n >= 0 && n < list.size() ? viewOf(list[n]) : nullptr;
}

// This can change state: when no window is current, the first one is made active, and that sends
// an activation signal. currentOrFirstSubWindow looks without activating.
QMdiSubWindow *VKRMainWindow::activeSubWindow()
{
    if (QMdiSubWindow *current = m_pMdiArea->currentSubWindow())
        return current;
    const QList<QMdiSubWindow *> list = subWindows();
    if (list.isEmpty())
        return nullptr;
    m_pMdiArea->setActiveSubWindow(list.first());
    return list.first();
}

VirtualSubWindow *VKRMainWindow::currentOrFirstSubWindow() const
{
    if (QMdiSubWindow *current = m_pMdiArea->currentSubWindow())
        return viewOf(current);
    const QList<QMdiSubWindow *> list = subWindows();
    return list.isEmpty() ? nullptr : viewOf(list.first());
}

// With no window open the answer is true, so a caller that waits for an idle window treats an
// empty area as busy. Despite the const, the call may activate the first window.
bool VKRMainWindow::activeSubWindowState() const
{
    VirtualSubWindow *view = viewOf(const_cast<VKRMainWindow *>(this)->activeSubWindow());
    return view ? view->IsBusy() : true;
}

// Tells the user about the limit itself, so a caller only has to stop when it gets false.
bool VKRMainWindow::checkWindowLimit()
{
    if (subWindowCount() < kMaxSubWindows)
        return true;
    warnWithOk(this, tr("Add windows"), tr(" Maximum numbers of windows open. Please close some windows!"));
    return false;
}

// The views learn whether they are swapped in before the area changes its active window, so they
// are up to date when the activation signal arrives.
void VKRMainWindow::activateSubWindow(QMdiSubWindow *w)
{
    if (!w)
        return;
    VirtualSubWindow *active = viewOf(w);
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub))
            view->SetSwappedIn(view == active, true, fWinBusy);
    // Clearing the active window first makes the next call a real change, so that activation is
    // signalled even when w was already active.
    m_pMdiArea->setActiveSubWindow(nullptr);
    m_pMdiArea->setActiveSubWindow(w);
}

bool VKRMainWindow::isLogicAnalyserView(const VirtualSubWindow *view) const
{
    return view && view->WindowKind() == SubWindowKinds::kLogicAnalyser;
}

void VKRMainWindow::onSubWindowActivated(QMdiSubWindow *w)
{
    // During a capture or while a window is being set up the switch is dropped, not postponed.
    // Whoever clears the flag must call this again, as addWindow does at its end.
    if (fCapturing || fWinBusy)
        return;
    // A null window leaves the theme as it is but is still passed on to the device switch.
    if (w)
        applyModeStyle(!isLogicAnalyserView(viewOf(w)));
    switchDeviceWindow(w);
}

// QMdiArea also signals null when no window is active any more. That is filtered out here, so the
// device side stays with the last window.
void VKRMainWindow::on_subWindowActivated(QMdiSubWindow *pWin)
{
    if (pWin)
        onSubWindowActivated(pWin);
}

// Starts the view's status timer and shows it maximised, with its title shortened to 32 characters
// so that one long name does not fill the tab bar.
void VKRMainWindow::showSubWindow(QMdiSubWindow *w)
{
    VirtualSubWindow *view = viewOf(w);
    if (!view)
        return;
    view->StartStatusTimer();
    w->setWindowIcon(QIcon(view->GetReportIcon()));
    w->setWindowTitle(ElideText(view->GetTitleText(), 32));
    w->showMaximized();
    updateTabToolTips();
}

void VKRMainWindow::markSubWindowSaved(QMdiSubWindow *w)
{
    if (VirtualSubWindow *view = viewOf(w)) {
        view->SetModified(false);
        w->setWindowTitle(view->GetTitleText());
    }
}

void VKRMainWindow::updateTabToolTips()
{
    if (!pTabBar)
        return;
    pTabBar->setStyleSheet(QStringLiteral(
        "QToolTip { border:1px solid grey; color: black; background:rgb(255, 255, 225); opacity: 300;}"));
    const QList<QMdiSubWindow *> list = subWindows();
    // The tab count is tested too, since the bar may hold fewer tabs than there are windows while
    // one is being added or removed.
    for (int i = 0; i < list.size() && i < pTabBar->count(); ++i)
        if (VirtualSubWindow *view = viewOf(list[i]))
            pTabBar->setTabToolTip(i, view->GetFileName());
}

// Inactive tabs are drawn in half-transparent black. Each view is also told whether another window
// may still be opened, so its tool bar follows the limit when windows come and go.
void VKRMainWindow::updateTabColors()
{
    const QList<QMdiSubWindow *> list = subWindows();
    QMdiSubWindow *active = activeSubWindow();
    const bool canAdd = list.size() < kMaxSubWindows;
    for (int i = 0; i < list.size(); ++i) {
        if (VirtualSubWindow *view = viewOf(list[i]))
            view->UpdateToolbarDevice(canAdd);
        if (pTabBar && i < pTabBar->count())
            pTabBar->setTabTextColor(i, list[i] == active ? QColor(0, 0, 0) : QColor(0, 0, 0, 127));
    }
}

void VKRMainWindow::applyModeStyle(bool fPA)
{
    const QString sheet = (fPA ? lbPAModeStyleCarrier : lbLAModeStyleCarrier)->styleSheet();
    // Setting a style sheet restyles the whole widget tree, and the layout update calls this
    // often, so an unchanged sheet is skipped.
    if (sheet != styleSheet()) {
        setStyleSheet(sheet);
        update();
    }
}

void VKRMainWindow::updateWindowTitle()
{
    QString title = QStringLiteral("Mirel ZUV     (Ver:") + QLatin1String(kProgramVersion);
    if (pDevMng && pDevMng->fDemo)
        title += QStringLiteral(", ") + tr("Demo mode");
    title += QLatin1Char(')');
    setWindowTitle(title);
    // The application name follows the title, so whatever Qt derives from that name by default
    // changes with it.
    QCoreApplication::setApplicationName(title);
}

// Swaps the translator, the titles and the run time's language. strLanguage is written last and
// only for a name in kLanguageNames; an unknown name leaves it alone, so a repeated call with that
// name does the work again instead of returning early.
void VKRMainWindow::setLanguage(const QString &name)
{
    if (name == strLanguage)
        return;
    QLocale::setDefault(QLocale(name));
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kLanguageNames[i]))
            AnalyserPort::SetLang(i);
    // arg() fills the lowest-numbered marker, so the lone %2 takes the language name.
    const QString relative = QStringLiteral("lang/lang_%2.qm").arg(name);
    QCoreApplication::removeTranslator(&translator);
    // A file below the current directory wins over the one beside the program.
    const QString path = QFile::exists(relative) ? relative : QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
    const bool loaded = translator.load(path);
    if (loaded) {
        ++m_iLanguageLoads;
        QCoreApplication::installTranslator(&translator);
    }
    // English has no file of its own: with the translator gone the titles read in English, and
    // they must not keep the language left.
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub))
            sub->setWindowTitle(view->GetTitleText());
    if (loaded)
        on_CheckToolbarEnable();
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(kLanguageNames[i])) {
            iLanguage = i;
            strLanguage = name;
        }
    }
}

void VKRMainWindow::notifySubWinClose()
{
    emit sig_SubWinClose();
}

// Makes the view without placing it in the MDI area. The result is null when the kind cannot be
// created, and callers must expect that.
VirtualSubWindow *VKRMainWindow::makeSubWindow(int kind, QWidget *parent)
{
    VirtualSubWindow *view = SubWindowKinds::create(kind, this, parent);
    if (view)
        ConnectLaToolBar(view, *this);
    return view;
}

void VKRMainWindow::UpdateMemoryStatus()
{
    if (pMemMng)
        pMemMng->updateMemoryStatus();
}

// Returns null when the kind cannot be created. Otherwise the window is in the area but not yet
// set up: it has no device, no name and no final title, which addWindow supplies.
QMdiSubWindow *VKRMainWindow::createSubWindow(int kind)
{
    VirtualSubWindow *view = makeSubWindow(kind, this);
    if (!view)
        return nullptr;
    // The file state is made here, in the window's thread, before any file job needs it.
    ProjectFileState::of(view);
    // From here the sub-window is the view's parent, so deleting w deletes the view as well.
    QMdiSubWindow *w = m_pMdiArea->addSubWindow(view);
    // Closing therefore destroys the window, and its destroyed signal leads through
    // notifySubWinClose to the queued layout update.
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(view, &VirtualSubWindow::sig_CaptureEnable, this, &VKRMainWindow::onSubWndSetCapture);
    connect(w, &QObject::destroyed, this, &VKRMainWindow::notifySubWinClose);
    findTabBar();
    return w;
}

void VKRMainWindow::removeSubWindow(QMdiSubWindow *w)
{
    // Deleting directly sends no close event, so a window that failed its set-up goes without the
    // steps of an ordinary close.
    m_pMdiArea->removeSubWindow(w);
    delete w;
}

// ---- Adding windows ----------------------------------------------------------------------------

void VKRMainWindow::onAddLA_triggered()
{
    addWindow(SubWindowKinds::kLogicAnalyser);
}

void VKRMainWindow::onAddPA_triggered()
{
    if (!SubWindowKinds::isRegistered(SubWindowKinds::kProtocolAnalyser)) {
        warnWithOk(this, tr("Feature Not Supported!"),
                   tr("Protocol Analyzer mode is currently NOT supported in this product model!"));
        return;
    }
    addWindow(SubWindowKinds::kProtocolAnalyser);
}

// Opens one analyser window: limit, choice of device, creation, device assignment, naming,
// activation. Each early return lowers fWinBusy and hides the wait dialog; a new exit must do the
// same, or later window activations are ignored.
void VKRMainWindow::addWindow(int kind)
{
    const bool pa = kind == SubWindowKinds::kProtocolAnalyser;
    if (!checkWindowLimit())
        return;
    pNewPage->SetButtonsEnabled(false);
    MainWindowParts &parts = mainWindowParts();
    // The unique_ptr deletes the dialog on each way out, so the early returns only need to hide
    // it.
    std::unique_ptr<QDialog> wait(parts.createPrepareDialog(this, pa ? 1 : 0));
    wait->show();
    parts.setPrepareProgress(wait.get(), 1);
    fWinBusy = true;

    int devices = 0;
    if (!pa) {
        // With fewer than two instruments the scan runs silently. A selection counts before the
        // number found: nothing selected and one device found gives 1, while 0 for both ends in
        // the refusal below.
        if (AnalyserPort::countDevices() < 2) {
            pDevMng->silentScan();
            devices = pDevMng->iSelCount != 0 ? pDevMng->iSelCount : int(pDevMng->iDevCount);
        } else {
            devices = pDevMng->scan(true, true);
        }
    } else {
        devices = pDevMng->iDevCount;
        // A protocol analyser captures only from an instrument: Cancel in the choice of one
        // opens no window (a demo window would run a demo capture in its place).
        if (devices > 1) {
            devices = pDevMng->scan(true, false);
            if (pDevMng->choiceCancelled())
                devices = 0;
        }
    }
    // One analyser serves one window: a second window on it would share its slot's captures.
    const bool taken = devices != 0 && pDevMng->selectionInUse();
    if (taken) {
        wait->hide();
        warnWithOk(this, tr("Device List"), tr("This device is in use by another window."));
    }
    if (devices == 0 || taken) {
        fWinBusy = false;
        wait->hide();
        m_pStartLink->updateNewPageButtons();
        return;
    }
    if (pa) {
        fWinBusy = false;
        if (!fCapturing)
            switchDeviceWindow(nullptr);
        fWinBusy = true;
    }

    QMdiSubWindow *w = createSubWindow(kind);
    VirtualSubWindow *view = viewOf(w);
    // viewOf passes a null window through as null, so this one test covers a failed creation too.
    if (!view) {
        fWinBusy = false;
        wait->hide();
        m_pStartLink->updateNewPageButtons();
        return;
    }
    view->SetDeviceCount(std::min(devices, VirtualSubWindow::kMaxDevices));
    parts.setPrepareProgress(wait.get(), 3);
    if (assignDevices(w, -1, kind, false)) {
        parts.setPrepareProgress(wait.get(), 5);
        if (pa) {
            int32_t modes[64] = {};
            // A failed query and a count of zero both mean that the instrument offers no protocol
            // mode. The models from 500 to 554 get a message about the LA-pod, because there a
            // missing pod is the likely cause and the user can mend it.
            if (!(AnalyserPort::paGetInfo(view->DeviceSlot(0), 1, modes) && modes[0] > 0)) {
                const int model = view->GetModelId(0);
                if (model >= 500 && model <= 554)
                    warnWithOk(this, tr("LA-pod not detected"),
                               tr("Please connect the LA-pod in order to run the Protocol Analyzer feature") + QLatin1Char('!'));
                else
                    warnWithOk(this, tr("Feature Not Supported!"),
                               tr("Protocol Analyzer mode is currently NOT supported in this product model!"));
                // The window was created only so that its device could be asked. Its destruction
                // queues on_CheckToolbarEnable, which brings the layout and the new-page buttons
                // up to date after this return.
                removeSubWindow(w);
                fWinBusy = false;
                wait->hide();
                return;
            }
            parts.setPrepareProgress(wait.get(), 7);
        }
        showSubWindow(w);
        parts.setPrepareProgress(wait.get(), 7);
    }
    parts.setPrepareProgress(wait.get(), 10);
    programClock().sleepMs(100);
    wait->hide();

    view->SetupDevice();
    // The new window is already in the list, so it is passed along to be left out of the search
    // for a free number.
    view->SetUntitled(freeUntitledNumber(view));
    w->setWindowTitle(view->GetTitleText());
    w->setWindowIcon(QIcon(view->GetReportIcon()));
    w->showMaximized();
    on_CheckToolbarEnable();
    updateTabToolTips();
    // The flag must fall before the next call, since onSubWindowActivated returns at once while it
    // is set and the new window would not get its theme and device.
    fWinBusy = false;
    onSubWindowActivated(w);
    m_pStartLink->updateNewPageButtons();
}

void VKRMainWindow::on_actionClose_triggered()
{
    if (QMdiSubWindow *w = activeSubWindow())
        w->close();
    on_CheckToolbarEnable();
}

void VKRMainWindow::on_actionClose_All_triggered()
{
    // Each window that closes makes another one active. With the signal disconnected, those
    // passing activations do not switch the device from window to window.
    disconnect(m_pMdiArea, &QMdiArea::subWindowActivated, nullptr, nullptr);
    if (!subWindows().isEmpty())
        m_pMdiArea->closeAllSubWindows();
}

void VKRMainWindow::on_action_About_triggered()
{
    mainWindowParts().runAbout(this);
}

void VKRMainWindow::onEnvSettingClicked()
{
    EnvSettingDlg dialog(this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // The views receive only the ids that changed, so confirming the dialog without a change costs
    // them nothing.
    const QList<int> ids = dialog.ChangedSettingIds();
    if (ids.isEmpty())
        return;
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub))
            view->ApplyEnvSettings(ids);
}

void VKRMainWindow::onFontSettingClicked()
{
    FontSettingDlg dialog(this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // A font change reaches the views by the same call as changed environment settings, under one
    // fixed id.
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub))
            view->ApplyEnvSettings({0x235690});
    update();
}

void VKRMainWindow::onUpdateRecentFileList(QStringList iaRecentFileList)
{
    m_pStartLink->onUpdateRecentFileList(iaRecentFileList);
}

QStringList VKRMainWindow::recentFiles()
{
    QStringList recent;
    LoadRecentFilesFromSystemEnv(sysEnvFile, recent);
    return recent;
}

QStringList VKRMainWindow::RecentFiles() const
{
    // Reading the list changes nothing of the window.
    return const_cast<VKRMainWindow *>(this)->recentFiles();
}

void VKRMainWindow::storeRecentFiles(const QStringList &files)
{
    SaveRecentFilesToSystemEnv(sysEnvFile, files);
}

void VKRMainWindow::on_VISAMonitorSaveCommand(QStringList strCommands)
{
    m_remote->on_VISAMonitorSaveCommand(strCommands);
}

void VKRMainWindow::on_VISAMonitorSaveConfig(uint uiHostType, QString strIP, ushort uiPort)
{
    m_remote->on_VISAMonitorSaveConfig(uiHostType, strIP, uiPort);
}

void VKRMainWindow::onVISAMonitorClicked()
{
    m_remote->showMonitor(this);
}

// The icon is made on first use and deleted when the window returns, so a later hide builds a new
// icon and menu.
void VKRMainWindow::hideToTray()
{
    if (!pTrayIcon) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("trayMenu"));
        menu->addAction(tr("Show"));
        connect(menu, &QMenu::triggered, this, &VKRMainWindow::onSysTrayIconMenuTrigger);
        pTrayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icon/res/WZK_AP.png")), this);
        pTrayIcon->setContextMenu(menu);
    }
    pTrayIcon->show();
    hide();
}

void VKRMainWindow::onSysTrayIconMenuTrigger(QAction *)
{
    if (pTrayIcon) {
        QMenu *menu = pTrayIcon->contextMenu();
        delete pTrayIcon;
        pTrayIcon = nullptr;
        // The menu was handed to the icon, which does not own it; it goes once its signal is done.
        if (menu)
            menu->deleteLater();
    }
    show();
}

void VKRMainWindow::showTempCleanupError()
{
    QMessageBox box(QMessageBox::Warning, tr("File Access Error"),
                    tr("Unable to remove temporary file or directory, please check your environment settings "
                       "and make sure the working directory is accessible!"),
                    QMessageBox::Ok);
    modalDialogs().execMessageBox(box);
}

// True only when the user accepted the dialog; closing or cancelling it gives false.
bool VKRMainWindow::runCrashReport(const QString &text, QWidget *parent)
{
    ReportToMirelDlg dialog(text, parent);
    return modalDialogs().execDialog(dialog) == QDialog::Accepted;
}

// ---- Layout ------------------------------------------------------------------------------------

void VKRMainWindow::placeNewPageWidget()
{
    if (!pTabBar)
        return;
    const int width = m_pMdiArea->width();
    const int tabs = pTabBar->sizeHint().width();
    const int page = pNewPage->sizeHint().width();
    int x = 0;
    // The new-page buttons follow the last tab while there is room. With an area 1000 wide, tabs
    // 300 and buttons 80, the sum 390 fits: the bar becomes 305 wide and the buttons stand 310
    // right of its start. With tabs 950 the sum is 1040, so the bar is cut to 920 and the buttons
    // take the last 80.
    if (tabs + page + 10 < width) {
        pTabBar->setFixedWidth(tabs + 5);
        x = pTabBar->x() + tabs + 10;
    } else {
        pTabBar->setFixedWidth(width - page);
        x = width - page;
    }
    // The bar's position is relative to its own parent and has to be mapped to the main window,
    // which is the parent of the new-page widget.
    const QPoint origin = pTabBar->parentWidget() ? pTabBar->parentWidget()->mapTo(this, pTabBar->pos()) : pTabBar->pos();
    const int y = origin.y() + (pTabBar->height() - pNewPage->sizeHint().height()) / 2;
    pNewPage->resize(pNewPage->sizeHint());
    pNewPage->move(m_pMdiArea->mapTo(this, QPoint(x, 0)).x(), y);
    pNewPage->show();
    pNewPage->raise();
}

void VKRMainWindow::centreOnScreen()
{
    const QRect screen = desktop().screenGeometry(this);
    resize(sizeHint());
    // The frame is read after the resize so that the new size is the one centred. On a screen 1920
    // wide, a frame of 1080 lands 959 - 539 = 420 from the left edge.
    const QRect frame = frameGeometry();
    move(screen.x() + (screen.width() - 1) / 2 - (frame.width() - 1) / 2,
         screen.y() + (screen.height() - 1) / 2 - (frame.height() - 1) / 2);
}

// Brings the window in line with the number of sub-windows. With one or more it shows the tabs and
// places the new-page buttons; with none, and unless the program is closing, it returns to the
// start page.
void VKRMainWindow::on_CheckToolbarEnable()
{
    // A plain QMutex is not recursive, so lock() would hang the GUI thread on a nested call,
    // whereas tryLock lets that call return.
    if (!g_layoutLock.tryLock())
        return;
    updateTabColors();
    const int count = subWindowCount();
    if (count > 0) {
        m_pMdiArea->show();
        pStartMenu->hide();
        // iViewState is 0 for the start page and 1 for analyser windows. Maximising only on the
        // change from 0 leaves a size the user chose later untouched.
        if (iViewState == 0) {
            // Without a window manager nothing maximises the window: it takes the screen's
            // free area itself, so that the analyser window's tool bar is not cut.
            if (const QScreen *shown = screen())
                setGeometry(shown->availableGeometry());
            showMaximized();
        }
        iViewState = 1;
        placeNewPageWidget();
        // Changing the style sheet can itself cause layout work, so the theme is left alone while
        // a resize is being handled.
        if (!fInResize)
            applyModeStyle(!isLogicAnalyserView(viewOf(activeSubWindow())));
        m_pStartLink->updateNewPageButtons();
    } else if (!fClosing) {
        // Decided before iViewState is reset below, because only a return from analyser windows
        // moves the window to the middle.
        const bool centre = iViewState != 0 && !fResumeLast;
        if (isVisible())
            showNormal();
        if (fStartupDone)
            iViewState = 0;
        m_pStartLink->refreshRecentFiles();
        pStartMenu->show();
        m_pMdiArea->hide();
        pNewPage->hide();
        if (centre)
            centreOnScreen();
        applyModeStyle(true);
        // Arms the placement in changeEvent, so that the next time the window leaves its maximised
        // state it gets a default size again.
        fRecenter = true;
        // Runs once, at the first start page after the device start-up has finished.
        if (fStartupDone && fFirstShow) {
            fFirstShow = false;
            checkWorkingDirectory();
        }
    }
    // The repaint comes after the pending layout events. With the window as context, the timer
    // call is dropped if the window is gone by then.
    QTimer::singleShot(100, this, qOverload<>(&QWidget::update));
    // The lock is released by hand, so a return added between tryLock and this line would block
    // later layout updates.
    g_layoutLock.unlock();
}

// ---- Capture lock ------------------------------------------------------------------------------

void VKRMainWindow::onSubWndSetCapture(bool fCapture)
{
    // sender() is set only when this runs as a slot. The capturing view stays enabled while the
    // others, the tabs and the new-page buttons are locked, so the user cannot leave it; with
    // fCapture false everything is enabled again.
    auto *senderView = qobject_cast<VirtualSubWindow *>(sender());
    for (QMdiSubWindow *sub : subWindows())
        sub->setEnabled(!fCapture || viewOf(sub) == senderView);
    const QList<QTabBar *> bars = findChildren<QTabBar *>();
    if (!bars.isEmpty())
        bars.last()->setEnabled(!fCapture);
    pNewPage->setEnabled(!fCapture);
}

// ---- Window events -----------------------------------------------------------------------------

void VKRMainWindow::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, so setLanguage does not have
    // to refresh the action texts itself.
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        updateWindowTitle();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        if (normal && isVisible() && iViewState != 0 && fRecenter) {
            const QRect screen = desktop().screenGeometry(this);
            // The restored window takes 70 by 80 percent of the screen, centred: on 1920 by 1080
            // it is 1344 by 864 at 287, 107.
            const int w = int(0.7 * screen.width());
            const int h = int(0.8 * screen.height());
            const int x = int((screen.width() - 1) / 2 - 0.35 * screen.width());
            const int y = int((screen.height() - 1) / 2 - 0.4 * screen.height());
            setGeometry(screen.x() + x, screen.y() + y, w, h);
        }
    }
    QMainWindow::changeEvent(event);
}

void VKRMainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A resize in the plain state while analyser windows are shown ends the default placement, so
    // restoring the window later keeps the size it then had.
    const bool plain = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (isVisible() && plain && iViewState == 1)
        fRecenter = false;
    // The layout update can resize the window again. The flag stops that inner event from starting
    // another update, and it also tells the update to leave the theme as it is.
    if (!fInResize) {
        fInResize = true;
        on_CheckToolbarEnable();
        fInResize = false;
    }
}

void VKRMainWindow::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the two separator lines are drawn on top of its
    // background.
    QMainWindow::paintEvent(event);
    if (!pTabBar)
        return;
    QPainter painter(this);
    const int y = pTabBar->geometry().top();
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(0, y, width(), y);
    painter.setPen(QColor(105, 105, 105));
    painter.drawLine(0, y + 1, width(), y + 1);
}

void VKRMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Dropped files are refused while a modal dialog is open or a view is busy, since opening a
    // file in that state would cut into running work.
    bool busy = QApplication::activeModalWidget() != nullptr;
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub))
            busy = busy || view->IsBusy();
    if (event->mimeData()->hasUrls() && !busy)
        event->acceptProposedAction();
    else
        event->ignore();
}

void VKRMainWindow::closeEvent(QCloseEvent *event)
{
    // Raised before anything closes, so that the layout update does not bring back the start page
    // during shutdown.
    fClosing = true;
    // Captures are told to stop before saving begins, so that the data to be saved is no longer
    // growing.
    for (QMdiSubWindow *sub : subWindows())
        if (VirtualSubWindow *view = viewOf(sub))
            emit view->sig_StopCapture(false);
    // A false result means the exit was called off: the flag is taken back and the program goes
    // on, though captures have already been told to stop.
    if (!onSaveAll_triggered(true)) {
        fClosing = false;
        event->ignore();
        return;
    }
    // The window list is recorded while the views still exist. Entries without a view are skipped
    // without raising n, so the arrays have no gaps, and windows beyond kMaxWindows are left out
    // so that the arrays are not overrun.
    int n = 0;
    for (QMdiSubWindow *sub : subWindows()) {
        VirtualSubWindow *view = viewOf(sub);
        if (!view || n >= kMaxWindows)
            continue;
        strMdiSN[n] = view->SerialNumber(0);
        iMdiID[n] = view->ProtocolId();
        strMdiFile[n] = view->GetFileName();
        fMdiAct[n] = view->IsActive();
        ++n;
    }
    iMdiCount = n;
    // Both saves need the open windows and the list just recorded, so they come before the windows
    // are closed.
    save();
    saveEnvironmentPages();
    on_actionClose_All_triggered();
    event->accept();
    // Closing the last window does not end the program, as RunMixscope turned that off; this
    // signal, connected there to quit, does.
    emit exited();
}
