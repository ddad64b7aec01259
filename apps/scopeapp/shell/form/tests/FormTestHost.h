/*
 * A main window for the tests that builds the real form on itself and notes which of its slots
 * run. Construction hands the window to setupUi, which creates the widgets; from then on a
 * widget's signal ends in a slot that appends its own name to calls. Tests drive the widgets
 * through ui and read calls afterwards. A language change is passed on to the form, so its texts
 * can be checked under another translator.
 */
#pragma once

#include "apps/scopeapp/shell/form/Ui_MainWindow.h"

#include <QEvent>
#include <QMainWindow>
#include <QStringList>

// Stands in for the main window: declares every slot the form connects by name, so that a
// misspelt object name leaves a slot unconnected and a test sees it.
class FormTestHost : public QMainWindow
{
    Q_OBJECT
public:
    // A non-empty name is set before setupUi runs, so the form then meets a window that already
    // has an object name. With the default argument the name is left untouched until setupUi.
    explicit FormTestHost(const QString &presetName = QString())
    {
        if (!presetName.isEmpty())
            setObjectName(presetName);
        // Both members are constructed before this body runs, so a slot that fires while the form
        // is still being set up can already append to calls.
        ui.setupUi(this);
    }

    // Public so that tests can reach the widgets directly. The widgets belong to the window's
    // object tree, not to this member, and are deleted with the window.
    Ui_MainWindow ui;
    QStringList calls; // slot names in the order they ran

protected:
    // Qt sends LanguageChange when a translator is installed or removed. The form's texts are
    // plain strings once set, so they stay in the old language until retranslateUi sets them
    // again.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ui.retranslateUi(this);
        // Runs for language changes too, because QMainWindow and its bases do their own work on
        // change events.
        QMainWindow::changeEvent(event);
    }

private slots:
    // A slot name is "on", the object name and the signal name, joined by underscores. The string
    // appended must equal the function name letter by letter: the slot test compares it with the
    // name from the meta-object, and a typing slip would look like a missing connection. That test
    // also expects 72 slots, so adding or removing one here means changing the number there.
    void on_tbWaveWnd_currentChanged(int) { calls << QStringLiteral("on_tbWaveWnd_currentChanged"); }
    void on_tbWaveWnd_tabCloseRequested(int) { calls << QStringLiteral("on_tbWaveWnd_tabCloseRequested"); }
    // clicked carries a bool, which this slot and its like leave out; Qt lets a slot take fewer
    // arguments than the signal sends.
    void on_bnOpenFile_clicked() { calls << QStringLiteral("on_bnOpenFile_clicked"); }
    void on_bnSaveAs_clicked() { calls << QStringLiteral("on_bnSaveAs_clicked"); }
    void on_bnAutoSave_clicked() { calls << QStringLiteral("on_bnAutoSave_clicked"); }
    void on_bnEnvSetting_clicked() { calls << QStringLiteral("on_bnEnvSetting_clicked"); }
    void on_bnFontSetting_clicked() { calls << QStringLiteral("on_bnFontSetting_clicked"); }
    void on_bnPersistenceClear_clicked() { calls << QStringLiteral("on_bnPersistenceClear_clicked"); }
    void on_bnOpenREF_clicked() { calls << QStringLiteral("on_bnOpenREF_clicked"); }
    void on_btnMeasurement_clicked() { calls << QStringLiteral("on_btnMeasurement_clicked"); }
    void on_btnDVM_clicked() { calls << QStringLiteral("on_btnDVM_clicked"); }
    void on_btnMath_clicked() { calls << QStringLiteral("on_btnMath_clicked"); }
    void on_btnFFT_clicked() { calls << QStringLiteral("on_btnFFT_clicked"); }
    void on_btnDecode_clicked() { calls << QStringLiteral("on_btnDecode_clicked"); }
    void on_bnTimingSeq_clicked() { calls << QStringLiteral("on_bnTimingSeq_clicked"); }
    void on_btnEV_clicked() { calls << QStringLiteral("on_btnEV_clicked"); }
    void on_bnOpenMEVFile_clicked() { calls << QStringLiteral("on_bnOpenMEVFile_clicked"); }
    void on_btnReplayEVCaptureLog_clicked() { calls << QStringLiteral("on_btnReplayEVCaptureLog_clicked"); }
    void on_bnRollMode_clicked() { calls << QStringLiteral("on_bnRollMode_clicked"); }
    void on_bnSelfTest_clicked() { calls << QStringLiteral("on_bnSelfTest_clicked"); }
    void on_btnVISAMonitor_clicked() { calls << QStringLiteral("on_btnVISAMonitor_clicked"); }
    void on_bnRunStop_clicked() { calls << QStringLiteral("on_bnRunStop_clicked"); }
    void on_bnSingle_clicked() { calls << QStringLiteral("on_bnSingle_clicked"); }
    void on_bnAutoset_clicked() { calls << QStringLiteral("on_bnAutoset_clicked"); }
    void on_bnDefault_clicked() { calls << QStringLiteral("on_bnDefault_clicked"); }
    void on_bnClear_clicked() { calls << QStringLiteral("on_bnClear_clicked"); }
    void on_bnForceTrig_clicked() { calls << QStringLiteral("on_bnForceTrig_clicked"); }
    void on_bnTrigType_clicked() { calls << QStringLiteral("on_bnTrigType_clicked"); }
    void on_bnTrigSetDlg_clicked() { calls << QStringLiteral("on_bnTrigSetDlg_clicked"); }
    void on_bnTrigAdv_clicked() { calls << QStringLiteral("on_bnTrigAdv_clicked"); }
    void on_bnTrigWidthValue_clicked() { calls << QStringLiteral("on_bnTrigWidthValue_clicked"); }
    void on_bnTrigCount_clicked() { calls << QStringLiteral("on_bnTrigCount_clicked"); }
    void on_bnPatternP1_clicked() { calls << QStringLiteral("on_bnPatternP1_clicked"); }
    void on_bnTrigPatternP2Posi_clicked() { calls << QStringLiteral("on_bnTrigPatternP2Posi_clicked"); }
    void on_bnPatternP2_clicked() { calls << QStringLiteral("on_bnPatternP2_clicked"); }
    void on_bnPatternR1_clicked() { calls << QStringLiteral("on_bnPatternR1_clicked"); }
    void on_bnPatternR2_clicked() { calls << QStringLiteral("on_bnPatternR2_clicked"); }
    // The four pattern buttons are tied to pressed, which fires as the button goes down and not on
    // release.
    void on_bnTrigPattern1_pressed() { calls << QStringLiteral("on_bnTrigPattern1_pressed"); }
    void on_bnTrigPattern2_pressed() { calls << QStringLiteral("on_bnTrigPattern2_pressed"); }
    void on_bnTrigPattern3_pressed() { calls << QStringLiteral("on_bnTrigPattern3_pressed"); }
    void on_bnTrigPattern4_pressed() { calls << QStringLiteral("on_bnTrigPattern4_pressed"); }
    void on_bnDigital_clicked() { calls << QStringLiteral("on_bnDigital_clicked"); }
    // A different button from btnMath above. The same one-letter difference separates bnFFT from
    // btnFFT and bnDecode from btnDecode, so check the prefix when editing these.
    void on_bnMath_clicked() { calls << QStringLiteral("on_bnMath_clicked"); }
    void on_bnFFT_clicked() { calls << QStringLiteral("on_bnFFT_clicked"); }
    void on_bnDecode_clicked() { calls << QStringLiteral("on_bnDecode_clicked"); }
    void on_bnScrnType1x1_clicked() { calls << QStringLiteral("on_bnScrnType1x1_clicked"); }
    void on_bnScrnType2x1_clicked() { calls << QStringLiteral("on_bnScrnType2x1_clicked"); }
    void on_bnScrnType3x1_clicked() { calls << QStringLiteral("on_bnScrnType3x1_clicked"); }
    void on_bnScrnType4x1_clicked() { calls << QStringLiteral("on_bnScrnType4x1_clicked"); }
    void on_bnScrnType1x2_clicked() { calls << QStringLiteral("on_bnScrnType1x2_clicked"); }
    void on_bnScrnType2x2_clicked() { calls << QStringLiteral("on_bnScrnType2x2_clicked"); }
    void on_bnScrnType1x3_clicked() { calls << QStringLiteral("on_bnScrnType1x3_clicked"); }
    void on_bnScrnType1x4_clicked() { calls << QStringLiteral("on_bnScrnType1x4_clicked"); }
    void on_bnStopEV_clicked() { calls << QStringLiteral("on_bnStopEV_clicked"); }
    void on_bnFreeRunEV_clicked() { calls << QStringLiteral("on_bnFreeRunEV_clicked"); }
    void on_bnRunStopEV_clicked() { calls << QStringLiteral("on_bnRunStopEV_clicked"); }
    void on_bnSingleEV_clicked() { calls << QStringLiteral("on_bnSingleEV_clicked"); }
    void on_bnEVBrowseFirst_clicked() { calls << QStringLiteral("on_bnEVBrowseFirst_clicked"); }
    void on_bnEVBrowsePrev_clicked() { calls << QStringLiteral("on_bnEVBrowsePrev_clicked"); }
    void on_bnEVBrowseNext_clicked() { calls << QStringLiteral("on_bnEVBrowseNext_clicked"); }
    void on_bnEVBrowseLast_clicked() { calls << QStringLiteral("on_bnEVBrowseLast_clicked"); }
    void on_bnEVClear_clicked() { calls << QStringLiteral("on_bnEVClear_clicked"); }
    void on_btnSaveHtml_clicked() { calls << QStringLiteral("on_btnSaveHtml_clicked"); }
    // The object name itself contains an underscore. Read as btnSaveHtml, the rest would be
    // Detail_clicked, which is no signal, so the name resolves to btnSaveHtml_Detail.
    // on_btnEV_2_clicked works the same way.
    void on_btnSaveHtml_Detail_clicked() { calls << QStringLiteral("on_btnSaveHtml_Detail_clicked"); }
    void on_btnSaveEVPrj_clicked() { calls << QStringLiteral("on_btnSaveEVPrj_clicked"); }
    void on_btnApplyColor_clicked() { calls << QStringLiteral("on_btnApplyColor_clicked"); }
    void on_btnEV_2_clicked() { calls << QStringLiteral("on_btnEV_2_clicked"); }
    void on_btnEVMarkList_clicked() { calls << QStringLiteral("on_btnEVMarkList_clicked"); }
    void on_bnImportPS_clicked() { calls << QStringLiteral("on_bnImportPS_clicked"); }
    void on_bnExitEV_clicked() { calls << QStringLiteral("on_bnExitEV_clicked"); }
    // A spin box emits this on Return or when it loses focus, not on a click, so the slot test
    // emits it by hand.
    void on_spEVBrowse_editingFinished() { calls << QStringLiteral("on_spEVBrowse_editingFinished"); }
    void on_stackedWidget_currentChanged(int) { calls << QStringLiteral("on_stackedWidget_currentChanged"); }
};
