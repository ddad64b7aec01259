#pragma once
// The DisplayPort AUX decoder object, on one channel that carries the AUX line (Manchester-II
// transactions), the hot-plug-detect line or a power-enable line.
//
// Record words of the DP_Aux mode: the kind in bits 0-3 (AuxRecordKind); for kinds below 9 bit 4
// is set for a request and bit 8 for I2C-over-AUX, the value from bit 12:
//   1 idle   2 stop (value 1: a native request ended before its length)   3 SYNC (value 2
//   AUX_PHY_WAKE, 1 AUX_PHY_WAKE_ACK)   4 SYNC End (bit period: tenths in 12-15, samples from 16)
//   6 command (an I2C request's 8 bits: the command in 16-19)   7 address (20 bits)
//   8 length (bytes - 1)   9 + 16 n data byte n (n in bits 4-11, the byte in 12-19)
// HPD: 1 level high; 0xD0000000 hot plug or replug; 0xE0000000 hot unplug; 0xF0000000 | width of
// an IRQ pulse in samples. PWR: 0xF0000000 power on, 0xE0000000 power off.

#include "plugins/dec_dpaux/cAddrDPCD.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ProgressGate;
class ReportWriter;
class SampleCursor;

enum AuxRecordKind : uint32_t {
    kAuxIdle = 1,
    kAuxStop = 2,
    kAuxSync = 3,
    kAuxSyncEnd = 4,
    kAuxCommand = 6,
    kAuxAddress = 7,
    kAuxLength = 8,
    kAuxData = 9,
};
constexpr uint32_t kAuxRequestBit = 0x10;
constexpr uint32_t kAuxI2cBit = 0x100;
constexpr uint32_t kHpdLevelHigh = 1;
constexpr uint32_t kHpdPlug = 0xD0000000;
constexpr uint32_t kHpdUnplug = 0xE0000000;
constexpr uint32_t kHpdIrq = 0xF0000000;
constexpr uint32_t kPwrOn = 0xF0000000;
constexpr uint32_t kPwrOff = 0xE0000000;

class VoDPAuxCh : public PluginDecoder, public cAddrDPCD
{
public:
    VoDPAuxCh() = default;
    ~VoDPAuxCh() override = default;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        if (!decoded)
            return 0;
        return PluginDecoder::PublishRecords(cfg, decoded);
    }

    bool showDpcd = false;

private:
    // The AUX line's state between changes: the preamble learning and the open transaction.
    struct Aux {
        // Preamble learning: the widths of the latest high [1] and low [0] pulses.
        int64_t window[2][50] = {};
        int count[2] = {};
        int64_t sum[2] = {};
        bool restarted = false;    // the run has had its first restart
        bool firstSync = true;     // the next SYNC END is the run's first
        bool nextRequest = false;  // a silence of more than 400 us: a request comes next
        bool request = true;       // direction of the next transaction
        bool lastRequestI2c = false;
        int phyWake = 0;           // transactions left that an AUX_PHY_WAKE marks

        // The open transaction.
        bool open = false;
        uint32_t state = 4;        // 4, 5, 6 command, 7 address, 8 length, 9 data
        double half = 0;           // P: the half-bit period in samples
        bool normal = true;        // SYNC END began high
        bool txRequest = true;
        bool txI2c = false;
        uint32_t syncValue = 0;
        bool armWake = false;      // J: the long pulse fits an AUX_PHY_WAKE
        int wakeStep = 0;          // pulses of the wake pattern seen in the command field
        int longCount = 0;
        int s = 0;                 // half-bits of the current field so far
        int carried = 0;           // half-bits the current field began with
        int bits = 0;              // the current field's width
        uint32_t value = 0;        // the current field's bits
        int64_t syncPos = 0, syncEndPos = 0;
        uint32_t command = 0, address = 0, length = 0;
        int64_t commandEnd = 0, addressEnd = 0, lengthEnd = 0;
        int dataCount = 0;
        uint8_t data[256] = {};
        int64_t dataEnd[256] = {};
    };

    bool decode(_PLUGINCFG *cfg);
    bool decodeAux(_PLUGINCFG *cfg);
    bool decodeHpd(_PLUGINCFG *cfg);
    bool decodePower(_PLUGINCFG *cfg);
    void auxChange(Aux &a, int64_t pos, bool newLevel, int64_t width);
    void learn(Aux &a, int64_t pos, bool level, int64_t width);
    void openTransaction(Aux &a, int64_t pos, bool level);
    void transactionPulse(Aux &a, int64_t pos, bool level, int64_t width);
    void completeFields(Aux &a, int64_t pos, bool level);
    // Completes the current field, ending at `end`, and starts the next; false after byte 256.
    bool completeOne(Aux &a, int64_t end, bool level, int surplus);
    void startField(Aux &a, uint32_t state, int carried, bool level);
    void endTransaction(Aux &a, int64_t pos, int rounded, int64_t width, bool wake);
    uint32_t word(const Aux &a, uint32_t kind, bool request, uint32_t value) const
    {
        return kind | (request ? kAuxRequestBit : 0) | (a.txI2c ? kAuxI2cBit : 0) | (value << 12);
    }
    void setMasks(const _PLUGINCFG *cfg);

    void writeAuxReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writeHpdReport(ReportWriter &w, _PLUGINCFG *cfg);
    void writePowerReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_channel = 0;
    SampleRange m_range;
    int64_t m_silence = 0;   // 400 us in samples
    int64_t m_lastPos = 0;   // the last position the walk reached
};
