#pragma once
// The import wizard: page 0 chooses a foreign file format and the source file, page 1 combines
// up to twelve oscilloscope text files into one capture, page 2 describes the layout of a
// digital text file. The conversions run in the import engine; the dialog leaves the name of
// the project file they wrote for the main window to open.

#include "apps/mixscope/files/import/ImportChannelSetting.h"

#include <QDialog>
#include <QItemSelection>
#include <QModelIndex>
#include <QString>

#include <memory>

class ImportEngine;
class QStandardItemModel;
class Ui_JxImportWizardDlg;

class JxImportWizardDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSlots = 12;

    JxImportWizardDlg(const ImportChannelSetting *initial, int count, bool demoMode, QWidget *parent = nullptr);
    ~JxImportWizardDlg() override;

    // The project file the last conversion was to leave; false when none was set.
    bool getOutputFile(QString &path) const;

    // The state behind the pages, for the code that drives the dialog.
    const ImportChannelSetting &channelSetting(int slot) const { return m_slots[slot]; }
    ImportEngine &importEngine() { return *m_engine; }
    int currentChannelSlot() const { return currentSlot; }
    double laTextSampleRate() const { return laSampleRate; }

    // A channel name that no slot uses: base (cut to 25 characters), else base1 ... base12;
    // a null string when all are taken.
    QString uniqueChannelName(const QString &base, int depth) const;
    // Looks into the first ten lines of the slot's file for the rate (or interval) and the
    // trigger position the oscilloscope wrote there.
    void analyseDsoFile(int slot);

private slots:
    void on_bnBrowse_clicked();
    void on_bnNext_clicked();
    void on_bnOK_clicked();
    void on_bnPrevious_clicked();
    void on_ltFileFormat_currentRowChanged(int currentRow);
    void on_ltFileFormat_doubleClicked(const QModelIndex &index);
    void on_stPageWidget_currentChanged(int);
    void onDSOSelectionChanged(const QItemSelection &pDummy, const QItemSelection &pDummy2);
    void on_bnAddDSO_clicked();
    void on_bnDelDSO_clicked();
    void on_bnChangeDSO_clicked();
    void on_ItemTextChanged(const QString &strText);
    void on_ItemSelChanged(int iSel);
    void on_ItemChanged();
    void on_bnSR_Unit_clicked();
    void on_bnApply_clicked();
    void on_bnCancel_2_clicked();
    void on_bnCancel_clicked();
    void on_bnOK_2_clicked();
    void on_bnPrevious_2_clicked();
    void on_bnCancel_3_clicked();
    void on_bnSR_Unit_2_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class UpdatingGuard;

    void fillFormatList();
    void refreshPage();
    bool readLaTextSettings(bool showErrors);
    void refreshLaPreview();
    int addDsoFiles(int firstSlot, bool singleFile);
    bool storeChannelSetting(bool showErrors);
    void loadChannelSetting();
    void refreshChannelRow();
    void rebuildChannelList();
    void setupChannelList();
    void fitChannelColumns();
    void refreshDsoPreview();
    void readRateFromCell();
    void refreshAnalogPage();
    QList<QString> channelRow(const ImportChannelSetting &s, bool fullRebuild) const;
    void showError(const QString &text);
    // An existing project at path is replaced only when the user agrees.
    bool mayWriteOutput(const QString &path);
    bool acceptAnalogResult();

    std::unique_ptr<Ui_JxImportWizardDlg> ui;
    ImportChannelSetting m_slots[kSlots];
    std::unique_ptr<ImportEngine> m_engine;
    bool demoMode;
    bool updatingWidgets = false;
    QString outputFile;
    int currentSlot = 0;
    int dsoRateUnit = 0;
    QStandardItemModel *channelModel;
    QStandardItemModel *dsoPreviewModel;
    char laSeparator = ',';
    double laSampleRate = 1e9;
    int laRateUnit = 0;
    int laRefColumn = -1;
    int laStartRow = 0;
    QStandardItemModel *laPreviewModel;
};

// The project file of a source path: its file name's extension replaced by ".MSW" (".MSW"
// appended when the file name has none).
QString ImportProjectName(const QString &source);
// True when the file name part of path has a '.'.
bool ImportPathHasExtension(const QString &path);
