#pragma once
// Loads dec_modbus from build/plugin/x64 into the test decode host with the plug-in's defaults,
// over generated Modbus traffic at 1 MS/s, with the settings of a case: RTU or ASCII, the check,
// a manual UART format, the Rx line and the published lane.

#include "plugins/dec_modbus/ModbusSettings.h"
#include "plugins/dec_modbus/VoModbus.h"
#include "plugins/dec_modbus/tests/ModbusTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <vector>

struct ModbusSetup {
    bool ascii = false;
    bool check = true;
    bool autoDetect = false;
    double baud = 9600;
    int parity = 2;       // 0 None, 1 Odd, 2 Even
    int dataBits = 8;
    double stopBits = 1;  // of the generated line (the decoder reads one)
    bool rx = false;      // input 1 decoded
    int32_t tx = 0, rxChannel = 1;
    bool publishRx = false;
    bool advanced = false;
    uint32_t frameGapMs = 0; // shared line: 0 leaves the default
};

class ModbusHostTest : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 1000000;

    ModbusHostTest() : PluginHostFixture("dec_modbus", kRate) {}

    static UartLineFormat LineFormat(const ModbusSetup &s)
    {
        UartLineFormat f;
        f.sampleRate = kRate;
        f.bitRate = s.baud;
        f.dataBits = s.dataBits;
        f.parity = s.parity;
        f.stopBits = s.stopBits;
        return f;
    }
    static ModbusTraffic Traffic(const ModbusSetup &s) { return ModbusTraffic(LineFormat(s), s.tx, s.rx ? s.rxChannel : s.tx + 1); }

    void Configure(const ModbusSetup &s)
    {
        using namespace Modbus;
        _PLUGINCFG &cfg = host.Cfg();
        Word(&cfg, 0) = uint32_t(s.baud);
        uint32_t w2 = (s.ascii ? kWord2Ascii : kWord2RtuChosen) | (s.check ? kWord2Check : 0u) |
                      (s.autoDetect ? kWord2AutoDetect : 0u) | uint32_t(s.parity) << 14 | uint32_t(s.dataBits - 4) << 21;
        Word(&cfg, 2) = w2;
        cfg.iChannelMap[0] = s.tx;
        cfg.iChannelMap[1] = s.rxChannel;
        cfg.dwInputCount = s.rx && s.tx != s.rxChannel ? 2 : 1;
        cfg.wDecoderFlags = uint16_t((s.rx ? kFlagRx : 0) | (s.publishRx ? kFlagDecodeRx : 0) |
                                     (s.advanced ? kFlagAdvancedReport : 0) | kFlagStored);
        if (s.frameGapMs)
            Word(&cfg, 3) = s.frameGapMs | kWord3GapStored;
    }

    std::vector<Record> Decode(const ModbusSetup &s, const ModbusTraffic &traffic, double tailBits = 40)
    {
        Configure(s);
        return PluginHostFixture::Decode(traffic.Build(tailBits), kRate);
    }

    // The records that stand for characters (the separators left out).
    static std::vector<Record> Characters(const std::vector<Record> &records)
    {
        std::vector<Record> out;
        for (const Record &r : records)
            if (r.first != 0)
                out.push_back(r);
        return out;
    }
    static std::vector<uint32_t> CharacterCodes(const std::vector<Record> &records)
    {
        return CodesOf(Characters(records));
    }
};
