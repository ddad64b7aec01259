#pragma once
// The choices of an analog-channel text export: which of the instrument's own analog channels,
// which part of the buffer, one file or one file per channel, a timestamp column or not. It
// shows where each channel will go before anything is written, and keeps its record in the
// user settings file ("SaveAnalog_Setting") from one run to the next. It writes no data.

#include "apps/mixscope/files/export/AnalogExport.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class SaveAnalogDataDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPathBytes = 259; // of UTF-8 text before the terminating NUL

    // settingsPath: the settings file; the default is the documents folder's
    // "Mirel/ZUV/UserEnv_LA.kzr" (none without a documents folder).
    SaveAnalogDataDlg(const QList<int> &externalChannels, const QList<int> &scopeChannels, QWidget *parent = nullptr,
                      const QString &settingsPath = DefaultSettingsPath());

    static QString DefaultSettingsPath();
    // Copies the record's 305 bytes to destination; returns destination.
    void *settings(void *destination) const;
    const jx::files::SaveAnalogSetting &Record() const { return m_record; }

private:
    void BuildForm();
    void LoadSettings();
    void ApplySettings();
    // False (with a message) when the path is too long for the record.
    bool CollectSettings();
    void StoreSettings();
    void UpdateOkEnabled();
    void UpdateSummary();
    void SetAllRows(bool checked);
    void Browse();
    bool RowChecked(int row) const;

    QList<int> m_externalChannels, m_scopeChannels;
    QString m_settingsPath;
    jx::files::SaveAnalogSetting m_record{};

    QComboBox *m_pFileDir = nullptr;
    QRadioButton *m_pOneFile = nullptr, *m_pMultiFile = nullptr;
    QCheckBox *m_pIncTime = nullptr;
    QTableWidget *m_pChannels = nullptr;
    QComboBox *m_pRangeStart = nullptr, *m_pRangeEnd = nullptr;
    QLabel *m_pColCount = nullptr, *m_pFileSummary = nullptr;
    QPushButton *m_pOk = nullptr;
};
