/*
 * Writes the tables, scripts and pictures of the chosen windows through a SiblingFile, which takes
 * the target's place once its content is complete. SaveDataExport and SaveWaveformPicture are
 * reached through the table that ExportJobTable fills; both pick their windows with chosenWindows,
 * report through the shared progress object and test the cancel flag between windows. A report
 * table goes from the tab page to its item model and from there to CSV bytes. place() must come
 * after the flush of the QFile, since bytes may wait in its buffer until then.
 */
#include "apps/scopeapp/files/jobs/DataExportJobs.h"

#include "apps/scopeapp/files/jobs/ReportDocumentJobs.h"
#include "apps/scopeapp/files/SiblingFile.h"
#include "apps/scopeapp/files/jobs/WaveFileHost.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFile>
#include <QTabWidget>
#include <QTextStream>

namespace {

// An index outside the list gives an empty list, which both jobs answer with false: with two
// windows, 1 picks the second and 2 picks none.
QList<WfmSubWnd *> chosenWindows(const WaveFileHost &host, int windowIndex)
{
    const QList<WfmSubWnd *> all = host.fileWindows();
    if (windowIndex == -1)
        return all;
    if (windowIndex >= 0 && windowIndex < all.size())
        return {all[windowIndex]};
    return {};
}

} // namespace

QPixmap WaveFileHost::grabDisplayArea(WfmSubWnd *window) { return window ? window->GetPixmap() : QPixmap(); }

// The page may itself be the item view or merely contain one; in the second case the first view
// found among its descendants counts. An index without a tab gives a null page and so a null
// model.
QAbstractItemModel *ReportTableModel(WfmSubWnd *window, int index)
{
    QTabWidget *tabs = window ? window->reportTabs() : nullptr;
    QWidget *page = tabs ? tabs->widget(index) : nullptr;
    if (!page)
        return nullptr;
    auto *view = qobject_cast<QAbstractItemView *>(page);
    if (!view)
        view = page->findChild<QAbstractItemView *>();
    return view ? view->model() : nullptr;
}

// Cancelling is not a failure here: the loops stop, a row cut short is still written, and the
// result stays true. The caller must test the flag itself before it uses the output.
bool WriteReportTableCsv(const QAbstractItemModel &model, QIODevice &device, const FileJobCancel &cancel)
{
    const int columns = model.columnCount();
    QByteArray header;
    for (int c = 0; c < columns; ++c)
        header += model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toLocal8Bit() + ',';
    header += '\n';
    bool ok = device.write(header) == header.size();
    const QString mu(QChar(0x03BC));
    for (int r = 0; r < model.rowCount() && ok && !cancel; ++r) {
        QByteArray line;
        for (int c = 0; c < columns && !cancel; ++c) {
            QString text = model.data(model.index(r, c), Qt::DisplayRole).toString();
            // Quotes are doubled before the cell gets its own, so 5" becomes ="5""", and 1,5
            // becomes "1,5", in the output.
            text.replace(QLatin1Char('"'), QLatin1String("\"\""));
            // The equals-sign form keeps a spreadsheet from reading "1.5e3" or "007" as numbers.
            QString cell = text.contains(QLatin1Char(',')) ? QStringLiteral("\"%1\",").arg(text)
                                                            : QStringLiteral("=\"%1\",").arg(text);
            // Replaced before the conversion to the local 8-bit encoding, which may have no Greek
            // letter mu.
            cell.replace(mu, QLatin1String("u"));
            line += cell.toLocal8Bit();
        }
        line += "\r\n";
        ok = device.write(line) == line.size();
    }
    return ok;
}

bool SaveReportTableCsv(WfmSubWnd *window, const SAVEAS_SETTING &setting, QIODevice &device,
                        const FileJobCancel &cancel)
{
    const QAbstractItemModel *model = ReportTableModel(window, setting.iReportIdx);
    return model && WriteReportTableCsv(*model, device, cancel);
}

bool SaveDataExport(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex,
                    _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel)
{
    const QList<WfmSubWnd *> windows = chosenWindows(host, windowIndex);
    progress.start(windows.size());
    const int type = setting.iFileType;
    // The type is checked before the sibling is created, so an unsupported type touches no file;
    // the switch below can therefore do without a default.
    if (windows.isEmpty() || (type != FILE_TXT && type != FILE_CSV && type != FILE_CSV_REPORT && type != FILE_MATLAB))
        return false;
    SiblingFile sibling(setting.strFilePath);
    if (sibling.fd() < 0)
        return false;
    QFile file;
    // The descriptor belongs to the SiblingFile. DontCloseHandle keeps it open past file.close(),
    // so place() can still work with it.
    if (!file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    bool ok = true;
    {
        QTextStream stream(&file);
        for (WfmSubWnd *w : windows) {
            if (!ok || cancel)
                break;
            switch (type) {
            case FILE_TXT:
                ok = w->saveSampleTable(setting, stream, progress.dbPercent, cancel, QLatin1Char('\t'));
                break;
            case FILE_CSV:
                ok = w->saveSampleTable(setting, stream, progress.dbPercent, cancel, QLatin1Char(','));
                break;
            case FILE_CSV_REPORT:
                // Straight into the file, after what the stream holds so far.
                stream.flush();
                ok = SaveReportTableCsv(w, setting, file, cancel);
                break;
            case FILE_MATLAB:
                ok = w->saveMatlabFile(setting, stream, progress.dbPercent, cancel);
                break;
            }
            ++progress.iDone;
        }
        // Flushed before the status is read, because a write error of buffered text shows up only
        // then.
        stream.flush();
        ok = ok && stream.status() == QTextStream::Ok;
    }
    // flush() stands first so that it runs even when a window has failed.
    ok = file.flush() && ok;
    file.close();
    if (!ok)
        return false;
    if (cancel)
        return true; // nothing placed: the old file stays
    return sibling.place();
}

QString PictureFormatOf(int fileType)
{
    switch (fileType) {
    case FILE_BMP: return QStringLiteral("BMP");
    case FILE_PNG: return QStringLiteral("PNG");
    case FILE_JPG: return QStringLiteral("JPG");
    default: return QString();
    }
}

// Each side falls back on its own: a configured 1024 x 0 gives 1024 x 600.
QSize ExportPictureSize(const QSize &configured, bool autoSaving)
{
    if (autoSaving)
        return QSize(800, 600);
    return QSize(configured.width() > 0 ? configured.width() : 800, configured.height() > 0 ? configured.height() : 600);
}

bool SaveWaveformPicture(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex,
                         _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel)
{
    const QList<WfmSubWnd *> windows = chosenWindows(host, windowIndex);
    progress.start(windows.size());
    const QString format = PictureFormatOf(setting.iFileType);
    if (windows.isEmpty() || format.isEmpty())
        return false;
    bool ok = true;
    for (WfmSubWnd *w : windows) {
        if (!ok || cancel)
            break;
        // A new sibling for each window, all with the same target, so a later picture replaces the
        // one placed before it.
        SiblingFile sibling(setting.strFilePath);
        QFile file;
        if (sibling.fd() < 0 || !file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        const QSize size = ExportPictureSize(host.pictureSize(), host.isAutoSaving());
        QPixmap picture(size);
        // The inversion is a state of the host, not of the picture: it must be set before drawing
        // and is taken back below on both paths.
        host.setInvertedBackground(setting.fInvertBackground);
        if (setting.fWaveformOnly) {
            w->renderPicture(setting, picture);
            progress.dbPercent = progress.dbPercent + 80.0;
        } else {
            picture = host.grabDisplayArea(w);
        }
        host.setInvertedBackground(false);
        ++progress.iDone;
        // The format is passed explicitly because QPixmap has no file name to derive it from when
        // it saves to a device.
        ok = !picture.isNull() && picture.save(&file, format.toLatin1().constData());
        ok = file.flush() && ok;
        file.close();
        if (ok && !cancel)
            ok = sibling.place();
    }
    return ok;
}

// Takes the table by value and sets three entries; the others pass through, so tables can be
// filled in steps.
SaveJobTable ExportJobTable(SaveJobTable jobs)
{
    jobs.dataExport = SaveDataExport;
    jobs.picture = SaveWaveformPicture;
    jobs.reportDocument = SaveReportDocument;
    return jobs;
}
