// The report against sigrok-cli's decoders stacked on its i2c decoder. The four recorded DDC
// captures: the base block's identification, version and detailed timings as the report
// interprets them agree with `-P i2c,edid`, and the rows agree with edid-decode on the bytes
// our elements carry. Generated HDCP reads (Bksv, Bcaps, Bstatus): each register the report
// names is the one `-P i2c,hdcp` names, and Bstatus's fields agree.
#include "plugins/dec_edid/tests/EdidHostFixture.h"

#include "common/displayport/tests/EdidDecodeCompare.h"
#include "testing/RequireOrSkip.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <string>
#include <vector>

namespace {

struct RecordedEdid {
    const char *file; // below the i2c captures
    const char *scl;
    const char *sda;
};

void PrintTo(const RecordedEdid &r, std::ostream *out)
{
    *out << r.file;
}

const RecordedEdid kRecorded[] = {
    {"edid/acer_al711_on_dp_dm_hdmi_vga.sr", "SCL", "SDA"},
    {"edid/samsung_le46b620r3p.sr", "scl", "sda"},
    {"edid/samsung_syncmaster203b.sr", "scl", "sda"},
    {"edid/samsung_syncmaster245b.sr", "scl", "sda"},
};

// The annotation texts of one sigrok decoder stack, in order of their first sample.
QStringList sigrokTexts(const QStringList &input, const QString &stack, const QString &annotations)
{
    const SigrokResult r = RunSigrokDecoder(input, stack, annotations);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    QStringList out;
    for (const SigrokAnnotation &a : r.annotations)
        out << a.text;
    return out;
}

// The data bytes of the first read of 50h that follows an offset write of 0.
template <typename Element>
std::vector<uint8_t> baseBlockBytes(const std::vector<Element> &elements)
{
    std::vector<uint8_t> bytes;
    bool offsetZero = false, reading = false;
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto &e = elements[i];
        if (e.kind == 2) {
            const bool read = i + 1 < elements.size() && elements[i + 1].kind == 5 && (elements[i + 1].value & 1);
            if (reading && bytes.size() >= 128)
                break;
            reading = e.value == 0x50 && read && offsetZero;
            offsetZero = e.value == 0x50 && !read && i + 3 < elements.size() && elements[i + 3].kind == 7 &&
                         elements[i + 3].value == 0;
            if (reading)
                bytes.clear();
        } else if (e.kind == 7 && reading) {
            bytes.push_back(uint8_t(e.value));
        } else if ((e.kind == 1 || e.kind == 8) && reading && bytes.size() >= 128) {
            break;
        }
    }
    if (bytes.size() > 128)
        bytes.resize(128);
    return bytes;
}

// The rows of the report from the first "Offset(00h)" through the base block's "CheckSum".
std::vector<jx::edid::EdidRow> baseBlockRows(const ReportTable &t)
{
    std::vector<jx::edid::EdidRow> rows;
    bool in = false;
    for (const ReportRow &r : t.rows) {
        if (r.cells.size() < 4)
            continue;
        in = in || r.cells[2] == "Offset(00h)";
        if (!in)
            continue;
        rows.push_back({r.cells[2].toStdString(), r.cells[3].toStdString()});
        if (r.cells[2].trimmed() == "CheckSum")
            break;
    }
    return rows;
}

class EdidRecordedStackTest : public EdidHostTest, public ::testing::WithParamInterface<RecordedEdid>
{
};

} // namespace

TEST_P(EdidRecordedStackTest, BaseBlockAgreesWithSigrokEdidAndEdidDecode)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    const RecordedEdid &rec = GetParam();
    const QString path = SigrokDumpsFolder("i2c") + "/" + rec.file;
    JX_REQUIRE_OR_SKIP(QFile::exists(path), "the recorded DDC captures");
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
    host.Cfg().iChannelMap[0] = session.Probe(rec.scl);
    host.Cfg().iChannelMap[1] = session.Probe(rec.sda);
    ASSERT_GE(host.Cfg().iChannelMap[0], 0);
    ASSERT_GE(host.Cfg().iChannelMap[1], 0);
    const std::vector<Element> elements = Elements(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
    const std::vector<uint8_t> block = baseBlockBytes(elements);
    ASSERT_EQ(block.size(), 128u);
    const ReportTable t = ReadReport(host.Report(), ReportCells::AsWritten);
    ASSERT_TRUE(t.ok);
    const std::vector<jx::edid::EdidRow> rows = baseBlockRows(t);
    ASSERT_FALSE(rows.empty());

    // sigrok's reading of the same recording, up to the second block.
    QStringList theirs = sigrokTexts({"-i", path}, QString("i2c:scl=%1:sda=%2,edid").arg(rec.scl, rec.sda), "edid");
    const int second = theirs.indexOf("Offset: 128");
    if (second >= 0)
        theirs = theirs.mid(0, second);
    auto first = [&](const QString &pattern) {
        const QRegularExpression re(pattern);
        for (const QString &s : theirs)
            if (const QRegularExpressionMatch m = re.match(s); m.hasMatch())
                return m;
        return QRegularExpressionMatch();
    };
    auto ours = [&](const char *title) { return QString::fromStdString(EdidRowFirst(rows, title)); };

    const auto maker = first("^([A-Z]{3})$");
    ASSERT_TRUE(maker.hasMatch()) << theirs.join('|').toStdString();
    EXPECT_EQ(ours("ID Manufacturer Name"), maker.captured(1));
    const auto product = first("^Product 0x([0-9a-f]{2})([0-9a-f]{2})$");
    ASSERT_TRUE(product.hasMatch());
    EXPECT_EQ(ours("ID Product Code"), (product.captured(1) + " " + product.captured(2) + "h").toUpper().replace("H", "h"));
    // The serial number: four letters or digits as text, else the number (sigrok's rule).
    const QStringList serialBytes = ours("ID Serial Number").remove('h').split(' ');
    ASSERT_EQ(serialBytes.size(), 4);
    uint32_t serial = 0;
    QString serialText;
    bool text = true;
    for (const QString &b : serialBytes) {
        const uint32_t v = b.toUInt(nullptr, 16);
        serial = serial << 8 | v;
        text = text && QChar(char16_t(v)).isLetterOrNumber();
        serialText += QChar(char16_t(v));
    }
    const auto theirSerial = first("^Serial (.*)$");
    ASSERT_TRUE(theirSerial.hasMatch());
    EXPECT_EQ(text ? serialText : QString::number(serial), theirSerial.captured(1));
    const auto week = first("^Manufactured week (\\d+), (\\d+)$");
    const auto year = first("^Manufactured (\\d+)$");
    ASSERT_TRUE(week.hasMatch() || year.hasMatch());
    EXPECT_EQ(ours("Week and Year of Manufacture or Model Year"),
              week.hasMatch() ? QString("Manufacture Year = %1, Weeks %2").arg(week.captured(2), week.captured(1))
                              : QString("Manufacture Year = %1").arg(year.captured(1)));
    const auto version = first("^Version (\\d+)$");
    const auto revision = first("^Revision (\\d+)$");
    ASSERT_TRUE(version.hasMatch() && revision.hasMatch());
    EXPECT_EQ(ours("EDID Version Number") + ours("EDID Revision Number"),
              QString::asprintf("%02Xh%02Xh", version.captured(1).toUInt(), revision.captured(1).toUInt()));
    QStringList theirClocks, ourClocks;
    for (const QString &s : theirs)
        if (s.startsWith("Pixel clock: "))
            theirClocks << QString::number(s.section(' ', 2, 2).toDouble(), 'f', 2);
    for (const std::string &c : EdidRowValues(rows, "Pixel clock"))
        ourClocks << QString::number(QString::fromStdString(c).remove("MHz").trimmed().toDouble(), 'f', 2);
    EXPECT_FALSE(theirClocks.isEmpty());
    EXPECT_EQ(ourClocks, theirClocks);

    // edid-decode on the bytes our elements carry.
    JX_REQUIRE_OR_SKIP(QFile::exists("/usr/bin/edid-decode"), "edid-decode");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile bin(dir.filePath("block0.bin"));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    bin.write(reinterpret_cast<const char *>(block.data()), qint64(block.size()));
    bin.close();
    CompareEdidRowsWithEdidDecode(rows, bin.fileName());
}

INSTANTIATE_TEST_SUITE_P(Captures, EdidRecordedStackTest, ::testing::ValuesIn(kRecorded),
                         [](const ::testing::TestParamInfo<RecordedEdid> &info) {
                             std::string name = QString(info.param.file).section('/', 1).section('.', 0, 0).toStdString();
                             return name;
                         });

// HDCP reads at 3Ah: Bksv, Bcaps and two Bstatus words. The registers our report names, in order,
// are those sigrok's hdcp decoder names, and Bstatus's device count, depth and HDMI mode agree.
TEST_F(EdidHostTest, HdcpReadsAgreeWithSigrokHdcp)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    I2cBusGenerator g(0, 1, 25, 200);
    auto read = [&](uint8_t offset, const std::vector<uint8_t> &bytes) {
        g.Start();
        g.Address7(0x3A, false);
        g.Byte(offset);
        g.RepeatedStart();
        g.Address7(0x3A, true);
        for (size_t i = 0; i < bytes.size(); ++i)
            g.Byte(bytes[i], i + 1 < bytes.size());
        g.Stop();
        g.Idle(300);
    };
    read(0x00, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F}); // Bksv: 20 ones
    read(0x40, {0x83});                         // Bcaps
    read(0x41, {0x03, 0x12});                   // Bstatus: 3 devices, depth 2, HDMI mode
    read(0x41, {0x85, 0x01});                   // 5 devices, count exceeded, depth 1, DVI
    const uint64_t rate = 10000000;
    const Capture capture = g.Build();
    Decode(capture, rate);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raw = dir.filePath("hdcp.bin");
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    const QStringList theirs = sigrokTexts(SigrokRawInput(raw, rate), "i2c:scl=0:sda=1,hdcp", "hdcp");

    // Ours: the register of each read's first row, as sigrok names it.
    const std::map<QString, QString> names = {
        {"0x00", "1.4 Bksv - Receiver KSV"}, {"0x40", "1.4 Bcaps"}, {"0x41", "1.4 Bstatus"}};
    QStringList ourRegisters;
    QString last;
    std::vector<std::map<QString, QString>> bstatus;
    for (const ReportRow &r : t.rows) {
        if (r.cells.size() < 4)
            continue;
        if (!r.cells[1].isEmpty()) {
            last = r.cells[1];
            if (names.count(last))
                ourRegisters << names.at(last);
            if (last == "0x41")
                bstatus.emplace_back();
        }
        if (last == "0x41" && !r.cells[2].isEmpty() && !bstatus.empty())
            bstatus.back()[r.cells[2]] = r.cells[3];
    }
    QStringList theirRegisters;
    for (const QString &s : theirs)
        theirRegisters << s.section(',', 0, 0);
    EXPECT_EQ(ourRegisters, theirRegisters) << theirs.join('|').toStdString();

    // sigrok: "1.4 Bstatus, N devices, depth D, hdmi mode True".
    std::vector<QString> theirStatus;
    for (const QString &s : theirs)
        if (s.startsWith("1.4 Bstatus,"))
            theirStatus.push_back(s);
    ASSERT_EQ(theirStatus.size(), 2u);
    ASSERT_EQ(bstatus.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        const QRegularExpressionMatch m =
            QRegularExpression("(\\d+) devices, depth (\\d+), hdmi mode (True|False)").match(theirStatus[k]);
        ASSERT_TRUE(m.hasMatch()) << theirStatus[k].toStdString();
        // Our field rows by name (a row's name may carry a leading mark); values in hexadecimal.
        auto field = [&](const QString &name) {
            for (const auto &[n, v] : bstatus[k])
                if (n.endsWith(name))
                    return int(v.toUInt(nullptr, 16));
            ADD_FAILURE() << "no field " << name.toStdString();
            return -1;
        };
        EXPECT_EQ(field("DEVICE_COUNT"), m.captured(1).toInt()) << k;
        EXPECT_EQ(field("DEPTH"), m.captured(2).toInt()) << k;
        EXPECT_EQ(field("HDMI_MODE"), m.captured(3) == "True" ? 1 : 0) << k;
    }
}
