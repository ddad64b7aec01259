#pragma once
// A protocol-analyser window's protocol session: which built-in module is selected, the objects
// that module created (owned here and freed through their bases), and the forwarding of the
// window's requests to the module's operations. Without a module (after construction and after
// Release) every forwarding operation answers false, 0 or null.

#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class PAWaveSink;
class QByteArray;
class QModelIndex;
class QMutex;
class QObject;
class QTextBrowser;
class QWidget;
class cCommonFilterDlg;
class cCommonSetDlg;
class cPAFWData;
class cProtocolFilter;
class cProtocolParam;
class cProtocolStat;
struct PAProtocolEntry;
struct PAReportRecord;
template <typename T>
class jXListBase;

class PAProtocolSession
{
public:
    PAProtocolSession();
    ~PAProtocolSession();
    PAProtocolSession(const PAProtocolSession &) = delete;
    PAProtocolSession &operator=(const PAProtocolSession &) = delete;

    // ---- What the module's create operation fills (owned) --------------------------------
    std::unique_ptr<PAColumnTable> m_pColumns;          // first record table
    std::unique_ptr<cPAFWData> m_pFwData;               // capture-word reader
    std::unique_ptr<cProtocolParam> m_pParam;           // parameter set
    std::unique_ptr<cProtocolStat> m_pStat;             // statistics of the first table
    std::unique_ptr<cProtocolFilter> m_pFilter;         // filter of the first table (table 0)
    std::vector<int32_t> m_columnOrder;                 // count, then column indexes; empty = none
    std::vector<int32_t> m_columnOrder2;
    std::unique_ptr<PAColumnTable> m_pColumns2;         // second record table (two-table modules)
    std::unique_ptr<cProtocolStat> m_pStat2;
    std::unique_ptr<cProtocolFilter> m_pFilter2;        // table 1

    // ---- Set by the window (not owned) ---------------------------------------------------
    QObject *m_pWaveView = nullptr;
    QWidget *m_pWindow = nullptr;
    QMutex *m_pStoreLock = nullptr;                     // lock of the window's first record store
    uint8_t m_u8WindowPass = 0;                         // set around the window's passes over records
    uint8_t m_u8NumericAdjust = 0;                      // adjusted cells hold a 32-bit number

    // ---- Selection -------------------------------------------------------------------------
    // Selects the module of id: 0 (nothing changed) when the id is not in the table; else the
    // previous module is released, the module created and its decode reset; the number of
    // record tables.
    int Create(uint32_t id);
    // Runs the module's pre-create operation and frees its objects.
    void Release();
    void FreeModule();
    bool HasModule() const { return m_fModule; }
    int EntryIndex() const { return m_iEntry; }
    uint32_t ProtocolId() const;

    // ---- Forwarding ------------------------------------------------------------------------
    int RunProtocolDecode(const uint8_t *data, int64_t length, int phase);
    int GetFwConfig(uint8_t **block);
    cCommonSetDlg *CreateSettingWidget(int deviceSlot);
    cCommonFilterDlg *CreateFilterWidget(int deviceSlot, int table);
    int GetParamBlock(uint8_t *buffer, int size);
    bool SetParamBlock(const uint8_t *stored);
    uint8_t *GetParamData();
    // Zero-fills the buffer, then lets the module write its summary.
    void GetParamSummary(char *buffer, int size);
    QList<PAStatItem> *GetStatData(int table);
    void PrepareDecode(void *a, void *b, PAWaveSink *sink, void *d);
    int GetFilterBlock(uint8_t *buffer, int size, int table);
    bool SetFilterBlock(const uint8_t *stored, int table);
    void PrepareFilter(int table);
    bool RecordPasses(const PAReportRecord *record, int table);
    QString GetRecordTypeName(int type);
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra);
    cPAFWData *GetFwData();
    bool AttachChart(QObject *chart);
    QString AdjustCellText(const QString &text);
    void GetCellText(jXListBase<PAReportRecord> *store, uint32_t number, const QByteArray &data,
                     const QModelIndex &index, QString &out);
    void ResetDecode();
    bool GetCapabilityBit0(int deviceSlot);
    bool BackgroundHook(std::atomic<bool> *busy, std::atomic<int32_t> *result);
    QWidget *CreateRuntimeWidget(int deviceSlot, QWidget *window, int flag);
    void GetItemTexts(int count, QStringList &list);

    // These accept a null session.
    static bool HasPcapSupport(const PAProtocolSession *session);
    static bool HandleDetailLink(PAProtocolSession *session, const QString &link, QTextBrowser *browser);
    // Modules whose columns follow their settings: replaces the first column table and order
    // (order: count, then the indexes) when the session holds a first column table.
    static void ReplaceColumns(PAProtocolSession *session, const PAColumnDesc *list, const int32_t *order);

    // ---- Column tables (second: the second table's when it exists) --------------------------
    bool ColumnTitle(int i, char *buffer, bool second) const;
    int32_t ColumnValueType(int i, bool second) const;
    int32_t ColumnFormat(int i, bool second) const;   // -1 without a column table
    int32_t ColumnWidth(int i, bool second) const;
    int ColumnCount(bool second) const;
    int DetailColumn(bool second) const;
    // The second table only when asked for and present (else null); the first otherwise.
    const PAColumnTable *ColumnTableOf(bool second) const;
    const std::vector<int32_t> &ColumnOrderOf(bool second) const;

private:
    const PAProtocolEntry *Entry() const;
    const PAColumnTable *ColumnsFor(bool second) const;

    int m_iEntry = 0;
    bool m_fModule = false;
};
