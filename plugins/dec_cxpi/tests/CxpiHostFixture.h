#pragma once
// Loads dec_cxpi from build/plugin/x64 with its defaults; writes its option fields by their
// documented places; the CRCs of a frame from Python's crcmod.

#include "plugins/dec_cxpi/tests/CxpiSignal.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

struct CxpiSetup {
    uint32_t rate = 0, encoding = 0, polarity = 0, tolerance = 3, samplePoint = 3, crc8 = 0, crc16 = 0;
    uint32_t ptype = 1, counter = 1, columns = 0;
    int32_t custom = 20000;
};

class CxpiHostTest : public PluginHostFixture
{
protected:
    CxpiHostTest() : PluginHostFixture("dec_cxpi", 10000000) {}

    void Set(const CxpiSetup &s)
    {
        host.Cfg().dwSettings[0] = s.rate << 8 | s.encoding << 12 | s.polarity << 13 | s.tolerance << 14 |
                                   s.samplePoint << 18 | s.crc8 << 21 | s.crc16 << 24 | s.ptype << 26 |
                                   s.counter << 27 | s.columns << 28;
        host.Cfg().dwSettings[3] = uint32_t(s.custom);
    }

    // crcmod's CRC of the bytes: "crc8" with (poly, init, xorout) of CXPI's first row, or the
    // CCITT CRC-16 with init 0.
    static uint32_t PythonCrc(const std::vector<uint8_t> &bytes, bool sixteen)
    {
        QString hex;
        for (uint8_t b : bytes)
            hex += QString::asprintf("%02x", b);
        const QString script = sixteen ? "import crcmod,sys; f=crcmod.mkCrcFun(0x11021, initCrc=0, rev=False, xorOut=0);"
                                         "print(f(bytes.fromhex(sys.argv[1])))"
                                       : "import crcmod,sys; f=crcmod.mkCrcFun(0x12F, initCrc=0xFF, rev=False, xorOut=0);"
                                         "print(f(bytes.fromhex(sys.argv[1])))";
        const jxtest::PythonRun run = jxtest::RunPython({"-c", script, hex});
        EXPECT_TRUE(run.ok()) << run.err.toStdString();
        return run.out.trimmed().toUInt();
    }

    // A classic frame: identifier, DLC/NM/CT, data and its CRC-8.
    static std::vector<uint8_t> Frame(uint8_t id, const std::vector<uint8_t> &data, uint8_t ct = 0)
    {
        std::vector<uint8_t> f;
        f.reserve(data.size() + 3);
        f.push_back(CxpiIdByte(id));
        f.push_back(uint8_t(data.size() | ct << 6));
        for (uint8_t b : data)
            f.push_back(b);
        f.push_back(uint8_t(PythonCrc(f, false)));
        return f;
    }
};
