#pragma once
// The power-sequence report: the dialog in which the user picks the report folder, the page
// type, a user logo, a free text, the acquisitions to report and (behind "Advance") a picture
// magnification per result row; then, driven by the main window once per chosen acquisition,
// one filtered HTML page in the sub-folder "WFM_" + n of the chosen folder.
//
// The results come as item models of the automation library's power-sequence test: an overview
// (one row per acquisition; column 0 holds the acquisition's time in ms since 1970 under the
// user role) and one detail model per acquisition (one row per check: column 0 its name, 1 its
// description, 2 to 12 its values, 8 its verdict).

#include <QDialog>
#include <QImage>
#include <QList>
#include <memory>

class EVHtmlReportWriter;
class JxRichTextTable;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTextEdit;

// The picture magnification (1 to 10) of one result row.
struct PwrSeqItemOption
{
    int32_t iMagnification = 1;
};

// The pictures of one result row, as the main window renders them.
struct PwrSeqPictureRecord
{
    int32_t iAcqIdx = 0;
    int32_t iRowIdx = 0;
    int32_t iCount = 0;
    QList<QImage> pictures;
};

class JxPwrSeqHtmlReportDlg_Adv : public QDialog
{
    Q_OBJECT
public:
    JxPwrSeqHtmlReportDlg_Adv(QAbstractItemModel *detail, const QList<PwrSeqItemOption> &options,
                              QWidget *parent = nullptr);
    ~JxPwrSeqHtmlReportDlg_Adv() override;
    QList<PwrSeqItemOption> options() const { return m_options; }

    JxRichTextTable *table = nullptr;
    QLabel *lbSelectName = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *spMax = nullptr;
    QPushButton *btnApply = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void on_ReportClicked(const QModelIndex &index);
    void on_btnApply_clicked();
    void on_btnOKCancel_accepted();
    void on_btnOKCancel_rejected();

private:
    QList<PwrSeqItemOption> m_options;
    int m_row = 0;
};

class JxPwrSeqHtmlReportDlg : public QDialog
{
    Q_OBJECT
public:
    JxPwrSeqHtmlReportDlg(QAbstractItemModel *overview, const QList<QAbstractItemModel *> &details,
                          const QString &workingFolder, QWidget *parent = nullptr);
    ~JxPwrSeqHtmlReportDlg() override;

    QList<int32_t> selectedAcquisitions() const { return m_selection; }
    QList<PwrSeqItemOption> itemOptions() const { return m_options; }
    // The range text into the selection; false, with the reason shown in a "Range Error" box.
    bool parseRange();

    // The report of acquisition i, in this order; finishReport gives false when the page could
    // not be written.
    void beginAcquisitionReport(int i);
    void addInstrumentInfo(const QString &model, const QString &serials, const QString &version,
                           const QString &referenceFile, int i);
    void addResultTable(int i);
    void addResultSections(const QList<PwrSeqPictureRecord> &pictures, int i);
    bool finishReport();
    // The page the last beginAcquisitionReport names.
    QString pagePath() const { return m_pagePath; }

    QLabel *lbPath = nullptr;
    QPushButton *bnBrowse = nullptr;
    QLabel *lbReportTitle = nullptr;
    QLineEdit *edReportTitle = nullptr;
    QGroupBox *gbSaveSettings = nullptr;
    QLabel *lbHtmlType = nullptr;
    QComboBox *cbHtmlType = nullptr;
    QCheckBox *ckUserLogo = nullptr;
    QLabel *lbLogoPath = nullptr;
    QPushButton *btnLogoBrowse = nullptr;
    QCheckBox *ckAllWave = nullptr;
    QGroupBox *gbSaveRange = nullptr;
    QRadioButton *raAllRange = nullptr;
    QRadioButton *raSelectRange = nullptr;
    QLineEdit *edRange = nullptr;
    QGroupBox *gbUserInfo = nullptr;
    QTextEdit *UserText = nullptr;
    QPushButton *btnAdvance = nullptr;
    QDialogButtonBox *btnOKCancel = nullptr;

public slots:
    void on_bnBrowse_clicked();
    void on_btnOKCancel_accepted();
    void on_ckUserLogo_clicked(bool checked);
    void on_btnLogoBrowse_clicked();
    void on_btnAdvance_clicked();
    void on_raAllRange_clicked();
    void on_raSelectRange_clicked();

private:
    QString acquisitionTime(int i, const char *format) const;

    QAbstractItemModel *m_overview;
    QList<QAbstractItemModel *> m_details;
    QList<int32_t> m_selection;
    QList<PwrSeqItemOption> m_options;
    std::unique_ptr<EVHtmlReportWriter> m_writer;
    QString m_pagePath;
};
