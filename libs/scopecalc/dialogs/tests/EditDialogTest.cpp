// The measurement edit dialog: its object tree against the form's table, the name field, the
// type's page and title, OK and Cancel as the host sees them.
#include "libs/scopecalc/dialogs/JxMeasEdit_UI.h"
#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

#include "DialogTestHelpers.h"
#include "common/pictures/Pictures.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace editdialog_cases {

// Opens the measurement edit dialog on a prepared record, works its controls and checks what the
// OK callback receives. Each fixture owns a settings record and a dialog that points to it, adds
// the type's page and shows the dialog. Result appends every record handed over to g_results, so
// the list's size counts the callbacks and an empty list means that none came. The list is global
// because the callback is a plain function, and the fixture clears it before each use.
QList<MEAS_SETTINGS> g_results;
void Result(const MEAS_SETTINGS &settings) { g_results << settings; }

// Positions 0 to 3 hold types 0, 17, 24 and 26, each on source1 = 1 and in state 0. Only position
// 2 has a name, so the other positions exercise the empty-name path.
CtrlPanelParam FourEntries()
{
    CtrlPanelParam param = ParamWithChannels(4);
    for (int type : {0, 17, 24, 26}) {
        MeasItem e;
        e.type = type;
        e.source1 = 1;
        param.listMeasItem << e;
        // The state list runs parallel to the item list, so each entry needs one state at the same
        // index.
        param.listMeasState << 0;
    }
    param.listMeasItem[2].name = "My phase";
    return param;
}

// The record is taken by value and copied into the member, and it is the member's address that the
// dialog receives. A test can therefore pass a local record or the default one.
struct EditFixture
{
    explicit EditFixture(int position, CtrlPanelParam p = FourEntries()) : param(p), dialog(QFont(), &param, position, Result)
    {
        InitPictures();
        // The list outlives a test and even a single loop turn in NamesAndTitles, so without this
        // a size check would count earlier callbacks too.
        g_results.clear();
        // The page is added by a separate call after construction and before show, so it is
        // visible together with the dialog.
        dialog.AddSettingsPage();
        dialog.show();
    }
    template <class W>
    W *child(const char *name) { return dialog.findChild<W *>(QString::fromLatin1(name)); }
    void press(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    // Must stay declared before dialog: members are built in this order and destroyed in reverse,
    // so the record exists for as long as the dialog points to it.
    CtrlPanelParam param;
    JxMeasEdit_UI dialog;
};

struct TreeRow
{
    const char *name;
    const char *className;
    const char *text;  // title or text; null when none is checked
    const char *icon;  // resource path or null
};

TEST(EditDialog, ObjectTreeAsTheForm)
{
    EditFixture f(1);
    EXPECT_EQ(f.dialog.objectName(), "JxMeasEdit_UI");
    EXPECT_EQ(f.dialog.windowTitle(), "Edit Measurement");
    // The mask drops the window-type bits and leaves the hint flags. Comparing for equality makes
    // an extra hint fail as well as an absent one.
    EXPECT_EQ(int(f.dialog.windowFlags() & ~Qt::WindowType_Mask), 0x3000);
    EXPECT_EQ(f.dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(f.dialog.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(f.dialog.minimumWidth(), 300);
    // QIcon has no equality operator, so the icons are compared as rendered 16-pixel images.
    EXPECT_EQ(f.dialog.windowIcon().pixmap(16).toImage(), QIcon(":/Pic/res/Edit_Btn.png").pixmap(16).toImage());
    EXPECT_TRUE(f.dialog.styleSheet().contains("QRadioButton::indicator"));
    EXPECT_TRUE(f.dialog.styleSheet().contains("rgb(217, 217, 217)"));
    const TreeRow rows[] = {
        {"verticalLayout", "QVBoxLayout", nullptr, nullptr},
        {"gbName", "QGroupBox", "Name", nullptr},
        {"verticalLayout_2", "QVBoxLayout", nullptr, nullptr},
        {"edName", "QLineEdit", nullptr, nullptr},
        {"gbMeasSettings", "QGroupBox", "Positive Overshoot", nullptr},
        {"gridLayout", "QGridLayout", nullptr, nullptr},
        {"horizontalLayout", "QHBoxLayout", nullptr, nullptr},
        {"btnOK", "QPushButton", "OK", ":/Pic/res/BtnOK.png"},
        {"btnCancel", "QPushButton", "Cancel", ":/Pic/res/BtnCancel.png"},
    };
    for (const TreeRow &row : rows) {
        QObject *o = f.dialog.findChild<QObject *>(row.name);
        // Stops the test before the null pointer is used below; the row's name in the message
        // tells which object was not found.
        ASSERT_NE(o, nullptr) << row.name;
        EXPECT_STREQ(o->metaObject()->className(), row.className) << row.name;
        if (auto *g = qobject_cast<QGroupBox *>(o); g && row.text) {
            EXPECT_EQ(g->title(), row.text);
        }
        // Text and icon are used here without a null check, so a push button row has to give both.
        if (auto *b = qobject_cast<QPushButton *>(o)) {
            EXPECT_EQ(b->text(), row.text);
            EXPECT_EQ(b->minimumWidth(), 80);
            EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus);
            EXPECT_EQ(b->icon().pixmap(16).toImage(), QIcon(row.icon).pixmap(16).toImage()) << row.name;
        }
    }
    auto *layout = f.child<QVBoxLayout>("verticalLayout_2");
    EXPECT_EQ(layout->spacing(), 4);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 4, 4, 4));
    auto *name = f.child<QLineEdit>("edName");
    EXPECT_EQ(name->maxLength(), 30);
    EXPECT_EQ(name->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(name->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(name->focusPolicy(), Qt::StrongFocus);
    // The page sits in the settings group, its time range hidden.
    auto *page = f.dialog.findChild<VirtualMeasSettings_UI *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), f.child<QGroupBox>("gbMeasSettings"));
    EXPECT_STREQ(page->metaObject()->className(), "JxMeasPOvershoot");
    // isVisible also answers false while a parent is hidden, so this check says something about
    // the group itself only because the fixture has shown the dialog.
    EXPECT_FALSE(page->findChild<QGroupBox *>("gbTimeRange")->isVisible());
}

// Position 1 is type 17 with an empty name. OK writes back the text in the box, so the entry comes
// out named although nobody typed anything.
TEST(EditDialog, AnEmptyNameShowsTheTypesNameAndOkStoresIt)
{
    EditFixture f(1);
    EXPECT_EQ(f.child<QLineEdit>("edName")->text(), "Positive Overshoot");
    f.press("btnOK");
    ASSERT_EQ(g_results.size(), 1);
    EXPECT_EQ(g_results[0].listMeasItem[1].name, "Positive Overshoot");
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
}

// A null name stands for the forty-character string, of which the box shows the first 30. The
// entry of type 21 shows that its own name replaces the type's name in the box but not in the
// group title.
TEST(EditDialog, NamesAndTitles)
{
    struct Case
    {
        int type;
        const char *name;
        const char *shown;
        const char *title;
    };
    const QString forty(40, QLatin1Char('x'));
    for (const Case &c : {Case{24, "", "Phase", "Phase"}, Case{17, "", "Positive Overshoot", "Positive Overshoot"},
                          Case{21, "Lag", "Lag", "Delay"}, Case{28, nullptr, nullptr, "Slew Rate"}}) {
        CtrlPanelParam param = ParamWithChannels(2);
        MeasItem e;
        e.type = c.type;
        e.name = c.name ? QString::fromLatin1(c.name) : forty;
        param.listMeasItem = {e};
        param.listMeasState = {0};
        EditFixture f(0, param);
        EXPECT_EQ(f.child<QGroupBox>("gbMeasSettings")->title(), c.title);
        EXPECT_EQ(f.child<QLineEdit>("edName")->text(), c.shown ? QString::fromLatin1(c.shown) : forty.left(30));
    }
}

// Of 35 typed characters the last five are dropped. After the clear, OK stores the empty text as
// it is and does not put the type's name back, unlike a box left untouched.
TEST(EditDialog, ClearedNameIsStoredEmptyAndTypingStopsAtThirty)
{
    EditFixture f(0);
    auto *name = f.child<QLineEdit>("edName");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, QString(35, QLatin1Char('n')));
    EXPECT_EQ(name->text().size(), 30);
    name->clear();
    f.press("btnOK");
    ASSERT_EQ(g_results.size(), 1);
    EXPECT_EQ(g_results[0].listMeasItem[0].name, "");
}

// Editing position 2 turns the states 0, 0, 0, 0 into 0, 0, 3, 0, while the whole list is handed
// over. Entry 3 keeps twoSources false because no page was opened for it.
TEST(EditDialog, OkMarksTheEntryEditedOnceAndReturnsAllFour)
{
    EditFixture f(2);
    EXPECT_EQ(f.child<QLineEdit>("edName")->text(), "My phase");
    f.press("btnOK");
    ASSERT_EQ(g_results.size(), 1);
    const MEAS_SETTINGS &r = g_results[0];
    ASSERT_EQ(r.listMeasItem.size(), 4);
    EXPECT_EQ(r.listMeasState, (QList<int32_t>{0, 0, 3, 0}));
    EXPECT_EQ(r.listMeasItem[2].name, "My phase");
    EXPECT_TRUE(r.listMeasItem[2].twoSources) << "the phase page stored its second source";
    EXPECT_EQ(r.listMeasItem[0].name, "") << "the others as they were";
    EXPECT_FALSE(r.listMeasItem[3].twoSources);
    EXPECT_EQ(r.bMeasStatistics, f.param.bMeasStatistics);
    EXPECT_EQ(r.i64MeasParam1, f.param.i64MeasParam1);
}

// The name is changed first, so that there is an edit which a faulty Cancel could let through.
TEST(EditDialog, CancelCallsNothing)
{
    EditFixture f(2);
    f.child<QLineEdit>("edName")->setText("changed");
    f.press("btnCancel");
    EXPECT_TRUE(g_results.isEmpty());
    EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
}

// Type 40 gets no page, and the group then carries the dialog's own title. The source of 7 lies
// beyond the two channels and comes back unchanged, which shows that OK touched only the name
// here.
TEST(EditDialog, ATypeWithoutAPageStoresOnlyTheName)
{
    CtrlPanelParam param = ParamWithChannels(2);
    MeasItem e;
    e.type = 40;
    e.name = "Odd";
    e.source1 = 7;
    param.listMeasItem = {e};
    param.listMeasState = {0};
    EditFixture f(0, param);
    EXPECT_EQ(f.dialog.findChild<VirtualMeasSettings_UI *>(), nullptr);
    EXPECT_EQ(f.child<QGroupBox>("gbMeasSettings")->title(), "Edit Measurement");
    f.child<QLineEdit>("edName")->setText("Renamed");
    f.press("btnOK");
    ASSERT_EQ(g_results.size(), 1);
    EXPECT_EQ(g_results[0].listMeasItem[0].name, "Renamed");
    EXPECT_EQ(g_results[0].listMeasItem[0].source1, 7);
    EXPECT_EQ(g_results[0].listMeasItem[0].type, 40);
}

// One type stands for each page family. Nothing is asserted about the pictures; they are written
// under fixed names, so a later run replaces them.
TEST(EditDialog, OneGrabPerPageFamily)
{
    struct Family
    {
        int type;
        const char *grab;
    };
    for (const Family &fam : {Family{26, "edit_count"}, Family{6, "edit_level"}, Family{17, "edit_shoot"},
                              Family{0, "edit_cycle"}, Family{28, "edit_edge"}, Family{25, "edit_edgecount"},
                              Family{21, "edit_delay"}, Family{24, "edit_phase"}}) {
        CtrlPanelParam param = ParamWithChannels(4);
        MeasItem e;
        e.type = fam.type;
        param.listMeasItem = {e};
        param.listMeasState = {0};
        EditFixture f(0, param);
        QTest::qWait(0);
        SaveGrab(&f.dialog, fam.grab);
    }
}

} // namespace
