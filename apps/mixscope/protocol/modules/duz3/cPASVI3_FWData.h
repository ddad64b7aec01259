#pragma once
// The DUZ3 module's reader of the capture words. The instrument has recognised the bus: each
// word carries one byte of the SVD or the SVT line, a frame boundary, a CRC value, a slave-device
// count and an error code. The reader assembles one packet per SVD frame and the acknowledgement,
// header and telemetry packets of each SVT frame, lists one record per packet with its detail
// blob, and keeps the session's register model's current addresses and open flags. Records of
// the two lines wait in pending lists until neither frame is open, so the list grows in time
// order across both lines.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3LegacyDetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3RegisterMap.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class cDUZ3Stat;

// The fields of one capture word (targets of the word layout).
struct DUZ3WordFields
{
    uint32_t unused = 0;     // bits 23..17
    uint32_t line = 0;       // bit 16: 1 SVD, 0 SVT
    uint32_t error = 0;      // bits 15..11
    uint32_t kind = 0;       // bits 10..8
    uint32_t data = 0;       // bits 7..0
};

// A data word (the inverse of the layout; for tests, simulations and benches).
namespace DUZ3Word {
constexpr uint32_t kEnd = 1, kStart = 2, kByte = 4, kSlaveCount = 5, kCrc = 6, kAckEnd = 7;
inline uint32_t Make(bool svd, uint32_t kind, uint8_t data, uint32_t error = 0)
{
    return (svd ? 1u << 16 : 0u) | (error & 0x1F) << 11 | (kind & 7) << 8 | data;
}
} // namespace DUZ3Word

// The fields of a detail blob (version 4; big-endian on the wire).
struct DUZ3Blob
{
    bool trigger = false;
    int32_t kind = 0;
    int32_t address = -1;
    int32_t value = 0;
    int32_t crc = -1;
    int32_t error = 0;
    int32_t clocks = 0;

    QByteArray Write() const;
    // A blob whose first byte is not 4 reads as kind 0, address -1, value 0, CRC -1, no error
    // and no clock count (false); a short blob reads its missing bytes as zero.
    static bool Read(const QByteArray &bytes, DUZ3Blob &out);
};

class cPASVI3_FWData : public cPAFWData
{
public:
    cPASVI3_FWData(PAProtocolSession *session, int columnCount);
    ~cPASVI3_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    void PrepareCapture(int64_t length);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int mode);

    // The 10-bit telemetry name of an index for a revision and regulator type; empty outside.
    static QString TelemetryName(int revision, int vrType, int index);

    // The session's own register model (made with this reader, freed with it).
    DUZ3RegisterMap &Model() { return *m_pModel; }
    // What the descriptions of earlier-layout records keep between records (cleared per capture).
    DUZ3LegacyState &Legacy() { return m_legacy; }

    DUZ3WordFields m_w;   // the current capture word
    int ColumnCount() const { return m_iColumns; }

private:
    struct Packet
    {
        uint64_t start = 0;
        bool trigger = false;
        uint32_t value = 0;
        int count = 0;
        int expected = 1;
        int32_t crc = -1;
        int32_t error = 0;
        int32_t clocks = 0;
    };
    using Pending = std::vector<std::pair<uint64_t, PAReportRecord>>;

    cDUZ3Stat *Stat() const;
    const uint8_t *Block() const;
    void svdWord(uint32_t k, uint32_t e, uint32_t d, uint64_t t);
    void svtWord(uint32_t k, uint32_t e, uint32_t d, uint64_t t);
    void svdRecord();
    bool svtRecord(uint32_t value, int32_t crc);
    void slaveCountRecord(uint32_t count);
    void resetSvtPacket();

    int m_iColumns;
    std::unique_ptr<DUZ3RegisterMap> m_pModel;
    DUZ3LegacyState m_legacy;
    Packet m_svd;
    Packet m_svt;
    int32_t m_iLastHeader = -1;
    bool m_bStop = false;
    Pending m_svdPending;
    Pending m_svtPending;
};
