// The contract records as an independent reader sees them: Python's struct module unpacks a
// _PLUGINCFG and a _JXPLUGIN written by C++ at the documented offsets.
#include "common/plugin/PluginContract.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

TEST(ContractRecords, OffsetsAsAnIndependentReaderSeesThem)
{
    // Clearing the whole record also clears its padding, so each byte written to the file below
    // has a known value.
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = kPluginCfgSize;
    cfg.dwMaxCh = 32;
    cfg.i64Marks[0] = 123456789;
    cfg.dwFlags = 0x8000;
    // A negative value shows that the reader's signed 64-bit format and the field agree; the
    // values of the other fields differ from one another, so a wrong offset shows up as a wrong
    // number.
    cfg.i64First = -5;
    cfg.u64SampleRate = 250000000;
    std::strcpy(cfg.szReportName, "TMP0000ABCD_I2C");
    cfg.wDecoderFlags = 0x1F;
    // Element 1 is read as a 4-byte integer at 412, which puts the array's start at 408 and checks
    // the element size as well.
    cfg.iChannelMap[1] = 17;
    // The last element checked lies 31 * 4 = 124 bytes into the array, hence 1688+124 in the
    // script.
    cfg.dwSettings[31] = 0xCAFEF00D;
    cfg.iProgress = 999;
    _JXPLUGIN info;
    std::memset(&info, 0, sizeof info);
    info.dwSize = kJxPluginInfoSize;
    std::strcpy(info.szName, "MCTPoverI3C");
    info.u64Identity = kJxHostIdentityWord;

    QTemporaryDir dir;
    QFile f(dir.filePath("records.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The records go out back to back, so the second begins at byte 1952, where the script cuts
    // the data.
    f.write(reinterpret_cast<const char *>(&cfg), sizeof cfg);
    f.write(reinterpret_cast<const char *>(&info), sizeof info);
    // Closing flushes the buffered bytes before Python opens the file by its name.
    f.close();
    // The sizes are asserted before anything is unpacked; a failed assert makes Python exit with
    // an error, which p.ok() reports. The "<" formats are little-endian with no alignment of their
    // own, so each offset is exactly the one written.
    const char *script =
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "c,i=d[:1952],d[1952:]\n"
        "assert len(c)==1952 and len(i)==176\n"
        "print(struct.unpack_from('<I',c,0)[0],struct.unpack_from('<I',c,80)[0],struct.unpack_from('<q',c,96)[0],"
        "hex(struct.unpack_from('<I',c,156)[0]),struct.unpack_from('<q',c,184)[0],struct.unpack_from('<Q',c,256)[0],"
        "c[264:296].split(b'\\0')[0].decode(),hex(struct.unpack_from('<H',c,404)[0]),struct.unpack_from('<i',c,412)[0],"
        "hex(struct.unpack_from('<I',c,1688+124)[0]),struct.unpack_from('<i',c,1848)[0],"
        "i[20:36].split(b'\\0')[0].decode(),hex(struct.unpack_from('<Q',i,40)[0]))\n";
    const jxtest::PythonRun p = jxtest::RunPython({"-c", script, f.fileName()});
    ASSERT_TRUE(p.ok()) << p;
    EXPECT_EQ(p.out.trimmed().toStdString(),
              "1952 32 123456789 0x8000 -5 250000000 TMP0000ABCD_I2C 0x1f 17 0xcafef00d 999 MCTPoverI3C 0x313054534f48584a");
}
