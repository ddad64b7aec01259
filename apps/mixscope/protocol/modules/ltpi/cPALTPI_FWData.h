#pragma once
// The LTPI module's reader of the capture words: per direction it gathers the 8b/10b bytes of
// 16-byte frames (a comma K character starts one), checks each frame's CRC-8 (learning whether
// the link sends the plain or the reflected form), names the frame, estimates the link clock
// from the frame's duration and lists the frame in table 0. Default I/O frames feed the tunnel
// decoders (six I2C channels, the GPIO banks, two UARTs), whose events are listed in table 1.
// With the raw-waveform switch the words are instead samples of the four link signals.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>
#include <cstdint>

class cLTPIParam;
class cLTPIStat;

// The fields of one capture word (targets of the word layout).
struct LTPIWordFields
{
    uint32_t rxValid = 0, rxCodeErr1 = 0, rxCodeErr2 = 0, rxK = 0, rxByte = 0;
    uint32_t txValid = 0, txCodeErr1 = 0, txCodeErr2 = 0, txK = 0, txByte = 0;
};

// A capture word (the inverse of the layout; for tests, simulations and benches).
namespace LTPIWord {
constexpr uint32_t kRxValid = 1u << 31, kRxCodeErr1 = 1u << 30, kRxCodeErr2 = 1u << 29, kRxK = 1u << 24;
constexpr uint32_t kTxValid = 1u << 15, kTxCodeErr1 = 1u << 14, kTxCodeErr2 = 1u << 13, kTxK = 1u << 8;
inline uint32_t Tx(uint8_t b, bool k = false) { return kTxValid | (k ? kTxK : 0u) | b; }
inline uint32_t Rx(uint8_t b, bool k = false) { return kRxValid | (k ? kRxK : 0u) | uint32_t(b) << 16; }
} // namespace LTPIWord

class cPALTPI_FWData : public cPAFWData
{
public:
    static constexpr int kI2CData = 256;

    struct I2CChannel
    {
        uint8_t lastCode[2] = {};
        uint8_t state = 0xF;
        uint32_t shift = 0;
        int32_t bits = 0;
        bool read = false, latched = false, open = false, nack = false;
        int32_t address = -1, rw = -1;
        int32_t count = 0;
        uint64_t start = 0;
        uint8_t data[kI2CData] = {};
    };
    struct GpioState
    {
        uint32_t ll = 0, nl = 0;
        bool seen = false;
    };
    struct UartSlot
    {
        bool receiving = false, initialised = false;
        int32_t samples = 0, bit = 0, ones = 0;
        uint32_t value = 0;     // bit 8 parity error, bit 9 framing error
        int32_t line = 1, flow = -1;
    };

    cPALTPI_FWData(PAProtocolSession *session, int columnCount);
    ~cPALTPI_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override {}

    void BeginCapture(int64_t length, bool waveform);
    void EndCapture();
    void ResetTunnels();

    // Read by the record detail on the window's thread.
    bool CrcReflected() const { return m_iCrcReflected.load() != 0; }
    QString FrameSpeed(uint64_t start) const;
    // The time (ps) of the first word with the trigger mark in this capture; 0 without one.
    uint64_t TriggerPosition() const { return m_u64TriggerTime; }
    uint64_t RawPosition() const { return m_u64RawPosition; }
    int32_t LinkDdr() const { return m_iLinkDdr; }
    int32_t CrcMatches(bool reflected) const { return reflected ? m_iCrcMatchesReflected : m_iCrcMatches; }

    // Public for the table tests.
    int UartSamplesPerBit(int d) const;
    const I2CChannel &I2C(int i) const { return m_i2c[i % 6]; }
    uint64_t IoInterval(int d) const { return m_u64IoInterval[d & 1]; }

    LTPIWordFields m_w;

private:
    cLTPIParam *Param() const;
    cLTPIStat *Stat(int table) const;
    int32_t Option(int offset, int32_t fallback) const;
    void CollectByte(int d, uint8_t byte, bool k, bool e, uint64_t t);
    void FinishFrame(int d);
    void FeedRawWaveform(uint32_t word);
    void DecodeIoFrame(int d, const uint8_t *frame, uint64_t t);
    void DecodeGpio(int d, const uint8_t *frame, uint64_t t);
    void DecodeUart(int d, const uint8_t *frame, uint64_t t);
    void StepI2C(int i, uint64_t t);
    void EmitI2CTransaction(int i);
    void RecordUartChar(int k, int d, UartSlot &u, uint64_t t, bool parityOnly);
    void FlushUart();
    void AddTunnelRecord(int channel, const QString &dir, const QString &event, const QString &value,
                         const QString &info, uint64_t t, bool error, const QByteArray &raw);

    int m_iColumns;
    uint8_t m_frame[2][16] = {};
    uint8_t m_err[2][16] = {};
    int m_pos[2] = {};
    uint64_t m_start[2] = {}, m_end[2] = {};
    int32_t m_iCrcMatches = 0, m_iCrcMatchesReflected = 0;
    std::atomic<int32_t> m_iCrcReflected{0};
    int32_t m_iLinkDdr = -1;
    mutable QMutex m_speedLock;
    QMap<uint64_t, QString> m_frameSpeeds;
    uint64_t m_u64RawPosition = 0;
    uint64_t m_u64RawOutput[2] = {};
    uint64_t m_u64TriggerTime = 0;
    bool m_fTriggerSeen = false;
    I2CChannel m_i2c[6];
    GpioState m_gpio[2];
    UartSlot m_uart[4];   // (k, d) at 2 * k + d
    uint64_t m_u64IoTime[2] = {}, m_u64IoInterval[2] = {};
};
