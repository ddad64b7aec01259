/*
 * Runs a three-page import dialog: page 0 picks format and source file, page 1 sets up analog
 * channels, page 2 a digital text file. Formats that need no settings are converted straight from
 * page 0; the other pages gather ImportChannelSetting values for ImportEngine. For analog channels
 * m_slots is the store, and the widgets show the slot in currentSlot: loadChannelSetting copies
 * slot to widgets, storeChannelSetting copies them back, and after a change of slot the load must
 * come first. Code that fills widgets holds an UpdatingGuard so that change handlers do not store
 * half-filled values.
 */
#include "apps/mixscope/files/import/wizard/JxImportWizardDlg.h"

#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/wizard/JxImportWizardForm.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "common/text/PathText.h"
#include "core/seams/ModalDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The index is the unit code kept in dsoRateUnit and laRateUnit. rateFactor follows the same
// order, so the two must change together; one step up the index means a factor of 1000 less.
const char *const kRateUnits[] = {"GHz", "MHz", "KHz", "Hz"};
// The index is the voltUnit of a channel; fillFormatList fills cbVoltUnit from this array, so
// combo index and code agree.
const char *const kVoltUnits[] = {"V", "mV", "uV"};

double rateFactor(int unit)
{
    switch (unit) {
    case 0: return 1e9;
    case 1: return 1e6;
    case 2: return 1e3;
    default: return 1;
    }
}

// Reads the leading number and ignores what follows, so "1.490V" gives 1.49. Text without a number
// gives 0, which callers have to treat as a value of its own.
double atofOf(const QString &text)
{
    return std::atof(text.toLatin1().constData());
}

// Same leniency as atofOf: "12abc" gives 12, and empty or non-numeric text gives 0, which
// storeChannelSetting then raises to 1.
int intOf(const QString &text)
{
    return int(std::strtol(text.toLatin1().constData(), nullptr, 10));
}

// Empty text counts as a blank. The source files are read as Latin-1, so a character above 255
// cannot occur in them and maps to 0, the value loadChannelSetting shows as a comma.
char separatorOf(const QString &text)
{
    if (text.isEmpty())
        return ' ';
    const ushort code = text.at(0).unicode();
    return code > 255 ? char(0) : char(code);
}

// A line prepared for splitting: a blank between two adjacent separators and before one that
// starts the line, so that empty fields show.
QStringList previewFields(QString line, QChar separator)
{
    // The line ending goes first, otherwise it would stick to the last field.
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    QString prepared;
    for (int i = 0; i < line.size(); ++i) {
        // With a comma, ",a,,b" becomes " ,a, ,b" and splits into " ", "a", " ", "b". Blanks are
        // added but no separators, so field positions are the same as in a plain split; the cell
        // references rely on that.
        if (line[i] == separator && (i == 0 || line[i - 1] == separator))
            prepared += QLatin1Char(' ');
        prepared += line[i];
    }
    return prepared.split(separator);
}

// Line n (from 1) of the file; null when the file is shorter or does not open.
QString lineOf(const QString &path, int n)
{
    // Reads from the top on each call, so the cost grows with n. The returned line keeps its line
    // ending, which previewFields strips. An empty line inside the file is therefore not null, and
    // callers can tell it from a missing one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line;
    for (int i = 0; i < n; ++i) {
        if (file.atEnd())
            return QString();
        line = file.readLine();
    }
    return QString::fromLatin1(line);
}

// "1.60 V", "1.490 V", "1 V", "500.0 mV", "250 uV": as many decimals as the value's leading
// digits need.
QString thresholdText(int64_t uv)
{
    // Cuts the value down to its leading digits, at most 1000 in size, then counts up to three
    // trailing zeros there; each saves one decimal. 1600000 is cut to 160, has one zero and prints
    // as "1.60 V"; 1490000 is cut to 149, has none and prints as "1.490 V".
    int64_t lead = uv;
    while (std::llabs(lead) > 1000)
        lead /= 10;
    int z = 0;
    // The test for 0 ends the loop for a zero threshold, which would otherwise count as all
    // trailing zeros.
    while (z < 3 && lead != 0 && lead % 10 == 0) {
        lead /= 10;
        ++z;
    }
    const int decimals = 3 - z;
    // The unit is chosen by size without sign, so -1600000 prints in volts just as 1600000 does.
    const int64_t size = std::llabs(uv);
    if (size >= 1000000000)
        return QString::asprintf("%.*f kV", decimals, double(uv) / 1e9);
    if (size >= 1000000)
        return QString::asprintf("%.*f V", decimals, double(uv) / 1e6);
    if (size >= 1000)
        return QString::asprintf("%.*f mV", decimals, double(uv) / 1e3);
    return QString::asprintf("%d uV", int(uv));
}

QString intervalText(int64_t ps)
{
    if (ps >= 1000000000000)
        return QString::asprintf("%.3f s", double(ps) / 1e12);
    if (ps >= 1000000000)
        return QString::asprintf("%.3f ms", double(ps) / 1e9);
    if (ps >= 1000000)
        return QString::asprintf("%.3f us", double(ps) / 1e6);
    if (ps >= 1000)
        return QString::asprintf("%.3f ns", double(ps) / 1e3);
    return QString::asprintf("%d ps", int(ps));
}

// Rates and intervals read from text carry the rounding of their decimal form (1e-9 s reads
// as a hair over 1000 ps): compare and truncate them with a margin far below one unit.
bool atLeast(double value, double limit)
{
    // A rate computed as 999999999.9999999 still passes the 1e9 limit and is shown as 1.000 GHz,
    // not as 1000.000 MHz.
    return value >= limit * (1 - 1e-9);
}

int64_t truncated(double value)
{
    // A product that lands on 399.9999999999999 gives 400; a plain cast would give 399.
    return int64_t(value * (1 + 1e-12));
}

// Index just after the last slash or backslash, whichever comes later. Without either, lastIndexOf
// gives -1 twice and the result is 0, the start of the string.
int fileNameStart(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

} // namespace

// Replaces the extension of the file name, or appends one when there is none. A dot in a folder
// name does not count: "run.1/data" has its dot at 3 and its file name at 6, so it becomes
// "run.1/data.MSW". An empty source gives ".MSW", so the result is never empty.
QString ImportProjectName(const QString &source)
{
    const int dot = source.lastIndexOf(QLatin1Char('.'));
    if (dot < fileNameStart(source))
        return source + QStringLiteral(".MSW");
    return source.left(dot) + QStringLiteral(".MSW");
}

// True for a dot anywhere in the file name itself. A path without a dot gives -1, which is below
// the smallest possible start of 0, so it is false.
bool ImportPathHasExtension(const QString &path)
{
    return path.lastIndexOf(QLatin1Char('.')) >= fileNameStart(path);
}

// Marks the dialog as filling its own widgets for the life of the guard.
class JxImportWizardDlg::UpdatingGuard
{
public:
    explicit UpdatingGuard(JxImportWizardDlg *dlg)
        : m_dlg(dlg), m_old(dlg->updatingWidgets)
    {
        dlg->updatingWidgets = true;
    }
    ~UpdatingGuard() { m_dlg->updatingWidgets = m_old; }

private:
    JxImportWizardDlg *m_dlg;
    bool m_old;
};

JxImportWizardDlg::JxImportWizardDlg(const ImportChannelSetting *initial, int count, bool demo, QWidget *parent)
    : QDialog(parent), ui(new Ui_JxImportWizardDlg)
{
    ui->setupUi(this);
    for (int i = 0; i < kSlots; ++i)
        m_slots[i].reset(i);
    // Slots past the given count, or all of them when initial is null, keep the state from
    // reset(i); a count above kSlots is cut.
    for (int i = 0; initial && i < std::min(count, kSlots); ++i)
        m_slots[i] = initial[i];
    demoMode = demo;
    channelModel = new QStandardItemModel(this);
    dsoPreviewModel = new QStandardItemModel(this);
    m_engine = std::make_unique<ImportEngine>();
    laPreviewModel = new QStandardItemModel(this);

    ui->tbDsoImportView->setModel(channelModel);
    ui->tbDsoImportView->installEventFilter(this);
    ui->tbPreview->setModel(dsoPreviewModel);
    ui->tbPreview->verticalHeader()->setVisible(false);
    ui->tbPreview->setColumnWidth(0, 10);
    ui->tbPreview_2->setModel(laPreviewModel);

    // clicked comes from the user and not from setChecked, so code may check a radio button
    // without a guard. The line edits below use textChanged, which setText does emit, so code that
    // fills them needs an UpdatingGuard.
    for (QRadioButton *r : {ui->raComma, ui->raSemi, ui->raSpace, ui->raTab, ui->raOtherSep, ui->raSingleEnd,
                            ui->raDiff_A, ui->raDiff_B, ui->raSRManual, ui->raSRRefer, ui->raTrigManual,
                            ui->raTrigRefer, ui->raSRRefer_2, ui->raSRManual_2, ui->raComma_2, ui->raSemi_2,
                            ui->raSpace_2, ui->raTab_2, ui->raOtherSep_2})
        connect(r, &QRadioButton::clicked, this, &JxImportWizardDlg::on_ItemChanged);
    for (QLineEdit *e : {ui->edCol, ui->edRow, ui->edOtherSep, ui->edSampleRate, ui->edSR_Col, ui->edSR_Row,
                         ui->edTrigPos, ui->edTR_Col, ui->edTR_Row, ui->edSampleRate_2})
        connect(e, &QLineEdit::textChanged, this, &JxImportWizardDlg::on_ItemTextChanged);
    connect(ui->cbThreshold, &QComboBox::currentTextChanged, this, &JxImportWizardDlg::on_ItemTextChanged);
    connect(ui->cbVoltUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JxImportWizardDlg::on_ItemSelChanged);
    connect(ui->spRefColumn, QOverload<int>::of(&QSpinBox::valueChanged), this, &JxImportWizardDlg::on_ItemSelChanged);
    connect(ui->spStartRow, QOverload<int>::of(&QSpinBox::valueChanged), this, &JxImportWizardDlg::on_ItemSelChanged);
    // The selection model exists once setModel has run, and a new setModel call would replace it
    // and lose this connection. The code therefore clears and refills channelModel instead of
    // swapping it.
    connect(ui->tbDsoImportView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JxImportWizardDlg::onDSOSelectionChanged);

    fillFormatList();
    setupChannelList();
    ui->raComma_2->setChecked(true);
    ui->raSRRefer_2->setChecked(true);
    ui->edOtherSep_2->setText(QStringLiteral(","));
    ui->edSampleRate_2->setText(QStringLiteral("1"));
    ui->edCol->setStyleSheet(QStringLiteral("QLineEdit:Enabled{background:%1}").arg(QStringLiteral("rgb(128, 255, 0)")));
    ui->stPageWidget->setCurrentIndex(0);
    // The format list takes no row by itself when it would get the first focus.
    ui->cbFileName->setFocus();
    refreshPage();
}

// Defined here, where ImportEngine is a complete type, because destroying m_engine deletes the
// engine.
JxImportWizardDlg::~JxImportWizardDlg() = default;

// Leaves path untouched when it returns false. outputFile is set before a conversion starts and
// stays set if that fails, so true means a finished project only after the dialog was accepted.
bool JxImportWizardDlg::getOutputFile(QString &path) const
{
    if (outputFile.isEmpty())
        return false;
    path = outputFile;
    return true;
}

void JxImportWizardDlg::fillFormatList()
{
    // The row numbers are the format codes that refreshPage and on_bnNext_clicked test: 0, 1 and 4
    // convert at once, 2 opens the digital text page, 3 the analog page. Inserting or moving an
    // entry means changing both methods.
    ui->ltFileFormat->addItem(tr("Digital Data - Agilent LA Module CSV text file (*.csv)"));
    ui->ltFileFormat->addItem(tr("Digital Data - Tektronix TLA Data Exchange Format (*.txt)"));
    ui->ltFileFormat->addItem(tr("Digital Data - LA Text File (*.txt)"));
    ui->ltFileFormat->addItem(tr("Analog Data - DSO Text File (*.txt | *.csv)"));
    ui->ltFileFormat->addItem(tr("Digital Data - Other Text File (*.txt)"));
    ui->ltFileFormat->setCurrentRow(-1);
    ui->cbThreshold->addItem(QStringLiteral("1.490V"));
    ui->cbThreshold->addItem(QStringLiteral("1.600V"));
    for (const char *unit : kVoltUnits)
        ui->cbVoltUnit->addItem(QString::fromLatin1(unit));
}

void JxImportWizardDlg::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Error"), text, QMessageBox::Ok, this);
    ExecMessageBox(box);
}

// The three methods that start a conversion ask here before the engine runs; a refusal returns to
// the open dialog with its settings kept.
bool JxImportWizardDlg::mayWriteOutput(const QString &path)
{
    return ConfirmOverwrite(path, this);
}

// ---- navigation ----

void JxImportWizardDlg::refreshPage()
{
    const int page = ui->stPageWidget->currentIndex();
    if (page == 0) {
        const int row = ui->ltFileFormat->currentRow();
        const bool hasText = !ui->cbFileName->currentText().isEmpty();
        const QString next = tr("Next") + QStringLiteral(" >>");
        // Rows 2 and 3 lead to a settings page, hence the "Next" caption. Row 3 takes its files on
        // the analog page, so the path box is disabled and the button works without a path; the
        // other rows need one.
        if (row == 2 || row == 3) {
            ui->bnNext->setText(next);
            ui->cbFileName->setEnabled(row == 2);
            ui->bnBrowse->setEnabled(row == 2);
            ui->bnNext->setEnabled(row == 3 || hasText);
        } else {
            ui->bnNext->setText(tr("Process"));
            ui->cbFileName->setEnabled(true);
            ui->bnBrowse->setEnabled(true);
            ui->bnNext->setEnabled(hasText);
        }
    } else if (page == 1) {
        // The channel panel needs both a current slot and a row in the list. After the first
        // channel is added the row comes last, which is why on_bnAddDSO_clicked refreshes the page
        // again at its end.
        const bool on = currentSlot != -1 && channelModel->rowCount() > 0;
        ui->wdDsoImportSetting->setEnabled(on);
        ui->tbPreview->setEnabled(on);
        ui->edOtherSep->setEnabled(ui->raOtherSep->isChecked());
        ui->edSR_Row->setEnabled(ui->raSRRefer->isChecked());
        ui->edSR_Col->setEnabled(ui->raSRRefer->isChecked());
        ui->edSampleRate->setEnabled(ui->raSRManual->isChecked());
        ui->bnSR_Unit->setEnabled(ui->raSRManual->isChecked());
        ui->lbThreshold->setEnabled(ui->raSingleEnd->isChecked());
        ui->cbThreshold->setEnabled(ui->raSingleEnd->isChecked());
        ui->edTR_Row->setEnabled(ui->raTrigRefer->isChecked());
        ui->edTR_Col->setEnabled(ui->raTrigRefer->isChecked());
        ui->edTrigPos->setEnabled(ui->raTrigManual->isChecked());
        // The unit is shown from dsoRateUnit, so code that changes the unit must come through here
        // or set the button text itself, as readRateFromCell does.
        ui->bnSR_Unit->setText(QString::fromLatin1(kRateUnits[std::clamp(dsoRateUnit, 0, 3)]));
        fitChannelColumns();
    } else if (page == 2) {
        ui->edOtherSep_2->setEnabled(ui->raOtherSep_2->isChecked());
        ui->spRefColumn->setEnabled(ui->raSRRefer_2->isChecked());
        ui->edSampleRate_2->setEnabled(ui->raSRManual_2->isChecked());
        ui->bnSR_Unit_2->setEnabled(true);
        ui->bnSR_Unit_2->setText(QString::fromLatin1(kRateUnits[std::clamp(laRateUnit, 0, 3)]));
        // Reads the source file again, so a changed setting on this page shows in the preview
        // through refreshPage alone; the analog page needs the extra calls in on_ItemChanged.
        refreshLaPreview();
    }
    QWidget *current = ui->stPageWidget->currentWidget();
    if (current)
        resize(current->sizeHint().width() - (page == 0 ? 100 : 0), height());
}

void JxImportWizardDlg::on_bnBrowse_clicked()
{
    const QString file = modalDialogs().openFileName(this, tr("Select Source File"), QDir::currentPath(),
                                                     QStringLiteral("CSV(*.csv);;Text(*.txt);;All Files(*.*)"));
    // A cancelled file dialog returns an empty name; the path already in the box then stays.
    if (file.isEmpty())
        return;
    ui->cbFileName->setCurrentText(file);
    refreshPage();
}

void JxImportWizardDlg::on_ltFileFormat_currentRowChanged(int)
{
    refreshPage();
}

void JxImportWizardDlg::on_ltFileFormat_doubleClicked(const QModelIndex &)
{
    on_bnNext_clicked();
}

void JxImportWizardDlg::on_stPageWidget_currentChanged(int)
{
    resize(sizeHint());
    refreshPage();
}

void JxImportWizardDlg::on_bnNext_clicked()
{
    const int row = ui->ltFileFormat->currentRow();
    const QString text = ui->cbFileName->currentText();
    // The analog format is let through without a path because its files are chosen on its own
    // page.
    if (text.isEmpty() && row != 3) {
        showError(tr("The file path is empty!"));
        return;
    }
    // Set before the format is known to convert. For the analog format the path may be empty and
    // this gives ".MSW"; on_bnOK_clicked clears it and derives the name from the channels.
    outputFile = ImportProjectName(text);
    if (row == 0 || row == 1 || row == 4) {
        if (!mayWriteOutput(outputFile))
            return;
        const bool ok = row == 0 ? m_engine->convertAgilentCsv(text, outputFile)
                      : row == 1 ? m_engine->convertTektronixTla(text, outputFile)
                                 : m_engine->convertOtherText(text, outputFile);
        if (ok) {
            accept();
            return;
        }
    } else if (row == 2) {
        ui->stPageWidget->setCurrentIndex(2);
        return;
    } else if (row == 3) {
        if (demoMode)
            showError(tr("** Analog signal import function is not supported in demo mode **"));
        else
            ui->stPageWidget->setCurrentIndex(1);
        return;
    }
    // Reached when a direct conversion failed or no format row is selected; accepted conversions
    // and page changes have returned above. The message depends on the engine's converted field
    // being 0.
    if (m_engine->converted == 0)
        showError(tr("File import failed, please re-verify the source file format."));
}

void JxImportWizardDlg::on_bnPrevious_clicked()
{
    ui->stPageWidget->setCurrentIndex(0);
}

void JxImportWizardDlg::on_bnPrevious_2_clicked()
{
    ui->stPageWidget->setCurrentIndex(0);
}

void JxImportWizardDlg::on_bnCancel_clicked()
{
    reject();
}

void JxImportWizardDlg::on_bnCancel_2_clicked()
{
    reject();
}

void JxImportWizardDlg::on_bnCancel_3_clicked()
{
    reject();
}

void JxImportWizardDlg::on_bnSR_Unit_2_clicked()
{
    // Steps through GHz, MHz, KHz, Hz and back to GHz. The typed number stays, so 1 GHz turns into
    // 1 MHz.
    laRateUnit = (laRateUnit + 1) % 4;
    refreshPage();
}

void JxImportWizardDlg::on_ItemTextChanged(const QString &)
{
    on_ItemChanged();
}

void JxImportWizardDlg::on_ItemSelChanged(int)
{
    on_ItemChanged();
}

void JxImportWizardDlg::on_ItemChanged()
{
    // Widgets being filled by code also land here. Going on would store a mix of old and new
    // widget values in the current slot, and the refreshes would set widgets that call this again.
    if (updatingWidgets)
        return;
    refreshPage();
    if (ui->stPageWidget->currentIndex() == 1) {
        // The preview comes before the row: it may take the trigger position and sample rate from
        // cells of the file and put them into the widgets, which refreshChannelRow then stores and
        // lists.
        refreshDsoPreview();
        refreshChannelRow();
    }
}

// ---- LA text page ----

bool JxImportWizardDlg::readLaTextSettings(bool showErrors)
{
    if (ui->raComma_2->isChecked())
        laSeparator = ',';
    else if (ui->raTab_2->isChecked())
        laSeparator = '\t';
    else if (ui->raSemi_2->isChecked())
        laSeparator = ';';
    else if (ui->raSpace_2->isChecked())
        laSeparator = ' ';
    else if (ui->raOtherSep_2->isChecked() && !ui->edOtherSep_2->text().isEmpty())
        laSeparator = separatorOf(ui->edOtherSep_2->text());
    else
        laSeparator = ',';
    // The two modes exclude each other through -1: a manual rate sets laRefColumn to -1, a
    // reference column sets laSampleRate to -1. With 2 typed and the unit at MHz the rate is 2 *
    // 1e6 = 2000000.
    if (ui->raSRManual_2->isChecked()) {
        const double number = atofOf(ui->edSampleRate_2->text());
        if (number < 0) {
            laSampleRate = number;
            if (showErrors)
                showError(tr("Input sample rate format error!"));
            ui->edSampleRate_2->setFocus();
            return false;
        }
        laSampleRate = number * rateFactor(laRateUnit);
        laRefColumn = -1;
    } else {
        laSampleRate = -1;
        laRefColumn = ui->spRefColumn->value();
    }
    laStartRow = std::max(1, ui->spStartRow->value());
    return true;
}

void JxImportWizardDlg::refreshLaPreview()
{
    const QString path = ui->cbFileName->currentText();
    if (path.isEmpty())
        return;
    // Held until the method ends, so that a change signal raised while the table is rebuilt does
    // not start another preview.
    UpdatingGuard guard(this);
    emit laPreviewModel->layoutAboutToBeChanged();
    laPreviewModel->clear();
    QFile file(path);
    int rows = 0;
    // The settings have to be read before the loop below, which uses laStartRow and laSeparator.
    // They are read without a message here, since this runs at each edit.
    if (file.open(QIODevice::ReadOnly) && readLaTextSettings(false)) {
        // The cast through uchar keeps a separator above 127 at its Latin-1 code where char is
        // signed; without it the value would be extended to a different character.
        const QChar sep = QChar(uchar(laSeparator));
        for (int i = 1; i < laStartRow && !file.atEnd(); ++i)
            file.readLine();
        QString title;
        if (!file.atEnd())
            title = QString::fromLatin1(file.readLine()).remove(QLatin1Char('\n'));
        const QStringList titles = title.split(sep);
        laPreviewModel->setColumnCount(titles.size() + 1);
        laPreviewModel->setRowCount(10);
        laPreviewModel->setHorizontalHeaderItem(0, new QStandardItem(QString::number(laStartRow)));
        for (int k = 0; k < titles.size(); ++k)
            laPreviewModel->setHorizontalHeaderItem(k + 1, new QStandardItem(titles[k]));
        // An empty title line, or a start row past the end of the file, leaves the table without
        // rows.
        if (!title.isEmpty()) {
            for (; rows < 10 && !file.atEnd(); ++rows) {
                const QStringList fields = QString::fromLatin1(file.readLine()).remove(QLatin1Char('\n')).split(sep);
                // A data line may have more fields than the title line; the table then grows and
                // the extra columns have no title from the file.
                if (laPreviewModel->columnCount() < fields.size() + 1)
                    laPreviewModel->setColumnCount(fields.size() + 1);
                laPreviewModel->setItem(rows, 0, new QStandardItem(QString::number(laStartRow + 1 + rows)));
                for (int k = 0; k < fields.size(); ++k)
                    laPreviewModel->setItem(rows, k + 1, new QStandardItem(fields[k]));
            }
        }
        // Ten rows were reserved; a shorter file leaves blank ones, which are cut off here.
        laPreviewModel->setRowCount(rows);
    }
    emit laPreviewModel->layoutChanged();
    ui->tbPreview_2->verticalHeader()->setVisible(false);
    ui->tbPreview_2->setColumnWidth(0, 25);
}

void JxImportWizardDlg::on_bnOK_2_clicked()
{
    const QString text = ui->cbFileName->currentText();
    if (!readLaTextSettings(true))
        return;
    if (!ImportPathHasExtension(text)) {
        showError(tr("Source file directory format error!"));
        return;
    }
    outputFile = ImportProjectName(text);
    ImportChannelSetting setting;
    setting.reset(0);
    setting.dataColumn = laRefColumn;
    setting.startRow = laStartRow;
    setting.separatorChar = laSeparator;
    // Picoseconds per sample: 1 GHz gives 1e12 / 1e9 = 1000. A rate of 0, which text without a
    // number also gives, becomes 5000 ps, that is 200 MHz. With a reference column the rate is -1
    // and the interval comes out as -1000000000000, so it is negative in that mode.
    setting.sampleIntervalPs = laSampleRate == 0 ? 5000 : int64_t(1e12 / laSampleRate);
    setting.rateRefColumn = laRefColumn;
    if (!mayWriteOutput(outputFile))
        return;
    if (m_engine->convertLaText(text, outputFile, setting)) {
        m_slots[0] = setting;
        accept();
        return;
    }
    showError(tr("Text file convertion fail, please check the file format and try again!"));
}

// ---- analog page ----

void JxImportWizardDlg::on_bnOK_clicked()
{
    // on_bnNext_clicked has already put a name here, at least ".MSW". Without the clear, the test
    // for an empty setting below would pass with no channel loaded.
    outputFile.clear();
    // The first slot whose file has an extension names the project, whatever the number of
    // channels. The slots are used as they stand, because on_ItemChanged has stored the edits as
    // they were made.
    for (const ImportChannelSetting &s : m_slots) {
        if (!s.sourceFile.isEmpty() && ImportPathHasExtension(s.sourceFile)) {
            outputFile = ImportProjectName(s.sourceFile);
            break;
        }
    }
    if (outputFile.isEmpty()) {
        showError(tr("Convert setting is empty!!"));
        return;
    }
    if (!mayWriteOutput(outputFile))
        return;
    if (!m_engine->convertDsoChannels(outputFile, m_slots, kSlots)) {
        showError(tr("Encounter error while processing file, please check the file format and try again!"));
        return;
    }
    // A value of 0 or more means that the engine kept just that many samples. The import still
    // counts as successful, so the user is told and the dialog then accepts.
    if (m_engine->keptSamples >= 0) {
        QMessageBox box(QMessageBox::Information, tr("Import"),
                        tr("The files hold more samples than one capture takes: the first %1 samples were converted.")
                            .arg(m_engine->keptSamples),
                        QMessageBox::Ok, this);
        ExecMessageBox(box);
    }
    accept();
}

void JxImportWizardDlg::on_bnAddDSO_clicked()
{
    UpdatingGuard guard(this);
    int free = -1;
    for (int s = 0; s < kSlots && free < 0; ++s) {
        if (m_slots[s].sourceFile.isEmpty())
            free = s;
    }
    if (free < 0) {
        showError(tr("Exceeded the maximum available channels, please delete some channels before add new one."));
        return;
    }
    // Set before the files are added: analyseDsoFile does nothing while currentSlot is -1, and
    // fills the widgets just for the slot that is current. With several files the first of them
    // becomes the shown channel.
    currentSlot = free;
    const int n = addDsoFiles(currentSlot, false);
    if (n == 0)
        return;
    refreshAnalogPage();
    // One new file changes one row. Several files fill slots that are not current, and
    // refreshChannelRow writes the current one only, so the list is rebuilt.
    if (n == 1)
        refreshChannelRow();
    else
        rebuildChannelList();
    // The panel is enabled once the list has the new row.
    refreshPage();
}

void JxImportWizardDlg::refreshAnalogPage()
{
    // The load must come first: refreshDsoPreview stores the widgets into the current slot, and
    // without the load it would overwrite that slot with the values of the channel shown before.
    loadChannelSetting();
    refreshDsoPreview();
    refreshPage();
}

// Fills slots upward from firstSlot and returns how many were filled; 0 means the dialog was
// cancelled or the first name was turned down. The slots it runs over are reset, so the caller
// must pass the start of a free range, or the one slot to be replaced together with singleFile.
int JxImportWizardDlg::addDsoFiles(int firstSlot, bool singleFile)
{
    const QString caption = tr("Open DSO Text File");
    const QString filter = QStringLiteral("Csv(*.csv);;Text(*.txt);;All Files(*.*)");
    QStringList files;
    if (singleFile) {
        const QString file = modalDialogs().openFileName(this, caption, QString(), filter);
        if (!file.isEmpty())
            files << file;
    } else {
        files = modalDialogs().openFileNames(this, caption, QString(), filter);
    }
    int added = 0;
    int s = firstSlot;
    for (const QString &chosen : files) {
        // With two slots left and six files chosen, two are added and the message reports four
        // left out.
        if (s >= kSlots) {
            showError(tr("Only %1 channels can be imported: %2 of the chosen files were left out.")
                          .arg(kSlots)
                          .arg(files.size() - added));
            break;
        }
        const QString path = NativePath(chosen);
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QString proposal = uniqueChannelName(name, 0);
        if (proposal.compare(name, Qt::CaseInsensitive) != 0) {
            QMessageBox box(QMessageBox::Warning, tr("Duplicated Channel Name"),
                            tr("Channel name already exist, would you like to rename to") + QStringLiteral("\n") + proposal,
                            QMessageBox::Yes | QMessageBox::No, this);
            // A null proposal means no free name was found and ends the import without showing the
            // box. Refusing a rename also drops the remaining files, while those added before it
            // stay.
            if (proposal.isNull() || ExecMessageBox(box) != QMessageBox::Yes)
                return added;
        }
        // The reset discards the settings of a replaced file, so it must stay ahead of the three
        // lines that fill the slot again.
        m_slots[s].reset(s);
        m_slots[s].sourceFile = path;
        m_slots[s].channelName = proposal;
        analyseDsoFile(s);
        ++added;
        ++s;
    }
    return added;
}

void JxImportWizardDlg::onDSOSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    if (updatingWidgets)
        return;
    const QModelIndex index = ui->tbDsoImportView->currentIndex();
    // The list row is taken as the slot number. That holds because used slots are kept without
    // gaps from 0 and rebuildChannelList lists them in order.
    currentSlot = index.isValid() ? index.row() : -1;
    refreshAnalogPage();
}

void JxImportWizardDlg::on_bnDelDSO_clicked()
{
    if (currentSlot < 0 || m_slots[currentSlot].sourceFile.isEmpty())
        return;
    // The slots in use stay 0 to n-1: the later ones move up one.
    for (int s = currentSlot; s + 1 < kSlots; ++s) {
        m_slots[s] = m_slots[s + 1];
        // The copy brings along the old number, and channelRow prints slotIndex in the CH column.
        m_slots[s].slotIndex = s;
    }
    m_slots[kSlots - 1].reset(kSlots - 1);
    int used = 0;
    while (used < kSlots && !m_slots[used].sourceFile.isEmpty())
        ++used;
    // Deleting the last of three channels leaves two used, so the selection moves from 2 to 1.
    // With no channel left it becomes -1, which disables the panel in refreshPage.
    currentSlot = used == 0 ? -1 : std::min(currentSlot, used - 1);
    // The list goes first, since refreshPage looks at its row count to enable the panel.
    rebuildChannelList();
    refreshAnalogPage();
}

void JxImportWizardDlg::on_bnChangeDSO_clicked()
{
    if (currentSlot < 0 || m_slots[currentSlot].sourceFile.isEmpty())
        return;
    UpdatingGuard guard(this);
    // The slot's own name does not count against the new file's.
    const ImportChannelSetting old = m_slots[currentSlot];
    m_slots[currentSlot].channelName.clear();
    // Nothing was loaded, so the saved copy brings back the name cleared above along with the
    // other settings.
    if (addDsoFiles(currentSlot, true) == 0) {
        m_slots[currentSlot] = old;
        return;
    }
    refreshAnalogPage();
    refreshChannelRow();
}

// Tries the name itself, then the name with 1 to 12 appended, ignoring case, and returns null when
// all are taken. If "ch1.csv" exists, the next candidate is "ch1.csv1". The recursion passes on
// the cut base and not the candidate, so digits do not pile up; a result has at most 25 characters
// plus the number.
QString JxImportWizardDlg::uniqueChannelName(const QString &base, int depth) const
{
    if (depth > 12)
        return QString();
    const QString cut = base.left(25);
    const QString candidate = depth == 0 ? cut : cut + QString::number(depth);
    for (const ImportChannelSetting &s : m_slots) {
        if (s.channelName.compare(candidate, Qt::CaseInsensitive) == 0)
            return uniqueChannelName(cut, depth + 1);
    }
    return candidate;
}

// Looks for a sample interval or rate and a trigger position in the first ten lines and presets
// the slot from them. A file that does not open, has fewer than ten lines or shows no known
// separator leaves the slot as reset.
void JxImportWizardDlg::analyseDsoFile(int slot)
{
    if (currentSlot == -1)
        return;
    ImportChannelSetting &s = m_slots[slot];
    QFile file(s.sourceFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines;
    while (lines.size() < 10 && !file.atEnd())
        lines << QString::fromLatin1(file.readLine());
    file.close();
    if (lines.size() < 10)
        return;
    QChar sep;
    // The first line that contains a candidate decides, and within it the order of the list does:
    // in a line with both commas and blanks the comma wins. The result serves the keyword search
    // below.
    for (const QString &line : lines) {
        for (QChar c : {QLatin1Char(','), QLatin1Char(' '), QLatin1Char('\t'), QLatin1Char(';')}) {
            if (line.contains(c)) {
                sep = c;
                break;
            }
        }
        if (!sep.isNull())
            break;
    }
    if (sep.isNull())
        return;
    // Dropping quotes and blanks lets a quoted "Sample Interval" match the keyword SampleInterval.
    auto clean = [](QString field) {
        field.remove(QLatin1Char('"'));
        field.remove(QLatin1Char('\''));
        field.remove(QLatin1Char(' '));
        while (field.endsWith(QLatin1Char('\n')) || field.endsWith(QLatin1Char('\r')))
            field.chop(1);
        return field;
    };
    // Finds the field after one of the keywords: (line from 1, field from 0, keyword, value).
    struct Found {
        int row = 0;
        int column = 0;
        QString keyword;
        QString value;
    };
    auto search = [&](const QStringList &keywords) {
        Found found;
        for (int l = 0; l < lines.size() && found.row == 0; ++l) {
            const QStringList fields = lines[l].split(sep);
            QString previous;
            for (int f = 0; f < fields.size(); ++f) {
                const QString field = clean(fields[f]);
                if (!previous.isEmpty()) {
                    found = {l + 1, f, previous, field};
                    break;
                }
                for (const QString &k : keywords) {
                    // Keeps the spelling of the list and not of the file, so the test for the
                    // ending "Interval" below works in any case the file uses.
                    if (field.compare(k, Qt::CaseInsensitive) == 0)
                        previous = k;
                }
            }
        }
        return found;
    };
    const Found rate = search({QStringLiteral("SampleInterval"), QStringLiteral("SamplingInterval"),
                               QStringLiteral("SampleRate"), QStringLiteral("SamplingRate")});
    if (rate.row != 0) {
        const bool interval = rate.keyword.endsWith(QLatin1String("Interval"));
        // u is seconds per sample for both kinds: an interval of 4e-10 is taken as it is, a rate
        // of 2.5e9 gives 1 / 2.5e9 = 4e-10. Both end up as 400 ps.
        const double u = interval ? atofOf(rate.value) : 1 / atofOf(rate.value);
        s.sampleIntervalPs = truncated(u * 1e12);
        s.rateRefRow = rate.row;
        s.rateRefColumn = rate.column;
        // Only an interval can be left as a cell reference, since readRateFromCell reads the cell
        // as seconds. A rate is turned into a manual value instead.
        if (interval)
            s.manualRate = false;
        if (slot == currentSlot) {
            UpdatingGuard guard(this);
            dsoRateUnit = 3;
            double r = 1 / u;
            // 2.5e9 is divided three times, taking the unit from Hz to GHz, and is shown as 2.500.
            // The test on the unit stops at GHz, so larger rates keep more digits.
            while (atLeast(r, 1000) && dsoRateUnit > 0) {
                r /= 1000;
                --dsoRateUnit;
            }
            (interval ? ui->raSRRefer : ui->raSRManual)->setChecked(true);
            ui->edSR_Col->setText(QString::number(rate.column));
            ui->edSR_Row->setText(QString::number(rate.row));
            ui->edSampleRate->setText(QString::asprintf("%.3f", r));
        }
    }
    const Found trigger = search({QStringLiteral("TriggerPosition"), QStringLiteral("TriggerPoint"),
                                  QStringLiteral("TriggerPos"), QStringLiteral("TrigPos")});
    if (trigger.row != 0) {
        const int v = intOf(trigger.value);
        // A value of -1 in the file leaves the trigger settings of the slot as they were.
        if (v != -1) {
            s.triggerPosition = v;
            s.triggerRefColumn = trigger.column;
            s.triggerRefRow = trigger.row;
            if (slot == currentSlot) {
                UpdatingGuard guard(this);
                ui->raTrigRefer->setChecked(true);
                ui->edTrigPos->setText(QString::number(v));
                ui->edTR_Col->setText(QString::number(trigger.column));
                ui->edTR_Row->setText(QString::number(trigger.row));
            }
        }
    }
}

// Copies the widgets into the current slot. False means no slot or a rate that is not positive; in
// the second case separator, rate mode and rate cell are already stored, while the fields from
// sampleIntervalPs on keep their former values.
bool JxImportWizardDlg::storeChannelSetting(bool showErrors)
{
    if (currentSlot < 0)
        return false;
    UpdatingGuard guard(this);
    ImportChannelSetting &s = m_slots[currentSlot];
    if (ui->raComma->isChecked())
        s.separatorChar = ',';
    else if (ui->raTab->isChecked())
        s.separatorChar = '\t';
    else if (ui->raSemi->isChecked())
        s.separatorChar = ';';
    else if (ui->raSpace->isChecked())
        s.separatorChar = ' ';
    else
        s.separatorChar = separatorOf(ui->edOtherSep->text());
    // Rows, columns and positions count from 1, so smaller or unreadable input becomes 1.
    // writeBack also corrects the widget; the data column leaves its text alone, so the field can
    // be empty while a number is typed.
    auto atLeastOne = [](QLineEdit *edit, bool writeBack) {
        int v = intOf(edit->text());
        if (v < 1) {
            v = 1;
            if (writeBack)
                edit->setText(QStringLiteral("1"));
        }
        return v;
    };
    s.manualRate = ui->raSRManual->isChecked();
    s.rateRefColumn = atLeastOne(ui->edSR_Col, true);
    s.rateRefRow = atLeastOne(ui->edSR_Row, true);
    // Needs the separator and cell reference stored above, and must run before edSampleRate is
    // read below, because it puts the rate found in the file into that widget.
    if (!s.manualRate)
        readRateFromCell();
    const double number = atofOf(ui->edSampleRate->text());
    if (number <= 0) {
        if (showErrors)
            showError(tr("Input sample rate format error!"));
        ui->edSampleRate->setFocus();
        return false;
    }
    // 2.5 at GHz gives 1e12 / 2.5e9 = 400 ps.
    s.sampleIntervalPs = int64_t(1e12 / (number * rateFactor(dsoRateUnit)));
    s.startRow = atLeastOne(ui->edRow, true);
    s.voltUnit = std::max(0, ui->cbVoltUnit->currentIndex());
    s.dataColumn = atLeastOne(ui->edCol, false);
    // The codes 0, 1 and 2 index the type names in channelRow and select the radio button in
    // loadChannelSetting.
    s.inputType = ui->raDiff_A->isChecked() ? 1 : ui->raDiff_B->isChecked() ? 2 : 0;
    const QString threshold = ui->cbThreshold->currentText();
    const double value = atofOf(threshold);
    if (value == 0) {
        s.thresholdUv = 0;
    } else {
        const QString unit = QString(threshold).remove(QLatin1Char(' ')).toLower();
        // Blanks and case are gone by now, so "500 mV" ends with "mv" and gives 500 * 1000 =
        // 500000 microvolts. Text without a known unit counts as volts: "1.600V" gives 1600000.
        const double factor = unit.endsWith(QLatin1String("mv")) ? 1000 : unit.endsWith(QLatin1String("uv")) ? 1 : 1000000;
        s.thresholdUv = int32_t(value * factor);
    }
    s.manualTrigger = ui->raTrigManual->isChecked();
    s.triggerPosition = atLeastOne(ui->edTrigPos, true);
    s.triggerRefRow = atLeastOne(ui->edTR_Row, true);
    s.triggerRefColumn = atLeastOne(ui->edTR_Col, true);
    return true;
}

// Shows the current slot in the widgets, the reverse of storeChannelSetting. Out-of-range cell
// references and input types are corrected in the slot as well, which is why it is not taken as
// const.
void JxImportWizardDlg::loadChannelSetting()
{
    if (currentSlot < 0)
        return;
    // Without the guard the first setText would reach on_ItemChanged and store widgets that still
    // show the previous channel into this slot.
    UpdatingGuard guard(this);
    ImportChannelSetting &s = m_slots[currentSlot];
    const char sep = s.separatorChar;
    ui->edOtherSep->setText(sep == 0 ? QStringLiteral(",") : QString(QChar(uchar(sep))));
    (sep == '\t' ? ui->raTab : sep == ' ' ? ui->raSpace : sep == ',' || sep == 0 ? ui->raComma
     : sep == ';' ? ui->raSemi : ui->raOtherSep)->setChecked(true);
    if (s.manualRate) {
        ui->raSRManual->setChecked(true);
        double rate = s.sampleIntervalPs > 0 ? 1e12 / double(s.sampleIntervalPs) : 0;
        int unit = 3;
        // An interval of 400 ps gives 2.5e9 Hz and is shown as 2.500 with GHz; an interval of 0
        // gives a rate of 0 in Hz.
        while (atLeast(rate, 1000) && unit > 0) {
            rate /= 1000;
            --unit;
        }
        dsoRateUnit = unit;
        ui->edSampleRate->setText(QString::asprintf("%.3f", rate));
        ui->edSR_Col->setText(QStringLiteral("1"));
        ui->edSR_Row->setText(QStringLiteral("1"));
    } else {
        ui->raSRRefer->setChecked(true);
        // 200 with unit 1 (MHz) is a placeholder until readRateFromCell puts in the rate from the
        // file. If the cell cannot be read it stays, and being positive it lets
        // storeChannelSetting finish.
        ui->edSampleRate->setText(QStringLiteral("200"));
        dsoRateUnit = 1;
        s.rateRefColumn = std::max(1, s.rateRefColumn);
        s.rateRefRow = std::max(1, s.rateRefRow);
        ui->edSR_Col->setText(QString::number(s.rateRefColumn));
        ui->edSR_Row->setText(QString::number(s.rateRefRow));
    }
    ui->edRow->setText(QString::number(std::max(1, s.startRow)));
    ui->cbVoltUnit->setCurrentIndex(s.voltUnit);
    ui->edCol->setText(QString::number(std::max(1, s.dataColumn)));
    if (s.inputType < 0 || s.inputType > 2)
        s.inputType = 0;
    (s.inputType == 1 ? ui->raDiff_A : s.inputType == 2 ? ui->raDiff_B : ui->raSingleEnd)->setChecked(true);
    const int uv = s.thresholdUv;
    // Written in the form storeChannelSetting parses: 1490000 becomes "1.490V". Negative
    // thresholds take the last case and read back with a factor of 1.
    ui->cbThreshold->setCurrentText(uv >= 1000000 ? QString::asprintf("%.3fV", uv / 1e6)
                                    : uv >= 1000  ? QString::asprintf("%.3fmV", uv / 1e3)
                                                  : QString::asprintf("%duV", uv));
    if (s.manualTrigger) {
        ui->raTrigManual->setChecked(true);
        ui->edTrigPos->setText(QString::number(s.triggerPosition));
        ui->edTR_Col->setText(QStringLiteral("1"));
        ui->edTR_Row->setText(QStringLiteral("1"));
    } else {
        ui->raTrigRefer->setChecked(true);
        ui->edTrigPos->setText(QStringLiteral("1"));
        s.triggerRefColumn = std::max(1, s.triggerRefColumn);
        s.triggerRefRow = std::max(1, s.triggerRefRow);
        ui->edTR_Col->setText(QString::number(s.triggerRefColumn));
        ui->edTR_Row->setText(QString::number(s.triggerRefRow));
    }
}

// Builds the cells in the order of the titles in setupChannelList, so a new column has to go into
// both. A tab shows as two blanks between the quotes. A rate or trigger taken from the file is
// listed as its (column, row) reference and not as a value.
QList<QString> JxImportWizardDlg::channelRow(const ImportChannelSetting &s, bool fullRebuild) const
{
    const QString sep = s.separatorChar == '\t' ? QStringLiteral("  ") : QString(QChar(uchar(s.separatorChar)));
    static const char *const types[] = {"Single End", "Diff A", "Diff B"};
    return {QString::number(s.slotIndex),
            s.channelName,
            QLatin1Char('"') + sep + QLatin1Char('"'),
            QString::fromLatin1(kVoltUnits[std::clamp(s.voltUnit, 0, 2)]),
            tr(types[std::clamp(s.inputType, 0, 2)]),
            QString::number(s.dataColumn),
            s.inputType == 0 ? thresholdText(s.thresholdUv) : fullRebuild ? QStringLiteral("0") : QString(),
            QString::number(s.startRow),
            s.manualRate ? intervalText(s.sampleIntervalPs)
                         : QString::asprintf("(%d, %d)", s.rateRefColumn, s.rateRefRow),
            s.manualTrigger ? QString::number(s.triggerPosition)
                            : QString::asprintf("(%d, %d)", s.triggerRefColumn, s.triggerRefRow)};
}

void JxImportWizardDlg::refreshChannelRow()
{
    // Storing first brings the slot up to date with the widgets. If the rate is not usable, the
    // row keeps its earlier text until the input is valid again.
    if (currentSlot == -1 || !storeChannelSetting(false))
        return;
    UpdatingGuard guard(this);
    const ImportChannelSetting &s = m_slots[currentSlot];
    // A newly added channel has no row yet, so the list grows to reach it.
    if (channelModel->rowCount() <= currentSlot)
        channelModel->setRowCount(currentSlot + 1);
    channelModel->setItem(currentSlot, 0, new QStandardItem(QString::number(currentSlot)));
    if (s.sourceFile.isEmpty())
        return;
    const QList<QString> cells = channelRow(s, false);
    for (int c = 1; c < cells.size(); ++c)
        channelModel->setItem(currentSlot, c, new QStandardItem(cells[c]));
}

void JxImportWizardDlg::rebuildChannelList()
{
    UpdatingGuard guard(this);
    emit channelModel->layoutAboutToBeChanged();
    channelModel->clear();
    // clear also removes the column titles, so they are set again before the rows.
    setupChannelList();
    for (const ImportChannelSetting &s : m_slots) {
        // Skipping empty slots keeps row and slot number equal as long as used slots have no gaps;
        // onDSOSelectionChanged depends on that.
        if (s.sourceFile.isEmpty())
            continue;
        QList<QStandardItem *> items;
        for (const QString &cell : channelRow(s, true))
            items << new QStandardItem(cell);
        channelModel->appendRow(items);
    }
    emit channelModel->layoutChanged();
}

void JxImportWizardDlg::setupChannelList()
{
    channelModel->setHorizontalHeaderLabels({tr("CH"), tr("Src File"), tr("Sep. by"), tr("Unit"), tr("Type"),
                                             tr("Data Col"), tr("Threshold"), tr("Start Row"), tr("Time Ref"),
                                             tr("Trig. Pos")});
    ui->tbDsoImportView->verticalHeader()->setVisible(false);
    fitChannelColumns();
}

void JxImportWizardDlg::fitChannelColumns()
{
    const int room = ui->tbDsoImportView->width() - 10;
    // Before the layout has given the table a usable width there is nothing to share out.
    if (room <= 0)
        return;
    const QFontMetrics metrics(font());
    QList<int> widths;
    int sum = 0;
    for (int c = 0; c < channelModel->columnCount(); ++c) {
        const QStandardItem *title = channelModel->horizontalHeaderItem(c);
        widths << metrics.horizontalAdvance(title ? title->text() : QString());
        sum += widths.back();
    }
    // The room is shared in proportion to the title widths: with 790 pixels, a sum of 395 and a
    // title of 30 the column gets 60. The test on sum avoids a division by zero when no title has
    // a width.
    for (int c = 0; sum > 0 && c < widths.size(); ++c)
        ui->tbDsoImportView->setColumnWidth(c, int(int64_t(room) * widths[c] / sum));
    ui->tbPreview->setColumnWidth(0, 25);
}

bool JxImportWizardDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The list's columns follow its own width, which the layout settles after the dialog's.
    if (watched == ui->tbDsoImportView && event->type() == QEvent::Resize)
        fitChannelColumns();
    // Passing the event on lets the table handle its resize as usual.
    return QDialog::eventFilter(watched, event);
}

void JxImportWizardDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitChannelColumns();
}

// Shows up to ten lines of the current channel's file from its start row and, on the way, takes
// the trigger position and sample rate from their cells if they are set to be read there. It
// stores the widgets into the slot, so they must already show that slot.
void JxImportWizardDlg::refreshDsoPreview()
{
    if (currentSlot == -1 || m_slots[currentSlot].sourceFile.isEmpty())
        return;
    QFile file(m_slots[currentSlot].sourceFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    UpdatingGuard guard(this);
    emit dsoPreviewModel->layoutAboutToBeChanged();
    dsoPreviewModel->clear();
    // Brings separator and start row in line with the widgets before the file is split. s below is
    // a reference, so it also sees what is changed in the slot later on.
    storeChannelSetting(false);
    const ImportChannelSetting &s = m_slots[currentSlot];
    const QChar sep = QChar(uchar(s.separatorChar));
    for (int i = 1; i < s.startRow && !file.atEnd(); ++i)
        file.readLine();
    dsoPreviewModel->setColumnCount(10);
    dsoPreviewModel->setRowCount(10);
    int most = 0;
    int rows = 0;
    for (; rows < 10 && !file.atEnd(); ++rows) {
        const QStringList fields = previewFields(QString::fromLatin1(file.readLine()), sep);
        most = std::max(most, int(fields.size()));
        if (dsoPreviewModel->columnCount() < fields.size() + 1)
            dsoPreviewModel->setColumnCount(fields.size() + 1);
        // Column 0 holds the line number in the file: with a start row of 5 the first row is
        // labelled 5. The fields therefore start in column 1.
        dsoPreviewModel->setItem(rows, 0, new QStandardItem(QString::number(rows + s.startRow)));
        for (int k = 0; k < fields.size(); ++k)
            dsoPreviewModel->setItem(rows, k + 1, new QStandardItem(fields[k]));
    }
    dsoPreviewModel->setRowCount(rows);
    file.close();
    if (ui->raTrigRefer->isChecked()) {
        const QString line = lineOf(s.sourceFile, std::max(1, s.triggerRefRow));
        const QStringList fields = previewFields(line, sep);
        const int column = std::max(1, s.triggerRefColumn);
        // Fields count from 0 here, so column 1 is the second one, the place of a value behind its
        // keyword; this matches what analyseDsoFile stores. A missing line or cell leaves the
        // position unchanged.
        if (!line.isNull() && column < fields.size()) {
            // The position counts from 1 while the cell's value is taken as counting from 0: 499
            // gives 500, and a negative number is raised to 1.
            m_slots[currentSlot].triggerPosition = std::max(1, int(atofOf(fields[column]) + 1));
            ui->edTrigPos->setText(QString::number(m_slots[currentSlot].triggerPosition));
        }
    }
    bool isInt = false;
    const int highlight = ui->edCol->text().toInt(&isInt);
    for (int r = 0; r < dsoPreviewModel->rowCount(); ++r) {
        for (int c = 0; c < dsoPreviewModel->columnCount(); ++c) {
            // Short lines leave cells without an item. The highlight follows the text of edCol, so
            // nothing is marked while it holds no number.
            if (QStandardItem *item = dsoPreviewModel->item(r, c))
                item->setBackground(isInt && c == highlight ? QColor(128, 255, 0) : QColor(Qt::transparent));
        }
    }
    readRateFromCell();
    // Cuts or widens the table to the longest line read, plus the line number column.
    dsoPreviewModel->setColumnCount(most + 1);
    QStringList titles{QStringLiteral("R.")};
    for (int k = 1; k <= most; ++k)
        titles << QString::number(k);
    dsoPreviewModel->setHorizontalHeaderLabels(titles);
    emit dsoPreviewModel->layoutChanged();
    ui->tbPreview->setColumnWidth(0, 25);
}

// Takes the sample interval in seconds from the referenced cell and puts the matching rate into
// the slot, edSampleRate and the unit button. Without a file, in manual mode, or when the cell is
// missing or not above zero, the former values stay.
void JxImportWizardDlg::readRateFromCell()
{
    if (currentSlot == -1 || m_slots[currentSlot].sourceFile.isEmpty() || !ui->raSRRefer->isChecked())
        return;
    UpdatingGuard guard(this);
    ImportChannelSetting &s = m_slots[currentSlot];
    const QString line = lineOf(s.sourceFile, std::max(1, s.rateRefRow));
    if (line.isNull())
        return;
    const QStringList fields = previewFields(line, QChar(uchar(s.separatorChar)));
    const int column = std::max(1, s.rateRefColumn);
    if (column >= fields.size())
        return;
    const double interval = atofOf(fields[column]) * 1e12;
    // Written as a negated test so that a NaN from the cell is turned away too.
    if (!(interval > 0))
        return;
    // A cell with 4e-10 gives 400 ps and a rate of 2.5e9, shown as 2.500 GHz. The unit is picked
    // with the margin of atLeast, so that a rate just under a limit through rounding still takes
    // the larger unit.
    const double rate = 1e12 / interval;
    int unit = 3;
    double shown = rate;
    if (atLeast(rate, 1e9)) {
        unit = 0;
        shown = rate / 1e9;
    } else if (atLeast(rate, 1e6)) {
        unit = 1;
        shown = rate / 1e6;
    } else if (atLeast(rate, 1e3)) {
        unit = 2;
        shown = rate / 1e3;
    }
    dsoRateUnit = unit;
    s.sampleIntervalPs = truncated(interval);
    ui->edSampleRate->setText(QString::asprintf(unit == 3 ? "%.1f" : "%.3f", shown));
    ui->bnSR_Unit->setText(QString::fromLatin1(kRateUnits[unit]));
}

void JxImportWizardDlg::on_bnSR_Unit_clicked()
{
    dsoRateUnit = (dsoRateUnit + 1) % 4;
    // Stores the typed number with the new unit, so the interval changes by a factor of 1000 per
    // step. The page is refreshed last to show the new unit on the button.
    refreshDsoPreview();
    refreshChannelRow();
    refreshPage();
}

// Gives all slots the settings of the current channel, while number, name and source file stay
// their own. Empty slots are written too, but addDsoFiles resets a slot before it fills it.
void JxImportWizardDlg::on_bnApply_clicked()
{
    if (currentSlot == -1)
        return;
    const ImportChannelSetting current = m_slots[currentSlot];
    for (int s = 0; s < kSlots; ++s) {
        ImportChannelSetting copy = current;
        copy.slotIndex = m_slots[s].slotIndex;
        copy.channelName = m_slots[s].channelName;
        copy.sourceFile = m_slots[s].sourceFile;
        m_slots[s] = copy;
    }
    rebuildChannelList();
}
