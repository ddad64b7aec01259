#pragma once
// The save-as options dialog: file format, file name, range and the text options, checked and
// remembered on OK; the caller reads the answers after exec() returned 1. The logic-analyser
// variant offers eleven formats, a range of buffer ends and cursors and a size estimate; the
// protocol-analyser variant the project format and a range of record numbers.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SaveAsSettingDlg : public QDialog
{
    Q_OBJECT
public:
    // The estimate of a file type's size in bytes for a range (0 when none is made).
    using Estimator = std::function<qint64(int fileType, int rangeStart, int rangeEnd)>;
    static constexpr int kFileTypes = 11;

    // cursorTable: 26 bytes, non-zero where cursor A .. Z exists.
    SaveAsSettingDlg(const uint8_t cursorTable[26], const QString &path, QWidget *parent = nullptr,
                     Estimator estimate = {});
    SaveAsSettingDlg(int recordCount, const QString &path, QWidget *parent = nullptr);

    // Answers, valid after OK.
    QString fileName;
    int fileType = 0;
    int rangeStart = 0;
    int rangeEnd = 0;
    bool includeTime = false;
    bool includeHeader = false;
    bool includeTimeUnit = false;
    bool useSeconds = false;
    bool settingsOnly = false;

    static QString Extension(int fileType);
    static QString RecentKey(int fileType);

    QComboBox *cbFileType = nullptr, *cbFileDir = nullptr, *cbRangeStart = nullptr, *cbRangeEnd = nullptr;
    QLabel *lbEstSizeTitle = nullptr, *lbEstSize = nullptr, *edSaveRangeTxt = nullptr, *edRangeStartTxt = nullptr,
           *edRangeEndTxt = nullptr;
    QLineEdit *edRangeStart = nullptr, *edRangeEnd = nullptr;
    QWidget *wdSaveOption = nullptr;
    QCheckBox *ckIncludeHeader = nullptr, *ckIncludeTime = nullptr, *ckUseTimeS = nullptr,
              *ckIncludeTimeUnit = nullptr, *ckSaveSettingOnly = nullptr;
    QPushButton *bnBrowse = nullptr, *bnLast = nullptr, *bnOK = nullptr, *bnCancel = nullptr;

public slots:
    void on_bnBrowse_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_cbFileType_currentIndexChanged(int index);
    void on_bnLast_clicked();

private:
    void buildForm();
    void connectForm();
    void refreshOptions();
    void loadRecentFileNames(bool newestFirst);
    void saveLastSettings();
    void restoreLastSettings();
    void saveRecentFileName();

    bool m_fProtocol = false;
    int m_iRecordCount = 0;
    QString m_strInitialPath;
    QString m_strSettingsFile;
    Estimator m_estimate;
};
