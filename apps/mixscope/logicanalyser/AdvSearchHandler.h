#pragma once
// The report search of one analyser window: owns the options the search bar edits, starts one
// worker per search, and keeps the hits. In collect-all mode the hits of the whole table are the
// cache through which Up, Down and the hit index step without searching again, as long as the
// options, the model and its size stay the same.

#include "apps/mixscope/logicanalyser/SearchOption.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>

class AdvSearchThread;
class AdvSearchWidget;
class QAbstractItemModel;
class QTimer;
class QWidget;

class AdvSearchHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kProgressIntervalMs = 300;

    explicit AdvSearchHandler(QObject *parentWindow);
    // Stops a running worker and waits for it: it writes into this handler's hit list.
    ~AdvSearchHandler() override;

    AdvSearchWidget *CreateSearchWidget(QWidget *parent);
    void SetSearchModel(QAbstractItemModel *model, bool collectAll);
    void FocusSearchInput();
    void RetranslateSearchWidget();
    void StartSearch(bool upward, qint64 row, int column);
    bool GetSearchHit(qint64 *row, int *column);
    bool GetSearchHitAt(int index, qint64 *row, int *column) const;

    SEARCH_OPTION &Options() { return m_options; }
    const QList<SEARCH_HIT> &Hits() const { return m_hits; }
    bool IsSearching() const { return m_pWorker != nullptr; }
    AdvSearchWidget *SearchWidget() const { return m_pWidget; }

signals:
    void sig_SearchFinished();
    void sig_StartSearch(bool fUpward);
    void sig_JumpToSearch(int iIndex);

public slots:
    void on_SearchOptionUpdated();
    void on_ProgressTimer();
    void on_ForceStopSearch();
    void on_SearchFinished();

private:
    // The list holds a hit beyond the current position in the search direction.
    bool HitBeyondCurrent() const;
    void StopWorker();

    bool m_fCollectAll = false;
    std::atomic<uint8_t> m_stop{0};
    bool m_fUpward = false;
    qint64 m_iRow = 0;
    int m_iColumn = 0;
    QTimer *m_pProgressTimer;
    QPointer<AdvSearchWidget> m_pWidget;
    AdvSearchThread *m_pWorker = nullptr;
    SEARCH_OPTION m_options;
    QAbstractItemModel *m_pModel = nullptr;
    SEARCH_OPTION m_lastOptions;
    const QAbstractItemModel *m_pLastModel = nullptr;
    qint64 m_iLastRows = -1;
    int m_iLastColumns = -1;
    bool m_fInterrupted = false;
    QList<SEARCH_HIT> m_hits;
};
