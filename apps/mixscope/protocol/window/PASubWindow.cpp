// The window's construction and destruction, its form wiring, its events and its device life.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/window/PaSideListPart.h"
#include "apps/mixscope/protocol/window/PaSettingsPart.h"
#include "apps/mixscope/protocol/window/PaTablesPart.h"
#include "apps/mixscope/protocol/window/PaSectionPart.h"
#include "apps/mixscope/protocol/window/PaWaveformPart.h"
#include "apps/mixscope/protocol/window/PaStatisticsPart.h"
#include "apps/mixscope/protocol/window/PaStatusPart.h"
#include "apps/mixscope/protocol/window/PaCapturePart.h"
#include "apps/mixscope/protocol/window/PaExportPart.h"

#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/capture/PACapturePages.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/decode/DecodeLabelSets.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextBrowser>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>

namespace {

constexpr int kEnvShowStatistics = 26;     // "Show Statistic Report on startup"
// Own event numbers, above QEvent::User (1000), which event() below compares with the type of what
// arrives. Code that posts them must use the same values.
constexpr int kRestoreLayoutEvent = 1007;
constexpr int kWakeWorkerEvent = 1006;

const QString kFieldStyle = QStringLiteral("border:1px solid grey; border-radius: 5px");
const QString kGreenStyle = QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204)");
const QString kBarStyle =
    QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(153, 204, 255);");

// One hook for the whole program, shared by all windows and created on first use. It stays empty
// until SetSaveRequest() fills it, so a caller tests it before the call.
PASubWindow::SaveRequest &SaveHook()
{
    static PASubWindow::SaveRequest request;
    return request;
}

// The MCTP protocols a device offers with its base protocol.
struct MctpPair
{
    // BuildSettingsSet() offers mctp under this name when the device lists base but does not list
    // mctp itself.
    uint32_t base;
    uint32_t mctp;
    const char *name;
};
constexpr MctpPair kMctpPairs[] = {{2740, 0x4100578, "MCTP over SMBus/I2C"}, {2460, 0x41005AA, "MCTP over I3C"}};
// Left out of the list of settings, and out of its count, even when the device reports it.
constexpr uint32_t kHiddenProtocol = 0x41005DC;

} // namespace

void PASubWindow::SetSaveRequest(SaveRequest request) { SaveHook() = std::move(request); }

// Builds the window from the inside out: form, session, models and filters, toolbar, wires,
// waveform area, side lists, searches. The parts receive a reference to a window whose form is not
// set up yet, since setupUi() runs in the body, so their constructors must not use its widgets.
PASubWindow::PASubWindow(SubWindowHost *mainWindow, QWidget *parent)
    : VirtualSubWindow(mainWindow, parent), m_pUi(new Ui_PASubWindow),
      m_pSideListPart(std::make_unique<PaSideListPart>(*this)),
      m_pPaSettingsPart(std::make_unique<PaSettingsPart>(*this)),
      m_pPaTablesPart(std::make_unique<PaTablesPart>(*this)),
      m_pPaSectionPart(std::make_unique<PaSectionPart>(*this)),
      m_pPaWaveformPart(std::make_unique<PaWaveformPart>(*this)),
      m_pPaStatisticsPart(std::make_unique<PaStatisticsPart>(*this)),
      m_pPaStatusPart(std::make_unique<PaStatusPart>(*this)),
      m_pPaCapturePart(std::make_unique<PaCapturePart>(*this)),
      m_pPaExportPart(std::make_unique<PaExportPart>(*this))
{
    SetWindowKind(2);
    m_pUi->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The waveform area and the toolbar find their window by this name.
    setAccessibleName(QStringLiteral("VirtualSubWindow"));

    const QFont courier(QStringLiteral("Courier"), 10);
    for (QTableView *t : {m_pUi->tableView, m_pUi->tableView_2}) {
        t->setFont(courier);
        t->horizontalHeader()->setFixedHeight(25);
        // Both the table and its viewport are watched: keys go to the table, while the mouse
        // enters and leaves the viewport. eventFilter() accepts either as the same table.
        t->installEventFilter(this);
        t->viewport()->installEventFilter(this);
        t->horizontalHeader()->setToolTip(QStringLiteral("headers"));
    }
    m_pUi->tableView->setCornerButtonEnabled(true);

    // Comes before the models, which take the session as an argument.
    m_pSession = std::make_unique<PAProtocolSession>();
    m_pSession->m_pWindow = this;

    for (QTextBrowser *b : {m_pUi->detialEdit, m_pUi->detailEdit2}) {
        // With link opening off, a click on a link only sends anchorClicked; the browser would
        // otherwise try to load the target and lose the text it shows.
        b->setOpenLinks(false);
        b->setOpenExternalLinks(false);
        Wire(b, &QTextBrowser::anchorClicked, this, [this, b](const QUrl &url) {
            // Only a link that was handled, reported by true, has the detail drawn again.
            if (PAProtocolSession::HandleDetailLink(m_pSession.get(), url.toString(), b))
                ShowRecordDetail();
        });
    }

    // The second model is built on the first one's store, so it has to be made after it and
    // deleted before it. m_fSharedStore notes this state; SetTableCount() compares with it to
    // decide whether the second model must be replaced.
    m_pModel[0] = new PADataModel(m_pSession.get(), this, nullptr, 0);
    m_pModel[1] = new PADataModel(m_pSession.get(), this, m_pModel[0]->Store(), 1);
    m_fSharedStore = true;
    // The session locks with the first model's lock, so this model must exist already and is not
    // exchanged in SetTableCount().
    m_pSession->m_pStoreLock = m_pModel[0]->TableLock();
    m_pFilter[0] = new PAFilterModel(this);
    m_pFilter[1] = new PAFilterModel(this);
    for (int t = 0; t < 2; ++t) {
        m_pModel[size_t(t)]->SetFilterModel(m_pFilter[size_t(t)]);
        // New and changed records widen the columns that would cut them: a time cut before its
        // duration reads the same in every row. A capture's first records (after its marker
        // rows) come once the module has laid its columns out for it: the tables follow them
        // when the insertion is over.
        connect(m_pFilter[size_t(t)], &QAbstractItemModel::rowsInserted, this,
                [this, t](const QModelIndex &, int first, int last) {
                    // Only an insertion that begins in rows 0 to 7 of the first table counts as
                    // the start of a capture; a block starting at row 8 or later just widens the
                    // columns. Two small blocks, at rows 0 and 3, queue the call twice. The zero
                    // timer runs it from the event loop, outside the model's signal.
                    if (t == 0 && first < 8)
                        QTimer::singleShot(0, this, [this] { m_pPaTablesPart->FollowModuleColumns(); });
                    PaTablesPart::WidenColumnsToTexts(*Table(t), first, last);
                });
        connect(m_pFilter[size_t(t)], &QAbstractItemModel::dataChanged, this,
                [this, t](const QModelIndex &from, const QModelIndex &to) {
                    PaTablesPart::WidenColumnsToTexts(*Table(t), from.row(), to.row());
                });
    }

    m_pToolBar = new LaToolBar(this);
    SetToolBars(m_pToolBar, m_pUi->toolBar);
    // Set before SetTableCount() at the end of the constructor, which passes the id on to the side
    // lists.
    SetProtocolId(int(kInitialProtocolId));
    m_pCursorMeas = new LaCursorMeas(m_pUi->statusBar);
    m_pUi->statusBar->addPermanentWidget(m_pCursorMeas);
    // These timers are members that also have a parent. That works because a member is destroyed,
    // and leaves its parent's child list, before QObject deletes the children.
    m_UpdateTimer.setParent(this);
    m_StatusTimer.setParent(this);
    // Single shot, so a slow device check cannot be overtaken by the next one: OnStatusTimer()
    // starts the timer again as its last step.
    m_StatusTimer.setSingleShot(true);
    for (QTimer &t : m_HintTimer)
        t.setSingleShot(true);

    // These calls use the toolbar and the filters made above. The waveform area does not exist
    // yet, so its own wires are made after it.
    BuildStatusFields();
    ConnectToolBar();
    ConnectWindow();

    m_pWaveArea = new WaveformArea(true, 128, 4, m_pUi->waveArea);
    m_pUi->waveLayout->insertWidget(0, m_pWaveArea, 1);
    m_pSession->m_pWaveView = m_pWaveArea;
    Wire(m_pWaveArea, &WaveformArea::sig_CursorUpdate, m_pCursorMeas, &LaCursorMeas::onCursorUpdate);
    Wire(m_pWaveArea, &WaveformArea::sig_CursorUpdate, m_pToolBar, &LaToolBar::on_CursorUpdate);
    Wire(m_pWaveArea, &WaveformArea::sig_CursorMoved, m_pCursorMeas, &LaCursorMeas::onCursorMoved);
    Wire(m_pToolBar, &LaToolBar::sigDelCursor_clicked, m_pWaveArea, &WaveformArea::onDelCursor);
    Wire(m_pToolBar, &LaToolBar::sigAddCursor_clicked, m_pWaveArea, &WaveformArea::onAddNewCursor);
    Wire(m_pToolBar, &LaToolBar::sig_MoveToAction, m_pWaveArea, &WaveformArea::onMoveToAction);
    // Called once by hand, because the area has not yet sent a cursor signal and the readout would
    // start without values.
    m_pCursorMeas->onCursorUpdate(&m_pWaveArea->CursorInfo());
    // The raw block is copied into a byte array of kChannelInfoSize at once, so the sender must
    // supply at least that many readable bytes.
    Wire(this, &PASubWindow::ChannelLabelChanged, this,
         [this](quint8 *block, int count, DecodeDataSetting *settings, const char **decode, const char **display,
                bool analyse) {
             OnLabelChangedEx(*m_pWaveArea, QByteArray(reinterpret_cast<const char *>(block), kChannelInfoSize), count,
                              settings, decode, display, analyse);
         });

    // The docks share one tabbed place. raise() brings the detail to the front, since adding
    // further tabs does not leave the choice of the visible one to us.
    tabifyDockWidget(m_pUi->detailWidget, m_pUi->detailWidget2);
    tabifyDockWidget(m_pUi->detailWidget, m_pUi->navigatorWidget);
    tabifyDockWidget(m_pUi->detailWidget, m_pUi->filterWidget);
    m_pUi->detailWidget2->hide();
    m_pUi->detailWidget->raise();

    // The side lists must exist before SetTableCount(), which uses them without a check.
    BuildSideLists();
    InitStatisticsPanel();
    StartSearchWorkers(true);
    BuildTableMenus();

    Wire(this, &PASubWindow::sig_DoDir_PauseCaptureRunning, this, &PASubWindow::DoDir_PauseCaptureRunning);
    m_pToolBar->SetCurrentLine(1);

    // The button is a child of the tree but in no layout, so its position is set by hand, here and
    // again whenever one of the trees changes size.
    m_pNavSaveButton = new QToolButton(m_pUi->navTreeWidget);
    m_pNavSaveButton->setObjectName(QStringLiteral("navSaveButton"));
    m_pNavSaveButton->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_Save.png")));
    m_pNavSaveButton->resize(24, 24);
    PlaceNavSaveButton();
    m_pNavSaveButton->show();
    m_pUi->navigatorWidget->installEventFilter(this);
    m_pUi->navTreeWidget->installEventFilter(this);
    m_pUi->statTreeWidget->installEventFilter(this);
    Wire(m_pNavSaveButton, &QToolButton::clicked, this, &PASubWindow::on_NavSaveBtnClicked);

    // Accepts 0 up to the largest signed 32-bit number, so the text fits an int. The validator
    // belongs to its line edit, which deletes it.
    for (QLineEdit *e : {m_pUi->rangeStartEdit, m_pUi->rangeEndEdit})
        e->setValidator(new QIntValidator(0, 2147483647, e));
    Wire(m_pUi->enableRangeCheckBox, &QCheckBox::toggled, this, &PASubWindow::onEnableRangeToggled);
    Wire(m_pUi->rangeStartEdit, &QLineEdit::textChanged, this, &PASubWindow::onRangeStartChanged);
    Wire(m_pUi->rangeEndEdit, &QLineEdit::textChanged, this, &PASubWindow::onRangeEndChanged);
    // Set in code, so changeEvent() has to repeat these three texts when the language changes.
    m_pUi->enableRangeCheckBox->setText(tr("Display range"));
    m_pUi->rangeStartEdit->setPlaceholderText(tr("start of line"));
    m_pUi->rangeEndEdit->setPlaceholderText(tr("end of line"));

    // One stored setting decides for every kind of side list whether it is open at the start.
    const bool showLists = EnvSettingValue(kEnvShowStatistics).toBool();
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        ShowSideLists(kind, showLists);
    // Comes last, as it needs the models, the filters and the side lists. The store is already
    // shared, so no model is rebuilt here; the call hides the second table and lays out the lists
    // for one.
    SetTableCount(1);
}

// Takes the window down against the direction of data: first what produces records, then what
// reads them, then the stores, and the session at the end. Moving a step up can leave a thread or
// a list with a pointer to something already deleted.
PASubWindow::~PASubWindow()
{
    // Set before anything is stopped, so code that looks at it during the waits below already sees
    // that the window is going.
    m_fClosing = true;
    if (m_pWaveArea)
        m_pWaveArea->SetDecodeRunning(0);
    // The capture worker writes into the models, and its queued signals reach the cursor
    // readout, which reads the waveform area: it ends before they go.
    StopCaptureWorker();
    StopWorkThread();
    if (m_pWaveArea) {
        delete m_pWaveArea;
        // Cleared, because methods such as IsBusy() and ForceStopDecode() test this pointer and
        // may still be reached while the rest goes down.
        m_pWaveArea = nullptr;
    }
    // Ends the search workers and the filters' workers while the models they read are still there.
    StopWorkers();
    // The searches keep the stores they read: they go before the models that own them.
    for (auto &search : m_search)
        search.reset();
    for (cRecordList *panel : m_panels) {
        // Taken out of the dock layout before it is deleted, so that the layout keeps no entry for
        // it.
        removeDockWidget(panel);
        delete panel;
    }
    m_panels.clear();
    m_pSideLists.reset();
    // The module's filter widgets go while the session that made them still exists.
    for (cCommonFilterDlg *&w : m_pFilterWidget) {
        delete w;
        w = nullptr;
    }
    // A search lets go of the record lists it read as it goes: before the filters and models.
    for (auto &s : m_search)
        s.reset();
    // The filters sit on top of the models, so they are deleted first.
    for (int t = 0; t < 2; ++t) {
        delete m_pFilter[size_t(t)];
        m_pFilter[size_t(t)] = nullptr;
    }
    // The second model reads the first one's store.
    delete m_pModel[1];
    delete m_pModel[0];
    // Null pointers make a late ReleaseCaptureData() return at once.
    m_pModel = {{nullptr, nullptr}};
    m_StatusTimer.stop();
    m_UpdateTimer.stop();
    // The settings were built on the session and go before it is released.
    m_pSettings.reset();
    if (m_pSession)
        m_pSession->Release();
}

void PASubWindow::StopWorkers()
{
    // Ends the searches first, then each filter's worker. The check for null allows the call in a
    // state where a filter has already been deleted.
    StopSearchWorkers();
    for (PAFilterModel *f : m_pFilter)
        if (f)
            f->StopWorker();
}

// Only the lowest bit counts, so every argument gives a table: 0 and 2 the first, 1 and 3 the
// second.
QTableView *PASubWindow::Table(int t) const { return (t & 1) ? m_pUi->tableView_2 : m_pUi->tableView; }

// Sets up the window for one or two ports. The destructor and the side lists rely on
// m_fSharedStore, the model pointers and the visible tables agreeing after it.
void PASubWindow::SetTableCount(int n)
{
    // Anything but 2 is taken as 1, so the count is always valid.
    m_iTableCount = n == 2 ? 2 : 1;
    // Two ports keep two record stores; one port shows the first store in both tables.
    const bool shared = m_iTableCount == 1;
    // The second model is replaced only when the way of sharing changes. Going from one port to
    // two gives it a store of its own; a second call with 2 leaves model and records alone.
    if (shared != m_fSharedStore) {
        // The filter lets go of the old model before it is deleted, and gets the new one below.
        m_pFilter[1]->setSourceModel(nullptr);
        delete m_pModel[1];
        m_pModel[1] = new PADataModel(m_pSession.get(), this, shared ? m_pModel[0]->Store() : nullptr, 1);
        m_pModel[1]->SetFilterModel(m_pFilter[1]);
        // The side lists keep a plain pointer to the model, which would dangle after the exchange
        // without this line.
        m_pSideLists->Table(1).model = m_pModel[1];
        m_fSharedStore = shared;
    }
    m_pSideLists->SetTables(m_iTableCount, uint32_t(ProtocolId()));
    m_pUi->tableView_2->setVisible(m_iTableCount == 2);
    // The current table must be a visible one, as key handling and mouse tracking use it without
    // asking.
    if (m_iTableCount == 1 && m_iCurrentTable == 1)
        m_iCurrentTable = 0;
    // A second table has its own search and bookmark lists.
    RebuildSideLists();
}

// ---- Form wiring -----------------------------------------------------------------------------

void PASubWindow::BuildStatusFields()
{
    // Both helpers append to m_statusFields as well as to the bar, so the index of a field is its
    // place from the left, hidden fields included.
    QStatusBar *bar = m_pUi->statusBar;
    auto label = [&](const QString &text, const QString &style) {
        auto *l = new QLabel(text, bar);
        l->setStyleSheet(style);
        bar->addWidget(l);
        m_statusFields << l;
        return l;
    };
    auto progress = [&] {
        auto *p = new QProgressBar(bar);
        p->setRange(0, 100);
        p->setFixedWidth(150);
        p->setStyleSheet(kBarStyle);
        bar->addWidget(p);
        // Hidden until there is progress to show, but already counted in the list.
        p->hide();
        m_statusFields << p;
        return p;
    };
    // The order below fixes the indexes: packet 0, state 1, protocol 2, a plain field 3, two
    // progress bars 4 and 5, device info 6, a hidden label 7 and the last progress bar 8. A field
    // put in between shifts all that follow.
    m_pPacketLabel = label(tr("Packet:---"), kFieldStyle);
    m_pPacketLabel->setStyleSheet(kGreenStyle);
    QLabel *state = label(QStringLiteral("------"), kFieldStyle);
    m_pProtocolLabel = label(QStringLiteral("------"),
          QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(255, 204, 153);"));
    label(QStringLiteral("---"), kFieldStyle);
    progress();
    progress();
    QLabel *info = label(QStringLiteral("------"), kFieldStyle);
    label(QString(), kGreenStyle)->hide();
    progress();
    // The device state and the device's name are the base's to show.
    SetStatusLabels(state, info);
}

void PASubWindow::ConnectToolBar()
{
    LaToolBar *t = m_pToolBar;
    t->BuildMenus(true);
    QToolBar *row = m_pUi->toolBar;
    // Minimum and maximum get the same value, which fixes the height of the row to what the
    // toolbar asks for.
    const int h = t->sizeHint().height();
    row->setMinimumHeight(h);
    row->setMaximumHeight(h);
    row->setSizePolicy(row->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The window is never narrower than the toolbar that covers the row.
    row->setMinimumWidth(t->minimumWidth());
    // The toolbar lies over the form's row and is not in its layout. resizeEvent() therefore has
    // to pass on each new size.
    t->setGeometry(QRect(row->pos(), row->size()));
    t->show();

    Wire(t, &LaToolBar::sig_bnPaProtocol_clicked, this, &PASubWindow::onProtocolSetting);
    Wire(t, &LaToolBar::sig_bnStartCapture_clicked, this, &PASubWindow::onCaptureStart);
    // Wrapped in a lambda because the slot is overloaded and the signal brings no argument for it.
    Wire(t, &LaToolBar::sig_bnStopCapture_clicked, this, [this] { onCaptureStopCheck(); });
    Wire(t, &LaToolBar::sig_bnPaMemory_clicked, this, &PASubWindow::onMemorySetting);
    Wire(t, &LaToolBar::sig_bnCvtToLa_clicked, this, &PASubWindow::On_ConvertLaSave);
    Wire(t, &LaToolBar::sig_bnHideToolBar, this, &VirtualSubWindow::on_ToolbarHide);
    Wire(t, &LaToolBar::sig_bnConnectDevice_clicked, this, &PASubWindow::onConnectDevice);
    Wire(t, &LaToolBar::sig_bnIncludeWavefrom, this, &PASubWindow::on_IncludeWavefrom);
    Wire(t, &LaToolBar::sig_bnSearchChange, this, &PASubWindow::on_SearchChange);
    Wire(t, &LaToolBar::sig_bnSearchNext, this, &PASubWindow::on_SearchNext);
    Wire(t, &LaToolBar::sig_bnSaveCSV_clicked, this, &PASubWindow::on_SaveCSV);
    Wire(t, &LaToolBar::sig_bnSavePCAP_clicked, this, &PASubWindow::on_SavePCAP);
    Wire(t, &LaToolBar::sig_bnShowLatest_clicked, this, &PASubWindow::on_ShowLatest);
    Wire(t, &LaToolBar::sig_bnTunning_Clicked, this, &PASubWindow::onTunningClicked);
    Wire(t, &LaToolBar::sig_bnShowSearchResult_clicked, this, &PASubWindow::on_ShowSearchResult);
    Wire(t, &LaToolBar::sig_bnPaShowTrigger_clicked, this, &PASubWindow::on_ShowTrigger);
    Wire(t, &LaToolBar::sig_bnPaShowStatistic_clicked, this, &PASubWindow::on_ShowStatistic);
    Wire(t, &LaToolBar::sig_bnPaShowBookmark_clicked, this, &PASubWindow::on_ShowBookmark);
    // The main window wires its own side of the toolbar (run and stop actions, files, new
    // windows) right after it made the window, so that these slots run first.
    t->SetWaveformMode(0, false, false);
    SetPcapButton();
    t->SetPaModeText(0);
}

void PASubWindow::ConnectWindow()
{
    // The wires between the window's own signals, timers, tables and toolbar. It expects the
    // filters and the toolbar to exist, but not the waveform area.
    Wire(&m_StatusTimer, &QTimer::timeout, this, &VirtualSubWindow::on_ChechVMConnect);
    Wire(&m_UpdateTimer, &QTimer::timeout, this, &PASubWindow::UpdateDataModelUI);
    Wire(m_pUi->tableView, &QTableView::doubleClicked, this, &PASubWindow::TableViewDBClicked);
    Wire(m_pUi->tableView_2, &QTableView::doubleClicked, this, &PASubWindow::TableView2DBClicked);
    // Direct: the slot runs in the thread that sends the signal and has finished when the emit
    // returns, so it must cope with being called from there.
    Wire(this, &VirtualSubWindow::sig_StopCapture, this, qOverload<bool>(&PASubWindow::onCaptureStopCheck),
         Qt::DirectConnection);
    Wire(this, &PASubWindow::sig_UpdateStatusBar, this, &PASubWindow::UpdateStatusBar);
    Wire(this, &PASubWindow::sig_UpdateStatistics, this, &PASubWindow::UpdateStatistics);
    for (QTableView *t : {m_pUi->tableView, m_pUi->tableView_2}) {
        QScrollBar *bar = t->verticalScrollBar();
        Wire(bar, &QScrollBar::sliderPressed, this, &PASubWindow::OnScrollBarPress);
        Wire(bar, &QScrollBar::sliderReleased, this, &PASubWindow::OnScrollBarRelease);
        Wire(bar, &QScrollBar::actionTriggered, this, &PASubWindow::OnScrollBarTriggered);
    }
    Wire(m_pUi->splitter, &QSplitter::splitterMoved, this, &PASubWindow::on_splitterMoved);
    Wire(m_pUi->navTreeWidget, &QTreeWidget::itemSelectionChanged, this, &PASubWindow::onNavTreeWidget_Changed);
    Wire(this, &PASubWindow::sig_SetEnableCaptureBtn, this, &PASubWindow::OnSetEnableCaptureBtn);
    Wire(&m_HintTimer[0], &QTimer::timeout, this, &PASubWindow::on_TableViewHintTimer);
    Wire(&m_HintTimer[1], &QTimer::timeout, this, &PASubWindow::on_TableView2HintTimer);
    // Only the first table's filter reports here; the second one's end starts no reset.
    Wire(m_pFilter[0], &PAFilterModel::sig_Finished, this, &PASubWindow::on_SearchReset);
    // The sender waits until the user has closed the box, which also keeps the two strings, passed
    // by reference, alive. Sent from the window's own thread it would wait for itself for ever.
    Wire(this, &PASubWindow::sig_ShowWarning, this, &PASubWindow::on_ShowWarning, Qt::BlockingQueuedConnection);
    // Queued, so on_FinishLoad runs from the event loop after the sending code has returned, even
    // within the same thread.
    Wire(this, &PASubWindow::sig_FinishLoad, this, &PASubWindow::on_FinishLoad, Qt::QueuedConnection);
    Wire(m_pToolBar, &LaToolBar::sig_bnPALineTextEdited, this, &PASubWindow::onPALineTextEdited);
    Wire(m_pToolBar, &LaToolBar::sig_bnPaShowExtraRuntimeWnd_clicked, this, &PASubWindow::on_ShowExtraRuntimeWnd);
    // The toolbar's signal and the window's own of the same name end in one slot, so a table is
    // shown the same way from either side.
    Wire(m_pToolBar, &LaToolBar::sig_TableView_Show, this, &PASubWindow::onTableView_Show);
    Wire(this, &PASubWindow::sig_TableView_Show, this, &PASubWindow::onTableView_Show);
    Wire(this, &PASubWindow::sig_ChangeWindowMenu, m_pToolBar, &LaToolBar::on_ChangeWindowMenu);
}

void PASubWindow::PlaceNavSaveButton()
{
    // Resize events can come before the constructor has made the button.
    if (!m_pNavSaveButton)
        return;
    QTreeWidget *tree = m_pUi->navTreeWidget;
    // Lower right corner with a margin of 6: in a tree 200 wide and 300 high a button of 24 goes
    // to 170, 270. A visible horizontal scroll bar 15 high lifts it by 16, to 254.
    int x = tree->width() - m_pNavSaveButton->width() - 6;
    int y = tree->height() - m_pNavSaveButton->height() - 6;
    if (tree->horizontalScrollBar()->isVisible())
        y -= tree->horizontalScrollBar()->height() + 1;
    m_pNavSaveButton->move(x, y);
}

// ---- Title, state ----------------------------------------------------------------------------

QString PASubWindow::GetTitleText()
{
    // Either kind of slash is turned into a backslash first, so the last part is the bare file
    // name for both path styles. A path without parts gives an empty name.
    QString path = GetFileName();
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // For C:/data/a.bin the untranslated title is "Protocol Analyzer-a.bin*" when modified, and
    // ends in a blank otherwise. The three texts go in with one call, so a "%1" inside a file name
    // is not replaced.
    return QStringLiteral("%1-%2%3")
        .arg(tr("Protocol Analyzer"), parts.isEmpty() ? QString() : parts.last(),
             IsModified() ? QStringLiteral("*") : QStringLiteral(" "));
}

QString PASubWindow::GetReportIcon() { return QStringLiteral(":/icon/res/WZK_PARpt.png"); }

// Busy while capturing or while the waveform area still works on its data, which can last beyond
// the capture. Without an area only the capture counts.
bool PASubWindow::IsBusy() { return m_fCaptureRunning.load() || (m_pWaveArea && m_pWaveArea->IsDataBusy()); }

// ---- Events ----------------------------------------------------------------------------------

bool PASubWindow::event(QEvent *e)
{
    // Accepted and consumed without further action; it does not reach the base class.
    if (int(e->type()) == kRestoreLayoutEvent) {
        e->accept();
        return true;
    }
    if (int(e->type()) == kWakeWorkerEvent) {
        // Lets other code wake the work thread by posting an event to the window.
        WakeWorkThread(0);
        e->accept();
        return true;
    }
    return VirtualSubWindow::event(e);
}

bool PASubWindow::eventFilter(QObject *watched, QEvent *e)
{
    // These widgets are only watched: false lets the event go on to them. The widget already has
    // its new size when the resize event comes, so the button can be placed at once.
    if (watched == m_pUi->navigatorWidget || watched == m_pUi->navTreeWidget || watched == m_pUi->statTreeWidget) {
        if (e->type() == QEvent::Resize)
            PlaceNavSaveButton();
        return false;
    }
    QTableView *table = nullptr;
    // The pointer stays null for any other object, which is then left to the base class.
    for (int t = 0; t < 2; ++t)
        if (watched == Table(t) || watched == Table(t)->viewport())
            table = Table(t);
    if (!table)
        return VirtualSubWindow::eventFilter(watched, e);

    switch (e->type()) {
    // Handled on release, when the table has already dealt with the press and moved its current
    // row. True ends the handling here.
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Home) {
            ToBottom(false);
            return true;
        }
        if (key == Qt::Key_End) {
            on_ShowLatest();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // Works on the current table, which need not be the one that sent the event.
            QTableView *current = Table(m_iCurrentTable);
            QScrollBar *bar = current->verticalScrollBar();
            // -1 when no row is current; the view then stays where it is. Otherwise the row is
            // brought into sight: with the bar at 100 and a page of 20, row 95 moves it to 95, row
            // 130 to 110, and row 110 leaves it.
            const int row = current->currentIndex().row();
            if (row >= 0) {
                if (row < bar->value())
                    bar->setValue(row);
                else if (row > bar->value() + bar->pageStep())
                    bar->setValue(row - bar->pageStep());
            }
            // Moving by key means the user is reading, so new records no longer pull this table to
            // its end.
            m_fFollowLatest[size_t(m_iCurrentTable)] = false;
            return true;
        }
        return false;
    }
    // Mouse tracking goes on only while the window is active, and off again when the pointer
    // leaves, so that moves over an inactive window send nothing.
    case QEvent::Enter:
    case QEvent::WindowActivate:
        if (isActiveWindow())
            Table(m_iCurrentTable)->setMouseTracking(true);
        return true;
    case QEvent::Leave:
        Table(m_iCurrentTable)->setMouseTracking(false);
        return true;
    default:
        return VirtualSubWindow::eventFilter(watched, e);
    }
}

void PASubWindow::keyPressEvent(QKeyEvent *e)
{
    // Modifiers are not looked at, so C with or without Ctrl copies the row. The base class gets
    // the key in every case.
    if (e->key() == Qt::Key_C)
        CopyCurrentRow();
    else if (e->key() == Qt::Key_F)
        emit m_pToolBar->sig_setSearchFocus();
    VirtualSubWindow::keyPressEvent(e);
}

void PASubWindow::changeEvent(QEvent *e)
{
    VirtualSubWindow::changeEvent(e);
    // Texts set in code are not part of the form, so they follow after retranslateUi(). The title
    // is made again because its first part is translated.
    if (e->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        RetranslateBase();
        m_pToolBar->RetranslateUi();
        m_pUi->enableRangeCheckBox->setText(tr("Display range"));
        m_pUi->rangeStartEdit->setPlaceholderText(tr("start of line"));
        m_pUi->rangeEndEdit->setPlaceholderText(tr("end of line"));
        setWindowTitle(GetTitleText());
        m_pSideLists->UpdateSideListTitles();
        RetranslateTableMenus();
        if (m_pWaveArea)
            m_pWaveArea->RetranslateUi();
    }
}

void PASubWindow::resizeEvent(QResizeEvent *e)
{
    VirtualSubWindow::resizeEvent(e);
    // Keeps the toolbar's position and takes only the size from the row it covers.
    m_pToolBar->setGeometry(QRect(m_pToolBar->pos(), m_pUi->toolBar->size()));
    PlaceNavSaveButton();
}

// ---- Device set-up, status timer, closing ---------------------------------------------------

bool PASubWindow::SetupProtocol(int, int protocolId)
{
    // Asking for the protocol that is already loaded changes nothing, so records and lists
    // survive.
    if (m_pSession->HasModule() && m_pSession->ProtocolId() == uint32_t(protocolId))
        return true;
    // Create() gives the number of tables the protocol needs, with 0 for failure. The window's
    // protocol id and table count are changed only after success.
    const int tables = m_pSession->Create(uint32_t(protocolId));
    if (tables == 0)
        return false;
    SetProtocolId(protocolId);
    SetTableCount(tables);
    return true;
}

void PASubWindow::BuildSettingsSet(const QList<DeviceProtocol> &protocols)
{
    // The set is used to find missing MCTP partners; the list keeps the device's order.
    QSet<uint32_t> ids;
    // Counted per entry, because the size of the settings set is fixed at its creation and must
    // match the number of entries filled in below.
    int hidden = 0;
    for (const DeviceProtocol &p : protocols) {
        ids.insert(p.id);
        if (p.id == kHiddenProtocol)
            ++hidden;
    }
    QList<DeviceProtocol> extra;
    // A partner the device lists itself is not added a second time.
    for (const MctpPair &m : kMctpPairs)
        if (ids.contains(m.base) && !ids.contains(m.mctp))
            extra.append({m.mctp, QString::fromLatin1(m.name)});
    // For a device with 2740, 2460 and the hidden protocol this gives 3 - 1 + 2 = 4 entries: the
    // two reported ones, then both MCTP protocols.
    m_pSettings = std::make_unique<PAProtocolSettingsSet>(m_pSession.get(),
                                                          int(protocols.size()) - hidden + int(extra.size()));
    int i = 0;
    for (const DeviceProtocol &p : protocols) {
        // Skipped without raising i, so the indexes stay without a gap.
        if (p.id == kHiddenProtocol)
            continue;
        m_pSettings->SetId(i, p.id);
        // The first MCTP protocol shows the name from the table above, even if the device reports
        // another.
        m_pSettings->SetName(i, p.id == kMctpPairs[0].mctp ? QString::fromLatin1(kMctpPairs[0].name) : p.name);
        ++i;
    }
    for (const DeviceProtocol &p : extra) {
        m_pSettings->SetId(i, p.id);
        m_pSettings->SetName(i, p.name);
        ++i;
    }
}

// Reads the device's protocols and makes the window fit them. True means that the current protocol
// was kept; false means that it was not offered and the first one took its place, or that this one
// could not be created.
bool PASubWindow::SetupDevice()
{
    m_pSettings.reset();
    QList<DeviceProtocol> protocols;
    int32_t b[64] = {};
    // Request 1 gives the number of protocols in the first word. If it fails the list stays empty
    // and the window keeps its protocol.
    if (AnalyserPort::paGetInfo(DeviceSlot(0), 1, b)) {
        const int n = b[0];
        // At most 256 entries are read, whatever number the device gives.
        for (int i = 0; i < n && i < 256; ++i) {
            int32_t e[64] = {};
            e[0] = i;
            // An entry that cannot be read is left out and the rest still count.
            if (!AnalyserPort::paGetInfo(DeviceSlot(0), 2, e))
                continue;
            // One byte more than the 16 copied, so the name ends in a zero even when the device
            // fills the whole field.
            char name[17] = {};
            // In the answer, bytes 4 to 19 hold the name and bytes 20 to 23 the id. Copying avoids
            // reading through a pointer of the wrong type.
            std::memcpy(name, reinterpret_cast<const char *>(e) + 4, 16);
            uint32_t id = 0;
            std::memcpy(&id, reinterpret_cast<const char *>(e) + 20, 4);
            protocols.append({id, QString::fromLatin1(name)});
        }
    }
    BuildSettingsSet(protocols);
    bool result = true;
    // The test for Count() keeps IdAt(0) from being asked on an empty list.
    if (m_pSettings->IndexOf(uint32_t(ProtocolId())) < 0 && m_pSettings->Count() > 0) {
        const uint32_t first = m_pSettings->IdAt(0);
        SetProtocolId(int(first));
        const int tables = m_pSession->Create(first);
        if (tables == 0)
            return false;
        SetTableCount(tables);
        result = false;
    }
    // Done once the protocol is settled, so the block is stored for the one now in use.
    StoreCurrentParamBlock();
    const int index = m_pSettings->IndexOf(uint32_t(ProtocolId()));
    if (index >= 0)
        m_pProtocolLabel->setText(m_pSettings->Name(index));
    // Started at the end, since the thread calls the module that may have been exchanged above. On
    // the early return it is not started.
    StartWorkThread();
    return result;
}

void PASubWindow::StartStatusTimer() { m_StatusTimer.start(kStatusMs); }
void PASubWindow::StopStatusTimer() { m_StatusTimer.stop(); }

void PASubWindow::OnStatusTimer()
{
    // During a suspend nothing is checked. The timer is single shot, so the checks rest until it
    // is started again.
    if (MainWindow() && MainWindow()->fSystemSuspended())
        return;
    m_StatusTimer.stop();
    m_fRefreshEnabled = true;
    on_UpdateDockWidgetGeo(); // releases the dock sizes a load pinned
    const int slot = DeviceSlot(0);
    // A slot of kNoDevice or above means no device: the window then looks for one, but only when a
    // check is due. With a valid slot it asks whether the device is still there.
    if (slot >= kNoDevice) {
        if (ConnectionCheckDue()) {
            int newSlot = kNoDevice;
            QString serial;
            if (ConnectDevice(0, &newSlot, &serial, false, false)) {
                // The window takes the slot only once its protocol runs there; otherwise it
                // stays without device and tries again at a later check.
                if (AnalyserPort::selectProtocol(newSlot, uint32_t(ProtocolId()))) {
                    SetDeviceSlot(0, newSlot);
                    // The device starts afresh, and so does the module that drives it; the work
                    // thread, which calls the module, ends first (set-up starts it again).
                    StopWorkThread();
                    RebuildProtocolModule();
                    SetupDevice();
                    // Runs after SetupDevice(), so the window takes over a module that already
                    // fits the new device.
                    AdoptRebuiltModule();
                } else {
                    // The device refused the protocol: the port is loaded afresh and the window's
                    // slot stays at kNoDevice.
                    AnalyserPort::unload();
                    AnalyserPort::load();
                }
            }
        }
    } else if (AnalyserPort::paIsConnectDev(slot) < 0) {
        {
            // Guards m_pCapture against being exchanged meanwhile. The inner block frees the lock
            // before the stop below, which would otherwise run with it held.
            QMutexLocker lock(&m_captureLock);
            if (m_pCapture)
                m_pCapture->DeviceLost();
        }
        onCaptureStopCheck(false);
        // The device that went is the one a reconnection looks for.
        SetSavedSerial(0, SerialNumber(0));
        AnalyserPort::releaseSlot(slot, true);
        // With the slot cleared, the next tick takes the branch that looks for a device.
        SetDeviceSlot(0, kNoDevice);
    }
    UpdateStatusBar();
    // Started only now, so the interval counts from the end of the check, however long a
    // connection took.
    m_StatusTimer.start(kStatusMs);
}

void PASubWindow::ForceStopDecode()
{
    if (m_pWaveArea)
        m_pWaveArea->SetDecodeRunning(0);
}

void PASubWindow::ReleaseCaptureData()
{
    // The models are gone once the destructor has cleared the pointers, and there is nothing left
    // to empty.
    if (!m_pModel[1])
        return;
    // The lists that refer to records are emptied before the rows themselves.
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        m_pSideLists->ResetRecordLists(kind);
    ResetTableRows(1);
}

void PASubWindow::BreakBackgroundThread()
{
    // Tells the search and the filter of both tables to stop, without ending their threads as
    // StopWorkers() does. A table may have no search, but its filter must exist.
    for (int t = 0; t < 2; ++t) {
        if (m_search[size_t(t)])
            m_search[size_t(t)]->Search()->Abort();
        m_pFilter[size_t(t)]->RequestStop();
    }
}

void PASubWindow::closeEvent(QCloseEvent *e)
{
    // While the main window reports this state the close is refused before anything is stopped.
    if (MainWindow() && MainWindow()->activeSubWindowState()) {
        e->ignore();
        return;
    }
    // No timer may start a device check or redraw the tables while the window is being closed.
    m_StatusTimer.stop();
    m_UpdateTimer.stop();
    for (QTimer &t : m_HintTimer)
        t.stop();
    // A running capture ends first: nothing may write into the tables while the question runs.
    StopCaptureWorker();

    if (IsModified()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("ZUV"),
                        tr("Save changes to...") + QString(33, QLatin1Char(' ')), QMessageBox::NoButton, this);
        box.setInformativeText(GetFileName());
        const QFont arial(QStringLiteral("Arial"), 9);
        QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
        yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
        QPushButton *no = box.addButton(tr("No"), QMessageBox::NoRole);
        no->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
        QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        cancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_DEFAULT.png")));
        for (QPushButton *b : {yes, no, cancel})
            b->setFont(arial);
        // Escape and the box's close button count as Cancel, so neither can discard the changes.
        box.setEscapeButton(cancel);
        // Goes through the replaceable dialog service, which lets a test answer the question
        // without a user.
        modalDialogs().execMessageBox(box);
        // No button at all is treated like Cancel: the window stays open and its threads and
        // devices are kept.
        if (box.clickedButton() == cancel || !box.clickedButton()) {
            e->ignore();
            return;
        }
        // Saving happens before the work thread ends and the devices are released, so the hook
        // still finds the window complete.
        if (box.clickedButton() == yes && SaveHook())
            SaveHook()(this);
    }
    StopWorkThread();
    if (m_pWaveArea)
        m_pWaveArea->SetDecodeRunning(0);
    // Gives back each device the window holds, within the size of the slot table, and marks the
    // slot as empty so that it is not released a second time.
    for (int n = 0; n < DeviceCount() && n < kMaxDevices; ++n) {
        if (DeviceSlot(n) < kNoDevice)
            AnalyserPort::releaseSlot(DeviceSlot(n), false);
        SetDeviceSlot(n, kNoDevice);
    }
    ShowDetail(QString());
    e->accept();
}

void PASubWindow::OnSetEnableCaptureBtn(bool enabled) { m_pToolBar->SetVisibleStopEnabled(enabled); }

// Runs in the GUI thread while the sending thread waits, so the references stay valid until the
// user has closed the box.
void PASubWindow::on_ShowWarning(QString &strTitle, QString &stText)
{
    // A top-level box: it shows even while the window itself is minimised or hidden.
    QMessageBox box(QMessageBox::Warning, strTitle, stText, QMessageBox::Ok, nullptr);
    modalDialogs().execMessageBox(box);
}
