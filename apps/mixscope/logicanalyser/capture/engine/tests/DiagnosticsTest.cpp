// The diagnostic files go to the working folder's Diagnostics folder, only when it exists: the
// information block dump while Control is held, and the trace lines of the drain.
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "core/seams/KeyboardModifiers.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace {

class HeldModifiers final : public KeyboardModifiers
{
public:
    HeldModifiers() { setKeyboardModifiers(this); }
    ~HeldModifiers() override { setKeyboardModifiers(nullptr); }
    Qt::KeyboardModifiers held() override { return modifiers; }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class Diagnostics : public StandInCapture<ShellFolderTest>
{
protected:
    void SetUp() override
    {
        StandInCapture<ShellFolderTest>::SetUp();
        useDocumentFolder();
        QDir().mkpath(path("work"));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        ReloadEnvSettingCache();
        ASSERT_EQ(CaptureDiagnosticsFolder(), path("work") + "/Diagnostics/");
        block.assign(1024, 0);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(i * 7);
        standIn.setBytes("laReadFWInfo", 1, block.data(), int32_t(block.size()));
    }

    QString dump() const { return path("work/Diagnostics/FwTrigInfo.bin"); }

    HeldModifiers keys;
    std::vector<uint8_t> block;
};

} // namespace

TEST_F(Diagnostics, ControlHeldWritesTheInformationBlockWhenTheFolderExists)
{
    ZUV_LaCapture capture(&window);
    int vm[1] = {1};
    capture.setVMIndex(vm, 1);
    uint8_t read[ZUV_LaCapture::kFwInfoSize];

    keys.modifiers = Qt::ControlModifier;
    capture.ReadFwInfo(0, read);
    EXPECT_FALSE(QFile::exists(dump())) << "no folder, no file";

    ASSERT_TRUE(QDir().mkpath(path("work/Diagnostics")));
    keys.modifiers = Qt::NoModifier;
    capture.ReadFwInfo(0, read);
    EXPECT_FALSE(QFile::exists(dump())) << "Control not held";

    keys.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    capture.ReadFwInfo(0, read);
    QFile file(dump());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Not the magic in the first half: the second half moved to the front, as the controller reads it.
    std::vector<uint8_t> expected = block;
    std::copy(block.begin() + 512, block.end(), expected.begin());
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST_F(Diagnostics, TraceLinesAppendOnlyToAnExistingFolder)
{
    EXPECT_FALSE(TraceLine("ZUV_LaCapture::ForceStopClearDRAM", 2010));
    ASSERT_TRUE(QDir().mkpath(path("work/Diagnostics")));
    EXPECT_TRUE(TraceLine("ZUV_LaCapture::ForceStopClearDRAM", 2010));
    EXPECT_TRUE(TraceLine("ZUV_LaCapture::ForceStopClearDRAM", 2017));
    QFile file(path("work/Diagnostics/traceZUV.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ZUV_LaCapture::ForceStopClearDRAM 2010\r\nZUV_LaCapture::ForceStopClearDRAM 2017\r\n"));
}

// The serial text goes into a file name only as letters, digits, "-" and "_": a serial with a
// path in it reads the file of its made-safe name in the calibration folder, nothing else.
TEST_F(Diagnostics, AnalogCalibrationFileOfASerialMadeSafe)
{
    EXPECT_EQ(ZUV_LaCapture::CabInfoFileName("AB-12_x"), "CabInfo_AB-12_x.kzr");
    EXPECT_EQ(ZUV_LaCapture::CabInfoFileName("../../etc/pw d"), "CabInfo_______etc_pw_d.kzr");
    EXPECT_EQ(ZUV_LaCapture::CabInfoFileName(QString::fromUtf8("S\xc3\xa9rie:1")), "CabInfo_S_rie_1.kzr");

    std::vector<uint8_t> stored(512);
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = static_cast<uint8_t>(i * 13 + 1);
    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(path("doc/Mirel/ZUV/CabInfo_______etc_pw_d.kzr"), 0), 0);
    ASSERT_TRUE(file.writeBytes("ANALOG_CABINFO1", stored.data(), 512));

    window.serial = "../../etc/pw d";
    ZUV_LaCapture capture(&window);
    std::vector<uint8_t> record(512, 0xEE);
    capture.LoadAnalogCabInfoFile(record.data(), 0);
    EXPECT_EQ(record, stored);

    window.serial = "NO-FILE";
    capture.LoadAnalogCabInfoFile(record.data(), 0);
    EXPECT_EQ(record, std::vector<uint8_t>(512, 0)) << "no file: all zero";
}
