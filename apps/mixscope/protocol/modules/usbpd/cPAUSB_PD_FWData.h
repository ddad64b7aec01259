#pragma once
// The USB PD module's reader of the capture words: the instrument recovers the BMC bit stream of
// the CC line and hands one word per 5-bit line symbol, with start and end of packet and its own
// error checks. The reader collects a packet's symbols, decodes them with the 4b5b table, names
// the ordered set and writes one row per data object, each with the symbol summary, the header
// fields and a small descriptor of its object that the detail view renders. It keeps the kinds
// of the advertised power objects (for the Request rows) and the SVIDs of the capture.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>

class cUSB_PDStat;
class QModelIndex;
template <typename T>
class jXListBase;

struct USB_PDWordFields
{
    uint32_t symbol = 0;   // bits 4..0
    uint32_t end = 0;      // bit 5
    uint32_t start = 0;    // bit 6
    uint32_t valid = 0;    // bit 7
    uint32_t error = 0;    // bits 10..8
};

// A data word of the receiver (the inverse of the layout; for tests, simulations and benches).
namespace USB_PDWord {
constexpr uint32_t kEnd = 1u << 5, kStart = 1u << 6, kValid = 1u << 7;
inline uint32_t Symbol(uint32_t s, bool start = false, bool end = false, int error = 0)
{
    return kValid | (s & 0x1F) | (start ? kStart : 0u) | (end ? kEnd : 0u) | (uint32_t(error & 7) << 8);
}
} // namespace USB_PDWord

namespace USB_PDSymbols {
constexpr uint8_t kSync1 = 24, kSync2 = 17, kSync3 = 6, kRst1 = 7, kRst2 = 25, kEop = 13;
// The 5-bit code of a nibble, and the nibble of a code (0 for a code outside the data table).
uint8_t Encode(int nibble);
int Decode(uint8_t symbol);
} // namespace USB_PDSymbols

class cPAUSB_PD_FWData : public cPAFWData
{
public:
    static constexpr int kMaxSymbols = 1024;

    cPAUSB_PD_FWData(PAProtocolSession *session, int columnCount);
    ~cPAUSB_PD_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    void PrepareCapture(int64_t length);
    void FlushPending();

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);
    // The ordered-set index of four symbols (7: none matched).
    static int OrderedSet(const uint8_t *symbols, int count);
    // The row colour of a message code.
    static int ColourOf(int code);

    // The capture's SVIDs; the detail view reads them while the capture runs.
    int SvidCount() const { return m_iSvids.load(std::memory_order_acquire); }
    uint32_t Svid(int i) const
    {
        return i >= 0 && i < SvidCount() ? m_svids[i].load(std::memory_order_relaxed) : 0;
    }
    int SourceKind(int position) const { return position >= 0 && position < 15 ? m_source[position].kind : -1; }

    USB_PDWordFields m_w;

private:
    struct PowerEntry
    {
        uint32_t object = 0;
        int32_t kind = -1, kind2 = -1;
    };

    cUSB_PDStat *Stat() const;
    const uint8_t *params() const;
    void decodeHeader(uint16_t h);
    void handleObject(uint32_t v, int k, uint64_t nextTime);
    void finishObjectRow(uint64_t nextTime);
    QByteArray objectDescriptor(uint32_t v, uint8_t flags, uint8_t b2, uint8_t b3, uint8_t b4) const;
    void refreshRecordCount();
    void addRow();

    int m_iColumns;
    uint8_t m_symbols[kMaxSymbols] = {};
    uint64_t m_times[kMaxSymbols] = {};
    int m_iCount = 0;
    uint64_t m_u64Start = 0;
    bool m_bActive = false, m_bEnd = false;
    uint32_t m_uLastError = 0;
    QString m_error;

    PAReportRecord m_record;
    QString m_seq;
    int m_iIndent = 0;
    int m_iSet = 0;
    int m_iCode = 0;
    bool m_bExtended = false;
    int m_iObjects = 0;
    bool m_bRev3 = false;
    int m_iCable = 0;
    int m_iObjectCounter = 0;
    int m_iColour = 15;
    int m_iVdmCommand = 0;
    uint32_t m_uVdmSvid = 0;
    int m_iVdoCounter = 0;
    int m_iProductType = 0;
    int m_iChunkCounter = 0;

    int m_kinds[9] = {};
    int m_iCapCount = 0;
    bool m_bCapComplete = false;
    PowerEntry m_source[15], m_sink[15];
    int m_iLastCapObjects = 0;
    bool m_bLastWasSource = true;
    int m_iLastKind = 0;

    // An SVID is stored before the count that shows it is raised.
    std::atomic<uint32_t> m_svids[64] = {};
    std::atomic<int> m_iSvids{0};
    bool m_bFirstRecord = false;
};

// The detail text of a row's "Data Object(s)" cell (the module's cell-text slot).
QString USB_PDDescribeObject(int kind, uint8_t flags, uint8_t b2, uint8_t b3, uint8_t b4, const QByteArray &data);
void USB_PDGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number,
                       const QByteArray &data, const QModelIndex &index, QString &out);
QString USB_PDRecordTypeName(PAProtocolSession *session, int type);
