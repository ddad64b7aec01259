#pragma once
// The EV detail report: the dialog in which the user picks the items (tested parameters) of the
// EV overview and per item all, passing or failing entries, a waveform selection ("1,2-5,6"),
// the page, the title, the page type, a user logo and a free text; and the driver that writes
// the detail page from the contents the main window fills. A chosen page D/N.html gives the
// report folder D/N/ and the page D/N/N.html, as the EV report does.

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The widgets of one item row.
struct DetailItemRow
{
    QCheckBox *check = nullptr;        // property "ItemIdx": the item's row in the overview
    QLabel *name = nullptr;
    QRadioButton *all = nullptr, *pass = nullptr, *fail = nullptr;
    QButtonGroup *group = nullptr;     // ids 0 all, 1 pass, 2 fail
};

// An item chosen for the report and which of its entries: mode 0 failing, 1 passing, 2 all.
struct DetailItemMode
{
    int32_t iItemIdx = 0;
    int32_t iMode = 2;
};

struct EVDetailPictureRecord
{
    QList<QImage> pictures;
};

// The detail report contents; the dialog fills the choices, the caller the results.
struct EVDetailHtmlSetting
{
    QList<DetailItemMode> itemModes;
    int32_t iPageType = 0;
    QString strTitle, strInstrumentLine;
    bool fUserInfo = false;
    QString strUserText;
    bool fUserLogo = false;
    QString strOverviewHeader, strOverviewRows;
    QStringList names, headers, rows, results;  // per report item; headers an items list each
    QList<int32_t> testCounts, errorCounts, pictureKeys, waveIndexes, frameIndexes;
    QString strPagePath, strResourceFolder, strLogoPath;
    QList<EVDetailPictureRecord> pictures;
};

// Writes the detail page; false when the page could not be written.
bool WriteEVDetailHtmlReport(EVDetailHtmlSetting setting);

class JxEVHtmlReport_Detail : public QDialog
{
    Q_OBJECT
public:
    explicit JxEVHtmlReport_Detail(QWidget *parent = nullptr);
    ~JxEVHtmlReport_Detail() override;

    void setItems(const QStringList &names, int waveformCount);
    void setReportPath(const QString &pagePath);
    bool parseWaveformSelection(const QString &text);
    bool getSettings(EVDetailHtmlSetting &setting) const;
    QList<int32_t> waveformSelection() const { return m_selection; }
    QList<DetailItemMode> itemModes() const { return m_modes; }
    const QList<DetailItemRow> &rows() const { return m_rows; }
    QString reportFolder() const { return m_folder; }

    QLabel *lbPath = nullptr;
    QPushButton *bnBrowse = nullptr;
    QLineEdit *edReportTitle = nullptr;
    QComboBox *cbHtmlType = nullptr;
    QCheckBox *checkBox = nullptr;     // "Set User Logo"
    QPushButton *pushButton = nullptr; // the logo's "Browse"
    QLabel *lbLogoPath = nullptr;
    QGroupBox *gbUserInfo = nullptr;
    QTextEdit *UserText = nullptr;
    QLineEdit *edSelectWav = nullptr;
    QGridLayout *ItemgridLayout = nullptr;
    QPushButton *bnSelectAll = nullptr, *bnSelectPass = nullptr, *bnSelectFail = nullptr;
    QDialogButtonBox *bnOKCancel = nullptr;

public slots:
    void on_bnSelectAll_clicked();
    void on_bnSelectPass_clicked();
    void on_bnSelectFail_clicked();
    void on_edSelectWav_textEdited(const QString &text);
    void on_bnBrowse_clicked();
    void on_bnOKCancel_accepted();
    void on_bnOKCancel_rejected();
    void on_ckItem_checked();
    void on_bnUserLogoBrowse_clicked();

private:
    void selectColumn(int id);

    int m_waveformCount = 0;
    QString m_title, m_userText;
    bool m_userInfo = false;
    int m_pageType = 0;
    QList<DetailItemMode> m_modes;
    QList<DetailItemRow> m_rows;
    QList<int32_t> m_selection;
    QString m_folder, m_fileName, m_logoPath;
    QWidget *m_rowsParent = nullptr;
};
