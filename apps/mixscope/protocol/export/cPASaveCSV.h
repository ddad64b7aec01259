#pragma once
// The export dialog: the user confirms and adjusts a record or report export (target, text or
// CSV, splitting, row or position range, columns, text options, the HTML report choices or an
// HTML settings file) on a copy of the caller's cPASaveCSVDat, which the caller reads back
// after acceptance. It writes only the default HTML settings file and the recent save names,
// and creates an HTML report's folder.

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class cPASaveCSV;
}

class cPASaveCSV : public QDialog
{
    Q_OBJECT
public:
    cPASaveCSV(const cPASaveCSVDat &dat, QWidget *parent = nullptr);
    ~cPASaveCSV() override;

    // false: the record into the controls; true: the controls into the record.
    void ExchangeSettings(bool toRecord);
    void UpdateControls();

    void BrowseHtmlFile();
    void PrepareHtmlTarget();
    bool CreateHtmlFolder();
    QString MakeUniqueFolderName(const QString &path);

    // Writes the default settings file; a box tells when it cannot be written.
    void WriteDefaultHtmlSettings();
    // Loads a settings file into SaveDat: 0 or an error code (a box when the file is missing).
    int LoadHtmlSettings(const QString &path);
    void ShowHtmlSettingsError(int code);

    bool AsksBeforeOverwriting() const { return m_fAskOverwrite; }

    cPASaveCSVDat SaveDat;

public slots:
    void on_m_rbSaveAll_clicked();
    void on_m_rbSaveSplit_clicked();
    void on_m_rbSaveRange_clicked();
    void on_m_gbRangeSel_clicked();
    void on_m_gbColSelect_clicked();
    void on_cbFileType_currentIndexChanged(int index);
    void on_ckUserDefinedInfo_clicked();
    void on_m_btnBrowse_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void onSaveNameChanged();
    void on_ckIncTimestamp_clicked();
    void on_btnBrowseSettings_clicked();
    void on_raDefaultInput_clicked(bool checked);
    void on_raUserSettings_clicked(bool checked);
    void on_btnUserImage_clicked();
    void on_ckAddUserImage_clicked(bool checked);
    void on_m_ckLimitSize_clicked(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    // The option boxes in the order of the option bits.
    using OptionBoxes = std::array<QCheckBox *, 7>;
    OptionBoxes Options() const;
    bool HtmlMode() const;
    int Warn(const QString &title, const QString &text, int buttons);
    bool CheckedHtmlChoices();
    bool CheckedRanges();
    bool SplitConfirmed();

    Ui::cPASaveCSV *ui;
    bool m_fAskOverwrite = true;
    QString m_createdFolder; // made by a Save that stopped later; a second Save reuses it
};
