#pragma once
// A waveform view in a test analyser window whose decoder lists hold the shipped I2C and SPI
// plug-ins and the scripted one (a plug-in folder of the test's own), with the customised report
// handler of that window.

#include "apps/mixscope/decode/tests/DecodeRowsFixture.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/PluginLibrary.h"
#include "testing/EventLoopWait.h"

#include <QFile>
#include <QSignalSpy>

#include <cstring>
#include <string>
#include <vector>

class CustRptTest : public DecodeRowsTest
{
protected:
    void SetUp() override
    {
        DecodeRowsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The current folder's plugin/x64 wins over the build's: give it copies of the three plug-ins
        // (the scan takes no links).
        const QString folder = QDir::currentPath() + "/plugin/x64/";
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char *name : {"dec_i2c.so", "dec_spi.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + name, folder + name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(JX_CUSTRPT_PLUGIN_DIR "/dec_test_scripted.so"),
                                folder + "dec_test_scripted.so"));
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
        ASSERT_TRUE(DisplayNames().contains(QStringLiteral("Scripted")));
        ASSERT_TRUE(DisplayNames().contains(QStringLiteral("SPI")));
        m_scripted = std::make_unique<PluginLibrary>(folder + "dec_test_scripted.so");
    }
    void TearDown() override
    {
        m_handler.reset();
        DecodeRowsTest::TearDown();
    }

    // The report the scripted decoder writes from now on.
    void Script(const QByteArray &report)
    {
        m_scripted->Bind<void (*)(const char *)>("JxScriptSetReport")(report.constData());
    }
    int ScriptedAnalyses() { return m_scripted->Bind<int (*)()>("JxScriptAnalysisCount")(); }

    // A view at rate whose capture holds the entries (time in ps, value of channels 0-15).
    void MakeCapture(qint64 rate, const std::vector<std::pair<uint64_t, uint16_t>> &entries)
    {
        MakeDecodeView(rate);
        for (const auto &[t, v] : entries)
            Append(t, v);
        Prepare();
    }

    static CUST_RPT_COLUMN Column(const char *label, const char *decoder, const char *field, bool isLabel)
    {
        CUST_RPT_COLUMN c = MakeEmptyColumn();
        std::strncpy(c.szLabelName, label, 31);
        std::strncpy(c.szDecodeName, decoder, 15);
        std::strncpy(c.szColumnName, field, 31);
        c.iKind = isLabel ? kCustColumnIsLabel : 0;
        return c;
    }
    static CUST_RPT_COLUMN LabelColumn(const char *label) { return Column(label, "", label, true); }

    LaCustomizeRptHandler &Handler()
    {
        if (!m_handler)
            m_handler = std::make_unique<LaCustomizeRptHandler>(m_sub);
        return *m_handler;
    }

    // Runs the report over columns and waits for its end; the merged text.
    QByteArray Run(const QList<CUST_RPT_COLUMN> &columns)
    {
        LaCustomizeRptHandler &h = Handler();
        QList<CUST_RPT_COLUMN> ordered = columns;
        for (int i = 0; i < ordered.size(); ++i)
            ordered[i].iOrder = i;
        h.SetColumns(ordered);
        h.StartReport(m_view);
        EXPECT_TRUE(WaitUntil([&] { return !h.IsRunning(); }));
        return h.ReportText();
    }

    // The lines of text without their CR LF (as strings, which test messages print readably).
    static std::vector<std::string> Lines(const QByteArray &text)
    {
        std::vector<std::string> lines;
        for (QByteArray l : text.split('\n')) {
            if (l.endsWith('\r'))
                l.chop(1);
            lines.push_back(l.toStdString());
        }
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines;
    }

    std::unique_ptr<PluginLibrary> m_scripted;
    std::unique_ptr<LaCustomizeRptHandler> m_handler;
};
