// "Convert to LA" from the toolbar of a protocol-analyser window inside the main window: the
// window's waveform becomes a logic-analyser project in the Temp folder that the main window
// opens as a new logic-analyser window holding the same samples.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/session/PAProtocolEntry.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/PaWindowKind.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "apps/mixscope/shell/parts/PaToLaConversionPart.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/data/CaptureLists.h"
#include "core/settings/Folders.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QToolButton>

#include <cstring>
#include <utility>
#include <vector>

namespace pa_to_la_test {
namespace {

// Two channel labels "D0" and "D1" over capture channels 0 and 1, as a module describes them.
int TwoChannels(PAProtocolSession *, uint8_t *buffer, int size, char *tag, int)
{
    if (size < 2 * 390)
        return 0;
    for (int i = 0; i < 2; ++i) {
        DecodeDataSetting s{};
        s.settings[0] = i;
        s.channels[0] = int16_t(i);
        s.inputCount = 1;
        std::memcpy(buffer + i * 390, &s, sizeof s);
        std::strcpy(tag + 32 * i, "LA");
    }
    return 2;
}

// No port mapping and no channel entries of the summary's own.
void NoSummary(PAProtocolSession *, char *, int) {}

class PaToLaConversion : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        RegisterAllTestModules();
        RegisterPaSubWindow();
        RegisterLaSubWindow();
        RegisterPaToLaConversion();
        PAProtocolOps ops = PAProtocolTableEntry(PAFindProtocolEntry(2240)).ops;
        ops.GetHwConfig = &TwoChannels;
        ops.GetParamSummary = &NoSummary;
        ASSERT_TRUE(PARegisterProtocolModule(2240, ops));
    }
    QString folder() const { return documents() + QLatin1Char('/'); }
    void TearDown() override
    {
        fileCommandParts() = FileCommandParts();
        ShownMainWindowTest::TearDown();
        UnregisterAllTestModules();
    }
};

// A capture's raw samples as the worker leaves them in the window's waveform area: 16 channels,
// channel k toggling every k + 1 samples.
void FillSamples(WaveformArea &area, int n)
{
    CaptureLists *lists = area.GetCaptureLists();
    const CaptureWriteHold hold = area.HoldCaptureLists();
    lists->Clear();
    lists->SetChannelBits(16);
    for (int i = 0; i < n; ++i) {
        uint16_t v = 0;
        for (int k = 0; k < 16; ++k)
            if ((i / (k + 1)) & 1)
                v |= uint16_t(1u << k);
        const uint8_t sample[2] = {uint8_t(v), uint8_t(v >> 8)};
        lists->AppendEntry(uint64_t(i) * 1000, sample);
    }
    lists->PrepareForRead();
}

TEST_F(PaToLaConversion, TheToolbarsConvertOpensALogicAnalyserWindowWithTheSamples)
{
    QMdiSubWindow *empty = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *none = qobject_cast<PASubWindow *>(empty->widget());
    ASSERT_NE(none, nullptr);
    none->SetConvertButton();
    EXPECT_FALSE(none->ToolBar()->Ui()->bnCvtToLA->isEnabled());
    empty->close();
    QCoreApplication::processEvents();

    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    ASSERT_TRUE(pa->SetupProtocol(0, 2240));
    pa->SetFileName(folder() + QStringLiteral("bus capture.MSW"), 1);
    frame->show();
    constexpr int kSamples = 500;
    FillSamples(*pa->Waveform(), kSamples);
    const int before = window->subWindowCount();

    pa->ToolBar()->SetWaveformMode(1, true, true);
    pa->ApplyWaveformLabels(false);
    ASSERT_EQ(pa->Waveform()->LabelCount(), 2);
    // Offered only once the waveform area holds samples.
    QToolButton *convert = pa->ToolBar()->Ui()->bnCvtToLA;
    pa->ToolBar()->SetConvertAvailable(false);
    pa->SetConvertButton();
    ASSERT_TRUE(convert->isEnabled());
    // What the window holds now: once the new window opens, the main window may swap this one's
    // capture out to disk.
    const CaptureLists *source = pa->Waveform()->GetCaptureLists();
    const uint16_t sampleBytes = source->m_u16SampleBytes;
    std::vector<std::pair<uint64_t, QByteArray>> held;
    for (uint64_t i = 0; i < source->EntryCount(); ++i)
        held.emplace_back(source->TimeStamp(i),
                          QByteArray(reinterpret_cast<const char *>(source->Sample(i)), sampleBytes));
    ASSERT_EQ(held.size(), size_t(kSamples));
    // The protocol capture's rate: an entry a nanosecond.
    constexpr uint64_t kRate = 1000000000;
    ASSERT_TRUE(pa->Session() && pa->Session()->m_pParam && pa->Session()->m_pParam->Block());
    PAParamBlock::Put<uint64_t>(pa->Session()->m_pParam->Block(), PAParamBlock::kSampleRate, kRate);
    convert->click();

    const QString target = TempFolder() + QStringLiteral("bus capture(LA).MSW");
    EXPECT_TRUE(QFile::exists(target));
    ASSERT_EQ(window->subWindowCount(), before + 1);
    LaSubWindow *la = nullptr;
    for (QMdiSubWindow *w : window->findChildren<QMdiSubWindow *>())
        if (auto *v = qobject_cast<LaSubWindow *>(w->widget()))
            la = v;
    ASSERT_NE(la, nullptr);
    const CaptureLists *opened = la->Waveform()->GetCaptureLists();
    ASSERT_EQ(opened->EntryCount(), held.size());
    ASSERT_EQ(opened->m_u16SampleBytes, sampleBytes);
    for (uint64_t i = 0; i < held.size(); ++i) {
        ASSERT_EQ(opened->TimeStamp(i), held[i].first) << i;
        ASSERT_EQ(0, std::memcmp(opened->Sample(i), held[i].second.constData(), sampleBytes)) << i;
    }
    EXPECT_TRUE(la->IsUntitled());
    // The samples are read at the rate the protocol capture was taken at.
    EXPECT_EQ(la->GetSampleRate(), qint64(kRate));
    // The labels the included waveform showed come along.
    EXPECT_EQ(la->Waveform()->LabelCount(), pa->Waveform()->LabelCount());
    EXPECT_GE(la->Waveform()->LabelCount(), 2);
    // A picture of the new window for whoever looks at the run (JX_SHOT_DIR names the folder).
    if (const QByteArray dir = qgetenv("JX_SHOT_DIR"); !dir.isEmpty()) {
        QMdiSubWindow *shown = window->findChildren<QMdiSubWindow *>().last();
        shown->showMaximized();
        QCoreApplication::processEvents();
        window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/converted-la-window.png"));
    }
}

TEST_F(PaToLaConversion, AHiddenWaveformGetsEveryLabelOfTheProtocolBeforeTheProjectIsWritten)
{
    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    ASSERT_TRUE(pa->SetupProtocol(0, 2240));
    pa->SetFileName(folder() + QStringLiteral("hidden.MSW"), 1);
    FillSamples(*pa->Waveform(), 64);
    pa->ToolBar()->SetWaveformMode(0, false, false);
    int rebuildsSeen = -1;
    fileCommandParts().convertToLogicAnalyser = [&](VirtualSubWindow *v, QWidget *area, const QString &target,
                                                     bool *saved) {
        rebuildsSeen = pa->LabelRebuilds();
        return ConvertPaWindowToLa(v, area, target, saved);
    };
    const int before = pa->LabelRebuilds();
    emit pa->ToolBar()->sig_bnCvtToLa_clicked(false);
    EXPECT_EQ(rebuildsSeen, before + 1);
    EXPECT_TRUE(QFile::exists(TempFolder() + QStringLiteral("hidden(LA).MSW")));
}

} // namespace
} // namespace pa_to_la_test
