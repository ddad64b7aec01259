#pragma once
// The table model of one protocol record table: row r is record r of the table's store, column
// 0 its time, column c its cell c - 1. The decoder appends under the table lock; UpdateUI (from
// any thread) lets the model announce the rows added since.

#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QMutex>
#include <QPixmap>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <vector>

class PAFilterModel;
class PAProtocolSession;

class PADataModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kRawRole = 257, kDetailRole = 258, kFullTextRole = 259;

    // With a store: shares it; without: creates its own memory store.
    PADataModel(PAProtocolSession *session, QObject *parent, PARecordStore *store, int table);
    ~PADataModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex &, const QVariant &, int) override { return false; }

    void SetRecordStore(PARecordStore *store);
    bool OwnsStore() const { return !m_fShared; }
    PARecordStore *Store() const { return m_pStore; }
    QMutex *TableLock() { return &m_tableLock; }
    int TableIndex() const { return m_iTable; }
    PAProtocolSession *Session() const { return m_pSession; }
    void SetColumns(const QStringList &titles, const QList<int> &valueTypes);
    int RowLists(QStringList *titles, QList<int> *valueTypes);
    // The column tables and session this table's stores read their records with.
    PARecordContext RecordContext() const { return PAStoreContext(m_pStore); }
    void ResetRows();
    void ResetModel();
    void ClearRowCount() { m_iShown = 0; }
    // Takes in what the filter worker has examined so far (GUI thread): only those rows show their
    // filtered record, so a row's text changes here, with dataChanged, never under a view.
    void SyncFilterProgress();
    void SetStartTime(const QDateTime &start);
    void SetEndTime(const QDateTime &end) { m_end = end; }
    // The capture's second reference time (a force stop, the end of the data, a logger start).
    void SetMarkTime(const QDateTime &mark) { m_mark = mark; }
    QDateTime MarkTime() const { return m_mark; }
    QDateTime StartTime() const { return m_start; }
    // Times show as the time of day of the capture start plus the record time.
    bool ShowsDateTime() const { return m_fDateTime && m_start.isValid(); }
    void SetTotalTime(quint64 ps);
    void RefreshTimeMode();
    // The "Display Report Timestamp Information" choice, as RefreshTimeMode reads it.
    void ApplyTimeMode(int choice);
    uint64_t RecordCount();
    uint64_t RecordTime(uint64_t i) const;
    int64_t FindRecordByTime(uint64_t t) const;
    void SetSearchMarks(const std::vector<uint8_t> *hits, PAFilterModel *filter, QMutex *lock);
    void SetBookmarkList(const QVector<qint64> *records) { m_pBookmarks = records; }
    void SetFilterModel(PAFilterModel *filter) { m_pFilter = filter; }
    void SetBytesPerCell(int bytes) { m_iBytesPerCell = bytes; }
    int BytesPerCell() const { return m_iBytesPerCell; }
    bool LineBreak() const { return m_fLineBreak; }
    void SetLineBreak(bool on) { m_fLineBreak = on; }
    void SetUpdatesEnabled(bool on) { m_fUpdates = on; }
    // A store append or page read failed since the store was last cleared.
    bool StoreFailed() const { return m_pStore && m_pStore->HasFailed(); }

signals:
    void UpdateUI();
    void UpdateDisplayUI(int iCurrIdx, int iUpdateCnt);
    // Once per failure of the store (records lost or unreadable), for the window to report.
    void sig_StoreFailed();

public slots:
    void doUpdateUI();
    void doUpdateDisplayUI(int iCurrIdx, int iUpdateCnt);
    void BeginDataChange();
    void GetWfmDecodeCnt(quint64 *i64WfmCnt, quint64 *i64DecodeCnt);

private:
    // The record shown in row (through an active filter); false when there is none.
    bool RecordOfRow(int row, PAReportRecord &out, int64_t *position = nullptr) const;
    QVariant TimeData(int row, int role) const;
    QVariant CellData(const QModelIndex &index, int role) const;
    QVariant Decoration(int row, int column) const;
    QVariant Background(int row, int column) const;
    bool Filtering() const;

    PARecordStore *m_pStore = nullptr;
    bool m_fShared = false;
    QMutex m_tableLock;
    PAProtocolSession *m_pSession;
    int m_iTable;
    QStringList m_titles;
    QList<int> m_types;
    int m_iShown = 0;
    uint32_t m_examinedShown = 0; // filter progress the views have been told of
    uint64_t m_u64LastTime = 0;
    QDateTime m_start, m_end, m_mark;
    bool m_fDateTime = false, m_fSampleCount = false, m_fBeginAtZero = false;
    int m_iBytesPerCell = 8;
    bool m_fLineBreak = true;
    bool m_fUpdates = true;
    bool m_fFailureReported = false;
    const std::vector<uint8_t> *m_pHits = nullptr;
    PAFilterModel *m_pHitFilter = nullptr;
    QMutex *m_pHitLock = nullptr;
    const QVector<qint64> *m_pBookmarks = nullptr;
    PAFilterModel *m_pFilter = nullptr;
    QPixmap m_icons[4]; // bookmark, find, trigger, none
    quint64 m_u64Wfm = 0, m_u64Decode = 0;
};
