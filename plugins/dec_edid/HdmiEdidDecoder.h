#pragma once
// The DDC/EDID decoder object: I2C on SCL and SDA decoded into elements of three records (kind,
// 0, value) at one position, which the DDC interpreter reads for the report. Kinds: 0 start,
// 1 stop, 2 address, 3 special first byte (0 general call, 1 START byte, 2 CBUS, 3 HS-mode
// master code, 4 10-bit address), 4 its second byte (the byte in bits 0-7, the special kind in
// bits 8-11), 5 read/write, 6 acknowledge (1 not acknowledged), 7 data, 8 repeated start,
// 10 idle. A decode closes with code 10 at the range's end.

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include "common/displayport/DdcInterpreter.h"

#include <cstdint>
#include <vector>

class ReportWriter;

class HdmiEdidDecoder : public PluginDecoder
{
public:
    enum State : int { kAddressByte = 3, kSecondByte = 4, kDataByte = 7, kIdle = 10 };

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        if (!decoded || Positions().Count() == 0 || Codes().Count() == 0)
            return 0;
        return PluginDecoder::PublishRecords(cfg, decoded);
    }
    bool CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const override { return records != 0; }

    // The elements the stores hold, for the interpreter (the closing code left out).
    std::vector<jx::edid::DdcElement> Elements();

private:
    struct Element {
        uint32_t kind, value;
        int64_t position;
    };
    bool decodeI2c(_PLUGINCFG *cfg);
    void append(uint32_t kind, uint32_t value, int64_t position);
    void write(const Element &e);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
    void statistics(ReportWriter &w, const std::vector<jx::edid::DdcElement> &elements);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    std::vector<Element> m_pending;   // elements held back (a start, a second byte)
    uint32_t m_lastKind = kIdle;      // the kind of the last stored element
    int64_t m_lastPosition = 0;
    bool m_haveElement = false;
    bool m_eightBit = false;
};
