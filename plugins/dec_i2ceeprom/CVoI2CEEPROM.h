#pragma once
// The 24-series EEPROM decoder: I2C START, repeated START, STOP and acknowledge on SCL and SDA,
// the first byte of a transfer read as an EEPROM device byte (control code and chip select, a
// 7-bit address and R/W bit, an 8-bit address with R/W, or the 24LCS61/62 control byte), and
// the first data bytes of a write as the memory word address. Each element is recorded when the
// next SCL rising edge comes, at the position of its first bit; a transfer ends with an
// end-of-transfer record, and the range with one more.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

struct CursorChange;

class CVoI2CEEPROM : public PluginDecoder
{
public:
    ~CVoI2CEEPROM() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg) == 1; }
    void BuildReport(_PLUGINCFG *cfg) override;
    // A failed decode publishes nothing; the count leaves the closing record out.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    // A report needs more than the closing record and may be switched off by the host.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override
    {
        return records > 0 && cfg->szReportName[0] != 0 && !(cfg->dwFlags & kCfgNoReport);
    }

    // 1 when the range was decoded to its end; 0 when the host refused the data, a channel is
    // not in the capture, the range is empty or the host asked to stop.
    int32_t Decode(_PLUGINCFG *cfg);

private:
    enum State : uint8_t { kIdle = 0, kDeviceByte = 4, kReadWrite = 7, kAcknowledge = 8, kDataByte = 9 };

    // What the walk knows of the bus.
    struct Bus {
        bool scl = true, sda = true;            // line levels after the last change
        int64_t sclRise = 0, sclFall = 0;       // positions of the lines' last edges
        int64_t sdaRise = 0, sdaFall = 0;
        int64_t lastStop = -1;                  // where the last STOP closed its transfer
        State state = kIdle;
        int64_t pending = 0;                    // where the next record goes
        uint32_t startCode = 0;                 // the START kept until the device byte is whole
        int64_t startAt = 0;
        bool startPending = false, stopPending = false, inTransfer = false, nextRepeated = false;
        int deviceBits = 0;                     // bits of the device byte so far
        uint32_t device = 0;
        int64_t deviceAt[8] = {};               // position of each device-byte bit (first = 0)
        bool rwLevel = false, ackLevel = false; // levels caught at their clock edges
        int dataBits = 0;                       // bits of the data byte; stays 8 once whole
        uint32_t data = 0;
        bool writing = true;                    // direction of the transfer (last R/W bit)
        int bytes = 0;                          // bytes since the START
        bool wordSeen = false, highSeen = false, lowSeen = false, idSeen = false;
    };

    // One pass of the walk: the levels at `position`, with `next` the change after it (for the
    // glitch filter; null at the end).
    void pass(int64_t position, bool scl, bool sda, const CursorChange *next);
    void onStart(int64_t position);
    void onStop(int64_t position);
    void onClock(int64_t position);
    uint32_t dataCode(uint32_t byte);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_scl = 0, m_sda = 1;
    int64_t m_first = 0, m_last = 0;
    int64_t m_timeout = 0;       // SCL high longer than this many samples returns to idle
    bool m_glitch = false;
    bool m_lcs = false, m_eightBit = false, m_controlForm = true;
    uint32_t m_widthIndex = 0;
    Bus m_bus;
};
