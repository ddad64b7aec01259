// The channel setting panel against a stand-in for the waveform view, with no decoder plug-in in
// reach (the decoder choice over the shipped plug-ins is DecoderChoiceTest).
#include "apps/mixscope/widgets/panels/LaBusSetting.h"
#include "apps/mixscope/widgets/panels/LaChannelSetting.h"
#include "apps/mixscope/widgets/panels/tests/PanelFixture.h"
#include "apps/mixscope/widgets/panels/tests/PanelOwner.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Makes a label record of the given kind. The name is copied up to one byte short of the field,
// which keeps the last byte out of the copy, and colour 3 lies within the 16 colours of the
// panel's menu.
CHINFO Label(int kind, std::vector<int32_t> channels, const char *name = "Label")
{
    CHINFO info;
    info.iType = kind;
    info.SetChannels(channels.data(), int32_t(channels.size()));
    std::strncpy(info.szName, name, sizeof info.szName - 1);
    info.uiColor = 3;
    return info;
}

std::vector<int> List(const CHINFO &info)
{
    return std::vector<int>(info.piChannel, info.piChannel + info.iChCount);
}

// Every test starts with a new owner and no decoders. The helpers look controls up by object name
// in the panel the owner has open at that moment.
class LaChannelSettingTest : public PanelTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: the path below is relative, so the folder is made in
        // whatever directory is current after it.
        PanelTest::SetUp();
        // An empty plug-in folder of the test's own, scanned: no decoder in reach, and no later
        // look-up of a decoder name scans the shipped ones.
        ASSERT_TRUE(QDir().mkpath("plugin/x64"));
        ScanDecoderFolder();
        ASSERT_TRUE(DisplayNames().isEmpty());
        owner.show();
    }

    // Searches the owner's current panel on each call, so after a second Open() it finds the new
    // panel's controls. With no panel, or no such child, it records a failure and returns null.
    template <typename T>
    T *Child(const char *name)
    {
        EXPECT_TRUE(owner.m_pPanel);
        T *child = owner.m_pPanel ? owner.m_pPanel->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char *name) { return Child<QAbstractButton>(name)->text(); }
    void Click(const char *name) { Child<QAbstractButton>(name)->click(); }
    bool Enabled(const char *name) { return Child<QWidget>(name)->isEnabled(); }

    // The action of a button's menu (or of its submenu) whose text is given.
    QAction *MenuAction(const char *button, const QString &text, const QString &submenu = QString())
    {
        QMenu *menu = Child<QPushButton>(button)->menu();
        // A null submenu name searches the top level. A name that matches no submenu leaves the
        // search at the top level as well, where a missing text ends in the failure below.
        if (!submenu.isNull())
            for (QAction *a : menu->actions())
                if (a->menu() && a->text() == submenu)
                    menu = a->menu();
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }

    // Types text one character at a time, as a keyboard with those characters would.
    static void TypeText(QWidget *widget, const QString &text)
    {
        // Going by code point sends a character outside the basic plane, such as an emoji, as one
        // key event with both its surrogates; going by QChar would send two halves.
        for (uint codePoint : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1),
                                Qt::NoModifier);
    }

    // Delivers the event at once, so its handler has run when this returns. The tests use it for
    // Enter and Leave, which saves moving a real pointer.
    static void Send(QWidget *widget, QEvent::Type type)
    {
        QEvent event(type);
        QApplication::sendEvent(widget, &event);
    }

    // Stands in for the waveform view: it opens the panels and collects what they report, such as
    // changed records, Delete keys and requests for protocol settings.
    PanelOwner owner;
    ScriptedModalDialogs dialogs;
};

} // namespace

TEST_F(LaChannelSettingTest, SignalLabelOpens)
{
    CHINFO label = Label(kLabelSignal, {5}, "CLK");
    label.uiFlags = kChFlagInverse;
    label.uiValueType = kValueBin;
    // With null for the stored records, the panel has nothing but the label itself to go by.
    LaChannelSetting *panel = owner.Open(label, nullptr, 16);
    EXPECT_EQ(panel->accessibleName(), "LaChannelSetting");
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    // The window type is a number within the mask, not a set of separate flags, so it is compared
    // as a whole; a plain & with SplashScreen would also be true for other types.
    EXPECT_EQ(panel->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_EQ(Child<QLineEdit>("enLabelName")->text(), "CLK");
    EXPECT_EQ(Text("bnSignalChannel"), "5");
    EXPECT_EQ(Text("bnValueType"), "Bin");
    EXPECT_EQ(Text("bnLabelColor"), "  ");
    EXPECT_TRUE(Child<QRadioButton>("raSignal")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("ckInverseDisplay")->isChecked());
    EXPECT_TRUE(Enabled("bnSignalChannel"));
    EXPECT_FALSE(Enabled("bnBusSetting"));
    EXPECT_FALSE(Enabled("raDecode")); // no decoder in reach
    EXPECT_FALSE(Enabled("ckSuspendDecode"));
    EXPECT_TRUE(Child<QWidget>("wdDSOCtrl")->isHidden());
    // Opening a panel is not a change, so the owner hears nothing yet.
    EXPECT_TRUE(owner.reports.isEmpty());
    const QImage image = Grab(*panel, "LaChannelSetting_signal");
    // The background picture without its one-pixel frame (drawn magenta in the picture).
    EXPECT_EQ(CountPixels(image, image.rect(), [](QColor c) { return c == QColor(255, 0, 255); }), 0);
}

TEST_F(LaChannelSettingTest, GroupShowsTheStoredSignalChannelFromTheChannelMenu)
{
    // The stored records are indexed by kind: 0 for signal or scope, 1 for group, 2 for decode.
    CHINFO stored[3] = {Label(kLabelSignal, {5}), Label(kLabelGroup, {0, 1}), Label(kLabelDecode, {0})};
    CHINFO label = Label(kLabelGroup, {8, 9, 10, 11});
    owner.Open(label, stored, 16);
    // The text is that of the channel menu's entry, "CH 5"; a signal label opened directly shows a
    // bare "5".
    EXPECT_EQ(Text("bnSignalChannel"), "CH 5");
    EXPECT_FALSE(Enabled("bnSignalChannel"));
    EXPECT_TRUE(Enabled("bnBusSetting"));
    EXPECT_TRUE(Child<QRadioButton>("raParaBus")->isChecked());

    // With the port offset, channels from 32 read as the entry 32 lower.
    CHINFO high[3] = {Label(kLabelSignal, {37}), Label(kLabelGroup, {0, 1}), Label(kLabelDecode, {0})};
    CHINFO other = Label(kLabelGroup, {8, 9});
    // The last argument turns the port offset on: stored channel 37 is shown as 37 - 32 = 5.
    owner.Open(other, high, 64, false, true);
    EXPECT_EQ(Text("bnSignalChannel"), "CH 5");
}

// A signal channel, the device's channel count and the bus expected when the label is switched to
// a group.
struct KindSwitchCase
{
    int channel;
    int channelCount;
    std::vector<int> group;
};

TEST_F(LaChannelSettingTest, SignalToGroupAndBack)
{
    // A new bus takes eight channels upwards from the signal's own, modulo the channel count: from
    // 12 on 16 channels it runs 12 to 15 and goes on at 0 to 3.
    const KindSwitchCase cases[] = {{5, 16, {5, 6, 7, 8, 9, 10, 11, 12}},
                                    {12, 16, {12, 13, 14, 15, 0, 1, 2, 3}},
                                    {30, 32, {30, 31, 0, 1, 2, 3, 4, 5}}};
    for (const KindSwitchCase &c : cases) {
        SCOPED_TRACE(c.channel);
        // Emptied for each case, so the counts below start from 0.
        owner.reports.clear();
        CHINFO label = Label(kLabelSignal, {c.channel});
        owner.Open(label, nullptr, c.channelCount);
        Click("raParaBus");
        ASSERT_EQ(owner.reports.size(), 1);
        EXPECT_EQ(owner.reports.last().iType, kLabelGroup);
        EXPECT_EQ(List(owner.reports.last()), c.group);
        EXPECT_TRUE(Enabled("bnBusSetting"));
        EXPECT_FALSE(Enabled("bnSignalChannel"));
        Click("raSignal");
        ASSERT_EQ(owner.reports.size(), 2);
        EXPECT_EQ(owner.reports.last().iType, kLabelSignal);
        // The single channel is back, and the rest of the bus has gone from the list.
        EXPECT_EQ(List(owner.reports.last()), std::vector<int>({c.channel}));
        // The same kind again reports nothing.
        Click("raSignal");
        // Still two: choosing the kind that is already set must not send the owner a change.
        EXPECT_EQ(owner.reports.size(), 2);
    }
}

TEST_F(LaChannelSettingTest, StoredRecordsPerKindAreRestored)
{
    // The stored signal record is a scope channel while the label opens on logic channel 5, so the
    // test can tell which of the two comes back.
    CHINFO stored[3] = {Label(kLabelScope, {kScopeChannelBase + 1}), Label(kLabelGroup, {2, 3, 4}),
                        Label(kLabelDecode, {0})};
    // Both flags are set so that the test sees them restored together with the channels.
    stored[1].uiFlags = kChFlagUserDefined | kChFlagSwapped;
    CHINFO label = Label(kLabelSignal, {5});
    owner.Open(label, stored, 16);
    Click("raParaBus");
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({2, 3, 4}));
    EXPECT_EQ(owner.reports.last().uiFlags, kChFlagUserDefined | kChFlagSwapped);

    // Signal brings the stored scope channel back, with its kind.
    Click("raSignal");
    ASSERT_EQ(owner.reports.size(), 2);
    EXPECT_EQ(owner.reports.last().iType, kLabelScope);
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({kScopeChannelBase + 1}));

    // A stored group without channels makes a new list.
    CHINFO empty[3] = {Label(kLabelSignal, {1}), Label(kLabelGroup, {}), Label(kLabelDecode, {0})};
    CHINFO second = Label(kLabelSignal, {9});
    owner.Open(second, empty, 16);
    Click("raParaBus");
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({9, 10, 11, 12, 13, 14, 15, 0}));
}

TEST_F(LaChannelSettingTest, ScopeChannelGetsOneVoltAndTheScopeBlock)
{
    CHINFO label = Label(kLabelSignal, {3});
    // The offset is in tenths of a division. It shows up as -0.30 Div once the label becomes a
    // scope channel.
    label.iOffset = -3;
    LaChannelSetting *panel = owner.Open(label, nullptr, 16, true);
    EXPECT_TRUE(Child<QWidget>("wdDSOCtrl")->isHidden());
    // Taken while the scope block is hidden, to show later that the panel has grown for it.
    const QSize small = panel->size();
    // The menu counts scope channels from 1, so "DSO CH 1" stands for kScopeChannelBase + 0.
    MenuAction("bnSignalChannel", "DSO CH 1", "DSO")->trigger();
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports.last().iType, kLabelScope);
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({kScopeChannelBase}));
    // Volts per division are kept in microvolts: the label had none set and starts at 1000000,
    // which is 1V.
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 1000000);
    EXPECT_EQ(Text("bnVoltDiv"), "1V");
    EXPECT_EQ(Text("bnVoltOfs"), "-0.30 Div");
    EXPECT_EQ(Text("bnSignalChannel"), "DSO CH1");
    EXPECT_FALSE(Child<QWidget>("wdDSOCtrl")->isHidden());
    // The panel must grow with the scope block, or the block would have no room.
    EXPECT_GT(panel->height(), small.height());
    const QImage image = Grab(*panel, "LaChannelSetting_scope");
    EXPECT_EQ(CountPixels(image, image.rect(), [](QColor c) { return c == QColor(255, 0, 255); }), 0);

    // An external scope channel keeps volts already set; a logic channel hides the block.
    MenuAction("bnSignalChannel", "EXT DSO CH 2", "EXT DSO")->trigger();
    EXPECT_EQ(owner.reports.last().iType, kLabelExtScope);
    // Entry 2 of the external scope menu is the base plus 1, as the entries count from 1.
    EXPECT_EQ(owner.reports.last().Channel(0), kExtScopeChannelBase + 1);
    EXPECT_EQ(Text("bnSignalChannel"), "EXT DSO CH2");
    // Back on a logic channel, the kind changes with it and the scope block goes away.
    MenuAction("bnSignalChannel", "CH 7", "Channel")->trigger();
    EXPECT_EQ(owner.reports.last().iType, kLabelSignal);
    EXPECT_EQ(Text("bnSignalChannel"), "7");
    EXPECT_TRUE(Child<QWidget>("wdDSOCtrl")->isHidden());
}

TEST_F(LaChannelSettingTest, ScopeLabelsOpenWithTheirSettings)
{
    CHINFO label = Label(kLabelScope, {kScopeChannelBase + 2});
    // 200000 microvolts read as 200mV, and an offset of 15 tenths as +1.50 Div.
    label.i64VoltDiv = 200000;
    label.iOffset = 15;
    label.uiFlags = kChFlagSyncHw;
    LaChannelSetting *panel = owner.Open(label, nullptr, 16, true);
    // With the mixed-signal flag, scope channels count from 1, so base + 2 is CH3.
    EXPECT_EQ(Text("bnSignalChannel"), "DSO CH3");
    EXPECT_EQ(Text("bnVoltDiv"), "200mV");
    EXPECT_EQ(Text("bnVoltOfs"), "+1.50 Div");
    EXPECT_FALSE(Child<QWidget>("wdSyncHwSetting")->isHidden());
    EXPECT_TRUE(Child<QCheckBox>("ckSyncHwSetting")->isChecked());
    // The box was checked from the flag, so one click clears the bit.
    Click("ckSyncHwSetting");
    EXPECT_EQ(owner.reports.last().uiFlags & kChFlagSyncHw, 0u);
    Grab(*panel, "LaChannelSetting_scope_sync");

    // Without the mixed-signal flag the channel counts from 0 and the sync control stays away.
    CHINFO plain = Label(kLabelScope, {kScopeChannelBase + 2});
    // The same base + 2 now reads as CH2, as the flag is false and the count starts at 0.
    owner.Open(plain, nullptr, 16, false);
    EXPECT_EQ(Text("bnSignalChannel"), "DSO CH2");
    EXPECT_TRUE(Child<QWidget>("wdSyncHwSetting")->isHidden());
}

TEST_F(LaChannelSettingTest, VoltsPerDivisionStepsStopAtTheEnds)
{
    CHINFO label = Label(kLabelScope, {kScopeChannelBase});
    // 5000000000 microvolts is 5kV, the largest step; it is beyond 32 bits, hence the 64-bit
    // field.
    label.i64VoltDiv = 5000000000;
    owner.Open(label, nullptr, 16);
    // This button goes to the next larger value. At the top there is none, so nothing may be
    // reported.
    Click("bnVDivL");
    EXPECT_TRUE(owner.reports.isEmpty());
    // The other button goes down, from 5kV to 2kV.
    Click("bnVDivS");
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 2000000000);
    EXPECT_EQ(Text("bnVoltDiv"), "2kV");

    MenuAction("bnVoltDiv", "1mV")->trigger();
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 1000);
    // The label is now at 1mV, the smallest step; the count is kept to show that a further step
    // down reports nothing.
    const int reports = owner.reports.size();
    Click("bnVDivS");
    EXPECT_EQ(owner.reports.size(), reports);

    // A custom 3 mV lies between the steps.
    dialogs.actOnNextDialog([](QDialog &d) {
        d.findChild<QLineEdit *>("edInput")->setText("3mV");
        d.findChild<QPushButton *>("bnOK")->click();
    });
    // The trigger returns after the scripted dialog has closed, so its result can be checked at
    // once.
    MenuAction("bnVoltDiv", "Customize...")->trigger();
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 3000);
    EXPECT_EQ(Text("bnVoltDiv"), "3mV");
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "VOLT Div");
    // The step is found from the value, not from a remembered position: the next one above 3mV is
    // 5mV.
    Click("bnVDivL");
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 5000);
    MenuAction("bnVoltDiv", "Customize...")->trigger(); // no scripted answer: cancelled
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 5000);

    // The wheel over the button steps the same way.
    label.i64VoltDiv = 3000;
    // Opened again at 3mV, between two steps, so the wheel has to find the neighbour as well.
    owner.Open(label, nullptr, 16);
    QWidget *voltDiv = Child<QWidget>("bnVoltDiv");
    // An angle of 120 is one notch of a usual wheel. Turning down picks the next smaller step, so
    // 3mV becomes 2mV.
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(voltDiv, &down);
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 2000);
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(voltDiv, &up);
    QApplication::sendEvent(voltDiv, &up);
    // Two notches up from 2mV pass 5mV and end at 10mV, so each event moves one step.
    EXPECT_EQ(owner.reports.last().i64VoltDiv, 10000);
}

TEST_F(LaChannelSettingTest, CustomOffsetsAndTheWheel)
{
    CHINFO label = Label(kLabelScope, {kScopeChannelBase});
    label.i64VoltDiv = 1000000;
    owner.Open(label, nullptr, 16);
    // What is typed, in divisions, with the tenths stored for it and the text the button then
    // shows: "2.3" is stored as 23.
    const struct
    {
        const char *typed;
        int tenths;
        const char *shown;
    } cases[] = {{"2.3", 23, "+2.30 Div"}, {"-2.5", -25, "-2.50 Div"}, {"0", 0, "0.00 Div"}, {"100", 1000, "+100.00 Div"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QString start;
        dialogs.actOnNextDialog([&](QDialog &d) {
            start = d.findChild<QLineEdit *>("edInput")->text();
            d.findChild<QLineEdit *>("edInput")->setText(c.typed);
            d.findChild<QPushButton *>("bnOK")->click();
        });
        // Reports pile up over the loop, so the count before the dialog tells a new report from
        // one left by the previous case.
        const int before = owner.reports.size();
        MenuAction("bnVoltOfs", "Customize...")->trigger();
        ASSERT_EQ(owner.reports.size(), before + 1);
        EXPECT_EQ(owner.reports.last().iOffset, c.tenths);
        EXPECT_EQ(Text("bnVoltOfs"), c.shown);
    }
    EXPECT_EQ(dialogs.shownDialogs().last().title, "Voltage Offset");

    // Menu entries are in whole divisions: -3 is stored as -30.
    MenuAction("bnVoltOfs", "-3 Div")->trigger();
    EXPECT_EQ(owner.reports.last().iOffset, -30);
    EXPECT_EQ(Text("bnVoltOfs"), "-3.00 Div");
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // One notch up adds a single tenth, from -30 to -29, so the wheel is finer than the menu.
    QApplication::sendEvent(Child<QWidget>("bnVoltOfs"), &up);
    EXPECT_EQ(owner.reports.last().iOffset, -29);
    EXPECT_EQ(Text("bnVoltOfs"), "-2.90 Div");
}

TEST_F(LaChannelSettingTest, NamesAreCutBelowThirtyTwoBytes)
{
    // The name field takes 31 bytes of UTF-8 and a terminator, and a cut must not split a
    // character. Of 2-byte characters 15 fit (30 bytes, 16 would need 32), of 3-byte ones 10, and
    // after "ab" 7 of 4 bytes (2 + 28 = 30).
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {QString(40, QLatin1Char('a')), QString(31, QLatin1Char('a'))},
        {QString(20, QChar(0xE9)), QString(15, QChar(0xE9))},                         // 2 bytes each
        {QString(11, QChar(0x20AC)), QString(10, QChar(0x20AC))},                     // 3 bytes each
        {QString::fromUtf8("ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                           "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"),
         QString::fromUtf8("ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                           "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")}, // 4 bytes each
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        owner.reports.clear();
        CHINFO label = Label(kLabelSignal, {0}, "old");
        owner.Open(label, nullptr, 16);
        QLineEdit *name = Child<QLineEdit>("enLabelName");
        // With the old name selected, the first character typed replaces it.
        name->selectAll();
        TypeText(name, c.typed);
        QTest::keyClick(name, Qt::Key_Return);
        // One report for the whole name, on Return, and none for the characters typed before it.
        ASSERT_EQ(owner.reports.size(), 1);
        EXPECT_EQ(QString::fromUtf8(owner.reports.last().szName), c.stored);
        // Below 32, so the terminator still fits in the field.
        EXPECT_LT(std::strlen(owner.reports.last().szName), 32u);
    }

    // The same name again reports nothing; an empty field gets the name back.
    owner.reports.clear();
    CHINFO label = Label(kLabelSignal, {0}, "SDA");
    owner.Open(label, nullptr, 16);
    QLineEdit *name = Child<QLineEdit>("enLabelName");
    name->setText("SDA");
    // setText() does not count as finished editing, so the slot is called by hand.
    owner.m_pPanel->onLabelNameChanged();
    name->clear();
    owner.m_pPanel->onLabelNameChanged();
    // Neither the unchanged name nor the empty one may reach the owner.
    EXPECT_TRUE(owner.reports.isEmpty());
    EXPECT_EQ(name->text(), "SDA");
}

TEST_F(LaChannelSettingTest, ColourValueTypeAndInverse)
{
    CHINFO label = Label(kLabelSignal, {1});
    owner.Open(label, nullptr, 16);
    QMenu *colours = Child<QPushButton>("bnLabelColor")->menu();
    // An assertion, since the entries are picked by index below; an entry's index is its colour
    // number.
    ASSERT_EQ(colours->actions().size(), 16);
    colours->actions()[12]->trigger();
    EXPECT_EQ(owner.reports.last().uiColor, 12u);
    // The pixel is taken from the middle of an 80 by 20 icon, clear of any border.
    EXPECT_EQ(colours->actions()[12]->icon().pixmap(80, 20).toImage().pixelColor(40, 10), QColor(181, 230, 29));

    // An action that is not the menu's would leave the 16 colours.
    QAction foreign(nullptr);
    const int reports = owner.reports.size();
    owner.m_pPanel->onbnColorMenu_clicked(&foreign);
    owner.m_pPanel->onbnColorMenu_clicked(nullptr);
    // Neither an action from elsewhere nor null may report anything, and the colour stays at 12.
    EXPECT_EQ(owner.reports.size(), reports);
    EXPECT_EQ(owner.m_pPanel->ChInfo().uiColor, 12u);

    MenuAction("bnValueType", "Analog(2' Comp.)")->trigger();
    // The record holds a number for the type, here 7, while the button shows the entry's text.
    EXPECT_EQ(owner.reports.last().uiValueType, 7u);
    EXPECT_EQ(Text("bnValueType"), "Analog(2' Comp.)");
    Click("ckInverseDisplay");
    // Masked, so other bits in the flags do not matter to the check.
    EXPECT_EQ(owner.reports.last().uiFlags & kChFlagInverse, kChFlagInverse);
    Click("ckInverseDisplay");
    EXPECT_EQ(owner.reports.last().uiFlags & kChFlagInverse, 0u);

    // A type not in the list reads as Hex.
    CHINFO odd = Label(kLabelSignal, {1});
    odd.uiValueType = 5;
    owner.Open(odd, nullptr, 16);
    EXPECT_EQ(Text("bnValueType"), "Hex");
}

TEST_F(LaChannelSettingTest, EscapeClosesWithoutAFinalReport)
{
    CHINFO label = Label(kLabelSignal, {1});
    // A QPointer turns null when the panel is destroyed, which lets the test see the deletion; a
    // plain pointer would be left dangling.
    QPointer<LaChannelSetting> panel = owner.Open(label, nullptr, 16);
    QTest::keyClick(panel, Qt::Key_Delete);
    // The panel passes the Delete key on to its owner and stays open.
    EXPECT_EQ(owner.deleteKeys, 1);
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_TRUE(owner.reports.isEmpty());
    // Closing hides the panel at once, but the object lives until deferred deletes run. No event
    // loop is running here, so the test has to run them itself.
    EXPECT_TRUE(panel->isHidden());
    RunDeferredDeletes();
    EXPECT_TRUE(panel.isNull());
}

TEST_F(LaChannelSettingTest, TimerClosesOnceThePointerAndFocusHaveLeft)
{
    CHINFO label = Label(kLabelSignal, {1});
    QPointer<LaChannelSetting> panel = owner.Open(label, nullptr, 16);
    // From Enter to Leave the panel takes the pointer to be inside, and the close timer stands
    // still.
    Send(panel, QEvent::Enter);
    EXPECT_FALSE(panel->CloseTimer().isActive());
    Send(panel, QEvent::Leave);
    EXPECT_TRUE(panel->CloseTimer().isActive());
    EXPECT_EQ(panel->CloseTimer().interval(), 500);
    // The timer repeats because a tick may find the focus still inside and leave the panel open; a
    // later tick has to look again.
    EXPECT_FALSE(panel->CloseTimer().isSingleShot());

    // While the focus is inside, the tick leaves it open.
    QApplication::setActiveWindow(panel);
    // A widget can hold the focus only in the active window, so the panel was made active first.
    Child<QLineEdit>("enLabelName")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Child<QLineEdit>("enLabelName"));
    // The tick is called directly, which saves waiting 500 ms and fixes the moment it happens.
    panel->on_CloseTimer();
    // Run so that a deletion wrongly queued by the tick would take effect before the check.
    RunDeferredDeletes();
    ASSERT_FALSE(panel.isNull());
    EXPECT_TRUE(panel->isVisible());

    // Pointer inside again: nothing either.
    QApplication::focusWidget()->clearFocus();
    // The focus is gone, so the pointer alone must now keep the panel open.
    Send(panel, QEvent::Enter);
    panel->on_CloseTimer();
    EXPECT_TRUE(panel->isVisible());

    Send(panel, QEvent::Leave);
    // Pointer and focus are both outside: this tick closes the panel and sends its record once as
    // the final report.
    panel->on_CloseTimer();
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_FALSE(panel->CloseTimer().isActive());
    // A later close before deletion reports nothing more.
    panel->close();
    EXPECT_EQ(owner.reports.size(), 1);
    RunDeferredDeletes();
    EXPECT_TRUE(panel.isNull());
}

TEST_F(LaChannelSettingTest, FocusLossClosesOnceOutsideOnly)
{
    CHINFO label = Label(kLabelSignal, {1});
    QPointer<LaChannelSetting> panel = owner.Open(label, nullptr, 16);
    // With the pointer inside, losing the focus is not a reason to close.
    Send(panel, QEvent::Enter);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(panel, &out);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(owner.reports.isEmpty());

    Send(panel, QEvent::Leave);
    // With the pointer outside, the same event closes the panel and brings the final report.
    QApplication::sendEvent(panel, &out);
    EXPECT_EQ(owner.reports.size(), 1);
    // The closed panel still exists until deferred deletes run, so it can get a second focus loss;
    // that must not report again.
    QApplication::sendEvent(panel, &out);
    EXPECT_EQ(owner.reports.size(), 1);
    RunDeferredDeletes();
    EXPECT_TRUE(panel.isNull());
}

// Where nothing moves the focus (no window manager, a click on a widget that takes none), a press
// elsewhere still closes the panel as a focus loss does, and Escape typed elsewhere as Escape in it.
TEST_F(LaChannelSettingTest, APressOrEscapeElsewhereCloses)
{
    owner.show();
    CHINFO label = Label(kLabelSignal, {1});
    QPointer<LaChannelSetting> panel = owner.Open(label, nullptr, 16);
    // Watching starts on the next turn of the event loop, after the click that opened it.
    QCoreApplication::sendPostedEvents(panel);
    QTest::mouseClick(Child<QLineEdit>("enLabelName"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible()) << "a press inside";
    // The press goes to the owner, outside the panel, and closes it with a final report.
    QTest::mouseClick(&owner, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(owner.reports.size(), 1);
    RunDeferredDeletes();
    EXPECT_TRUE(panel.isNull());

    panel = owner.Open(label, nullptr, 16);
    QCoreApplication::sendPostedEvents(panel);
    // The key goes to the owner, not to the panel, which must notice it all the same.
    QTest::keyClick(&owner, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    // The one report is from the press above, on the first panel.
    EXPECT_EQ(owner.reports.size(), 1) << "Escape reports nothing";
    RunDeferredDeletes();
    EXPECT_TRUE(panel.isNull());
}

TEST_F(LaChannelSettingTest, BusDialogHidesThePanelUntilTheOwnerClosesIt)
{
    CHINFO label = Label(kLabelGroup, {0, 1, 2, 3});
    QPointer<LaChannelSetting> panel = owner.Open(label, nullptr, 16);
    bool hiddenMeanwhile = false;
    bool busyMeanwhile = false;
    QWidget *dialogParent = nullptr;
    // Runs while the dialog counts as open, the one time when the panel's hidden and busy state
    // can be seen from outside.
    dialogs.actOnNextDialog([&](QDialog &d) {
        hiddenMeanwhile = panel->isHidden();
        busyMeanwhile = panel->IsBusy();
        dialogParent = d.parentWidget();
        d.findChild<QAbstractButton *>("bnBusHLSwap")->click();
        d.findChild<QAbstractButton *>("pbOK")->click();
    });
    Click("bnBusSetting");
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(busyMeanwhile);
    // The dialog belongs to the owner and not to the panel, which is hidden meanwhile.
    EXPECT_EQ(dialogParent, &owner);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "LaBusSetting");
    ASSERT_EQ(owner.reports.size(), 1);
    // The swap made in the dialog reaches the owner as one report, with the reversed list and its
    // flag.
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({3, 2, 1, 0}));
    EXPECT_EQ(owner.reports.last().uiFlags, kChFlagSwapped);

    // Still hidden: the timer and the focus leave it alone while it is busy.
    EXPECT_TRUE(panel->CloseTimer().isActive());
    // Pointer out, a tick and a focus loss would together close an idle panel; a busy one has to
    // ignore them.
    Send(panel, QEvent::Leave);
    panel->on_CloseTimer();
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(panel, &out);
    RunDeferredDeletes();
    ASSERT_FALSE(panel.isNull());
    EXPECT_TRUE(panel->isHidden());

    // The owner's signal is what ends a panel that is still busy after the bus dialog.
    emit owner.sig_CloseChSetting();
    RunDeferredDeletes();
    EXPECT_TRUE(panel.isNull());
    // Closing this way adds no report; the one counted here came from the dialog's OK.
    EXPECT_EQ(owner.reports.size(), 1);

    // A cancelled dialog reports nothing.
    CHINFO second = Label(kLabelGroup, {0, 1});
    owner.Open(second, nullptr, 16);
    dialogs.rejectNextDialog();
    Click("bnBusSetting");
    EXPECT_EQ(owner.reports.size(), 1);
}

TEST_F(LaChannelSettingTest, DecodeLabelWithoutPluginsOpensAsGroup)
{
    CHINFO label = Label(kLabelDecode, {0, 1});
    // The label names a decoder and an index that the empty plug-in folder cannot supply.
    std::strcpy(label.szDecodeName, "I2C");
    label.iDecodeIndex = 2;
    LaChannelSetting *panel = owner.Open(label, nullptr, 16);
    // Opening rewrites the caller's own record too, so owner and panel agree that the label is now
    // a group.
    EXPECT_EQ(label.iType, kLabelGroup);
    EXPECT_EQ(panel->ChInfo().iType, kLabelGroup);
    EXPECT_TRUE(Child<QRadioButton>("raParaBus")->isChecked());
    EXPECT_TRUE(Enabled("bnBusSetting"));
    EXPECT_FALSE(Enabled("raDecode"));
    EXPECT_FALSE(Enabled("cbDecode"));
    EXPECT_FALSE(Enabled("bnProtocolSetting"));
    // The list still has one entry, although no decoder was found.
    EXPECT_EQ(Child<QComboBox>("cbDecode")->count(), 1);
    Grab(*panel, "LaChannelSetting_decode_as_group");
    // What closing reports is what the panel showed.
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    // With the focus cleared and the pointer never entered, this tick closes the panel and sends
    // the final report.
    panel->on_CloseTimer();
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports.last().iType, kLabelGroup);
}

TEST_F(LaChannelSettingTest, SuspendDecodeAndProtocolSettings)
{
    // Decoders are not needed for the flag and the request.
    CHINFO label = Label(kLabelSignal, {1});
    LaChannelSetting *panel = owner.Open(label, nullptr, 16);
    // The radio button is disabled without decoders and would ignore a click, so its slot is
    // called directly.
    panel->on_raDecode_clicked();
    EXPECT_EQ(owner.reports.last().iType, kLabelDecode);
    QCheckBox *suspend = Child<QCheckBox>("ckSuspendDecode");
    EXPECT_TRUE(suspend->isEnabled());
    suspend->click();
    EXPECT_EQ(owner.reports.last().uiFlags & kChFlagSuspendDecode, kChFlagSuspendDecode);
    // Suspending sets the flag and leaves the protocol settings alone.
    EXPECT_EQ(owner.protocolRequests, 0);
    const int reports = owner.reports.size();
    // Unchecking clears the flag and also asks the owner for the protocol settings, which makes
    // one report and one request.
    suspend->click();
    EXPECT_EQ(owner.reports.size(), reports + 1);
    EXPECT_EQ(owner.reports.last().uiFlags & kChFlagSuspendDecode, 0u);
    EXPECT_EQ(owner.protocolRequests, 1);
    // The panel is busy just for the length of the request, so that a tick or a focus loss cannot
    // close it while the owner handles it.
    EXPECT_TRUE(owner.busyOnProtocolRequest);
    EXPECT_FALSE(panel->IsBusy());
    // The settings button makes the same request, again through its slot, with busy set and then
    // released.
    panel->on_bnProtocolSetting_clicked();
    EXPECT_EQ(owner.protocolRequests, 2);
    EXPECT_TRUE(owner.busyOnProtocolRequest);
    EXPECT_FALSE(panel->IsBusy());
}

TEST_F(LaChannelSettingTest, MappingPortIsStored)
{
    CHINFO label = Label(kLabelSignal, {1});
    LaChannelSetting *panel = owner.Open(label, nullptr, 16);
    panel->SetMappingPort(true, {"A", "B"}, 8);
    EXPECT_TRUE(panel->MappingOn());
    EXPECT_EQ(panel->MappingPortNames(), QStringList({"A", "B"}));
    EXPECT_EQ(panel->MappingFirstChannel(), 8);
    // The mapping is kept in the panel and read back from there; it is not a change to the label's
    // record.
    EXPECT_TRUE(owner.reports.isEmpty());
}

TEST_F(LaChannelSettingTest, RecordWithoutChannelsOrWithAColourPastTheTableOpens)
{
    CHINFO label = Label(kLabelSignal, {});
    // The colour menu has 16 entries, 0 to 15, so 20 has no colour; the button must be left
    // without an icon and the panel must still open.
    label.uiColor = 20;
    owner.Open(label, nullptr, 16);
    EXPECT_EQ(Text("bnSignalChannel"), "");
    EXPECT_TRUE(Child<QPushButton>("bnLabelColor")->icon().isNull());
    // A new group starts at channel 7 when there was no channel.
    Click("raParaBus");
    // With no channel to start from, the bus begins at 7 and takes eight channels, up to 14.
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({7, 8, 9, 10, 11, 12, 13, 14}));
    // A channel chosen for a label without a list becomes its list.
    CHINFO empty = Label(kLabelSignal, {});
    owner.Open(empty, nullptr, 16);
    MenuAction("bnSignalChannel", "CH 2", "Channel")->trigger();
    // The label had no entry to overwrite, so the choice has to create a list of one.
    EXPECT_EQ(List(owner.reports.last()), std::vector<int>({2}));
}
