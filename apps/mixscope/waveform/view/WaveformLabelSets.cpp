// The "Label Save/Recall" submenu of the add menu, its small dialog and the saving, overwriting,
// recalling and deleting of the user's label sets through the label store.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/view/AddMenuCodes.h"
#include "apps/mixscope/waveform/view/LabelStore.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QDialog>
#include <QDebug>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace jx::waveform;

namespace {

// The menu text doubles each '&', because Qt reads a single one as a shortcut mark: the set "A&B"
// gets the text "A&&B" and shows as "A&B". The unchanged name travels in the kLabelSetNameProperty
// property, which onAddMenuSelected reads back to find the set, so the text must not be used as a
// key. The code is stored as a plain int because that handler ignores other number types.
QAction *AddSetEntry(QMenu *menu, const QString &name, int code)
{
    QAction *a = menu->addAction(QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
    a->setData(code);
    a->setProperty(kLabelSetNameProperty, name);
    return a;
}

// Empties a menu whose entry may be the one being triggered right now: its actions and submenus
// go when control is back in the event loop.
void ClearLater(QMenu *menu)
{
    // actions() returns a list by value, so removing entries from the menu does not disturb the
    // loop.
    for (QAction *a : menu->actions()) {
        menu->removeAction(a);
        // A submenu made with addMenu owns the action that opens it, so the submenu is what gets
        // deleted. Other actions go only if this menu is their parent.
        if (QMenu *sub = a->menu(); sub && sub->parent() == menu)
            sub->deleteLater();
        else if (a->parent() == menu)
            a->deleteLater();
    }
}

} // namespace

// Rebuilds the submenu from the names in the store, so it has to run after a set is saved, deleted
// or cleared. When the store holds kMaxSets names, a disabled notice takes the place of the save
// entry. Each name then appears twice, once under the delete submenu and once as a recall entry.
void WaveformLabelSets::onUpdateLabelSaveRecallList()
{
    if (!m_view.m_pMenuLabelSaveRecall)
        return;
    ClearLater(m_view.m_pMenuLabelSaveRecall);
    const QStringList names = LabelStore().GetLabelSetNames();
    if (names.size() >= LabelStore::kMaxSets)
        m_view.m_pMenuLabelSaveRecall->addAction(WaveformArea::tr("Save Slot Full"))->setEnabled(false);
    else
        m_view.m_pMenuLabelSaveRecall->addAction(WaveformArea::tr("Save Label Settings"))->setData(int(kAddMenuSaveSet));
    m_view.m_pMenuLabelDelete = m_view.m_pMenuLabelSaveRecall->addMenu(WaveformArea::tr("Delete Label Settings"));
    for (const QString &name : names)
        AddSetEntry(m_view.m_pMenuLabelDelete, name, kAddMenuDeleteSet);
    m_view.m_pMenuLabelDelete->addAction(WaveformArea::tr("Clear All Settings"))->setData(int(kAddMenuClearAllSets));
    for (const QString &name : names)
        AddSetEntry(m_view.m_pMenuLabelSaveRecall, name, kAddMenuRecallSet);
}

// Runs one modal dialog whose type picks both its content and what OK does: 0 asks for a name to
// save, 1 confirms an overwrite, 2 confirms clearing all sets, 3 shows the CSV report. The
// follow-up runs after the dialog has ended, so the save of type 0 can open the question of type 1
// from here.
int WaveformLabelSets::LabelSaveRecallDialog(int iLabelDialogType)
{
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    dialog.setObjectName(QStringLiteral("LabelSaveRecallDialog"));
    dialog.setFont(QFont(QStringLiteral("Arial"), 9));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    static const char *const kTexts[] = {QT_TRANSLATE_NOOP("WaveformArea", "Label Save Name"),
                                         QT_TRANSLATE_NOOP("WaveformArea", "Overwrite ?"),
                                         QT_TRANSLATE_NOOP("WaveformArea", "Clear All Settings ?")};
    auto *text = new QLabel(iLabelDialogType == 3 ? m_view.m_strCsvReportTitle
                                                  : WaveformArea::tr(kTexts[qBound(0, iLabelDialogType, 2)]),
                            &dialog);
    text->setObjectName(QStringLiteral("labelTitle"));
    layout->addWidget(text);
    if (iLabelDialogType == 0) {
        // The entry is made once and reused. Adding it to the layout makes the dialog its parent,
        // and the explicit hide() from the last use means it needs an explicit show().
        if (!m_view.m_edLabelSaveName) {
            m_view.m_edLabelSaveName = new QLineEdit(&m_view);
            m_view.m_edLabelSaveName->setObjectName(QStringLiteral("edLabelSaveName"));
            m_view.m_edLabelSaveName->hide();
        }
        layout->addWidget(m_view.m_edLabelSaveName);
        m_view.m_edLabelSaveName->show();
    } else if (iLabelDialogType == 3) {
        auto *report = new QLabel(m_view.m_strCsvReportText, &dialog);
        report->setObjectName(QStringLiteral("labelReport"));
        layout->addWidget(report);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    const int result = modalDialogs().execDialog(dialog);
    if (iLabelDialogType == 0) {
        // The name entry is the view's: it leaves with the dialog's end.
        m_view.m_edLabelSaveName->hide();
        // The dialog lives on the stack and deletes its children, so without this the view's
        // pointer would be left dangling.
        m_view.m_edLabelSaveName->setParent(&m_view);
    }
    if (result == QDialog::Accepted) {
        switch (iLabelDialogType) {
        case 0: onLabelBtnSaveClicked(); break;
        case 1: onLabelBtnOverwriteClicked(); break;
        case 2: onLabelBtnClearAllClicked(); break;
        default: break;
        }
    } else if (iLabelDialogType == 3) {
        onCloseLabelSaveRecallDialog();
    }
    return result;
}

// The labels are stored first, and a failure there ends the save before any decode settings are
// written. Settings are filed under the row number and the set name, the pair that RecallLabelSet
// looks them up by. The note is logged after each store call because the store keeps the last one.
void WaveformLabelSets::SaveLabelSetNow(const QString &name)
{
    LabelStore store;
    // A slot file mended on the way is worth a line in the log: its damaged sets are gone.
    auto logNote = [&store] {
        if (!store.LastSaveNote().isEmpty())
            qWarning().noquote() << "[Label Save]" << store.LastSaveNote();
    };
    const bool saved = store.SaveLabelSet(m_view.m_pChInfo, m_view.m_iLabelCount, name);
    logNote();
    if (!saved)
        return;
    for (int i = 0; i < m_view.m_iLabelCount; ++i)
        if (LaDecodeHandler *h = m_view.m_pDecodeHandler[i]) {
            const _PLUGINCFG block = h->Settings();
            store.SaveDecodeSetting(block, i, name);
            logNote();
        }
}

// An empty name saves nothing. A name already in use goes through the overwrite question, which
// reads the name from m_strLabelSaveName, so that field must be set first. The menu is rebuilt
// whatever the answer was.
void WaveformLabelSets::onLabelBtnSaveClicked()
{
    m_view.m_strLabelSaveName = m_view.m_edLabelSaveName ? m_view.m_edLabelSaveName->text() : QString();
    if (m_view.m_strLabelSaveName.isEmpty())
        return;
    if (LabelStore().HasLabelSet(m_view.m_strLabelSaveName))
        LabelSaveRecallDialog(1);
    else
        SaveLabelSetNow(m_view.m_strLabelSaveName);
    onUpdateLabelSaveRecallList();
    m_view.m_edLabelSaveName->clear();
}

void WaveformLabelSets::onLabelBtnOverwriteClicked()
{
    LabelStore().DeleteLabelSet(m_view.m_strLabelSaveName);
    SaveLabelSetNow(m_view.m_strLabelSaveName);
}

void WaveformLabelSets::onLabelBtnClearAllClicked()
{
    LabelStore().ClearAllSlots();
    onUpdateLabelSaveRecallList();
}

void WaveformLabelSets::onCloseLabelSaveRecallDialog()
{
    m_view.m_fCsvReportClosed = true;
}

void WaveformLabelSets::DeleteAllLabels()
{
    while (m_view.m_iLabelCount > 0)
        m_view.onDelLabel(0, false);
}

// Replaces the label table with a stored set. The batch flag silences the notices of the single
// deletes and adds, so listeners hear of one change at the end.
void WaveformLabelSets::RecallLabelSet(const QString &name)
{
    m_view.m_fLabelBatch = true;
    DeleteAllLabels();
    LabelStore store;
    store.LoadLabelSet(name);
    // Handlers are bound without a decode so that each gets its stored settings before the one
    // decode run of every label below.
    const auto &bind = GetWaveformDecodeRows().bindDecode;
    for (int i = 0; i < store.LoadedCount(); ++i) {
        CHINFO label(store.Loaded(i));
        if (!m_view.onAddLabel(&label, false))
            continue;
        const int index = m_view.m_iLabelCount - 1;
        if (m_view.m_pChInfo[index].iType == kLabelDecode && bind)
            bind(m_view, index);
        // The handler is found by the label's row in the view, the settings by its place in the
        // stored set.
        if (LaDecodeHandler *h = m_view.m_pDecodeHandler[index])
            if (store.LoadDecodeSetting(i, name))
                h->SetDecodeSetting(&store.LoadedSetting());
    }
    // The flag has to drop before NotifyLabelChange, which returns at once while it is set.
    m_view.m_fLabelBatch = false;
    m_view.RunDecode(-1);
    m_view.NotifyLabelChange();
    m_view.LayoutLabelRows();
}
