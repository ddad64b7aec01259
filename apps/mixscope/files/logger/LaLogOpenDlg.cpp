/*
 * Lets the user choose parts of a logger file and converts them on a worker thread. The
 * constructor reads the file and fills one table row per part; refreshRows then keeps ticks,
 * names, radio buttons and the Convert button in step. Convert collects the ticked rows in m_parts
 * and starts the worker, which holds a pointer to that list, so the list must stay unchanged until
 * the run ends. A timer polls the worker's counters meanwhile. A run normally ends in
 * onProcThreadFinished, which releases the worker and then closes the dialog or returns to the
 * selection.
 */
#include "apps/mixscope/files/logger/LaLogOpenDlg.h"

#include "apps/mixscope/files/logger/LaLogCvtThread.h"
#include "apps/mixscope/files/logger/LoggerConversionHost.h"
#include "apps/mixscope/files/logger/LoggerFileHeader.h"
#include "apps/mixscope/files/logger/LoggerProgressText.h"
#include "apps/mixscope/files/logger/LoggerVolumeSpace.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/files/logger/Ui_LaLogOpenDlg.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/services/project/RecentFileList.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "common/text/PathText.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>



namespace {

// A header's part count is the file's word: no more rows than a person could choose from.
constexpr uint32_t kMaxRows = 0x10000;
const char kRecentFolders[] = "LALOGOPEN";

enum Column { ColSelect = 0, ColLoad = 1, ColStart = 2, ColEnd = 3, ColName = 4 };

// The amount of the low-space question: two significant digits up to 1 GiB, one more for each
// of 1, 10, 100 ... that it exceeds.
QString availableText(double gib)
{
    // For example 4.256 exceeds step 1 but not 10, so three digits give 4.26, while 0.5 stays at
    // two digits.
    int digits = 2;
    for (double step = 1.0; gib > step && digits < 15; step *= 10.0)
        ++digits;
    return QString::number(gib, 'g', digits);
}

} // namespace

QString LoggerTimeText(uint64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(uint32_t(seconds)), Qt::LocalTime)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString LogBaseName(const QString &path)
{
    int cut = path.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('/'));
    // With no separator cut is still -1, so mid(0) keeps the whole text. "D:\cap\run1.LOG" gives
    // "run1".
    QString name = path.mid(cut + 1);
    if (name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

LaLogOpenDlg::LaLogOpenDlg(const QString &logPath, LoggerConversionHost *host, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui_LaLogOpenDlg>()), m_host(host), m_logPath(logPath),
      m_timer(new QTimer(this)), m_radios(new QButtonGroup(this))
{
    InitPictures();
    ui->setupUi(this);
    ui->bnCvt->setText(tr("Convert to .MSW File"));
    m_radios->setExclusive(true);
    connect(m_timer, &QTimer::timeout, this, &LaLogOpenDlg::onTimer);
    // The remembered folders go in first; loadLogInfo then adds the logger file's own folder and
    // makes it the current choice.
    QStringList recent;
    LoadRecentFileList(QLatin1String(kRecentFolders), recent);
    ui->cbOutputDir->addItems(recent);
    loadLogInfo();
    refreshRows();
    setSelecting(true);
}

LaLogOpenDlg::~LaLogOpenDlg()
{
    // The worker reads this dialog's part list: it ends first.
    LaLogCvtThread::stopAndDelete(m_worker);
}

// Null when the row has no radio button in its load column.
QRadioButton *LaLogOpenDlg::radioAt(int row) const
{
    return qobject_cast<QRadioButton *>(ui->tbCvtSel->cellWidget(row, ColLoad));
}

void LaLogOpenDlg::loadLogInfo()
{
    // Every early return goes through here and leaves m_loaded false, which the caller sees
    // through isLoaded. The successful path ends with the same two calls, so the reader is closed
    // either way.
    auto fail = [] {
        AnalyserPort::laLogReadFile(nullptr);
        AnalyserPort::laLogClose(-1);
    };
    if (!AnalyserPort::laLogInit(-1))
        return fail();
    const QByteArray local = m_logPath.toUtf8();
    LA_LOG_HEADER header = {};
    if (!ReadLoggerFileHeader(m_logPath, header))
        return fail();

    m_modelFamily = DeviceFamilyOfModel(int(header.modelId));
    ui->lbFileName->setText(m_logPath);
    ui->lbStartTime->setText(LoggerTimeText(header.startTime));
    ui->lbEndTime->setText(LoggerTimeText(header.endTime));
    // The recorded length is unsigned; the cap keeps a value above INT64_MAX from turning negative
    // in the cast.
    ui->lbRecSize->setText(FormatByteSize(int64_t(std::min<uint64_t>(header.rawLength, INT64_MAX))));
    AnalyserPort::laLogReadFile(nullptr);

    // m_headerParts keeps the header's count, because the file names are numbered by it. Only the
    // local count shrinks when an empty last part is left out: 10 parts may show 9 rows, yet the
    // names are still made for 10.
    m_headerParts = int(std::min(header.splitCount, kMaxRows));
    int count = m_headerParts;
    if (count > 1) {
        // A last part that holds nothing yet (a log stopped right after a split) is not listed.
        QByteArray probe(128, char(0xFF));
        // The probe is filled with 0xFF beforehand, so a part that gives back nothing but 0xFF
        // looks the same as one that wrote nothing, and both count as empty. A file with a single
        // part skips this test and keeps its row.
        const bool read = AnalyserPort::laLogSplitFileRead(local.constData(), count - 1, probe.data(), probe.size());
        if (!read || probe.count(char(0xFF)) == probe.size())
            --count;
    }
    QTableWidget *table = ui->tbCvtSel;
    table->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        LA_LOG_SPLIT_INFO entry = {};
        AnalyserPort::laLogSplitFileInfo(local.constData(), i, &entry);
        auto *select = new QTableWidgetItem;
        select->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        select->setCheckState(Qt::Checked);
        table->setItem(i, ColSelect, select);
        auto *radio = new QRadioButton(table);
        // The button's id is its row, which is also the part index; on_bnCvt_clicked reads it back
        // with checkedId.
        m_radios->addButton(radio, i);
        table->setCellWidget(i, ColLoad, radio);
        table->setItem(i, ColStart, new QTableWidgetItem(LoggerTimeText(entry.startTime)));
        table->setItem(i, ColEnd, new QTableWidgetItem(LoggerTimeText(entry.endTime)));
        table->setItem(i, ColName, new QTableWidgetItem(QString()));
        // Enabled alone, without the editable flag, keeps the user from typing over times and
        // names.
        for (int c : {ColStart, ColEnd, ColName})
            table->item(i, c)->setFlags(Qt::ItemIsEnabled);
    }
    AnalyserPort::laLogReadFile(nullptr);

    m_baseName = LogBaseName(m_logPath);
    // The rows show the names the files get, numbered with the digits of the header's count.
    m_suffixFormat = QStringLiteral("_%0%1d").arg(QString::number(std::max(m_headerParts, 1)).size());
    m_loaded = true;
    AnalyserPort::laLogClose(-1);

    const QString native = NativePath(m_logPath);
    const int slash = native.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? native : native.left(slash + 1);
    ui->cbOutputDir->addItem(folder);
    ui->cbOutputDir->setCurrentText(folder);
    table->resizeColumnsToContents();
    table->setColumnWidth(ColName, QFontMetrics(font()).horizontalAdvance(m_baseName + m_suffixFormat) + 5);
    // Wide enough for every column, so that the names the files get are seen without scrolling.
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth()
                + table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    table->adjustSize();
    adjustSize();
    const QMargins margins = layout()->contentsMargins();
    // The dialog only grows here: a width that already holds the table is kept.
    resize(std::max(this->width(), width + margins.left() + margins.right()), height());
}

// Brings all rows in line with their ticks in one pass. A ticked row shows its file name and
// offers its radio button; an unticked one has an empty name and a disabled button. It must run
// after each change of a tick, since the Convert button and the choice of the file to open depend
// on it.
void LaLogOpenDlg::refreshRows()
{
    QTableWidget *table = ui->tbCvtSel;
    int firstChecked = -1;
    bool misplaced = false;
    for (int i = 0; i < table->rowCount(); ++i) {
        const bool checked = table->item(i, ColSelect)->checkState() == Qt::Checked;
        QTableWidgetItem *name = table->item(i, ColName);
        QRadioButton *radio = radioAt(i);
        if (checked) {
            if (name->text().isEmpty())
                name->setText(ProjectFile::numberedFileName(m_baseName, unsigned(i), m_headerParts));
            if (firstChecked < 0)
                firstChecked = i;
        } else {
            if (!name->text().isEmpty())
                name->setText(QString());
            // The file to open afterwards would not be converted, so the choice has to move. That
            // waits until after the loop, because the first ticked row may lie further down.
            if (radio->isChecked())
                misplaced = true;
        }
        radio->setEnabled(checked);
    }
    // With row 0 chosen but unticked and rows 1 and 2 ticked, the choice moves to row 1; the
    // exclusive group clears row 0. With nothing ticked the choice stays where it is and Convert
    // is disabled.
    if (firstChecked >= 0 && (misplaced || !m_radios->checkedButton()))
        radioAt(firstChecked)->setChecked(true);
    ui->bnCvt->setEnabled(firstChecked >= 0);
}

// Switches between choosing parts and showing progress. Disabling the table and the folder box
// keeps the ticks as they were when the run began. The timer is only stopped here;
// on_bnCvt_clicked starts it.
void LaLogOpenDlg::setSelecting(bool selecting)
{
    ui->tbCvtSel->setEnabled(selecting);
    ui->gbOutputDir->setEnabled(selecting);
    ui->wdProcWidget->setVisible(!selecting);
    ui->wdCtrlWidget->setVisible(selecting);
    if (selecting)
        m_timer->stop();
}

void LaLogOpenDlg::setAllChecked(bool checked)
{
    for (int i = 0; i < ui->tbCvtSel->rowCount(); ++i)
        ui->tbCvtSel->item(i, ColSelect)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // Ticks set from code raise no click on the table, so the rows are refreshed here, once for
    // the whole change.
    refreshRows();
}

void LaLogOpenDlg::on_tbCvtSel_clicked(const QModelIndex &)
{
    refreshRows();
}

void LaLogOpenDlg::on_bnSelAll_clicked()
{
    setAllChecked(true);
}

void LaLogOpenDlg::on_bnDeSelAll_clicked()
{
    setAllChecked(false);
}

void LaLogOpenDlg::on_bnCancel_clicked()
{
    reject();
}

void LaLogOpenDlg::reject()
{
    if (!m_worker) {
        QDialog::reject();
        return;
    }
    // onProcThreadFinished reads this flag and closes the dialog then. The stop request is a write
    // to an atomic, so it can be made directly from the GUI thread.
    m_closeAfterRun = true;
    m_worker->onForceStop();
}

void LaLogOpenDlg::on_bnBrowse_clicked()
{
    QString folder = modalDialogs().existingDirectory(this, tr("Select Directory"), ui->cbOutputDir->currentText(),
                                                      QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty path, and the current choice stays.
    if (folder.isEmpty())
        return;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    ui->cbOutputDir->setCurrentText(PathFolder(folder));
}

void LaLogOpenDlg::on_bnCvt_clicked()
{
    // One worker at a time: a second start would overwrite the pointer to the first and change the
    // part list it reads.
    if (m_worker)
        return;
    const QString folder = ui->cbOutputDir->currentText();
    if (folder.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Output directory not found") + QStringLiteral("!"),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
        return;
    }
    // Bytes to GiB, kept as a fraction: 4.99 asks the question, exactly 5 does not. An answer
    // other than Yes leaves before anything is started.
    const double available = double(loggerVolumeSpace(folder).available) / double(1LL << 30);
    if (available < 5.0) {
        QMessageBox box(QMessageBox::Warning, tr("Low Disk Space"),
                        tr("The selected output directory has less than 5GB of available disk space, which may not "
                           "be sufficient to fully save the file. Do you want to continue?")
                            + QStringLiteral("\r\n\t") + tr("Available")
                            + QStringLiteral(": %1 GB").arg(availableText(available)),
                        QMessageBox::Yes | QMessageBox::Cancel, this);
        if (modalDialogs().execMessageBox(box) != QMessageBox::Yes)
            return;
    }
    // Rebuilt for each run, as the list still holds the rows of an earlier run that was stopped.
    // The order is ascending by part.
    m_parts.clear();
    for (int i = 0; i < ui->tbCvtSel->rowCount(); ++i)
        if (ui->tbCvtSel->item(i, ColSelect)->checkState() == Qt::Checked)
            m_parts.append(i);
    // Convert is enabled only with a ticked row, and refreshRows has then put the choice on a
    // ticked row, so this index is one of m_parts.
    const int loadIndex = m_radios->checkedId();
    m_worker = new LaLogCvtThread(m_logPath, folder, &m_parts, loadIndex, m_host);
    // The signal is emitted inside run(), on the worker's thread. Queued delivery moves the slot
    // to the GUI thread, where it may touch widgets and wait for the worker to end.
    connect(m_worker, &LaLogCvtThread::sig_ThreadFinish, this, &LaLogOpenDlg::onProcThreadFinished,
            Qt::QueuedConnection);
    // The worker object itself lives in the GUI thread, so this slot runs here and is not held up
    // by the busy run(). The connection goes away with the worker, so repeated runs do not pile up
    // connections.
    connect(ui->bnStop, &QPushButton::clicked, m_worker, &LaLogCvtThread::onForceStop, Qt::QueuedConnection);
    m_worker->start();
    // Even if the worker has already finished, its queued signal is handled only after this slot
    // returns, so the start display cannot overwrite the finished one.
    LoggerProgress::showStart(ui->pbProgress, m_parts.size());
    setSelecting(false);
    m_timer->start(1000);
}

void LaLogOpenDlg::onTimer()
{
    // The timer still runs while the finish message is open, and by then release has nulled the
    // pointer. Without this test a tick would read through a null worker.
    if (!m_worker)
        return;
    LoggerProgress::showRunning(ui->pbProgress, m_worker->progress(), m_host ? m_host->fileProgress() : 0,
                                m_worker->convertedCount(), m_worker->partCount(), m_dotsCounter);
}

void LaLogOpenDlg::onProcThreadFinished(QString strLoadFileName, int iFileCnt, bool fForceStop, bool fCvtOK)
{
    // Comes first, so that isConverting is false and reject closes at once on every path below.
    LaLogCvtThread::release(m_worker);
    LoggerProgress::showFinished(ui->pbProgress);
    // A close asked for during the run wins over the outcome: no message is shown, even if the
    // conversion got to its end.
    if (m_closeAfterRun) {
        setSelecting(true);
        QDialog::reject();
        return;
    }
    if (fForceStop) {
        setSelecting(true);
        return;
    }
    showFinishedMessage(ElidePath(m_logPath, 32), iFileCnt, fCvtOK);
    // Nothing converted (the conversion found the file unreadable): there is nothing to open.
    if (iFileCnt <= 0) {
        setSelecting(true);
        return;
    }
    // Set only on the accepting path, so loadFileName stays empty after a stop or a run without
    // files. The output folder is likewise remembered only here.
    m_loadName = strLoadFileName;
    SaveRecentFileList(QLatin1String(kRecentFolders), ui->cbOutputDir->currentText());
    accept();
}

// An incomplete conversion still counts as finished: it changes the icon to a warning and adds the
// note about truncation, and the caller goes on to open the file.
void LaLogOpenDlg::showFinishedMessage(const QString &shown, int files, bool complete)
{
    QString text = tr("Conversion finished") + QStringLiteral("!\r\n\r\n") + tr("Log") + QStringLiteral(":\r\n\t")
                   + shown + QStringLiteral("\r\n\r\n") + tr("Converted to") + QLatin1Char(' ')
                   + QString::number(files) + QLatin1Char(' ') + QStringLiteral(".MSW") + QLatin1Char(' ')
                   + tr("File(s)");
    if (!complete)
        text += QStringLiteral("\r\n\r\n")
                + tr("Note: Logger waveform content is too large to be fully converted, the waveform will be "
                     "truncated for loading. Please adjust the sampling rate appropriately, recommended setting is "
                     "5 to 10 times the frequency of the DUT signals.");
    // Created without buttons, because addButton returns the button that then gets its own icon.
    QMessageBox box(complete ? QMessageBox::Information : QMessageBox::Warning,
                    tr("Conversion Finished") + QStringLiteral("!"), text, QMessageBox::NoButton, this);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    ok->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    modalDialogs().execMessageBox(box);
}
