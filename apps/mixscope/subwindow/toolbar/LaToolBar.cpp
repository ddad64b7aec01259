// Construction, the plain commands and the run state of the toolbar.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/subwindow/toolbar/StandardSampleRates.h"
#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/services/dialogs/JxAbout.h"
#include "apps/mixscope/widgets/MyWidgetAction.h"
#include "core/seams/ModalDialogs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Each constructor assigns both texts again through tr(), so they only hold a usable value once a
// first toolbar exists, and the newest toolbar's language applies to them all.
QString LaToolBar::s_strThreshold;
QString LaToolBar::s_strMemory;

// Builds the form first, then the popup and menus, and brings buttons and fields to their idle
// state. Everything after setupUi dereferences m_pUi's widgets, so nothing that touches the form
// may move above that call. The parent is also kept in m_pOwner, which Owner() later casts to the
// window type.
LaToolBar::LaToolBar(QWidget *parent) : QWidget(parent), m_pUi(new Ui_LaToolBar), m_pOwner(parent)
{
    InitPictures();
    m_pUi->setupUi(this);
    s_strThreshold = tr("Threshold");
    s_strMemory = tr("Memory");
    // Only the first four of the sixteen entries get 1600; the other twelve keep the zero from
    // their in-class initialiser.
    m_iThreshold[0] = m_iThreshold[1] = m_iThreshold[2] = m_iThreshold[3] = 1600;
    m_pUi->bnLaThreshold->setText(ThresholdText());
    // The casts give the braced list one element type; with mixed widget pointer types the
    // range-for could not deduce it.
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->pbExtClkMode), static_cast<QWidget *>(m_pUi->line_4),
                       static_cast<QWidget *>(m_pUi->bnLaThreshold), static_cast<QWidget *>(m_pUi->line_3),
                       static_cast<QWidget *>(m_pUi->bnLaMemory), static_cast<QWidget *>(m_pUi->line),
                       static_cast<QWidget *>(m_pUi->lbSampleRate), static_cast<QWidget *>(m_pUi->bnSampleRate)})
        w->hide();

    m_pThresPopup = CreateThresholdPopup(this);
    // The factory's result may be null, so the flags and the connection are guarded, and users of
    // ThresholdPopup() must check for null too.
    if (m_pThresPopup) {
        m_pThresPopup->setWindowFlags(Qt::Popup);
        m_pThresPopup->hide();
        connect(m_pThresPopup, &ToolBarThresholdPopup::sig_sliderMoved, this, &LaToolBar::on_LAThresSliderCtrlMoved);
    }

    m_pOpenFileMenu = new QMenu(this);
    RebuildOpenFileMenu();
    // The connection is to the menu and not to its actions, so entries added to this same menu
    // later reach the slot without being connected one by one.
    connect(m_pOpenFileMenu, &QMenu::triggered, this, &LaToolBar::on_OpenFileMenuClicked);

    m_pTrigMenu = new QMenu(this);
    m_pUi->bnPaMemory->setToolTip(tr("Configuration"));
    m_pUi->bnAbout->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV_AP.png")));
    RebuildTrigMenu();
    connect(m_pTrigMenu, &QMenu::triggered, this, &LaToolBar::on_TrigMenuClicked);

    m_pMoveToMenu = new QMenu(this);
    RebuildMoveToMenu();
    m_pUi->bnMoveTo->setMenu(m_pMoveToMenu);
    // Signal wired straight to signal: the chosen action is passed on to the outside and the
    // toolbar does nothing with it.
    connect(m_pMoveToMenu, &QMenu::triggered, this, &LaToolBar::sig_MoveToAction);

    m_pDelCursorMenu = new QMenu(this);
    m_pUi->bnDelCursor->setMenu(m_pDelCursorMenu);
    connect(m_pDelCursorMenu, &QMenu::triggered, this, &LaToolBar::onbnDelCursorMenu_clicked);
    // Runs once without cursor data, so the slot has to accept a null pointer.
    on_CursorUpdate(nullptr);

    m_pLangMenu = new QMenu(this);
    m_pUi->pbLanguage->setMenu(m_pLangMenu);
    auto *tw = new MyWidgetAction(QPixmap(QStringLiteral(":/image/res/tw.png")), 85, 22, m_pLangMenu);
    auto *cn = new MyWidgetAction(QPixmap(QStringLiteral(":/image/res/cn.png")), 85, 22, m_pLangMenu);
    auto *en = new MyWidgetAction(QPixmap(QStringLiteral(":/image/res/english.png")), 85, 22, m_pLangMenu);
    // The order of these addAction calls sets the order in the menu, whatever order the actions
    // were created in: English, tw, cn.
    m_pLangMenu->addAction(en);
    m_pLangMenu->addAction(tw);
    m_pLangMenu->addAction(cn);
    connect(m_pLangMenu, &QMenu::triggered, this, &LaToolBar::onbnLanguageMenu_clicked);

    m_pUi->bnPaSearchEdit->setFrame(false);
    m_pUi->bnPaSearchEdit->setPlaceholderText(tr("Search"));
    m_pUi->bnPaSearchEdit->setStyleSheet(QStringLiteral("background-color: white;"));

    m_pUi->toolButton_3->hide();
    m_pUi->bnCvtToLA->setEnabled(false);
    m_pUi->bnStackDSO->setEnabled(false);
    m_pUi->bnStackDSO2->setEnabled(false);

    m_pUi->pbLanguage->setIcon(QIcon(LanguageFlag()));
    // Brings every run-dependent control in line with the default flags: the Start buttons show
    // and the Stop buttons are hidden. As m_fCvtAvailable and m_fPcapSupported start false, the
    // stack buttons and PCAP saving stay disabled even though nothing runs.
    SetCaptureRunning(false);
    for (QToolButton *b : {m_pUi->bnStackDSO, m_pUi->pbConnectDSO, m_pUi->bnStackDSO2})
        b->setIcon(QIcon(QStringLiteral(":/icon/res/OtherDSO.png")));
    m_pUi->tbTunningTest->hide();
    connect(m_pUi->bnBatchCvt, &QToolButton::clicked, this, &LaToolBar::sig_bnBatchCvt_Clicked);

    UpdateQuickSetMenu();
    RebuildTrigMenu();

    connect(this, &LaToolBar::sig_setSearchFocus, this, &LaToolBar::on_setSearchFocus);
    // Events of the search box go through eventFilter() before the box itself sees them.
    m_pUi->bnPaSearchEdit->installEventFilter(this);

    m_pUi->bnImport->hide();
    connect(m_pUi->bnImport, &QToolButton::clicked, this, &LaToolBar::sig_bnImportClicked);
    m_pUi->bnPhaseSet->hide();

    // Without bounds the validator accepts any int, negative ones included, so it does not hold
    // the entry to the number of lines. The edit is its parent and frees it.
    m_pUi->bnPaLine->setValidator(new QIntValidator(m_pUi->bnPaLine));
    m_pFontMetrics = new QFontMetrics(QFont(QStringLiteral("Arial"), 9));
    // No records yet: "/ 0", with the line box and the total disabled.
    SetTotalLines(0);
    m_pUi->bnPaLine->setToolTip(tr("Current Packet"));
    // textEdited fires for typing only and not for setText(), so line numbers written by the
    // program do not come back as user input.
    connect(m_pUi->bnPaLine, &QLineEdit::textEdited, this, &LaToolBar::on_TextEdited);

    connect(m_pUi->bnSaveRpt, &QToolButton::clicked, this, &LaToolBar::sig_bnSaveRptClicked);

    // Filled before they are connected, so that the set-up emits nothing.
    m_pUi->cbExtClkSpeed->addItems({QStringLiteral("Hz"), QStringLiteral("KHz"), QStringLiteral("MHz")});
    // Index 2 is "MHz" in the list just added; the same index is passed to ApplyExtClkRange as the
    // unit. The range has to be set before the value, because a spin box clamps what it is given:
    // with Qt's default maximum of 99.99, a value of 200 would be cut to 99.99.
    m_pUi->cbExtClkSpeed->setCurrentIndex(2);
    ApplyExtClkRange(2);
    m_pUi->spExtClkSpeed->setValue(200);
    connect(m_pUi->cbExtClkSpeed, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LaToolBar::on_ExtClkSpeedUnitChanged);
    connect(m_pUi->spExtClkSpeed, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &LaToolBar::on_ExtClkSpeedValueChanged);
    m_pUi->wdExtClkSpeed->hide();
    FitButtonTexts();
}

LaToolBar::~LaToolBar()
{
    // The widgets and menus are Qt children of the toolbar; only the form structure and the
    // metrics are the toolbar's own.
    delete m_pUi;
    delete m_pFontMetrics;
}

// Gives null when the toolbar has no parent or its parent is not a VirtualSubWindow, so callers
// must check the result.
VirtualSubWindow *LaToolBar::Owner() const
{
    return qobject_cast<VirtualSubWindow *>(m_pOwner);
}

// Without an owning window the count is 1, which SetCaptureRunning treats as a single, unstacked
// device.
int LaToolBar::StackedDeviceCount() const
{
    VirtualSubWindow *owner = Owner();
    return owner ? owner->DeviceCount() : 1;
}

// Menus are run through the modalDialogs() seam and not by calling exec directly, so whatever
// stands behind it decides how they are shown. The pointer is dereferenced here and must not be
// null.
void LaToolBar::PopupMenu(QMenu *menu, const QPoint &at)
{
    modalDialogs().execMenu(*menu, at);
}

// ---- Commands ----------------------------------------------------------------------------------

void LaToolBar::on_bnNewLA_clicked() { emit sig_bnAddLA_clicked(); }
// The on_<object>_<signal> slots are bound by name when the form is set up. Renaming a slot or its
// widget still compiles but leaves the button dead.
void LaToolBar::on_bnNewPA_clicked() { emit sig_bnAddPA_clicked(); }
void LaToolBar::on_bnSaveFile_clicked() { emit sig_bnSaveFile_clicked(); }
void LaToolBar::on_bnSaveAsFile_clicked() { emit sig_bnSaveAsFile_clicked(); }
void LaToolBar::on_bnSaveAllFile_clicked() { emit sig_bnSaveAllFile_clicked(); }
// The flag tells the receiver which button was used: false for a plain conversion, true from
// either stack button.
void LaToolBar::on_bnCvtToLA_clicked() { emit sig_bnCvtToLa_clicked(false); }
void LaToolBar::on_bnStackDSO_clicked() { emit sig_bnCvtToLa_clicked(true); }
void LaToolBar::on_bnStackDSO2_clicked() { emit sig_bnCvtToLa_clicked(true); }
void LaToolBar::on_bnEnvSetting_clicked() { emit sig_bnEnvSettingClicked(); }
void LaToolBar::on_bnFontSetting_clicked() { emit sig_bnFontSettingClicked(); }
void LaToolBar::on_bnVISAMonitor_clicked() { emit sig_bnVISAMonitorClicked(); }
void LaToolBar::on_bnSaveAnalog_clicked() { emit sig_bnSaveAnalogClicked(); }
void LaToolBar::on_bnConnectDevPa_clicked() { emit sig_bnConnectDevice_clicked(); }
void LaToolBar::on_bnConnectDevLa_clicked() { emit sig_bnConnectDevice_clicked(); }
void LaToolBar::on_bnPaProtocol_clicked() { emit sig_bnPaProtocol_clicked(); }
void LaToolBar::on_bnPaMemory_clicked() { emit sig_bnPaMemory_clicked(); }
void LaToolBar::on_bnPaStart_clicked() { emit sig_bnStartCapture_clicked(); }
void LaToolBar::on_bnLaStart_clicked() { emit sig_bnStartCapture_clicked(); }
// Stopping by hand passes false for fDevFull.
void LaToolBar::on_bnPaStop_clicked() { emit sig_bnStopCapture_clicked(false); }
void LaToolBar::on_bnLaStop_clicked() { emit sig_bnStopCapture_clicked(false); }
void LaToolBar::on_bnLaRepeatStart_clicked() { emit sig_bnRepeatCapture_clicked(); }
void LaToolBar::on_bnPaSavePCAP_clicked() { emit sig_bnSavePCAP_clicked(); }
void LaToolBar::on_bnPaSaveCSV_clicked() { emit sig_bnSaveCSV_clicked(); }
void LaToolBar::on_bnPaShowLatest_clicked() { emit sig_bnShowLatest_clicked(); }
// The toolbar passes itself along, so that the receiver has a parent widget to use.
void LaToolBar::on_bnGlitchFilter_clicked() { emit sig_GlitchFilter_clicked(this); }
void LaToolBar::on_bnSWGlitchFilter_clicked() { emit sig_SWGlitchFilter_clicked(this); }
void LaToolBar::on_bnPhaseSet_clicked() { emit sig_PhaseSet_clicked(this); }
void LaToolBar::on_bnTimingCheck_clicked() { emit sig_bnTimingCheckClicked(); }
void LaToolBar::on_bnAutoThres_clicked() { emit sig_bnAutoThresClicked(); }
void LaToolBar::on_bnAddCursor_clicked() { emit sigAddCursor_clicked(); }
void LaToolBar::on_tbHide_clicked() { emit sig_bnHideToolBar(); }
void LaToolBar::on_tbHide_2_clicked() { emit sig_bnHideToolBar(); }
void LaToolBar::on_tbHide_3_clicked() { emit sig_bnHideToolBar(); }
void LaToolBar::on_tbHide_4_clicked() { emit sig_bnHideToolBar(); }
void LaToolBar::on_tbHide_5_clicked() { emit sig_bnHideToolBar(); }
void LaToolBar::on_bnLaThreshold_clicked() {}

void LaToolBar::on_bnLaMemory_clicked()
{
    // With a direct connection the receiver has finished when emit returns, so the sample rate
    // menu is rebuilt after any change made there. Swapping the two lines would build it from the
    // earlier state.
    emit sig_bnLaMemory_clicked(this);
    RebuildSampleRateMenu();
}

void LaToolBar::on_bnZuvConfig_clicked()
{
    on_bnLaMemory_clicked();
}

void LaToolBar::on_pbConnectDSO_clicked()
{
    // Checks the run flag itself, so the request is also dropped when the slot is called directly
    // and not through the disabled button.
    if (!m_fRunning)
        emit sigConnectDSO_Clicked();
}

void LaToolBar::on_tabWidget_tabBarClicked(int index)
{
    // Qt reports -1 for a click on the bar outside any tab, so the stored value is not always a
    // valid page index.
    m_iTabClicked = index;
}

void LaToolBar::on_bnAbout_clicked()
{
    // The dialog lives on the stack and is destroyed on return, so execDialog must not come back
    // before the dialog is finished with.
    JxAbout about(this);
    about.setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icon/res/ZUV_AP.png"))));
    modalDialogs().execDialog(about);
}

// ---- Run state ---------------------------------------------------------------------------------

void LaToolBar::SetCaptureRunning(bool r)
{
    // Every state is worked out afresh from r and the stored availability flags, so ending a run
    // does not enable a control whose device or feature is absent.
    Ui_LaToolBar &ui = *m_pUi;
    const int stacked = StackedDeviceCount();
    m_fRunning = r;
    ui.bnPaStop->setEnabled(r);
    ui.bnLaStop->setEnabled(r);
    for (QWidget *w : {static_cast<QWidget *>(ui.bnPaStart), static_cast<QWidget *>(ui.bnPaProtocol),
                       static_cast<QWidget *>(ui.bnPaMemory), static_cast<QWidget *>(ui.bnLaStart),
                       static_cast<QWidget *>(ui.bnLaRepeatStart), static_cast<QWidget *>(ui.bnSampleRate),
                       static_cast<QWidget *>(ui.bnLaMemory), static_cast<QWidget *>(ui.bnZuvConfig)})
        w->setEnabled(!r);
    // Automatic threshold needs an idle toolbar and one device: with two stacked it stays disabled
    // even when nothing runs.
    ui.bnAutoThres->setEnabled(!r && stacked <= 1);
    for (QWidget *w : {ui.bnTrigger, ui.bnLaThreshold, ui.bnQuickEnv, ui.bnPaWaveform, ui.bnConnectDevLa,
                       ui.bnConnectDevPa})
        w->setEnabled(!r);
    ui.lbDSO_SN->setEnabled(!r && m_fDsoAvailable);
    ui.lbSampleRate->setEnabled(!r);
    ui.pbConnectDSO->setEnabled(!r && m_fDsoAvailable);
    ui.lbPhaseDelay->setEnabled(!r && m_fDsoAvailable);
    ui.pbPhaseDelay->setEnabled(!r && m_fDsoAvailable);
    ui.bnStackDSO->setEnabled(!r && m_fDsoAvailable && m_fCvtAvailable);
    ui.bnStackDSO2->setEnabled(!r && m_fDsoAvailable && m_fCvtAvailable);
    // CSV saving has no stored flag, unlike PCAP saving. Ending a run enables it, so a caller that
    // wants it off must call SetSaveCsvEnabled(false) after this method.
    ui.bnPaSaveCSV->setEnabled(!r);
    ui.bnPaSavePCAP->setEnabled(!r && m_fPcapSupported);
    ui.pbExtClkMode->setEnabled(!r);
    ui.tbZoomWnd->setEnabled(!r);
    // The hardware filter is not offered at 2 GHz and above.
    const bool slowEnough = m_iSampleRateIdx < 0 || m_iSampleRateIdx >= kStandardSampleRateCount ||
                            StandardSampleRates[m_iSampleRateIdx] < 2000000000LL;
    // The bounds are tested before the table is read, so an index of -1, meaning no rate chosen,
    // reads nothing and counts as slow enough. A rate of exactly 2000000000 fails the strict
    // comparison and disables the button.
    ui.bnGlitchFilter->setEnabled(!r && slowEnough);
    // Page 1 stays enabled throughout, as it is the page a run switches to.
    for (int i = 0; i < ui.tabWidget->count(); ++i)
        if (i != 1)
            ui.tabWidget->setTabEnabled(i, !r);
    // Comes after the other pages are disabled, since disabling the current page makes Qt pick
    // another one itself. The earlier page is not brought back when the run ends.
    if (r)
        ui.tabWidget->setCurrentIndex(1);
    ui.bnPaStart->setVisible(!r);
    ui.bnLaStart->setVisible(!r);
    ui.bnLaRepeatStart->setVisible(!r);
    ui.bnPaStop->setVisible(r);
    ui.bnLaStop->setVisible(r);
}

// Changes the buttons but not m_fRunning, so the next SetCaptureRunning call overrides it.
void LaToolBar::SetStopEnabled(bool fEnabled)
{
    m_pUi->bnPaStop->setEnabled(fEnabled);
    m_pUi->bnLaStop->setEnabled(fEnabled);
}

void LaToolBar::SetVisibleStopEnabled(bool fEnabled)
{
    // isVisible() is also false for a button on a page that is not showing, so only the Stop
    // button the user can see changes.
    for (QToolButton *b : {m_pUi->bnLaStop, m_pUi->bnPaStop})
        if (b->isVisible())
            b->setEnabled(fEnabled);
}

void LaToolBar::SetConvertAvailable(bool fAvail)
{
    // Kept so that SetCaptureRunning can combine it with the run state later; bnCvtToLA follows
    // this flag alone and is not touched by a run.
    m_fCvtAvailable = fAvail;
    m_pUi->bnCvtToLA->setEnabled(fAvail);
    m_pUi->bnStackDSO->setEnabled(fAvail && m_fDsoAvailable);
    m_pUi->bnStackDSO2->setEnabled(fAvail && m_fDsoAvailable);
}

void LaToolBar::SetPcapSupported(bool fSupported)
{
    // Stored even during a run, when the button stays disabled; SetCaptureRunning(false) then
    // applies it.
    m_fPcapSupported = fSupported;
    m_pUi->bnPaSavePCAP->setEnabled(fSupported && !m_fRunning);
}

void LaToolBar::SetSaveCsvEnabled(bool fEnabled)
{
    // A call during a run is dropped and not remembered.
    if (!m_fRunning)
        m_pUi->bnPaSaveCSV->setEnabled(fEnabled);
}

void LaToolBar::HandleEnterKey()
{
    // Enter starts a capture only when none runs: while one runs the Go button is hidden.
    if (m_fRunning)
        return;
    // What Enter does depends on the page showing: a capture starts from tbLACapture and the
    // cursor steps on tbTag, provided m_pCursorMove has been created. On other pages the key does
    // nothing.
    QWidget *current = m_pUi->tabWidget->currentWidget();
    if (current == m_pUi->tbLACapture)
        emit sig_bnStartCapture_clicked();
    else if (current == m_pUi->tbTag && m_pCursorMove)
        m_pCursorMove->StepCursor();
}

void LaToolBar::SetCurrentTab(int index)
{
    m_pUi->tabWidget->setCurrentIndex(index);
}

// No device counts as demo: hasDevice false gives a third argument of true whatever noSerial says,
// and modelId is still passed on.
void LaToolBar::UpdateDeviceType(bool hasDevice, int modelId, bool noSerial)
{
    // The base knows nothing of the window count; the add buttons keep what the window set.
    // Their own flag, not isEnabled(): that is false too while a capture greys the File page,
    // and taking it then would grey Open, Add PA and Add LA for good.
    SetDeviceModel(!m_pUi->bnNewLA->testAttribute(Qt::WA_ForceDisabled), modelId, noSerial || !hasDevice);
}
