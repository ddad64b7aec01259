// The two window layouts, the open-file menu with the recent files, and the language: the menu
// of flags and the re-translation of everything the toolbar composes at run time.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/services/system/MainWindowInfo.h"
#include "apps/mixscope/services/system/ProjectFileKind.h"
#include "apps/mixscope/widgets/panels/GlitchFilterDlg.h"
#include "common/text/PathText.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

namespace {

// The limit handed to ElidePath for the visible text. The full path stays in the tooltip and in
// the action data.
constexpr int kRecentPathLength = 32;

const char kPageStyle[] = "font-family: Arial;font-style: normal;font-size: 9pt";
const char kWindowMenuStyle[] =
    "QMenu::item:checked{   selection-color: black;   selection-background-color: rgb(100, 160, 160);   "
    "background: rgb(141, 201, 201);}QMenu::item:selected{   background-color: rgb(144, 185, 183);}";

// One line of the zoom menu. The text is stored untranslated and goes through tr() whenever the
// menu is made or the language changes.
struct ZoomEntry
{
    const char *text;   // null: a separator
    int data;
};
// The menu follows this order, separators included, because RetranslateUi pairs action i with
// entry i. The data goes out unchanged in sig_UpdateZoomWnd: a positive number is a count of
// labels, while 0, -1 and -2 are the special choices.
const ZoomEntry kZoomEntries[] = {
    {QT_TRANSLATE_NOOP("LaToolBar", "Disable"), -1},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("LaToolBar", "1 Label"), 1},
    {QT_TRANSLATE_NOOP("LaToolBar", "2 Labels"), 2},
    {QT_TRANSLATE_NOOP("LaToolBar", "3 Labels"), 3},
    {QT_TRANSLATE_NOOP("LaToolBar", "4 Labels"), 4},
    {QT_TRANSLATE_NOOP("LaToolBar", "Selected Labels"), 0},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("LaToolBar", "Overlapped All Waveform"), -2},
};

} // namespace

// Without a main window the index is 0, which gives the English flag. Indexes 1 and 2 follow the
// order of the codes in onbnLanguageMenu_clicked.
QString LaToolBar::LanguageFlag() const
{
    const MainWindowInfo *main = FindMainWindowInfo(const_cast<LaToolBar *>(this));
    const int index = main ? main->CurrentLanguageIndex() : 0;
    return index == 1 ? QStringLiteral(":/image/res/tw.png")
           : index == 2 ? QStringLiteral(":/image/res/cn.png")
                        : QStringLiteral(":/image/res/english.png");
}

// Cuts the common form down to one of the two layouts. Each menu is created only while its pointer
// is null, so a repeated call makes no second menu or connection. Removing a tab does not delete
// its page, so the form's pointers to it stay valid, but nothing here puts the tab back.
void LaToolBar::BuildMenus(bool fPa)
{
    Ui_LaToolBar &ui = *m_pUi;
    QTabWidget *tabs = ui.tabWidget;
    if (fPa) {
        // Counting down keeps the indexes of the pages still to be visited unchanged when a tab is
        // removed.
        for (int i = tabs->count() - 1; i >= 0; --i) {
            QWidget *page = tabs->widget(i);
            if (page == ui.tbLACapture || page == ui.AdvCaptureTab)
                tabs->removeTab(i);
            else
                page->setStyleSheet(QString::fromLatin1(kPageStyle));
        }
        tabs->setCurrentWidget(ui.tbPACapture);
        for (QWidget *w : {static_cast<QWidget *>(ui.bnSaveAsPGV), static_cast<QWidget *>(ui.bnImport),
                           static_cast<QWidget *>(ui.bnSaveRpt), static_cast<QWidget *>(ui.bnBatchCvt),
                           static_cast<QWidget *>(ui.wdExtClkSpeed), static_cast<QWidget *>(ui.bnSaveAnalog)})
            w->hide();
        RebuildWaveformMenu();
        if (!m_pWindowMenu) {
            m_pWindowMenu = new QMenu(this);
            m_pWindowMenu->setFont(QFont(QStringLiteral("Arial"), 9));
            m_pWindowMenu->setStyleSheet(QString::fromLatin1(kWindowMenuStyle));
            ui.bnWindow->setMenu(m_pWindowMenu);
            connect(m_pWindowMenu, &QMenu::triggered, this, &LaToolBar::on_WindowMenuSelected);
        }
        // Outside the guard on purpose of the two uses: a new, empty menu is filled, and an
        // existing one only gets its texts again.
        RebuildWindowMenu();
        // Has to be set before RebuildMoveToMenu runs below, since that leaves out the entries for
        // selected labels on a protocol window.
        m_fPaWindow = true;
    } else {
        ui.bnImport->hide();
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            if (page == ui.tbPACapture) {
                // The next page moves into the freed place, so the index steps back; without this,
                // that page would miss its style sheet.
                tabs->removeTab(i--);
                continue;
            }
            page->setStyleSheet(QString::fromLatin1(kPageStyle));
        }
        tabs->setCurrentWidget(ui.tbLACapture);
        ui.bnCvtToLA->hide();
        ui.bnStackDSO->hide();
        m_fPaWindow = false;
        if (!m_pPhaseDelayMenu) {
            m_pPhaseDelayMenu = new QMenu(this);
            m_pPhaseDelayMenu->addAction(tr("Reset Phase"));
            ui.pbPhaseDelay->setMenu(m_pPhaseDelayMenu);
            connect(m_pPhaseDelayMenu, &QMenu::triggered, this, &LaToolBar::on_PhaseDelayMenuClicked);
        }
        if (!m_pClkModeMenu) {
            // The labels must exist before the menu, whose actions are made from the long list.
            // The position of an action is its clock mode, as on_LaCaptureInfoUpdate assumes.
            BuildClockModeLabels();
            m_pClkModeMenu = new QMenu(this);
            for (const QString &label : s_strlstClkModeLong)
                m_pClkModeMenu->addAction(label)->setCheckable(true);
            ui.pbExtClkMode->setMenu(m_pClkModeMenu);
            ui.pbExtClkMode->setText(s_strlstClkModeShort.value(0));
            connect(m_pClkModeMenu, &QMenu::triggered, this, &LaToolBar::on_ClkModeSelected);
        }
        if (!m_pZoomMenu) {
            m_pZoomMenu = new QMenu(this);
            for (const ZoomEntry &e : kZoomEntries) {
                if (!e.text) {
                    m_pZoomMenu->addSeparator();
                    continue;
                }
                QAction *a = m_pZoomMenu->addAction(tr(e.text));
                a->setCheckable(true);
                a->setData(e.data);
                // The menu starts with "4 Labels" checked. This sets the mark only and sends no
                // sig_UpdateZoomWnd.
                a->setChecked(e.data == 4);
            }
            ui.tbZoomWnd->setMenu(m_pZoomMenu);
            connect(m_pZoomMenu, &QMenu::triggered, this, &LaToolBar::on_ZoomWndMenuSelected);
        }
        if (!m_pCursorMove) {
            m_pCursorMove = CreateCursorMove(this, m_pOwner);
            // The creation can give null, so other uses of m_pCursorMove test it first, and a
            // later call tries again.
            if (m_pCursorMove)
                ui.vboxCursorMove->addWidget(m_pCursorMove);
        }
        // Composes the memory button from the stored texts; the empty icon name keeps the icon.
        on_LaRecLengthUpdate(m_strMemory, m_strCh, QString());
        if (!m_pQuickSetMenu) {
            m_pQuickSetMenu = new QMenu(this);
            BuildQuickSetMenu();
            connect(m_pQuickSetMenu, &QMenu::triggered, this, &LaToolBar::on_QuickSetSelected);
            ui.bnQuickEnv->setMenu(m_pQuickSetMenu);
        }
        // This connection stands outside the guards above, so a second call of BuildMenus would
        // otherwise make one click emit the signal twice.
        connect(ui.bnSaveAsPGV, &QToolButton::clicked, this, &LaToolBar::sig_bnSaveAsPGVFile_Clicked,
                Qt::UniqueConnection);
    }
    RebuildSampleRateMenu();
    RebuildMoveToMenu();
    // Last, because the widths are measured from the texts set above.
    FitButtonTexts();
}

void LaToolBar::FitButtonTexts()
{
    // The form's widths suit the English texts; a longer translation (or the page's own font)
    // widens its button up to what the text needs instead of cutting it. The form's own limit is
    // kept, so that a shorter text gives the width back.
    static const char kFormMaximum[] = "formMaximumWidth";
    for (QToolButton *b : findChildren<QToolButton *>()) {
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        // The first run stores the form's limit in a property. Later runs must read it from there,
        // since maximumWidth() may by then hold a widened value.
        QVariant form = b->property(kFormMaximum);
        if (!form.isValid()) {
            form = b->maximumWidth();
            b->setProperty(kFormMaximum, form);
        }
        // With a form limit of 60, a hint of 85 widens the button to 85, and a later hint of 50
        // brings it back to 60.
        b->setMaximumWidth(std::max(form.toInt(), b->sizeHint().width()));
    }
}

// ---- Open file ---------------------------------------------------------------------------------

void LaToolBar::RebuildOpenFileMenu()
{
    // Without an owner or a main window the menu keeps its present entries.
    const MainWindowInfo *main = m_pOwner ? FindMainWindowInfo(m_pOwner) : nullptr;
    if (!main)
        return;
    const QStringList recent = main->RecentFiles();
    m_pOpenFileMenu->clear();
    m_pOpenFileMenu->addAction(tr("Open File..."));
    if (!recent.isEmpty()) {
        QMenu *sub = m_pOpenFileMenu->addMenu(tr("Recent Files"));
        for (const QString &path : recent) {
            // Kind 1 is marked LA and kind 2 PA. Any other kind is listed as unknown but can still
            // be chosen.
            const int kind = GetProjectFileKind(path);
            const QString text = ElidePath(path, kRecentPathLength);
            QAction *a;
            if (kind == 1)
                a = sub->addAction(QIcon(QStringLiteral(":/icon/res/WZK_LARpt.png")), QStringLiteral("[LA] ") + text);
            else if (kind == 2)
                a = sub->addAction(QIcon(QStringLiteral(":/icon/res/WZK_PARpt.png")), QStringLiteral("[PA] ") + text);
            else
                a = sub->addAction(QStringLiteral("[Unknown] ") + text);
            a->setToolTip(path);
            // The path must travel as data because the visible text is shortened and has a prefix.
            // The data also tells these entries from "Open File...", which has none.
            a->setData(path);
        }
        sub->setToolTipsVisible(true);
    }
    m_pOpenFileMenu->setToolTipsVisible(true);
}

void LaToolBar::on_bnOpenFile_clicked()
{
    // Rebuilt at each click, so that the list of recent files is current.
    RebuildOpenFileMenu();
    QToolButton *b = m_pUi->bnOpenFile;
    PopupMenu(m_pOpenFileMenu, b->mapToGlobal(QPoint(0, b->height() - 1)));
}

void LaToolBar::on_OpenFileMenuClicked(QAction *pAction)
{
    if (!pAction)
        return;
    // An entry without data is "Open File..."; one with data is a recent file, whose full path is
    // sent.
    if (!pAction->data().isValid())
        emit sig_bnOpenFile_clicked();
    else
        emit sig_bnOpenSelFile(pAction->data().toString());
}

// ---- Language ----------------------------------------------------------------------------------

void LaToolBar::onbnLanguageMenu_clicked(QAction *pAction)
{
    static const char *const kCodes[] = {"en", "zh_TW", "zh_CN"};
    // The place in the menu selects the code, so the language entries must keep the order of
    // kCodes. An action that is not in the menu gives -1 and is ignored.
    const int index = m_pLangMenu->actions().indexOf(pAction);
    if (index < 0 || index > 2)
        return;
    QString code = QString::fromLatin1(kCodes[index]);
    emit sig_bnCh2Language(code);
}

void LaToolBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_pUi->bnPaSearchEdit->setPlaceholderText(tr("Search"));
    // Only an existing first item with a text is renamed. An empty box, or a first item left
    // blank, stays as it is.
    if (m_pUi->bnPaSearchSelect->count() > 0 && !m_pUi->bnPaSearchSelect->itemText(0).isEmpty())
        m_pUi->bnPaSearchSelect->setItemText(0, tr("Search All Field  "));
    RetranslateUi();
}

void LaToolBar::RetranslateUi()
{
    Ui_LaToolBar &ui = *m_pUi;
    // These texts are read before the form is retranslated, because that overwrites them with the
    // form's own texts.
    const QString glitch = ui.bnGlitchFilter->text(), swFilter = ui.bnSWGlitchFilter->text();
    const QString total = ui.bnPaTotalLine->text();
    ui.retranslateUi(this);
    RetranslatePaState(total);
    // The second line is the filter state: a width stays as it is, the word for "off" follows the
    // language.
    auto keepState = [](const QString &old, const QString &word) {
        // "Glitch Filter\n< 5 ns" keeps "< 5 ns" under the translated word. A text without a line
        // break gets an empty second line.
        const int nl = old.indexOf(QLatin1Char('\n'));
        return word + QLatin1Char('\n') + (nl >= 0 ? old.mid(nl + 1) : QString());
    };
    ui.bnGlitchFilter->setText(m_fGlitchFilterOff ? tr("Glitch Filter") + QLatin1Char('\n') + GlitchFilterDisabledText()
                                                  : keepState(glitch, tr("Glitch Filter")));
    ui.bnSWGlitchFilter->setText(m_fSWFilterOff ? tr("SWFilter") + QLatin1Char('\n') + tr("OFF")
                                                : keepState(swFilter, tr("SWFilter")));
    // The two labels are translated before ThresholdText and on_LaRecLengthUpdate below, which
    // build the button texts from them.
    s_strThreshold = tr("Threshold");
    s_strMemory = tr("Memory");
    if (m_pCursorMove)
        m_pCursorMove->Retranslate();
    ui.bnLaThreshold->setText(ThresholdText());
    on_LaRecLengthUpdate(m_strMemory, m_strCh, QString());
    if (m_fPaWindow)
        RebuildWindowMenu();
    if (m_pClkModeMenu) {
        BuildClockModeLabels();
        // The actions are renamed in place, so their check marks survive. The checked position
        // then selects the short label of the button; with no mark it is the first.
        const QList<QAction *> modes = m_pClkModeMenu->actions();
        int checked = 0;
        for (int i = 0; i < modes.size(); ++i) {
            modes[i]->setText(s_strlstClkModeLong.value(i));
            if (modes[i]->isChecked())
                checked = i;
        }
        ui.pbExtClkMode->setText(s_strlstClkModeShort.value(checked));
    }
    if (m_pTrigMenu)
        RebuildTrigMenu();
    // The menus made once from the cursor record and fixed entries are made again in the new
    // language.
    if (m_pMoveToMenu)
        RebuildMoveToMenu();
    if (m_pDelCursorMenu)
        RebuildDelCursorMenu();
    if (m_pPhaseDelayMenu && !m_pPhaseDelayMenu->actions().isEmpty())
        m_pPhaseDelayMenu->actions().first()->setText(tr("Reset Phase"));
    if (m_pZoomMenu) {
        // Action i belongs to table entry i. Changing only the text keeps the current choice
        // checked, and separators are passed over by their null text.
        const QList<QAction *> entries = m_pZoomMenu->actions();
        for (int i = 0; i < entries.size() && i < int(std::size(kZoomEntries)); ++i)
            if (kZoomEntries[i].text)
                entries[i]->setText(tr(kZoomEntries[i].text));
    }
    ui.pbLanguage->setIcon(QIcon(LanguageFlag()));
    // Comes after every text has been replaced, since a translation can need more or less width
    // than the one before.
    FitButtonTexts();
}
