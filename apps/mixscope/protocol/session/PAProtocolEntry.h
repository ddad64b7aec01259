#pragma once
// One built-in protocol module as a row of operations over the module objects its create
// operation puts into the session. The members are the row's slots 0 to 29 in order; slot 28 is
// the product-flags word. Every operation gets the session first.

#include <QString>

#include <atomic>
#include <cstdint>

class PAProtocolSession;
class PAWaveSink;
class cCommonFilterDlg;
class cCommonSetDlg;
class cPAFWData;
class QModelIndex;
class QObject;
class QTextBrowser;
class QWidget;
class QByteArray;
struct PAReportRecord;
struct PAStatItem;
template <typename T>
class QList;
template <typename T>
class jXListBase;

struct PAProtocolOps
{
    // 0: creates the module objects in the session; the number of record tables (1 or 2).
    int (*CreateProtocolModule)(PAProtocolSession *, uint32_t id) = nullptr;
    // 1: runs before a module is created and before it is released.
    void (*PreCreateProtocol)(PAProtocolSession *) = nullptr;
    // 2: one block of captured words (phase 3 first, 2 further, 1 after a stop request, 0 the
    // closing call without data); the reader's record count.
    int (*RunProtocolDecode)(PAProtocolSession *, const uint8_t *data, int64_t length, int phase) = nullptr;
    // 3: *block points at the mode word on entry and is replaced by a new[] block; +-length.
    int (*GetFwConfig)(PAProtocolSession *, uint8_t **block) = nullptr;
    // 4, 5: new pages over the parameter set / the table's filter; the caller owns them.
    cCommonSetDlg *(*CreateSettingWidget)(PAProtocolSession *) = nullptr;
    cCommonFilterDlg *(*CreateFilterWidget)(PAProtocolSession *, int table) = nullptr;
    // 6 to 9: the parameter block.
    int (*GetParamBlock)(PAProtocolSession *, uint8_t *buffer, int size) = nullptr;
    bool (*SetParamBlock)(PAProtocolSession *, const uint8_t *stored) = nullptr;
    uint8_t *(*GetParamData)(PAProtocolSession *) = nullptr;
    void (*GetParamSummary)(PAProtocolSession *, char *buffer, int size) = nullptr;
    // 10: the statistics tree of a table.
    QList<PAStatItem> *(*GetStatData)(PAProtocolSession *, int table) = nullptr;
    // 11: references handed to the capture-word reader before a capture.
    void (*PrepareDecode)(PAProtocolSession *, void *a, void *b, PAWaveSink *sink, void *d) = nullptr;
    // 12 to 15: the filters.
    int (*GetFilterBlock)(PAProtocolSession *, uint8_t *buffer, int size, int table) = nullptr;
    bool (*SetFilterBlock)(PAProtocolSession *, const uint8_t *stored, int table) = nullptr;
    void (*PrepareFilter)(PAProtocolSession *, int table) = nullptr;
    bool (*RecordPasses)(PAProtocolSession *, const PAReportRecord *record, int table) = nullptr;
    // 16, 17.
    QString (*GetRecordTypeName)(PAProtocolSession *, int type) = nullptr;
    int (*GetHwConfig)(PAProtocolSession *, uint8_t *buffer, int size, char *tag, int extra) = nullptr;
    // 18: the capture-word reader.
    cPAFWData *(*GetFwData)(PAProtocolSession *) = nullptr;
    // 19 to 21, optional.
    bool (*AttachChart)(PAProtocolSession *, QObject *chart) = nullptr;
    QString (*AdjustCellText)(PAProtocolSession *, const QString &text) = nullptr;
    void (*GetCellText)(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t number,
                        const QByteArray &data, const QModelIndex &index, QString &out) = nullptr;
    // 22: clears the reader's per-capture state and resets the statistics.
    void (*ResetDecode)(PAProtocolSession *) = nullptr;
    // 23 to 27, optional.
    bool (*BackgroundHook)(PAProtocolSession *, std::atomic<bool> *busy, std::atomic<int32_t> *result) = nullptr;
    uint32_t (*GetCapabilities)(PAProtocolSession *) = nullptr;   // bit 1: PCAP/PCAPNG
    QWidget *(*CreateRuntimeWidget)(PAProtocolSession *, QWidget *window, int flag) = nullptr;
    void (*Unused26)(PAProtocolSession *) = nullptr;
    QString (*GetItemTexts)(PAProtocolSession *, int item) = nullptr;
    // 28: 0 = always offered; else bits the product mask must share.
    uint32_t ProductFlags = 0;
    // 29, optional: a link clicked in the record detail.
    bool (*HandleDetailLink)(PAProtocolSession *, const QString &link, QTextBrowser *browser) = nullptr;
};

// Slot numbers of the optional operations, as bits of PAProtocolFixed::optionalSlots.
enum PAOptionalSlot : uint32_t {
    PASlotAttachChart = 1u << 19,
    PASlotAdjustCellText = 1u << 20,
    PASlotGetCellText = 1u << 21,
    PASlotBackgroundHook = 1u << 23,
    PASlotGetCapabilities = 1u << 24,
    PASlotCreateRuntimeWidget = 1u << 25,
    PASlotUnused26 = 1u << 26,
    PASlotGetItemTexts = 1u << 27,
    PASlotHandleDetailLink = 1u << 29,
};

struct PAProtocolEntry
{
    uint32_t id = 0;          // 0 ends the table
    PAProtocolOps ops;
    bool registered = false;  // the module family has registered its row
};
