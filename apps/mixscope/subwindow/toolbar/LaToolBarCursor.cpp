// The cursor page and the zoom menu: add and delete cursors, move the view to a position, and
// how many labels the zoom window shows. The toolbar keeps a copy of the view's cursor record to
// offer only the cursors in use.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"

#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

// The two loops that offer or send deletions skip this index. It still counts when on_CursorUpdate
// decides whether every cursor is in use.
constexpr int kCursorT = 19;   // the trigger cursor: never deleted from the toolbar
// Added to a cursor index to form its action data in the move-to menu, so cursor entries (4096 for
// A, 4097 for B) cannot be confused with the fixed positions 0 to 6.
constexpr int kCursorEntryBase = 4096;

} // namespace

void LaToolBar::on_CursorUpdate(LPCURSOR_INFO pCursorInfo)
{
    // A null record keeps the last copy, and both menus are then built from that copy.
    if (pCursorInfo)
        m_CursorInfo = *pCursorInfo;
    RebuildDelCursorMenu();
    // True only when a record came and every slot in it is shown, so a null record leaves the add
    // button enabled.
    const bool full = pCursorInfo && std::all_of(std::begin(pCursorInfo->fShow), std::end(pCursorInfo->fShow),
                                                 [](uint8_t f) { return f != 0; });
    m_pUi->bnAddCursor->setEnabled(!full);
    UpdateMoveToMenu();
}

void LaToolBar::RebuildDelCursorMenu()
{
    m_pDelCursorMenu->clear();
    m_pDelCursorMenu->addAction(tr("Delete All"));
    for (int i = 0; i < kCursorCount; ++i)
        if (i != kCursorT && m_CursorInfo.fShow[i])
            m_pDelCursorMenu->addAction(tr("Cursor") + QLatin1Char(' ') + QChar('A' + i));
    // "Delete All" is present after each rebuild, so more than one action means that at least one
    // cursor can be deleted.
    m_pUi->bnDelCursor->setEnabled(m_pDelCursorMenu->actions().size() > 1);
}

void LaToolBar::onbnDelCursorMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    // "Delete All" is known by its place, so RebuildDelCursorMenu has to add it first.
    if (pAction == m_pDelCursorMenu->actions().value(0)) {
        // Also the cursors not in use: the view ignores those.
        for (int i = 0; i < kCursorCount; ++i)
            if (i != kCursorT)
                emit sigDelCursor_clicked(i);
        return;
    }
    // The last character of the text carries the index: "Cursor C" gives 'C' - 'A' = 2. Any change
    // to the entry text must keep the letter at the end.
    const QString text = pAction->text();
    if (!text.isEmpty())
        emit sigDelCursor_clicked(text.at(text.size() - 1).unicode() - 'A');
}

void LaToolBar::RebuildMoveToMenu()
{
    struct Entry
    {
        const char *text;
        int data;
        bool laOnly;
    };
    static const Entry kEntries[] = {
        {QT_TR_NOOP("Waveform Start"), 0, false},
        {QT_TR_NOOP("First Transition"), 1, false},
        {QT_TR_NOOP("First Trans. on Selected Labels"), 2, true},
        {QT_TR_NOOP("Waveform End"), 3, false},
        {QT_TR_NOOP("Last Transition"), 4, false},
        {QT_TR_NOOP("Last Trans. on Selected Labels"), 5, true},
        {QT_TR_NOOP("Trigger Position"), 6, false},
    };
    m_pMoveToMenu->clear();
    for (const Entry &e : kEntries)
        if (!(e.laOnly && m_fPaWindow))
            m_pMoveToMenu->addAction(tr(e.text))->setData(e.data);
    m_pMoveToMenu->addSeparator();
    // Entries are made for all cursors, used or not. UpdateMoveToMenu then hides the unused ones,
    // so a cursor update only switches visibility and needs no rebuild.
    for (int i = 0; i < kCursorCount; ++i)
        m_pMoveToMenu->addAction(tr("Cursor") + QLatin1Char(' ') + QChar('A' + i))->setData(kCursorEntryBase + i);
    UpdateMoveToMenu();
}

void LaToolBar::UpdateMoveToMenu()
{
    for (QAction *a : m_pMoveToMenu->actions()) {
        const int v = a->isSeparator() ? -1 : a->data().toInt();
        if (v >= kCursorEntryBase && v < kCursorEntryBase + kCursorCount)
            a->setVisible(m_CursorInfo.fShow[v - kCursorEntryBase] != 0);
    }
}

void LaToolBar::on_ZoomWndMenuSelected(QAction *pAction)
{
    if (!m_pZoomMenu || !pAction)
        return;
    const QList<QAction *> entries = m_pZoomMenu->actions();
    const int at = entries.indexOf(pAction);
    // A click toggles a checkable action, so every mark is set again. This makes the entries
    // exclusive and keeps the current one checked when it is clicked twice.
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i == at);
    emit sig_UpdateZoomWnd(pAction->data().toInt());
}

void LaToolBar::on_UpdateZoomWnd(int i32ZoomSel)
{
    if (!m_pZoomMenu)
        return;
    // Separators are left out because their empty data reads as 0, which is the value of "Selected
    // Labels".
    for (QAction *a : m_pZoomMenu->actions())
        if (!a->isSeparator())
            a->setChecked(a->data().toInt() == i32ZoomSel);
}
