// The main window's EV button: the EV settings wizard over the active window's settings.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"

// The wizard edits a copy: nothing reaches the window before setEvSettings at the end, so
// cancelling or a refused source leaves its settings as they were.
void MainWindow::on_btnEV_clicked()
{
    WfmSubWnd *window = activeSubWindow();
    if (!window)
        return;
    // The panel's channel count stands in only when the hardware reports no channels.
    int channels = hardwareChannelCount();
    if (channels <= 0)
        channels = ctrlParam().iChannelCount;

    EVSettings_UI dialog(channels, 0, this);
    dialog.setReportModified(false);
    EV_SETTINGS settings = window->evSettings();
    // Settings never applied start as the wizard's defaults.
    if (settings.fDefault == 1)
        EVSettings_UI::defaultSettings(settings);
    dialog.setSettings(settings);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;

    const EV_SETTINGS &result = dialog.settings();
    // The line count is capped at kLines so that the loop stays inside the lines array.
    const uint32_t used = qMin<uint32_t>(result.iLineCount, EV_SETTINGS::kLines);
    for (uint32_t i = 0; i < used; ++i) {
        // Sources count from zero: with four channels, 0 to 3 pass and 4 refuses the whole set.
        if (result.lines[i].sSource >= channels) {
            ShowJxMessageBox(tr("Invalid EV Value"), tr("EV settings channel value is invalid"), 3, tr("OK"),
                             QString(), this);
            return;
        }
    }
    window->setEvSettings(result);
}
