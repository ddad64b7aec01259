// The LTPI module over a real session: frames built by a Python generator with crcmod's CRC-8
// decoded from capture words of both directions, the blocks (read back by Python's struct),
// the frame assembly and tunnel decoders' edge cases, the record detail (parsed by Python's
// html.parser), the vendor-field file, the filters and the statistics.
#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIDetailText.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIModule.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIVendorFields.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIFilter.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIStat.h"
#include "apps/mixscope/protocol/modules/ltpi/cPALTPI_FWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QMutex>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ltpimoduletest {

namespace B = PAParamBlock;
namespace P = LTPIParamBlock;
namespace F = LTPIFilterBlock;
using Frame = std::vector<uint8_t>;

// Takes its frame by value and pads it with zeros to 16 bytes, so callers list only the leading
// bytes. Byte 15 is overwritten with the CRC, so a frame that was edited after its first pass can
// be passed through again to get a matching CRC.
Frame withCrc(Frame f, bool reflected = false)
{
    f.resize(16, 0);
    f[15] = LTPIFrameCrc(reflected, f.data());
    return f;
}

// Capture words of an LTPI link: one wide record per byte, `step` sample periods apart.
struct LinkWords
{
    patest::CaptureStreamWriter w;
    // The delta is counted in sample periods since the previous record. Returning the object lets
    // calls be chained, and the order of the chain is the order of the capture.
    LinkWords &word(uint32_t data, uint64_t delta = 1)
    {
        w.AddWide(delta, false, data);
        return *this;
    }
    // Sends the 16 bytes as Tx words for d = 0 and as Rx words otherwise, with the K flag on byte
    // 0 alone. The step also applies to byte 0, where it is the gap after the previous record, so
    // first to last byte spans 15 steps. The default errorAt of -1 matches no index and leaves the
    // frame without a code error.
    LinkWords &frame(const Frame &f, int d, uint64_t step = 1, int errorAt = -1)
    {
        for (int i = 0; i < 16; ++i) {
            uint32_t data = d ? LTPIWord::Rx(f[size_t(i)], i == 0) : LTPIWord::Tx(f[size_t(i)], i == 0);
            // The error flag is added to the valid flag, so the byte itself still reaches the
            // frame. The two directions use different error bits.
            if (i == errorAt)
                data |= d ? LTPIWord::kRxCodeErr1 : LTPIWord::kTxCodeErr2;
            word(data, step);
        }
        return *this;
    }
};

// Builds a Default I/O frame: the counter in byte 2, the LL and NL banks low byte first in bytes
// 3..4 and 5..6, the UART nibbles in byte 7 and the I2C codes in byte 8. An ll of 0x01FA becomes
// 0xFA, 0x01. The default 0x77 keeps the three samples of both UARTs high and their flow bits low,
// so successive default frames cause no UART event.
Frame ioFrame(int counter, uint32_t ll = 0, uint32_t nl = 0, uint8_t uart = 0x77, uint8_t i2c01 = 0)
{
    return withCrc({0xFC, 0x00, uint8_t(counter), uint8_t(ll), uint8_t(ll >> 8), uint8_t(nl), uint8_t(nl >> 8), uart,
                    i2c01, 0, 0});
}

// Runs the real module in a real session. A test sets parameters, builds LinkWords, calls decode()
// and then reads rows through cell() or detail(), or the reader, statistics and filters through
// the typed accessors.
struct LTPISession : ::testing::Test
{
    void SetUp() override
    {
        // Registration has to come first, because the session is created from the protocol id that
        // it makes known.
        ASSERT_TRUE(RegisterLtpiModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 2);
        // Both tables share one mutex here, and the lists belong to the fixture. The decoders
        // append to these lists, and cell() reads the same objects.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list0, &list1);
        // The vendor file of the frame details in a folder of the test's own.
        ASSERT_TRUE(folder.isValid());
        // The folder base is set before any test asks for a frame detail, so the vendor file is
        // looked up in the temporary folder and not in the user's settings.
        PASetSettingsFolderBase(folder.path());
        // 10 ns a sample period, so that durations come out whole.
        B::Put<uint64_t>(block(), B::kSampleRate, 100000000);
    }
    // Undoes what SetUp changed outside the session. SetUp registers the module again for the next
    // test and asserts that this succeeds.
    void TearDown() override
    {
        PAUnregisterProtocolModule(P::kProtocolId);
        PASetSettingsFolderBase(QString());
    }

    // Feeds the capture as one block, or as two when split gives a byte offset. The first block
    // goes in with 3, a following block with 2, and a call without data and with 0 ends the
    // capture. The returned count is that of the last call that carried data, not of the closing
    // call.
    int decode(const LinkWords &l, int64_t split = -1)
    {
        const uint8_t *data = l.w.Data();
        const int64_t n = l.w.Length();
        const int64_t cut = split < 0 ? n : split;
        int count = session.RunProtocolDecode(data, cut, 3);
        if (cut < n)
            count = session.RunProtocolDecode(data + cut, n - cut, 2);
        session.RunProtocolDecode(nullptr, 0, 0);
        return count;
    }
    uint8_t *block() { return session.GetParamData(); }
    // These accessors downcast without a check. They rely on SetUp having created the session for
    // the LTPI protocol, whose module supplies these classes.
    cLTPIParam &param() { return *static_cast<cLTPIParam *>(session.m_pParam.get()); }
    cPALTPI_FWData &reader() { return *static_cast<cPALTPI_FWData *>(session.GetFwData()); }
    cLTPIStat &stat(int t) { return *static_cast<cLTPIStat *>(t ? session.m_pStat2.get() : session.m_pStat.get()); }
    cLTPIFilter &filter(int t) { return *static_cast<cLTPIFilter *>(t ? session.m_pFilter2.get() : session.m_pFilter.get()); }
    QString cell(int table, uint64_t i, int c)
    {
        return (table ? list1 : list0).GetAt(i)->m_cells[c].toString();
    }
    QString detail(int table, uint64_t row)
    {
        // The index handed to the cell text function must lie inside a model, since
        // QStandardItemModel gives an invalid index outside its rows. One row more than the list
        // holds keeps the model from being empty.
        QStandardItemModel model(int((table ? list1 : list0).GetCount()) + 1, 8);
        QString out;
        LTPIGetCellText(&session, table ? &list1 : &list0, 0, QByteArray(), model.index(int(row), 4), out);
        return out;
    }

    QTemporaryDir folder;
    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list0, list1;
};

// ---- Frames of the Python generator --------------------------------------------------------

TEST_F(LTPISession, GeneratedFramesGiveCrcmodsVerdictsInBothDirections)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/ltpi/tests/ltpi_frames.py"));
    ASSERT_TRUE(run.ok()) << run;
    struct Gen { std::string name; Frame f; int plain, reflected; bool madeReflected; };
    std::vector<Gen> gen;
    // Each useful line has five fields parted by single blanks: name, frame in hex, plain CRC,
    // reflected CRC and the form it was made with. Other lines, such as the empty piece after the
    // last newline, are skipped.
    for (const QByteArray &line : run.out.split('\n')) {
        const QList<QByteArray> p = line.split(' ');
        if (p.size() != 5)
            continue;
        const QByteArray bytes = QByteArray::fromHex(p[1]);
        gen.push_back({p[0].toStdString(), Frame(bytes.begin(), bytes.end()), p[2].toInt(), p[3].toInt(), p[4] == "reflected"});
    }
    ASSERT_EQ(gen.size(), 17u);
    LinkWords l;
    // These two counts repeat the reader's learning in the test. They are raised before the
    // verdict is taken, so a frame already counts towards the form by which it is judged itself.
    int matchesPlain = 0, matchesReflected = 0;
    std::vector<std::string> expected;
    for (size_t i = 0; i < gen.size(); ++i) {
        const Gen &g = gen[i];
        EXPECT_EQ(LTPIFrameCrc(false, g.f.data()), g.plain) << g.name;
        EXPECT_EQ(LTPIFrameCrc(true, g.f.data()), g.reflected) << g.name;
        const bool okPlain = g.f[15] == g.plain, okReflected = g.f[15] == g.reflected;
        matchesPlain += okPlain;
        matchesReflected += okReflected;
        // The reflected form needs a strict majority, so a tie is judged by the plain form. With
        // counts of 3 plain and 3 reflected, a frame matching only the reflected CRC gives
        // "Error".
        const bool form = matchesReflected > matchesPlain;
        expected.push_back((form ? okReflected : okPlain) ? "OK" : "Error");
        // Even frames go to Tx and odd ones to Rx. The idle word after a frame makes 17 records a
        // frame, which the cut below relies on: 5 x 17 x 8 + 7 x 8 = 736 bytes, so the sixth frame
        // has seven bytes before the cut and nine after it.
        l.frame(g.f, int(i % 2), 2);
        // Idle words and a raw Rx byte without a frame between frames.
        l.word(0, 3);
    }
    // The capture in two blocks, cut inside the sixth frame (eight bytes a record).
    const int n = decode(l, int64_t(5 * 17 * 8 + 7 * 8));
    // The count covers both blocks. It would fall short if the partly gathered sixth frame were
    // dropped at the block boundary.
    ASSERT_EQ(n, int(gen.size()));
    ASSERT_EQ(list0.GetCount(), gen.size());
    for (size_t i = 0; i < gen.size(); ++i) {
        EXPECT_EQ(cell(0, i, 4).toStdString(), expected[i]) << gen[i].name;
        EXPECT_EQ(list0.GetAt(i)->m_cells[0].toInt(), int(i % 2)) << gen[i].name;
        // The raw cell holds one leading byte of 3 and then the 16 frame bytes unchanged, hence 17
        // bytes.
        const QByteArray data = list0.GetAt(i)->m_cells[3].toByteArray();
        ASSERT_EQ(data.size(), 17);
        EXPECT_EQ(uint8_t(data[0]), 3);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(gen[i].f.data()), 16), data.mid(1)) << gen[i].name;
    }
    EXPECT_EQ(reader().CrcMatches(false), matchesPlain);
    EXPECT_EQ(reader().CrcMatches(true), matchesReflected);
    // Two Default I/O frames of the same direction before the reflected ones: a GPIO change.
    EXPECT_GT(list1.GetCount(), 0u);
}

// The order of the frames matters, since verdicts are given as frames arrive and are not revised.
// The second frame stays "Error" although its reflected CRC is right and the reflected form wins
// one frame later.
TEST_F(LTPISession, ReflectedFormIsLearntFromTheCountsAndCodeErrorsColourTheRow)
{
    const Frame plain = withCrc({0xBC, 0x00, 0x21});
    const Frame reflected = withCrc({0xBC, 0x00, 0x33}, true);
    const Frame reflected2 = withCrc({0xBC, 0x00, 0x34}, true);
    const Frame reflected3 = withCrc({0xBC, 0x00, 0x36}, true);
    const Frame plain2 = withCrc({0xBC, 0x00, 0x35});
    LinkWords l;
    l.frame(plain, 0).frame(reflected, 0).frame(reflected2, 0).frame(reflected3, 1).frame(plain2, 0);
    // This frame has a matching plain CRC and a code error at byte 9, which separates the two
    // kinds of error: the verdict is "OK", yet the row loses its normal colour and the info text
    // gets the mark.
    l.frame(plain, 1, 1, 9);
    decode(l);
    ASSERT_EQ(list0.GetCount(), 6u);
    // Counts (plain:reflected) 1:0, 1:1 (equal keeps the plain form), 1:2, 1:3, 2:3, 3:3.
    const char *const verdicts[6] = {"OK", "Error", "OK", "OK", "Error", "OK"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cell(0, uint64_t(i), 4).toStdString(), verdicts[i]) << i;
    // The good Tx frame has colour flags 15, while a CRC mismatch as well as a code error brings
    // them down to 0.
    EXPECT_EQ(list0.GetAt(0)->m_u8Flags, 15);
    EXPECT_EQ(list0.GetAt(1)->m_u8Flags, 0);
    EXPECT_EQ(list0.GetAt(5)->m_u8Flags, 0);   // a code error
    EXPECT_TRUE(cell(0, 5, 5).contains(QStringLiteral("  [code err]")));
    // The counts end at 3:3, so the learnt form has gone back to plain although it was reflected
    // for frames 2 to 4 (counted from 0).
    EXPECT_FALSE(reader().CrcReflected());
}

// ---- Parameter block, firmware and hardware blocks -----------------------------------------

TEST_F(LTPISession, FreshBlockReadByPythonAtItsOffsets)
{
    QByteArray bytes(reinterpret_cast<const char *>(block()), P::kSize);
    // SetUp stored its own sample rate in the block, so it is cleared in the copy. The rest is
    // compared as the session created it.
    B::Put<uint64_t>(reinterpret_cast<uint8_t *>(bytes.data()), B::kSampleRate, 0);
    // The offsets are written out as numbers instead of taken from the C++ constants, so moving a
    // field in the header fails here. The ranges adjoin: 27 integers from 408 end at 516, and the
    // 4 + 4 + 2 + 1 bytes read there end at 527, where the zero tail of 41 bytes begins.
    const char *script =
        "import struct,sys\n"
        "b=open(sys.argv[1],'rb').read()\n"
        "assert len(b)==568\n"
        "assert struct.unpack_from('<iI',b,0)==(568,0x410060E)\n"
        "assert struct.unpack_from('<HH',b,10)==(1600,10204)\n"
        "assert b[8]==0 and b[28]==1 and b[48]&0x0F==1\n"
        "assert struct.unpack_from('<qq',b,32)==(-1,-1)\n"
        "v=struct.unpack_from('<39i',b,408)\n"
        "assert v[:27]==(3,32,33,34,35,2,0,1,9600,8,0,1,1,1,1,1,1,0,16,0xE0,0,0,0,0,0,0,0),v\n"
        "assert struct.unpack_from('<iiHB',b,516)==(0,0,0,0)\n"
        "assert b[527:568]==bytes(41)\n";
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("ltpi.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the buffered bytes. Without it Python could open a file that is still short.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, f.fileName()});
    EXPECT_TRUE(run.ok()) << run;
}

// Keeps the signed return value apart from the block, since the sign carries meaning: the tests
// expect it negative with no trigger armed and positive with one.
struct FwResult
{
    int n;
    std::vector<uint8_t> fw;
};

// The pointer works both ways. On entry it points at the mode word, and on return at an array from
// new[] that the caller owns. The bytes are therefore copied out before delete[], and the local
// mode word is not what gets freed.
FwResult fwConfig(PAProtocolSession &s, uint32_t mode)
{
    uint8_t *b = reinterpret_cast<uint8_t *>(&mode);
    FwResult r;
    r.n = s.GetFwConfig(&b);
    r.fw.assign(b, b + P::kFwSize);
    delete[] b;
    return r;
}

TEST_F(LTPISession, FirmwareBlockTriggersAndConditionCounts)
{
    // Offsets in the firmware block: the trigger bytes begin at 64 + 89 = 153, right after the 89
    // program bytes, and the pattern at 156.
    constexpr int kPrefix = 48, kProgram = 64, kTrigger = 64 + 89, kPattern = kTrigger + 3;
    // Defaults: no trigger armed.
    FwResult r = fwConfig(session, 0x12349878);
    EXPECT_LT(r.n, 0);
    EXPECT_EQ(-r.n, P::kFwSize);
    EXPECT_EQ(r.fw[kPrefix], 16);
    EXPECT_EQ(r.fw[kPrefix + 1], 0xE0);
    EXPECT_EQ(r.fw[kPrefix + 2], 2 << 2);
    EXPECT_EQ(block()[56] & 5, 1);   // bit 2 only without waveform
    // Error triggers without the group: nothing reaches the block.
    B::Put<uint16_t>(block(), P::kErrorTriggers, 0xE0);
    r = fwConfig(session, 0x12349878);
    EXPECT_LT(r.n, 0);
    EXPECT_EQ(r.fw[kTrigger], 0);
    // The group with a pattern: positive, the pattern bytes in the block; monitor words choose
    // the condition count.
    B::Put<uint16_t>(block(), P::kErrorTriggers, 0);
    // Both switches are needed: the one for the trigger group and the one for the pattern within
    // it. The error triggers above had no effect because the group was off.
    param().SetField(P::kTriggerEnable, 1);
    param().SetField(P::kPatternEnable, 1);
    for (int i = 0; i < P::kPatternSize; ++i)
        block()[P::kPattern + i] = uint8_t(i + 1);
    // The modes differ in their last digit. With 6 no condition is counted, so pattern and program
    // bytes stay zero. With 7 and 8 one is counted and both are filled. The return value is
    // positive in the three cases, so it does not tell whether the pattern was copied.
    for (uint32_t mode : {0x12349876u, 0x12349877u, 0x12349878u}) {
        r = fwConfig(session, mode);
        EXPECT_GT(r.n, 0) << std::hex << mode;
        // The builder copies conditions only when it counts one.
        for (int i = 0; i < P::kPatternSize; ++i)
            EXPECT_EQ(r.fw[size_t(kPattern + i)], mode == 0x12349876u ? 0 : i + 1);
        // Looks for any non-zero byte among the 89 program bytes, without fixing what the program
        // contains.
        bool program = false;
        for (int i = kProgram; i < kTrigger; ++i)
            program = program || r.fw[size_t(i)] != 0;
        EXPECT_EQ(program, mode != 0x12349876u) << std::hex << mode;
    }
    // Inputs swapped with Tx CLK inverted: prefix byte 3 names input 34's bit; bytes 8..11.
    const int32_t inputs[4] = {34, 35, 32, 33};
    // The four signal inputs are 32-bit fields in a row, hence the stride of four bytes.
    for (int f = 0; f < 4; ++f)
        param().SetField(P::kSignalInput + 4 * f, inputs[f]);
    // The mask in the parameters is by signal, bit 0 being Tx CLK, while the mask in the prefix is
    // by input counted from 32. Tx CLK now sits on input 34, and 34 - 32 = 2, so bit 2 is expected
    // below.
    param().SetField(P::kPolarityMask, 0b0001);
    r = fwConfig(session, 0x12349878);
    EXPECT_EQ(r.fw[kPrefix + 3], 0b0100);
    EXPECT_EQ(std::vector<uint8_t>(r.fw.begin() + 8, r.fw.begin() + 12), (std::vector<uint8_t>{34, 35, 32, 33}));
    // The waveform off: header bit 2 set.
    block()[B::kLaSideCapture] = 0;
    // The result is dropped because the call is made for its side effect: building the firmware
    // block also updates header byte 56 of the parameter block, where bit 2 now joins bit 0.
    fwConfig(session, 0x12349878);
    EXPECT_EQ(block()[56] & 5, 5);
}

TEST_F(LTPISession, HardwareRecordsAndStoredBlockRepairs)
{
    // Room for four records of 390 bytes. The non-zero filler makes a field that was not written
    // show up in the comparisons.
    std::vector<uint8_t> hw(1560, 0xEE);
    char tags[40] = {}, names[4 * 32] = {};
    EXPECT_EQ(param().HwConfig(hw.data(), 1560, tags, names), 4);
    for (int i = 0; i < 4; ++i) {
        // Tags lie five bytes apart and names 32, so names + 96 below is the fourth signal's name.
        EXPECT_STREQ(tags + 5 * i, "LA");
        EXPECT_EQ(B::Get<uint16_t>(hw.data() + 390 * i, 388), 1);
    }
    EXPECT_STREQ(names, "Tx CLK");
    EXPECT_STREQ(names + 96, "Rx DATA");
    // One byte less than a record leaves no room for any, and the result is 0 records.
    EXPECT_EQ(param().HwConfig(hw.data(), 389, tags, names), 0);
    // With the waveform capture off, a single LTPI record takes the place of the four LA records,
    // so a buffer of 390 bytes is enough.
    block()[B::kLaSideCapture] = 0;
    param().SetField(P::kHwOptionA, 1);
    EXPECT_EQ(param().HwConfig(hw.data(), 390, tags, names), 1);
    EXPECT_STREQ(tags, "LTPI");
    EXPECT_EQ(B::Get<uint32_t>(hw.data(), 1), (1u << 14) | (2u << 24) | (1u << 28));
    EXPECT_EQ(B::Get<uint16_t>(hw.data(), 388), 4);
    EXPECT_EQ(B::Get<uint16_t>(hw.data(), 134), 33);

    std::vector<uint8_t> stored(block(), block() + P::kSize);
    // Signals 0 and 1 now both claim input 32. The stored block is still accepted, but loading it
    // repairs it: the inputs return to 32..35 and the raw-waveform switch to 0.
    B::Put<int32_t>(stored.data(), P::kSignalInput + 4, 32);
    B::Put<int32_t>(stored.data(), P::kRawWaveform, 1);
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(param().SignalInput(f), 32 + f);
    EXPECT_EQ(param().Field(P::kRawWaveform), 0);
    EXPECT_EQ(LTPIGetRecordTypeName(&session, 0), QStringLiteral("Tx"));
    EXPECT_EQ(LTPIGetRecordTypeName(&session, 1), QStringLiteral("Rx"));
    EXPECT_TRUE(LTPIGetRecordTypeName(&session, 2).isEmpty());
}

// ---- Frame assembly ------------------------------------------------------------------------

TEST_F(LTPISession, FrameAssemblyEdgeCases)
{
    const Frame detect = withCrc({0xBC, 0x00, 0x21, 0x81});
    LinkWords l;
    // A byte with no frame open, a K28.5 at position 7 restarting the frame, a K flag on 0x3C
    // (no comma) taken as data, and a byte with only a code-error flag collected.
    l.word(LTPIWord::Tx(0x55));
    // Seven bytes fill positions 0 to 6, so the comma of the complete frame that follows arrives
    // at position 7. The partial frame leaves no row, and row 0 is the complete one.
    for (int i = 0; i < 7; ++i)
        l.word(LTPIWord::Tx(detect[size_t(i)], i == 0));
    l.frame(detect, 0);
    Frame withK3C = detect;
    withK3C[3] = 0x3C;
    // Byte 3 changed from 0x81 to 0x3C, so the CRC has to be computed again for the "OK" expected
    // of row 1.
    withK3C = withCrc(withK3C);
    for (int i = 0; i < 16; ++i)
        l.word(i == 3 ? LTPIWord::Tx(0x3C, true) : LTPIWord::Tx(withK3C[size_t(i)], i == 0));
    // Word 5 carries no valid flag, only a code-error flag. If it were skipped, the frame would
    // end one byte short and the third row would be missing.
    for (int i = 0; i < 16; ++i)
        l.word(i == 5 ? (LTPIWord::kRxCodeErr2 | uint32_t(detect[5]) << 16) : LTPIWord::Rx(detect[size_t(i)], i == 0));
    decode(l);
    ASSERT_EQ(list0.GetCount(), 3u);
    EXPECT_EQ(cell(0, 0, 1), QStringLiteral("Link Detect"));
    EXPECT_EQ(cell(0, 0, 4), QStringLiteral("OK"));
    EXPECT_EQ(cell(0, 1, 4), QStringLiteral("OK"));
    // The speed follows from the duration: 15 bytes of 10 bits are 150 bits in 15 x 10 ns = 150
    // ns, which is 1 Gbit/s, or 1 GHz at one bit a clock period.
    EXPECT_EQ(cell(0, 1, 5), QStringLiteral("v2.1  Speed=0x3C  1GHz SDR"));
    EXPECT_EQ(list0.GetAt(2)->m_cells[0].toInt(), 1);
    EXPECT_TRUE(cell(0, 2, 5).contains(QStringLiteral("[code err]")));
}

TEST_F(LTPISession, LinkSpeedSetsDdrAndTheSpeedText)
{
    param().SetField(P::kRateMode, 0);
    LinkWords l;
    // Bit 7 of byte 4 (0x80) selects DDR, and the reader keeps this for later frames of both
    // directions. 150 bits in 750 ns are 200 Mbit/s, which at two bits a clock period is 100 MHz.
    l.frame(withCrc({0xBC, 0x01, 0x21, 0x08, 0x80}), 0, 5);   // 15 x 5 x 10 ns = 750,000 ps
    l.frame(withCrc({0xFC, 0x00, 12, 0xFF, 0x01}), 1, 5);
    // All bytes at once: no speed.
    for (int i = 0; i < 16; ++i)
        l.word(LTPIWord::Tx(withCrc({0xFC, 0x01, 0, 0, 0, 0x07})[size_t(i)], i == 0), i == 0 ? 1 : 0);
    // Twice the step gives 1500 ns for the same 150 bits, so 100 Mbit/s or 50 MHz DDR.
    l.frame(withCrc({0xFC, 0x01, 0, 0, 0, 0x2A}), 0, 10);
    decode(l);
    ASSERT_EQ(list0.GetCount(), 4u);
    EXPECT_EQ(reader().LinkDdr(), 1);
    EXPECT_TRUE(cell(0, 0, 5).endsWith(QStringLiteral("  100MHz DDR"))) << cell(0, 0, 5).toStdString();
    EXPECT_EQ(cell(0, 1, 5), QStringLiteral("FrmCnt=12  LLGPIO=0x01FF  100MHz DDR"));
    EXPECT_EQ(cell(0, 2, 2), QStringLiteral("Cmd 0x07"));
    EXPECT_EQ(cell(0, 2, 5), QStringLiteral("Tag=0x00  Addr=0x00000000"));
    EXPECT_EQ(cell(0, 3, 2), QStringLiteral("Cmd 0x2a"));
    EXPECT_TRUE(cell(0, 3, 5).endsWith(QStringLiteral("  50MHz DDR")));
    // The speed is looked up by the frame's start time, which is also the time stored in its row.
    EXPECT_EQ(reader().FrameSpeed(list0.GetAt(0)->m_u64Time), QStringLiteral("100MHz DDR"));
    // The frame without a duration counts under "Unknown" (key 99).
    bool unknown = false;
    // Searches the whole tree instead of a fixed place, because the position of the node depends
    // on the frames counted before it.
    for (const PAStatItem &n : *session.GetStatData(0))
        unknown = unknown || (QByteArray(n.szName) == "Unknown" && n.key == 99);
    EXPECT_TRUE(unknown);
}

TEST_F(LTPISession, WithoutListingFramesTheTunnelsStillDecode)
{
    param().SetField(P::kListFrames, 0);
    LinkWords l;
    // The first frame sets the starting level of the GPIO banks and gives no event. The second
    // raises LL from 0 to 0x0005, so bits 0 and 2 rise.
    l.frame(ioFrame(1), 0).frame(ioFrame(2, 0x0005), 0);
    decode(l);
    EXPECT_EQ(list0.GetCount(), 0u);
    EXPECT_TRUE(stat(0).Tree()->isEmpty());
    ASSERT_EQ(list1.GetCount(), 1u);
    EXPECT_EQ(cell(1, 0, 4), QString::fromUtf8("bit0\u2191 bit2\u2191"));
}

// Keeps what the reader passes to the waveform sink. The value comes as an untyped pointer, so its
// four bytes are copied out with memcpy, and returning the position unchanged accepts the sample
// where it was offered.
struct RecordingSink : PAWaveSink
{
    std::vector<uint64_t> positions;
    std::vector<uint32_t> samples;
    uint64_t Advance(uint64_t position, const void *value, int) override
    {
        positions.push_back(position);
        uint32_t v;
        std::memcpy(&v, value, 4);
        samples.push_back(v);
        return position;
    }
};

TEST_F(LTPISession, RawWaveformWordsGiveEightSamplesEach)
{
    RecordingSink sink;
    // The sink has to be handed over before decoding, since samples are delivered while the words
    // are read.
    session.PrepareDecode(nullptr, nullptr, &sink, nullptr);
    param().SetField(P::kRawWaveform, 1);
    LinkWords l;
    // A word is taken from its highest nibble down, one sample a nibble. 0x1234567F gives 1, 2, 3
    // to 7 and then F at positions 0 to 7, and the second word gives F at 8 and 1 at 15.
    l.word(0x1234567F).word(0xF0000001);
    decode(l);
    ASSERT_EQ(sink.positions.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(sink.positions[i], i);
    EXPECT_EQ(sink.samples[0], 1u << 0);                 // nibble 1: Tx CLK on input 32
    EXPECT_EQ(sink.samples[7], 0xFu);                    // nibble F: all four inputs
    EXPECT_EQ(sink.samples[15], 1u);
    EXPECT_EQ(list0.GetCount(), 0u);
}

// ---- Tunnel decoders -----------------------------------------------------------------------


// The I2C0 code pairs (Tx, Rx) as Default I/O frames of the two directions.
void i2cPairs(LinkWords &l, const std::vector<std::pair<int, int>> &pairs, int &counter)
{
    // A pair becomes a Tx frame and an Rx frame with the same counter. The counter is passed by
    // reference, so a later call carries on from it. GPIO and UART bytes stay constant, which
    // leaves I2C as the sole source of events.
    for (const auto &p : pairs) {
        l.frame(ioFrame(counter, 0, 0, 0x77, uint8_t(p.first)), 0);
        l.frame(ioFrame(counter, 0, 0, 0x77, uint8_t(p.second)), 1);
        ++counter;
    }
}

// Spells out a transfer with one data byte: start (1, 2), then address, direction, acknowledge,
// data and final acknowledge, then stop (3, 4). That is 7 + 1 + 1 + 8 + 1 = 18 bits at two pairs
// each, so 38 pairs in total.
std::vector<std::pair<int, int>> i2cTransaction(uint8_t address, bool read, uint8_t data, bool finalNack)
{
    std::vector<std::pair<int, int>> pairs = {{1, 2}};
    // The Rx code carries the bit, 7 for one and 6 for zero. The pair (5, 5) after it releases the
    // latch; without it, two equal bits in a row would count as one.
    const auto bit = [&pairs](int b) {
        pairs.push_back(b ? std::make_pair(5, 7) : std::make_pair(5, 6));
        pairs.push_back({5, 5});
    };
    // The address goes highest bit first: 0x50 is sent as 1010000.
    for (int k = 6; k >= 0; --k)
        bit((address >> k) & 1);
    bit(read);
    // A zero in the acknowledge place means that the address was accepted.
    bit(0);
    for (int k = 7; k >= 0; --k)
        bit((data >> k) & 1);
    bit(finalNack);
    pairs.push_back({3, 4});
    return pairs;
}

TEST_F(LTPISession, I2CTunnelTransactions)
{
    // A NACK after the last byte is the normal end of an I2C read, so the read case reports no
    // error. The same NACK after a written byte is a refusal: it is named in the info text and
    // clears the colour flags.
    struct Case { bool read; bool nack; const char *event, *value, *info; uint8_t flags; };
    const Case cases[] = {
        {true, true, "Read", "0x50  ->  12", "1 data byte", 4},
        {false, true, "Write", "0x50  <-  12", "1 data byte, NACK", 0},
        {false, false, "Write", "0x50  <-  12", "1 data byte", 4},
    };
    for (const Case &c : cases) {
        // The lists are emptied so that row 0 belongs to the current case.
        list0.Clear();
        list1.Clear();
        LinkWords l;
        int counter = 0;
        i2cPairs(l, i2cTransaction(0x50, c.read, 0x12, c.nack), counter);
        decode(l);
        ASSERT_EQ(list1.GetCount(), 1u) << c.event;
        EXPECT_EQ(cell(1, 0, 0), QStringLiteral("I2C0"));
        EXPECT_EQ(cell(1, 0, 1), QStringLiteral("Bus"));
        EXPECT_EQ(cell(1, 0, 2).toStdString(), c.event);
        EXPECT_EQ(cell(1, 0, 3).toStdString(), c.value);
        EXPECT_EQ(cell(1, 0, 4).toStdString(), c.info);
        EXPECT_EQ(list1.GetAt(0)->m_u8Flags, c.flags);
    }
}

TEST_F(LTPISession, I2CLatchRepeatedStartAndHeldBytes)
{
    LinkWords l;
    int counter = 0;
    // A start, 0x50 with one bit given twice in a row (counted once), then a repeated start.
    std::vector<std::pair<int, int>> pairs = {{1, 2}};
    for (int k = 6; k >= 0; --k) {
        const int b = (0x50 >> k) & 1;
        pairs.push_back(b ? std::make_pair(5, 7) : std::make_pair(5, 6));
        // The doubled bit is the fourth one sent, a zero. Counted twice, it would make eight bits
        // of the seven, and the address would no longer read 0x50. Appending a copy of the
        // vector's own last element is allowed even if the vector has to grow.
        if (k == 3)
            pairs.push_back(pairs.back());
        pairs.push_back({5, 5});
    }
    // The second start closes the transfer that is still open. The seven address bits are complete
    // but the direction bit has not come, so the row says "Addr" and not "Read" or "Write".
    pairs.push_back({1, 2});
    pairs.push_back({1, 2});   // a start equal to the state: nothing
    pairs.push_back({3, 4});   // a stop without an address: no record
    i2cPairs(l, pairs, counter);
    decode(l);
    ASSERT_EQ(list1.GetCount(), 1u);
    EXPECT_EQ(cell(1, 0, 2), QStringLiteral("Addr"));
    EXPECT_EQ(cell(1, 0, 3), QStringLiteral("0x50"));
    EXPECT_EQ(cell(1, 0, 4), QStringLiteral("0 data bytes"));

    // 257 data bytes: 256 held, the raw bytes carry 255, the text the full count.
    list1.Clear();
    LinkWords m;
    counter = 0;
    std::vector<std::pair<int, int>> big = i2cTransaction(0x20, false, 0xA5, false);
    // Removes the stop so that more data can follow. One data byte is already there and the loop
    // adds 256, which makes 257.
    big.pop_back();
    for (int n = 1; n < 257; ++n) {
        for (int k = 7; k >= 0; --k) {
            big.push_back(((0xA5 >> k) & 1) ? std::make_pair(5, 7) : std::make_pair(5, 6));
            big.push_back({5, 5});
        }
        // A zero bit and its release acknowledge the byte. Without them the next data bit would be
        // taken for the acknowledge and the bytes would shift.
        big.push_back({5, 6});
        big.push_back({5, 5});
    }
    big.push_back({3, 4});
    i2cPairs(m, big, counter);
    decode(m);
    ASSERT_EQ(list1.GetCount(), 1u);
    EXPECT_EQ(cell(1, 0, 4), QStringLiteral("257 data bytes"));
    const QByteArray raw = list1.GetAt(0)->m_cells[5].toByteArray();
    // The three limits differ: the info text gives the true count of 257, the value text shows the
    // 256 bytes held, and the raw cell carries 255, because its length has to fit in one byte.
    ASSERT_EQ(raw.size(), 1 + 5 + 255);
    EXPECT_EQ(uint8_t(raw[5]), 255);
    EXPECT_EQ(cell(1, 0, 3).count(QStringLiteral("A5")), 256);
}

TEST_F(LTPISession, GpioChangesAndBitTexts)
{
    LinkWords l;
    // The first frame is the baseline. The third changes LL from 0x0005 to 0x01FA, which differ in
    // 0x01FF: nine bits, too many to list singly, so the mask is shown. The same frame changes NL,
    // giving a second row after the LL one.
    l.frame(ioFrame(1, 0x0000, 0x0000), 0).frame(ioFrame(2, 0x0005, 0x0000), 0).frame(ioFrame(3, 0x01FA, 0x8000), 0);
    decode(l);
    ASSERT_EQ(list1.GetCount(), 3u);
    EXPECT_EQ(cell(1, 0, 2), QStringLiteral("LL"));
    EXPECT_EQ(cell(1, 0, 3), QStringLiteral("0x0005"));
    EXPECT_EQ(cell(1, 0, 4), QString::fromUtf8("bit0\u2191 bit2\u2191"));
    EXPECT_EQ(cell(1, 1, 4), QStringLiteral("changed 0x01FF"));
    EXPECT_EQ(cell(1, 2, 2), QStringLiteral("NL"));
    EXPECT_EQ(cell(1, 2, 4), QString::fromUtf8("bit15\u2191  FrmCnt=3"));
    // The first argument is the new level and the second the old one, so (0, 0x0004) is a falling
    // bit 2.
    EXPECT_EQ(LTPIBitChangeText(0x01FF, 0), QStringLiteral("changed 0x01FF"));
    EXPECT_EQ(LTPIBitChangeText(0, 0x0004), QString::fromUtf8("bit2\u2193"));
    EXPECT_EQ(list1.GetAt(0)->m_u8Flags, 2);
    // Two leaves under GPIO.
    const PAStatList &t = *stat(1).Tree();
    ASSERT_EQ(t.size(), 3);
    EXPECT_STREQ(t[0].szName, "GPIO");
    EXPECT_EQ(t[0].parentId, 2);
    // The parent counts the rows of both banks: two LL changes and one NL change.
    EXPECT_EQ(t[0].value1, 3);
    EXPECT_STREQ(t[1].szName, "LL");
    EXPECT_EQ(t[1].value1, 2);
    EXPECT_EQ(t[1].value2, -1);
    EXPECT_STREQ(t[2].szName, "NL");
}

TEST_F(LTPISession, UartSamplesPerBitFromTheFrameInterval)
{
    struct Case { uint64_t periods; int spb; };
    // 10 ns periods: 104,170,000 ps (9600 baud, three samples a bit); 200,000,000 ps; 1,000,000 ps.
    for (const Case c : {Case{10417, 3}, Case{20000, 0}, Case{100, 313}}) {
        LinkWords l;
        // The second frame has to start c.periods after the first: 15 periods to the first frame's
        // last byte, c.periods - 16 to the idle word and 1 to the next comma.
        l.frame(ioFrame(1), 0).word(0, c.periods - 16).frame(ioFrame(2), 0);
        decode(l);
        EXPECT_EQ(reader().UartSamplesPerBit(0), c.spb) << c.periods;
    }
}

// One UART0 character 'A' (0x41, 8N1, idle high) as Tx samples at three samples a bit.
std::vector<int> uartSamples(uint8_t byte, int stopBits = 1)
{
    // Three low samples form the start bit. The data bits follow lowest first, three samples each,
    // and then the high stop bits. One stop bit makes 30 samples, or ten frames.
    std::vector<int> s = {0, 0, 0};
    for (int k = 0; k < 8; ++k)
        s.insert(s.end(), 3, (byte >> k) & 1);
    s.insert(s.end(), size_t(3 * stopBits), 1);
    return s;
}

// Packs three samples into bits 0 to 2 of the UART0 nibble and the flow line into bit 3. If the
// samples run out within a frame, the rest is filled with ones, the idle level. The idle word
// after a frame stretches the distance between frame starts to the spacing. UART1 stays idle
// through the upper nibble 0x7.
void uartFrames(LinkWords &l, const std::vector<int> &samples, int flow = 0, uint64_t spacing = 10417)
{
    for (size_t i = 0; i < samples.size(); i += 3) {
        uint8_t nibble = uint8_t(flow << 3);
        for (size_t j = 0; j < 3; ++j)
            nibble = uint8_t(nibble | ((i + j < samples.size() ? samples[i + j] : 1) << j));
        l.frame(ioFrame(int(i / 3), 0, 0, uint8_t(0x70 | nibble)), 0).word(0, spacing - 16);
    }
}

TEST_F(LTPISession, UartCharactersFlowAndNoClock)
{
    LinkWords l;
    // Idle frames first, so that the interval is known.
    uartFrames(l, {1, 1, 1, 1, 1, 1}, 0);
    uartFrames(l, uartSamples('A'), 0);
    // The three samples stay high and only the flow bit changes, so this frame adds a flow event
    // and no character.
    uartFrames(l, {1, 1, 1}, 1);
    decode(l);
    ASSERT_EQ(list1.GetCount(), 2u);
    EXPECT_EQ(cell(1, 0, 0), QStringLiteral("UART0"));
    EXPECT_EQ(cell(1, 0, 2), QStringLiteral("Data"));
    EXPECT_EQ(cell(1, 0, 3), QStringLiteral("0x41 'A'"));
    EXPECT_TRUE(cell(1, 0, 4).isEmpty());
    EXPECT_EQ(list1.GetAt(0)->m_u8Flags, 3);
    EXPECT_TRUE(detail(1, 0).contains(QStringLiteral("<tr><td>Framing</td><td>OK</td></tr>")));
    EXPECT_EQ(cell(1, 1, 2), QStringLiteral("Flow High"));

    // Frames 200,000,000 ps apart: no bit clock, line changes.
    list1.Clear();
    LinkWords m;
    // At 20000 periods (200 us) there is no usable bit clock, so the samples are reported as
    // levels. The line goes low at the fourth sample and high again at the sixth, which makes two
    // rows.
    uartFrames(m, {1, 1, 1, 0, 0, 1}, 0, 20000);
    decode(m);
    ASSERT_EQ(list1.GetCount(), 2u);
    EXPECT_EQ(cell(1, 0, 2), QStringLiteral("Line Low"));
    EXPECT_EQ(cell(1, 0, 4), QStringLiteral("(no bit clock)"));
    EXPECT_EQ(cell(1, 1, 2), QStringLiteral("Line High"));
}

TEST_F(LTPISession, UartCharacterCutByTheEndOfTheCapture)
{
    // Parity 2 is even parity here. The setting adds a bit between data and stop, so a character
    // is complete only once that bit has been read.
    param().SetField(P::kUartParity, 2);
    // Even parity: 'A' has two ones, parity bit 0; cut after it (no stop bit).
    std::vector<int> samples = {1, 1, 1, 1, 1, 1, 0, 0, 0};
    for (int k = 0; k < 8; ++k)
        samples.insert(samples.end(), 3, ('A' >> k) & 1);
    samples.insert(samples.end(), 3, 0);
    LinkWords l;
    uartFrames(l, samples);
    // The row can come only from ending the capture: data and parity are complete, but the stop
    // bit that would finish the character does not arrive.
    decode(l);
    ASSERT_EQ(list1.GetCount(), 1u);
    EXPECT_EQ(cell(1, 0, 3), QStringLiteral("0x41 'A'"));
    // Cut before the parity bit: lost.
    list1.Clear();
    // Of 36 samples 30 remain: six idle, three for the start and 21 for data bits 0 to 6. The last
    // data bit is gone along with the parity bit, so there is no complete value to record.
    samples.resize(samples.size() - 6);
    LinkWords m;
    uartFrames(m, samples);
    decode(m);
    EXPECT_EQ(list1.GetCount(), 0u);
}

// ---- Record detail -------------------------------------------------------------------------

struct DetailRow { int byte; const char *bits, *field, *value, *decoded; };

TEST_F(LTPISession, FrameDetailRowsParsedByPython)
{
    LinkWords l;
    l.frame(withCrc({0xBC, 0x00, 0x21, 0x81, 0x80}), 0);
    decode(l);
    const QString html = detail(0, 0);
    ASSERT_FALSE(html.isEmpty());
    // Collects the text of the table cells and prints one line a row, parted by bars. A row
    // without td cells stays an empty list and is skipped.
    const char *script =
        "import sys,html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(s):\n    super().__init__(); s.rows=[]; s.cell=None; s.row=None\n"
        "  def handle_starttag(s,t,a):\n"
        "    if t=='tr': s.row=[]\n"
        "    if t=='td': s.cell=''\n"
        "  def handle_endtag(s,t):\n"
        "    if t=='td': s.row.append(s.cell); s.cell=None\n"
        "    if t=='tr' and s.row: s.rows.append(s.row)\n"
        "  def handle_data(s,d):\n"
        "    if s.cell is not None: s.cell+=d\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read())\n"
        "for r in p.rows: print('|'.join(r))\n";
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("detail.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html.toUtf8());
    f.close();
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, f.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList rows = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A byte gets a row of its own and then rows for its parts. 0x21 splits into major 2 and minor
    // 1. 0x81 has bits 7 and 0 set, and clear bits such as bit 6 are still listed, with no decoded
    // text.
    const QStringList want = {
        "0|[7:0]|Comma Symbol|0xBC|K28.5", "1|[7:0]|Frame Subtype|0x00|Link Detect", "2|[7:0]|LTPI Version|0x21|",
        "2|[7:4]|LTPI Version Major|0x02|", "2|[3:0]|LTPI Version Minor|0x01|", "3|[7:0]|Speed Capabilities_0|0x81|",
        "3|[7]|Speed Capabilities_0|0x01|Base Freq. x12 300MHz", "3|[6]|Speed Capabilities_0|0x00|"};
    // Asserted, not just expected, because the loop below indexes rows by the length of the wanted
    // list.
    ASSERT_GE(rows.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        EXPECT_EQ(rows[i], want[i]) << i;
    EXPECT_TRUE(rows.contains(QStringLiteral("3|[0]|Speed Capabilities_0|0x01|Base Freq. x1 25MHz")));
    EXPECT_TRUE(rows.contains(QStringLiteral("4|[7]|Speed Capabilities_1|0x01|DDR")));
    EXPECT_TRUE(rows.contains(QStringLiteral("14|[7:0]|Reserved|0x00|")));
    // The bars on both sides demand the exact field name, so rows named "CRC8 (Error)" would not
    // be counted.
    EXPECT_EQ(rows.filter(QStringLiteral("|CRC8|")).size(), 2);
}

TEST(LTPIDetail, FieldWalkTable)
{
    // Flattens the rows to "byte:name=decoded" strings, so one comparison covers position, name
    // and meaning. The fixed true is the CRC verdict handed to the walk; it is not computed from
    // the frame.
    const auto names = [](const Frame &f) {
        std::vector<std::string> out;
        for (const LTPIFieldRow &r : LTPIDecodeFrameFields(f.data(), true))
            out.push_back(std::to_string(r.byte) + ":" + r.name.toStdString() + "=" + r.decoded.toStdString());
        return out;
    };
    const auto has = [](const std::vector<std::string> &rows, const std::string &row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    std::vector<std::string> r = names(withCrc({0xDC, 0x05}));
    // An unknown subtype still gets its row, exactly once and without decoded text, and the walk
    // goes on to the reserved bytes.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string &s) { return s.rfind("1:Frame Subtype", 0) == 0; }), 1);
    EXPECT_TRUE(has(r, "1:Frame Subtype="));
    EXPECT_TRUE(has(r, "14:Reserved="));
    EXPECT_TRUE(has(names(withCrc({0xFC, 0x20})), "1:Frame Subtype=OEM Defined"));
    EXPECT_TRUE(has(names(withCrc({0xFC, 0x03})), "1:Frame Subtype=Reserved"));
    // Byte 4 decides how the rest of an Advertise frame is read. 0x81 selects the OEM
    // capabilities, while 0x80 is named "Reserved" but is still laid out with the standard fields.
    r = names(withCrc({0xDC, 0x00, 0, 0, 0x81}));
    EXPECT_TRUE(has(r, "4:Capabilities Type=OEM"));
    EXPECT_TRUE(has(r, "12:LTPI Capabilities(OEM)="));
    r = names(withCrc({0xDC, 0x00, 0, 0, 0x80}));
    EXPECT_TRUE(has(r, "4:Capabilities Type=Reserved"));
    EXPECT_TRUE(has(r, "5:Supported Channels="));
    EXPECT_TRUE(has(r, "10:Baud Rate=300"));
    r = names(withCrc({0xFC, 0x01, 0, 0, 0, 4}));
    EXPECT_TRUE(has(r, "5:Command=CRC Error"));
    EXPECT_TRUE(has(r, "6:Reserved="));
    EXPECT_TRUE(has(r, "14:Reserved="));
    // The command in byte 5 selects the layout of the bytes after it. Here the status in byte 10
    // is decoded, and the data bytes run from number 3 at byte 11 down to number 0 at byte 14.
    r = names(withCrc({0xFC, 0x01, 0, 0, 0, 2, 0, 0, 0, 0, 0x10}));
    EXPECT_TRUE(has(r, "10:Read Operation Status=Invalid Access"));
    EXPECT_TRUE(has(r, "11:Data Byte 3="));
    EXPECT_TRUE(has(r, "14:Data Byte 0="));
    EXPECT_EQ(names(withCrc({0xFC, 0x01}, false)).back(), "15:CRC8=");
    EXPECT_EQ(LTPIDecodeFrameFields(withCrc({0xBC}).data(), false).back().name, QStringLiteral("CRC8 (Error)"));
}

TEST_F(LTPISession, TunnelDetailTexts)
{
    LinkWords l;
    // 0x77 to 0xF7 changes bit 7 alone, the flow bit of the upper nibble, so UART1 is the one with
    // an event.
    l.frame(ioFrame(1, 0, 0, 0x77), 0).frame(ioFrame(2, 0, 0, 0xF7), 0);
    decode(l);
    ASSERT_EQ(list1.GetCount(), 1u);   // the flow line of UART1
    EXPECT_TRUE(detail(1, 0).isEmpty());
    // The fifth byte claims five data bytes but only three are passed. The text shows the claimed
    // count beside the bytes that are present within the given length of 8.
    const uint8_t i2c[] = {1, 0x50, 1, 0, 5, 0x11, 0x22, 0x33};
    const QString html = LTPITunnelDetailHtml(i2c, 8, QStringLiteral("I2C0"), QStringLiteral("Bus"));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Data (5)</td><td>11 22 33</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("0x50 (7-bit)")));
    const uint8_t uart[] = {2, 'A', 1};
    EXPECT_TRUE(LTPITunnelDetailHtml(uart, 3, QStringLiteral("UART0"), QStringLiteral("Tx"))
                    .contains(QStringLiteral("<tr><td>Parity</td><td>ERROR</td></tr>")));
    const uint8_t gpio[] = {3, 1, 0x05, 0x00, 0x05, 0x00, 9};
    EXPECT_TRUE(LTPITunnelDetailHtml(gpio, 7, QStringLiteral("GPIO"), QStringLiteral("Rx"))
                    .contains(QStringLiteral("<tr><td>Bank</td><td>NL GPIO[15:0]</td></tr>")));
    // The same GPIO bytes with a length one short of the seven needed give no text at all instead
    // of a partial table.
    EXPECT_TRUE(LTPITunnelDetailHtml(gpio, 6, QStringLiteral("GPIO"), QStringLiteral("Rx")).isEmpty());
}

// ---- Vendor-field file ---------------------------------------------------------------------

TEST(LTPIVendor, DefaultFileCheckedByPythonAndExampleLines)
{
    QTemporaryDir dir;
    PASetSettingsFolderBase(dir.path());
    // With no vendor file in the folder, loading writes the default one and reads its 17 fields.
    LTPILoadVendorFile();
    const QString path = LTPIVendorFilePath();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(LTPIVendorFieldCount(), 17);
    // The file is compared as bytes, which also fixes its line endings. 42 lines that each end in
    // a newline split into 43 pieces, the last one empty.
    const char *script =
        "import sys\n"
        "b=open(sys.argv[1],'rb').read()\n"
        "lines=b.split(b'\\n')\n"
        "assert b.endswith(b'\\n') and len(lines)==43 and lines[42]==b'', len(lines)\n"
        "assert lines[0]==b'#'+b' '+b'='*74\n"
        "assert lines[14]==b'Scope,Byte,MSB,LSB,Name,Format,Enum' and lines[15]==b''\n"
        "assert lines[41]==b'OP:10,4..5,-1,-1,OEM Sensor,scale:0.1:degC:-40,'\n"
        "assert [i+1 for i,l in enumerate(lines[:42]) if l==b'']==[16,25,32,38]\n";
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, path});
    EXPECT_TRUE(run.ok()) << run;

    // A case puts b0 at byte `at` and b1 right after it, then checks value, decoded text and byte
    // label of the parsed line.
    struct Case { const char *line; const uint8_t at; uint8_t b0, b1; const char *value, *decoded, *label; };
    // 7[3]..8[2] takes ten bits from 0x0FF0: shifted right by 2, they are 0x3FC. The descending
    // 12..11 puts byte 12 on top, so 0x34, 0x12 reads 0x1234 = 4660. The ascending 4..5 puts byte
    // 4 on top: 0x0190 = 400, and 400 x 0.1 - 40 = 0 degC.
    const Case cases[] = {
        {"ADV_OEM,7[3]..8[2],-1,-1,Vendor SubField,hex,", 7, 0x0F, 0xF0, "0x3FC", "", "7[3]..8[2]"},
        {"DATA_OEM,12..11,-1,-1,OEM Count (16-bit LE),dec,", 11, 0x34, 0x12, "4660", "", "12..11"},
        {"IO_OEM,14,-1,-1,OEM Voltage,scale:0.05:V,", 14, 0x64, 0, "100", "5 V", "14"},
        {"IO_OEM,13,-1,-1,OEM Temp (signed),sdec,", 13, 0xF6, 0, "-10", "", "13"},
        {"ADV_OEM,5,7,4,Vendor Major Rev,dec,", 5, 0x23, 0, "2", "", "5"},
        {"ADV_OEM,6,0,0,Feature: Secure Boot,enum,0=No|1=Yes", 6, 0x01, 0, "0x1", "Yes", "6"},
        {"OP:10,3,-1,-1,Custom Field B,ascii,", 3, 'Z', 0, "'Z' (0x5A)", "", "3"},
        {"OP:10,4..5,-1,-1,OEM Sensor,scale:0.1:degC:-40,", 4, 0x01, 0x90, "400", "0 degC", "4..5"},
    };
    for (const Case &c : cases) {
        LTPIVendorField e;
        ASSERT_TRUE(LTPIParseVendorLine(c.line, e)) << c.line;
        uint8_t frame[16] = {};
        frame[c.at] = c.b0;
        // Byte 15 is the last of the frame, so it has no following byte to fill.
        if (c.at < 15)
            frame[c.at + 1] = c.b1;
        const uint32_t v = LTPIVendorFieldValue(e, frame);
        EXPECT_EQ(LTPIFormatVendorValue(e, v).toStdString(), c.value) << c.line;
        EXPECT_EQ(LTPIDecodeVendorValue(e, v).toStdString(), c.decoded) << c.line;
        EXPECT_EQ(LTPIVendorByteLabel(e).toStdString(), c.label) << c.line;
    }
    LTPIVendorField e;
    ASSERT_TRUE(LTPIParseVendorLine("DATA_OEM,12..11,-1,-1,OEM Count (16-bit LE),dec,", e));
    EXPECT_FALSE(LTPIVendorFieldIsBasic(e));
    ASSERT_TRUE(LTPIParseVendorLine("ADV_OEM,6-9,-1,-1,A,hex,", e));
    EXPECT_EQ(e.first, 6);
    EXPECT_EQ(e.last, 9);
    // A range is cut to four bytes, which is what a 32-bit value holds: 3..20 becomes 3..6.
    ASSERT_TRUE(LTPIParseVendorLine("ADV_OEM,3..20,-1,-1,A,hex,", e));
    EXPECT_EQ(e.last, 6);
    EXPECT_FALSE(LTPIParseVendorLine("ADV_OEM,16,-1,-1,A,hex,", e));
    EXPECT_FALSE(LTPIParseVendorLine("ADV_OEM,5,-1,-1,A", e));
    // A misspelt scope does not reject the line. It parses with scope 0, unlike a byte outside the
    // frame or missing columns, which are refused above.
    ASSERT_TRUE(LTPIParseVendorLine("ADV_OME,5,-1,-1,A,hex,", e));
    EXPECT_EQ(e.scope, 0);
    // The scope is read without regard to case, and the subtype after the colon is hexadecimal.
    ASSERT_TRUE(LTPIParseVendorLine("op:1a,5,-1,-1,A,hex,", e));
    EXPECT_EQ(e.scope, 6);
    EXPECT_EQ(e.subtype, 0x1A);
    EXPECT_FALSE(LTPIParseVendorLine("scope,byte", e));
    // Numbers past any 64-bit value: the line is read without overflowing and names no byte
    // outside the frame.
    if (LTPIParseVendorLine("IO_OEM,99999999999999999999999999999993]..8[2],-1,-1,A,hex,", e)) {
        EXPECT_LT(e.last, 16);
        EXPECT_GE(e.first, 0);
    }
    if (LTPIParseVendorLine("IO_OEM,1[99999999999999999999]..-99999999999999999999[2],-1,-1,A,hex,", e)) {
        EXPECT_LT(e.last, 16);
        EXPECT_GE(e.first, 0);
    }

    // Advertise OEM capabilities (0x81) get the vendor rows; 0x80 none.
    uint8_t adv[16] = {0xDC, 0x00, 0, 0, 0x81, 0x23};
    EXPECT_TRUE(LTPIVendorRows(adv, true).contains(QStringLiteral("Vendor Major Rev")));
    adv[4] = 0x80;
    EXPECT_TRUE(LTPIVendorRows(adv, true).isEmpty());

    // 257 field lines: 256 read; an edited file is read again on a reload.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 257; ++i)
        f.write(QByteArray("IO_OEM,11,-1,-1,F") + QByteArray::number(i) + ",hex,\n");
    f.close();
    LTPILoadVendorFile();
    // Lines past the 256th are ignored, so the last field kept is F255.
    EXPECT_EQ(LTPIVendorFieldCount(), 256);
    EXPECT_STREQ(LTPIVendorFieldAt(255).name, "F255");
    PASetSettingsFolderBase(QString());
}

// ---- Filter and statistics -----------------------------------------------------------------

TEST_F(LTPISession, FrameFilterCasesAndStatistics)
{
    LinkWords l;
    l.frame(withCrc({0xBC, 0x00}), 0).frame(withCrc({0xBC, 0x00}), 0).frame(withCrc({0xDC, 0x02}), 1);
    l.frame(withCrc({0xFC, 0x10}), 0);
    decode(l);
    ASSERT_EQ(list0.GetCount(), 4u);
    EXPECT_EQ(cell(0, 3, 1), QStringLiteral("Operational (OEM)"));
    // Points at the filter's own block, so the writes in the loop take effect at the next
    // RecordPasses call.
    uint8_t *b = filter(0).Block();
    struct Case { uint8_t active, showOnly; uint32_t mask; int32_t direction; const char *passes; };
    const Case cases[] = {
        {0, 0, 0, 0, "1111"},           {1, 1, 0xFFFFFFFF, 0, "1111"}, {1, 0, 0xFFFFFFFF, 0, "0000"},
        {1, 1, 0xFF7F, 0, "1110"},      {1, 1, 0xFFFFFFFF, 2, "0010"}, {1, 1, 0b11101111, 0, "1101"},
        {1, 0, 0b00010000, 1, "1101"},
    };
    // Digit i of the result is row i. With show-only set, a row must match both the type mask and
    // the direction, so direction 2 leaves just the Rx frame. With it cleared, the masked types
    // are hidden: the last case hides that Rx frame although the direction is 1, so the direction
    // does not limit hiding.
    for (const Case &c : cases) {
        b[F::kActive] = c.active;
        b[F::kShowOnly] = c.showOnly;
        B::Put<uint32_t>(b, F::kTypeMask, c.mask);
        B::Put<int32_t>(b, F::kDirection, c.direction);
        std::string got;
        for (uint64_t i = 0; i < 4; ++i)
            got += session.RecordPasses(list0.GetAt(i), 0) ? '1' : '0';
        EXPECT_EQ(got, c.passes) << int(c.active) << int(c.showOnly) << std::hex << c.mask << c.direction;
    }
    // Four nodes for the first frame; the second only counts.
    const PAStatList &t = *session.GetStatData(0);
    // Asserted because the nodes below are read by index. The first frame adds them from the
    // outside in: direction, clock, data rate, frame type.
    ASSERT_GE(t.size(), 4);
    EXPECT_STREQ(t[0].szName, "Tx");
    EXPECT_EQ(t[0].value1, 3);
    EXPECT_STREQ(t[1].szName, "1GHz");
    EXPECT_EQ(t[1].key, 6u);
    EXPECT_STREQ(t[2].szName, "SDR");
    EXPECT_STREQ(t[3].szName, "Link Detect");
    EXPECT_EQ(t[3].value1, 2);
    // The leaf keeps the row numbers of the frames it counted, here the two Link Detect rows.
    EXPECT_EQ(t[3].records, (QList<int32_t>{0, 1}));
    EXPECT_EQ(t[3].value2, -1);
    EXPECT_EQ(session.GetStatData(1), session.m_pStat2->Tree());

    // Table 1: a channel not in the list always passes.
    PAReportRecord unknown;
    unknown.m_cells[0] = QStringLiteral("?");
    uint8_t *b1 = filter(1).Block();
    b1[F::kActive] = 1;
    // An empty channel mask selects no channel, so a known channel such as GPIO is hidden while a
    // name without a bit of its own still passes.
    B::Put<uint32_t>(b1, F::kChannelMask, 0);
    EXPECT_TRUE(session.RecordPasses(&unknown, 1));
    unknown.m_cells[0] = QStringLiteral("GPIO");
    EXPECT_FALSE(session.RecordPasses(&unknown, 1));

    // Stored filter blocks of other sizes are refused; null resets.
    std::vector<uint8_t> stored(b, b + F::kSize);
    // The first integer of a filter block is its size. One that does not match is refused.
    B::Put<int32_t>(stored.data(), 0, 44);
    EXPECT_FALSE(session.SetFilterBlock(stored.data(), 0));
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 1));
    // The reset restores the defaults but keeps the table number, so the block still belongs to
    // table 1.
    EXPECT_EQ(B::Get<int32_t>(filter(1).Block(), F::kTable), 1);
    EXPECT_EQ(B::Get<uint32_t>(filter(1).Block(), F::kChannelMask), 0xFFFFFFFFu);
    uint8_t out[60];
    EXPECT_EQ(session.GetFilterBlock(out, 60, 1), 60);
    // A buffer one byte too small gives 0, not a shortened block.
    EXPECT_EQ(session.GetFilterBlock(out, 59, 1), 0);
    session.ResetDecode();
    EXPECT_TRUE(session.GetStatData(0)->isEmpty());
}

} // namespace ltpimoduletest
