#pragma once
// The DisplayPort AUX module's reader of the capture words: the instrument hands one word per
// AUX line event (transaction start, one word per byte, transaction end, PHY wake marks, HPD
// edges). The reader lists each request and reply, the PHY wake pulses and the HPD events,
// follows each transaction with its DPCD register, sideband-message and EDID rows, and keeps the
// records of a capture in time order in a pending list before they reach the store.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/dpaux/DpAuxDpcd.h"
#include "apps/mixscope/protocol/modules/dpaux/DpAuxSideband.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>

class cDP_AUXStat;
class QModelIndex;
template <typename T>
class jXListBase;

struct DPAuxWordFields
{
    uint32_t data = 0;      // bits 7..0
    uint32_t stop = 0;      // bit 8
    uint32_t sync = 0;      // bit 9
    uint32_t strobe = 0;    // bit 10: a transaction byte
    uint32_t carried11 = 0; // bit 11
    uint32_t wake = 0;      // bit 12: AUX PHY wake mark
    uint32_t hpdEdge = 0;   // bit 13
    uint32_t hpdLevel = 0;  // bit 14
    uint32_t upper = 0;     // bits 23..15
};

// A data word of the AUX engine (for tests, simulations, seeds and benches).
namespace DPAuxWord {
constexpr uint32_t kStop = 1u << 8;
constexpr uint32_t kSync = 1u << 9;
constexpr uint32_t kByte = 1u << 10;
constexpr uint32_t kWake = 1u << 12;
constexpr uint32_t kHpdEdge = 1u << 13;
constexpr uint32_t kHpdHigh = 1u << 14;
inline uint32_t Byte(uint8_t b) { return kByte | b; }
} // namespace DPAuxWord

// One of the two EDID block collectors.
struct DpAuxEdidCollector
{
    uint8_t bytes[128] = {};
    int position = 0;
    // Stores the byte and drops leading bytes until the collector starts with the header.
    void Add(uint8_t b);
    bool Full() const { return position == 128; }
};

class cPADP_AUX_FWData : public cPAFWData
{
public:
    static constexpr int kMaxBytes = 256;
    static constexpr int kPendingLimit = 512;
    static constexpr uint64_t kRealignPs = 400000000ull;     // 400 us
    static constexpr uint64_t kIdleFlushPs = 1000000000000ull; // 1 s

    cPADP_AUX_FWData(PAProtocolSession *session, int columnCount);
    ~cPADP_AUX_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    void Prepare(int64_t length);
    void Finish();
    void IdleFlush();
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    DPAuxWordFields m_w;

    int PendingCount() const { return int(m_pending.size()); }
    const DpAuxDpcdContext &DpcdContext() const { return m_dpcd; }
    int SidebandCount() const { return m_iSideband; }
    int Phase() const { return m_iPhase; }
    int TableRows() const { return m_iTableRows; }
    int CommandRows() const { return m_iCommandRows; }

private:
    class RowSink;
    class SidebandRowSink;
    cDP_AUXStat *Stat() const;
    const uint8_t *Param() const;
    bool detail() const;
    void endTransaction();
    void nativeRequest();
    void i2cRequest();
    void reply();
    void setRaw();
    QString hexPairs(int from) const;
    void dpcdRows(bool fromRequest);
    void sideband();
    void edidRows(DpAuxEdidCollector &collector);
    void toStore(PAReportRecord &record);
    void eventRecord(uint64_t time, const QString &text, uint8_t colour);
    void hpdEvaluation();

    int m_iColumns;
    int m_iTableRows = 1350;
    int m_iCommandRows = 8;
    uint8_t m_buffer[kMaxBytes] = {};
    int m_iCount = 0;
    bool m_bInTransaction = false;
    uint64_t m_u64Sync = 0;
    uint64_t m_u64LastEnd = 0;
    int m_iPhase = 0;
    bool m_bPendingI2C = false;
    uint32_t m_uCommand = 0;
    uint32_t m_uAddress = 0;
    int m_iLength = 0;
    int m_iNativeKind = -1;
    uint32_t m_uAuxReply = 0;
    uint32_t m_uI2CReply = 0;
    bool m_bWakePending = false;
    uint64_t m_u64WakeStart = 0;
    uint64_t m_u64HpdEdge = 0;
    bool m_bUnplugReported = true;
    bool m_bInitial = true;
    bool m_bDetail = false;
    bool m_bI2CSeen = true;
    DpAuxDpcdContext m_dpcd;
    uint8_t m_sideband[kDpAuxSidebandSlots] = {};
    int m_iSideband = 0;
    DpAuxEdidCollector m_edidRequest;
    DpAuxEdidCollector m_edidReply;
    uint32_t m_uTransactions = 0;
    PAReportRecord m_record;
    std::deque<PAReportRecord> m_pending;
};

// The detail of a selected record: the hex dump of its transaction and, for native transfers,
// the DPCD register text of the transferred data, as Courier HTML (plain text before wrapping).
QString DPAuxDetailText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, const QByteArray &data,
                        int64_t row);
void DPAuxGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t key,
                      const QByteArray &data, const QModelIndex &index, QString &out);
