/*
 * Runs the dialog in which the user picks the target and the options for saving a report as text,
 * CSV or HTML. The constructor copies the caller's record into SaveDat and fills the widgets;
 * ExchangeSettings moves values between the two, and UpdateControls adapts what is shown and
 * enabled after a choice changes. OK checks the HTML choices, ranges, number of parts, overwriting
 * and folder in that order, then copies the widgets back, stores the recent name and accepts. The
 * HTML steps write to SaveDat before that, so a refused OK can already have changed it.
 */
#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/protocol/export/PAHtmlSettings.h"
#include "apps/mixscope/protocol/export/RecentFileList.h"
#include "apps/mixscope/widgets/jXMessageBox.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/Folders.h"
#include "ui_cPASaveCSV.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char kRecentKey[] = "SaveCSV";

// The static's initialiser runs once per process, so opening further dialogs does not call
// InitPictures again.
void InitExportPictures()
{
    static const bool registered = (InitPictures(), true);
    (void)registered;
}

// The last component of a path and what comes before it (without the "/").
QString LastComponent(const QString &path) { return path.section(QLatin1Char('/'), -1); }
// "a/b/c.txt" gives "a/b"; a bare "c.txt" gives an empty text.
QString FolderPart(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// A typed "\" is the other platform's separator.
QString WithSlashes(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// Text that is no number gives 0, which CheckedRanges rejects because its ranges start at 1, and
// which the split count raises to 1.
int ToInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Lets the record's own SplitFileName build the name of part 0, on a scratch record so that
// SaveDat stays as it is.
QString PartZeroName(const QString &name)
{
    cPASaveCSVDat probe;
    probe.strFileName = name;
    return probe.SplitFileName(0);
}

} // namespace

cPASaveCSV::cPASaveCSV(const cPASaveCSVDat &dat, QWidget *parent) : QDialog(parent), ui(new Ui::cPASaveCSV)
{
    InitExportPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->FileSaveGroup->setStyleSheet(QStringLiteral("QGroupBox{border:none}"));

    // Must come before the widgets are changed: setupUi connects the on_... slots by name, so a
    // new index in cbFileType already runs UpdateControls, which reads SaveDat.
    SaveDat = dat;
    m_fAskOverwrite = true;

    // Kind 0 picks the range from the buffer edges and the set cursors; kind 1 takes typed row
    // numbers.
    if (SaveDat.iRangeKind == 0) {
        ui->m_cbRangeFrom->addItem(tr("Buffer Head"), cPASaveCSVDat::kBufferEdge);
        ui->m_cbRangeTo->addItem(tr("Buffer End"), cPASaveCSVDat::kBufferEdge);
        // Without a flag array the boxes offer the buffer edges alone.
        for (int k = 0; k < cPASaveCSVDat::kCursorCount && SaveDat.pCursorFlags; ++k) {
            if (!SaveDat.pCursorFlags[k])
                continue;
            const QString text = tr("Cursor") + QLatin1Char(' ') + QChar('A' + k);
            // The item data is the cursor's letter code: k = 2 stores 67 and shows "C".
            // ExchangeSettings finds the item by it and changeEvent rebuilds the caption from it.
            // Both boxes need the same items in the same order, as changeEvent walks them with one
            // index.
            ui->m_cbRangeFrom->addItem(text, int('A' + k));
            ui->m_cbRangeTo->addItem(text, int('A' + k));
        }
        ui->m_ckLimitSize->hide();
        ui->m_spLimitSize->hide();
        ui->m_stLimitSize->hide();
    }

    // The range has to be set before the value, because setValue clamps to the range in force. A
    // stored limit below 16 shows as 16.
    ui->m_spLimitSize->setRange(16, 8192);
    ui->m_spLimitSize->setSingleStep(1);
    ui->m_spLimitSize->setValue(int(SaveDat.dwColumnByteLimit));
    ui->m_ckLimitSize->setChecked(SaveDat.fLimitColumnBytes);

    const OptionBoxes options = Options();
    // A box's place in Options() is its bit number: a mask of 5 shows boxes 0 and 2, ckSaveTime_s
    // and m_cbAdvReport.
    for (size_t bit = 0; bit < options.size(); ++bit)
        options[bit]->setVisible(SaveDat.dwOptionVisible >> bit & 1);
    ui->FileSaveGroup->setVisible(SaveDat.dwOptionVisible & cPASaveCSVDat::kFileTypeGroup);
    ui->cbFileType->setCurrentIndex(SaveDat.iFileType);
    ui->ckSaveTime_s->setChecked(SaveDat.dwOptionFlags & cPASaveCSVDat::kTimeInSeconds);
    ui->ckIncludeTimeUnit->setChecked(SaveDat.dwOptionFlags & cPASaveCSVDat::kIncludeTimeUnit);
    ui->ckIncludeRowNum->setChecked(SaveDat.dwOptionFlags & cPASaveCSVDat::kIncludeRowNumber);
    ui->ckSaveDuration_s->setChecked(SaveDat.dwOptionFlags & cPASaveCSVDat::kDurationInNs);
    ui->ckIncTimestamp->setChecked(SaveDat.dwOptionFlags & cPASaveCSVDat::kIncludeTimestamp);
    ui->cbSaveHtmlType->setCurrentIndex(SaveDat.iHtmlSaveType);
    // These two depend on the time stamp, so they are locked when that option is not offered.
    if (!(SaveDat.dwOptionVisible & cPASaveCSVDat::kIncludeTimestamp)) {
        ui->ckIncludeTimeUnit->setEnabled(false);
        ui->ckSaveDuration_s->setEnabled(false);
    }

    // Has to precede ExchangeSettings, which puts both counts into the widgets.
    if (SaveDat.iLinesPerFile < 1 || SaveDat.iTotalLines < 1)
        SaveDat.SetDefault();

    // An HTML report gets a folder of its own with the page inside: "/r/run.html" becomes
    // "/r/run/run.html", or "/r/run_2/run.html" when "/r/run" exists. Only the name is settled
    // here; CreateHtmlFolder makes the folder on OK.
    if (SaveDat.fHtmlAllowed && SaveDat.iFileType == 0 && !SaveDat.strFileName.isEmpty()) {
        const QString path = WithSlashes(SaveDat.strFileName);
        QString page = LastComponent(path);
        const QString dir = path.left(path.size() - page.size());
        page.remove(QStringLiteral(".html"), Qt::CaseInsensitive);
        const QString folder = MakeUniqueFolderName(dir + page);
        SaveDat.strFileName = folder + QLatin1Char('/') + page + QStringLiteral(".html");
        SaveDat.strHtmlFolder = folder;
        ui->edHtmlTitle->setText(SaveDat.strReportTitle);
        setWindowTitle(tr("Save as Html/CSV"));
        ui->ckWholePic->setChecked(SaveDat.fAllWaveform);
        ui->ckOverlapImg->setChecked(SaveDat.fOverlapImage);
        ui->ckUserDefinedInfo->setChecked(SaveDat.fUserInfo);
        ui->UserTextEdit->setPlainText(SaveDat.strUserInfo);
        (SaveDat.fUseSettingsFile ? ui->raUserSettings : ui->raDefaultInput)->setChecked(true);
        // Called by hand, since setChecked does not emit clicked.
        on_raDefaultInput_clicked(!SaveDat.fUseSettingsFile);
        ui->lbUserSettings->setText(SaveDat.strSettingsFile);
        ui->lbUserLogoPath->setEnabled(SaveDat.fUserImage);
        ui->btnUserImage->setEnabled(SaveDat.fUserImage);
        ui->lbUserLogoPath->setText(SaveDat.strUserImage);
        ui->ckAddUserImage->setChecked(SaveDat.fUserImage);
        ui->ckOpenHtmlReport->setChecked(SaveDat.fOpenReport);
        // Puts the default settings file in place, where on_btnBrowseSettings_clicked starts when
        // no existing file is chosen. A failure is shown but the dialog still opens.
        WriteDefaultHtmlSettings();
    }

    // The widgets must be filled first, because UpdateControls works from the state of the radio
    // buttons and check boxes.
    ExchangeSettings(false);
    UpdateControls();

    QStringList names;
    // The result can be ignored: after a failed load the list is still empty, and the suggested
    // name becomes its one entry.
    LoadRecentFileList(QLatin1String(kRecentKey), names);
    names.prepend(SaveDat.strFileName);
    {
        const QSignalBlocker quiet(ui->cbSaveFileName);
        ui->cbSaveFileName->clear();
        ui->cbSaveFileName->addItems(names);
        ui->cbSaveFileName->setCurrentIndex(0);
    }
    // Typing a name and picking an entry both have to bring back the overwrite question.
    connect(ui->cbSaveFileName, &QComboBox::editTextChanged, this, &cPASaveCSV::onSaveNameChanged);
    connect(ui->cbSaveFileName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &cPASaveCSV::onSaveNameChanged);
}

// Frees the struct of pointers alone; the widgets are children of the dialog and go with it.
cPASaveCSV::~cPASaveCSV() { delete ui; }

// The order is a contract: the constructor and ExchangeSettings use the position as the bit number
// in dwOptionVisible and dwOptionFlags, so moving an entry changes what stored flags mean.
cPASaveCSV::OptionBoxes cPASaveCSV::Options() const
{
    return {ui->ckSaveTime_s,   ui->ckIncludeTimeUnit, ui->m_cbAdvReport,   ui->ckIncludeRowNum,
            ui->m_cbSeparateTS, ui->ckSaveDuration_s,  ui->ckIncTimestamp};
}

// Entry 0 of the file type box stands for HTML, but counts as such only when the record allows
// HTML.
bool cPASaveCSV::HtmlMode() const { return SaveDat.fHtmlAllowed && ui->cbFileType->currentIndex() == 0; }

void cPASaveCSV::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Resets the texts to those of the form, so whatever the code had set itself must be set
        // again below.
        ui->retranslateUi(this);
        if (SaveDat.fHtmlAllowed && SaveDat.iFileType == 0)
            setWindowTitle(tr("Save as Html/CSV"));
        if (SaveDat.iRangeKind == 0 && ui->m_cbRangeFrom->count() > 0) {
            ui->m_cbRangeFrom->setItemText(0, tr("Buffer Head"));
            ui->m_cbRangeTo->setItemText(0, tr("Buffer End"));
            // Item 0 is the buffer edge, so the cursors start at 1; an item data of 66 gives "B"
            // again.
            for (int i = 1; i < ui->m_cbRangeFrom->count(); ++i) {
                const QString text = tr("Cursor") + QLatin1Char(' ') + QChar(ui->m_cbRangeFrom->itemData(i).toInt());
                ui->m_cbRangeFrom->setItemText(i, text);
                ui->m_cbRangeTo->setItemText(i, text);
            }
        }
        // Restores the title of the range group, which depends on the kind of range.
        UpdateControls();
    }
    QDialog::changeEvent(event);
}

// Rows and columns are stored counting from 0 and shown counting from 1: a stored 4 appears as 5
// and is read back as 4. With toRecord false the record fills the widgets, otherwise the widgets
// fill the record.
void cPASaveCSV::ExchangeSettings(bool toRecord)
{
    cPASaveCSVDat &d = SaveDat;
    if (!toRecord) {
        ui->cbSaveFileName->setEditText(d.strFileName);
        ui->m_rbSaveSplit->setChecked(d.fSplitFiles);
        ui->m_rbSaveRange->setChecked(d.fSaveRange);
        // "Save all" has no flag of its own; it is what remains when neither other flag is set.
        if (!d.fSplitFiles && !d.fSaveRange)
            ui->m_rbSaveAll->setChecked(true);
        // setChecked does not emit clicked, so the signal is sent by hand to run the slot that
        // refreshes the controls.
        emit ui->m_rbSaveAll->clicked(ui->m_rbSaveAll->isChecked());
        ui->m_txtTotalLines->setText(QString::number(d.iTotalLines));
        ui->m_edSaveSplit_Lines->setText(QString::number(d.iLinesPerFile));
        ui->m_cbAdvReport->setChecked(d.fAdvancedReport);
        ui->m_cbSeparateTS->setChecked(d.fSeparateTimestamp);
        ui->m_gbColSelect->setChecked(d.fColumnRange);
        ui->m_gbRangeSel->setChecked(d.fRowRange);
        ui->m_ckLimitSize->setChecked(d.fLimitColumnBytes);
        ui->m_spLimitSize->setValue(int(d.dwColumnByteLimit));
        const QString all = QString::number(d.iTotalLines);
        if (!d.fSaveRange) {
            ui->m_edRowFrom->setText(QStringLiteral("1"));
            ui->m_edRowTo->setText(all);
            ui->m_cbRangeFrom->setCurrentIndex(0);
            ui->m_cbRangeTo->setCurrentIndex(0);
        } else if (d.iRangeKind != 1) {
            const int from = ui->m_cbRangeFrom->findData(d.iRangeFrom);
            const int to = ui->m_cbRangeTo->findData(d.iRangeTo);
            // findData gives -1 for a cursor that is no longer offered; the choice then falls back
            // to the buffer edge at item 0.
            ui->m_cbRangeFrom->setCurrentIndex(from < 0 ? 0 : from);
            ui->m_cbRangeTo->setCurrentIndex(to < 0 ? 0 : to);
        } else {
            // Without a row range the record holds -1, so the full range is shown instead of the
            // stored numbers.
            ui->m_edRowFrom->setText(d.fRowRange ? QString::number(d.iRangeFrom + 1) : QStringLiteral("1"));
            ui->m_edRowTo->setText(d.fRowRange ? QString::number(d.iRangeTo + 1) : all);
        }
        ui->m_edColFrom->setText(d.fColumnRange ? QString::number(d.iColumnFrom + 1) : QStringLiteral("1"));
        ui->m_edColTo->setText(d.fColumnRange ? QString::number(d.iColumnTo + 1) : QString::number(d.iTotalColumns));
        return;
    }
    d.strFileName = ui->cbSaveFileName->currentText();
    d.fSplitFiles = ui->m_rbSaveSplit->isChecked();
    d.fSaveRange = ui->m_rbSaveRange->isChecked();
    // Split writers divide by it.
    d.iLinesPerFile = std::max(1, ToInt(ui->m_edSaveSplit_Lines->text()));
    d.fAdvancedReport = ui->m_cbAdvReport->isChecked();
    d.fSeparateTimestamp = ui->m_cbSeparateTS->isChecked();
    d.fColumnRange = ui->m_gbColSelect->isChecked();
    d.fRowRange = ui->m_gbRangeSel->isChecked();
    d.fLimitColumnBytes = ui->m_ckLimitSize->isChecked();
    d.dwColumnByteLimit = uint32_t(ui->m_spLimitSize->value());
    const OptionBoxes options = Options();
    // Built up from zero so that cleared boxes lose their bits. Hidden boxes count with their
    // checked state as well.
    d.dwOptionFlags = 0;
    for (size_t bit = 0; bit < options.size(); ++bit)
        d.dwOptionFlags |= uint64_t(options[bit]->isChecked()) << bit;
    d.fCallerFlag = false;
    // "5" gives 4 and "1" gives 0. Empty or unreadable text also gives 0, which is why
    // CheckedRanges has to test the typed text before this runs.
    const auto lowered = [](const QString &text) {
        const int v = ToInt(text);
        return v == 0 ? 0 : v - 1;
    };
    if (d.iRangeKind == 1) {
        // -1 tells that no row range was chosen, as 0 is a valid first row.
        d.iRangeFrom = d.fRowRange ? lowered(ui->m_edRowFrom->text()) : -1;
        d.iRangeTo = d.fRowRange ? lowered(ui->m_edRowTo->text()) : -1;
    } else if (d.iRangeKind == 0) {
        d.iRangeFrom = ui->m_cbRangeFrom->currentData().toInt();
        d.iRangeTo = ui->m_cbRangeTo->currentData().toInt();
    }
    d.iColumnFrom = d.fColumnRange ? lowered(ui->m_edColFrom->text()) : -1;
    d.iColumnTo = d.fColumnRange ? lowered(ui->m_edColTo->text()) : -1;
}

// Works from the current widgets and SaveDat alone, so it can be run again after a click, a change
// of file type or a change of language.
void cPASaveCSV::UpdateControls()
{
    const cPASaveCSVDat &d = SaveDat;
    ui->m_edSaveSplit_Lines->setEnabled(ui->m_rbSaveSplit->isChecked());
    ui->m_gbColSelect->setEnabled(ui->m_rbSaveRange->isChecked());
    ui->m_gbRangeSel->setEnabled(ui->m_rbSaveRange->isChecked());
    ui->m_spLimitSize->setEnabled(ui->m_ckLimitSize->isChecked());
    ui->m_stLimitSize->setEnabled(ui->m_ckLimitSize->isChecked());

    const bool rows = d.iRangeKind == 1;
    ui->m_gbRangeSel->setTitle(rows ? tr("Select Row Number") : tr("Select Range"));
    ui->m_cbRangeFrom->setVisible(!rows);
    ui->m_cbRangeTo->setVisible(!rows);
    ui->m_edRowFrom->setVisible(rows);
    ui->m_edRowTo->setVisible(rows);

    if (!d.fColumnSelectable) {
        ui->m_gbColSelect->hide();
        ui->m_gbRangeSel->setCheckable(false);
    }
    // The range button stays as long as either rows or columns can be chosen, and goes when
    // neither can.
    if (!d.fRangeSelectable) {
        ui->m_gbRangeSel->hide();
        if (!d.fColumnSelectable)
            ui->m_rbSaveRange->hide();
    }

    // The record's permission decides whether the file type choice appears; within it, entry 0
    // swaps the split and "save all" controls for the HTML ones.
    if (d.fHtmlAllowed) {
        ui->FileSaveGroup->show();
        ui->gbNormal->hide();
        const bool html = ui->cbFileType->currentIndex() == 0;
        ui->m_rbSaveAll->setVisible(!html);
        ui->m_rbSaveSplit->setVisible(!html);
        ui->m_edSaveSplit_Lines->setVisible(!html);
        ui->label_2->setVisible(!html);
        ui->gbHtmlInfo->setVisible(html);
        if (html)
            ui->UserTextEdit->setEnabled(ui->ckUserDefinedInfo->isChecked());
        // For HTML the name is not typed but set through the browse button, which gives the page
        // its own folder.
        ui->cbSaveFileName->setEnabled(!html);
    } else {
        ui->FileSaveGroup->hide();
        ui->gbHtmlInfo->hide();
    }
    // Fits the window to what is visible now, since whole groups come and go.
    adjustSize();
}

void cPASaveCSV::on_m_rbSaveAll_clicked() { UpdateControls(); }
void cPASaveCSV::on_m_rbSaveSplit_clicked() { UpdateControls(); }
void cPASaveCSV::on_m_rbSaveRange_clicked() { UpdateControls(); }
void cPASaveCSV::on_m_gbRangeSel_clicked() { UpdateControls(); }
void cPASaveCSV::on_m_gbColSelect_clicked() { UpdateControls(); }
void cPASaveCSV::on_cbFileType_currentIndexChanged(int) { UpdateControls(); }
void cPASaveCSV::on_ckUserDefinedInfo_clicked() { UpdateControls(); }
void cPASaveCSV::on_bnCancel_clicked() { reject(); }
// An edited name is no longer the one a file dialog has confirmed.
void cPASaveCSV::onSaveNameChanged() { m_fAskOverwrite = true; }

// Time unit, duration, seconds and the separate column all concern the time stamp, so they are
// locked without it.
void cPASaveCSV::on_ckIncTimestamp_clicked()
{
    const bool on = ui->ckIncTimestamp->isChecked();
    ui->ckSaveTime_s->setEnabled(on);
    ui->ckSaveDuration_s->setEnabled(on);
    ui->ckIncludeTimeUnit->setEnabled(on);
    ui->m_cbSeparateTS->setEnabled(on);
}

// Exactly one of the two groups is enabled. The constructor and on_raUserSettings_clicked call
// this too, the latter with the state inverted.
void cPASaveCSV::on_raDefaultInput_clicked(bool checked)
{
    ui->gbSimple->setEnabled(checked);
    ui->gbUserDefine->setEnabled(!checked);
    if (checked && ui->ckUserDefinedInfo->isChecked())
        ui->UserTextEdit->setEnabled(true);
}

void cPASaveCSV::on_raUserSettings_clicked(bool checked) { on_raDefaultInput_clicked(!checked); }

void cPASaveCSV::on_ckAddUserImage_clicked(bool checked)
{
    ui->btnUserImage->setEnabled(checked);
    ui->lbUserLogoPath->setEnabled(checked);
}

void cPASaveCSV::on_m_ckLimitSize_clicked(bool checked)
{
    ui->m_spLimitSize->setEnabled(checked);
    ui->m_stLimitSize->setEnabled(checked);
}

void cPASaveCSV::on_btnUserImage_clicked()
{
    const QString path = modalDialogs().openFileName(this, tr("Select User Image"), ui->lbUserLogoPath->text(),
                                                     tr("Image files (*.png | *.jpg)"));
    // Cancelling gives an empty path, which keeps the previous image.
    if (!path.isEmpty())
        ui->lbUserLogoPath->setText(path);
}

void cPASaveCSV::on_btnBrowseSettings_clicked()
{
    QString start = ui->lbUserSettings->text();
    // An empty or vanished settings path would give the file dialog no useful start, so it opens
    // at the default file.
    if (start.isEmpty() || !QFileInfo::exists(start))
        start = DefaultHtmlSettingsPath();
    const QString path =
        modalDialogs().openFileName(this, tr("Load Html Report Settings(.csv)"), start, tr("(*.csv)"));
    if (!path.isEmpty())
        ui->lbUserSettings->setText(path);
}

void cPASaveCSV::on_m_btnBrowse_clicked()
{
    if (SaveDat.fHtmlAllowed && ui->cbFileType->currentIndex() == 0) {
        BrowseHtmlFile();
        return;
    }
    // With no file type selected there is nothing to browse for.
    if (SaveDat.fHtmlAllowed && ui->cbFileType->currentIndex() < 0)
        return;
    const QString path = modalDialogs().saveFileName(this, tr("Save Text file"), ui->cbSaveFileName->currentText(),
                                                     tr("TEXT files (*.TXT);; CSV files (*.CSV)"));
    if (path.isEmpty())
        return;
    // The order matters: the new text runs onSaveNameChanged, which sets m_fAskOverwrite, so the
    // flag can be cleared only afterwards.
    ui->cbSaveFileName->setEditText(WithSlashes(path));
    m_fAskOverwrite = false; // the file dialog has asked
}

// Wraps the chosen page in a folder named after the part before its first dot: "/r/run.v2.html"
// becomes "/r/run/run.v2.html", with "_2" and so on added to the folder if that name is taken.
void cPASaveCSV::BrowseHtmlFile()
{
    const QString chosen = modalDialogs().saveFileName(this, tr("Save Text file"), ui->cbSaveFileName->currentText(),
                                                       tr("Html files (*.html)"));
    if (chosen.isEmpty())
        return;
    const QString path = WithSlashes(chosen);
    const QString page = LastComponent(path);
    const QString stem = page.section(QLatin1Char('.'), 0, 0);
    const QString folder = MakeUniqueFolderName(path.left(path.size() - page.size()) + stem);
    ui->cbSaveFileName->setEditText(folder + QLatin1Char('/') + page);
    SaveDat.iFileType = ui->cbFileType->currentIndex();
    // Cleared after the text change, which sets it; the folder name was free, so there is no page
    // in it to replace.
    m_fAskOverwrite = false;
}

// Tries path, path_2, path_3 and so on until nothing of that name exists. It also stores the
// result in strHtmlFolder, so calling it is not a mere query.
QString cPASaveCSV::MakeUniqueFolderName(const QString &path)
{
    QString unique = path;
    for (int n = 2; QFileInfo::exists(unique); ++n)
        unique = path + QStringLiteral("_%1").arg(n);
    SaveDat.strHtmlFolder = unique;
    return unique;
}

void cPASaveCSV::PrepareHtmlTarget()
{
    const QString path = WithSlashes(ui->cbSaveFileName->currentText());
    const QString page = LastComponent(path);
    const QString folder = FolderPart(path);
    // A folder that an earlier OK made is used again. Otherwise, after a refusal such as a blank
    // title, the next OK would find its own "run" taken and move on to "run_2".
    SaveDat.strHtmlFolder = folder == m_createdFolder ? folder : MakeUniqueFolderName(folder);
    SaveDat.strFileName = SaveDat.strHtmlFolder + QLatin1Char('/') + page;
    // The name the record is stored with on acceptance.
    const QSignalBlocker quiet(ui->cbSaveFileName);
    ui->cbSaveFileName->setEditText(SaveDat.strFileName);
}

bool cPASaveCSV::CreateHtmlFolder()
{
    if (!QDir().mkpath(SaveDat.strHtmlFolder))
        return false;
    // Remembered only after success, as PrepareHtmlTarget takes this name for a folder made by the
    // dialog. mkpath also succeeds when the folder is already there.
    m_createdFolder = SaveDat.strHtmlFolder;
    return true;
}

// Hands back the result of execMessageBox, which on_bnOK_clicked compares with QMessageBox::Yes.
int cPASaveCSV::Warn(const QString &title, const QString &text, int buttons)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::StandardButtons(buttons), this);
    return modalDialogs().execMessageBox(box);
}

void cPASaveCSV::WriteDefaultHtmlSettings()
{
    if (WriteDefaultHtmlSettingsFile(DefaultHtmlSettingsPath()))
        return;
    QMessageBox box(QMessageBox::Warning, tr("File Error"), tr("Cannot create default file. Please check your permission"),
                    QMessageBox::Yes);
    modalDialogs().execMessageBox(box);
}

// Reads the file into SaveDat and passes the code on, with 0 meaning success to its caller.
int cPASaveCSV::LoadHtmlSettings(const QString &path)
{
    const int code = LoadHtmlSettingsFile(path, SaveDat);
    if (code == kHtmlFileMissing) {
        QMessageBox box(QMessageBox::Warning, tr("File Not Exist"), tr("Select File does not exist."),
                        QMessageBox::Yes);
        modalDialogs().execMessageBox(box);
    }
    return code;
}

void cPASaveCSV::ShowHtmlSettingsError(int code)
{
    if (code == 0)
        return;
    const PAHtmlSettingsMessage m = HtmlSettingsMessage(code);
    QMessageBox box(QMessageBox::Warning, m.title, m.text, QMessageBox::Yes);
    modalDialogs().execMessageBox(box);
}

bool cPASaveCSV::CheckedHtmlChoices()
{
    // The final folder name must be settled before the folder is made, and both before
    // on_bnOK_clicked reads the name and tests its folder. A failed creation is left to that test.
    PrepareHtmlTarget();
    CreateHtmlFolder();
    if (ui->edHtmlTitle->text().isEmpty()) {
        Warn(tr("Save to Html"), tr("Report title cannot be left blank!"), QMessageBox::Ok);
        return false;
    }
    cPASaveCSVDat &d = SaveDat;
    d.strReportTitle = ui->edHtmlTitle->text();
    d.fAllWaveform = ui->ckWholePic->isChecked();
    d.fUseSettingsFile = ui->raUserSettings->isChecked();
    d.strSettingsFile = ui->lbUserSettings->text();
    d.fUserInfo = ui->ckUserDefinedInfo->isChecked();
    d.iHtmlSaveType = ui->cbSaveHtmlType->currentIndex();
    d.fUserImage = ui->ckAddUserImage->isChecked();
    d.fOpenReport = ui->ckOpenHtmlReport->isChecked();
    d.fOverlapImage = ui->ckOverlapImg->isChecked();
    d.fLimitColumnBytes = ui->m_ckLimitSize->isChecked();
    d.dwColumnByteLimit = uint32_t(ui->m_spLimitSize->value());
    if (d.fUserImage) {
        // Opened just to learn whether it can be read; the file closes when the block ends.
        QFile image(ui->lbUserLogoPath->text());
        if (!image.open(QIODevice::ReadOnly)) {
            Warn(tr("User Image Not Found"), tr("Select Image does not exist."), QMessageBox::Ok);
            return false;
        }
        d.strUserImage = ui->lbUserLogoPath->text();
    }
    // Without the tick the stored text is emptied, though the edit field keeps what was typed.
    d.strUserInfo = d.fUserInfo ? ui->UserTextEdit->toPlainText() : QString();
    if (ui->raUserSettings->isChecked()) {
        const int code = LoadHtmlSettings(ui->lbUserSettings->text());
        ShowHtmlSettingsError(code);
        if (code != 0)
            return false;
    }
    return true;
}

bool cPASaveCSV::CheckedRanges()
{
    const cPASaveCSVDat &d = SaveDat;
    const auto valid = [](const QString &fromText, const QString &toText, int last) {
        const int from = ToInt(fromText), to = ToInt(toText);
        // With 100 rows, 5 to 100 passes, while 0, 6 to 5, 101 or unreadable text fails. Both ends
        // belong to the range.
        return 1 <= from && from <= to && to <= last;
    };
    // Ranges of kind 0 come from a list of fixed choices and need no check of numbers.
    if (ui->m_gbRangeSel->isChecked() && d.iRangeKind == 1 &&
        !valid(ui->m_edRowFrom->text(), ui->m_edRowTo->text(), d.iTotalLines)) {
        Warn(tr("Save to TXT/CSV"), tr("Select row range error!\n\nThe validate row range is 1-%1").arg(d.iTotalLines),
             QMessageBox::Ok);
        return false;
    }
    if (ui->m_gbColSelect->isChecked() && !valid(ui->m_edColFrom->text(), ui->m_edColTo->text(), d.iTotalColumns)) {
        Warn(tr("Save to TXT/CSV"),
             tr("Select column range error!\n\nThe validate column range is 1-%1").arg(d.iTotalColumns),
             QMessageBox::Ok);
        return false;
    }
    return true;
}

bool cPASaveCSV::SplitConfirmed()
{
    const int lines = std::max(1, ToInt(ui->m_edSaveSplit_Lines->text()));
    // Rounds up, so a last part that is not full counts: 1001 lines at 50 each make 21 files and
    // bring up the question, 1000 lines make 20 and do not. The 64-bit sum cannot overflow.
    const int64_t parts = (int64_t(SaveDat.iTotalLines) + lines - 1) / lines;
    if (parts <= 20)
        return true;
    jXMessageBox box(this);
    box.setIcon(2);
    box.setWindowTitle(tr("Warning"));
    box.setText(tr("The report will be saved as %1 files, do you wish to continue?").arg(parts));
    QFont font(QStringLiteral("Arial"), 9);
    QPushButton *yes = box.addButton(tr("Yes"), jXMessageBox::kRoleYes);
    yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    yes->setFont(font);
    QPushButton *no = box.addButton(tr("No"), jXMessageBox::kRoleNo);
    no->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    no->setFont(font);
    // Whatever result is not Yes refuses the save and leaves the dialog open.
    return box.exec() == jXMessageBox::kRoleYes;
}

void cPASaveCSV::on_bnOK_clicked()
{
    // Comes first because it may rename the folder in the name box, which is read further down.
    if (HtmlMode() && !CheckedHtmlChoices())
        return;
    if (ui->m_rbSaveRange->isChecked() && !CheckedRanges())
        return;
    if (ui->m_rbSaveSplit->isChecked() && !SplitConfirmed())
        return;
    const QString name = WithSlashes(ui->cbSaveFileName->currentText());
    // When splitting, part 0 alone stands for the whole set in the overwrite question.
    const QString first = ui->m_rbSaveSplit->isChecked() ? PartZeroName(name) : name;
    if (m_fAskOverwrite && QFileInfo::exists(first) &&
        Warn(tr("Confirm File Save"), first + QLatin1Char(' ') + tr("already exists.\nDo you want to replace it?"),
             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Text and CSV targets need an existing folder, as CreateHtmlFolder is called for HTML alone.
    if (!FolderOfPathExists(name)) {
        QMessageBox box(QMessageBox::Warning, tr("Save path not exist"), tr("The save path does not exist!"),
                        QMessageBox::NoButton, this);
        QPushButton *ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
        ok->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
        ok->setFont(QFont(QStringLiteral("Arial"), 9));
        modalDialogs().execMessageBox(box);
        return;
    }
    {
        const QSignalBlocker quiet(ui->cbSaveFileName);
        // ExchangeSettings takes strFileName from this box, so the name with "/" has to be put
        // back first.
        ui->cbSaveFileName->setEditText(name);
    }
    ExchangeSettings(true);
    if (SaveDat.fHtmlAllowed)
        SaveDat.iFileType = ui->cbFileType->currentIndex();
    // The result is ignored: a recent list that cannot be stored does not hold up the save.
    SaveRecentFileList(QLatin1String(kRecentKey), name);
    // Everything after the first dot of the file name is compared, letter case ignored: "run.csv"
    // selects CSV and "run.txt" plain text.
    SaveDat.fCsvFormat = LastComponent(name).section(QLatin1Char('.'), 1).toUpper() == QLatin1String("CSV");
    accept();
}
