// The plug-in dialogs in the three interface languages, each plug-in loaded as a host loads it
// and its dialog opened through ConfigDialog under the program's default locale: the texts the
// dialog shows (title, labels, buttons, group titles, list items) in each form.
#include "testing/decodehost/DecodeHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One text in English, Traditional and Simplified Chinese; an empty English text is a line only
// the Chinese forms carry.
struct Text {
    // These are UTF-8 literals, and an empty one means that the form is not checked. The dec_mbus
    // row uses this both ways: one entry has no English text, the other has only English.
    const char *english, *traditional, *simplified;
};

// One plug-in and what its dialog must show. The texts are a minimum and not a full list: further
// texts in the dialog do not fail the test.
struct DialogRow {
    const char *plugin;
    // Compared with the window title itself, and only in the English run. In the Chinese runs a
    // title is checked merely as one of the texts shown, if it is listed among them.
    const char *title; // the English title
    std::vector<Text> texts;
};

// Expands to bare Text values with commas between them and none at the end, so it can stand as the
// last item of a row's list. The Traditional forms use full-width letters where the Simplified
// ones use plain letters, and the comparison tells the two apart.
#define RANGE_ITEMS                                                                                              \
    Text{"Buffer Head", "緩衝區開頭", "缓冲区开头"}, Text{"Buffer Tail", "緩衝區結尾", "缓冲区结尾"},                  \
        Text{"Cursor Trigger(T)", "觸發游標(Ｔ)", "触发光标(T)"}, Text{"Cursor A", "游標Ａ", "光标A"},                \
        Text{"Cursor E", "游標Ｅ", "光标E"}

// Each text is matched whole and exactly, so blanks and letter widths count: the Traditional title
// of dec_rc6 ends in a blank. A text changed in a dialog has to be changed here in the same form.
// Each plug-in may stand here only once, because its name becomes the name of a test case.
const DialogRow kRows[] = {
    {"dec_soundwire", "SoundWire Settings",
     {{"SoundWire Settings", "SoundWire Settings", "SoundWire Settings"}, {"OK", "確定", "OK"},
      {"Cancel", "取消", "Cancel"}, {"Default", "預設", "Default"}, {"Parameter", "參數設定", "参数设置"},
      {"Channel", "通道設定", "通道设置"}, {"Range", "範圍選擇", "范围选择"}, {"Frame Shape", "Frame 大小", "Frame 大小"},
      {"Start", "起始位置", "起始位置"}, {"End", "結束位置", "結束位置"}, {"Report Settings", "報告設定", "报告设置"},
      {"Save as .wav", "保存（.WAV）文件", "保存（.WAV）文件"},
      {"Ignore SCP Frame Ctrl CMD", "Ignore SCP Frame Ctrl CMD", "忽视 SCP Frame Ctrl 指令"},
      {"Hide all Ping OpCode", "Hide all Ping OpCode", "隐藏所有 Ping OpCode"},
      {"Show Packet Table", "Show Packet Table", "Show Packet Table"}, {"Delay:", "Delay:", "Delay:"},
      {"Bank 0", "Bank 0", "Bank 0"}, RANGE_ITEMS}},
    {"dec_sbchannel", "USB4/TBT3 SBChannel Settings",
     {{"USB4/TBT3 SBChannel Settings", "USB4/TBT3 SBChannel 參數設定", "USB4/TBT3 SBChannel 参数设置"},
      {"OK", "確定", "确定"}, {"Cancel", "取消", "取消"}, {"Default", "預設", "默认"}, {"Channel", "通道設定", "通道设置"},
      {"Others", "其他設定", "其他设定"}, {"Range", "範圍選擇", "范围选择"}, {"Color", "波形顏色", "波形颜色"},
      {"Data Convert", "波形區顯示", "波形区显示"}, {"Version", "版本選擇", "版本选择"},
      {"Show scale on data convert", "於波形區顯示刻度", "于波形区显示刻度"},
      {"Show data detail on report", "於報告顯示資料進階資訊", "于报告显示数据进阶信息"},
      {"Decode Range", "選擇要分析的範圍", "选择要分析的范围"}, {"From", "起始位置", "起始位置"},
      {"To", "結束位置", "结束位置"}, RANGE_ITEMS}},
    {"dec_qi", "QI Parameter Settings",
     {{"QI Parameter Settings", "QI 參數設定", "QI 参数设置"}, {"OK", "確定", "确定"}, {"Cancel", "取消", "取消"},
      {"Default", "預設", "默认"}, {"Parameter Setting", "參數設定", "参数设置"}, {"Color", "波形顏色", "波形颜色"},
      {"Range", "分析範圍", "分析范围"}, {"QI Channel", "QI 通道", "QI 通道"}, {"Advanced Decode", "進階解碼", "高级显示"},
      {"Decode Range", "選擇要分析的範圍", "选择要分析的范围"}, {"From", "起始位置", "起始位置"},
      {"To", "結束位置", "结束位置"}, {"Preamble", "Preamble", "Preamble"}, {"CheckSum", "CheckSum", "CheckSum"},
      {"Start", "Start", "Start"}, RANGE_ITEMS}},
    {"dec_jvc_ir", "JVC Settings",
     {{"JVC Settings", "JVC 參數設定", "JVC 参数设置"}, {"", "設定資料的顏色", "设置数据的颜色"},
      {"", "選擇要分析的範圍", "选择要分析的范围"}, {"Data", "Data", "Data"}, {"Start", "Start", "Start"},
      {"Address", "Address", "Address"}, {"Command", "Command", "Command"}, {"Stop", "Stop", "Stop"}, RANGE_ITEMS}},
    {"dec_nec_ir", "NEC Settings", {{"NEC Settings", "NEC 參數設定", "NEC 参数设置"}}},
    {"dec_rc5", "RC-5 Settings", {{"RC-5 Settings", "RC-5 參數設定", "RC-5 参数设置"}}},
    {"dec_rc6", "RC-6 Settings",
     {{"RC-6 Settings", "RC-6 參數設定 ", "RC-6 参数设置"},
      {"Display without idle in report", "Report 不顯示 Idle", "Report 不显示 Idle"}}},
    {"dec_ledctrl", "LED_CTRL Settings",
     {{"LED_CTRL Settings", "LED_CTRL 參數設定", "LED_CTRL 参数设置"}, {"", "設定資料的顏色", "设置数据的颜色"},
      {"24-bit", "24-bit", "24-bit"}, {"Percentage", "Percentage", "Percentage"}}},
    {"dec_digitalled", "DigitalLED Settings",
     {{"DigitalLED Settings", "DigitalLED 參數設定", "DigitalLED 参数设置"}, {"", "設定資料的顏色", "设置数据的颜色"},
      {"", "選擇要分析的範圍", "选择要分析的范围"}}},
    {"dec_accmeter", "AccMeter Settings",
     {{"AccMeter Settings", "AccMeter 參數設定", "AccMeter 参数设置"}, {"Active Low", "Active Low", "Active Low"},
      {"Active High", "Active High", "Active High"}, {"Rising", "上升緣", "Rising Edge"},
      {"Falling", "下降緣", "Falling Edge"}, RANGE_ITEMS}},
    {"dec_adc", "A/D Converter Settings",
     {{"A/D Converter Settings", "A/D Converter 參數設定", "A/D Converter 参数设置"}, RANGE_ITEMS}},
    {"dec_linedecode", "Line Decoding Settings",
     {{"Line Decoding Settings", "Line Decoding 參數設定", "Line Decoding 参数设置"},
      {"Data Channel", "Data Channel", "Data Channel"}, {"Show Bus", "Show Bus", "Show Bus"},
      {"Modified Miller: enter 4 x the bit rate (424K for 106 kbit/s)",
       "Modified Miller：請輸入 4 倍的位元速率（106 kbit/s 輸入 424K）", "Modified Miller：请输入 4 倍的比特率（106 kbit/s 输入 424K）"},
      RANGE_ITEMS}},
    {"dec_lineencode", "Line Encoding Settings",
     {{"Line Encoding Settings", "Line Encoding 參數設定", "Line Encoding 参数设置"},
      {"Data Channel", "Data Channel", "Data Channel"}, RANGE_ITEMS}},
    {"dec_mbus", "MBus Settings",
     {{"", "選擇要分析的範圍", "选择要分析的范围"},
      {"User can assign color for specific pattern.", "", ""}}},
    {"dec_uart", "UART Settings", {{"", "選擇要分析的範圍", "选择要分析的范围"}}},
    {"dec_8b10b", "8b10b Decode Settings",
     {{"8b10b Decode Settings", "8b10b 參數設定", "8b10b参数设置"}, {"Invert", "Invert", "Invert"},
      {"Mbps", "Mbps", "Mbps"}, {"D Code", "D Code", "D Code"}, RANGE_ITEMS}},
};

// A case's name: the plug-in's, with "_" for what a test name cannot hold.
std::string CaseName(const char *plugin)
{
    // GoogleTest accepts letters, digits and underscores in a parameter name and needs each name
    // in a suite to be different, so two plug-ins must not differ in punctuation alone.
    std::string name = plugin;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Every text the dialog shows.
QStringList shownTexts(QWidget *dialog);

// Opens the plug-in's dialog through ConfigDialog under the locale, grabs it to
// jx_dialog_grabs/<plugin>_<locale>.png in the temporary folder and returns what it shows (empty
// when no dialog opened); `result` receives the result word the dialog left.
// The shown labels and buttons narrower than their text, as "text (width < needed)".
QStringList cutTexts(QWidget *dialog);

// Loads the plug-in anew for each call, queues a reader and then blocks in ConfigDialog until that
// reader has closed the dialog. A failure to load or to get default settings is reported here and
// returns an empty list, so callers must check for an empty list before they judge the texts. The
// default locale is left changed; restoring it is the caller's job.
QStringList openedDialogTexts(const char *plugin, const char *locale, int *result = nullptr, QStringList *cut = nullptr)
{
    // Set before the plug-in is loaded, so that the locale is already in force for anything the
    // plug-in reads while loading as well as when the dialog is built.
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    DecodeHost host;
    if (!host.Load(DecodeHost::PluginPath(plugin))) {
        ADD_FAILURE() << plugin << ": " << host.Error().toStdString();
        return {};
    }
    // The dialog is opened on the plug-in's own default settings, so these must be in the
    // configuration before ConfigDialog receives it.
    if (!host.DefaultSettings()) {
        ADD_FAILURE() << plugin << ": no default settings";
        return {};
    }
    // Filled from inside the timer's callback. It stays empty if no dialog comes up, and that is
    // how callers notice.
    QStringList shown;
    // Read the dialog from inside its own modal loop, then close it as Cancel would.
    QTimer::singleShot(0, [&] {
        // When the active modal widget is missing or is not a QDialog, the cast gives null and
        // nothing is read or closed.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Copies: a text may be a literal inside the plug-in, which is unloaded with the host.
        for (const QString &t : shownTexts(dialog))
            shown << QString(t.constData(), t.size());
        // Measured while the dialog is open, because the widths are those its layout has really
        // given the widgets.
        if (cut)
            for (const QString &t : cutTexts(dialog))
                *cut << QString(t.constData(), t.size());
        // The pictures are an aid for looking at a dialog by eye; no check depends on whether the
        // folder could be made or the picture saved.
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        dialog->grab().save(out.filePath(QStringLiteral("%1_%2.png").arg(plugin, locale)));
        // Ends the modal loop, which lets ConfigDialog return below. It has to come last, after
        // the texts, the widths and the picture have been taken.
        dialog->reject();
    });
    // Blocks until the callback rejects the dialog. The timer had to be queued beforehand, since
    // no line after this one runs while the dialog is open.
    host.Bind().ConfigDialog(&host.Cfg());
    if (result)
        *result = host.Cfg().iDlgResult;
    return shown;
}

QStringList shownTexts(QWidget *dialog)
{
    // The title must stay first, because the English check reads it by position. The child
    // searches are recursive and do not ask about visibility, so texts of hidden widgets and of
    // other tab pages are returned and checked too.
    QStringList texts{dialog->windowTitle()};
    for (QLabel *l : dialog->findChildren<QLabel *>())
        texts << l->text();
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        texts << b->text();
    for (QGroupBox *g : dialog->findChildren<QGroupBox *>())
        texts << g->title();
    // All items are taken, not just the current one, so a choice that is not selected must be
    // translated as well.
    for (QComboBox *c : dialog->findChildren<QComboBox *>())
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    return texts;
}

QStringList cutTexts(QWidget *dialog)
{
    QStringList cut;
    // Reports a widget whose width is less than its size hint: a button 40 wide that needs 52 is
    // listed as "text (40 < 52)", and one exactly 52 wide passes. Hidden widgets and empty texts
    // are passed over, because nothing of them can be seen cut.
    auto check = [&](QWidget *w, const QString &text) {
        if (w->isVisibleTo(dialog) && !text.isEmpty() && w->width() < w->sizeHint().width())
            cut << QStringLiteral("%1 (%2 < %3)").arg(text).arg(w->width()).arg(w->sizeHint().width());
    };
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        check(b, b->text());
    // A label that wraps may be narrower than its text on one line, so its width alone does not
    // show that the text is cut.
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (!l->wordWrap())
            check(l, l->text());
    return cut;
}

// GoogleTest finds this by the type's namespace, so it must stay in the same one as DialogRow.
// Failures then name the plug-in instead of dumping the bytes of the row.
void PrintTo(const DialogRow &row, std::ostream *out)
{
    *out << row.plugin;
}

class DialogLanguageTable : public ::testing::TestWithParam<DialogRow>
{
protected:
    // Runs even when an ASSERT has ended the test early, so a locale set by openedDialogTexts does
    // not reach the next test.
    void TearDown() override { QLocale::setDefault(m_before); }
    // A default-constructed QLocale takes the default in force at that moment. GoogleTest creates
    // the fixture before the test body, so this is the locale from before the first dialog was
    // opened.
    QLocale m_before;
};

} // namespace

TEST_P(DialogLanguageTable, ShowsTheTextsOfEachInterfaceLanguage)
{
    const DialogRow &row = GetParam();
    const struct {
        const char *locale;
        // Selects the member of Text to compare, and 0 also turns on the check of the title.
        int form; // 0 English, 1 Traditional, 2 Simplified
    } languages[] = {{"zh_TW", 1}, {"zh_CN", 2}, {"en_US", 0}};
    for (const auto &language : languages) {
        int result = 0;
        const QStringList shown = openedDialogTexts(row.plugin, language.locale, &result);
        // Stops here because with no dialog each listed text would be reported as absent, hiding
        // the real cause.
        ASSERT_FALSE(shown.isEmpty()) << row.plugin << " " << language.locale;
        // The helper closes the dialog by reject, and 2 is the result word expected after that.
        EXPECT_EQ(result, 2);
        if (language.form == 0) {
            EXPECT_EQ(shown.value(0), QString::fromUtf8(row.title));
        }
        for (const Text &t : row.texts) {
            // For dec_jvc_ir the first Chinese-only entry gives its Traditional text for form 1,
            // its Simplified text for form 2 and an empty string for form 0, which the next line
            // skips.
            const char *expected = language.form == 1 ? t.traditional : language.form == 2 ? t.simplified : t.english;
            if (!*expected)
                continue;
            // QStringList::contains compares whole elements: "Start" is not satisfied by a longer
            // text that includes it.
            EXPECT_TRUE(shown.contains(QString::fromUtf8(expected)))
                << row.plugin << " in " << language.locale << ": no \"" << expected << "\" among "
                << shown.join(" | ").toStdString();
        }
    }
}

// The generator names each case after its plug-in, so a single dialog can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Quoted, DialogLanguageTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DialogRow> &info) { return CaseName(info.param.plugin); });

namespace {

// A dialog given its own Chinese texts, with the English words it keeps on purpose (protocol,
// register, signal and unit names).
struct TranslatedRow {
    const char *plugin;
    // Whole texts that may stay in English, matched exactly with case and blanks: " Bit" and "STOP
    // " need theirs. A text that mixes a kept word with Chinese needs no entry.
    std::vector<const char *> kept;
};

// Needed separately from the one for DialogRow, since GoogleTest picks the printer by the
// parameter's type.
void PrintTo(const TranslatedRow &row, std::ostream *out)
{
    *out << row.plugin;
}

// An empty list means that the dialog may show no Latin-letter text without Chinese in it, apart
// from channel names. When a dialog gains a signal name or a unit that is to stay in English, the
// exact text has to be added to its row, or the test reports it for both Chinese locales.
const TranslatedRow kTranslated[] = {
    {"dec_i2c", {"us"}},
    {"dec_spi", {"S/R Clk", "ns"}},
    {"dec_uart", {"Tx", "Rx"}},
    {"dec_can", {"CAN_H", "CAN_L(Rx)", "Tx", "Kbps", "(5 Kbps ~ 1 Mbps)", "CRC", "CAN FD", "ISO-CRC"}},
    {"dec_lin", {"bps", "LIN 2.2/2.1", "LIN 2.0", "LIN 1.3"}},
    {"dec_usb", {"D+", "D-", "CRC5/CRC16", "EOP", "bRequest", "wValue", "wIndex", "wLength", "SOF", "SETUP", "IN",
      "OUT", "DATA0", "DATA1", "ACK", "NACK", "NCK", "STALL", "PRE"}},
    {"dec_i3c", {"SCL", "SDA", "S / Sr / P", "ACK / NACK", "RnW", "T / PAR", "MIPI Debug Over I3C", "MCTP"}},
    {"dec_smbus", {"us", "SMBCLK", "SMBDATA", "ACK / NACK", "PEC", "MCTP over SMBus", "DDR5", "DDR4", "DDR3", "DDR2",
      "DDR", "SPD SDRAM"}},
    {"dec_pmbus", {"us", "ACK"}},
    {"dec_swd", {"SWDCLK", "SWDIO", "Bank 0", "CtrlSel 0", "DP / AP", "RnW", "Park", "Turn", "ACK", "JTAG-AP",
      "MEM-AP"}},
    {"dec_jtag", {"TCK", "TMS", "TDI", "TDO", "TRST", "cJTAG(OScan1)", "LSB", "MSB", "TEST_LOGIC_RESET",
      "RUN_TEST_IDLE", "SELECT_DR", "SELECT_IR", "CAPTURE_DR", "CAPTURE_IR", "SHIFT_IR  SHIFT_DR", "EXIT1_DR",
      "EXIT1_IR", "PAUSE_DR", "PAUSE_IR", "EXIT2_DR", "EXIT2_IR", "UPDATE_IR UPDATE_DR", "Test-Logic-Reset",
      "Run-Test/Idle", "Select-DR-Scan", "Select-IR-Scan", "Capture-DR", "Capture-IR", "Shift-DR", "Shift-IR",
      "Exit1-DR", "Exit1-IR", "Pause-DR", "Pause-IR", "Exit2-DR", "Exit2-IR", "Update-DR", "Update-IR"}},
    {"dec_i2s", {}},
    {"dec_spmi", {"SCLK", "SDATA", "C-bit", "A-bit", "SR-bit", "SSC", "ACK", "v1.0", "v2.0"}},
    {"dec_mii", {"RGMII", "RX", "TX", "TskewT", "100//10Mbps", "MII", "RMII", "GMII", "1Gbps", "TX_CLK", "TX_EN",
      "TX_ER", "TX_COL", "RX_CLK", "RX_DV", "RX_ER", "TX_D0", "TX_D1", "TX_D2", "TX_D3", "TX_D4", "TX_D5", "TX_D6",
      "TX_D7", "RX_D0", "RX_D1", "RX_D2", "RX_D3", "RX_D4", "RX_D5", "RX_D6", "RX_D7"}},
    {"dec_sdq", {"SDQ", "CMD", "DATA", "CRC", "BQ2024", "BQ2025", "BQ2026"}},
    {"dec_espi", {"CS#", "SCK", "I/O 0", "I/O 1", "I/O 2", "I/O 3", "15ns", "50ns", "PUT_PC", "GET_PC", "PUT_NP",
      "GET_NP", "PUT_IOWR_SHORT", "PUT_IORD_SHORT", "PUT_MEMWR_SHORT", "PUT_MEMRD_SHORT", "PUT_VWIRE", "GET_VWIRE",
      "PUT_OOB", "GET_OOB", "PUT_FLASH", "GET_FLASH", "GET_STATUS", "SET_CONFIGURE", "GET_CONFIGURE", "OOB MSG",
      "OpCode"}},
    {"dec_qspi", {"CLK", "CMD", "CS", "CMD+ADDR", "DATA", "MSB", "LSB"}},
    {"dec_i2ceeprom", {"ACK", "NACK", " 24LCS61 / 24LCS62"}},
    {"dec_hid_i2c", {}},
    {"dec_hid_spi", {"CS", "CLK", "MOSI", "MISO"}},
    {"dec_usb_pd", {"CC1", "CC2", "SOP / EOP", "CRC", "VDM"}},
    {"dec_cec", {}},
    {"dec_dmx512", {}},
    {"dec_modbus", {"Tx", "Tx / Rx", "Rx", "ASCII", "RTU"}},
    {"dec_flexray", {"RxD", "RxEN", "(1 Mbps ~ 20 Mbps)", "CRC", "TSS", "FSS", "BSS", "FES", "DTS", "WUS", "CAS/MTS",
      "Mbps"}},
    {"dec_sent", {"CRC", "S / C", "ID", "3 us", "4 us", "4.5 us", "5 us", "6 us", "7 us", "8 us", "9 us", "10 us",
      "12 us", "15 us", "20 us", "24 us", "25 us", "30 us", "35 us", "40 us", "45 us", "50 us", "55 us", "60 us",
      "65 us", "70 us", "75 us", "80 us", "85 us", "90 us"}},
    {"dec_pwm", {"s", "ms", "us"}},
    {"dec_ps2", {}},
    {"dec_hdq", {"HDQ"}},
    {"dec_microwire", {"ERASE/WRITE ENABLE", "WRITE", "READ", "ERASE/WRITE DISABLE", "ERASE", "ERASE ALL", "WRITE ALL"}},
    {"dec_rffe", {"SCLK", "SDATA", "SSC", "SA/MID", "BC", "P", "BP", "sRead"}},
    {"dec_3wire", {"CS", "WR", "RD", "DATA", "EEPROM", "HT1620x", "HT1621x", "HT1622x", "HT1623", "HT1625", "HT1626",
      "HT16220x", "HT93LC46", "HT93LC66", "x8", "x16"}},
    {"dec_spdif", {"Mb/s", "(384Kb/s~49.152Mb/s)", "49.152(768 kHz)", "24.576(384 kHz)", "12.288 (192 kHz)",
      "6.1440 (96 kHz)", "5.6448 (88.2 kHz)", "4.0960 (64 kHz)", "3.0720 (48 kHz)", "2.8224 (44.1 KHz)",
      "2.0480 (32 kHz)", "1.4112 (22.05 kHz)", "1.0240 (16 kHz)", "0.7056 (11.025 kHz)", "0.5120 (8 kHz)",
      "0.3840 (6 kHz)"}},
    {"dec_tdm", {}},
    {"dec_pdm", {"kHz", "x16", "x24", "x32", "x48", "x64", "x96", "x128", "x192", "x256", "x384", "x512", "x1024",
      "x2048"}},
    {"dec_lpc", {"LCLK", "LFRAME#", "LAD[0]", "LAD[1]", "LAD[2]", "LAD[3]", "CYCTYPE+DIR", "SIZE/MSIZE", "TAR",
      "ADDR", "CHANNEL", "DATA", "SYNC", "STOP ", "IDSEL", "LAD Bus"}},
    {"dec_sdio", {"CLK", "CMD", "DATA0", "DATA1", "DATA2", "DATA3", "BUSY"}},
    {"dec_mmc", {"CLK", "CMD", "Data0", "Data1", "Data2", "Data3", "Data4", "Data5", "Data6", "Data7", "DS", "SDR",
      "DDR", "HS200", "HS400"}},
    {"dec_spi_nand", {"CS#", "SCK", "SI/SO0", "SO/SO1", "WP/SO2", "HOLD#/SO3", "100ns", "15ns", "OpCode", "Micron",
      "Winbond", "Macronix", "GigaDevice", "Xtxtech (Paragon)", "Fudan", "ESMT", "Dosilicon", "ZettaDevice",
      "SkyHigh", "Puya"}},
    {"dec_ssi", {"SCK", "FS", "DATA", "Hex"}},
    {"dec_smartcard", {"CLK", "RST", "etu", "= 1.000 s  @ 3.58 MHz", "AUTO", "ATR.TS", "ATR.T0", "ATR.TA1", "ATR.TB1",
      "ATR.TC1", "ATR.TD1", "ATR.Hist", "ATR.TCK", "APDU.CLA", "APDU.INS", "APDU.P1", "APDU.P2", "APDU.P3",
      "APDU.Data", "APDU.SW1"}},
    {"dec_irda", {"STOP / STO", "CRC", "Kbps (2.4Kbps ~ 115.2Kbps)", "Mbps (0.576Mbps ~ 1.152Mbps)", "to", "SIR",
      "HDLC", "4PPM(FIR)"}},
    {"dec_j1850", {"SOF", "DATA", "EOD", "NB", "IFR", "EOF", "IFS", "BRK", "us", "PWM", "VPW", "GM", "Chrysler"}},
    {"dec_hdlc", {"FCS", "NRZI-0", "NRZI-1", "UART N-8-1", "NRZ-Space", "IEEE802.3", "LSB", "MSB"}},
    {"dec_profibus", {"bps", "SD", "LE / LEr", "DA", "SA", "FC", "DSAP", "SSAP", "DU", "FCS", "ED"}},
    {"dec_dali", {}},
    {"dec_edid", {"SCL", "SDA", "ACK", "NACK", "to"}},
    {"dec_dpaux", {"DPCD 00108h", "CMD", "us", "DP_Aux", "HPD", "PWR", "1.1a", "1.2a", "1.4a", "1.4b", "8b/10b",
      "128b/132b"}},
    {"dec_serirq", {"CLOCK", "IRQSER"}},
    {"dec_ulpi", {"CLK", "DIR", "STP", "NXT", "Data 0", "Data 1", "Data 2", "Data 3", "Data 4", "Data 5", "Data 6",
      "Data 7", "TURN", "TxCMD", "TxData", "RxCMD", "RxData", "ULPI", "USB"}},
    {"dec_sgpio", {"DO", "DI", "DataOut", "DataIn", "LSB", "MSB"}},
    {"dec_pcm", {}},
    {"dec_peci", {"WL / RL", "FCS"}},
    {"dec_avs", {"CLK", "MOSI", "MISO", "AVSBus", "CMD", "MData", "SData"}},
    {"dec_svi2", {"SVC", "SVD", "SVT", "VDD1", "VDD2", "ACK", "PSI0_L / PSI1_l", "TFN", "SVT0 / SVT1", "VDDNB",
      "SVI2.x", "SVI1.x"}},
    {"dec_mbus", {}},
    {"dec_iolink", {"CQ", "Tbit", "CMD", "ISDU"}},
    {"dec_cxpi", {"ID", "DLC/NM/CT", "CRC-8", "CRC-16", "20 kbps", "19.2 kbps", "10 kbps", "9.6 kbps", "4.8 kbps",
      "2.4 kbps", "PWM", "NRZ"}},
    {"dec_qei", {"QEA", "QEB", "INDX"}},
    {"dec_smi", {"Clk", "Attn", "R/W"}},
    {"dec_swim", {"NACK", " Bit"}},
    {"dec_swp", {"SOF/EOF", "CRC16", "MAC", "LLC"}},
    {"dec_ufcs", {"Tx", "Rx"}},
    {"dec_unio", {"SCIO", "MAK/NoMAK", "SAK/NoSAK"}},
    {"dec_i80", {"WR", "RD", "CS", "D/C", "On D/C", "4 Bit", "8 Bit", "9 Bit", "12 Bit"}},
    {"dec_hdaudio", {"SYNC", "BCLK", "I/O 0", "I/O 1", "I/O 2", "I/O 3", "UnSol", "CAd", "NID", "Verb ID", "RST#",
      "SDI", "SDO"}},
    {"dec_lcd1602", {"RS", "RW", "E", "DB0", "DB1", "DB2", "DB3", "DB4", "DB5", "DB6", "DB7", "SCREEN CLEAR",
      "CURSOR RETURN", "INPUT SET", "DISPLAY SWITCH", "SHIFT", "FUNCTION SET", "CGRAM AD SET", "DDRAM AD SET",
      "BUSY/AD READ CT ", "DATA WRITE", "DATA READ"}},
    {"dec_bss", {"ST L9910"}},
    {"dec_cc", {}},
    {"dec_oatc6", {"CLK", "CS", "SDI", "SDO"}},
    {"dec_htsensor", {"Min", "Max", "us", "End Low:", "AM2120", "AM2320", "CHTA30", "DHT11", "(High  Low) / 10",
      "High . Low"}},
    {"dec_miniled", {"DCLK", "LE", "GCLK x", "CMD", "DDR", "ns", "ICND", "MBI"}},
    {"dec_mc_swi", {"SWI", "ATECC608B"}},
    {"dec_rt_swi", {}},
    {"dec_lpt", {"Data0(LSB)", "/nWrite", "/nWait", "/nDStrb", "/nAStrb", "/nInit", "/nIntr"}},
    {"dec_apml", {"SCL", "SDA", "PEC", "ACK / NACK"}},
    {"dec_bsd", {"DIR"}},
    {"dec_bt1120", {"CLK", "Data 0", "Data 1", "Data 2", "Data 3", "Data 4", "Data 5", "Data 6", "Data 7", "SAV", "YA/CA",
      "YD/CRD", "CBD", "YCR/CCR", "LN", "EAV"}},
    {"dec_cbus", {"CBUS", "SYNC", "HEADER", "cPacket", "dPacket", "CMD / DATA", "PARITY", "ACK"}},
    {"dec_codec_ssi", {"CLK", "SYNC", "RD", "WR", "ADDR", "Z", "DATA"}},
    {"dec_csi_lp", {"Dp", "Dn", "D0+", "D1+", "D2+", "D3+"}},
    {"dec_dsi_lp", {"Dp", "Dn", "D0+", "D1+", "D2+", "D3+"}},
    {"dec_duz3", {"SVC", "SVD", "SVT", "VID/ADDR SEL", "VID", "PSI"}},
    {"dec_itu656", {"Clk", "Data 0", "Data 1", "Data 2", "Data 3", "Data 4", "Data 5", "Data 6", "Data 7", "Data 8",
      "Data 9", "SAV", "EAV", "CR", "CB", "Y"}},
    {"dec_m_pesti", {"M-PESTI"}},
    {"dec_math", {}},
    {"dec_mddi", {"MDDI STB", "MDDI D0", "MDDI D0 +", "MDDI D0 -"}},
    {"dec_st7669", {"A0", "D/C"}},
    {"dec_svid", {"SClk", "SData", "Alert", "ACK", "mV/us", "VR12.0 IMVP7", "VR12.5", "VR12.6", "VR13(.HC), 10mV", "IMVP8",
      "VR12.1", "VR13, 5mV", "IMVP9 VR or Psys dev", "VR14 5mV", "VR14 10mV", "VR14 Custom", "VR14 Psys dev", "Reserved",
      "IMVP9.1 or Psys dev", "IMVP9.2 PSys dev", "IMVP9.2 10mV", "IMVP9.2 5mV", "IMVP9.3 5mV", "IMVP9.3 10mV",
      "IMVP9.3 PSys dev"}},
    {"dec_text_table", {}},
    {"dec_xy", {"XY", "IQ", "X: CH7 ~ CH0(LSB)", "Y: CH15 ~ CH8(LSB)"}},
};

// Han characters; the full-width letters some English lists carry are not Chinese.
bool hasChinese(const QString &text)
{
    // Works on UTF-16 units, and one character in either range is enough. U+3400 to U+9FFF and
    // U+F900 to U+FAFF hold the Han characters of the basic plane; a full-width letter such as
    // U+FF21 lies outside both.
    for (const QChar c : text)
        if ((c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF))
            return true;
    return false;
}

// A text still in English: Latin letters, no Chinese, and neither a channel name, a number with
// its unit nor a word the dialog keeps.
bool leftInEnglish(const QString &text, const TranslatedRow &row)
{
    // Matches a whole text such as "A0", "DSO 1", "CH7" or "CH 12", with blanks allowed around it.
    // One capital and digits is the limit for the first form, so "TX1" or "x16" does not pass as a
    // channel. Being static, the pattern is built once for the many texts tested.
    static const QRegularExpression channel(QStringLiteral("^\\s*([A-Z]\\d+|DSO \\d+|CH ?\\d+)\\s*$"));
    // One Han character makes a mixed text count as translated, and a text of digits or signs
    // alone has nothing to translate.
    if (hasChinese(text) || !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        return false;
    if (channel.match(text).hasMatch())
        return false;
    // A number with a unit, such as "15ns", passes only through this list. The comparison is
    // exact, so "Data 0" does not cover "Data0".
    for (const char *k : row.kept)
        if (text == QString::fromUtf8(k))
            return false;
    return true;
}

class DialogTranslation : public ::testing::TestWithParam<TranslatedRow>
{
protected:
    void TearDown() override { QLocale::setDefault(m_before); }
    // Holds the locale from before the test body, which opens the dialog in three languages, so
    // that TearDown can put it back.
    QLocale m_before;
};

} // namespace

// In both Chinese forms nothing the dialog shows stays in English but the names it keeps, and in
// English nothing Chinese shows.
TEST_P(DialogTranslation, ShowsNoEnglishInEitherChineseForm)
{
    const TranslatedRow &row = GetParam();
    for (const char *locale : {"zh_TW", "zh_CN"}) {
        const QStringList shown = openedDialogTexts(row.plugin, locale);
        // An empty list would contain no English either and would pass the check below, so a
        // dialog that did not open has to fail here.
        ASSERT_FALSE(shown.isEmpty()) << row.plugin << " opened no dialog in " << locale;
        QStringList english;
        // The same text often comes from several widgets, such as two lists with the same items,
        // so each is reported once.
        for (const QString &t : shown)
            if (leftInEnglish(t, row) && !english.contains(t))
                english << t;
        EXPECT_TRUE(english.isEmpty()) << row.plugin << " in " << locale << " still shows \""
                                       << english.join("\", \"").toStdString() << "\"";
    }
    // The reverse check: the English form must not contain a single Han character. The list of
    // kept words plays no part here.
    const QStringList shown = openedDialogTexts(row.plugin, "en_US");
    QStringList chinese;
    for (const QString &t : shown)
        if (hasChinese(t))
            chinese << t;
    EXPECT_TRUE(chinese.isEmpty()) << row.plugin << " in English shows " << chinese.join(" | ").toStdString();
}

// The suite has its own prefix and fixture, so a plug-in that is also in kRows, such as dec_uart,
// can have a case in both without a clash of names.
INSTANTIATE_TEST_SUITE_P(Own, DialogTranslation, ::testing::ValuesIn(kTranslated),
                         [](const ::testing::TestParamInfo<TranslatedRow> &info) { return CaseName(info.param.plugin); });

// A dialog whose only form is English shows its English texts in every interface language.
TEST(DialogLanguageEnglishOnly, ShowsItsEnglishInBothChineseForms)
{
    // A plain TEST has no fixture to restore the locale, so it is saved here and set back by hand
    // at the end.
    const QLocale before;
    // The dialogs that have no Chinese form.
    for (const char *plugin : {"dec_ist", "dec_wiegand", "dec_7segment", "dec_psi5"}) {
        // The English run comes first because it is the reference for the other two; without any
        // texts the comparisons below would mean nothing.
        const QStringList english = openedDialogTexts(plugin, "en_US");
        ASSERT_FALSE(english.isEmpty()) << plugin;
        for (const char *locale : {"zh_TW", "zh_CN"}) {
            const QStringList shown = openedDialogTexts(plugin, locale);
            // Compares the complete lists, so the number and order of the texts must agree too,
            // not just their wording.
            EXPECT_EQ(shown, english) << plugin << " in " << locale;
        }
    }
    QLocale::setDefault(before);
}

namespace {

// Each dialog of both tables once.
std::vector<const char *> everyTranslatedDialog()
{
    // The pointers refer to the string literals of the two tables, which last for the whole
    // program, so they can be kept as test parameters.
    std::vector<const char *> plugins;
    auto add = [&](const char *plugin) {
        // Compares characters and not addresses, since equal literals in the two tables need not
        // share one address. dec_uart and dec_mbus are in both tables, and without this check each
        // would give two cases of the same name, which GoogleTest does not accept.
        if (std::none_of(plugins.begin(), plugins.end(), [&](const char *p) { return qstrcmp(p, plugin) == 0; }))
            plugins.push_back(plugin);
    };
    for (const DialogRow &row : kRows)
        add(row.plugin);
    for (const TranslatedRow &row : kTranslated)
        add(row.plugin);
    return plugins;
}

// The parameter is just the plug-in's name, because whether a text fits is judged from the dialog
// itself and needs no expected texts.
class DialogTextRoom : public ::testing::TestWithParam<const char *>
{
protected:
    void TearDown() override { QLocale::setDefault(m_before); }
    // The locale to return to once the three forms have been opened.
    QLocale m_before;
};

} // namespace

// In every form each label and button of the dialog is as wide as its text needs, so no text is
// cut.
TEST_P(DialogTextRoom, ShowsEveryTextWholeInEachForm)
{
    for (const char *locale : {"zh_TW", "zh_CN", "en_US"}) {
        // A fresh list for each locale, so that a text cut in one form is not reported again under
        // the next.
        QStringList cut;
        // The result word is not wanted here, hence the null; the last argument is what turns on
        // the measuring.
        const QStringList shown = openedDialogTexts(GetParam(), locale, nullptr, &cut);
        // Without a dialog the list of cut texts would be empty and the check below would pass, so
        // this has to come first.
        ASSERT_FALSE(shown.isEmpty()) << GetParam() << " opened no dialog in " << locale;
        EXPECT_TRUE(cut.isEmpty()) << GetParam() << " in " << locale << " cuts " << cut.join(", ").toStdString();
    }
}

// The cases come from the two tables, so a plug-in added to either is measured here without
// another entry. The dialogs that exist only in English are in neither table and get no case.
INSTANTIATE_TEST_SUITE_P(Every, DialogTextRoom, ::testing::ValuesIn(everyTranslatedDialog()),
                         [](const ::testing::TestParamInfo<const char *> &info) { return CaseName(info.param); });
