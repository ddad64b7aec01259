// Every shipped plug-in exports exactly its contract names: what the descriptor's options ask
// for, nothing of the framework and no test hook. Read with binutils' nm, as a linker sees them.
#include "testing/TimeFactor.h"
#include "testing/decodehost/DecodeHost.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Compares the symbols a plug-in's library really exports with a list put together from its row.
// The expected names are the common ones plus the row's extras; the actual ones come from running
// nm on the library file, so the plug-in is never loaded here. Both lists are sorted and joined
// into one string before they are compared, so a missing name fails the test just as an additional
// one does. A plug-in is covered only if it has a row, and a change to its exports needs the same
// change there.
struct ExportRow {
    const char *plugin;
    QStringList extra; // beyond the names every plug-in exports
};

// The ten names expected of each row without being listed in it. A row with no extras, such as
// dec_i80, stands for exactly these. Adding a name here demands it of every plug-in in the table
// at once.
const QStringList kEveryPlugin = {"Analysis", "ChannelName", "ConfigDialog", "DataConv", "DefaultSettings",
                                  "DeleteNotify", "DrawIt", "GetPluginInfo", "GetReportColumnStr", "SetMsgInfo"};
// These three are added as a group; no row asks for just one or two of them.
const QStringList kStreams = {"DecodeProc", "InitProc", "ReportProc"};

// Returns the sorted names of the symbols the library at this path defines for others. A failed
// run returns a single entry with the error text instead of an empty list, so the caller's
// comparison fails and shows the reason.
QStringList definedExports(const QString &path)
{
    QProcess nm;
    // The -D option reads the dynamic symbol table, the one other modules link against, and
    // --defined-only leaves out what the library itself imports. The arguments go as a list,
    // without a shell, so a path with spaces stays one argument.
    nm.start("nm", {"-D", "--defined-only", path});
    // A false return covers both an nm that could not be started and one that ran past the time
    // limit. The exit code is looked at only after the process has finished.
    if (!nm.waitForFinished(jx::test::HangBound()) || nm.exitCode() != 0)
        return {"nm failed: " + QString::fromLocal8Bit(nm.readAllStandardError())};
    QStringList names;
    // A line holds address, type letter and name, as in "0000000000001139 T Analysis", and the
    // last field is taken. The output ends with a newline, so without SkipEmptyParts an empty name
    // would join the list. C++ symbols appear in their mangled form, so one that leaks out of the
    // framework shows up as an unexpected name.
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', -1);
    names.sort();
    return names;
}

// Holds no state; it only hands the current row to the test.
class PluginExportTable : public ::testing::TestWithParam<ExportRow>
{
};

} // namespace

TEST_P(PluginExportTable, ExportsExactlyTheContractNames)
{
    const ExportRow &row = GetParam();
    // The sum is a new list, so sorting it leaves the shared constant alone. Duplicates are not
    // removed: a row that repeats one of the common names would expect it twice and fail.
    QStringList expected = kEveryPlugin + row.extra;
    expected.sort();
    // Symbol names contain no spaces, so the joined strings are equal only when the lists are. As
    // standard strings they are also printed readably by GoogleTest when they differ.
    EXPECT_EQ(definedExports(DecodeHost::PluginPath(row.plugin)).join(' ').toStdString(),
              expected.join(' ').toStdString());
}

// The order matters here. The first six entries are the scope and settings names, the twenty after
// them start with daziSDK, and the rows of dec_lpc and dec_i3c use mid(6) to take just those
// twenty. A name added to or removed from the first group shifts that cut, so the number 6 in
// those rows must change with it. GetQuickSetInfo and ClearDataArray are already included, so rows
// that use the whole list, dec_spi and dec_can, must not name them again.
const QStringList kSpiScopeAndSdk = {
    "ClearDataArray", "DsoAnalysis", "DsoDataConv", "DsoDllInfo", "DsoFreeRes", "GetQuickSetInfo",
    "daziSDKAnalysis", "daziSDKAnalysisFinished", "daziSDKAnalysisProgress", "daziSDKAnalysisStop",
    "daziSDKBindHost", "daziSDKCapture", "daziSDKCaptureReady", "daziSDKCaptureStop", "daziSDKClose",
    "daziSDKGetLastErr", "daziSDKInit", "daziSDKRdRPTClose", "daziSDKRdRPTData", "daziSDKRdRPTFieldDataSize",
    "daziSDKRdRPTFieldID", "daziSDKRdRPTFieldName", "daziSDKRdRPTFieldNum", "daziSDKRdRPTInit",
    "daziSDKRdRPTLineNum", "daziSDKRdRPTTimestamp"};

// One test per row, named after the plug-in; the names must be unique, so a plug-in can have only
// one row. Where a row adds lists together, the first operand is written as QStringList{...},
// because a bare brace list cannot stand beside a plus sign. Worked sums: dec_i2c expects 10 + 2 =
// 12 names, dec_spi 10 + 26 + 3 = 39, and dec_lpc 10 + 2 + 20 + 3 = 35.
INSTANTIATE_TEST_SUITE_P(
    Shipped, PluginExportTable,
    ::testing::Values(ExportRow{"dec_i2c", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_uart", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_modbus", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_iolink", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_hdlc", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_irda", kStreams},
                      ExportRow{"dec_microwire", kStreams},
                      ExportRow{"dec_3wire", QStringList{"SearchPattern"} + kStreams},
                      ExportRow{"dec_spi", kSpiScopeAndSdk + kStreams},
                      ExportRow{"dec_jvc_ir", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_nec_ir", kStreams}, ExportRow{"dec_rc5", kStreams},
                      ExportRow{"dec_rc6", kStreams},
                      ExportRow{"dec_usb_pd", {"ClearDataArray", "GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_jtag", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_swd", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_serirq", {"GetQuickSetInfo"}}, ExportRow{"dec_lpt", kStreams},
                      ExportRow{"dec_lpc", QStringList{"ClearDataArray", "GetQuickSetInfo"} + kSpiScopeAndSdk.mid(6) + kStreams},
                      ExportRow{"dec_hid_i2c", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_hid_spi", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_usb", QStringList{"DsoAnalysis", "DsoDataConv", "DsoDllInfo", "DsoFreeRes"} + kStreams},
                      ExportRow{"dec_mc_swi", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_unio", kStreams},
                      ExportRow{"dec_espi", QStringList{"GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_mii", QStringList{"GetDisplayName", "SearchPattern"} + kStreams},
                      ExportRow{"dec_csi_lp", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_dsi_lp", QStringList{"GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_cec", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_cbus", kStreams},
                      ExportRow{"dec_dpaux", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_edid", QStringList{"GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_smbus", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_i80", {}},
                      ExportRow{"dec_i3c", QStringList{"ClearDataArray", "GetDisplayName", "GetQuickSetInfo"} + kSpiScopeAndSdk.mid(6)},
                      ExportRow{"dec_pmbus", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_avs", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_duz3", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_svi2", QStringList{"GetDisplayName", "GetQuickSetInfo", "SearchPattern"} + kStreams},
                      ExportRow{"dec_mctp_i3c", {"ClearDataArray", "GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_sflash", {"GetQuickSetInfo"}},
                      ExportRow{"dec_rffe", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_spmi", {}},
                      ExportRow{"dec_i2s", QStringList{"DrawItQ"} + kStreams},
                      ExportRow{"dec_pdm", QStringList{"DrawItQ", "GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_pcm", QStringList{"DrawItQ", "GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_m_pesti", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_lcd1602", kStreams},
                      ExportRow{"dec_i2c_table", {"GetDisplayName"}},
                      ExportRow{"dec_text_table", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_xy", {"DrawItQ"}},
                      ExportRow{"dec_st7669", kStreams},
                      ExportRow{"dec_lin", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_qspi", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_mmc", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_can", QStringList{"GetDisplayName"} + kSpiScopeAndSdk + kStreams},
                      ExportRow{"dec_smi", kStreams},
                      ExportRow{"dec_swim", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_swp", kStreams},
                      ExportRow{"dec_bss", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_bsd", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_qi", QStringList{"GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_ulpi", {"GetDisplayName"}},
                      ExportRow{"dec_i2ceeprom", {"SearchPattern"}},
                      ExportRow{"dec_spi_nand", {"GetQuickSetInfo"}},
                      ExportRow{"dec_j1850", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_flexray", QStringList{"GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_7segment", kStreams}, ExportRow{"dec_wiegand", kStreams},
                      ExportRow{"dec_sgpio", kStreams}, ExportRow{"dec_ps2", kStreams},
                      ExportRow{"dec_sdio", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_rt_swi", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_digitalled", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_dmx512", kStreams},
                      ExportRow{"dec_dali", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_ledctrl", QStringList{"GetDisplayName"} + kStreams},
                      ExportRow{"dec_miniled", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_psi5", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_sent", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_cxpi", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_sbchannel", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_ufcs", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_adc", QStringList{"DrawItQ", "SearchPattern"} + kStreams},
                      ExportRow{"dec_soundwire", QStringList{"DrawItQ", "GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_tdm", QStringList{"DrawItQ", "GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_8b10b", {"DrawItQ", "GetDisplayName"}},
                      ExportRow{"dec_ist", {"GetDisplayName"}},
                      ExportRow{"dec_linedecode", {"DrawItQ"}},
                      ExportRow{"dec_lineencode", {"DrawItQ"}},
                      ExportRow{"dec_spdif", QStringList{"DrawItQ", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_codec_ssi", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_hdaudio", {"GetQuickSetInfo"}},
                      ExportRow{"dec_hdq", QStringList{"SearchPattern"} + kStreams},
                      ExportRow{"dec_sdq", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_htsensor", QStringList{"GetDisplayName", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_biss", {"GetDisplayName", "GetQuickSetInfo"}},
                      ExportRow{"dec_ssi", kStreams},
                      ExportRow{"dec_qei", QStringList{"DrawItQ", "SearchPattern"} + kStreams},
                      ExportRow{"dec_pwm", QStringList{"DrawItQ", "SearchPattern"} + kStreams},
                      ExportRow{"dec_accmeter", QStringList{"DrawItQ", "GetQuickSetInfo"} + kStreams},
                      ExportRow{"dec_math", {"SearchPattern"}},
                      ExportRow{"dec_mbus", kStreams},
                      ExportRow{"dec_profibus", {"GetDisplayName", "GetQuickSetInfo", "SearchPattern"}}),
    [](const ::testing::TestParamInfo<ExportRow> &info) { return std::string(info.param.plugin); });
