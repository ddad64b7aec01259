// The parts both configuration dialogs share, on real widgets: the threshold group and its
// guard, the external-clock unit, the logger folder, the disk free-space list.
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/tests/DialogTestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace P = ConfigDlgParts;

namespace {

// One threshold group as a dialog holds it: ±20 V in 10 mV steps, the handlers connected the
// way the dialogs connect them.
struct ThresholdBench
{
    explicit ThresholdBench(uint32_t channels = 16, int32_t maxUv = 20000000, int32_t minUv = -20000000,
                            int32_t stepUv = 10000)
    {
        for (int g = 0; g < 2; ++g) {
            sliders[g] = new QSlider(Qt::Horizontal, &host);
            spins[g] = new QDoubleSpinBox(&host);
        }
        groupOwner = std::make_unique<P::ThresholdGroup>(guard, sliders[0], spins[0], sliders[1], spins[1], quick);
        for (int g = 0; g < 2; ++g) {
            // The loop index is captured by value so each handler keeps its own group number. The
            // handlers also capture this, so the bench must stay where it was built.
            QObject::connect(sliders[g], &QSlider::valueChanged, [this, g](int p) { groupOwner->SliderMoved(g, p); });
            // The overload is named because QDoubleSpinBox may offer a second valueChanged that
            // carries text.
            QObject::connect(spins[g], QOverload<double>::of(&QDoubleSpinBox::valueChanged),
                             [this, g](double v) { groupOwner->SpinChanged(g, v); });
        }
        QObject::connect(quick, QOverload<int>::of(&QComboBox::currentIndexChanged),
                         [this](int i) { groupOwner->QuickChosen(i); });
        guard = true; // as while the dialog is being filled
        groupOwner->SetUp(maxUv, minUv, stepUv, channels, label, "ZuvConfigDlg");
        // Levels are in microvolts and the slider counts steps from the minimum: (1000000 +
        // 20000000) / 10000 puts 1 V at position 2100.
        groupOwner->ShowLevel(0, 1000000);
        groupOwner->ShowLevel(1, 1000000);
        guard = false;
    }

    // Declared first because the initialisers of quick and label below need it as parent. It is
    // also destroyed last, after groupOwner, so the group goes before the widgets it works on.
    QWidget host;
    QSlider *sliders[2];
    QDoubleSpinBox *spins[2];
    QComboBox *quick = new QComboBox(&host);
    QLabel *label = new QLabel(QStringLiteral("CH 08 - 15"), &host);
    bool guard = false;
    std::unique_ptr<P::ThresholdGroup> groupOwner;
};

// One row of the table: an action on a fresh bench, then the state expected of both sliders, both
// spin boxes and the preset list.
struct ThresholdCase
{
    const char *name;
    std::function<void(ThresholdBench &)> act;
    int slider1, slider2;
    double spin1, spin2;
    int quickIndex;
};

class ThresholdGroupCases : public ::testing::TestWithParam<ThresholdCase>
{
};

} // namespace

TEST_P(ThresholdGroupCases, MovesOnlyWhatTheRuleSays)
{
    const ThresholdCase &c = GetParam();
    ThresholdBench bench;
    // Both groups start at 1 V. Without this known start, a row expecting 2100 could not show that
    // a control was left alone.
    ASSERT_EQ(bench.sliders[0]->value(), 2100);

    c.act(bench);
    EXPECT_EQ(bench.sliders[0]->value(), c.slider1);
    EXPECT_EQ(bench.sliders[1]->value(), c.slider2);
    EXPECT_DOUBLE_EQ(bench.spins[0]->value(), c.spin1);
    EXPECT_DOUBLE_EQ(bench.spins[1]->value(), c.spin2);
    EXPECT_EQ(bench.quick->currentIndex(), c.quickIndex);
    // A handler that sets the guard while it updates its partner control has to release it again,
    // or later edits would be ignored.
    EXPECT_FALSE(bench.guard);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThresholdGroupCases,
    ::testing::Values(
        ThresholdCase{"Slider1At2000ShowsZero", [](ThresholdBench &b) { b.sliders[0]->setValue(2000); }, 2000, 2100,
                      0.0, 1.0, 0},
        ThresholdCase{"Slider1At0ShowsMinus20", [](ThresholdBench &b) { b.sliders[0]->setValue(0); }, 0, 2100, -20.0,
                      1.0, 0},
        ThresholdCase{"Slider2MovesOnlyGroup2", [](ThresholdBench &b) { b.sliders[1]->setValue(2500); }, 2100, 2500,
                      1.0, 5.0, 0},
        ThresholdCase{"Typing3v3PutsSliderAt2330", [](ThresholdBench &b) { b.spins[0]->setValue(3.3); }, 2330, 2100,
                      3.3, 1.0, 0},
        ThresholdCase{"TypedValueBetweenPositionsStays", [](ThresholdBench &b) { b.spins[1]->setValue(1.234); }, 2100,
                      2123, 1.0, 1.23, 0},
        ThresholdCase{"Preset3v3SetsBothGroups",
                      [](ThresholdBench &b) { ASSERT_TRUE(ChooseText(b.quick, "Vcc 3.3 V (Threshold 1.6 V)")); }, 2160,
                      2160, 1.6, 1.6, 0},
        ThresholdCase{"Preset1v2SetsBothGroups",
                      [](ThresholdBench &b) { ASSERT_TRUE(ChooseText(b.quick, "Vcc 1.2 V (Threshold 0.6 V)")); }, 2060,
                      2060, 0.6, 0.6, 0},
        ThresholdCase{"QuickSetupItselfChangesNothing", [](ThresholdBench &b) { b.groupOwner->QuickChosen(0); }, 2100, 2100,
                      1.0, 1.0, 0},
        ThresholdCase{"GuardHeldKeepsEverything",
                      [](ThresholdBench &b) {
                          // With the guard held the handlers do nothing, so each control keeps
                          // what was set directly and its partner stays behind: slider 1 is at 0
                          // while its spin box still shows 1.0, and the list stays at index 1. The
                          // guard is released at the end because the test checks for that.
                          b.guard = true;
                          b.sliders[0]->setValue(0);
                          b.spins[1]->setValue(4.0);
                          b.quick->setCurrentIndex(1);
                          b.guard = false;
                      },
                      0, 2100, 1.0, 4.0, 1}),
    [](const ::testing::TestParamInfo<ThresholdCase> &info) { return std::string(info.param.name); });

TEST(ThresholdGroupSetUp, OffersTheSixPresetsAndCkiForEightChannels)
{
    // A range of 80 V in 20 mV steps gives 4000 positions. Eight channels also change the second
    // group's label from "CH 08 - 15" to "CKI".
    ThresholdBench bench(8, 40000000, -40000000, 20000);
    EXPECT_EQ(bench.sliders[0]->maximum(), 4000);
    EXPECT_DOUBLE_EQ(bench.spins[1]->minimum(), -40.0);
    EXPECT_EQ(bench.spins[0]->suffix(), " V");
    EXPECT_EQ(bench.label->text(), "CKI");
    // The item data is the threshold in millivolts, with 0 for the heading entry. The padding
    // spaces belong to the texts and are compared too.
    const QList<std::pair<QString, int>> expected = {
        {"Quick Setup", 0}, {"Vcc 5 V   (Threshold 2.5 V)", 2500}, {"Vcc 3.3 V (Threshold 1.6 V)", 1600},
        {"Vcc 3 V   (Threshold 1.5 V)", 1500}, {"Vcc 1.8 V (Threshold 0.9 V)", 900},
        {"Vcc 1.6 V (Threshold 0.8 V)", 800}, {"Vcc 1.2 V (Threshold 0.6 V)", 600}};
    ASSERT_EQ(bench.quick->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bench.quick->itemText(i), expected[i].first);
        EXPECT_EQ(bench.quick->itemData(i).toInt(), expected[i].second);
    }
}

TEST(ExtClkUnit, SwitchingUnitsKeepsTheNumberClampedAndRounded)
{
    QDoubleSpinBox speed;
    // Unit 2 is megahertz, 1 is kilohertz and 0 is hertz. Changing the unit sets a new range and
    // number of decimals but does not convert the number.
    P::ApplyExtClkUnit(&speed, 2);
    speed.setValue(12.5);
    P::ApplyExtClkUnit(&speed, 1);
    EXPECT_DOUBLE_EQ(speed.value(), 12.5); // now read as kilohertz, not 12,500
    EXPECT_DOUBLE_EQ(speed.maximum(), 500000.0);
    EXPECT_EQ(speed.decimals(), 3);
    P::ApplyExtClkUnit(&speed, 0);
    // Hertz has no decimals, so 12.5 is rounded up to 13.
    EXPECT_DOUBLE_EQ(speed.value(), 13.0);
    EXPECT_EQ(speed.decimals(), 0);
    speed.setValue(0.2);
    EXPECT_DOUBLE_EQ(speed.value(), 1.0); // at least 1 Hz
    P::ApplyExtClkUnit(&speed, 2);
    // The limit is 500 MHz in either unit: 500 here and 500000 in kilohertz.
    speed.setValue(900);
    EXPECT_DOUBLE_EQ(speed.value(), 500.0);
}

TEST(LoggerFolder, ChosenFoldersGetOneTrailingSlash)
{
    EXPECT_EQ(P::LoggerFolderText("/data"), "/data/");
    EXPECT_EQ(P::LoggerFolderText("/data/"), "/data/");
    // The root already ends in a slash, so it must not become "//".
    EXPECT_EQ(P::LoggerFolderText("/"), "/");
    EXPECT_EQ(P::LoggerFolderText("/mnt/a\\b"), "/mnt/a\\b/"); // a legal Linux name, kept
}

TEST(DiskFreeSpace, SizesKeepAboutTwoDecimalsWithEnglishGrouping)
{
    const struct
    {
        double gib;
        const char *text;
    } cases[] = {{123.456, "123.46 GB"}, {0.5, "0.5 GB"}, {1234.5, "1,234.5 GB"}, {1.0, "1 GB"},
                 {9.876, "9.88 GB"},     {0.123, "0.12 GB"}, {10.0, "10 GB"},     {12345.678, "12,345.68 GB"}};
    // Sizes are divided by 2^30 although the unit reads GB. Trailing zeros are dropped, so 1.0
    // shows as "1 GB" and 0.5 as "0.5 GB".
    for (const auto &c : cases)
        EXPECT_EQ(P::DiskFreeSpaceText(static_cast<int64_t>(c.gib * 1073741824.0)), c.text) << c.gib;
}

TEST(DiskFreeSpace, OneRowPerVolumeWithASizeAndNoneWithout)
{
    QGroupBox box;
    auto *rows = new QVBoxLayout(&box);
    // Each volume is given as name, total bytes and free bytes. "/data" has a total of 0 and gets
    // no row, and 1LL << 29 bytes free is half of 2^30, shown as 0.5 GB.
    P::FillDiskFreeSpace(&box, rows,
                         {{"/", 500LL << 30, 200LL << 30}, {"/data", 0, 0}, {"/srv", 2000LL << 30, 1LL << 29}});
    const QList<QLabel *> labels = box.findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *l : labels)
        texts << l->text();
    // The labels come back in the order they were created, name before size, so index 1 below is
    // the size of the first volume.
    EXPECT_EQ(texts, QStringList({"/", "200 GB", "/srv", "0.5 GB"}));
    EXPECT_EQ(labels[1]->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(rows->count(), 2);
}

TEST(DiskFreeSpace, RealVolumesAreMountedLocalDisks)
{
    // This reads the disks of the machine running the test, so it checks properties instead of
    // fixed names and also passes when the list is empty.
    for (const P::DiskVolume &v : P::LocalDiskVolumes()) {
        EXPECT_TRUE(v.name.startsWith('/')) << v.name.toStdString();
        EXPECT_GT(v.totalBytes, 0);
        EXPECT_FALSE(v.name.startsWith("/proc") || v.name.startsWith("/sys") || v.name == "/dev/shm")
            << v.name.toStdString();
    }
}

TEST(DiskFreeSpace, NoLocalDiskLeavesTheGroupEmpty)
{
    QGroupBox box;
    auto *rows = new QVBoxLayout(&box);
    // The empty list reaches FillDiskFreeSpace through DiskVolumes(), which asks the source set
    // here. The source is shared by the whole process, so it is reset before the checks.
    P::SetDiskVolumeSource([] { return QList<P::DiskVolume>{}; });
    P::FillDiskFreeSpace(&box, rows, P::DiskVolumes());
    P::SetDiskVolumeSource(nullptr);
    EXPECT_TRUE(box.findChildren<QLabel *>().isEmpty());
    EXPECT_EQ(rows->count(), 0);
}
