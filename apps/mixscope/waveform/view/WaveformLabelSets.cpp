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
    for (QAction *a : menu->actions()) {
        menu->removeAction(a);
        if (QMenu *sub = a->menu(); sub && sub->parent() == menu)
            sub->deleteLater();
        else if (a->parent() == menu)
            a->deleteLater();
    }
}

} // namespace

void WaveformArea::onUpdateLabelSaveRecallList()
{
    if (!m_pMenuLabelSaveRecall)
        return;
    ClearLater(m_pMenuLabelSaveRecall);
    const QStringList names = LabelStore().GetLabelSetNames();
    if (names.size() >= LabelStore::kMaxSets)
        m_pMenuLabelSaveRecall->addAction(tr("Save Slot Full"))->setEnabled(false);
    else
        m_pMenuLabelSaveRecall->addAction(tr("Save Label Settings"))->setData(int(kAddMenuSaveSet));
    m_pMenuLabelDelete = m_pMenuLabelSaveRecall->addMenu(tr("Delete Label Settings"));
    for (const QString &name : names)
        AddSetEntry(m_pMenuLabelDelete, name, kAddMenuDeleteSet);
    m_pMenuLabelDelete->addAction(tr("Clear All Settings"))->setData(int(kAddMenuClearAllSets));
    for (const QString &name : names)
        AddSetEntry(m_pMenuLabelSaveRecall, name, kAddMenuRecallSet);
}

int WaveformArea::LabelSaveRecallDialog(int iLabelDialogType)
{
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    dialog.setObjectName(QStringLiteral("LabelSaveRecallDialog"));
    dialog.setFont(QFont(QStringLiteral("Arial"), 9));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    static const char *const kTexts[] = {QT_TR_NOOP("Label Save Name"), QT_TR_NOOP("Overwrite ?"),
                                         QT_TR_NOOP("Clear All Settings ?")};
    auto *text = new QLabel(iLabelDialogType == 3 ? m_strCsvReportTitle
                                                  : tr(kTexts[qBound(0, iLabelDialogType, 2)]),
                            &dialog);
    text->setObjectName(QStringLiteral("labelTitle"));
    layout->addWidget(text);
    if (iLabelDialogType == 0) {
        if (!m_edLabelSaveName) {
            m_edLabelSaveName = new QLineEdit(this);
            m_edLabelSaveName->setObjectName(QStringLiteral("edLabelSaveName"));
            m_edLabelSaveName->hide();
        }
        layout->addWidget(m_edLabelSaveName);
        m_edLabelSaveName->show();
    } else if (iLabelDialogType == 3) {
        auto *report = new QLabel(m_strCsvReportText, &dialog);
        report->setObjectName(QStringLiteral("labelReport"));
        layout->addWidget(report);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    const int result = modalDialogs().execDialog(dialog);
    if (iLabelDialogType == 0) {
        // The name entry is the view's: it leaves with the dialog's end.
        m_edLabelSaveName->hide();
        m_edLabelSaveName->setParent(this);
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

void WaveformArea::SaveLabelSetNow(const QString &name)
{
    LabelStore store;
    // A slot file mended on the way is worth a line in the log: its damaged sets are gone.
    auto logNote = [&store] {
        if (!store.LastSaveNote().isEmpty())
            qWarning().noquote() << "[Label Save]" << store.LastSaveNote();
    };
    const bool saved = store.SaveLabelSet(m_pChInfo, m_iLabelCount, name);
    logNote();
    if (!saved)
        return;
    for (int i = 0; i < m_iLabelCount; ++i)
        if (LaDecodeHandler *h = m_pDecodeHandler[i]) {
            const _PLUGINCFG block = h->Settings();
            store.SaveDecodeSetting(block, i, name);
            logNote();
        }
}

void WaveformArea::onLabelBtnSaveClicked()
{
    m_strLabelSaveName = m_edLabelSaveName ? m_edLabelSaveName->text() : QString();
    if (m_strLabelSaveName.isEmpty())
        return;
    if (LabelStore().HasLabelSet(m_strLabelSaveName))
        LabelSaveRecallDialog(1);
    else
        SaveLabelSetNow(m_strLabelSaveName);
    onUpdateLabelSaveRecallList();
    m_edLabelSaveName->clear();
}

void WaveformArea::onLabelBtnOverwriteClicked()
{
    LabelStore().DeleteLabelSet(m_strLabelSaveName);
    SaveLabelSetNow(m_strLabelSaveName);
}

void WaveformArea::onLabelBtnClearAllClicked()
{
    LabelStore().ClearAllSlots();
    onUpdateLabelSaveRecallList();
}

void WaveformArea::onCloseLabelSaveRecallDialog()
{
    m_fCsvReportClosed = true;
}

void WaveformArea::DeleteAllLabels()
{
    while (m_iLabelCount > 0)
        onDelLabel(0, false);
}

void WaveformArea::RecallLabelSet(const QString &name)
{
    m_fLabelBatch = true;
    DeleteAllLabels();
    LabelStore store;
    store.LoadLabelSet(name);
    // Handlers are bound without a decode so that each gets its stored settings before the one
    // decode run of every label below.
    const auto &bind = GetWaveformDecodeRows().bindDecode;
    for (int i = 0; i < store.LoadedCount(); ++i) {
        CHINFO label(store.Loaded(i));
        if (!onAddLabel(&label, false))
            continue;
        const int index = m_iLabelCount - 1;
        if (m_pChInfo[index].iType == kLabelDecode && bind)
            bind(*this, index);
        if (LaDecodeHandler *h = m_pDecodeHandler[index])
            if (store.LoadDecodeSetting(i, name))
                h->SetDecodeSetting(&store.LoadedSetting());
    }
    m_fLabelBatch = false;
    RunDecode(-1);
    NotifyLabelChange();
    LayoutLabelRows();
}
