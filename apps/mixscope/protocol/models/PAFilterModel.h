#pragma once
// The filtered view of a protocol table: a proxy over the table's PADataModel whose worker
// (cHideItems, a thread of its own at the lowest priority) asks the module whether each record
// passes and keeps the row map and a file store of the passing records.

#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <QMutex>
#include <QObject>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <vector>

class PADataModel;
class PAFilterModel;

// What the filter model and its worker share; it outlives whichever of them ends first.
struct PAFilterWorkState
{
    std::atomic<bool> run{false}, active{false}, stop{false}, changed{false}, restart{false};
    std::atomic<uint32_t> next{0}, passed{0}, reported{0};
    QMutex wakeLock;
    QWaitCondition wake;  // wake-ups and the end of the loop
    uint64_t wakeups = 0; // under wakeLock
};

class cHideItems : public QObject
{
    Q_OBJECT
public:
    cHideItems(PAFilterModel *filter, std::shared_ptr<PAFilterWorkState> state);

public slots:
    void process();

signals:
    void finished();

private:
    void Examine(PADataModel *source);
    PAFilterModel *m_pFilter;
    std::shared_ptr<PAFilterWorkState> m_state;
};

class PAFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PAFilterModel(QObject *parent = nullptr);
    ~PAFilterModel() override;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetSourceStore(PARecordStore *store);
    void SetColumnTitles(const QStringList &titles);
    void ApplyFilter();
    void StopFilter();
    void StopWorker();
    void RequestStop();
    bool IsFiltering() const { return m_state != nullptr; }
    // Not pass-through: rows are shown by the row map.
    bool IsFilterActive() const { return !m_fPassThrough.load(); }
    int64_t MapToSource(int64_t row) const;
    int64_t MapToSource(const QModelIndex &proxyIndex) const;
    int64_t MapFromSource(int64_t source) const;
    uint32_t ExaminedCount() const { return m_state ? m_state->next.load() : 0; }
    uint32_t PassedCount() const { return m_state ? m_state->passed.load() : 0; }
    bool TakeProgress(uint32_t &from, uint32_t &to);
    int64_t FindForward(const PAReportRecord *pattern, int64_t start);
    // A copy of filtered row position; false beyond the filtered store.
    bool FilteredRecord(int64_t position, PAReportRecord &out) const;
    PARecordStore *FilteredStore() const { return m_pFiltered.get(); }

signals:
    void sig_Finished();

public slots:
    bool UpdateRecordSize();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    friend class cHideItems;
    void EndWorker(bool keepMap);

    PARecordStore *m_pSource = nullptr;
    std::unique_ptr<PAFileRecordStore> m_pFiltered;
    std::vector<uint8_t> m_passFlags;     // per examined source record
    std::vector<uint32_t> m_passing;      // source index of each filtered row, ascending
    mutable QMutex m_filterLock;
    bool m_fHasLock = false;
    std::atomic<bool> m_fPassThrough{true};
    std::shared_ptr<PAFilterWorkState> m_state; // the attached worker's, or none
    bool m_fStoppedMark = false;
    mutable QMutex m_titleLock;
    QStringList m_titles;
};
