// The dialog that edits one configured measurement: its display name and its type's settings
// page; OK hands the whole edited list to the callback, Cancel changes nothing.
#pragma once

#include "common/scope/AnalysisItems.h"
#include "common/scope/CtrlPanelParam.h"

#include <QDialog>
#include <QFont>

class QGroupBox;
class QLineEdit;
class QPushButton;
class VirtualMeasSettings_UI;

class JxMeasEdit_UI : public QDialog
{
    Q_OBJECT
public:
    // The position must name an entry of the record's measurement list.
    JxMeasEdit_UI(QFont font, CtrlPanelParam *param, int position, void (*result)(const MEAS_SETTINGS &),
                  QWidget *parent = nullptr);
    ~JxMeasEdit_UI() override;

    // Puts the type's page into the settings group (once, before the dialog runs).
    void AddSettingsPage();
    VirtualMeasSettings_UI *settingsPage() const { return m_pPage; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void SetupForm();
    void UpdateFont();

    MEAS_SETTINGS m_settings;
    int m_position;
    int m_type;
    QFont m_font;
    VirtualMeasSettings_UI *m_pPage = nullptr;
    void (*m_result)(const MEAS_SETTINGS &);

    QGroupBox *gbName = nullptr;
    QLineEdit *edName = nullptr;
    QGroupBox *gbMeasSettings = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
