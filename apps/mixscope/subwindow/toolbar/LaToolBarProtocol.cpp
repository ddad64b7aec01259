// The protocol-analyser capture page: search, the packet line, the operating mode, the protocol
// waveform menu and the window menu. The toolbar reports the user's input; the window acts.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Window ids from here on are the extra windows. The values below belong to the fixed entries, so
// AddExtraWindow needs ids of at least 256 for on_WindowMenuSelected and ClearExtraWindows to
// recognise them.
constexpr int kExtraWindowBase = 256;

// The row is the waveform support and the column the mode, with column 0 meaning hidden or none.
// Support 0 has two modes, support 1 has four and support 2 has one.
const char *const kWaveformTexts[3][4] = {
    {QT_TRANSLATE_NOOP("LaToolBar", "Hide Waveforms "), QT_TRANSLATE_NOOP("LaToolBar", "Show Waveforms "), nullptr,
     nullptr},
    {QT_TRANSLATE_NOOP("LaToolBar", "Hide Waveforms "), QT_TRANSLATE_NOOP("LaToolBar", "Show All Waveforms "),
     QT_TRANSLATE_NOOP("LaToolBar", "Show Primary Waveforms "), QT_TRANSLATE_NOOP("LaToolBar", "Show Secondary Waveforms ")},
    {QT_TRANSLATE_NOOP("LaToolBar", "No Support Waveforms "), nullptr, nullptr, nullptr},
};

// The place in the result equals the mode. An unknown support gives an empty list, for which the
// callers' value(mode) returns an empty text.
QStringList WaveformTexts(int support)
{
    QStringList out;
    if (support < 0 || support > 2)
        return out;
    for (const char *t : kWaveformTexts[support]) {
        // A null marks the end of a row that has fewer than four modes.
        if (!t)
            break;
        out << QCoreApplication::translate("LaToolBar", t);
    }
    return out;
}

// The next animation frame, 0 to 3. It is one variable for the whole program, so several toolbars
// advance the same sequence.
int g_searchFrame = 0;

} // namespace

// ---- Search ------------------------------------------------------------------------------------

void LaToolBar::on_bnPaSearchEdit_textChanged(const QString &text)
{
    // Emitted for an empty text too, so that clearing the edit also reports the end of a search.
    emit sig_bnSearchChange(text, nullptr, m_pUi->bnPaSearchSelect->currentIndex());
}

void LaToolBar::on_bnPaSearchSelect_currentIndexChanged(int index)
{
    const QString text = m_pUi->bnPaSearchEdit->text();
    // A combo box reports -1 when it has no current item, for example after it is cleared. A
    // change of field without a search text is not reported either.
    if (!text.isEmpty() && index != -1)
        emit sig_bnSearchChange(text, nullptr, index);
}

void LaToolBar::on_bnPaSearchUp_clicked() { emit sig_bnSearchNext(false); }
void LaToolBar::on_bnPaSearchDown_clicked() { emit sig_bnSearchNext(true); }

void LaToolBar::on_setSearchFocus()
{
    m_pUi->bnPaSearchEdit->setFocus(Qt::OtherFocusReason);
}

// Adds to what the search edit does and takes nothing from it: the result is false in every case,
// so the edit still handles each key and focus event itself. Escape empties the text, and the
// colours mark the focus.
bool LaToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pUi->bnPaSearchEdit) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_pUi->bnPaSearchEdit->clear();
        else if (event->type() == QEvent::FocusIn)
            m_pUi->bnPaSearchEdit->setStyleSheet(
                QStringLiteral("QLineEdit { background: rgb(0, 255, 255); selection-background-color: rgb(233, 99, 0); }"));
        else if (event->type() == QEvent::FocusOut)
            m_pUi->bnPaSearchEdit->setStyleSheet(QString());
    }
    return false;
}

// An empty name is the request to reset: it removes all fields and disables the four search
// controls. Any other name adds a field and enables them.
void LaToolBar::AddSearchField(const QString &name)
{
    Ui_LaToolBar &ui = *m_pUi;
    const bool add = !name.isEmpty();
    if (add)
        ui.bnPaSearchSelect->addItem(name);
    else
        ui.bnPaSearchSelect->clear();
    for (QWidget *w : {static_cast<QWidget *>(ui.bnPaSearchSelect), static_cast<QWidget *>(ui.bnPaSearchEdit),
                       static_cast<QWidget *>(ui.bnPaSearchDown), static_cast<QWidget *>(ui.bnPaSearchUp)})
        w->setEnabled(add);
}

void LaToolBar::SetSearchState(const QString &text, int field)
{
    m_pUi->bnPaSearchEdit->setText(text);
    m_pUi->bnPaSearchSelect->setCurrentIndex(field);
}

QString LaToolBar::GetSearchText() const
{
    return m_pUi->bnPaSearchEdit->text();
}

// Either pointer may be null when the caller needs only one of the values.
void LaToolBar::GetSearchState(QString *text, int *field) const
{
    if (text)
        *text = m_pUi->bnPaSearchEdit->text();
    if (field)
        *field = m_pUi->bnPaSearchSelect->currentIndex();
}

// Reports an empty search for the current field but leaves the text in the edit as it is.
void LaToolBar::ResetSearch()
{
    emit sig_bnSearchChange(QString(), nullptr, m_pUi->bnPaSearchSelect->currentIndex());
}

void LaToolBar::StepSearchAnimation()
{
    static QPixmap frames[4];
    // The four pictures are loaded at the first step and then kept for all toolbars.
    if (frames[0].isNull())
        for (int i = 0; i < 4; ++i)
            frames[i] = QPixmap(QStringLiteral(":/image/res/WZK_SearchTxt_%1.png").arg(i));
    m_pUi->bnPaSearchLabel->setPixmap(frames[g_searchFrame]);
    // Runs 0, 1, 2, 3 and back to 0, which keeps the index inside the array.
    g_searchFrame = (g_searchFrame + 1) % 4;
}

// ---- Packet line -------------------------------------------------------------------------------

void LaToolBar::SetTotalLines(int total)
{
    QLabel *label = m_pUi->bnPaTotalLine;
    label->setText(QStringLiteral("/ %1").arg(total));
    // Only the width is the text's: a height taken before the page is laid out is the page's
    // whole default height, which centres the text below the toolbar's bottom edge.
    label->setFixedWidth(m_pFontMetrics->horizontalAdvance(label->text()));
    // This is the upper limit that on_TextEdited accepts, so the total must be set before a typed
    // line number can pass.
    m_iTotalLines = total;
    m_pUi->bnPaLine->setEnabled(total > 0);
    label->setEnabled(total > 0);
}

// "12" is measured as "9999" and "1234" as "12349".
void LaToolBar::FitLineEdit(const QString &text)
{
    // Room for one digit more than shown, and at least four.
    const QString measured = (text.size() < 3 ? QStringLiteral("999") : text) + QLatin1Char('9');
    QLineEdit *edit = m_pUi->bnPaLine;
    edit->setFixedWidth(m_pFontMetrics->horizontalAdvance(measured));
}

void LaToolBar::SetCurrentLine(int line)
{
    if (line < 0)
        return;
    bool ok = false;
    if (m_pUi->bnPaLine->text().toInt(&ok) == line && ok)
        return;
    m_pUi->bnPaLine->setText(QString::number(line));
    FitLineEdit(m_pUi->bnPaLine->text());
}

void LaToolBar::on_TextEdited(QString txt)
{
    FitLineEdit(txt);
    bool ok = false;
    const int n = txt.toInt(&ok);
    // Accepts 1 up to the total. With 100 lines, "100" is sent on, while "0", "101" and an empty
    // text only get the red border. The border goes away with the next valid number.
    if (!txt.isEmpty() && ok && n > 0 && n <= m_iTotalLines) {
        m_pUi->bnPaLine->setStyleSheet(QString());
        emit sig_bnPALineTextEdited(txt);
    } else {
        m_pUi->bnPaLine->setStyleSheet(QStringLiteral("border: 1px solid red"));
    }
}

// ---- Operating mode and waveforms --------------------------------------------------------------

void LaToolBar::SetPaModeText(int mode)
{
    static const char *const kModes[] = {QT_TR_NOOP(" Protocol Analyzer "), QT_TR_NOOP(" Protocol Logger "),
                                         QT_TR_NOOP(" Protocol Monitor ")};
    QToolButton *b = m_pUi->bnPaMemory;
    // The style and the lifted size limit are applied even when the mode is out of range; only the
    // text and the stored mode need a valid one.
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (mode >= 0 && mode <= 2) {
        // Remembered so that RetranslatePaState can show the mode again after the form has been
        // retranslated.
        m_iPaMode = mode;
        b->setText(tr(kModes[mode]));
    }
}

// Stores the mode, shows it on the button and tells the window. The two flags are not used here
// but passed on in the signal, which is sent even if the mode is the same as before.
void LaToolBar::SetWaveformMode(int mode, bool fLabelChange, bool fRefeshDecode)
{
    m_iWaveformMode = mode;
    // From now on the button shows a real choice, which RetranslatePaState has to restore.
    m_fWaveformModeSet = true;
    m_pUi->bnPaWaveform->setText(WaveformTexts(m_iWaveformSupport).value(mode));
    const bool shown = mode != 0;
    m_pUi->bnPaWaveform->setIcon(QIcon(shown ? QStringLiteral(":/icon/res/WZK_ProtocolWaveform.png")
                                             : QStringLiteral(":/icon/res/WZK_ProtocolWaveformHide.png")));
    // The index is -1 when the page is not among the tabs; then the page itself is switched
    // instead of its tab.
    const int tag = m_pUi->tabWidget->indexOf(m_pUi->tbTag);
    if (tag >= 0)
        m_pUi->tabWidget->setTabEnabled(tag, shown);
    else
        m_pUi->tbTag->setEnabled(shown);
    emit sig_bnIncludeWavefrom(mode, fLabelChange, fRefeshDecode);
}

void LaToolBar::RebuildWaveformMenu()
{
    // There is nothing to choose with support 2, so the button loses its menu. The menu object
    // itself is kept for a later change of support.
    if (m_iWaveformSupport == 2) {
        m_pUi->bnPaWaveform->setMenu(nullptr);
        m_iWaveformMode = 0;
        return;
    }
    if (!m_pWaveformMenu) {
        m_pWaveformMenu = new QMenu(this);
        connect(m_pWaveformMenu, &QMenu::triggered, this, &LaToolBar::onbnWFTMenu_clicked);
    }
    // Clearing deletes the old actions, so no pointer to one of them may be kept across this call.
    m_pWaveformMenu->clear();
    for (const QString &text : WaveformTexts(m_iWaveformSupport))
        m_pWaveformMenu->addAction(text)->setCheckable(true);
    m_pUi->bnPaWaveform->setMenu(m_pWaveformMenu);
    // The mark follows the stored mode by position. Setting it from code does not trigger the
    // menu, so onbnWFTMenu_clicked is not run.
    if (QAction *current = m_pWaveformMenu->actions().value(m_iWaveformMode))
        current->setChecked(true);
}

void LaToolBar::SetFwId(int support, int dwFwId)
{
    m_iWaveformSupport = support;
    m_dwFwId = dwFwId;
    // The old mode is fitted to the new support: mode 3 becomes 1 under support 0, which has only
    // hide and show, and every mode becomes 0 under support 2. Hidden stays hidden.
    int mode = m_iWaveformMode;
    if (support == 2)
        mode = 0;
    else if (support == 0 && mode != 0 && mode != 1)
        mode = 1;
    // The mode is set before the menu is rebuilt, so that the rebuild checks the right entry.
    SetWaveformMode(mode, true, false);
    RebuildWaveformMenu();
}

void LaToolBar::onbnWFTMenu_clicked(QAction *pAction)
{
    const QList<QAction *> entries = m_pWaveformMenu->actions();
    const int n = entries.size();
    // The click has toggled the action, so all marks are cleared and the chosen one set, which
    // keeps exactly one entry checked.
    for (QAction *a : entries)
        a->setChecked(false);
    pAction->setChecked(true);
    const int i = entries.indexOf(pAction);
    const int m = m_iWaveformMode;
    // Choosing the current mode again only restores its mark.
    if (i == m)
        return;
    // The first branch asks for both a label change and a new decode; the other is a return to the
    // last shown mode. With two entries and last mode 1, going from 0 back to 1 passes false for
    // both flags. With four entries and last mode 2, going from 0 to 2 passes false for the label
    // change and true for the decode.
    if ((m_fWaveformResetPending && i != 0) || i != m_iLastWaveformMode) {
        SetWaveformMode(i, true, true);
        m_fWaveformResetPending = false;
    } else {
        SetWaveformMode(i, n > 2 && m != 0, n > 2);
    }
    // Hiding is not recorded, so this remains the last mode in which waveforms were shown.
    if (i != 0)
        m_iLastWaveformMode = i;
}

// The form's retranslation puts its placeholders back on the three PA controls that show state:
// the total, the waveform choice and the operating mode are shown again, in the new language.
void LaToolBar::RetranslatePaState(const QString &totalText)
{
    // RetranslateUi saved this text before the form was retranslated. It holds only a slash and a
    // number, so it needs no translation.
    m_pUi->bnPaTotalLine->setText(totalText);
    // Before the first SetWaveformMode the form's own text is left in place.
    if (m_fWaveformModeSet)
        m_pUi->bnPaWaveform->setText(WaveformTexts(m_iWaveformSupport).value(m_iWaveformMode));
    if (m_pWaveformMenu)
        RebuildWaveformMenu();
    if (m_iPaMode >= 0)
        SetPaModeText(m_iPaMode);
}

// ---- Window menu -------------------------------------------------------------------------------

void LaToolBar::RebuildWindowMenu()
{
    if (!m_pWindowMenu)
        return;
    struct Entry
    {
        // The place in the finished menu, where the separator takes 1. It is used to find the
        // action again when only the texts change.
        int position;
        const char *text;
        const char *icon;
        int data;
    };
    static const Entry kEntries[] = {
        {0, QT_TR_NOOP("Report List"), ":/icon/res/WZK_ShowSearchResult.png", 0},
        {2, QT_TR_NOOP("Show Both Report"), ":/icon/res/WZK_ShowSplitWin.png", 2},
        {3, QT_TR_NOOP("Show Main Report"), ":/icon/res/WZK_ShowLeftWin.png", 3},
        {4, QT_TR_NOOP("Show Secondary Report"), ":/icon/res/WZK_ShowRightWin.png", 4},
    };
    // Only an empty menu is filled. Later calls change the texts in place, which keeps the check
    // marks and the extra windows added behind the fixed entries.
    if (m_pWindowMenu->actions().isEmpty()) {
        for (const Entry &e : kEntries) {
            // Puts the separator at position 1, which the positions in the table count on.
            if (e.position == 2)
                m_pWindowMenu->addSeparator();
            QAction *a = m_pWindowMenu->addAction(QIcon(QString::fromLatin1(e.icon)), tr(e.text));
            a->setCheckable(true);
            a->setData(e.data);
        }
        m_pWindowMenu->actions().first()->setChecked(true);
        return;
    }
    const QList<QAction *> entries = m_pWindowMenu->actions();
    for (const Entry &e : kEntries)
        if (QAction *a = entries.value(e.position))
            a->setText(tr(e.text));
}

void LaToolBar::on_WindowMenuSelected(QAction *pAction)
{
    if (!pAction)
        return;
    const int v = pAction->data().toInt();
    // Read before SetWindowMenuCheck, which checks the "Report List" entry again. The signals
    // below thus carry the state that the click produced.
    const bool c = pAction->isChecked();
    SetWindowMenuCheck(v, c);
    if (v == 0) {
        emit sig_bnShowSearchResult_clicked(c);
        emit sig_bnPaShowTrigger_clicked(c);
        emit sig_bnPaShowStatistic_clicked(c);
        emit sig_bnPaShowBookmark_clicked(c);
    } else if (v >= 2 && v <= 4) {
        // The data 2, 3 and 4 become 0 for both reports, 1 for the main and 2 for the secondary
        // one.
        emit sig_TableView_Show(v - 2);
    } else if (v >= kExtraWindowBase) {
        emit sig_bnPaShowExtraRuntimeWnd_clicked(v);
    }
}

// Acts on value 0 only, and checks that entry whatever the second argument is.
void LaToolBar::SetWindowMenuCheck(int value, bool)
{
    if (!m_pWindowMenu || value != 0)
        return;
    for (QAction *a : m_pWindowMenu->actions())
        if (!a->isSeparator() && a->data().toInt() == 0)
            a->setChecked(true);
}

// Unlike SetWindowMenuCheck this takes the state from the caller. Setting it from code does not
// trigger the menu, so none of the signals of on_WindowMenuSelected follow.
void LaToolBar::SetMenuItemChecked(int id, bool on)
{
    if (!m_pWindowMenu || id != 0)
        return;
    for (QAction *a : m_pWindowMenu->actions())
        if (!a->isSeparator() && a->data().toInt() == 0)
            a->setChecked(on);
}

void LaToolBar::AddExtraWindow(const QIcon &icon, const QString &name, int id)
{
    // An id is accepted once; a second call with it changes neither the lists nor the menu, even
    // if the name differs.
    if (m_lstExtraWndId.contains(id))
        return;
    m_strlstExtraWnd.append(name);
    m_lstExtraWndId.append(id);
    if (m_pWindowMenu)
        m_pWindowMenu->addAction(icon, name)->setData(id);
}

void LaToolBar::ClearExtraWindows()
{
    m_strlstExtraWnd.clear();
    m_lstExtraWndId.clear();
    if (!m_pWindowMenu)
        return;
    // This list is a copy, so removing actions from the menu does not disturb the loop.
    const QList<QAction *> entries = m_pWindowMenu->actions();
    for (int i = entries.size() - 1; i >= 0; --i)
        if (!entries[i]->isSeparator() && entries[i]->data().toInt() >= kExtraWindowBase) {
            m_pWindowMenu->removeAction(entries[i]);
            // removeAction only takes the action out of the menu, so it is deleted here as well.
            delete entries[i];
        }
}

void LaToolBar::on_ChangeWindowMenu(QStringList strLst)
{
    if (!m_pWindowMenu)
        return;
    const QList<QAction *> entries = m_pWindowMenu->actions();
    // Positions 3 and 4 are the main and the secondary report in the table of RebuildWindowMenu;
    // the two places must change together.
    QAction *main = entries.value(3), *secondary = entries.value(4);
    if (!main || !secondary)
        return;
    // Fewer than two names bring the translated default texts back. Names A and B give "Show A
    // Report" and "Show B Report", and any further names are ignored.
    if (strLst.size() < 2) {
        main->setText(tr("Show Main Report"));
        secondary->setText(tr("Show Secondary Report"));
    } else {
        main->setText(QStringLiteral("Show ") + strLst[0] + QStringLiteral(" Report"));
        secondary->setText(QStringLiteral("Show ") + strLst[1] + QStringLiteral(" Report"));
    }
}
