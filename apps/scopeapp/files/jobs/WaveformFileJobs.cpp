/*
 * Writes and reads the whole waveform file as one stream whose parts have no index, so the save
 * and load functions must handle them in the same order. A save runs header, window count,
 * settings records, the settings-only flag, waveforms unless that flag is set, measurement table,
 * result bytes, layout, renderer state, mark byte and test count. A load follows that path and
 * uses the file's version to decide which later parts exist. The helpers in wavefile share the
 * caller's stream and advance it, so a helper that reads too little shifts everything after it.
 */
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"

#include "apps/scopeapp/files/SiblingFile.h"
#include "apps/scopeapp/reports/MeasHeaderProxy.h"
#include "apps/scopeapp/reports/ReportTabTitles.h"

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/stream/jXDataStream.h"
#include "platform/files/PlaceFile.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFile>
#include <QStandardItemModel>
#include <QTabWidget>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {

// Equal to Qt::UserRole, so the key sits beside the display text without replacing it. Saving and
// loading must use the same role, or the keys are lost on the next save.
constexpr int kUserRole = 256; // a row's statistics key on its first cell
const QString kDashes = QStringLiteral("---");

} // namespace

QAbstractItemModel *WaveFileHost::measurementTable(WfmSubWnd *window) const { return FindMeasurementTable(window); }

// The first tab with the matching title decides the result: if that page holds no item view the
// answer is null, and later tabs are not tried. The page may be the view itself or contain it at
// any depth, since findChild searches recursively.
QAbstractItemModel *FindMeasurementTable(WfmSubWnd *window)
{
    QTabWidget *tabs = window ? window->reportTabs() : nullptr;
    if (!tabs)
        return nullptr;
    for (int i = 0; i < tabs->count(); ++i) {
        if (ReportTabTitle(tabs, i).compare(QStringLiteral("Measurement"), Qt::CaseInsensitive) != 0)
            continue;
        QWidget *page = tabs->widget(i);
        auto *view = qobject_cast<QAbstractItemView *>(page);
        if (!view && page)
            view = page->findChild<QAbstractItemView *>();
        // The table itself: its headers are the library's texts, not the view's translations.
        return view ? MeasHeaderProxy::tableOf(view->model()) : nullptr;
    }
    return nullptr;
}

namespace wavefile {

// The row count goes out one higher than the number of data rows. A table of 3 rows and 8 columns
// writes true, 4 and 8, then 8 header texts, 24 cells row by row, and 3 keys. LoadMeasurementTable
// subtracts the extra row again.
bool SaveMeasurementTable(jXDataStream &s, const QAbstractItemModel *model, bool namesOnly)
{
    if (!model || model->rowCount() < 1 || model->columnCount() < 1) {
        s << false;
        return s.status() == jXDataStream::Ok;
    }
    const int rows = model->rowCount(), columns = model->columnCount();
    s << true << qint32(rows + 1) << qint32(columns);
    for (int c = 0; c < columns; ++c)
        s << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The first column keeps its text, so the row names survive. The placeholder is still
            // written for every other cell because the reader expects rows times columns strings.
            if (namesOnly && c > 0) {
                s << kDashes;
                continue;
            }
            // A cell without text is a null string; one set empty stays empty.
            const QVariant v = model->data(model->index(r, c), Qt::DisplayRole);
            s << (v.isValid() ? v.toString() : QString());
        }
    // One entry per row is written even when a row has no key, so that the keys can be matched to
    // the rows by position alone.
    for (int r = 0; r < rows; ++r) {
        const QVariant v = model->data(model->index(r, 0), kUserRole);
        s << (v.isValid() ? v.toByteArray() : QByteArray());
    }
    return s.status() == jXDataStream::Ok;
}

// Returns null when the block has no table or its counts are refused. If the stream fails later,
// the rows read completely up to then are kept and returned, so a caller who needs to know must
// check the stream's status.
std::unique_ptr<QStandardItemModel> LoadMeasurementTable(jXDataStream &s, int version, bool namesOnly,
                                                         const QList<int32_t> &measTypes, QByteArray *converted)
{
    bool present = false;
    s >> present;
    if (!present || s.status() != jXDataStream::Ok)
        return nullptr;
    qint32 storedRows = 0, columns = 0;
    s >> storedRows >> columns;
    // The stored count includes one row more than the rows that follow; the least count
    // has no row below it to drop.
    if (s.status() != jXDataStream::Ok || storedRows < 1)
        return nullptr;
    const qint32 rows = storedRows - 1;
    if (columns < 0 || columns > 4096)
        return nullptr;
    const bool old = version < 18;
    // Old tables narrower than eight columns gain one: 7 stored columns become 8 in the model,
    // while 8 or more stay as they are. Only the stored number of columns may be read from the
    // stream.
    const int n = old && columns < 8 ? columns + 1 : columns;
    // Rows are added as they are read: a count larger than the stream holds makes no room.
    auto model = std::make_unique<QStandardItemModel>(0, n);
    if (!old) {
        for (int c = 0; c < columns; ++c) {
            QString header;
            s >> header;
            model->setHeaderData(c, Qt::Horizontal, header, Qt::DisplayRole);
        }
    } else {
        // Old names-only blocks carry no header texts, so reading them here would swallow the
        // first row's cells. In the other old blocks the texts are read just to move the stream
        // on, as the fixed titles below replace them.
        if (!namesOnly)
            for (int c = 0; c < columns; ++c) {
                QString dropped;
                s >> dropped;
            }
        static const QStringList kFixed = {QStringLiteral("Type"),    QStringLiteral("Current"),
                                           QStringLiteral("Average"), QStringLiteral("Minimum"),
                                           QStringLiteral("Maximum"), QStringLiteral("STD"),
                                           QStringLiteral("Ref. Count"), QStringLiteral("Acq. Count")};
        for (int c = 0; c < n && c < kFixed.size(); ++c)
            model->setHeaderData(c, Qt::Horizontal, kFixed[c], Qt::DisplayRole);
    }
    // Holds one entry per model row, with the first column left out. ConvertMeasurementRows uses
    // the position in this list to find the row's measurement type, so no row may be skipped.
    QList<QStringList> kept;
    // A row is only there when its cells are: without columns a claimed row count reads no
    // bytes, so it would make rows without end.
    for (int r = 0; r < rows && columns > 0 && s.status() == jXDataStream::Ok; ++r) {
        // The whole row is collected before the model grows. A stream that ends in the middle of a
        // row therefore leaves no half-filled row behind.
        QStringList stored;
        for (int c = 0; c < columns && s.status() == jXDataStream::Ok; ++c) {
            QString text;
            s >> text;
            stored.append(text);
        }
        if (s.status() != jXDataStream::Ok)
            break;
        model->insertRow(r);
        QStringList texts;
        for (int c = 0; c < columns; ++c) {
            const QString &text = stored[c];
            if (c > 0)
                texts.append(text);
            // Dashes replace only what the model shows; the list for the conversion keeps the
            // stored text.
            const QString shown = namesOnly && c > 0 ? kDashes : text;
            model->setData(model->index(r, c), shown, Qt::DisplayRole);
            if (old && n > columns && c == columns - 1)
                model->setData(model->index(r, n - 1), shown, Qt::DisplayRole);
        }
        // With a single stored column the copy made above would put the row's name into the added
        // column. This overwrites it with dashes.
        if (namesOnly)
            for (int c = columns; c < n; ++c)
                model->setData(model->index(r, c), kDashes, Qt::DisplayRole);
        // The added column repeats the last stored one, for the conversion too.
        if (n > columns && columns > 1)
            texts.append(texts.last());
        kept.append(texts);
    }
    // The loop is bound by the rows really added, not by the stored count. Below version 22 no
    // keys are in the stream, and reading them would eat the result bytes that follow.
    if (version >= 22)
        for (int r = 0; r < model->rowCount() && s.status() == jXDataStream::Ok; ++r) {
            QByteArray key;
            s >> key;
            model->setData(model->index(r, 0), key, kUserRole);
        }
    // For a names-only block the caller's array is left untouched, which LoadWaveformFile
    // recognises by its being empty.
    if (converted && !namesOnly)
        *converted = ConvertMeasurementRows(kept, measTypes);
    return model;
}

namespace {

struct ClassRule
{
    int base;  // ParseSIValue base index: 0 pico, 2 micro, 4 unit
    int32_t valueClass;
};

// Gives the unit base and value class of a measurement type: type 13 gives base 0 and class 3, for
// example. Numbers not listed, including the -1 used for a row without a measurement item, get
// base 4 and class -1.
ClassRule classOf(int type)
{
    switch (type) {
    case 0:
        return {4, 2};
    case 1: case 13: case 14: case 15: case 16: case 21: case 29:
        return {0, 3};
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 19: case 20: case 28:
        return {2, 0};
    case 11: case 12: case 17: case 18: case 22: case 23:
        return {4, 4};
    case 24:
        return {4, 5};
    default:
        return {4, -1};
    }
}

} // namespace

// Text positions are one lower than table columns because the name was dropped. An old table of 7
// columns yields six texts plus the repeated last one, so index 6, the acquisition count, equals
// index 5. Missing texts are parsed as empty strings.
QByteArray ConvertMeasurementRows(const QList<QStringList> &rows, const QList<int32_t> &measTypes)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << qint64(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &t = rows[r];
        const ClassRule rule = classOf(measTypes.value(r, -1));
        // The five measured values share the base of the row's type, while the two counts below
        // are parsed with base 4 whatever the type is.
        auto value = [&](int i) { return dso::ParseSIValue(t.value(i), rule.base); };
        const double current = value(0), average = value(1), minimum = value(2), maximum = value(3),
                     stdDev = value(4);
        const double refCount = dso::ParseSIValue(t.value(5), 4);
        const int32_t acqCount = int32_t(std::trunc(dso::ParseSIValue(t.value(6), 4)));
        // The field order is that of the binary record, not of the table: maximum comes before
        // minimum and average. The sum is rebuilt from the average, so 10 acquisitions averaging
        // 2.0 give 20.0.
        s << true << qint32(2) << 0.0 << double(acqCount) * average << current << maximum << minimum << average
          << 0.0 << stdDev << qint32(acqCount) << qint32(rule.valueClass) << qint32(0) << qint32(0) << qint32(0)
          << true;
        for (int i = 0; i < 10; ++i)
            s << 0.0;
        // Clamped at zero because converting a negative double to an unsigned integer is undefined
        // in C++.
        s << quint64(refCount < 0 ? 0 : uint64_t(refCount));
    }
    return out;
}

void SaveWindowLayout(jXDataStream &s, const WindowLayoutRecord &l)
{
    // Each list is preceded by its length, so an empty splitter list still takes four bytes and
    // the reader knows where the next one starts.
    auto list = [&s](const QList<int32_t> &sizes) {
        s << qint32(sizes.size());
        for (int32_t v : sizes)
            s << qint32(v);
    };
    s << qint32(l.width) << qint32(l.height);
    list(l.mainSplitter1);
    list(l.mainSplitter2);
    list(l.windowSplitter);
    s << qint8(l.measPanelVisible ? 1 : 0);
}

WindowLayoutRecord LoadWindowLayout(jXDataStream &s)
{
    WindowLayoutRecord l;
    auto list = [&s](QList<int32_t> &sizes) {
        qint32 count = 0;
        s >> count;
        // A negative count reads nothing. The status test ends the loop once the stream runs out,
        // and the fixed limit bounds the memory a wrong count can take.
        for (qint32 i = 0; i < count && s.status() == jXDataStream::Ok && i < 4096; ++i) {
            qint32 v = 0;
            s >> v;
            sizes.append(v);
        }
    };
    s >> l.width >> l.height;
    list(l.mainSplitter1);
    list(l.mainSplitter2);
    list(l.windowSplitter);
    qint8 flag = 0;
    s >> flag;
    l.measPanelVisible = flag != 0;
    return l;
}

} // namespace wavefile

namespace {

QList<int32_t> measTypesOf(const CtrlPanelParam &param)
{
    QList<int32_t> types;
    for (const MeasItem &item : param.listMeasItem)
        types.append(item.type);
    return types;
}


} // namespace

bool SaveWaveformFile(WaveFileHost &host, const QString &path, int windowIndex, bool settingsOnly,
                      _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel)
{
    const QList<WfmSubWnd *> all = host.fileWindows();
    QList<WfmSubWnd *> windows;
    if (windowIndex == -1)
        windows = all;
    else if (windowIndex >= 0 && windowIndex < all.size())
        windows.append(all[windowIndex]);
    progress.start(windows.size());
    // No window to save (an index the host does not have): nothing is written.
    if (windows.isEmpty())
        return false;
    SiblingFile sibling(path);
    if (sibling.fd() < 0)
        return false;
    QFile file;
    // The descriptor belongs to the sibling. DontCloseHandle keeps it open past file.close(),
    // because the size is patched through it afterwards.
    if (!file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    WfmSubWnd *current = host.currentFileWindow();
    bool ok;
    {
        // The stream lives in its own block so that it is gone before the file's position is taken
        // and the file is closed.
        jXDataStream s(&file);
        ok = wavefile::WriteWaveFileHeader(host, s);
        s << qint32(windows.size());
        for (WfmSubWnd *w : windows) {
            // Stopping here leaves fewer records than the count written above. That does no harm,
            // since a failure and a cancel both return before the sibling is placed.
            if (!ok || cancel)
                break;
            ok = w->saveSettingsRecord(s) && ok;
        }
        s << settingsOnly;
        QAbstractItemModel *table = current ? host.measurementTable(current) : nullptr;
        bool tableOk;
        if (settingsOnly) {
            tableOk = wavefile::SaveMeasurementTable(s, table, true);
        } else {
            for (WfmSubWnd *w : windows) {
                if (!ok || cancel)
                    break;
                const WAVE_DATA wave = w->sharedWaveData();
                const bool has = wave.dataPresent;
                // The presence flag is written for each window, also for one without data, so that
                // the loader can step over the windows one by one.
                s << has;
                if (has) {
                    // The record's writer keeps its own percentage; the shared one follows it per part.
                    double percent = 0;
                    // The record is written in two calls with the last two flags swapped, which
                    // lets the shared progress move to 20 after the first part and to 80 after the
                    // second.
                    ok = wave.WriteTo(s, &percent, &cancel, true, false) && ok;
                    progress.dbPercent = 20.0;
                    ok = ok && wave.WriteTo(s, &percent, &cancel, false, true);
                    progress.dbPercent = 80.0;
                }
                ++progress.iDone;
            }
            tableOk = wavefile::SaveMeasurementTable(s, table, false);
        }
        s << ((current && table) ? current->measResultArray() : QByteArray());
        wavefile::SaveWindowLayout(s, host.layoutForSave());
        s << host.rendererState();
        // A zero mark byte tells the loader that no mark block follows.
        s << qint8(0);
        s << qint64(host.hasAcquisitionWorker() ? host.testCount() : 0);
        // finish() stands first in the chain so that it runs even when an earlier part failed;
        // behind a false operand it would be skipped.
        ok = s.finish() && s.status() == jXDataStream::Ok && ok && tableOk;
    }
    const qint64 size = file.pos();
    ok = file.flush() && ok;
    file.close();
    // Failure is tested before the cancel, so a job that was both cancelled and failed answers
    // false.
    if (!ok)
        return false;
    if (cancel)
        return true; // nothing placed: the old file stays
    // The size is known only once everything is written, so it goes into the file last, after the
    // flush and before the file takes the target's name.
    if (!wavefile::PatchFileSize(sibling.fd(), size))
        return false;
    return sibling.place();
}

bool LoadWaveformFile(WaveFileHost &host, const QString &path, _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel)
{
    const QList<WfmSubWnd *> windows = host.fileWindows();
    WfmSubWnd *w = windows.isEmpty() ? nullptr : windows.last();
    QFile file(path);
    if (!w || !file.open(QIODevice::ReadOnly))
        return false;
    progress.start(windows.size());
    jXDataStream s(&file);
    // Starts at 0, so if the header gives no version, each version test for a later part fails and
    // those parts are not read.
    int version = 0;
    bool ok = wavefile::ReadWaveFileHeader(s, path, &version) == wavefile::kFileOk;
    host.setLoadedVersion(version);
    qint32 count = 0;
    s >> count;
    if (ok && !cancel)
        ok = w->loadSettingsRecord(path, s);
    // A file of several windows loads its first; the others' records are read past.
    wavefile::SkipWindowSettingsRecords(s, count > 1 ? count - 1 : 0);
    bool settingsOnly = false;
    s >> settingsOnly;
    if (ok && !cancel && !settingsOnly) {
        double percent = 0;
        ok = w->loadWaveData(s, &percent, &cancel);
        progress.dbPercent = 100.0;
        // The first window's waveform is already read, so the count starts at 1. The others are
        // read and dropped to bring the stream to the measurement table.
        for (qint32 i = 1; i < count && !cancel && s.status() == jXDataStream::Ok; ++i)
            wavefile::ReadOptionalWaveData(s);
    }
    // Taken after the settings record was loaded, because the old rows are converted with the
    // measurement items the window holds now.
    const QList<int32_t> types = measTypesOf(w->ctrlParam(WfmSubWnd::kScopeMode));
    if (version >= 15) {
        QByteArray converted;
        std::unique_ptr<QStandardItemModel> table =
            wavefile::LoadMeasurementTable(s, version, settingsOnly, types, version < 18 ? &converted : nullptr);
        if (table) {
            // The table was created on the thread running this load. Qt lets an object be moved
            // only from the thread it lives on, so this comes before the window receives it.
            table->moveToThread(w->thread());
            w->setSavedMeasTable(std::shared_ptr<QAbstractItemModel>(table.release()));
        } else {
            w->setSavedMeasTable(nullptr);
        }
        // The stored bytes are read for every version that has them, to keep the stream in step.
        // Below version 18 they are dropped in favour of the bytes converted from the table, if
        // there are any.
        QByteArray result;
        s >> result;
        if (version >= 18)
            w->setMeasResultArray(result);
        else if (!converted.isEmpty())
            w->setMeasResultArray(converted);
    }
    if (version >= 16)
        host.setLoadedLayout(wavefile::LoadWindowLayout(s));
    if (version >= 17) {
        QByteArray state;
        s >> state;
        host.setLoadedRendererState(state);
    }
    host.clearExclusionMarks();
    if (version >= 20) {
        qint8 marks = 0;
        s >> marks;
        // The block is read only to get past it: its four-number entries and two byte arrays are
        // dropped, and the host's marks stay cleared.
        if (marks != 0) {
            quint32 tag = 0;
            s >> tag;
            if (tag == wavefile::kMarkBlockTag) {
                qint32 blockVersion = 0, n = 0;
                qint8 flag = 0;
                s >> blockVersion >> flag >> n;
                for (qint32 i = 0; i < n && s.status() == jXDataStream::Ok; ++i) {
                    qint32 a = 0, b = 0, c = 0, d = 0;
                    s >> a >> b >> c >> d;
                }
                QByteArray x, y;
                s >> x >> y;
            }
        }
    }
    if (version >= 21) {
        qint64 tested = 0;
        s >> tested;
        if (tested > 0 && host.hasAcquisitionWorker())
            host.setTestCount(uint64_t(tested));
    }
    ++progress.iDone;
    return ok;
}
