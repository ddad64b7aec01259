#pragma once
// The set-up the end-to-end tests of the protocol modules share: a protocol-analyser window on a
// simulated family-4 analyser behind the USB layer, which serves the module's capture words in
// its protocol mode. The window starts on I2C, the user picks the module in the protocol settings
// dialog (its page shown, adjusted, confirmed), then one capture runs until the expected records
// are in the window's table.

#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
struct PAReportRecord;

namespace pasimtest {

constexpr uint32_t kI2CProtocol = 2240;

// A record as the table holds it.
struct ShownRecord
{
    uint64_t time = 0;
    uint8_t flags = 0;
    QList<QVariant> cells;
    bool operator==(const ShownRecord &o) const { return time == o.time && flags == o.flags && cells == o.cells; }
};
ShownRecord ShownOf(const PAReportRecord &r);

using Records = std::vector<ShownRecord>;

// What the module makes of the words in one go, with the given parameter block (null: the
// module's own defaults).
Records DecodedAlone(uint32_t module, const uint8_t *param, const std::vector<uint32_t> &words);

// The words of a bus's demo capture (its BusWords' stream), idle after them.
template <class Bus>
std::function<std::vector<uint32_t>()> DemoCaptureWords(Bus (*demo)())
{
    return [demo] {
        Bus bus = demo();
        bus.stream.IdleWide(200);
        return bus.stream.Words();
    };
}

// One bus's end-to-end case as a row of the runner (SimProtocolCapture::RunRow): the words the
// analyser serves, the module's page and filter widget the user's choice must show, what a lone
// decode of the words with the window's block gives, the records one capture must bring into the
// table (the same, between the start and stop markers), and what the window shows after it.
struct SimCaptureRow
{
    SimCaptureRow(const char *page, const char *filterWidget, const char *picture)
        : page(page), filterWidget(filterWidget), picture(picture)
    {
    }
    SimCaptureRow &Served(std::function<std::vector<uint32_t>()> make)
    {
        words = std::move(make);
        return *this;
    }
    // Done on the module's page before OK (the page may be null: the step checks it).
    SimCaptureRow &OnPage(std::function<void(QWidget *page)> step)
    {
        pageStep = std::move(step);
        return *this;
    }
    // Checked once the module is chosen, before the lone decode (which reads the block as left).
    SimCaptureRow &Chosen(std::function<void(PASubWindow &window)> step)
    {
        chosen = std::move(step);
        return *this;
    }
    // count: the records the lone decode gives (0: the check counts them itself).
    SimCaptureRow &Decoded(size_t count, std::function<void(const Records &expected)> check)
    {
        records = count;
        decoded = std::move(check);
        return *this;
    }
    // The records the running capture waits for before the stop (the stop may close the last).
    SimCaptureRow &WaitFor(size_t count)
    {
        waitFor = count;
        return *this;
    }
    // The rows of the window's table after the capture, the two markers among them.
    SimCaptureRow &TableRows(int count)
    {
        tableRows = count;
        return *this;
    }
    SimCaptureRow &Shown(std::function<void(PASubWindow &window, const Records &shown)> check)
    {
        shown = std::move(check);
        return *this;
    }

    const char *page;                                        // the module's settings page, by object name
    const char *filterWidget;                                // its filter widget in the filter panel
    const char *picture;                                     // the window's picture in the journeys folder
    std::function<std::vector<uint32_t>()> words;            // what the analyser serves
    std::function<void(QWidget *)> pageStep;                 // none: the page is confirmed as it shows
    std::function<void(PASubWindow &)> chosen;
    size_t records = 0;
    std::function<void(const Records &)> decoded;
    size_t waitFor = 0;                                      // 0: every record of the lone decode
    int tableRows = -1;                                      // -1: not counted
    std::function<void(PASubWindow &, const Records &)> shown;
};

class SimProtocolCapture : public ::testing::Test
{
protected:
    // module: the id under test; registerModule: its family's registration; name: its list text.
    SimProtocolCapture(uint32_t module, std::function<bool()> registerModule, const char *name);

    void SetUp() override;
    void TearDown() override;

    // Plugs the program's protocol analyser (model 403) serving words (gap words after their
    // end); silent, its engine passes nothing on to the PC at all.
    void PlugAnalyserServing(const std::vector<uint32_t> &words, bool silent = false);
    // The same, serving word i of an endless pattern.
    void PlugAnalyserServingPattern(std::function<uint32_t(int64_t i)> pattern, bool silent = false);
    // Plugs that analyser and opens the window on it, on I2C.
    void OpenWindowOn(const std::vector<uint32_t> &words, bool silent = false);
    // Opens the window, on I2C, on the analyser plugged before.
    void OpenWindow();
    // The same, with I2C and the module offered in its protocol dialog.
    void OpenWindowServing(const std::vector<uint32_t> &words);
    // Picks the module in the protocol dialog; act gets the module's page, found by its object
    // name (null when it is not shown), before OK. True when the page was shown.
    bool ChooseModule(const char *pageName, const std::function<void(QWidget *page)> &act = {});
    // The same, the page found by pageShown in the dialog.
    bool ChooseModuleWithPage(const std::function<bool(QDialog &dialog)> &pageShown);
    // ChooseModule, then the window's session runs the module and its filter widget (by object
    // name) is in the filter panel; the failure says which of them is missing.
    ::testing::AssertionResult ModuleChosenWithItsPages(const char *pageName, const char *filterWidgetName,
                                                        const std::function<void(QWidget *page)> &act = {});
    // In the protocol dialog, the module is listed under its name.
    void ExpectListedUnderItsName(QDialog &dialog);
    // The window's analyser taken as a real device (no demo capture) on USB 3.
    void ActAsRealDevice();
    // As a real device, one run: started, waited for until `count` records are in, stopped.
    // The records and the start/stop markers.
    void Capture(size_t count, std::vector<ShownRecord> &shown, QStringList &markers);
    // The decoded records in the window's first table.
    uint64_t DecodedCount();
    // The decoded records and the marker rows of the window's first table, in order.
    void TableRows(std::vector<ShownRecord> &shown, QStringList &markers);
    // What a lone decode of the words gives with the window's parameter block.
    Records DecodedWithWindowBlock(const std::vector<uint32_t> &words);
    // The records between the start and stop markers are the expected ones, times and cells.
    void ExpectShownAsExpected(const Records &shown, const QStringList &markers, const Records &expected);
    // Capture(waitFor or every expected record), then the table holds the expected records.
    void CapturesAsExpected(const Records &expected, size_t waitFor = 0, Records *shown = nullptr);
    // The rows of the window's record table, markers included.
    int TableRowCount();
    // The window's picture, for the journeys' reviewer, in the build's journeys folder.
    void SaveWindowPicture(const char *file);
    // The whole road of a row: the window opened on the analyser serving its words, the module
    // chosen, the lone decode, one capture and what the window shows.
    void RunRow(const SimCaptureRow &row);

    struct Folders : ShellFolderTest
    {
        void TestBody() override {}
        using ShellFolderTest::SetUp;
        using ShellFolderTest::TearDown;
        using ShellFolderTest::useDocumentFolder;
    };

    const uint32_t m_module;
    std::function<bool()> m_register;
    const char *m_name;
    Folders folders;
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<PASubWindow> window;
};

} // namespace pasimtest
