// The main window's Save Analog command over a logic-analyser window, through the parts the
// window registers: the channels offered, nothing to save, the dialog's record and the export
// of the window's own analog channels into files read back here.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/AnalogExport.h"
#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/HintMsgWidget.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <atomic>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Channel k of three: codes 100 + 10 i + k; zero code 100, 0.01 V a code, 0.5 V offset, 0.2 V
// added after a probe factor of 10. Channel 1 holds no samples.
std::vector<AnalogChannelData> Channels(int n)
{
    std::vector<AnalogChannelData> c(3);
    for (int k : {0, 2}) {
        AnalogChannelData &r = c[size_t(k)];
        r.zeroLevel = 100;
        r.scale = 0.01;
        r.offset = 0.5;
        r.reserved = 0.2;
        r.probeFactor = 10;
        r.sampleCount = n;
        r.triggerSample = 1;
        r.samplePeriodPs = 1000;
        for (int i = 0; i < n; ++i)
            r.samples.push_back(int16_t(100 + 10 * i + k));
    }
    return c;
}

// The line of sample i of channel k as a reader of the measurement's conversion expects it:
// volts = factor x ((code - zero) x scale + offset) + added.
QByteArray Line(int i, int k)
{
    const double volts = 10 * ((10.0 * i + k) * 0.01 + 0.5) + 0.2;
    const double seconds = (i - 1) * 1e-9;
    return QByteArray::number(seconds, 'f', 12) + " S," + QByteArray::number(volts, 'f', 6) + ",\r\n";
}

class AnalogSave : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        RegisterLaSubWindow();
        main.setAccessibleName(QStringLiteral("VKRMainWindow"));
        main.resize(800, 600);
        window = std::make_unique<LaSubWindow>(&host, &main);
        CaptureLists *lists = window->Waveform()->GetCaptureLists();
        const uint16_t v = 0;
        for (int i = 0; i < 4; ++i)
            lists->AppendEntry(uint64_t(i) * 1000, reinterpret_cast<const uint8_t *>(&v));
        lists->PrepareForRead();
    }
    void TearDown() override
    {
        window.reset();
        fileCommandParts() = FileCommandParts();
        ShellFolderTest::TearDown();
    }
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    QWidget main;
    std::unique_ptr<LaSubWindow> window;
};

} // namespace

TEST_F(AnalogSave, WithoutAnalogSamplesTheMainWindowSaysSoAndNoDialogOpens)
{
    const FileCommandParts &parts = fileCommandParts();
    ASSERT_TRUE(parts.runSaveAnalogDialog && parts.saveAnalogData);
    bool opened = false;
    dialogs.actOnNextDialog([&](QDialog &) { opened = true; });
    EXPECT_TRUE(parts.runSaveAnalogDialog(window.get(), &main).isEmpty());
    EXPECT_FALSE(opened);
    EXPECT_EQ(main.findChildren<HintMsgWidget *>().size(), 1);
    // No window of this kind: nothing at all.
    EXPECT_TRUE(parts.runSaveAnalogDialog(nullptr, &main).isEmpty());
}

TEST_F(AnalogSave, TheDialogsRecordWritesOneFilePerChosenChannel)
{
    constexpr int n = 5;
    const std::vector<AnalogChannelData> analog = Channels(n);
    window->Waveform()->SetAnalogData(analog.data(), 3, nullptr, nullptr, 0);
    QList<int> own, stacked;
    window->Waveform()->GetAnalogChannelLists(&own, &stacked);
    EXPECT_EQ(own, (QList<int>{0, 2}));
    EXPECT_TRUE(stacked.isEmpty());

    const QString target = path("out/run1.csv");
    ASSERT_TRUE(QDir().mkpath(path("out")));
    dialogs.actOnNextDialog([&](QDialog &d) {
        d.findChild<QComboBox *>("cbFileDir")->setEditText(target);
        QTest::mouseClick(d.findChild<QRadioButton *>("raMultiFile"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    });
    const QByteArray record = fileCommandParts().runSaveAnalogDialog(window.get(), &main);
    ASSERT_EQ(record.size(), 305);

    window->fCancelLoad = true; // a stop left from an earlier job does not stop this one
    std::atomic<int> progress{-1};
    ASSERT_TRUE(fileCommandParts().saveAnalogData(window.get(), record, &progress));
    EXPECT_EQ(progress, 10000);
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files, QDir::Name),
              (QStringList{"run1_DSO CH0.csv", "run1_DSO CH2.csv"}));
    for (int k : {0, 2}) {
        QFile f(path(QStringLiteral("out/run1_DSO CH%1.csv").arg(k)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray expected;
        for (int i = 0; i < n; ++i)
            expected += Line(i, k);
        EXPECT_EQ(f.readAll(), expected) << "channel " << k;
    }
    // A record too short for the export is refused.
    EXPECT_FALSE(fileCommandParts().saveAnalogData(window.get(), record.left(100), &progress));
}
