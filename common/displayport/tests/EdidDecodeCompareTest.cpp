// Real EDIDs against edid-decode: the bytes read from the recorded DDC captures by sigrok-cli's
// I2C decoder walk without error, and the walk's rows agree with what edid-decode reads from
// the same bytes (parsed by edid_decode_values.py).

#include "common/displayport/EdidWalk.h"
#include "common/displayport/tests/EdidDecodeCompare.h"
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

    CompareEdidRowsWithEdidDecode(rows, bin);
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
