// The controller around a window's file load: another family's project taken over from the
// loader that read it (files a Python writer makes), and the set-up after a load.
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstring>

namespace {

using FileLoad = StandInCapture<::testing::Test>;

} // namespace

TEST_F(FileLoad, ForeignProjectSettingsAreTakenOverAndAnnounced)
{
    // kind17: capture part version 123 (12 channels, rate 250 MHz, external clock 2.5 in unit
    // 41, a closing text and word); kind16: version 111, which holds none of the last three, so
    // the trigger record's 100 MHz is the rate and the loader's defaults stand.
    struct Case {
        const char *fixture;
        uint32_t wantLa;
        double wantExtClk;
        int32_t wantUnit;
        const char *wantFolder;
        int32_t wantWorkMode;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &k : {Case{"kind17", 0xFFF, 2.5, 41, "closing", LA_WORK_DEVICE_RAM},
                          Case{"kind16", 0xFFFFFFFF, 200000000.0, 0, "", LA_WORK_DEVICE_RAM}}) {
        SCOPED_TRACE(k.fixture);
        const QString file = dir.filePath(QStringLiteral("%1.MSW").arg(k.fixture));
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/mixscope/files/loader/tests/foreign_projects.py"), {"write", file, k.fixture, "UART"});
        ASSERT_TRUE(run.ok()) << run;
        WaveFileLoader loader;
        ASSERT_TRUE(loader.LoadProjectSettings(file)) << loader.LastError().toStdString();
        ASSERT_TRUE(loader.IsTakenOver());

        ZUV_LaCapture c(&window);
        c.setLAWorkMode(LA_WORK_PC_RAM);
        QSignalSpy memory(&c, &ZUV_LaCapture::sig_UpdateMemory);
        QSignalSpy info(&c, &ZUV_LaCapture::sig_UpdateCaptureInfo);
        c.TakeForeignSettings(loader);
        EXPECT_EQ(c.LaSel(), k.wantLa);
        EXPECT_EQ(c.DsoSel(), 0u);
        EXPECT_EQ(c.Thresholds()[0], 1500);
        EXPECT_EQ(c.Thresholds()[1], 1600);
        EXPECT_EQ(c.MemoryDepth(), int64_t(1) << 20);
        EXPECT_EQ(c.ClockMode(), 1);
        EXPECT_EQ(c.CurrentTrigger().trigType, loader.m_pTrigRecord->trigType);
        EXPECT_EQ(c.GetSampleRate(false), loader.m_i64SampleRate2);
        // The file's capture is read at its rate, not at the 50 MHz of a controller that never ran.
        EXPECT_EQ(c.GetCaptureSampleRate(), loader.m_i64SampleRate2);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(c.GlitchFilter()[i], loader.m_aGlitchFilter[i]) << i;
        EXPECT_EQ(std::memcmp(c.SWFilterSetting(), loader.m_aSettingsBlock, 160), 0);
        int32_t unit = -1;
        EXPECT_EQ(c.ExtClock(&unit), k.wantExtClk);
        EXPECT_EQ(unit, k.wantUnit);
        LaCaptureConfig config;
        c.FillCaptureConfig(&config);
        EXPECT_EQ(config.strLoggerDir.toStdString(), k.wantFolder);
        // The closing word 43 of kind17 names no storage mode: device memory, as files without it.
        EXPECT_EQ(c.LaWorkMode(), k.wantWorkMode);
        EXPECT_EQ(c.TrigTable().Entry(2).trigType, loader.m_trigTable.Entry(2).trigType);
        ASSERT_EQ(memory.count(), 1);
        EXPECT_EQ(memory[0][0].toInt(), 1);
        EXPECT_EQ(info.count(), 1);
    }
}

TEST_F(FileLoad, FinishingALoadBuildsTheLoadedTriggerAndLeavesTheLabelsToTheFile)
{
    QByteArray section;
    {
        ZUV_LaCapture saved(&window);
        saved.ApplyCaptureConfig(DeviceRamConfig(0xF0, 0));
        saved.CurrentTrigger().trigType = 7; // external trigger
        jXDataStream out(&section, QIODevice::WriteOnly);
        saved.SaveCaptureState(&out, nullptr, true);
        ASSERT_TRUE(out.finish());
    }
    ZUV_LaCapture c(&window);
    int vm[1] = {1};
    c.setVMIndex(vm, 1);
    jXDataStream in(&section, QIODevice::ReadOnly);
    ASSERT_TRUE(c.LoadCaptureState(&in, nullptr));
    standIn.reset();
    QSignalSpy masks(&c, &ZUV_LaCapture::sig_UpdateZuvChMask);
    QSignalSpy info(&c, &ZUV_LaCapture::sig_UpdateCaptureInfo);
    c.FinishFileSetup();
    EXPECT_EQ(standIn.callsOf("paSetTrigIn"), (std::vector<std::string>{"paSetTrigIn(1,1)"}));
    EXPECT_EQ(masks.count(), 0) << "the loaded labels are the file's own";
    EXPECT_EQ(info.count(), 1);
}
