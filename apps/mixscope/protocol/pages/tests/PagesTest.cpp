// The page bases under the offscreen platform: what the change tracker watches and what the
// reset clears (by exact class name), the channel-widget modes, the channel count from the run
// time, and the configuration pages' slider style.
#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/protocol/modes/cPACfgCommon.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace RL = RuntimeLibraryLoader;

// A special entry field, as some pages use: its class name is its own.
class HexLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

namespace {

// Holds one child of each kind that the tests edit or reset inside a checkable group box, next to
// the channel and threshold widgets inherited from the base. The children start at values that
// differ from what a reset would leave, so a change shows. The widgets belong to Qt's parent tree,
// so the public pointers are valid as long as the page is.
class TestPage : public cCommonSetDlg
{
public:
    TestPage()
    {
        auto *layout = new QHBoxLayout(this);
        auto *form = new QGroupBox("Settings", this);
        form->setCheckable(true);
        form->setChecked(true);
        auto *v = new QVBoxLayout(form);
        edit = new QLineEdit("100", form);
        hex = new HexLineEdit("FF", form);
        radio = new QRadioButton("Master", form);
        radio->setChecked(true);
        spin = new QSpinBox(form);
        spin->setValue(5);
        combo = new QComboBox(form);
        combo->addItems({"7-bit", "10-bit"});
        combo->setCurrentIndex(1);
        check = new QCheckBox("ACK", form);
        check->setChecked(true);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, hex, radio, spin, combo, check})
            v->addWidget(w);
        layout->addWidget(form);
        m_pChannel->Init(16, 2, 0, m_pThres, false, false);
        m_pChannel->SetChannelLabel(0, "SCL");
        m_pChannel->SetChannelLabel(1, "SDA");
        layout->addWidget(m_pChannel);
        layout->addWidget(m_pThres);
        group = form;
        // Watching starts last, when every child has its parent and its start value, so the
        // setters above are not taken for edits.
        WatchChildWidgets(this);
    }
    void SettingOK() override { ++oks; }
    // Lets the tests run the reset through the page's own Default handler.
    void SettingDefault() override { ClearChildWidgets(this); }

    QLineEdit *edit;
    HexLineEdit *hex;
    QRadioButton *radio;
    QSpinBox *spin;
    QComboBox *combo;
    QCheckBox *check;
    QGroupBox *group;
    int oks = 0;
};

} // namespace

TEST(Pages, TypingSetsBothFlagsButSetTextDoesNot)
{
    TestPage page;
    page.show();
    EXPECT_EQ(page.m_u8Changed, 0);
    // QLineEdit emits textChanged for setText but textEdited only for input by the user, so values
    // the program loads into a page leave the flags alone.
    page.edit->setText("200");
    EXPECT_EQ(page.m_u8Changed, 0);
    EXPECT_EQ(page.m_u8Changed2, 0);
    QTest::keyClicks(page.edit, "5");
    EXPECT_EQ(page.m_u8Changed, 1);
    EXPECT_EQ(page.m_u8Changed2, 1);
    // expandedTo takes the larger of each dimension, so the saved picture is at least 900 by 320.
    page.resize(page.sizeHint().expandedTo(QSize(900, 320)));
    SaveWidgetGrab(page.grab(), "pacore_settings_page");
}

TEST(Pages, EachWatchedKindReportsAnEdit)
{
    TestPage page;
    page.show();
    // The spin box, combo box and check box move away from their start values (5 to 9, index 1 to
    // 0, on to off), since setting the same value again would emit nothing. The radio button is
    // already checked and stays so, which means the click itself has to be reported, not a toggle.
    const std::vector<std::function<void()>> edits = {
        [&] { page.radio->click(); },
        [&] { page.spin->setValue(9); },
        [&] { page.combo->setCurrentIndex(0); },
        [&] { page.check->setChecked(false); },
        [&] {
            // A checkable group box toggles on Space, so the key is sent to the box itself and not
            // to a child.
            page.group->setFocus();
            QTest::keyClick(page.group, Qt::Key_Space);
        },
    };
    for (size_t k = 0; k < edits.size(); ++k) {
        // Both flags go back to 0 before each edit; otherwise the first edit's 1 would satisfy the
        // checks that follow.
        page.m_u8Changed = page.m_u8Changed2 = 0;
        edits[k]();
        EXPECT_EQ(page.m_u8Changed, 1) << k;
    }
}

TEST(Pages, ASubclassOfQLineEditIsNeitherWatchedNorCleared)
{
    TestPage page;
    page.show();
    // The text reading FFA further down proves that the key arrived, so the flag still being 0
    // means the field is not watched rather than not typed into.
    QTest::keyClicks(page.hex, "A");
    EXPECT_EQ(page.m_u8Changed, 0);
    page.SettingDefault();
    EXPECT_EQ(page.hex->text(), "FFA");
}

TEST(Pages, ClearChildWidgetsLeavesRadioButtonsAndSpinBoxes)
{
    // The reset empties the line edit, moves the combo box from index 1 to 0 and unchecks the
    // check box and the group box, while the radio button stays checked and the spin box keeps its
    // 5.
    TestPage page;
    page.SettingDefault();
    EXPECT_TRUE(page.edit->text().isEmpty());
    EXPECT_EQ(page.combo->currentIndex(), 0);
    EXPECT_FALSE(page.check->isChecked());
    EXPECT_FALSE(page.group->isChecked());
    EXPECT_TRUE(page.radio->isChecked());
    EXPECT_EQ(page.spin->value(), 5);
}

TEST(Pages, RadioButtonsTakeThePageFont)
{
    TestPage page;
    QFont f("Arial", 13);
    page.setFont(f);
    // The constructor's call ran before the font was set, so the page is watched a second time
    // with the new font in place.
    page.WatchChildWidgets(&page);
    EXPECT_EQ(page.radio->font().pointSize(), 13);
}

TEST(Pages, ChannelWidgetModes)
{
    struct Case
    {
        uint32_t id;
        int mode;
    };
    // Both 1890 and the largest 32-bit id give 0, so a mode of 0 alone does not tell these two
    // apart.
    for (const Case c : {Case{2370, 32}, Case{1890, 0}, Case{2410, 8}, Case{68158690, 2}, Case{68158740, 16},
                         Case{2530, 23}, Case{2510, 9}, Case{2450, 3}, Case{2240, 10}, Case{0xFFFFFFFF, 0}})
        EXPECT_EQ(PAChannelWidgetMode(c.id), c.mode) << c.id;
}

TEST(Pages, SortPair)
{
    int a = 9, b = 3;
    PASortPair(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 9);
    // A second call on the ordered pair must leave it alone; a plain swap would pass the first
    // check and fail here.
    PASortPair(a, b);
    EXPECT_EQ(a, 3);
}

TEST(Pages, SliderStyleByteForByte)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *slider = new QSlider(Qt::Horizontal, &page);
    cPACfgCommon::SetSliderStyle(slider, false);
    // The runs of 17 and 5 spaces are spelled as counts, because the comparison is exact and a
    // miscounted blank would be hard to see.
    const QByteArray expected = QByteArray("QSlider::groove:horizontal {") + QByteArray(17, ' ')
                                + "border: 1px solid #999999;height: 8px; background: qlineargradient(x1:0, y1:0, "
                                  "x2:0, y2:1, stop:0 #B1B1B1, stop:1 #c4c4c4); margin: 2px 0;"
                                + QByteArray(5, ' ') + "}";
    EXPECT_EQ(slider->styleSheet().toLatin1(), expected);
    slider->setValue(40);
    layout->addWidget(new QLabel("Threshold", &page));
    layout->addWidget(slider);
    page.resize(240, 60);
    SaveWidgetGrab(page.grab(), "pacore_slider_style");
    // With true the style sheet is emptied again, so this has to come after the picture is taken.
    cPACfgCommon::SetSliderStyle(slider, true);
    EXPECT_TRUE(slider->styleSheet().isEmpty());
}

TEST(Pages, FilterPageSlotsAreThere)
{
    // indexOfSlot gives -1 for a signature that moc did not register. The comparisons further down
    // pin the declaration order, which is the order moc numbers slots in.
    const QMetaObject &mo = cCommonFilterDlg::staticMetaObject;
    EXPECT_GE(mo.indexOfSlot("FilterApply()"), 0);
    EXPECT_GE(mo.indexOfSlot("FilterClear()"), 0);
    EXPECT_GE(mo.indexOfSlot("FilterUpdate2UI()"), 0);
    const QMetaObject &set = cCommonSetDlg::staticMetaObject;
    EXPECT_LT(set.indexOfSlot("SettingOK()"), set.indexOfSlot("SettingCancel()"));
    EXPECT_LT(set.indexOfSlot("SettingDefault()"), set.indexOfSlot("on_CustDlgClickOK()"));
}

TEST(Pages, ChannelCountOfTheStoredDeviceSlot)
{
    AcqlinkxStandIn standIn;
    ASSERT_TRUE(standIn.loaded());
    RL::setLibraryFolder(QString::fromStdString(standIn.folder()));
    standIn.setResult("paInit", -1, 1);
    standIn.setResult("paInitExt", -1, 1);
    ASSERT_TRUE(RL::load());
    // Resetting after the load keeps calls made while loading out of the count of two below; the
    // reply bytes are set afterwards.
    standIn.reset();
    const int32_t ports = 4, channels = 8;
    standIn.setBytes("paGetInfo", 6, &ports, 4);
    standIn.setBytes("paGetInfo", 7, &channels, 4);
    CurrentDeviceSlot = 3;
    // The two replies are multiplied: 4 from item 6 times 8 from item 7 gives 32.
    EXPECT_EQ(PAPageChannelCount(), 32);
    const auto calls = standIn.callsOf("paGetInfo");
    ASSERT_EQ(calls.size(), 2u);
    // rfind with position 0 is a starts-with test, so only the slot and the item number are
    // compared, not the remaining arguments.
    EXPECT_EQ(calls[0].rfind("paGetInfo(3,6", 0), 0u) << calls[0];
    RL::unload();
    RL::setLibraryFolder(QString());
    CurrentDeviceSlot = 0;
    EXPECT_EQ(PAPageChannelCount(), 0);   // no run time: nothing to multiply
}

#include "PagesTest.moc"
