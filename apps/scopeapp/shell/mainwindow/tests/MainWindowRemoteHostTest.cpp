// The remote commands of the cursor, display, file, window, validation and measurement groups
// through the real main window on the demo instruments: its form's validation controls, the
// operations it records, the validation settings exchange into the active window, and the
// window hidden and shown.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/remote/JxVISA.h"
#include "core/seams/Desktop.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Joins a JxVISA object and a real main window through signals, so that a command written to the
// server side runs in the window and its answer lands in the server's current job, where the tests
// read it.
class MainWindowRemoteHost : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        // The hook goes in before the window is built and appends to a member of the fixture.
        // Start-up operations are therefore recorded too, and a test that compares the list clears
        // it first.
        mainWindowHooks().operationCalled = [this](const char *name, int, int) { operations << QString::fromLatin1(name); };
        // The I2C validation bus is registered before the constructor runs, because the window
        // sets up I2C settings for its first waveform window itself.
        RegisterEVI2C();
        window = std::make_unique<MainWindow>(nullptr, &options);
        // With the worker stopped, no acquisition changes the window's state between a command and
        // the check of its effect.
        window->acquisitionWorker()->Stop(true);
        visa.setCommandTable(scopeapp::RemoteCommandTree, scopeapp::RemoteCommandTreeRows);
        // Three connections carry requests into the window and the next two bring its answers
        // back. send() reads the job as soon as writeCommand returns, so the answer must be stored
        // by then; a queued connection here would leave it reading the job too early.
        QObject::connect(&visa, &JxVISA::receivedCommand, window.get(), &MainWindow::receivedCommand);
        QObject::connect(&visa, &JxVISA::receivedJSONFile, window.get(), &MainWindow::receivedJSONFile);
        QObject::connect(&visa, &JxVISA::requestJSONFile, window.get(), &MainWindow::requestJSONFile);
        QObject::connect(window.get(), &MainWindow::storeResponse, &visa, &JxVISA::storeResponse);
        QObject::connect(window.get(), &MainWindow::storeJSONResponse, &visa, &JxVISA::storeJSONResponse);
    }
    void TearDown() override
    {
        // The window goes first, while the hook, the options and the test's folders still exist.
        // Resetting the hooks afterwards drops the lambda that holds this fixture, so the next
        // test does not call into a dead one.
        window.reset();
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    // R and S of one command as the server stores them.
    std::pair<uint, uint> send(const char *text)
    {
        uint32_t job = 0;
        // The return value says that the command was taken, not that it succeeded: a refused
        // command also returns 0 here and shows its refusal in the job, as in Answer(2, 9995).
        EXPECT_EQ(JxVISAPrivate::writeCommand(&job, text), 0) << text;
        return {visa.privatePart()->currentJob().result, visa.privatePart()->currentJob().status};
    }

    // The main window and its active window in validation mode, running.
    void enterEvMode()
    {
        // The flag is set by hand instead of through the validation button. The control settings
        // are read, changed and written back whole, so that settings other than mode and run state
        // stay as they were.
        window->bEVMode = true;
        CtrlPanelParam p = window->ctrlParam();
        p.SetValidationMode(0);
        p.SetEVRun(true);
        window->setCtrlParam(p);
    }

    ScopeBench bench;
    // Must exist before the window is built: the start on demo instruments shows a modal notice
    // that would otherwise wait for a user.
    ScriptedModalDialogs dialogs;
    // The window is given a pointer to these options, so they are declared before it and outlive
    // it.
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    JxVISA visa;
    QStringList operations;
};

using Answer = std::pair<uint, uint>;

} // namespace

// The commands are answered with a pair and also leave a trace in the form or in the recorded
// operations; the test checks both sides, first for the stop conditions and then for the commands
// that act like button clicks.
TEST_F(MainWindowRemoteHost, ValidationCommandsReachTheFormAndTheOperations)
{
    // Outside validation mode the command is refused. The same text is sent again after
    // enterEvMode() and succeeds, so the mode alone makes the difference.
    EXPECT_EQ(send("EV:STOPCONDITION:ACQUIRECOUNT 0"), Answer(2, 9995));
    enterEvMode();
    EXPECT_EQ(send("EV:STOPCONDITION:ACQUIRECOUNT 0"), Answer(0, 0));
    EXPECT_EQ(window->form()->spEVAcqStop->value(), 1);  // the box's minimum
    // The same command takes a number or a word: a number goes into the spin box, while "enable"
    // ticks the check box beside it.
    EXPECT_EQ(send("EV:STOPCONDITION:ACQUIRECOUNT enable"), Answer(0, 0));
    EXPECT_TRUE(window->form()->ckEVAcqStop->isChecked());
    // A value above the range is not refused: 20000000 is answered with success and the box holds
    // its maximum, 10000000.
    EXPECT_EQ(send("EV:STOPCONDITION:FAILCOUNT 20000000"), Answer(0, 0));
    EXPECT_EQ(window->form()->spEVFailStopCount->value(), 10000000);

    // Drops what the start and the stop conditions recorded, so that the list below begins with
    // the first browse.
    operations.clear();
    EXPECT_EQ(send("EV:BROWSE last"), Answer(0, 0));
    // A number takes another way than "last": it is handled as an edit of the browse box, which is
    // why the expected list has editingFinished here and a click before it.
    EXPECT_EQ(send("EV:BROWSE 7"), Answer(0, 0));
    EXPECT_EQ(send("EV:STOP"), Answer(0, 0));
    EXPECT_EQ(send("EV:CLEAR"), Answer(0, 0));
    // The report's folder beside the page lands in the test's own folder.
    const QByteArray exportHtml = "EV:EXPORT HTML " + QFile::encodeName(path(QStringLiteral("never.html")));
    EXPECT_EQ(send(exportHtml.constData()), Answer(0, 0));
    EXPECT_EQ(send("EV:EXIT"), Answer(0, 0));
    // Demo instruments run no analysis.
    EXPECT_EQ(send("EV:ANALYSIS"), Answer(2, 9995));
    EXPECT_EQ(send("EV:IMPORT XML a.xml"), Answer(2, 9995));
    // Leaving EV mode clears the results first.
    const QStringList expected = {"on_bnEVBrowseLast_clicked", "on_spEVBrowse_editingFinished", "on_bnStopEV_clicked",
                                  "on_bnEVClear_clicked",      "on_btnSaveHtml_clicked",        "on_bnExitEV_clicked",
                                  "on_bnEVClear_clicked"};
    // Keeps the order and the repeats of the recorded names but passes over operations that are
    // not in the expected list. The second on_bnEVClear_clicked, which comes from EXIT, therefore
    // still counts.
    QStringList seen;
    for (const QString &o : operations)
        if (expected.contains(o))
            seen << o;
    EXPECT_EQ(seen, expected);
    // EXIT left validation mode, where the report commands are not offered; back in it, with no
    // report yet, the report commands say so.
    EXPECT_EQ(send("EV:OVERVIEWREPORT:ROWCOUNT?"), Answer(2, 9995));
    enterEvMode();
    // The code now differs from the refusal above: 9995 outside validation mode, 1026 inside it
    // while there is no report.
    EXPECT_EQ(send("EV:OVERVIEWREPORT:ROWCOUNT?"), Answer(2, 1026));
    EXPECT_EQ(send("EV:DETAILREPORT:ROWCOUNT?"), Answer(2, 1026));
    EXPECT_EQ(send("EV:DECODEREPORT:ROWCOUNT?"), Answer(2, 1026));
}

// Sends a settings document through the remote interface and compares the window's record with
// what the JSON loader alone makes of the same document, then asks for the document back.
TEST_F(MainWindowRemoteHost, AnUploadedDocumentLandsInTheActiveWindow)
{
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // Starts from the window's own record, then takes defaults and two changed line sources, so
    // that the document carries values that the test chose.
    EV_SETTINGS changed = sub->evSettings();
    EVSettings_UI::defaultSettings(changed);
    changed.lines[0].sSource = 1;
    changed.lines[1].sSource = 2;
    size_t written = 0;
    const QByteArray doc = SaveEVSettingsJson(changed, 1 << 20, &written);
    ASSERT_FALSE(doc.isEmpty());
    // The expected record is the document loaded over a copy of the window's settings, not
    // "changed" itself, because the JSON form does not carry every byte of the record.
    EV_SETTINGS direct = sub->evSettings();
    ASSERT_TRUE(LoadEVSettingsJson(doc, direct));

    // The call itself returns 0 even though the window refuses the document; the refusal shows in
    // the job's status.
    EXPECT_EQ(JxVISAPrivate::receiveJSONDocument(1, doc.constData()), 0);
    EXPECT_EQ(visa.privatePart()->currentJob().status, 9995u);  // not in validation mode
    enterEvMode();
    EXPECT_EQ(JxVISAPrivate::receiveJSONDocument(2, doc.constData()), 0);
    EXPECT_EQ(visa.privatePart()->currentJob().status, 0u);
    // Compares the serialized records as a whole, so a difference in a field that the test never
    // names fails too.
    EXPECT_EQ(EvSettingsFile::toBytes(window->activeSubWindow()->evSettings()), EvSettingsFile::toBytes(direct));
    EXPECT_EQ(window->activeSubWindow()->workMode(), 1);
    EXPECT_TRUE(window->bEVSettingsChanged);
    EXPECT_TRUE(window->ctrlParam().IsEVRunning());

    char buffer[1 << 16];
    int64_t length = 0;
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(3, 1, buffer, sizeof buffer, &length), 0);
    EXPECT_EQ(QByteArray(buffer, int(length)), SaveEVSettingsJson(direct, 1 << 20, &written));
    // A 16-byte buffer cannot hold the document. Here the error is the return value of the call
    // itself, unlike the refused upload above.
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(4, 1, buffer, 16, &length), 9995);
}

TEST_F(MainWindowRemoteHost, TheWindowHidesAndShowsAndAPanelSizeStaysOnTheScreen)
{
    // The window is shown first; otherwise it would be invisible before HIDE and the check after
    // it would prove nothing.
    window->show();
    EXPECT_EQ(send("WINDOWS:HIDE"), Answer(0, 0));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(send("WINDOWS:SHOW"), Answer(0, 0));
    EXPECT_TRUE(window->isVisible());
    const QSize screen = desktop().availableGeometry(window.get()).size();
    // One pixel wider than the available area. On a screen 1920 wide, for example, the command
    // asks for 1921 and is refused.
    const QByteArray beyond = QStringLiteral("DISPLAY:PANELSIZE %1 %2").arg(screen.width() + 1).arg(screen.height()).toLatin1();
    EXPECT_EQ(send(beyond.constData()), Answer(2, 1015));
    EXPECT_EQ(send("DISPLAY:PANELSIZE 1 1"), Answer(2, 1015));
    // On a small screen the window's minimum may exceed the available area, and then it cannot
    // take exactly the screen's size; the check is left out there.
    if (window->minimumWidth() <= screen.width() && window->minimumHeight() <= screen.height()) {
        const QByteArray whole = QStringLiteral("DISPLAY:PANELSIZE %1 %2").arg(screen.width()).arg(screen.height()).toLatin1();
        EXPECT_EQ(send(whole.constData()), Answer(0, 0));
        EXPECT_EQ(window->size(), screen);
    }
}
