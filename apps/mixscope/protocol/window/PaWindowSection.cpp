// The protocol-analyser window's section of project files, of its swap file and of settings
// files: the framing, the dispatcher, the data sections (columns, records, statistics,
// bookmarks), the view sections (layout, view state with the side lists, cursor measurement,
// graphic view) and what a load rebuilds once every window of the file was read.
//
// Every reader here takes its counts from the file: none of them reserves or recurses on a
// count alone, and each loop ends as soon as the stream runs dry, so a damaged file fails its
// section instead of taking the program's memory.

#include "apps/mixscope/protocol/window/PASubWindow.h"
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

constexpr quint32 kColumnsMarker = 0x99331249, kColumnsOld1 = 0x99331234, kColumnsOld2 = 0x99331246;
constexpr quint32 kRecordsMarker = 0x99331248, kRecordsOld1 = 0x99331235, kRecordsOld2 = 0x99331238;
constexpr quint32 kStatMarker = 0x99331247, kStatOld = 0x99331236;
constexpr quint32 kBookmarkMarker = 0x99331250;
constexpr quint32 kLayoutMarker = 0x99331252, kLayoutOld1 = 0x99331237, kLayoutOld2 = 0x99331240,
                  kLayoutOld3 = 0x99331245;
constexpr quint32 kMiscMarker = 0x99331246;
constexpr quint32 kPresenceAfter = 0x99331237; // record sections above it mark each cell
constexpr quint32 kCursorMarker = 0x99331241;
constexpr quint32 kGraphicMarker = 0x99331242;
constexpr qint32 kEndTag = 1000;
constexpr int kStatNodeSize = 92;
constexpr int kMaxByteCell = 65536;
constexpr int kProgressRecords = 5000;
// The count of a record section is the file's claim: only a first chunk's worth is reserved
// (the chunked store grows as records are read), so a damaged count costs no memory.
constexpr qint64 kReserveCap = 1024;
// Statistics children nest a few levels in every module; deeper nesting is a damaged file.
constexpr int kMaxStatDepth = 32;

bool Good(const jXDataStream &s) { return s.status() == jXDataStream::Ok; }

void WriteCString(jXDataStream &s, const QString &text)
{
    // Latin-1: a character above 255 becomes '?'.
    const QByteArray bytes = text.toLatin1();
    s << bytes.constData();
}

bool ReadCString(jXDataStream &s, QString *text, QByteArray *raw = nullptr)
{
    char *p = nullptr;
    s >> p;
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

bool SectionIsMarkerRow(const PAReportRecord &r)
{
    return r.m_u64Time == PAReportRecord::kNoTime && r.m_u8Flags == kMarkerRowFlags;
}

bool SectionKindHoldsText(int kind) { return kind == 2 || kind == 3 || kind == 12; }

// The column that carries a marker row's text in the file, or -1 when the text stays in its
// own column (or the table has no column that can hold it).
int SectionMarkerCarrier(const QList<int> &kinds)
{
    if (kinds.size() < 2 || SectionKindHoldsText(kinds[1]))
        return -1;
    const int last = std::min<int>(kinds.size(), PAReportRecord::kCells + 1);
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

void PASubWindow::SetProgress(int value)
{
    if (m_progress.load() == value)
        return;
    m_progress.store(value);
    QCoreApplication::processEvents();
}

void PASubWindow::PrepareFileProcess()
{
    if (m_iDisplayKind == 1)
        return;
    for (int t = 0; t < 2; ++t)
        Table(t)->setModel(nullptr);
    QCoreApplication::processEvents();
}

qint64 PASubWindow::TextCellValue(const char *text)
{
    if (!text)
        return 0;
    if (std::strcmp(text, "true") == 0)
        return 1;
    if (std::strcmp(text, "false") == 0)
        return 0;
    return QByteArray(text).trimmed().toLongLong();
}

QList<int32_t> PASubWindow::StatisticsIndicesInRange(const QList<int32_t> &indices, int start, int end)
{
    QList<int32_t> kept;
    for (int32_t d : indices)
        if (qint64(start) <= qint64(d) + 1 && qint64(d) + 1 <= qint64(end))
            kept.append(d - start + 1);
    return kept;
}

QList<QDockWidget *> PASubWindow::FindDockWidgets() const
{
    // By name, so that a window writes its docks in the same order however they were made.
    QList<QDockWidget *> docks = findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(docks.begin(), docks.end(),
                     [](const QDockWidget *a, const QDockWidget *b) { return a->objectName() < b->objectName(); });
    return docks;
}

// ---- The window section ------------------------------------------------------------------------

bool PASubWindow::SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int start, int end, char *errorText)
{
    jXDataStream &s = *stream;
    s << qint32(m_iWindowTag);
    m_progress.store(0);
    if (fSwap) {
        s << qint32(101);
        SaveRecords(s, true, -1, -1);
        s << qint32(102) << qint32(kStatMarker) << qint32(m_iTableCount);
        m_fStatLoaded = false;
        for (int t = 0; t < m_iTableCount; ++t) {
            PAStatList empty;
            PAStatList *list = m_pSession->GetStatData(t);
            SaveStatisticsList(s, true, list ? *list : empty, -1, -1);
        }
        s << qint32(108);
        SaveBookmarks(s, true);
        s << qint32(103);
        if (m_pWaveArea)
            m_pWaveArea->SaveRawData(stream, fRelease, &m_progress, false);
        s << qint32(kEndTag);
        // The records are let go by the swap itself, once the file is known to hold them.
    } else {
        if (start > 0 && end > 0 && start > end)
            std::swap(start, end);
        const int sRow = start > 0 ? start - 1 : 0;
        const int eRow = end > 0 ? end - 1 : end;
        qulonglong fromTs = ~0ull, toTs = ~0ull;
        OnThreadOf(this, [&] {
            if (!m_pFilter[0])
                return;
            const int rows = m_pFilter[0]->rowCount();
            if (sRow > 0 && sRow < rows)
                fromTs = m_pFilter[0]->index(sRow, 0).data(257).toULongLong();
            if (eRow >= 0 && eRow < rows - 1)
                toTs = m_pFilter[0]->index(eRow, 0).data(257).toULongLong();
        });
        m_progress += 500;
        if (m_pSettings) {
            m_pSettings->Save(s);
            m_progress += 500;
            s << qint32(100);
            SaveColumns(s, true);
            m_progress += 500;
            s << qint32(101);
            SaveRecords(s, true, start, end);
            s << qint32(107);
            OnThreadOf(this, [&] { SaveGraphic(s, true); });
            m_progress += 500;
            s << qint32(102);
            SaveStatistics(s, true, start, end);
            m_progress += 500;
            s << qint32(108);
            SaveBookmarks(s, true);
            m_progress += 500;
            s << qint32(103);
            if (m_pWaveArea)
                m_pWaveArea->onSaveLAW(stream, false, &m_progress, fromTs, toTs, 0, nullptr);
            m_progress += 500;
            s << qint32(104);
            OnThreadOf(this, [&] { SaveLayout(s, true); });
            m_progress += 500;
            s << qint32(105);
            SaveMisc(s, true, start, end);
            QCoreApplication::processEvents();
            m_progress += 500;
            s << qint32(106) << qint32(kCursorMarker);
            m_pCursorMeas->WriteSettings(stream);
            s << qint32(kEndTag);
        }
    }
    for (PADataModel *m : m_pModel)
        if (m && m->Store())
            m->Store()->ReleaseReader();
    m_progress.store(9500);
    // A device that refused bytes (a full disk) is a failed save, never a finished one.
    if (s.status() != jXDataStream::Ok) {
        if (errorText)
            qstrncpy(errorText, "The window's data could not be written.", 256);
        return false;
    }
    return true;
}

bool PASubWindow::SaveSettings(jXDataStream *stream)
{
    jXDataStream &s = *stream;
    s << qint32(m_iWindowTag);
    if (!m_pSettings)
        return true;
    m_pSettings->Save(s);
    s << qint32(100);
    SaveColumns(s, true);
    s << qint32(104);
    OnThreadOf(this, [&] { SaveLayout(s, true); });
    s << qint32(106) << qint32(kCursorMarker);
    m_pCursorMeas->WriteSettings(stream);
    s << qint32(kEndTag);
    return Good(s);
}

bool PASubWindow::LoadFromStream(jXDataStream *stream, bool fSwap)
{
    jXDataStream &s = *stream;
    fCancelLoad = false;
    if (s.atEnd())
        return false;
    qint32 tag = 0;
    s >> tag;
    if (!Good(s) || (tag != kWindowTag && tag != kOldWindowTag && tag != kLoggerWindowTag))
        return false;
    if (tag == kOldWindowTag)
        m_fOlderSections = true;
    m_fLoaded = true;
    m_progress.store(0);
    if (tag == kLoggerWindowTag && !fSwap) {
        const bool read = LoadLoggerFile(stream);
        m_fLoaded = read && !fCancelLoad;
        if (m_pModel[0])
            m_pModel[0]->ClearRowCount();
        return read;
    }
    if (fSwap) {
        OnThreadOf(this, [this] { ApplyLoadedSettings(); });
        for (int pass = 0; Good(s) && !s.atEnd(); ++pass) {
            if (m_progress.load() < 9500)
                m_progress += 500;
            if (pass % 10 == 9)
                QCoreApplication::processEvents();
            qint32 section = 0;
            s >> section;
            if (!Good(s) || section == kEndTag)
                break;
            bool ok = true;
            if (section == 101)
                ok = SaveRecords(s, false, -1, -1);
            else if (section == 102)
                ok = SaveStatistics(s, false, -1, -1);
            else if (section == 103)
                ok = m_pWaveArea && m_pWaveArea->LoadRawData(stream, &m_progress);
            else if (section == 108)
                OnThreadOf(this, [&] { ok = SaveBookmarks(s, false); });
            else
                ok = false;
            if (!ok)
                break;
        }
        m_iDockCount = 0;
    } else if (m_pSettings) {
        if (!m_pSettings->Load(s)) {
            m_fLoaded = false;
            return false;
        }
        OnThreadOf(this, [this] { ApplyLoadedSettings(); });
        while (!fCancelLoad && Good(s) && !s.atEnd()) {
            if (m_progress.load() < 9500)
                m_progress += 900;
            qint32 section = 0;
            s >> section;
            if (!Good(s))
                break;
            if (section == 100) {
                OnThreadOf(this, [&] { SaveColumns(s, false); });
            } else if (section == 101) {
                if (!SaveRecords(s, false, -1, -1))
                    fCancelLoad = true;
            } else if (section == 102) {
                SaveStatistics(s, false, -1, -1);
            } else if (section == 103) {
                if (!m_pWaveArea || !m_pWaveArea->onLoadLAW(stream, &m_progress, &fCancelLoad))
                    break;
                if (!fCancelLoad) {
                    m_pWaveArea->WaitDataIdle();
                    m_pWaveArea->ClearBusy();
                }
            } else if (section == 104) {
                SaveLayout(s, false);
            } else if (section == 105) {
                OnThreadOf(this, [&] { SaveMisc(s, false, -1, -1); });
            } else if (section == 106) {
                quint32 marker = 0;
                s >> marker;
                // The rows take what was read when the load finishes.
                if (Good(s) && marker == kCursorMarker)
                    m_pCursorMeas->ReadSettings(stream);
            } else if (section == 107) {
                OnThreadOf(this, [&] { SaveGraphic(s, false); });
            } else if (section == 108) {
                OnThreadOf(this, [&] { SaveBookmarks(s, false); });
            } else {
                break; // the end tag, or a section this window does not know
            }
        }
    }
    m_progress.store(9500);
    m_fLoaded = !fCancelLoad;
    if (m_pModel[0])
        m_pModel[0]->ClearRowCount();
    return !fCancelLoad;
}

// ---- Section 100: columns ----------------------------------------------------------------------

bool PASubWindow::ReadColumnList(jXDataStream &s, QStringList *titles, QList<int> *kinds, bool older)
{
    qint8 n = 0;
    s >> n;
    if (!Good(s))
        return false;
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
        if (older && kind == 2 && c > 0 && c - 1 < int(m_storedAsText.size()) &&
            m_pSession->ColumnValueType(c, false) == 10) {
            kind = 10;
            m_storedAsText[size_t(c - 1)] = true;
        }
        titles->append(title);
        kinds->append(kind);
    }
    return true;
}

bool PASubWindow::SaveColumns(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kColumnsMarker);
        if (!m_pModel[0]) {
            s << qint8(0);
            return true;
        }
        s << qint8(m_fSharedStore ? 1 : 0);
        for (int t = 0; t < 2; ++t) {
            if (t == 1 && !(m_pModel[1] && m_iTableCount == 2)) {
                s << qint8(0);
                break;
            }
            QStringList titles;
            QList<int> kinds;
            m_pModel[size_t(t)]->RowLists(&titles, &kinds);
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
    if (!Good(s) || !m_pModel[0] || !m_pModel[1])
        return false;
    int lists = 2;
    // One table shares the first store with the second view; the count rebuilds the models.
    if (marker == kColumnsOld1) {
        SetTableCount(1);
        lists = 1;
    } else if (marker == kColumnsOld2 || marker == kColumnsMarker) {
        qint8 single = 0;
        s >> single;
        if (!Good(s))
            return false;
        SetTableCount(single ? 1 : 2);
    } else {
        return false;
    }
    const bool older = marker < kColumnsMarker;
    m_storedAsText.fill(false);
    QStringList titles[2];
    QList<int> kinds[2];
    int read = 0;
    for (int k = 0; k < lists; ++k) {
        QStringList t;
        QList<int> kd;
        if (!ReadColumnList(s, &t, &kd, older))
            return false;
        if (t.isEmpty())
            break;
        titles[k] = t;
        kinds[k] = kd;
        ++read;
    }
    for (int k = 0; k < read; ++k) {
        m_pModel[size_t(k)]->SetColumns(titles[k], kinds[k]);
        m_pFilter[size_t(k)]->SetColumnTitles(titles[k]);
    }
    if (m_fSharedStore && read > 0) {
        m_pModel[1]->SetColumns(titles[read - 1], kinds[read - 1]);
        m_pFilter[1]->SetColumnTitles(titles[read - 1]);
    }
    ResetFilterModel();
    for (PADataModel *m : m_pModel)
        m->RowLists(nullptr, nullptr);
    return true;
}

// ---- Section 101: records ----------------------------------------------------------------------

bool PASubWindow::SaveRecords(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        s << qint32(kRecordsMarker);
        if (!m_pModel[0]) {
            s << qint64(-1);
            return true;
        }
        s << qint32(m_iTableCount);
        for (int t = 0; t < m_iTableCount; ++t) {
            PADataModel *m = m_pModel[size_t(t)];
            QList<int> kinds;
            m->RowLists(nullptr, &kinds);
            const int c = kinds.size();
            PARecordStore *store = m->Store();
            const qint64 d = store ? qint64(store->GetCount()) : 0;
            qint64 first = 0, last = -1;
            if (d > 0) {
                first = start > 0 ? start - 1 : 0;
                last = end > 0 && end < d ? end - 1 : d - 1;
            }
            // A range that starts past this table's records keeps none of them.
            const qint64 n = std::max<qint64>(0, last - first + 1);
            const int carrier = SectionMarkerCarrier(kinds);
            s << n;
            for (qint64 i = 0; i < n && !fCancelLoad; ++i) {
                const PAReportRecord *r = store->GetCopyAt(uint64_t(first + i));
                PAReportRecord empty;
                if (!r)
                    r = &empty;
                s << qint64(r->m_u64Time) << qint8(r->m_u8Flags);
                // A marker's text is no number: it goes into the carrier column, never as 0.
                const bool moved = c > 1 && SectionIsMarkerRow(*r) && r->m_cells[0].userType() == QMetaType::QString &&
                                   !SectionKindHoldsText(kinds[1]);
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
                    if (kind == 2) {
                        WriteCString(s, v.toString());
                    } else if (kind == 3 || kind == 12) {
                        const QByteArray bytes = v.toByteArray();
                        s << qint32(bytes.size());
                        s.writeBytes(bytes.constData(), uint(bytes.size()));
                    } else if (kind == 6 || kind == 13) {
                        s << qint16(v.toLongLong());
                    } else if (kind >= 1 && kind <= 14) {
                        s << qint64(v.toLongLong());
                    }
                }
                if (i % 1000 == 999)
                    m_progress.store(int(std::min<qint64>(9500, m_progress.load() + kProgressRecords * 1000 / std::max<qint64>(n, 1))));
            }
            int current = -1;
            OnThreadOf(this, [&] {
                if (Table(t)->currentIndex().isValid())
                    current = Table(t)->currentIndex().row();
            });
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
    if (!m_pModel[0] || !m_pModel[1])
        return false;
    qint32 tables = 1;
    if (marker == kRecordsMarker) {
        s >> tables;
        if (!Good(s) || tables < 0)
            return false;
    }
    const bool presence = marker > kPresenceAfter;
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
        PADataModel *m = m_pModel[size_t(t)];
        QList<int> kinds;
        m->RowLists(nullptr, &kinds);
        const int c = kinds.size();
        const int carrier = SectionMarkerCarrier(kinds);
        PARecordStore *store = m->Store();
        cPAFWData *fw = m_pSession->GetFwData();
        {
            QMutexLocker lock(m->TableLock());
            store->Clear();
            store->Reserve(uint64_t(std::min(n, kReserveCap)));
            for (qint64 i = 0; i < n && !fCancelLoad; ++i) {
                PAReportRecord r;
                qint64 time = 0;
                qint8 flags = 0;
                s >> time >> flags;
                if (!Good(s))
                    return false;
                r.m_u64Time = uint64_t(time);
                r.m_u8Flags = uint8_t(flags);
                r.m_u8Table = uint8_t(t);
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
                            if (s.readRawData(cell.data(), u + 4) != u + 4)
                                return false;
                            v = QByteArray(cell.data() + 4, u);
                        }
                    } else if (kind == 6 || kind == 13) {
                        qint16 x = 0;
                        s >> x;
                        v = qlonglong(x);
                    } else if (kind == 10 && col - 1 < int(m_storedAsText.size()) && m_storedAsText[size_t(col - 1)]) {
                        QByteArray raw;
                        if (!ReadCString(s, nullptr, &raw))
                            return false;
                        v = qlonglong(TextCellValue(raw.constData()));
                    } else if (kind >= 1 && kind <= 14) {
                        qint64 x = 0;
                        s >> x;
                        v = qlonglong(x);
                    }
                    if (!Good(s))
                        return false;
                    if (col - 1 < PAReportRecord::kCells)
                        r.m_cells[col - 1] = v;
                }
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
                    m_progress.store(int(std::min<qint64>(9500, m_progress.load() + kProgressRecords * 1000 / std::max<qint64>(n, 1))));
            }
        }
        qint32 current = 0;
        s >> current;
        if (!Good(s))
            return false;
        m_iSavedCurrentRow = current;
        m_iDataLost = 0;
    }
    return true;
}

// ---- Section 102: statistics -------------------------------------------------------------------

bool PASubWindow::SaveStatistics(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        s << qint32(kStatMarker) << qint32(m_iTableCount);
        m_fStatLoaded = false;
        for (int t = 0; t < m_iTableCount; ++t) {
            PAStatList empty;
            PAStatList *list = m_pSession->GetStatData(t);
            cProtocolStat *stat = StatOf(m_pSession.get(), t);
            if (stat && list) {
                QMutexLocker lock(&stat->Lock());
                SaveStatisticsList(s, true, *list, start, end);
            } else {
                SaveStatisticsList(s, true, list ? *list : empty, start, end);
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
    for (int t = 0; t < (tables == 2 ? 2 : 1); ++t)
        if (cProtocolStat *stat = StatOf(m_pSession.get(), t)) {
            QMutexLocker lock(&stat->Lock());
            PAClearStatTree(*stat->Tree());
        }
    m_fStatLoaded = true;
    for (int t = 0; t < tables; ++t) {
        PAStatList read;
        if (!ReadStatisticsList(s, read, 0)) {
            PAClearStatTree(read);
            return false;
        }
        PAStatList *list = t < 2 ? m_pSession->GetStatData(t) : nullptr;
        cProtocolStat *stat = t < 2 ? StatOf(m_pSession.get(), t) : nullptr;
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

bool PASubWindow::SaveStatisticsList(jXDataStream &s, bool fSave, PAStatList &list, int start, int end)
{
    if (!fSave)
        return ReadStatisticsList(s, list, 0);
    const bool range = !(start == -1 && end == -1);
    const uint64_t rows0 = m_pModel[0] && m_pModel[0]->Store() ? m_pModel[0]->Store()->GetCount() : 0;
    const bool whole = start == 1 && uint64_t(std::max(end, 0)) == rows0;
    s << qint32(list.size()) << qint32(kStatNodeSize);
    for (PAStatItem &node : list) {
        QList<int32_t> records = node.records;
        int32_t txns = node.value1, bytes = node.value2;
        if (range) {
            records = StatisticsIndicesInRange(node.records, start, end);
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
        rec[4 + 63] = 0;
        PutLE32(rec + 68, node.key);
        PutLE32(rec + 72, uint32_t(txns));
        PutLE32(rec + 76, uint32_t(bytes));
        rec[80] = hasChildren ? 1 : 0;
        PutLE32(rec + 84, uint32_t(records.size()));
        s.writeRawData(reinterpret_cast<const char *>(rec), kStatNodeSize);
        for (int32_t d : records)
            s << qint32(d);
        if (hasChildren)
            SaveStatisticsList(s, true, *node.children, start, end);
    }
    return Good(s);
}

bool PASubWindow::ReadStatisticsList(jXDataStream &s, PAStatList &list, int depth)
{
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
        uint8_t rec[kStatNodeSize + 8] = {};
        PAStatItem node;
        bool children = false;
        uint32_t recordCount = 0;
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
                list.append(node);
                return false;
            }
            node.records.append(d);
        }
        if (children) {
            node.children = std::make_shared<PAStatList>();
            const bool ok = ReadStatisticsList(s, *node.children, depth + 1);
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

bool PASubWindow::SaveBookmarks(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kBookmarkMarker) << qint32(m_iTableCount);
        for (int t = 0; t < m_iTableCount; ++t) {
            s << qint32(2);
            for (const PABookmarkList *list : {&m_pSideLists->AllBookmarks(t), &m_pSideLists->FilteredBookmarks(t)}) {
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
    std::array<PABookmarkList, 2> all, filtered;
    for (int t = 0; t < tables; ++t) {
        qint32 ignored = 0;
        s >> ignored;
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
    m_pSideLists->SetBookmarkLists(all, filtered);
    return true;
}

// ---- Section 104: layout -----------------------------------------------------------------------

bool PASubWindow::SaveLayout(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kLayoutMarker);
        QWidget *main = dynamic_cast<QWidget *>(MainWindow());
        s << (main ? main->saveGeometry() : QByteArray()) << saveState(0);
        const QList<QDockWidget *> docks = FindDockWidgets();
        s << qint32(docks.size());
        for (QDockWidget *d : docks)
            s << qint32(d->width()) << qint32(d->height()) << qint32(d->x()) << qint32(d->y()) << d->objectName();
        for (QTreeWidget *tree : {m_pUi->navTreeWidget, m_pUi->statTreeWidget}) {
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
    s >> m_savedGeometry >> m_savedState;
    if (marker < kLayoutMarker)
        m_savedGeometry.clear();
    if (marker > 0x9933123F) {
        qint32 n = 0;
        s >> n;
        if (!Good(s) || n < 0 || n > kMaxDocks)
            return false;
        for (int i = 0; i < n; ++i) {
            DockEntry &e = m_docks[size_t(i)];
            s >> e.width >> e.height >> e.x >> e.y;
            if (marker >= kLayoutOld3)
                s >> e.name;
            else
                e.name.clear();
        }
        for (int i = n; i < kMaxDocks; ++i)
            m_docks[size_t(i)] = DockEntry();
        m_iDockCount = n;
    }
    if (marker >= kLayoutOld3) {
        for (QList<int> *widths : {&m_navColumnWidths, &m_statColumnWidths}) {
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

bool PASubWindow::SaveMisc(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        const QDateTime startTime = m_pModel[0] ? m_pModel[0]->StartTime() : QDateTime();
        s << qint32(kMiscMarker) << m_iViewValue << m_strElapsedText << m_strSearch[0] << qint32(m_iSearchField[0])
          << qint64(startTime.isValid() ? startTime.toMSecsSinceEpoch() : 0) << m_strSearch[1]
          << qint32(m_iSearchField[1]) << qint32(m_iCurrentTable);
        return SaveSideLists(s, true, start, end);
    }
    quint32 v = 0;
    s >> v;
    if (!Good(s))
        return false;
    if (v > 0x99331238)
        s >> m_iViewValue >> m_strElapsedText;
    if (v >= 0x99331243) {
        qint32 field = 0;
        s >> m_strSearch[0] >> field;
        m_iSearchField[0] = field;
    }
    if (v >= 0x99331244) {
        if (v >= 0x99331245) {
            qint64 ms = 0;
            s >> ms;
            if (Good(s) && ms != 0)
                for (PADataModel *m : m_pModel)
                    if (m)
                        m->SetStartTime(QDateTime::fromMSecsSinceEpoch(ms));
            if (v >= 0x99331246) {
                qint32 field = 0, current = 0;
                s >> m_strSearch[1] >> field >> current;
                m_iSearchField[1] = field;
                if (Good(s))
                    m_iCurrentTable = (current == 1 && m_iTableCount == 2) ? 1 : 0;
            }
        }
        if (!Good(s))
            return false;
        return SaveSideLists(s, false, -1, -1);
    }
    return Good(s);
}

bool PASubWindow::SaveSideLists(jXDataStream &s, bool fSave, int start, int end)
{
    if (fSave) {
        s << qint8(PASideLists::kKinds);
        const bool range = start != -1 && end != -1;
        m_pSideLists->SaveBookmarks(s, range ? start - 1 : -1, range ? end - 1 : -1);
        for (int kind = 0; kind < PASideLists::kKinds; ++kind)
            if (!m_pSideLists->Panels(kind).empty())
                m_pSideLists->Panels(kind).front()->StoreState(s, true);
        return Good(s);
    }
    qint8 k = 0;
    s >> k;
    if (!Good(s) || !m_pSideLists->LoadBookmarks(s))
        return false;
    for (int kind = 0; kind < k && Good(s); ++kind) {
        const int panelKind = kind < PASideLists::kKinds ? kind : 0;
        const auto &panels = m_pSideLists->Panels(panelKind);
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

bool PASubWindow::SaveGraphic(jXDataStream &s, bool fSave)
{
    if (fSave) {
        s << qint32(kGraphicMarker);
        if (m_iDisplayKind != 1 || !m_pGraphicContainer) {
            s << qint8(0);
            return true;
        }
        s << qint8(1);
        return m_pGraphicContainer->Serialize(s, true);
    }
    quint32 marker = 0;
    qint8 flag = 0;
    s >> marker;
    if (!Good(s) || marker != kGraphicMarker)
        return false;
    s >> flag;
    if (!Good(s) || flag == 0)
        return Good(s);
    // A project saved with its chart shown brings the chart back in a container of its own,
    // made on the window's thread when a busy dialog's worker reads the file.
    if (!m_pGraphicContainer)
        OnThreadOf(this, [this] { MakeGraphicContainer(); });
    m_iDisplayKind = 1;
    return m_pGraphicContainer->Serialize(s, false);
}

// ---- Settings after a load ----------------------------------------------------------------------

void PASubWindow::ApplyLoadedSettings()
{
    if (!m_pSettings)
        return;
    StartWorkThread();
    const uint32_t id = uint32_t(ProtocolId());
    if (const uint8_t *stored = m_pSettings->FindParamBlock(id)) {
        if (m_pSession->ProtocolId() != id)
            m_pSession->Create(id);
        m_pSession->SetParamBlock(stored);
        std::vector<uint8_t> block(PAProtocolSettingsSet::kMaxBlockSize, 0);
        const int n = m_pSession->GetParamBlock(block.data(), int(block.size()));
        if (n >= MS::kBytesNeeded) {
            // The project's memory limit, or the limit on at 50 % when it stored none.
            const int percent = MS::Int(block.data(), MS::kPCRamLimitPercent);
            if (percent != 0) {
                if (auto *main = dynamic_cast<MainWindowDoor *>(MainWindow()))
                    main->SetMemoryLimitPercent(percent);
            } else {
                MS::SetFlag(block.data(), MS::kPCRamLimit, true);
                MS::SetInt(block.data(), MS::kPCRamLimitPercent, 50);
            }
            m_iOperatingMode = MS::OperatingMode(block.data());
        }
        if (n > 0)
            m_pSettings->StoreParamBlock(id, block.data(), n);
    }
    RestoreStatisticsCopies();
    m_fFillingSearchFields = false;
}

void PASubWindow::RestoreStatisticsCopies()
{
    if (!m_pSettings)
        return;
    for (int t = 0; t < m_iTableCount; ++t) {
        PAStatList *list = m_pSession->GetStatData(t);
        cProtocolStat *stat = StatOf(m_pSession.get(), t);
        if (!list || !stat)
            continue;
        QMutexLocker lock(&stat->Lock());
        m_pSettings->RestoreStatTree(uint32_t(ProtocolId()), list, t);
    }
}

void PASubWindow::StoreStatisticsCopies()
{
    if (!m_pSettings)
        return;
    for (int t = 0; t < m_iTableCount; ++t)
        if (PAStatList *list = m_pSession->GetStatData(t))
            m_pSettings->StoreStatTree(uint32_t(ProtocolId()), list, t);
}

// ---- Finishing a load ----------------------------------------------------------------------------

bool PASubWindow::FinishFileLoad()
{
    if (!m_fLoaded)
        return false;
    ForceStopDecode();
    if (GetFileName().isEmpty()) {
        m_fLoaded = false;
        SetPcapButton();
        return false;
    }
    if (m_pWaveArea)
        m_pWaveArea->ReloadDisplay(true);
    if (m_iDisplayKind == 1 && m_pGraphicContainer) {
        // (SetModel would empty the record stores the load just filled.)
        ResetFilterModel();
        // The views and series the project's chart section brought, before the module binds them.
        m_pGraphicContainer->ApplyLoadedData();
        m_pSession->AttachChart(m_pGraphicContainer);
    } else {
        for (int t = 0; t < 2; ++t)
            Table(t)->setModel(m_pFilter[size_t(t)]);
    }
    RebuildSideLists();
    SetModelConnect();
    m_fRefreshEnabled = true;
    if (m_pModel[0]) {
        RefreshTables();
        m_pSideLists->UpdateRecordLists();
    }
    m_pCursorMeas->ApplyReadSettings();
    ReapplyFilterState();
    emit sig_FinishLoad();
    StoreStatisticsCopies();
    if (m_pToolBar)
        m_pToolBar->SetSearchState(m_strSearch[size_t(m_iCurrentTable & 1)], m_iSearchField[size_t(m_iCurrentTable & 1)]);
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        m_pSideLists->ResetRecordLists(kind);
    WakeWorkThread(0);
    for (int t = 0; t < m_iTableCount; ++t) {
        PAFilterModel *f = m_pFilter[size_t(t)];
        if (!f || f->rowCount() == 0)
            continue;
        const int row = std::max(0, std::min(m_iSavedCurrentRow, f->rowCount() - 1));
        Table(t)->setCurrentIndex(f->index(row, 0));
    }
    if (m_iDockCount != 0) {
        if (!m_savedGeometry.isEmpty())
            restoreGeometry(m_savedGeometry);
        restoreState(m_savedState, 0);
        // The rebuilt side lists and the restored state are laid out first, so that the sizes
        // compared below are the ones the window will show.
        if (layout())
            layout()->activate();
        const QList<QDockWidget *> docks = FindDockWidgets();
        for (int i = 0; i < m_iDockCount && !m_docks[size_t(i)].name.isEmpty(); ++i) {
            const DockEntry &e = m_docks[size_t(i)];
            for (QDockWidget *d : docks) {
                if (d->objectName() != e.name)
                    continue;
                if (e.width >= 0) {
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
        m_iDockCountdown = 0;
    }
    for (int c = 0; c < m_navColumnWidths.size() && m_pUi->navTreeWidget; ++c)
        m_pUi->navTreeWidget->setColumnWidth(c, m_navColumnWidths[c]);
    for (int c = 0; c < m_statColumnWidths.size() && m_pUi->statTreeWidget; ++c)
        m_pUi->statTreeWidget->setColumnWidth(c, m_statColumnWidths[c]);
    m_fLoaded = false;
    SetPcapButton();
    return true;
}

void PASubWindow::on_UpdateDockWidgetGeo()
{
    if (m_iDockCountdown == 0)
        for (QDockWidget *d : FindDockWidgets()) {
            d->setMinimumSize(0, 0);
            d->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    if (m_iDockCountdown >= 0)
        --m_iDockCountdown;
}
