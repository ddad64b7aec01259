// The demo generator editor under a test host that stores each emitted record and hands it back,
// as the main window does: the fresh state, the function and on/off switches, typed values in
// place and the wheel steps.
#include "apps/scopeapp/dialogs/DataGenSetting.h"

#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/tests/DialogPicture.h"
#include "apps/scopeapp/dialogs/tests/PanelInput.h"
#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stores each record the editor sends and hands the copy straight back. The editor is a plain
// pointer, so it must outlive the host: the tests declare the editor first, and the host is
// therefore destroyed before it.
struct Host
{
    explicit Host(DataGenSetting *editor) : editor(editor)
    {
        QObject::connect(editor, &DataGenSetting::sig_CtrlParamChanged, &context, [this](CtrlPanelParam *p, int flags) {
            stored = *p;
            emitted.push_back(uint32_t(flags));
            this->editor->on_UpdateCtrlParam(&stored);
        });
    }
    // Channel 2 is the one most tests edit. The stored record is filled by the first emission, so
    // this is read after one.
    const DemoSignal &demo(int c = 2) const { return stored.listDemoSignal.at(c); }
    // 0xDEAD means that nothing was emitted, so a test that expects flags fails clearly when the
    // signal is missing.
    uint32_t last() const { return emitted.empty() ? 0xDEADu : emitted.back(); }
    DataGenSetting *editor;
    CtrlPanelParam stored;
    std::vector<uint32_t> emitted;
    QObject context; // goes with the host, and its connection with it
};

using panelinput::Wheel;

// Clicks a value button, types into the line editor that opens inside it and confirms with Return.
void TypeInPlace(QPushButton *button, const QString &text)
{
    QTest::mouseClick(button, Qt::LeftButton);
    auto *editor = button->findChild<JxClickLineEditor *>();
    // A failed ASSERT leaves only this helper; the calling test goes on and then fails on its
    // emission count.
    ASSERT_NE(editor, nullptr);
    // The editor has to cover the whole button, so that the old value does not show beside the
    // typed one.
    EXPECT_EQ(editor->geometry(), QRect(QPoint(0, 0), button->size()));
    editor->lineEdit()->selectAll();
    QTest::keyClicks(editor->lineEdit(), text);
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    // Delivers deletions posted while the entry was ending, since no event loop runs here to do
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CtrlPanelParam Fresh()
{
    CtrlPanelParam p;
    p.SetDefault();
    return p;
}

TEST(DemoEditor, AFreshRecordAfterTheFirstUpdate)
{
    CtrlPanelParam p = Fresh();
    DataGenSetting editor(p, 2);
    // The spelling tells the two states apart: the design text has a capital K, and the formatted
    // value after the update reads 1 kHz.
    EXPECT_EQ(editor.bnDemoFrequency->text(), QStringLiteral("1 KHz")) << "design texts until the first update";
    // The channel index counts from 0 and the label from 1, so index 2 is CH 3.
    EXPECT_EQ(editor.enLabelName->placeholderText(), QStringLiteral("CH 3"));
    EXPECT_TRUE(editor.enLabelName->styleSheet().contains(dso::ChannelColor(2).name()));
    editor.on_UpdateCtrlParam(&p);
    EXPECT_TRUE(editor.ckSignalOn->isChecked());
    EXPECT_EQ(editor.bnDemoFuncType->text(), QStringLiteral("Sine"));
    EXPECT_EQ(editor.bnDemoFrequency->text(), QStringLiteral("1 kHz"));
    EXPECT_EQ(editor.bnDemoAmplitude->text(), QStringLiteral("1 V"));
    EXPECT_EQ(editor.bnDemoOffset->text(), QStringLiteral("0 V"));
    for (QPushButton *b : {editor.bnDemoFuncType, editor.bnDemoFrequency, editor.bnDemoAmplitude, editor.bnDemoOffset})
        EXPECT_TRUE(b->isEnabled());
}

TEST(DemoEditor, DcAndSignalOffDisableTheValues)
{
    CtrlPanelParam p = Fresh();
    DataGenSetting editor(p, 2);
    Host host(&editor);
    editor.on_UpdateCtrlParam(&p);
    // The entry is found by its text, so the test does not depend on the order of the menu.
    for (QAction *a : editor.funcMenu->actions())
        if (a->text() == QStringLiteral("DC Voltage"))
            a->trigger();
    // Changing the function adds 0x100 to the 0x800 that the on/off switch and the value changes
    // send.
    EXPECT_EQ(host.last(), 0x900u);
    EXPECT_EQ(host.demo().iKind, 5);
    EXPECT_EQ(editor.bnDemoFuncType->text(), QStringLiteral("DC Voltage"));
    EXPECT_FALSE(editor.bnDemoFrequency->isEnabled());
    EXPECT_FALSE(editor.bnDemoAmplitude->isEnabled());
    // A constant voltage has no frequency or amplitude, so the offset is the one value left to
    // edit.
    EXPECT_TRUE(editor.bnDemoOffset->isEnabled());
    // The wheel over a disabled button does nothing.
    const size_t before = host.emitted.size();
    Wheel(editor.bnDemoFrequency, 1);
    EXPECT_EQ(host.emitted.size(), before);
    // An action without integer data changes nothing.
    QAction plain(QStringLiteral("x"), nullptr);
    // The slot is called directly, as this action is not in the menu. Its data is empty and must
    // not be taken as function 0.
    editor.on_FuncTypeMenuTriggered(&plain);
    EXPECT_EQ(host.emitted.size(), before);
    QTest::mouseClick(editor.ckSignalOn, Qt::LeftButton);
    EXPECT_EQ(host.last(), 0x800u);
    EXPECT_EQ(host.demo().iOn, 0);
    // With the signal off the offset is locked as well, unlike with DC, and so is the function
    // button.
    for (QPushButton *b : {editor.bnDemoFuncType, editor.bnDemoFrequency, editor.bnDemoAmplitude, editor.bnDemoOffset})
        EXPECT_FALSE(b->isEnabled());
    // Another channel's generator is left alone.
    EXPECT_EQ(host.stored.listDemoSignal.at(1).iKind, 0);
}

TEST(DemoEditor, FrequencyWheelStepsTable)
{
    struct Case
    {
        int64_t from;
        int notches;
        int64_t to;
    };
    // The step is a tenth of the value's leading power of ten, but at least 1: 1000 moves by 100,
    // 100 by 10, and 99 by 1 since its power is 10. A tenth of the value itself would take 99 to
    // 108. The result does not go below 0.
    const Case cases[] = {{10, -1, 9}, {11, +1, 12}, {100, +1, 110}, {1000, +1, 1100}, {1000, -1, 900},
                          {99, +1, 100}, {99, -1, 98}, {1, -1, 0}, {0, -1, 0}};
    for (const Case &c : cases) {
        CtrlPanelParam p = Fresh();
        p.listDemoSignal[2].i64Frequency = c.from;
        DataGenSetting editor(p, 2);
        Host host(&editor);
        editor.on_UpdateCtrlParam(&p);
        Wheel(editor.bnDemoFrequency, c.notches);
        // The editor emits on each notch, even when the value stays at 0.
        EXPECT_EQ(host.last(), 0x800u) << c.from;
        EXPECT_EQ(host.demo().i64Frequency, c.to) << c.from;
    }
    // Amplitude 1 V steps to 1.1 V and 0.9 V; a negative offset steps by one microvolt.
    CtrlPanelParam p = Fresh();
    // The offset may be negative, and its step comes from the size without the sign: 5 gives a
    // step of 1.
    p.listDemoSignal[2].i64Offset = -5;
    DataGenSetting editor(p, 2);
    Host host(&editor);
    editor.on_UpdateCtrlParam(&p);
    Wheel(editor.bnDemoAmplitude, 1);
    EXPECT_EQ(editor.bnDemoAmplitude->text(), QStringLiteral("1.1 V"));
    Wheel(editor.bnDemoAmplitude, -1);
    // The first notch down returns from 1100000 to 1000000, the second goes to 900000; the step is
    // 100000 both times, as the leading power is still a million.
    Wheel(editor.bnDemoAmplitude, -1);
    EXPECT_EQ(host.demo().i64Amplitude, 900000);
    Wheel(editor.bnDemoOffset, -1);
    EXPECT_EQ(host.demo().i64Offset, -6);
}

TEST(DemoEditor, TypedValuesTable)
{
    enum Field { Frequency, Amplitude, Offset };
    struct Case
    {
        Field field;
        const char *typed;
        int64_t stored;
    };
    // Voltages are stored in microvolts, so 500m is 500000. The case of the suffix matters: m is a
    // thousandth and M a million. Frequency and amplitude below 0 become 0, while the offset keeps
    // its sign. Text that is not a number gives 0.
    const Case cases[] = {{Frequency, "2.5k", 2500}, {Amplitude, "500m", 500000}, {Frequency, "-10", 0},
                          {Amplitude, "-1", 0},      {Offset, "-250m", -250000},  {Offset, "abc", 0},
                          {Frequency, "1M", 1000000}};
    for (const Case &c : cases) {
        CtrlPanelParam p = Fresh();
        // A start value other than 0 shows that the entry abc really stores 0 and does not just
        // leave the old offset in place.
        p.listDemoSignal[2].i64Offset = 7;
        DataGenSetting editor(p, 2);
        Host host(&editor);
        editor.on_UpdateCtrlParam(&p);
        QPushButton *button = c.field == Frequency ? editor.bnDemoFrequency
                              : c.field == Amplitude ? editor.bnDemoAmplitude : editor.bnDemoOffset;
        TypeInPlace(button, QLatin1String(c.typed));
        // One entry must emit once, although Return and the closing of the editor could both
        // report the end of editing.
        ASSERT_EQ(host.emitted.size(), 1u) << c.typed;
        EXPECT_EQ(host.last(), 0x800u);
        const DemoSignal &d = host.demo();
        const int64_t got = c.field == Frequency ? d.i64Frequency : c.field == Amplitude ? d.i64Amplitude : d.i64Offset;
        EXPECT_EQ(got, c.stored) << c.typed;
    }
}

TEST(DemoEditor, ALabelEmitsOnceAndAHandedInRecordShows)
{
    CtrlPanelParam p = Fresh();
    DataGenSetting editor(p, 2);
    Host host(&editor);
    editor.show();
    editor.enLabelName->setFocus();
    QTest::keyClicks(editor.enLabelName, "SIG");
    QTest::keyClick(editor.enLabelName, Qt::Key_Return);
    // Repeats the end of editing with the text unchanged, which must not emit a second time.
    emit editor.enLabelName->editingFinished();
    ASSERT_EQ(host.emitted.size(), 1u);
    EXPECT_EQ(host.last(), 0x300u);
    EXPECT_STREQ(host.stored.szChannelName[2], "SIG");
    CtrlPanelParam other = Fresh();
    // The last three values are frequency, amplitude and offset: 250000 Hz, 2000000 and -500000
    // microvolts, shown below as 250 kHz, 2 V and -500 mV.
    other.listDemoSignal[2] = DemoSignal{1, 1, 250000, 2000000, -500000};
    editor.on_UpdateCtrlParam(&other);
    EXPECT_EQ(editor.bnDemoFuncType->text(), QStringLiteral("Square"));
    EXPECT_EQ(editor.bnDemoFrequency->text(), QStringLiteral("250 kHz"));
    EXPECT_EQ(editor.bnDemoAmplitude->text(), QStringLiteral("2 V"));
    EXPECT_EQ(editor.bnDemoOffset->text(), QStringLiteral("-500 mV"));
}

TEST(DemoEditor, Picture)
{
    CtrlPanelParam p = Fresh();
    DataGenSetting editor(p, 0);
    // Without this update the picture would show the design texts instead of the record's values.
    editor.on_UpdateCtrlParam(&p);
    dialogpicture::Save(editor, "demo_editor.png");
}

} // namespace
