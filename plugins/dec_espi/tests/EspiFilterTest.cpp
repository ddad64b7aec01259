// The report's filters: address filter files written by a Python struct writer in the host's
// data folder, and the quick filter over selected items.
#include "plugins/dec_espi/tests/EspiHostFixture.h"

#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QDir>
#include <QFile>

namespace {

const std::vector<uint8_t> kStatusReply = {0x08, 0x01, 0x03};

EspiBus traffic()
{
    EspiBus bus;
    bus.Frame({{0x40, 0x00, 0x80}, {0x08, 0x11, 0x01, 0x03}});
    bus.Frame({{0x41, 0x00, 0x80}, {0x08, 0x11, 0x22, 0x01, 0x03}});
    bus.Frame({{0x43, 0x00, 0x80}, {0x08, 0x11, 0x22, 0x33, 0x44, 0x01, 0x03}});
    bus.Frame({{0x40, 0x00, 0x81}, {0x08, 0x55, 0x01, 0x03}});
    bus.Frame({{0x05}, {0x08, 0x00, 0x02, 0x73, 0x01, 0x03}});
    bus.Frame({{0x25}, kStatusReply});
    return bus;
}

// The command lines of the report, as "<opcode cell> <address cell>".
QStringList commands(const ReportTable &t)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        if (r.cells.value(0).startsWith("PUT") || r.cells.value(0).startsWith("GET"))
            out << (r.cells.value(0) + " " + r.cells.value(4)).trimmed();
    return out;
}

const QStringList kAll = {"PUT_IORD_SHORT(40) 0080", "PUT_IORD_SHORT(41) 0080", "PUT_IORD_SHORT(43) 0080",
                          "PUT_IORD_SHORT(40) 0081", "GET_VWIRE(05)", "GET_STATUS(25)"};

} // namespace

class EspiFilterTest : public EspiHostTest
{
protected:
    // Writes filter file 0 with Python: rows of (show, compare, item, first, second).
    void WriteFilter(const QString &rows)
    {
        const QString folder = host.DataFolder() + "LA/eSPI";
        ASSERT_TRUE(QDir().mkpath(folder));
        const jxtest::PythonRun run = jxtest::RunPython(
            {"-c", "import struct,sys\nrows=eval(sys.argv[2])\nwith open(sys.argv[1],'wb') as f:\n"
                   "  for s,c,i,a,b in rows: f.write(struct.pack('<BBHIQQ',s,c,i,0,a,b))",
             folder + "/eSPI_Filter0.bin", rows});
        ASSERT_TRUE(run.ok()) << run;
    }
    QStringList Shown(uint16_t mode, uint32_t quick = 0)
    {
        Cfg().wDecoderFlags = uint16_t((Cfg().wDecoderFlags & ~0xEu) | mode << 1);
        Cfg().dwSettings[0] = (Cfg().dwSettings[0] & 0xFF) | quick << 8;
        Run(m_bus.ToCapture(), kRate);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        EXPECT_TRUE(t.ok);
        return commands(t);
    }
    EspiBus m_bus = traffic();
};

TEST_F(EspiFilterTest, AddressFilterFiles)
{
    const struct {
        const char *rows;
        QStringList shown;
    } cases[] = {
        {"[]", kAll},
        {"[(1,0,5,0x80,0)]", kAll.mid(0, 3)},
        {"[(0,0,5,0x80,0)]", kAll.mid(3)},
        {"[(1,0,9,0x1234,0)]", {"GET_VWIRE(05)"}},
        {"[(1,4,5,0x7F,0x81)]", kAll.mid(0, 3)},
        {"[(1,5,5,0x7F,0x80)]", {"PUT_IORD_SHORT(40) 0081"}},
        {"[(1,2,5,0x80,0),(1,0,14,0,0)]", {"PUT_IORD_SHORT(40) 0081", "GET_STATUS(25)"}},
    };
    for (const auto &c : cases) {
        WriteFilter(c.rows);
        EXPECT_EQ(Shown(3).join(" | ").toStdString(), c.shown.join(" | ").toStdString()) << c.rows;
    }
    // A filter number whose file is missing: the report is not filtered.
    EXPECT_EQ(Shown(4), kAll);
}

TEST_F(EspiFilterTest, QuickFilterShowsOrHidesTheSelectedItems)
{
    // Items GET_STATUS (14) and GET_VWIRE (9); the other two slots name nothing (63).
    const uint32_t quick = 14u | 9u << 6 | 63u << 12 | 63u << 18;
    EXPECT_EQ(Shown(1, quick), (QStringList{"GET_VWIRE(05)", "GET_STATUS(25)"}));
    EXPECT_EQ(Shown(2, quick), kAll.mid(0, 4));
    EXPECT_EQ(Shown(0, quick), kAll);
}
