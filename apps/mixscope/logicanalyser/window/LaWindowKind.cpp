/*
 * Lets the main window make logic-analyser windows and save their analog data through registered
 * functions. The dialog step packs the user's choices into a byte record, and the save step
 * unpacks that record for the window's own export. An empty record stands for a view of another
 * kind, an empty waveform and a cancelled dialog alike.
 */
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"

#include "apps/mixscope/files/export/AnalogExport.h"
#include "apps/mixscope/logicanalyser/analogexport/SaveAnalogDataDlg.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/seams/ModalDialogs.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The main window's Save Analog command over a logic-analyser window: the channels that hold
// samples go to the dialog; nothing to save is said over the main window.
QByteArray RunSaveAnalogDialog(VirtualSubWindow *view, QWidget *parent)
{
    auto *window = qobject_cast<LaSubWindow *>(view);
    if (!window)
        return {};
    QList<int> own, stacked;
    window->Waveform()->GetAnalogChannelLists(&own, &stacked);
    if (own.isEmpty() && stacked.isEmpty()) {
        ShowHintMessage(parent, QCoreApplication::translate("VKRMainWindow", "Waveform is empty!"));
        return {};
    }
    // The stacked list goes first here, the reverse of the call above; both are QList<int>, so the
    // compiler would not notice a swap.
    SaveAnalogDataDlg dialog(stacked, own, parent);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return {};
    QByteArray record(int(sizeof(jx::files::SaveAnalogSetting)), '\0');
    dialog.settings(record.data());
    return record;
}

bool SaveAnalogRecord(VirtualSubWindow *view, const QByteArray &record, std::atomic<int> *progress)
{
    auto *window = qobject_cast<LaSubWindow *>(view);
    jx::files::SaveAnalogSetting setting;
    if (!window || record.size() < int(sizeof setting))
        return false;
    // Copied out because the bytes need not be aligned for the struct; a longer record is accepted
    // and its surplus ignored.
    std::memcpy(&setting, record.constData(), sizeof setting);
    return window->SaveAnalogData(setting, progress);
}

} // namespace

void RegisterLaSubWindow()
{
    SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [](SubWindowHost *host, QWidget *parent) {
        return static_cast<VirtualSubWindow *>(new LaSubWindow(host, parent));
    });
    FileCommandParts &parts = fileCommandParts();
    parts.runSaveAnalogDialog = RunSaveAnalogDialog;
    parts.saveAnalogData = SaveAnalogRecord;
}
