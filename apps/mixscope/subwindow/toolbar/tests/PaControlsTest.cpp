// The protocol-analyser page: the waveform menu's choice sequences, the window menu, search with
// Escape, the packet line sized by the font's metrics, and the open-file menu with recent files.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "common/text/PathText.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Drives a toolbar built by the fixture's MakeToolBar through its menus, fields and setters, then
// compares the signals it emits and the state of its widgets with tables of expected values. A
// signal spy's recorded calls become strings through Args and Seen, and a menu's check marks
// become a list through Checked, so a whole sequence can be compared in one expectation. The steps
// inside a test build on each other, because the toolbar remembers the last choice, the marks and
// the texts. Spies are created or cleared just before the action under test, which keeps set-up
// emissions out of the comparison.
QString Args(const QList<QVariant> &args)
{
    QStringList parts;
    // A bool is written as 1 or 0, since QVariant's own text for it would be true or false; this
    // lets mode and flags read alike, as in "2,0,1".
    for (const QVariant &v : args)
        parts << (v.type() == QVariant::Bool ? QString::number(v.toBool()) : v.toString());
    return parts.join(',');
}

// Gives one string per emission, in order of arrival. A signal that never fired gives an empty
// list, which differs from a list holding one empty string.
QStringList Seen(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << Args(args);
    return out;
}

// Returns the texts of all ticked entries, so comparing it with a one-element list also proves
// that nothing else in the menu is ticked.
QStringList Checked(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        if (a->isChecked())
            out << a->text();
    return out;
}

} // namespace

// Label change is 1 when the chosen mode differs from the last one shown, and hiding does not
// replace that memory. In the first case Primary, Hide, Primary ends with "2,0,1", because Primary
// was still the last shown mode. With just two choices the same return gives "1,0,0", so there the
// decode is not refreshed either.
TEST_F(ToolBarFixture, WaveformMenuSequences)
{
    // Each step: the entry chosen and what sig_bnIncludeWavefrom carries (mode, label change,
    // refresh decode), empty when nothing is emitted.
    struct Step { const char *entry; const char *seen; };
    struct Case { const char *name; int support; bool resetPendingAtStep2; std::vector<Step> steps; };
    const Case cases[] = {
        {"four choices", 1, false,
         {{"Show All Waveforms ", "1,1,1"},
          {"Show Primary Waveforms ", "2,1,1"},
          {"Hide Waveforms ", "0,1,1"},
          {"Show Primary Waveforms ", "2,0,1"},   // the last choice again
          {"Show Primary Waveforms ", ""}}},       // the current entry
        {"show or hide", 0, false,
         {{"Show Waveforms ", "1,1,1"}, {"Hide Waveforms ", "0,1,1"}, {"Show Waveforms ", "1,0,0"}}},
        {"a new protocol makes the last choice new", 1, true,
         {{"Show All Waveforms ", "1,1,1"}, {"Hide Waveforms ", "0,1,1"}, {"Show All Waveforms ", "1,1,1"},
          {"Hide Waveforms ", "0,1,1"}, {"Show All Waveforms ", "1,0,1"}}},
    };
    for (const Case &c : cases) {
        LaToolBar *b = MakeToolBar(true);
        Ui_LaToolBar &ui = *b->Ui();
        // Support 1 offers four choices and 0 offers two. This call comes before the spy is
        // created, so whatever it emits is not counted among the steps.
        b->SetFwId(c.support, 0x1234);
        QSignalSpy spy(b, &LaToolBar::sig_bnIncludeWavefrom);
        int i = 0;
        for (const Step &s : c.steps) {
            // Without the pending reset, step 2 would return to the mode shown before hiding and
            // carry "1,0,1". With the flag set it counts as a new choice and carries "1,1,1". Step
            // 4 repeats the same return and gets "1,0,1", which shows that the flag works once.
            if (c.resetPendingAtStep2 && i == 2)
                b->m_fWaveformResetPending = true;
            spy.clear();
            QAction *entry = Entry(b->WaveformMenu(), QString::fromLatin1(s.entry));
            ASSERT_TRUE(entry) << c.name << " " << s.entry;
            entry->trigger();
            // An empty text in the table means no emission at all, so it becomes an empty list and
            // not a list with one empty string.
            const QStringList want = *s.seen ? QStringList{QString::fromLatin1(s.seen)} : QStringList();
            EXPECT_EQ(Seen(spy), want) << c.name << " step " << i;
            // These checks run even for the step that emits nothing: choosing the current entry
            // again must leave it ticked and must leave the button text alone.
            EXPECT_EQ(Checked(b->WaveformMenu()), QStringList{QString::fromLatin1(s.entry)}) << c.name << " " << i;
            EXPECT_EQ(ui.bnPaWaveform->text(), QString::fromLatin1(s.entry)) << c.name << " " << i;
            // The tag page follows: no cursors on hidden waveforms.
            EXPECT_EQ(ui.tabWidget->isTabEnabled(ui.tabWidget->indexOf(ui.tbTag)), b->GetWaveformMode() != 0);
            ++i;
        }
        EXPECT_FALSE(b->m_fWaveformResetPending) << c.name;
        delete window;
    }
}

// The cases run in order on one toolbar, each starting from the mode the one before left behind: 3
// becomes 1, stays 1, then becomes 0. The entry list and the button text have to change along with
// the support value.
TEST_F(ToolBarFixture, WaveformSupportChanges)
{
    LaToolBar *b = MakeToolBar(true);
    Ui_LaToolBar &ui = *b->Ui();
    b->SetFwId(1, 1);
    // Mode 3 is chosen first because it exists just with four choices, so the first case has to
    // replace it.
    Entry(b->WaveformMenu(), "Show Secondary Waveforms ")->trigger();
    ASSERT_EQ(b->GetWaveformMode(), 3);

    struct Case { int support; int mode; const char *text; QStringList entries; };
    const Case cases[] = {
        // Mode 3 does not exist with two choices: shown waveforms stay shown.
        {0, 1, "Show Waveforms ", {"Hide Waveforms ", "Show Waveforms "}},
        {1, 1, "Show All Waveforms ",
         {"Hide Waveforms ", "Show All Waveforms ", "Show Primary Waveforms ", "Show Secondary Waveforms "}},
        {2, 0, "No Support Waveforms ", {}},
    };
    for (const Case &c : cases) {
        // Here the spy is created before SetFwId, since the emission made by that call is what is
        // tested. One is expected even when the mode stays 1 and merely the wording changes from
        // "Show Waveforms " to "Show All Waveforms ". The last value is 0, unlike a choice made
        // from the four-entry menu.
        QSignalSpy spy(b, &LaToolBar::sig_bnIncludeWavefrom);
        b->SetFwId(c.support, 7);
        EXPECT_EQ(Seen(spy), QStringList{QString::number(c.mode) + ",1,0"}) << c.support;
        EXPECT_EQ(b->GetWaveformMode(), c.mode);
        EXPECT_EQ(ui.bnPaWaveform->text(), QString::fromLatin1(c.text));
        // Without waveform support the button loses its menu altogether, so there is no entry list
        // or tick to compare.
        if (c.entries.isEmpty()) {
            EXPECT_EQ(ui.bnPaWaveform->menu(), nullptr);
        } else {
            ASSERT_EQ(ui.bnPaWaveform->menu(), b->WaveformMenu());
            EXPECT_EQ(Texts(b->WaveformMenu()), c.entries);
            EXPECT_EQ(Checked(b->WaveformMenu()), QStringList{QString::fromLatin1(c.text)});
        }
        EXPECT_EQ(ui.tabWidget->isTabEnabled(ui.tabWidget->indexOf(ui.tbTag)), c.mode != 0) << c.support;
    }
}

// The menu starts with five fixed items, counting the separator that Texts shows as "-". Extra
// windows are appended after them, which is why the later checks look from position 5 on, and at
// positions 2 to 4 for the report names.
TEST_F(ToolBarFixture, WindowMenu)
{
    LaToolBar *b = MakeToolBar(true);
    QMenu *menu = b->WindowMenu();
    ASSERT_EQ(b->Ui()->bnWindow->menu(), menu);
    EXPECT_EQ(Texts(menu), (QStringList{"Report List", "-", "Show Both Report", "Show Main Report",
                                        "Show Secondary Report"}));
    EXPECT_EQ(Checked(menu), QStringList{"Report List"});

    // Every emission of the five window-menu signals, in the order they arrive.
    QStringList seen;
    // Builds a slot that notes the signal's name and its value. The inner lambda takes auto
    // because some of these signals carry a bool and others a number. QVariant writes a bool as a
    // word here, hence "result(false)" and not "result(0)".
    auto record = [&seen](const char *name) {
        return [&seen, name](auto v) { seen << QString::fromLatin1(name) + "(" + QVariant(v).toString() + ")"; };
    };
    QObject::connect(b, &LaToolBar::sig_bnShowSearchResult_clicked, b, record("result"));
    QObject::connect(b, &LaToolBar::sig_bnPaShowTrigger_clicked, b, record("trigger"));
    QObject::connect(b, &LaToolBar::sig_bnPaShowStatistic_clicked, b, record("statistic"));
    QObject::connect(b, &LaToolBar::sig_bnPaShowBookmark_clicked, b, record("bookmark"));
    QObject::connect(b, &LaToolBar::sig_TableView_Show, b, record("table"));
    QObject::connect(b, &LaToolBar::sig_bnPaShowExtraRuntimeWnd_clicked, b, record("extra"));

    // Extra windows are told apart by their id and not by their text: the second call has a new
    // title but the known id 256, so the first title stays.
    b->AddExtraWindow(QIcon(), "Bus Monitor", 256);
    b->AddExtraWindow(QIcon(), "Bus Monitor again", 256);   // the id is known: ignored
    b->AddExtraWindow(QIcon(), "Error Log", 300);
    EXPECT_EQ(Texts(menu).mid(5), (QStringList{"Bus Monitor", "Error Log"}));

    struct Case { const char *entry; QStringList want; };
    // Report List starts ticked, so triggering it switches it off and all four side panels are
    // told false, in this fixed order. The table entries send their index 0 to 2, and an extra
    // window sends the id it was added with, 300 for Error Log.
    const Case cases[] = {
        {"Report List", {"result(false)", "trigger(false)", "statistic(false)", "bookmark(false)"}},
        {"Show Both Report", {"table(0)"}},
        {"Show Main Report", {"table(1)"}},
        {"Show Secondary Report", {"table(2)"}},
        {"Error Log", {"extra(300)"}},
    };
    for (const Case &c : cases) {
        // Cleared before each trigger so that the comparison covers one entry's signals and their
        // order.
        seen.clear();
        Entry(menu, QString::fromLatin1(c.entry))->trigger();
        EXPECT_EQ(seen, c.want) << c.entry;
    }
    // Report List is checked again at once; the table entries keep the user's marks.
    EXPECT_EQ(Checked(menu), (QStringList{"Report List", "Show Both Report", "Show Main Report", "Show Secondary Report"}));

    // The window sets the side-list item from its panels' remembered state; other ids do nothing.
    b->SetMenuItemChecked(0, false);
    EXPECT_FALSE(Entry(menu, "Report List")->isChecked());
    // Id 2 is not the side-list item, so the tick that Show Both Report got from being triggered
    // above must survive this call.
    b->SetMenuItemChecked(2, false);
    EXPECT_TRUE(Entry(menu, "Show Both Report")->isChecked());
    b->SetMenuItemChecked(0, true);
    EXPECT_TRUE(Entry(menu, "Report List")->isChecked());

    // The first two names replace Main and Secondary in place, and a third name such as Hub is not
    // used. With a single name there is no pair to show, so the default texts return.
    b->on_ChangeWindowMenu({"Host", "Device", "Hub"});
    EXPECT_EQ(Texts(menu).mid(2, 3), (QStringList{"Show Both Report", "Show Host Report", "Show Device Report"}));
    b->on_ChangeWindowMenu({"Host"});
    EXPECT_EQ(Texts(menu).mid(2, 3), (QStringList{"Show Both Report", "Show Main Report", "Show Secondary Report"}));

    // Removes the appended entries and leaves the five fixed ones.
    b->ClearExtraWindows();
    EXPECT_EQ(Texts(menu).size(), 5);
    b->AddExtraWindow(QIcon(), "Bus Monitor", 256);   // forgotten by the clearing: offered again
    EXPECT_EQ(Texts(menu).mid(5), QStringList{"Bus Monitor"});
}

// The search signal carries the text, a label pointer and the field index. The test follows that
// triple through typing, a field change, Escape, a restored state and a reset.
TEST_F(ToolBarFixture, SearchFieldsAndEscape)
{
    LaToolBar *b = MakeToolBar(true);
    Ui_LaToolBar &ui = *b->Ui();
    // An empty name adds no field and disables the four search widgets. The first real name
    // enables them again, and the count of 3 below confirms that the empty one left no item
    // behind.
    b->AddSearchField(QString());
    for (QWidget *w : {static_cast<QWidget *>(ui.bnPaSearchSelect), static_cast<QWidget *>(ui.bnPaSearchEdit),
                       static_cast<QWidget *>(ui.bnPaSearchUp), static_cast<QWidget *>(ui.bnPaSearchDown)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    b->AddSearchField("Search All Field  ");
    b->AddSearchField("Address");
    b->AddSearchField("Data");
    EXPECT_TRUE(ui.bnPaSearchEdit->isEnabled());
    EXPECT_EQ(ui.bnPaSearchSelect->count(), 3);

    // The field's clear button fades in and out through a Qt animation that deletes itself only
    // from an event loop, which a test never returns to; searching does not need it.
    EXPECT_TRUE(ui.bnPaSearchEdit->isClearButtonEnabled());
    ui.bnPaSearchEdit->setClearButtonEnabled(false);
    // The spy can store an argument of this pointer type just when it is known to the meta-type
    // system, so the registration has to come before the spy is created.
    qRegisterMetaType<QLabel *>();
    QSignalSpy spy(b, &LaToolBar::sig_bnSearchChange);
    // Returns what has been recorded and empties the spy, so each call covers the time since the
    // previous one. A bare call to it is used below to throw away emissions that are not of
    // interest.
    auto seen = [&spy] {
        QStringList out;
        for (const QList<QVariant> &args : spy)
            out << args[0].toString() + "|" + (args[1].value<QLabel *>() ? "label" : "null") + "|" + args[2].toString();
        spy.clear();
        return out;
    };
    ui.bnPaSearchSelect->setCurrentIndex(1);   // no text yet: nothing to search
    EXPECT_TRUE(seen().isEmpty());
    // Each key searches at once with the text so far: "A" first, then "A5", both in field 1.
    QTest::keyClicks(ui.bnPaSearchEdit, "A5");
    EXPECT_EQ(seen(), (QStringList{"A|null|1", "A5|null|1"}));
    ui.bnPaSearchSelect->setCurrentIndex(2);
    EXPECT_EQ(seen(), QStringList{"A5|null|2"});
    // Escape empties the text and still reports a search, with empty text, so that a listener can
    // drop the old result. The chosen field 2 is kept.
    QTest::keyClick(ui.bnPaSearchEdit, Qt::Key_Escape);
    EXPECT_EQ(ui.bnPaSearchEdit->text(), QString());
    EXPECT_EQ(seen(), QStringList{"|null|2"});

    b->SetSearchState("7E", 1);
    QString text;
    int field = -1;
    b->GetSearchState(&text, &field);
    EXPECT_EQ(text, "7E");
    EXPECT_EQ(field, 1);
    seen();
    // Works like Escape: the text goes, field 1 from the restored state stays, and one signal
    // reports it.
    b->ResetSearch();
    EXPECT_EQ(seen(), QStringList{"|null|1"});

    // The focus events are sent straight to the field, so the highlight can be tested without a
    // shown, active window.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason), out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(ui.bnPaSearchEdit, &in);
    EXPECT_TRUE(ui.bnPaSearchEdit->styleSheet().contains("rgb(0, 255, 255)"));
    QCoreApplication::sendEvent(ui.bnPaSearchEdit, &out);
    EXPECT_TRUE(ui.bnPaSearchEdit->styleSheet().isEmpty());

    QSignalSpy next(b, &LaToolBar::sig_bnSearchNext);
    // Down reports 1 and Up reports 0.
    QTest::mouseClick(ui.bnPaSearchDown, Qt::LeftButton);
    QTest::mouseClick(ui.bnPaSearchUp, Qt::LeftButton);
    EXPECT_EQ(Seen(next), (QStringList{"1", "0"}));
}

// Widths are compared exactly with the advance of a measured string, so this font must be the one
// the toolbar measures with. The test covers the total, numbers set by code and numbers typed by
// the user.
TEST_F(ToolBarFixture, PacketLineSizedByTheFontMetrics)
{
    LaToolBar *b = MakeToolBar(true);
    Ui_LaToolBar &ui = *b->Ui();
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 9));
    QSignalSpy spy(b, &LaToolBar::sig_bnPALineTextEdited);

    // With no lines there is nothing to go to, so both fields are disabled until a total above
    // zero arrives.
    b->SetTotalLines(0);
    EXPECT_FALSE(ui.bnPaLine->isEnabled());
    EXPECT_FALSE(ui.bnPaTotalLine->isEnabled());
    b->SetTotalLines(1500);
    EXPECT_TRUE(ui.bnPaLine->isEnabled());
    EXPECT_TRUE(ui.bnPaTotalLine->isEnabled());
    EXPECT_EQ(ui.bnPaTotalLine->text(), "/ 1500");
    EXPECT_EQ(ui.bnPaTotalLine->width(), fm.horizontalAdvance("/ 1500"));

    // Laid out, the total sits on the page beside the number, inside the toolbar's height.
    window->resize(1400, 130);
    // The window has to be shown and exposed before positions are read, because the geometry of a
    // widget not yet laid out says nothing about its final place.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, jx::test::HangBound()));
    const QRect total(ui.bnPaTotalLine->mapTo(b, QPoint(0, 0)), ui.bnPaTotalLine->size());
    const QRect line(ui.bnPaLine->mapTo(b, QPoint(0, 0)), ui.bnPaLine->size());
    EXPECT_TRUE(b->rect().contains(total)) << total.y() << " " << total.height();
    EXPECT_GE(total.left(), line.right());
    EXPECT_GE(total.height(), fm.height());

    struct Case { const char *shown; int line; const char *measure; };
    // The field is as wide as its number plus one spare "9", with "999" standing in for a number
    // shorter than three characters. So 7 and 42 are both measured as "9999", while 123456 is
    // measured as "1234569".
    const Case sizes[] = {{"7", 7, "9999"}, {"123456", 123456, "1234569"}, {"42", 42, "9999"}};
    for (const Case &c : sizes) {
        b->SetCurrentLine(c.line);
        EXPECT_EQ(ui.bnPaLine->text(), c.shown);
        EXPECT_EQ(ui.bnPaLine->width(), fm.horizontalAdvance(c.measure)) << c.line;
    }
    // A negative line is ignored, so the 42 from the last case stays.
    b->SetCurrentLine(-1);   // nothing
    EXPECT_EQ(ui.bnPaLine->text(), "42");
    EXPECT_EQ(spy.count(), 0);   // only typing reports a number

    struct Typed { const char *text; bool valid; };
    // Valid numbers run from 1 to the total of 1500, both ends included. An invalid or empty field
    // is marked by a style sheet, and a valid number has to remove that mark again.
    const Typed typed[] = {{"1500", true}, {"0", false}, {"1501", false}, {"", false}, {"12", true}};
    for (const Typed &t : typed) {
        // The old number is deleted first, and the spy is cleared after that, so the deletion does
        // not count as typing. For the empty case this deletion is the whole input.
        ui.bnPaLine->selectAll();
        QTest::keyClick(ui.bnPaLine, Qt::Key_Backspace);
        spy.clear();
        QTest::keyClicks(ui.bnPaLine, t.text);
        EXPECT_EQ(ui.bnPaLine->text(), t.text);
        const QStringList seen = Seen(spy);
        // Just the last emission is compared, since the digits on the way can form valid numbers
        // themselves: typing 1501 passes through 1, 15 and 150.
        EXPECT_EQ(!seen.isEmpty() && seen.last() == t.text, t.valid) << t.text;
        EXPECT_EQ(ui.bnPaLine->styleSheet().isEmpty(), t.valid) << t.text;
        EXPECT_EQ(ui.bnPaLine->width(), fm.horizontalAdvance(QString(strlen(t.text) < 3 ? "999" : t.text) + "9"));
    }
}

// Each case sets the recent list, builds a toolbar, picks one menu entry and checks which of the
// two signals fired. The kind in front of a path comes from the file's content: window type 1
// gives [LA], 2 gives [PA], and a file that is no project gives [Unknown].
TEST_F(ToolBarFixture, OpenFileMenuWithRecentFiles)
{
    QTemporaryDir dir;
    auto project = [&dir](const QString &name, int windowType) {
        const QString path = dir.filePath(name);
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/mixscope/services/project/tests/write_project_header.py"),
            {path, "12", "0x16118B03", "file", "Mirel PA files", "19", QString::number(windowType)});
        EXPECT_TRUE(run.ok()) << run;
        return path;
    };
    const QString la = project("bus capture of the long night run.MSW", 1);
    const QString pa = project("usb.MSW", 2);
    const QString other = dir.filePath("notes.txt");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a project\n");
    f.close();

    struct Case { QStringList recent; const char *choose; const char *signal; QString argument; };
    const Case cases[] = {
        {{}, "Open File...", "open", QString()},
        {{la, pa, other}, "Open File...", "open", QString()},
        {{la, pa, other}, "[Unknown] ", "sel", other},
        {{la, pa, other}, "[PA] ", "sel", pa},
        {{la, pa, other}, "[LA] ", "sel", la},
    };
    for (const Case &c : cases) {
        main->recent = c.recent;
        LaToolBar *b = MakeToolBar(false);
        QSignalSpy open(b, &LaToolBar::sig_bnOpenFile_clicked);
        QSignalSpy sel(b, &LaToolBar::sig_bnOpenSelFile);
        ScriptedModalDialogs dialogs;
        QString entry = QString::fromLatin1(c.choose);
        // A recent file's entry shows a shortened path, so the text to choose is built with the
        // same ElidePath call and limit of 32.
        if (!c.argument.isEmpty())
            entry += ElidePath(c.argument, 32);
        // The choice has to be arranged before the click, because the click opens a modal menu and
        // does not return until that menu closes.
        dialogs.chooseNextMenuEntry(entry);
        QTest::mouseClick(b->Ui()->bnOpenFile, Qt::LeftButton);

        ASSERT_EQ(dialogs.shownMenus().size(), 1);
        const QStringList top = dialogs.shownMenus()[0].entries;
        EXPECT_EQ(top, c.recent.isEmpty() ? QStringList{"Open File..."} : (QStringList{"Open File...", "Recent Files"}));
        EXPECT_EQ(open.count(), QLatin1String(c.signal) == "open" ? 1 : 0) << entry.toStdString();
        EXPECT_EQ(sel.count(), QLatin1String(c.signal) == "sel" ? 1 : 0) << entry.toStdString();
        // The count check above does not stop the test when it fails, so this guard keeps the
        // index valid.
        if (sel.count() == 1) {
            EXPECT_EQ(sel[0][0].toString(), c.argument);
        }
        if (!c.recent.isEmpty()) {
            QMenu *recent = b->OpenFileMenu()->actions().value(1)->menu();
            ASSERT_TRUE(recent);
            const QList<QAction *> entries = recent->actions();
            ASSERT_EQ(entries.size(), 3);
            // The entries keep the order of the recent list, so prefix i belongs to file i.
            const char *const prefixes[] = {"[LA] ", "[PA] ", "[Unknown] "};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(entries[i]->text(), prefixes[i] + ElidePath(c.recent[i], 32)) << i;
                EXPECT_LE(ElidePath(c.recent[i], 32).size(), 32 + 3) << i;
                // The visible text may be shortened, so the full path is kept in the tool tip for
                // the user and in the action's data for opening.
                EXPECT_EQ(entries[i]->toolTip(), c.recent[i]);
                EXPECT_EQ(entries[i]->data().toString(), c.recent[i]);
                EXPECT_EQ(entries[i]->icon().isNull(), i == 2) << i;   // no picture for an unknown kind
            }
            EXPECT_TRUE(recent->toolTipsVisible());
        }
        delete window;
    }

    // Outside a main window there is no recent list to show: the menu is left as it was.
    main->setAccessibleName(QString());
    LaToolBar *b = MakeToolBar(false, false);
    b->RebuildOpenFileMenu();
    EXPECT_TRUE(b->OpenFileMenu()->actions().isEmpty());
    main->setAccessibleName(QStringLiteral("VKRMainWindow"));
}
