// The protocol-analyser window's section of project files, of its swap file and of settings
// files: the framing, the dispatcher, the data sections (columns, records, statistics,
// bookmarks), the view sections (layout, view state with the side lists, cursor measurement,
// graphic view) and what a load rebuilds once every window of the file was read.
//
// Every reader here takes its counts from the file: none of them reserves or recurses on a
// count alone, and each loop ends as soon as the stream runs dry, so a damaged file fails its
// section instead of taking the program's memory.

#include "apps/mixscope/protocol/window/PaSectionPart.h"

#include "apps/mixscope/protocol/window/PaSideListPart.h"
#include "apps/mixscope/protocol/window/PaWindowThread.h"

#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "common/stream/jXDataStream.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QHeaderView>
#include <QLayout>
#include <QMutexLocker>
#include <QTableView>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace MS = PAModeSettings;

namespace {

// A marker opens a section's body and means something only inside that section: 0x99331246 is the
// middle column format and also the current view-state format. Saving writes the current value,
// and loading also takes the older ones. Within a section a larger value is a newer layout, and
// the readers compare them with less-than and greater-than, so a new layout needs a value above
// its section's present one.
constexpr quint32 kColumnsMarker = 0x99331249, kColumnsOld1 = 0x99331234, kColumnsOld2 = 0x99331246;
constexpr quint32 kRecordsMarker = 0x99331248, kRecordsOld1 = 0x99331235, kRecordsOld2 = 0x99331238;
constexpr quint32 kStatMarker = 0x99331247, kStatOld = 0x99331236;
constexpr quint32 kBookmarkMarker = 0x99331250;
constexpr quint32 kLayoutMarker = 0x99331252, kLayoutOld1 = 0x99331237, kLayoutOld2 = 0x99331240,
                  kLayoutOld3 = 0x99331245;
constexpr quint32 kMiscMarker = 0x99331246;
// By this bound the record formats 0x99331238 and 0x99331248 carry a presence byte before each
// cell, while 0x99331235 stores the cells back to back.
constexpr quint32 kPresenceAfter = 0x99331237; // record sections above it mark each cell
constexpr quint32 kCursorMarker = 0x99331241;
constexpr quint32 kGraphicMarker = 0x99331242;
constexpr qint32 kEndTag = 1000;
// Bytes of one statistics node on disk: id at 0, parent id at 2, name from 4 to 67, key at 68, the
// two counters at 72 and 76, the children flag at 80, the number of record indices at 84. The gaps
// are written as zeros. Moving a field breaks every file already saved.
constexpr int kStatNodeSize = 92;
constexpr int kMaxByteCell = 65536;
constexpr int kProgressRecords = 5000;
// The count of a record section is the file's claim: only a first chunk's worth is reserved
// (the chunked store grows as records are read), so a damaged count costs no memory.
constexpr qint64 kReserveCap = 1024;
// Statistics children nest a few levels in every module; deeper nesting is a damaged file.
constexpr int kMaxStatDepth = 32;

bool Good(const jXDataStream &s) { return s.status() == jXDataStream::Ok; }

// Only a pointer is handed to the stream, so the text ends at its first zero character.
void WriteCString(jXDataStream &s, const QString &text)
{
    // Latin-1: a character above 255 becomes '?'.
    const QByteArray bytes = text.toLatin1();
    s << bytes.constData();
}

// On failure neither output is touched. A null pointer from the stream counts as an empty text and
// as success. The raw output gives the bytes before decoding, which the record reader needs for
// TextCellValue.
bool ReadCString(jXDataStream &s, QString *text, QByteArray *raw = nullptr)
{
    char *p = nullptr;
    s >> p;
    // The stream allocates the buffer, so it is owned before the status is looked at; a read that
    // fails halfway then frees it too.
    std::unique_ptr<char[]> owned(p);
    if (!Good(s))
        return false;
    const QByteArray bytes = p ? QByteArray(p) : QByteArray();
    if (text)
        *text = QString::fromLatin1(bytes);
    if (raw)
        *raw = bytes;
    return true;
}

// Statistics nodes are written as one raw block, past the stream's own number format, so these
// helpers fix the byte order by hand and the file doesn't depend on the machine that wrote it.
void PutLE16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void PutLE32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
uint16_t LE16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t LE32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Marker rows ("*** Capture Started") keep their text in the first cell, where the table shows
// it whatever that column's kind. The file keeps each cell by its column's kind, so where the
// first column holds numbers the text travels in the row's first text column (a byte column
// when the table has none), which a marker row leaves empty, and the reader puts it back.
constexpr uint8_t kMarkerRowFlags = 15;

// Both signs are needed: a record with no time, and flags equal to 15 exactly. A row with further
// flag bits set is not taken for a marker.
bool SectionIsMarkerRow(const PAReportRecord &r)
{
    return r.m_u64Time == PAReportRecord::kNoTime && r.m_u8Flags == kMarkerRowFlags;
}

// Kind 2 travels as a C string, kinds 3 and 12 as counted bytes; a marker's text survives in any
// of them.
bool SectionKindHoldsText(int kind) { return kind == 2 || kind == 3 || kind == 12; }

// The column that carries a marker row's text in the file, or -1 when the text stays in its
// own column (or the table has no column that can hold it).
int SectionMarkerCarrier(const QList<int> &kinds)
{
    // Column 0 has no cell of its own: column n shows m_cells[n - 1], so kinds[1] belongs to the
    // first cell. Writer and reader both call this with the model's kinds and must get the same
    // answer, or the text stays in the wrong column.
    if (kinds.size() < 2 || SectionKindHoldsText(kinds[1]))
        return -1;
    const int last = std::min<int>(kinds.size(), PAReportRecord::kCells + 1);
    // Text columns win over byte columns wherever they stand. With kinds 1, 6, 3, 2 in columns 1
    // to 4 the first cell holds a number, and the result is column 4 although column 3 could hold
    // the text as bytes.
    for (int col = 2; col < last; ++col)
        if (kinds[col] == 2)
            return col;
    for (int col = 2; col < last; ++col)
        if (kinds[col] == 3 || kinds[col] == 12)
            return col;
    return -1;
}

cProtocolStat *StatOf(PAProtocolSession *session, int table)
{
    return table == 1 ? session->m_pStat2.get() : session->m_pStat.get();
}

} // namespace

// ---- Small operations ------------------------------------------------------------------------

void PaSectionPart::SetProgress(int value)
{
    // An unchanged value returns before the event loop is entered, so repeated calls with the same
    // figure cost nothing. When the value did change, pending events are handled inside this call,
    // and callers must expect slots to run in the middle of their work.
    if (win.m_progress.load() == value)
        return;
    win.m_progress.store(value);
    QCoreApplication::processEvents();
}

// Takes the models off both tables so that the views don't follow the stores while these are
// emptied and filled. FinishFileLoad puts the filter models back. With display kind 1 the chart is
// shown instead and the tables are left as they are.
void PaSectionPart::PrepareFileProcess()
{
    if (win.m_iDisplayKind == 1)
        return;
    for (int t = 0; t < 2; ++t)
        win.Table(t)->setModel(nullptr);
    QCoreApplication::processEvents();
}

// Turns a flag or number kept as text into the number the cell holds now: "true" gives 1, "false"
// gives 0, " 12 " gives 12. The comparison is exact, so "True" goes to the number parser and, like
// other text that is no number, ends as 0.
qint64 PaSectionPart::TextCellValue(const char *text)
{
    if (!text)
        return 0;
    if (std::strcmp(text, "true") == 0)
        return 1;
    if (std::strcmp(text, "false") == 0)
        return 0;
    return QByteArray(text).trimmed().toLongLong();
}

// The range is one-based and inclusive, the indices are zero-based, and the result is renumbered
// for a file that begins at the range. With 11 to 20, index 10 becomes 0, index 19 becomes 9 and
// index 20 is dropped. The sums are done in 64 bits so that the largest index doesn't overflow.
QList<int32_t> PaSectionPart::StatisticsIndicesInRange(const QList<int32_t> &indices, int start, int end)
{
    QList<int32_t> kept;
    for (int32_t d : indices)
        if (qint64(start) <= qint64(d) + 1 && qint64(d) + 1 <= qint64(end))
            kept.append(d - start + 1);
    return kept;
}

QList<QDockWidget *> PaSectionPart::FindDockWidgets() const
{
    // By name, so that a window writes its docks in the same order however they were made.
    QList<QDockWidget *> docks = win.findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(docks.begin(), docks.end(),
                     [](const QDockWidget *a, const QDockWidget *b) { return a->objectName() < b->objectName(); });
    return docks;
}

// ---- The window section ------------------------------------------------------------------------

bool PaSectionPart::SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int start, int end, char *errorText)
{
    jXDataStream &s = *stream;
    // The tag comes first because LoadFromStream refuses a stream that opens with any but the
    // window tags it knows.
    s << qint32(win.m_iWindowTag);
    win.m_progress.store(0);
    // The swap form holds only records, statistics, bookmarks and wave data. It stores no column
    // list, yet SaveRecords lays out each cell by its column's kind, so the models must have the
    // same columns when this stream is read back.
    if (fSwap) {
        s << qint32(101);
        win.SaveRecords(s, true, -1, -1);
        // The same header that SaveStatistics writes, so the load side can hand section 102 to
        // that method for both forms. A table without statistics still writes an empty list, which
        // keeps the number of lists equal to the count given here.
        s << qint32(102) << qint32(kStatMarker) << qint32(win.m_iTableCount);
        win.m_fStatLoaded = false;
        for (int t = 0; t < win.m_iTableCount; ++t) {
            PAStatList empty;
            PAStatList *list = win.m_pSession->GetStatData(t);
            win.SaveStatisticsList(s, true, list ? *list : empty, -1, -1);
        }
        s << qint32(108);
        win.SaveBookmarks(s, true);
        s << qint32(103);
        if (win.m_pWaveArea)
            win.m_pWaveArea->SaveRawData(stream, fRelease, &win.m_progress, false);
        s << qint32(kEndTag);
        // The records are let go by the swap itself, once the file is known to hold them.
    } else {
        // The range is one-based and values of zero or below leave that side open. A reversed
        // range is put in order only when both ends are given; otherwise -1 as the end would be
        // swapped into the start.
        if (start > 0 && end > 0 && start > end)
            std::swap(start, end);
        const int sRow = start > 0 ? start - 1 : 0;
        const int eRow = end > 0 ? end - 1 : end;
        // All bits set stands for no limit on that side. For 11 to 20 out of 100 rows the values
        // come from rows 10 and 19. For 1 to 100 both tests below fail, since row 0 is not above 0
        // and row 99 is not below 99, and the wave data is saved without limits.
        qulonglong fromTs = ~0ull, toTs = ~0ull;
        // The filter model belongs to the window's thread, and a save may run on a worker. The two
        // limits are captured by reference and used further down, so this depends on OnThreadOf
        // returning only after the function has run.
        OnThreadOf(&win, [&] {
            if (!win.m_pFilter[0])
                return;
            const int rows = win.m_pFilter[0]->rowCount();
            if (sRow > 0 && sRow < rows)
                fromTs = win.m_pFilter[0]->index(sRow, 0).data(257).toULongLong();
            if (eRow >= 0 && eRow < rows - 1)
                toTs = win.m_pFilter[0]->index(eRow, 0).data(257).toULongLong();
        });
        win.m_progress += 500;
        if (win.m_pSettings) {
            win.m_pSettings->Save(s);
            win.m_progress += 500;
            // Columns must precede records: the loader reads each cell by the kinds this section
            // sets, and nothing in a record says how long it is. They also precede the view state,
            // whose current table is checked against the table count the columns bring.
            s << qint32(100);
            win.SaveColumns(s, true);
            win.m_progress += 500;
            s << qint32(101);
            win.SaveRecords(s, true, start, end);
            s << qint32(107);
            OnThreadOf(&win, [&] { win.SaveGraphic(s, true); });
            win.m_progress += 500;
            s << qint32(102);
            win.SaveStatistics(s, true, start, end);
            win.m_progress += 500;
            s << qint32(108);
            win.SaveBookmarks(s, true);
            win.m_progress += 500;
            s << qint32(103);
            if (win.m_pWaveArea)
                win.m_pWaveArea->onSaveLAW(stream, false, &win.m_progress, fromTs, toTs, 0, nullptr);
            win.m_progress += 500;
            s << qint32(104);
            OnThreadOf(&win, [&] { win.SaveLayout(s, true); });
            win.m_progress += 500;
            s << qint32(105);
            win.SaveMisc(s, true, start, end);
            QCoreApplication::processEvents();
            win.m_progress += 500;
            s << qint32(106) << qint32(kCursorMarker);
            win.m_pCursorMeas->WriteSettings(stream);
            s << qint32(kEndTag);
        }
    }
    for (PADataModel *m : win.m_pModel)
        if (m && m->Store())
            m->Store()->ReleaseReader();
    win.m_progress.store(9500);
    // A device that refused bytes (a full disk) is a failed save, never a finished one.
    if (s.status() != jXDataStream::Ok) {
        // The text is copied with a limit of 256, so a caller that passes a buffer must give it at
        // least that many bytes.
        if (errorText)
            qstrncpy(errorText, "The window's data could not be written.", 256);
        return false;
    }
    return true;
}

// Writes the same framing as a project file but only settings, columns, layout and cursor
// measurement. LoadFromStream reads it without a special case, because its loop takes whichever
// sections come until the end tag. Without settings the window tag stands alone and the result is
// true.
bool PaSectionPart::SaveSettings(jXDataStream *stream)
{
    jXDataStream &s = *stream;
    s << qint32(win.m_iWindowTag);
    if (!win.m_pSettings)
        return true;
    win.m_pSettings->Save(s);
    s << qint32(100);
    win.SaveColumns(s, true);
    s << qint32(104);
    OnThreadOf(&win, [&] { win.SaveLayout(s, true); });
    s << qint32(106) << qint32(kCursorMarker);
    win.m_pCursorMeas->WriteSettings(stream);
    s << qint32(kEndTag);
    return Good(s);
}

bool PaSectionPart::LoadFromStream(jXDataStream *stream, bool fSwap)
{
    jXDataStream &s = *stream;
    // Cleared first because the flag may still be set from an earlier load, and both the section
    // loop and the record loop stop on it.
    win.fCancelLoad = false;
    if (s.atEnd())
        return false;
    // The settings and every columns section set the table count again: the side lists are made
    // once, when the sections are read.
    const PaSideListPart::RebuildHold sideLists(*win.m_pSideListPart);
    qint32 tag = 0;
    s >> tag;
    if (!Good(s) || (tag != PASubWindow::kWindowTag && tag != PASubWindow::kOldWindowTag && tag != PASubWindow::kLoggerWindowTag))
        return false;
    if (tag == PASubWindow::kOldWindowTag)
        win.m_fOlderSections = true;
    win.m_fLoaded = true;
    win.m_progress.store(0);
    // A logger file has a layout of its own and is handed over whole; none of the sections below
    // apply to it. A swap stream that carries the logger tag stays on the normal path, because
    // SaveToStream writes the window's own tag in front of the swap sections.
    if (tag == PASubWindow::kLoggerWindowTag && !fSwap) {
        const bool read = win.LoadLoggerFile(stream);
        win.m_fLoaded = read && !win.fCancelLoad;
        if (win.m_pModel[0])
            win.m_pModel[0]->ClearRowCount();
        return read;
    }
    if (fSwap) {
        OnThreadOf(&win, [this] { win.ApplyLoadedSettings(); });
        for (int pass = 0; Good(s) && !s.atEnd(); ++pass) {
            if (win.m_progress.load() < 9500)
                win.m_progress += 500;
            if (pass % 10 == 9)
                QCoreApplication::processEvents();
            // Sections carry no length, so one that isn't known can't be stepped over: the loop
            // has to end there, because everything behind it would be read from the wrong place.
            // This holds for the project loop below as well.
            qint32 section = 0;
            s >> section;
            if (!Good(s) || section == kEndTag)
                break;
            bool ok = true;
            if (section == 101)
                ok = win.SaveRecords(s, false, -1, -1);
            else if (section == 102)
                ok = win.SaveStatistics(s, false, -1, -1);
            else if (section == 103)
                ok = win.m_pWaveArea && win.m_pWaveArea->LoadRawData(stream, &win.m_progress);
            else if (section == 108)
                OnThreadOf(&win, [&] { ok = win.SaveBookmarks(s, false); });
            else
                ok = false;
            if (!ok)
                break;
        }
        // A swap stream has no layout, and a count of zero makes FinishFileLoad leave the docks
        // where the user has them.
        win.m_iDockCount = 0;
    } else if (win.m_pSettings) {
        // The settings stand directly behind the window tag, with no section number of their own,
        // so they must be read before the loop starts to look for numbers.
        if (!win.m_pSettings->Load(s)) {
            win.m_fLoaded = false;
            return false;
        }
        // This has to run before the sections. It creates the session for the file's protocol, and
        // the column reader asks that session for its column types. It also puts back the
        // statistics kept in the settings, which a later section 102 then replaces.
        OnThreadOf(&win, [this] { win.ApplyLoadedSettings(); });
        while (!win.fCancelLoad && Good(s) && !s.atEnd()) {
            if (win.m_progress.load() < 9500)
                win.m_progress += 900;
            qint32 section = 0;
            s >> section;
            if (!Good(s))
                break;
            if (section == 100) {
                OnThreadOf(&win, [&] { win.SaveColumns(s, false); });
            } else if (section == 101) {
                // A record section that fails is turned into a cancel, which ends the loop, makes
                // the result false and keeps FinishFileLoad from showing a half-read table.
                if (!win.SaveRecords(s, false, -1, -1))
                    win.fCancelLoad = true;
            } else if (section == 102) {
                win.SaveStatistics(s, false, -1, -1);
            } else if (section == 103) {
                if (!win.m_pWaveArea || !win.m_pWaveArea->onLoadLAW(stream, &win.m_progress, &win.fCancelLoad))
                    break;
                if (!win.fCancelLoad) {
                    win.m_pWaveArea->WaitDataIdle();
                    win.m_pWaveArea->ClearBusy();
                }
            } else if (section == 104) {
                // Reading a layout only fills members that FinishFileLoad applies later, so it
                // needs no change of thread. The column, view-state, bookmark and graphic sections
                // act on models and widgets and are sent to the window's thread.
                win.SaveLayout(s, false);
            } else if (section == 105) {
                OnThreadOf(&win, [&] { win.SaveMisc(s, false, -1, -1); });
            } else if (section == 106) {
                quint32 marker = 0;
                s >> marker;
                // The rows take what was read when the load finishes.
                if (Good(s) && marker == kCursorMarker)
                    win.m_pCursorMeas->ReadSettings(stream);
            } else if (section == 107) {
                OnThreadOf(&win, [&] { win.SaveGraphic(s, false); });
            } else if (section == 108) {
                OnThreadOf(&win, [&] { win.SaveBookmarks(s, false); });
            } else {
                break; // the end tag, or a section this window does not know
            }
        }
    }
    win.m_progress.store(9500);
    // FinishFileLoad looks at this flag first, so after a cancelled load it returns at once.
    win.m_fLoaded = !win.fCancelLoad;
    if (win.m_pModel[0])
        win.m_pModel[0]->ClearRowCount();
    return !win.fCancelLoad;
}

// ---- Section 100: columns ----------------------------------------------------------------------

bool PaSectionPart::ReadColumnList(jXDataStream &s, QStringList *titles, QList<int> *kinds, bool older)
{
    qint8 n = 0;
    s >> n;
    if (!Good(s))
        return false;
    // The count is one signed byte in the stream but is meant unsigned: 200 columns are stored as
    // -56 and become 200 again here.
    const int count = quint8(n);
    for (int c = 0; c < count; ++c) {
        QString title;
        qint32 kind = 0;
        if (!ReadCString(s, &title))
            return false;
        s >> kind;
        if (!Good(s))
            return false;
        // Older files kept flag columns as texts; the module now counts them as numbers.
        if (older && kind == 2 && c > 0 && c - 1 < int(win.m_storedAsText.size()) &&
            win.m_pSession->ColumnValueType(c, false) == 10) {
            // The kind is changed for the model, but the file still holds texts in this column.
            // The mark tells SaveRecords to read a C string there and convert it with
            // TextCellValue. It is kept under c - 1, the number of the column's cell.
            kind = 10;
            win.m_storedAsText[size_t(c - 1)] = true;
        }
        titles->append(title);
        kinds->append(kind);
    }
    return true;
}

bool PaSectionPart::SaveColumns(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kColumnsMarker);
        if (!win.m_pModel[0]) {
            s << qint8(0);
            return true;
        }
        s << qint8(win.m_fSharedStore ? 1 : 0);
        for (int t = 0; t < 2; ++t) {
            // The reader of this format asks for two lists even when there is one table, so the
            // second is written as a count of zero. Leaving it out would make the reader take the
            // next section's number for a column count.
            if (t == 1 && !(win.m_pModel[1] && win.m_iTableCount == 2)) {
                s << qint8(0);
                break;
            }
            QStringList titles;
            QList<int> kinds;
            win.m_pModel[size_t(t)]->RowLists(&titles, &kinds);
            // The count has to fit one byte; titles past 255 are not written.
            const int n = std::min<int>(titles.size(), 255);
            s << qint8(quint8(n));
            for (int c = 0; c < n; ++c) {
                WriteCString(s, titles[c]);
                s << qint32(c < kinds.size() ? kinds[c] : 0);
            }
        }
        return Good(s);
    }
    quint32 marker = 0;
    s >> marker;
    if (!Good(s) || !win.m_pModel[0] || !win.m_pModel[1])
        return false;
    int lists = 2;
    // One table shares the first store with the second view; the count rebuilds the models.
    if (marker == kColumnsOld1) {
        // The oldest format has neither the single-table byte nor a second list.
        win.SetTableCount(1);
        lists = 1;
    } else if (marker == kColumnsOld2 || marker == kColumnsMarker) {
        qint8 single = 0;
        s >> single;
        if (!Good(s))
            return false;
        win.SetTableCount(single ? 1 : 2);
    } else {
        return false;
    }
    const bool older = marker < kColumnsMarker;
    // Marks left by an earlier file would make SaveRecords read plain numbers as texts, so they
    // are cleared before the new lists are read.
    win.m_storedAsText.fill(false);
    QStringList titles[2];
    QList<int> kinds[2];
    int read = 0;
    // Both lists are read into locals before SetColumns is called for either table, so a section
    // that breaks off in the second list doesn't give the first table new columns. An empty list
    // ends the reading, being the placeholder for a table that isn't there.
    for (int k = 0; k < lists; ++k) {
        QStringList t;
        QList<int> kd;
        if (!win.ReadColumnList(s, &t, &kd, older))
            return false;
        if (t.isEmpty())
            break;
        titles[k] = t;
        kinds[k] = kd;
        ++read;
    }
    for (int k = 0; k < read; ++k) {
        win.m_pModel[size_t(k)]->SetColumns(titles[k], kinds[k]);
        win.m_pFilter[size_t(k)]->SetColumnTitles(titles[k]);
    }
    // With a shared store the second view shows the same records, so it takes the columns of the
    // last list read; otherwise its titles would not fit the cells.
    if (win.m_fSharedStore && read > 0) {
        win.m_pModel[1]->SetColumns(titles[read - 1], kinds[read - 1]);
        win.m_pFilter[1]->SetColumnTitles(titles[read - 1]);
    }
    win.ResetFilterModel();
    for (PADataModel *m : win.m_pModel)
        m->RowLists(nullptr, nullptr);
    return true;
}

// ---- Section 101: records ----------------------------------------------------------------------

bool PaSectionPart::SaveRecords(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        s << qint32(kRecordsMarker);
        if (!win.m_pModel[0]) {
            s << qint64(-1);
            return true;
        }
        s << qint32(win.m_iTableCount);
        for (int t = 0; t < win.m_iTableCount; ++t) {
            PADataModel *m = win.m_pModel[size_t(t)];
            QList<int> kinds;
            m->RowLists(nullptr, &kinds);
            const int c = kinds.size();
            PARecordStore *store = m->Store();
            const qint64 d = store ? qint64(store->GetCount()) : 0;
            qint64 first = 0, last = -1;
            if (d > 0) {
                // Turns the one-based range into zero-based store positions. With 100 records, 11
                // to 20 gives 10 to 19 and a count of 10. An end of -1, or one at or beyond the
                // count, means the last record. With 10 records and a start of 50, first is 49 and
                // last is 9, and the count is held at 0.
                first = start > 0 ? start - 1 : 0;
                last = end > 0 && end < d ? end - 1 : d - 1;
            }
            // A range that starts past this table's records keeps none of them.
            const qint64 n = std::max<qint64>(0, last - first + 1);
            const int carrier = SectionMarkerCarrier(kinds);
            s << n;
            for (qint64 i = 0; i < n && !win.fCancelLoad; ++i) {
                const PAReportRecord *r = store->GetCopyAt(uint64_t(first + i));
                PAReportRecord empty;
                // The count was already written, so a record the store can't deliver is replaced
                // by an empty one; skipping it would shift everything behind it in the file.
                if (!r)
                    r = &empty;
                s << qint64(r->m_u64Time) << qint8(r->m_u8Flags);
                // A marker's text is no number: it goes into the carrier column, never as 0.
                const bool moved = c > 1 && SectionIsMarkerRow(*r) && r->m_cells[0].userType() == QMetaType::QString &&
                                   !SectionKindHoldsText(kinds[1]);
                // Starts at 1 because column 0 has no cell. A column past the record's last cell
                // still writes its presence byte, as the reader goes by the number of columns and
                // not of cells.
                for (int col = 1; col < c; ++col) {
                    QVariant v = col - 1 < PAReportRecord::kCells ? r->m_cells[col - 1] : QVariant();
                    if (moved && col == 1)
                        v = QVariant();
                    else if (moved && col == carrier && !v.isValid())
                        v = r->m_cells[0];
                    const int kind = kinds[col];
                    // An empty byte cell is an empty cell: its readers take a zero count as such.
                    if (!v.isValid() || v.isNull() || ((kind == 3 || kind == 12) && v.toByteArray().isEmpty())) {
                        s << qint8(0);
                        continue;
                    }
                    s << qint8(1);
                    // This chain and the one in the load branch must stay in step, since the
                    // stream holds nothing that tells a cell's size. A kind outside 1 to 14 writes
                    // only the presence byte, and the reader takes nothing more for it either.
                    if (kind == 2) {
                        WriteCString(s, v.toString());
                    } else if (kind == 3 || kind == 12) {
                        const QByteArray bytes = v.toByteArray();
                        // The size goes out twice: once here, and once more as the four-byte
                        // length that writeBytes puts before the data. The reader checks the first
                        // and skips the second.
                        s << qint32(bytes.size());
                        s.writeBytes(bytes.constData(), uint(bytes.size()));
                    } else if (kind == 6 || kind == 13) {
                        // These kinds keep 16 bits and are read back as signed, so -2 returns as
                        // -2; the fitting range is -32768 to 32767.
                        s << qint16(v.toLongLong());
                    } else if (kind >= 1 && kind <= 14) {
                        s << qint64(v.toLongLong());
                    }
                }
                // Spreads about 5000 progress units over the table, added every 1000 records. With
                // 10000 records each step adds 5000 * 1000 / 10000 = 500, ten times. The cap at
                // 9500 leaves the rest for the end of the file.
                if (i % 1000 == 999)
                    win.m_progress.store(int(std::min<qint64>(9500, win.m_progress.load() + kProgressRecords * 1000 / std::max<qint64>(n, 1))));
            }
            int current = -1;
            OnThreadOf(&win, [&] {
                if (win.Table(t)->currentIndex().isValid())
                    current = win.Table(t)->currentIndex().row();
            });
            // No current row, or one outside the range being written, is replaced by the first row
            // of the range.
            if (current < first || current > last)
                current = int(first);
            s << qint32(current);
        }
        return Good(s);
    }

    quint32 marker = 0;
    s >> marker;
    if (!Good(s))
        return false;
    if (marker != kRecordsOld1 && marker != kRecordsOld2 && marker != kRecordsMarker)
        return false;
    if (!win.m_pModel[0] || !win.m_pModel[1])
        return false;
    // The older formats have one table and store no count, so 1 stands unless the current marker
    // is found.
    qint32 tables = 1;
    if (marker == kRecordsMarker) {
        s >> tables;
        if (!Good(s) || tables < 0)
            return false;
    }
    const bool presence = marker > kPresenceAfter;
    // Room for the largest byte cell plus the length that writeBytes put before it. One buffer
    // serves all the cells, so none of them allocates by a size from the file before it has been
    // checked.
    std::vector<char> cell(size_t(kMaxByteCell) + 4);
    for (int t = 0; t < tables; ++t) {
        qint64 n = 0;
        s >> n;
        if (!Good(s) || n < -1)
            return false;
        if (n == -1)
            return true;
        if (t > 1)
            return false; // a window has two tables at most
        PADataModel *m = win.m_pModel[size_t(t)];
        // These kinds decide how every cell below is read, so they must be the ones the file was
        // written with. In a project file section 100 has just set them; for a swap stream they
        // are the window's present ones.
        QList<int> kinds;
        m->RowLists(nullptr, &kinds);
        const int c = kinds.size();
        const int carrier = SectionMarkerCarrier(kinds);
        PARecordStore *store = m->Store();
        cPAFWData *fw = win.m_pSession->GetFwData();
        win.ClearRecordStore(t);
        {
            // Held over the whole record loop, so that nobody who takes the same lock sees a table
            // half filled. The scope ends before the current row is read, and an early return
            // inside releases it as well.
            QMutexLocker lock(m->TableLock());
            store->Reserve(uint64_t(std::min(n, kReserveCap)));
            for (qint64 i = 0; i < n && !win.fCancelLoad; ++i) {
                PAReportRecord r;
                qint64 time = 0;
                qint8 flags = 0;
                s >> time >> flags;
                if (!Good(s))
                    return false;
                r.m_u64Time = uint64_t(time);
                r.m_u8Flags = uint8_t(flags);
                r.m_u8Table = uint8_t(t);
                // The store's count before the append is the position this record will get: the
                // first record of an emptied store marks 0. The mark must therefore be added ahead
                // of Append.
                if ((r.m_u8Flags & PAReportRecord::kTriggerMark) && fw)
                    fw->AddTriggerMark(uint32_t(store->GetCount()));
                for (int col = 1; col < c; ++col) {
                    if (presence) {
                        qint8 present = 0;
                        s >> present;
                        if (!Good(s))
                            return false;
                        if (!present)
                            continue;
                    }
                    const int kind = kinds[col];
                    QVariant v;
                    if (kind == 2) {
                        QString text;
                        if (!ReadCString(s, &text))
                            return false;
                        v = text;
                    } else if (kind == 3 || kind == 12) {
                        qint32 u = 0;
                        s >> u;
                        if (!Good(s) || u < 0 || u > kMaxByteCell)
                            return false;
                        if (u != 0) {
                            // Takes the inner length and the data in one read. For a cell of 5
                            // bytes 9 are read, and the last 5 become the value. The size was
                            // checked just before, so the read stays inside the buffer.
                            if (s.readRawData(cell.data(), u + 4) != u + 4)
                                return false;
                            v = QByteArray(cell.data() + 4, u);
                        }
                    } else if (kind == 6 || kind == 13) {
                        qint16 x = 0;
                        s >> x;
                        v = qlonglong(x);
                    } else if (kind == 10 && col - 1 < int(win.m_storedAsText.size()) && win.m_storedAsText[size_t(col - 1)]) {
                        QByteArray raw;
                        if (!ReadCString(s, nullptr, &raw))
                            return false;
                        v = qlonglong(win.TextCellValue(raw.constData()));
                    } else if (kind >= 1 && kind <= 14) {
                        qint64 x = 0;
                        s >> x;
                        v = qlonglong(x);
                    }
                    if (!Good(s))
                        return false;
                    // Cells of columns beyond the record's capacity are read and dropped; without
                    // reading them the next record would start in the wrong place.
                    if (col - 1 < PAReportRecord::kCells)
                        r.m_cells[col - 1] = v;
                }
                // Undoes the writer's move. A text column gives the marker back as a string, a
                // byte column as UTF-8 bytes, which is how QVariant turned the string into bytes
                // on saving. The prefix test leaves a carrier alone that holds a value of its own.
                if (carrier > 0 && SectionIsMarkerRow(r) && !r.m_cells[0].isValid()) {
                    QVariant &held = r.m_cells[carrier - 1];
                    const QString text = held.userType() == QMetaType::QString ? held.toString()
                                                                                 : QString::fromUtf8(held.toByteArray());
                    if (text.startsWith(QLatin1String("*** "))) {
                        r.m_cells[0] = text;
                        held = QVariant();
                    }
                }
                store->Append(&r);
                if (i % 1000 == 999)
                    win.m_progress.store(int(std::min<qint64>(9500, win.m_progress.load() + kProgressRecords * 1000 / std::max<qint64>(n, 1))));
            }
        }
        qint32 current = 0;
        s >> current;
        if (!Good(s))
            return false;
        // Kept until FinishFileLoad selects the row. There is one such member for the window, so
        // with two tables the value of the second replaces that of the first.
        win.m_iSavedCurrentRow = current;
        win.m_iDataLost = 0;
    }
    return true;
}

// ---- Section 102: statistics -------------------------------------------------------------------

bool PaSectionPart::SaveStatistics(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        s << qint32(kStatMarker) << qint32(win.m_iTableCount);
        win.m_fStatLoaded = false;
        for (int t = 0; t < win.m_iTableCount; ++t) {
            PAStatList empty;
            PAStatList *list = win.m_pSession->GetStatData(t);
            cProtocolStat *stat = StatOf(win.m_pSession.get(), t);
            if (stat && list) {
                // Keeps the tree from changing while it is written: each list states its length
                // first, and a node added or removed after that would make the file contradict
                // itself.
                QMutexLocker lock(&stat->Lock());
                win.SaveStatisticsList(s, true, *list, start, end);
            } else {
                win.SaveStatisticsList(s, true, list ? *list : empty, start, end);
            }
        }
        return Good(s);
    }
    quint32 marker = 0;
    s >> marker;
    if (!Good(s))
        return false;
    qint32 tables = 1;
    if (marker == kStatMarker) {
        s >> tables;
        if (!Good(s))
            return false;
    } else if (marker != kStatOld) {
        return false;
    }
    // The old trees are emptied before anything is read, so a damaged section leaves no statistics
    // of the previous data beside the new records. The oldest format has no count and clears only
    // the first table.
    for (int t = 0; t < (tables == 2 ? 2 : 1); ++t)
        if (cProtocolStat *stat = StatOf(win.m_pSession.get(), t)) {
            QMutexLocker lock(&stat->Lock());
            PAClearStatTree(*stat->Tree());
        }
    win.m_fStatLoaded = true;
    for (int t = 0; t < tables; ++t) {
        // The list is built in a local and put in place under the lock only once it is complete,
        // so the lock isn't held during file reads and no half-read tree is shown. Lists beyond
        // the second table are read to keep the position and then thrown away.
        PAStatList read;
        if (!win.ReadStatisticsList(s, read, 0)) {
            PAClearStatTree(read);
            return false;
        }
        PAStatList *list = t < 2 ? win.m_pSession->GetStatData(t) : nullptr;
        cProtocolStat *stat = t < 2 ? StatOf(win.m_pSession.get(), t) : nullptr;
        if (list && stat) {
            QMutexLocker lock(&stat->Lock());
            PAClearStatTree(*list);
            *list = read;
        } else {
            PAClearStatTree(read);
        }
    }
    return true;
}

bool PaSectionPart::SaveStatisticsList(jXDataStream &s, bool fSave, PAStatList &list, int start, int end)
{
    if (!fSave)
        return win.ReadStatisticsList(s, list, 0);
    const bool range = !(start == -1 && end == -1);
    const uint64_t rows0 = win.m_pModel[0] && win.m_pModel[0]->Store() ? win.m_pModel[0]->Store()->GetCount() : 0;
    // A range from 1 to the first table's record count covers everything. The counters are then
    // kept as they are, even where a node's number of record indices differs from its first
    // counter.
    const bool whole = start == 1 && uint64_t(std::max(end, 0)) == rows0;
    s << qint32(list.size()) << qint32(kStatNodeSize);
    for (PAStatItem &node : list) {
        QList<int32_t> records = node.records;
        int32_t txns = node.value1, bytes = node.value2;
        if (range) {
            records = win.StatisticsIndicesInRange(node.records, start, end);
            // A first counter that no longer matches the records kept is replaced, and the second
            // is set to -1 because it can't be worked out from indices. With 40 and 900, and 15 of
            // 40 records in range, the file gets 15 and -1. With all 40 in range both stay. A
            // first counter of -1 is left alone.
            if (!(whole || txns == records.size() || txns == -1)) {
                txns = records.size();
                bytes = -1;
            }
        }
        const bool hasChildren = node.children != nullptr;
        uint8_t rec[kStatNodeSize] = {};
        PutLE16(rec + 0, uint16_t(node.id));
        PutLE16(rec + 2, uint16_t(node.parentId));
        std::memcpy(rec + 4, node.szName, sizeof node.szName);
        // Ends the name inside its field whatever the node held, so it can't run on into the key.
        rec[4 + 63] = 0;
        PutLE32(rec + 68, node.key);
        PutLE32(rec + 72, uint32_t(txns));
        PutLE32(rec + 76, uint32_t(bytes));
        rec[80] = hasChildren ? 1 : 0;
        PutLE32(rec + 84, uint32_t(records.size()));
        s.writeRawData(reinterpret_cast<const char *>(rec), kStatNodeSize);
        // The indices follow their node directly, then its whole subtree, then the next sibling.
        // The reader has only the count and the children flag to go by, so this order is part of
        // the format.
        for (int32_t d : records)
            s << qint32(d);
        if (hasChildren)
            win.SaveStatisticsList(s, true, *node.children, start, end);
    }
    return Good(s);
}

bool PaSectionPart::ReadStatisticsList(jXDataStream &s, PAStatList &list, int depth)
{
    // The top list is depth 0 and depth 32 is still read, so one level more fails. The limit
    // stands before any read, which bounds the recursion whatever the children flags in the file
    // say.
    if (depth > kMaxStatDepth)
        return false;
    qint32 m = 0, size = 0;
    s >> m >> size;
    if (!Good(s) || m < 0)
        return false;
    // Node records shorter than the oldest layout's fields, or of the undefined sizes just below
    // the current one, are no layout any writer used.
    if (m > 0 && (size < 48 || (size >= 89 && size <= 91)))
        return false;
    for (qint32 k = 0; k < m; ++k) {
        // Eight bytes more than the current node, zeroed for each one. The sizes that pass the
        // test above and are read in full are at most 88, so they fit, and fields a shorter layout
        // lacks read as zero.
        uint8_t rec[kStatNodeSize + 8] = {};
        PAStatItem node;
        bool children = false;
        uint32_t recordCount = 0;
        // The file's node size picks the layout. From 92 on the known 92 bytes are read and the
        // rest is skipped in pieces, so nodes that grew remain readable. Sizes 81 to 88 have the
        // same fields up to byte 79 but no record indices. Sizes 48 to 80 are the oldest layout,
        // read further down.
        if (size >= kStatNodeSize) {
            if (s.readRawData(reinterpret_cast<char *>(rec), kStatNodeSize) != kStatNodeSize)
                return false;
            for (qint64 skip = qint64(size) - kStatNodeSize; skip > 0;) {
                char junk[256];
                const int step = int(std::min<qint64>(skip, sizeof junk));
                if (s.readRawData(junk, step) != step)
                    return false;
                skip -= step;
            }
            children = rec[80] != 0;
            recordCount = LE32(rec + 84);
        } else if (size > 80) {
            if (s.readRawData(reinterpret_cast<char *>(rec), size) != size)
                return false;
            // In these sizes any byte other than zero from 80 on says that a child list follows.
            for (int i = 80; i < size; ++i)
                children = children || rec[i] != 0;
        }
        if (size > 80) {
            node.id = int16_t(LE16(rec));
            node.parentId = int16_t(LE16(rec + 2));
            std::memcpy(node.szName, rec + 4, 63);
            node.szName[63] = 0;
            node.key = LE32(rec + 68);
            node.value1 = int32_t(LE32(rec + 72));
            node.value2 = int32_t(LE32(rec + 76));
        } else {
            // The oldest layout: a short name, the counters from byte 28.
            if (s.readRawData(reinterpret_cast<char *>(rec), size) != size)
                return false;
            node.id = int16_t(LE16(rec));
            node.parentId = int16_t(LE16(rec + 2));
            std::memcpy(node.szName, rec + 4, 24);
            node.szName[23] = 0;
            node.key = LE32(rec + 28);
            node.value1 = int32_t(LE32(rec + 32));
            node.value2 = int32_t(LE32(rec + 36));
            children = LE32(rec + 40) != 0 || LE32(rec + 44) != 0;
        }
        for (uint32_t i = 0; i < recordCount; ++i) {
            qint32 d = 0;
            s >> d;
            if (!Good(s)) {
                // The unfinished node is still added to the list, so that the caller can clear
                // everything read so far with PAClearStatTree. The child branch below adds its
                // node before it checks the result for the same reason.
                list.append(node);
                return false;
            }
            node.records.append(d);
        }
        if (children) {
            node.children = std::make_shared<PAStatList>();
            const bool ok = win.ReadStatisticsList(s, *node.children, depth + 1);
            list.append(node);
            if (!ok)
                return false;
        } else {
            list.append(node);
        }
    }
    return true;
}

// ---- Section 108: bookmarks --------------------------------------------------------------------

bool PaSectionPart::SaveBookmarks(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kBookmarkMarker) << qint32(win.m_iTableCount);
        for (int t = 0; t < win.m_iTableCount; ++t) {
            // The number of lists per table, all bookmarks and then the filtered ones. The reader
            // steps over it and expects two.
            s << qint32(2);
            for (const PABookmarkList *list : {&win.m_pSideLists->AllBookmarks(t), &win.m_pSideLists->FilteredBookmarks(t)}) {
                s << qint32(list->size());
                for (const PABookmark &b : *list)
                    s << qint32(b.iRecord);
            }
        }
        return Good(s);
    }
    quint32 marker = 0;
    qint32 tables = 0;
    s >> marker >> tables;
    if (!Good(s) || marker != kBookmarkMarker || tables < 0)
        return false;
    // Both sets are gathered here and handed over only after the last one was read, so a section
    // that breaks off leaves the window's bookmarks as they were.
    std::array<PABookmarkList, 2> all, filtered;
    for (int t = 0; t < tables; ++t) {
        qint32 ignored = 0;
        s >> ignored;
        // The index is masked to stay within the two entries when the file claims more tables.
        // Such records are read to keep the position but not inserted, as the test on t below
        // shows. Negative record numbers are dropped too.
        for (PABookmarkList *list : {&all[size_t(t & 1)], &filtered[size_t(t & 1)]}) {
            qint32 n = 0;
            s >> n;
            if (!Good(s) || n < 0)
                return false;
            for (qint32 i = 0; i < n; ++i) {
                qint32 record = 0;
                s >> record;
                if (!Good(s))
                    return false;
                if (t < 2 && record >= 0)
                    PAInsertBookmark(*list, record);
            }
        }
    }
    win.m_pSideLists->SetBookmarkLists(all, filtered);
    return true;
}

// ---- Section 104: layout -----------------------------------------------------------------------

bool PaSectionPart::SaveLayout(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kLayoutMarker);
        QWidget *main = dynamic_cast<QWidget *>(win.MainWindow());
        // When the main window is no widget an empty array is written in place of its geometry, so
        // the state behind it stays where the reader looks for it.
        s << (main ? main->saveGeometry() : QByteArray()) << win.saveState(0);
        const QList<QDockWidget *> docks = win.FindDockWidgets();
        s << qint32(docks.size());
        for (QDockWidget *d : docks)
            s << qint32(d->width()) << qint32(d->height()) << qint32(d->x()) << qint32(d->y()) << d->objectName();
        // Navigation tree first, then statistics tree; the load fills its two width lists in that
        // order. A missing tree writes a count of zero.
        for (QTreeWidget *tree : {win.m_pUi->navTreeWidget, win.m_pUi->statTreeWidget}) {
            const int n = tree ? tree->columnCount() : 0;
            s << qint32(n);
            for (int c = 0; c < n; ++c)
                s << qint32(tree->columnWidth(c));
        }
        return Good(s);
    }
    quint32 marker = 0;
    s >> marker;
    if (!Good(s) || (marker != kLayoutOld1 && marker != kLayoutOld2 && marker != kLayoutOld3 && marker != kLayoutMarker))
        return false;
    s >> win.m_savedGeometry >> win.m_savedState;
    // Geometry from formats before the current one is read to get past it and then dropped;
    // FinishFileLoad restores only one that isn't empty.
    if (marker < kLayoutMarker)
        win.m_savedGeometry.clear();
    // The first layout format ends after the window state. The formats from 0x99331240 on add the
    // docks, and those from 0x99331245 on add the dock names and the tree column widths.
    if (marker > 0x9933123F) {
        qint32 n = 0;
        s >> n;
        if (!Good(s) || n < 0 || n > PASubWindow::kMaxDocks)
            return false;
        for (int i = 0; i < n; ++i) {
            PASubWindow::DockEntry &e = win.m_docks[size_t(i)];
            s >> e.width >> e.height >> e.x >> e.y;
            if (marker >= kLayoutOld3)
                s >> e.name;
            else
                e.name.clear();
        }
        // Entries past the count are reset, or names and sizes from an earlier file would stay
        // behind the new ones.
        for (int i = n; i < PASubWindow::kMaxDocks; ++i)
            win.m_docks[size_t(i)] = PASubWindow::DockEntry();
        win.m_iDockCount = n;
    }
    if (marker >= kLayoutOld3) {
        for (QList<int> *widths : {&win.m_navColumnWidths, &win.m_statColumnWidths}) {
            widths->clear();
            qint32 n = 0;
            s >> n;
            if (!Good(s) || n < 0)
                return false;
            for (qint32 c = 0; c < n; ++c) {
                qint32 w = 0;
                s >> w;
                if (!Good(s))
                    return false;
                widths->append(w);
            }
        }
    }
    return Good(s);
}

// ---- Section 105: view state and side lists ------------------------------------------------------

bool PaSectionPart::SaveMisc(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        const QDateTime startTime = win.m_pModel[0] ? win.m_pModel[0]->StartTime() : QDateTime();
        s << qint32(kMiscMarker) << win.m_iViewValue << win.m_strElapsedText << win.m_strSearch[0] << qint32(win.m_iSearchField[0])
          << qint64(startTime.isValid() ? startTime.toMSecsSinceEpoch() : 0) << win.m_strSearch[1]
          << qint32(win.m_iSearchField[1]) << qint32(win.m_iCurrentTable);
        return win.SaveSideLists(s, true, start, end);
    }
    quint32 v = 0;
    s >> v;
    if (!Good(s))
        return false;
    // Each newer format adds fields, and the marker tells how far to read. 0x99331243 brings the
    // first table's search but no side lists. 0x99331244 goes straight on to the side lists.
    // 0x99331245 puts the start time before them, and 0x99331246 the second search and the current
    // table as well. The tests must stay in the order in which the fields are written.
    if (v > 0x99331238)
        s >> win.m_iViewValue >> win.m_strElapsedText;
    if (v >= 0x99331243) {
        qint32 field = 0;
        s >> win.m_strSearch[0] >> field;
        win.m_iSearchField[0] = field;
    }
    if (v >= 0x99331244) {
        if (v >= 0x99331245) {
            qint64 ms = 0;
            s >> ms;
            // Zero is what saving writes when there is no valid start time, so the models then
            // keep the one they have.
            if (Good(s) && ms != 0)
                for (PADataModel *m : win.m_pModel)
                    if (m)
                        m->SetStartTime(QDateTime::fromMSecsSinceEpoch(ms));
            if (v >= 0x99331246) {
                qint32 field = 0, current = 0;
                s >> win.m_strSearch[1] >> field >> current;
                win.m_iSearchField[1] = field;
                // The second table is taken only if the window has one now; any other value means
                // the first, so the index always fits.
                if (Good(s))
                    win.m_iCurrentTable = (current == 1 && win.m_iTableCount == 2) ? 1 : 0;
            }
        }
        if (!Good(s))
            return false;
        return win.SaveSideLists(s, false, -1, -1);
    }
    return Good(s);
}

bool PaSectionPart::SaveSideLists(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        s << qint8(PASideLists::kKinds);
        const bool range = start != -1 && end != -1;
        // The bookmarks take zero-based positions, so both ends go down by one. With only one end
        // given the whole list is saved, as -1 for both says.
        win.m_pSideLists->SaveBookmarks(s, range ? start - 1 : -1, range ? end - 1 : -1);
        // A kind without a panel writes nothing and the load skips it by the same test. The two
        // sides therefore agree only if the window has panels for the same kinds when the file is
        // read.
        for (int kind = 0; kind < PASideLists::kKinds; ++kind)
            if (!win.m_pSideLists->Panels(kind).empty())
                win.m_pSideLists->Panels(kind).front()->StoreState(s, true);
        return Good(s);
    }
    qint8 k = 0;
    s >> k;
    if (!Good(s) || !win.m_pSideLists->LoadBookmarks(s))
        return false;
    // The count is a signed byte from the file, and a negative one reads no state at all.
    for (int kind = 0; kind < k && Good(s); ++kind) {
        const int panelKind = kind < PASideLists::kKinds ? kind : 0;
        const auto &panels = win.m_pSideLists->Panels(panelKind);
        if (panels.empty())
            continue;
        if (kind < PASideLists::kKinds) {
            panels.front()->StoreState(s, false);
        } else {
            // Later kinds of newer files: read past their state, keeping the first list's own.
            panels.front()->SwapSavedState(true);
            panels.front()->StoreState(s, false);
            panels.front()->SwapSavedState(false);
        }
    }
    return Good(s);
}

// ---- Section 107: graphic view -------------------------------------------------------------------

bool PaSectionPart::SaveGraphic(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kGraphicMarker);
        if (win.m_iDisplayKind != 1 || !win.m_pGraphicContainer) {
            s << qint8(0);
            return true;
        }
        s << qint8(1);
        return win.m_pGraphicContainer->Serialize(s, true);
    }
    quint32 marker = 0;
    qint8 flag = 0;
    s >> marker;
    if (!Good(s) || marker != kGraphicMarker)
        return false;
    s >> flag;
    // A flag of zero means that no chart was saved. That is a complete section, and the window's
    // display kind stays as it is.
    if (!Good(s) || flag == 0)
        return Good(s);
    // A project saved with its chart shown brings the chart back in a container of its own,
    // made on the window's thread when a busy dialog's worker reads the file.
    if (!win.m_pGraphicContainer)
        OnThreadOf(&win, [this] { win.MakeGraphicContainer(); });
    // Set only once a container is there, since FinishFileLoad needs both before it binds the
    // chart in place of the tables.
    win.m_iDisplayKind = 1;
    return win.m_pGraphicContainer->Serialize(s, false);
}

// ---- Settings after a load ----------------------------------------------------------------------

void PaSectionPart::ApplyLoadedSettings()
{
    if (!win.m_pSettings)
        return;
    win.StartWorkThread();
    const uint32_t id = uint32_t(win.ProtocolId());
    if (const uint8_t *stored = win.m_pSettings->FindParamBlock(id)) {
        // The session must be the one for this protocol before it takes the stored block; Create
        // is left out when it already is.
        if (win.m_pSession->ProtocolId() != id)
            win.m_pSession->Create(id);
        win.m_pSession->SetParamBlock(stored);
        // The block is read back from the session rather than used as stored, so what is changed
        // below and returned to the settings is the session's own form of it.
        std::vector<uint8_t> block(PAProtocolSettingsSet::kMaxBlockSize, 0);
        const int n = win.m_pSession->GetParamBlock(block.data(), int(block.size()));
        // A shorter block doesn't reach the fields used here, so the memory limit and the
        // operating mode are left alone.
        if (n >= MS::kBytesNeeded) {
            // The project's memory limit, or the limit on at 50 % when it stored none.
            const int percent = MS::Int(block.data(), MS::kPCRamLimitPercent);
            if (percent != 0) {
                if (auto *main = dynamic_cast<MainWindowDoor *>(win.MainWindow()))
                    main->SetMemoryLimitPercent(percent);
            } else {
                // The default is written into the copy only; it reaches the settings through
                // StoreParamBlock below.
                MS::SetFlag(block.data(), MS::kPCRamLimit, true);
                MS::SetInt(block.data(), MS::kPCRamLimitPercent, 50);
            }
            win.m_iOperatingMode = MS::OperatingMode(block.data());
        }
        if (n > 0)
            win.m_pSettings->StoreParamBlock(id, block.data(), n);
    }
    win.RestoreStatisticsCopies();
    win.m_fFillingSearchFields = false;
}

// The counterpart of StoreStatisticsCopies: one copies the trees from the settings into the
// session, the other puts them back after a load. Tables without a list or a statistics object are
// passed over.
void PaSectionPart::RestoreStatisticsCopies()
{
    if (!win.m_pSettings)
        return;
    for (int t = 0; t < win.m_iTableCount; ++t) {
        PAStatList *list = win.m_pSession->GetStatData(t);
        cProtocolStat *stat = StatOf(win.m_pSession.get(), t);
        if (!list || !stat)
            continue;
        QMutexLocker lock(&stat->Lock());
        win.m_pSettings->RestoreStatTree(uint32_t(win.ProtocolId()), list, t);
    }
}

void PaSectionPart::StoreStatisticsCopies()
{
    if (!win.m_pSettings)
        return;
    for (int t = 0; t < win.m_iTableCount; ++t)
        if (PAStatList *list = win.m_pSession->GetStatData(t))
            win.m_pSettings->StoreStatTree(uint32_t(win.ProtocolId()), list, t);
}

// ---- Finishing a load ----------------------------------------------------------------------------

bool PaSectionPart::FinishFileLoad()
{
    // The flag is set by a load that went through and cleared before this method returns, so the
    // steps below run once for each load and a second call does nothing.
    if (!win.m_fLoaded)
        return false;
    win.ForceStopDecode();
    if (win.GetFileName().isEmpty()) {
        win.m_fLoaded = false;
        win.SetPcapButton();
        return false;
    }
    if (win.m_pWaveArea)
        win.m_pWaveArea->ReloadDisplay(true);
    if (win.m_iDisplayKind == 1 && win.m_pGraphicContainer) {
        // (SetModel would empty the record stores the load just filled.)
        win.ResetFilterModel();
        // The views and series the project's chart section brought, before the module binds them.
        win.m_pGraphicContainer->ApplyLoadedData();
        win.m_pSession->AttachChart(win.m_pGraphicContainer);
    } else {
        // Puts back the models that PrepareFileProcess took away, now that the stores are filled.
        for (int t = 0; t < 2; ++t)
            win.Table(t)->setModel(win.m_pFilter[size_t(t)]);
    }
    // LoadFromStream held back this rebuild while the sections changed the table count. It must
    // come before the record lists are updated and before the dock state is restored, which lays
    // out the lists made here.
    win.RebuildSideLists();
    win.SetModelConnect();
    win.m_fRefreshEnabled = true;
    if (win.m_pModel[0]) {
        win.RefreshTables();
        win.m_pSideLists->UpdateRecordLists();
    }
    win.m_pCursorMeas->ApplyReadSettings();
    win.ReapplyFilterState();
    emit win.sig_FinishLoad();
    // The settings now get the statistics that came with the file, so a later ApplyLoadedSettings
    // restores these and not the earlier ones.
    win.StoreStatisticsCopies();
    if (win.m_pToolBar)
        win.m_pToolBar->SetSearchState(win.m_strSearch[size_t(win.m_iCurrentTable & 1)], win.m_iSearchField[size_t(win.m_iCurrentTable & 1)]);
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        win.m_pSideLists->ResetRecordLists(kind);
    win.WakeWorkThread(0);
    for (int t = 0; t < win.m_iTableCount; ++t) {
        PAFilterModel *f = win.m_pFilter[size_t(t)];
        if (!f || f->rowCount() == 0)
            continue;
        // The saved row may not exist in this table, or a filter may hide rows. With 100 rows
        // shown, 5000 becomes 99, and a negative value becomes 0. An empty table was passed over
        // above, so the upper bound is never below zero.
        const int row = std::max(0, std::min(win.m_iSavedCurrentRow, f->rowCount() - 1));
        win.Table(t)->setCurrentIndex(f->index(row, 0));
    }
    if (win.m_iDockCount != 0) {
        if (!win.m_savedGeometry.isEmpty())
            win.restoreGeometry(win.m_savedGeometry);
        win.restoreState(win.m_savedState, 0);
        // The rebuilt side lists and the restored state are laid out first, so that the sizes
        // compared below are the ones the window will show.
        if (win.layout())
            win.layout()->activate();
        const QList<QDockWidget *> docks = win.FindDockWidgets();
        // Stops at the first entry without a name, so files that stored none keep the sizes from
        // the restored state.
        for (int i = 0; i < win.m_iDockCount && !win.m_docks[size_t(i)].name.isEmpty(); ++i) {
            const PASubWindow::DockEntry &e = win.m_docks[size_t(i)];
            for (QDockWidget *d : docks) {
                if (d->objectName() != e.name)
                    continue;
                if (e.width >= 0) {
                    // A dock is pushed to its saved size by a limit on one side. At 250 wide with
                    // 300 saved, the minimum of 300 widens it; at 400 wide, the maximum of 300
                    // narrows it. The limits would hold the dock fixed, so on_UpdateDockWidgetGeo
                    // lifts them later. Height works the same way.
                    if (d->width() < e.width)
                        d->setMinimumWidth(e.width);
                    else
                        d->setMaximumWidth(e.width);
                }
                if (e.height >= 0) {
                    if (d->height() < e.height)
                        d->setMinimumHeight(e.height);
                    else
                        d->setMaximumHeight(e.height);
                }
            }
        }
        // Zero arms the release: the next call of on_UpdateDockWidgetGeo frees the docks. This is
        // set after the limits so that the release can't come before them.
        win.m_iDockCountdown = 0;
    }
    for (int c = 0; c < win.m_navColumnWidths.size() && win.m_pUi->navTreeWidget; ++c)
        win.m_pUi->navTreeWidget->setColumnWidth(c, win.m_navColumnWidths[c]);
    for (int c = 0; c < win.m_statColumnWidths.size() && win.m_pUi->statTreeWidget; ++c)
        win.m_pUi->statTreeWidget->setColumnWidth(c, win.m_statColumnWidths[c]);
    win.m_fLoaded = false;
    win.SetPcapButton();
    return true;
}

void PaSectionPart::on_UpdateDockWidgetGeo()
{
    // The countdown frees the docks on the call that finds it at 0 and then goes to -1, where
    // further calls do nothing. From 2, two calls only count down and the third frees them.
    // Without the resting value of -1 every call would reset limits set elsewhere.
    if (win.m_iDockCountdown == 0)
        for (QDockWidget *d : win.FindDockWidgets()) {
            d->setMinimumSize(0, 0);
            d->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    if (win.m_iDockCountdown >= 0)
        --win.m_iDockCountdown;
}
