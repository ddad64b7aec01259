// Real EDIDs against edid-decode: the bytes read from the recorded DDC captures by sigrok-cli's
// I2C decoder walk without error, and the walk's rows agree with what edid-decode reads from
// the same bytes (parsed by edid_decode_values.py).

#include "common/displayport/EdidWalk.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace jx::edid;

namespace {

struct Capture
{
    const char *file;
    const char *scl;
    const char *sda;
};

const Capture kCaptures[] = {
    {"acer_al711_on_dp_dm_hdmi_vga.sr", "SCL", "SDA"},
    {"samsung_le46b620r3p.sr", "scl", "sda"},
    {"samsung_syncmaster203b.sr", "scl", "sda"},
    {"samsung_syncmaster245b.sr", "scl", "sda"},
};

std::vector<std::string> Values(const std::vector<EdidRow> &rows, const std::string &title)
{
    std::vector<std::string> out;
    for (const EdidRow &r : rows)
        if (r.title == title)
            out.push_back(r.value);
    return out;
}

std::string First(const std::vector<EdidRow> &rows, const std::string &title)
{
    const std::vector<std::string> v = Values(rows, title);
    return v.empty() ? "<none>" : v.front();
}

// Walks the EDID file's blocks and compares the base block's rows with edid-decode's reading.
void CompareWithEdidDecode(const QString &bin)
{
    QFile f(bin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 128);

    std::vector<EdidRow> rows;
    EdidDecoderState state;
    ASSERT_TRUE(WalkEdidBlock(state, rows, reinterpret_cast<const uint8_t *>(bytes.constData()), 128, 0));
    for (int block = 1; block * 128 + 128 <= bytes.size(); ++block) {
        std::vector<EdidRow> ext;
        ASSERT_TRUE(WalkEdidBlock(state, ext, reinterpret_cast<const uint8_t *>(bytes.constData()) + block * 128, 128, block));
        const uint8_t tag = uint8_t(bytes[block * 128]);
        ASSERT_FALSE(ext.empty());
        EXPECT_EQ(ext[0].title, tag == 0x10 ? "VTB-EXT block" : tag == 0x50 ? "LS-EXT block" : "Extension Tag");
        if (tag == 0x10 || tag == 0x50) {
            // The walk reaches the block's checksum, and the block sums to 0.
            EXPECT_EQ(ext.back().title, "CheckSum");
            EXPECT_EQ(ext.back().value.find("Error"), std::string::npos);
        }
    }

    const jxtest::PythonRun decode = jxtest::RunPythonScript("common/displayport/tests/edid_decode_values.py", {bin});
    ASSERT_TRUE(decode.ok()) << decode;
    const QJsonObject ref = QJsonDocument::fromJson(decode.out).object();
    ASSERT_FALSE(ref.isEmpty()) << decode.out.toStdString();

    EXPECT_EQ(First(rows, "ID Manufacturer Name"), ref["manufacturer"].toString().toStdString());
    EXPECT_EQ(First(rows, "ID Product Code"), ref["product"].toString().toStdString());
    EXPECT_EQ(First(rows, "ID Serial Number"), ref["serial"].toString().toStdString());
    EXPECT_EQ(First(rows, "Week and Year of Manufacture or Model Year"), ref["date"].toString().toStdString());
    EXPECT_EQ(First(rows, "EDID Version Number") + First(rows, "EDID Revision Number"),
              ref["version"].toString().toStdString());
    EXPECT_EQ(First(rows, "Input Video Signal Interface"), ref["input"].toString().toStdString());
    EXPECT_EQ(First(rows, "Display Transfer Characteristics (GAMMA)"), ref["gamma"].toString().toStdString());
    EXPECT_EQ(First(rows, "Horizontal and Vertical Screen Size or Aspect Ratio"), ref["size"].toString().toStdString());
    // Chromaticity to 1e-3: red, green, blue and white x, y.
    const QJsonArray chroma = ref["chromaticity"].toArray();
    ASSERT_EQ(chroma.size(), 8);
    const char *titles[] = {"    Red_x, Red_y", "    Green_x, Green_y", "    Blue_x,  Blue_y", "    White_x, White_y"};
    for (int i = 0; i < 4; ++i) {
        const QStringList xy = QString::fromStdString(First(rows, titles[i])).split(", ");
        ASSERT_EQ(xy.size(), 2) << titles[i];
        EXPECT_NEAR(xy[0].toDouble(), chroma[2 * i].toDouble(), 1e-3) << titles[i];
        EXPECT_NEAR(xy[1].toDouble(), chroma[2 * i + 1].toDouble(), 1e-3) << titles[i];
    }
    // Established timings: the supported ones, by resolution and rate (edid-decode gives the
    // exact rate, the titles the rounded one).
    QStringList established;
    std::vector<double> establishedRates;
    for (const EdidRow &r : rows) {
        const QString t = QString::fromStdString(r.title).trimmed();
        if (r.value != "supported" || !t.contains(" @ ") || !t.contains("Source:"))
            continue;
        established << t.left(t.indexOf(" @ ")).remove(' ');
        establishedRates.push_back(t.mid(t.indexOf(" @ ") + 3).section("Hz", 0, 0).toDouble());
    }
    const QJsonArray refEstablished = ref["established"].toArray();
    ASSERT_EQ(established.size(), refEstablished.size()) << established.join(' ').toStdString();
    for (int i = 0; i < established.size(); ++i) {
        EXPECT_EQ(established[i], refEstablished[i].toString().section('@', 0, 0));
        EXPECT_NEAR(establishedRates[size_t(i)], refEstablished[i].toString().section('@', 1).toDouble(), 1.5);
    }
    // Standard timings in use: width and refresh rate.
    QStringList standard;
    const std::vector<std::string> pixels = Values(rows, "    Horizontal addressable pixels");
    const std::vector<std::string> rates = Values(rows, "    Field Refresh Rate");
    for (size_t i = 0; i < pixels.size() && i < 8; ++i)
        if (!(pixels[i] == "256" && rates[i] == "61 Hz")) // 01 01: unused
            standard << QString::fromStdString(pixels[i] + "@" + rates[i]).remove(" Hz");
    QStringList refStandard;
    for (const QJsonValue &v : ref["standard"].toArray())
        refStandard << v.toString();
    EXPECT_EQ(standard, refStandard);
    // Detailed timings.
    const QJsonArray dtds = ref["detailed"].toArray();
    const std::vector<std::string> clocks = Values(rows, "Pixel clock");
    ASSERT_EQ(clocks.size(), size_t(dtds.size()));
    const char *fields[] = {"Horizontal Addressable Video", "Horizontal Blanking", "Horizontal Front Porch",
                            "Horizontal Sync Pulse Width", "Vertical Addressable Video", "Vertical Blanking",
                            "Vertical Front Porch", "Vertical Sync Pulse Width",
                            "Horizontal Addressable Video Image Size", "Vertical Addressable Video Image Size"};
    for (int d = 0; d < dtds.size(); ++d) {
        const QJsonObject t = dtds[d].toObject();
        EXPECT_NEAR(QString::fromStdString(clocks[size_t(d)]).remove("MHz").toDouble(), t["clock"].toDouble(), 1e-3);
        const QJsonArray numbers = t["numbers"].toArray();
        for (int k = 0; k < 10; ++k) {
            const std::vector<std::string> v = Values(rows, fields[k]);
            ASSERT_GT(v.size(), size_t(d));
            EXPECT_EQ(QString::fromStdString(v[size_t(d)]).split(' ')[0].toInt(), numbers[k].toInt()) << fields[k];
        }
        const std::vector<std::string> hs = Values(rows, "Horizontal Sync"), vs = Values(rows, "Vertical Sync");
        if (t.contains("hsync")) {
            ASSERT_GT(hs.size(), size_t(d));
            EXPECT_EQ(hs[size_t(d)].substr(0, 8) == "Positive", t["hsync"].toString() == "+");
            EXPECT_EQ(vs[size_t(d)] == "Positive", t["vsync"].toString() == "+");
        }
    }
    // Display descriptors with texts, and the range limits.
    if (ref.contains("name")) {
        EXPECT_EQ(QString::fromStdString(First(rows, "Product Name")).section('.', 0, 0), ref["name"].toString());
    }
    if (ref.contains("serialText")) {
        EXPECT_EQ(QString::fromStdString(First(rows, "Serial Num")).section('.', 0, 0), ref["serialText"].toString());
    }
    if (ref.contains("dataString")) {
        EXPECT_EQ(QString::fromStdString(First(rows, "Data String")).section('.', 0, 0), ref["dataString"].toString());
    }
    if (ref.contains("bitDepth")) {
        EXPECT_EQ(First(rows, "Color Bit Depth"), ref["bitDepth"].toString().toStdString());
    }
    if (ref.contains("range")) {
        const QJsonArray r = ref["range"].toArray();
        EXPECT_EQ(First(rows, "Vertical Rate"),
                  QString("Maximum %1Hz, Minimum %2Hz").arg(r[1].toInt()).arg(r[0].toInt()).toStdString());
        EXPECT_EQ(First(rows, "Horizontal Rate"),
                  QString("Maximum %1KHz, Minimum %2KHz").arg(r[3].toInt()).arg(r[2].toInt()).toStdString());
        EXPECT_EQ(First(rows, "Maximum Pixel Clock"), QString("%1MHz").arg(r[4].toInt()).toStdString());
    }
    EXPECT_EQ(First(rows, "CheckSum").find("Error") == std::string::npos, ref["checksumValid"].toBool());
    // Established timings III and CVT 3-byte codes, where the block has them.
    QStringList est3;
    for (const EdidRow &r : rows) {
        const QString t = QString::fromStdString(r.title).trimmed();
        if (r.value == "supported" && t.endsWith(" Hz") && !t.contains("Source:") && t.contains(" @ "))
            est3 << t.section(" @ ", 0, 0).remove(' ') + "@" + t.section(" @ ", 1).section(' ', 0, 0);
    }
    QStringList refEst3;
    for (const QJsonValue &v : ref["established3"].toArray())
        refEst3 << v.toString();
    EXPECT_EQ(est3, refEst3);
    std::vector<int> lines, refLines;
    for (const std::string &v : Values(rows, "Addressable Lines per Field"))
        lines.push_back(std::stoi(v));
    for (const QJsonValue &v : ref["cvtLines"].toArray())
        if (refLines.empty() || refLines.back() != v.toInt())
            refLines.push_back(v.toInt());
    EXPECT_EQ(lines, refLines);
}

class RealEdid : public ::testing::TestWithParam<Capture>
{
};

TEST_P(RealEdid, WalksAndAgreesWithEdidDecode)
{
    const QString capture = QStringLiteral(JX_SOURCE_DIR "/../shared/captures/sigrok-dumps/i2c/edid/") + GetParam().file;
    JX_REQUIRE_OR_SKIP(QFile::exists(capture), "no capture " << capture.toStdString());
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("sigrok-cli").isEmpty(), "no sigrok-cli");
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("edid-decode").isEmpty(), "no edid-decode");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath("edid.bin");
    const jxtest::PythonRun extract = jxtest::RunPythonScript(
        "common/displayport/tests/edid_from_capture.py", {capture, GetParam().scl, GetParam().sda, bin});
    ASSERT_TRUE(extract.ok()) << extract;
    CompareWithEdidDecode(bin);
}

INSTANTIATE_TEST_SUITE_P(Captures, RealEdid, ::testing::ValuesIn(kCaptures),
                         [](const ::testing::TestParamInfo<Capture> &info) {
                             std::string n = info.param.file;
                             n = n.substr(0, n.find('.'));
                             for (char &c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

class GeneratedEdid : public ::testing::TestWithParam<const char *>
{
};

// EDIDs written by make_edids.py: both inputs, every display-descriptor kind including the two
// range-limits branches, CVT 3-byte codes, established timings III, an unknown tag and a wrong
// checksum; and the VTB-EXT and LS-EXT blocks behind two of them.
TEST_P(GeneratedEdid, WalksAndAgreesWithEdidDecode)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("edid-decode").isEmpty(), "no edid-decode");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun make = jxtest::RunPythonScript("common/displayport/tests/make_edids.py", {dir.path()});
    ASSERT_TRUE(make.ok()) << make;
    CompareWithEdidDecode(dir.filePath(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratedEdid,
                         ::testing::Values("digital.bin", "analog.bin", "badsum.bin", "vtb.bin", "ls.bin"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

} // namespace
