#pragma once
// The set-up the end-to-end tests of the protocol modules share: a protocol-analyser window on a
// simulated family-4 analyser behind the USB layer, which serves the module's capture words in
// its protocol mode. The window starts on I2C, the user picks the module in the protocol settings
// dialog (its page shown, adjusted, confirmed), then one capture runs until the expected records
// are in the window's table.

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

class PASubWindow;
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

// What the module makes of the words in one go, with the given parameter block (null: the
// module's own defaults).
std::vector<ShownRecord> DecodedAlone(uint32_t module, const uint8_t *param, const std::vector<uint32_t> &words);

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
    // Plugs that analyser and opens the window on it, on I2C.
    void OpenWindowOn(const std::vector<uint32_t> &words, bool silent = false);
    // The same, with I2C and the module offered in its protocol dialog.
    void OpenWindowServing(const std::vector<uint32_t> &words);
    // Picks the module in the protocol dialog; act gets the module's page, found by its object
    // name (null when it is not shown), before OK. True when the page was shown.
    bool ChooseModule(const char *pageName, const std::function<void(QWidget *page)> &act = {});
    // The same, the page found by pageShown in the dialog.
    bool ChooseModuleWithPage(const std::function<bool(QDialog &dialog)> &pageShown);
    // ChooseModule, then the window's session runs the module and its filter widget (by object
    // name) is in the filter panel; the failure says which of them is missing.
    ::testing::AssertionResult ModuleChosenWithItsPages(const char *pageName, const char *filterWidgetName);
    // The window's analyser taken as a real device (no demo capture) on USB 3.
    void ActAsRealDevice();
    // As a real device, one run: started, waited for until `count` records are in, stopped.
    // The records and the start/stop markers.
    void Capture(size_t count, std::vector<ShownRecord> &shown, QStringList &markers);
    // The decoded records in the window's first table.
    uint64_t DecodedCount();
    // The decoded records and the marker rows of the window's first table, in order.
    void TableRows(std::vector<ShownRecord> &shown, QStringList &markers);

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
