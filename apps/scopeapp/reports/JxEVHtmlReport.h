#pragma once
// The EV report: the dialog in which the user chooses the page (and with it the report folder),
// the title, the page type, a user logo, a free text, the per-parameter advanced options and
// whether re-analysed results are exported; the page-set builder and the report driver that
// the main window calls with the contents it fills from the waveform window's models.
//
// A chosen page D/N.html gives the report folder D/N/ and the page D/N/N.html, so a report and
// its pictures always sit in a folder of their own.

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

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
class QSpinBox;
class QTextEdit;

// The options the dialog collects; fields 6 to 10 always come from one chosen page.
struct HtmlReportPaths
{
    QString strTitle;           // empty until OK
    int32_t iPageType = 0;      // 0 pictures beside the page, 1 all embedded
    bool fUserInfo = false;
    QString strUserText;
    bool fUserLogo = false;
    QString strReportFolder;    // D/N/
    QString strPagePath;        // D/N/N.html
    QString strPageFileName;    // N.html
    QString strFolderName;      // N/
    QString strDetailFolder;    // D/N/Detail/
    QString strUserLogoPath;
    bool fExportModified = false;
};

// One parameter row's advanced options.
struct EVReportItemOption
{
    int32_t iMaxMagnification = 1;  // 1 to 10
    int32_t iMinMagnification = 1;
    QString strUserName;            // at most 20 characters
};

// What the report shows of one tested parameter besides its index, verdict and name.
struct EVReportItem
{
    int32_t iMinRow = -1, iMaxRow = -1;       // detail rows of the minimum and maximum, -1 none
    int32_t iMinTestIndex = 0, iMaxTestIndex = 0;
    QString strValueRanges, strOccurrenceCounts;  // items lists, one bin each
    QString strDescription;
    QStringList values, headers;
    QImage minPicture, maxPicture, histogramPicture;
};

// The report contents the main window fills.
struct EVHtmlSetting
{
    QString strTitle;
    QString strInstrumentLine;  // name/value items of the configuration block
    QString strUserText;
    QString strOverviewHeader, strOverviewRows;
    QList<int32_t> verdicts;     // 1 pass, 2 fail, 3 no verdict
    QStringList names;
    QList<EVReportItem> items;
};

// Fields 6 to 10 of `paths` from a page path; a name without ".html" gets it appended.
void EVReportFileName(HtmlReportPaths &paths, const QString &pagePath);
// Creates every missing level; true when the folder exists afterwards.
bool MakeFolderPath(const QString &path);
// Writes the overview page; false when the page could not be written.
bool WriteEVHtmlReport(EVHtmlSetting setting, HtmlReportPaths paths);

class JxEVHtmlReport_Adv : public QDialog
{
    Q_OBJECT
public:
    JxEVHtmlReport_Adv(QAbstractItemModel *overview, QList<EVReportItemOption> options, QWidget *parent = nullptr);
    ~JxEVHtmlReport_Adv() override;
    QList<EVReportItemOption> settings() const { return m_options; }

    JxRichTextTable *table = nullptr;
    QLabel *lbSelectName = nullptr;
    QLineEdit *edDefinedName = nullptr;
    QSpinBox *spMin = nullptr;
    QSpinBox *spMax = nullptr;
    QPushButton *btnApply = nullptr;
    QDialogButtonBox *btnOKCancel = nullptr;

public slots:
    void on_ReportClicked(const QModelIndex &index);
    void on_btnApply_clicked();
    void on_btnOKCancel_accepted();
    void on_btnOKCancel_rejected();

private:
    QList<EVReportItemOption> m_options;
};

class JxEVHtmlReport : public QDialog
{
    Q_OBJECT
public:
    JxEVHtmlReport(QAbstractItemModel *overview, const QString &folder, QWidget *parent = nullptr);
    ~JxEVHtmlReport() override;

    void setModifiedReportEnabled(bool enabled);
    void setAdvancedSettings(const QList<EVReportItemOption> &list) { m_advanced = list; }
    QList<EVReportItemOption> advancedSettings() const { return m_advanced; }
    void setOptions(const HtmlReportPaths &paths) { m_paths = paths; }
    HtmlReportPaths options() const { return m_paths; }

    QCheckBox *ckModified = nullptr;  // no object name, as the form has it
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
    QGroupBox *gbUserInfo = nullptr;
    QTextEdit *UserText = nullptr;
    QPushButton *btnAdvance = nullptr;
    QDialogButtonBox *bnOKCancel = nullptr;

public slots:
    void on_bnBrowse_clicked();
    void on_btnLogoBrowse_clicked();
    void on_ckUserLogo_clicked(bool checked);
    void on_btnAdvance_clicked();
    void on_bnOKCancel_accepted();

private:
    QAbstractItemModel *m_overview;
    HtmlReportPaths m_paths;
    QList<EVReportItemOption> m_advanced;
};
