// Every converted plug-in's field table, walked generically: the fields fit their words and do
// not overlap; each field takes its edge values and leaves every other bit of the block as it
// was; the plug-in's defaults (the built plug-in, loaded as a host loads it) are the table's; and
// its dialog, opened on a block holding a field at an edge, gives the same value back on OK.
#include "plugins/framework/settings/tests/DialogDriver.h"
#include "testing/decodehost/DecodeHost.h"

#include "plugins/dec_3wire/ThreeWireSettings.h"
#include "plugins/dec_7segment/SevenSegSettings.h"
#include "plugins/dec_8b10b/C8b10bSettings.h"
#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_adc/AdcSettings.h"
#include "plugins/dec_apml/ApmlSettings.h"
#include "plugins/dec_avs/AVSSettings.h"
#include "plugins/dec_biss/BissSettings.h"
#include "plugins/dec_bsd/BsdSettings.h"
#include "plugins/dec_bss/BssSettings.h"
#include "plugins/dec_bt1120/Bt1120Settings.h"
#include "plugins/dec_can/CanSettings.h"
#include "plugins/framework/dphy/DphySettings.h"
#include "plugins/dec_cbus/CbusSettings.h"
#include "plugins/dec_cc/CcSettings.h"
#include "plugins/dec_cec/CecSettings.h"
#include "plugins/dec_codec_ssi/CodecSsiSettings.h"
#include "plugins/dec_cxpi/CxpiSettings.h"
#include "plugins/dec_dali/DaliSettings.h"
#include "plugins/dec_digitalled/DigitalLedSettings.h"
#include "plugins/dec_dmx512/Dmx512Settings.h"
#include "plugins/dec_dpaux/DpAuxSettings.h"
#include "plugins/dec_duz3/Duz3Settings.h"
#include "plugins/dec_edid/EdidSettings.h"
#include "plugins/dec_espi/EspiSettings.h"
#include "plugins/dec_flexray/FlexRaySettings.h"
#include "plugins/dec_hdaudio/HdaSettings.h"
#include "plugins/dec_hdlc/HdlcSettings.h"
#include "plugins/dec_hdq/HdqSettings.h"
#include "plugins/dec_hid_i2c/HidI2cSettings.h"
#include "plugins/dec_hid_spi/HidSpiSettings.h"
#include "plugins/dec_htsensor/HtSensorSettings.h"
#include "plugins/dec_i2c/I2cSettings.h"
#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"
#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"
#include "plugins/dec_i2s/I2sSettings.h"
#include "plugins/dec_i3c/I3cSettings.h"
#include "plugins/dec_i80/I80Settings.h"
#include "plugins/dec_iolink/IOLinkSettings.h"
#include "plugins/dec_irda/IrdaSettings.h"
#include "plugins/dec_ist/ISTSettings.h"
#include "plugins/dec_itu656/Itu656Settings.h"
#include "plugins/dec_jtag/JtagSettings.h"
#include "plugins/dec_lin/LinSettings.h"
#include "plugins/dec_linedecode/LineDecodeSettings.h"
#include "plugins/dec_j1850/J1850Settings.h"
#include "plugins/dec_jvc_ir/JvcSettings.h"
#include "plugins/dec_lcd1602/Lcd1602Settings.h"
#include "plugins/dec_ledctrl/LedCtrlSettings.h"
#include "plugins/dec_lineencode/LineEncodeSettings.h"
#include "plugins/dec_lpc/LpcSettings.h"
#include "plugins/dec_lpt/LptSettings.h"
#include "plugins/dec_m_pesti/MPestiSettings.h"
#include "plugins/dec_math/MathSettings.h"
#include "plugins/dec_mbus/MBusSettings.h"
#include "plugins/dec_mc_swi/McSwiSettings.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"
#include "plugins/dec_mddi/MddiSettings.h"
#include "plugins/dec_microwire/MicrowireSettings.h"
#include "plugins/dec_mii/MiiSettings.h"
#include "plugins/dec_miniled/MiniLedSettings.h"
#include "plugins/dec_mmc/MmcSettings.h"
#include "plugins/dec_modbus/ModbusSettings.h"
#include "plugins/dec_nec_ir/NecSettings.h"
#include "plugins/dec_oatc6/Oatc6Settings.h"
#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/dec_peci/PeciSettings.h"
#include "plugins/dec_pmbus/PMBusSettings.h"
#include "plugins/dec_profibus/ProfiBusSettings.h"
#include "plugins/dec_ps2/Ps2Settings.h"
#include "plugins/dec_psi5/Psi5Settings.h"
#include "plugins/dec_pwm/PwmSettings.h"
#include "plugins/dec_qei/QeiSettings.h"
#include "plugins/dec_qi/QiSettings.h"
#include "plugins/dec_qspi/QspiSettings.h"
#include "plugins/dec_rc5/Rc5Settings.h"
#include "plugins/dec_rc6/Rc6Settings.h"
#include "plugins/dec_rffe/RffeSettings.h"
#include "plugins/dec_rt_swi/RtSwiSettings.h"
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sdio/SdioSettings.h"
#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/dec_sent/SentSettings.h"
#include "plugins/dec_serirq/SerirqSettings.h"
#include "plugins/dec_sflash/SflashSettings.h"
#include "plugins/dec_sgpio/SgpioSettings.h"
#include "plugins/dec_smartcard/SmartCardSettings.h"
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smi/SmiSettings.h"
#include "plugins/dec_soundwire/SoundWireSettings.h"
#include "plugins/dec_spdif/SpdifSettings.h"
#include "plugins/dec_spi/SpiSettings.h"
#include "plugins/dec_spi_nand/SpiNandSettings.h"
#include "plugins/dec_spmi/SpmiSettings.h"
#include "plugins/dec_ssi/SsiSettings.h"
#include "plugins/dec_st7669/St7669Settings.h"
#include "plugins/dec_svi2/Svi2Settings.h"
#include "plugins/dec_svid/SvidSettings.h"
#include "plugins/dec_swd/SwdSettings.h"
#include "plugins/dec_swim/SwimSettings.h"
#include "plugins/dec_swp/SwpSettings.h"
#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/dec_text_table/CvtTxtTabSettings.h"
#include "plugins/dec_uart/UartSettings.h"
#include "plugins/dec_ufcs/UfcsSettings.h"
#include "plugins/dec_ulpi/UlpiSettings.h"
#include "plugins/dec_unio/UnioSettings.h"
#include "plugins/dec_usb/UsbSettings.h"
#include "plugins/dec_usb_pd/PdSettings.h"
#include "plugins/dec_wiegand/WiegandSettings.h"
#include "plugins/dec_xy/XySettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// One test case. The plug-in name is used three times: to find the plug-in to load, to print the
// parameter and to form the test's name. It therefore has to be unique in kTables and made of
// letters, digits and underscores, or GoogleTest rejects the suite. The table is a pointer and a
// count into the plug-in's own array, so rows may share one, as dec_csi_lp and dec_dsi_lp do.
struct TableRow {
    const char *plugin;
    FieldTable table;
    // Why the dialog cannot be opened and closed with OK alone (empty: it can).
    const char *noDialogRoundTrip = "";
};

// One row per plug-in whose settings are declared as fields.
const TableRow kTables[] = {
    {"dec_3wire", ThreeWire::kFieldTable},
    {"dec_7segment", SevenSeg::kFieldTable},
    {"dec_8b10b", C8b10b::kFieldTable},
    {"dec_accmeter", Acc::kFieldTable},
    {"dec_adc", Adc::kFieldTable},
    {"dec_apml", Apml::kFieldTable},
    {"dec_avs", AVS::kFieldTable},
    {"dec_biss", Biss::kFieldTable},
    {"dec_bsd", Bsd::kFieldTable},
    {"dec_bss", Bss::kFieldTable},
    {"dec_bt1120", Bt1120::kFieldTable},
    {"dec_can", Can::kFieldTable},
    {"dec_cbus", Cbus::kFieldTable},
    {"dec_cc", Cc::kFieldTable},
    {"dec_cec", Cec::kFieldTable},
    {"dec_codec_ssi", CodecSsi::kFieldTable},
    {"dec_csi_lp", Dphy::kFieldTable},
    {"dec_cxpi", cxpi::kFieldTable},
    {"dec_dali", Dali::kFieldTable},
    {"dec_digitalled", DigitalLed::kFieldTable},
    {"dec_dmx512", Dmx512::kFieldTable},
    {"dec_dpaux", DpAux::kFieldTable},
    {"dec_duz3", Duz3Fields::kFieldTable},
    {"dec_edid", Ddc::kFieldTable},
    {"dec_espi", Espi::kFieldTable},
    {"dec_flexray", FlexRay::kFieldTable},
    {"dec_hdaudio", Hda::kFieldTable},
    {"dec_hdlc", Hdlc::kFieldTable},
    {"dec_hdq", Hdq::kFieldTable},
    {"dec_hid_i2c", hidi2c::kFieldTable},
    {"dec_hid_spi", hidspi::kFieldTable},
    {"dec_htsensor", HtSensor::kFieldTable},
    {"dec_i2c", I2c::kFieldTable},
    {"dec_i2c_table", I2cCvt::kFieldTable},
    {"dec_i2ceeprom", I2cEeprom::kFieldTable},
    {"dec_i2s", I2s::kFieldTable},
    {"dec_i3c", i3c::kFieldTable},
    {"dec_i80", I80::kFieldTable},
    {"dec_iolink", IOLink::kFieldTable},
    {"dec_irda", Irda::kFieldTable},
    {"dec_ist", Ist::kFieldTable},
    {"dec_itu656", Itu656::kFieldTable},
    {"dec_jtag", jtag::kFieldTable},
    {"dec_lin", Lin::kFieldTable},
    {"dec_linedecode", LineDecode::kFieldTable},
    {"dec_j1850", J1850::kFieldTable},
    {"dec_jvc_ir", Jvc::kFieldTable},
    {"dec_lcd1602", Lcd1602::kFieldTable},
    {"dec_ledctrl", LedCtrl::kFieldTable},
    {"dec_lineencode", LineEncode::kFieldTable},
    {"dec_lpc", Lpc::kFieldTable},
    {"dec_lpt", Lpt::kFieldTable},
    {"dec_dsi_lp", Dphy::kFieldTable},
    {"dec_m_pesti", MPesti::kFieldTable},
    {"dec_math", MathCfg::kFieldTable, "its OK asks for a configure name first"},
    {"dec_mbus", MBus::kFieldTable},
    {"dec_mc_swi", McSwi::kFieldTable},
    {"dec_mctp_i3c", mctp::kFieldTable},
    {"dec_mddi", Mddi::kFieldTable},
    {"dec_microwire", Microwire::kFieldTable},
    {"dec_mii", Mii::kFieldTable},
    {"dec_miniled", MiniLed::kFieldTable},
    {"dec_mmc", mmc::kFieldTable},
    {"dec_modbus", Modbus::kFieldTable},
    {"dec_nec_ir", Nec::kFieldTable},
    {"dec_oatc6", Oatc6::kFieldTable},
    {"dec_pcm", Pcm::kFieldTable},
    {"dec_pdm", Pdm::kFieldTable},
    {"dec_peci", Peci::kFieldTable},
    {"dec_pmbus", PMBus::kFieldTable},
    {"dec_profibus", ProfiBus::kFieldTable},
    {"dec_ps2", Ps2::kFieldTable},
    {"dec_psi5", psi5::kFieldTable},
    {"dec_pwm", Pwm::kFieldTable},
    {"dec_qei", Qei::kFieldTable},
    {"dec_qi", Qi::kFieldTable},
    {"dec_qspi", qspi::kFieldTable},
    {"dec_rc5", Rc5::kFieldTable},
    {"dec_rc6", Rc6::kFieldTable},
    {"dec_rffe", rffe::kFieldTable},
    {"dec_rt_swi", RtSwi::kFieldTable},
    {"dec_sbchannel", SbChannel::kFieldTable},
    {"dec_sdio", sdio::kFieldTable},
    {"dec_sdq", Sdq::kFieldTable},
    {"dec_sent", sent::kFieldTable},
    {"dec_serirq", Serirq::kFieldTable},
    {"dec_sflash", sflash::kFieldTable},
    {"dec_sgpio", Sgpio::kFieldTable},
    {"dec_smartcard", SmartCard::kFieldTable},
    {"dec_smbus", SMBus::kFieldTable},
    {"dec_smi", Smi::kFieldTable},
    {"dec_soundwire", SoundWire::kFieldTable},
    {"dec_spdif", Spdif::kFieldTable},
    {"dec_spi", Spi::kFieldTable},
    {"dec_spi_nand", SpiNand::kFieldTable},
    {"dec_spmi", spmi::kFieldTable},
    {"dec_ssi", Ssi::kFieldTable},
    {"dec_st7669", St7669::kFieldTable},
    {"dec_svi2", Svi2::kFieldTable},
    {"dec_svid", Svid::kFieldTable},
    {"dec_swd", Swd::kFieldTable},
    {"dec_swim", Swim::kFieldTable},
    {"dec_swp", Swp::kFieldTable},
    {"dec_tdm", Tdm::kFieldTable},
    {"dec_text_table", BusText::kFieldTable},
    {"dec_uart", Uart::kFieldTable},
    {"dec_ufcs", Ufcs::kFieldTable},
    {"dec_ulpi", Ulpi::kFieldTable},
    {"dec_unio", Unio::kFieldTable},
    {"dec_usb", Usb::kFieldTable},
    {"dec_usb_pd", PdSettings::kFieldTable},
    {"dec_wiegand", Wiegand::kFieldTable},
    {"dec_xy", Xy::kFieldTable},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableRow. Without it a failing case would show the parameter as a dump of its bytes instead of
// the plug-in's name.
void PrintTo(const TableRow &row, std::ostream *out)
{
    *out << row.plugin;
}

// The values a field is tried at: both ends of its range, and its default where that is inside.
std::set<uint32_t> edgesOf(const SettingsField &f)
{
    // The set drops duplicates: a one-bit field with default 1 is tried at 0 and 1 only, while a
    // field taking 1..9 with default 3 is tried at 1, 3 and 9. Highest() is already cut to the
    // field's width by the constructor, so a three-bit field declared without limits ends at 7.
    std::set<uint32_t> values{f.Lowest(), f.Highest()};
    // A default outside the range is not reported as an error here or in the fit test. It is just
    // not tried as an edge, while DefaultsAreTheTables still expects the plug-in to write it.
    if (f.Default() >= f.Lowest() && f.Default() <= f.Highest())
        values.insert(f.Default());
    return values;
}

// Names the field and its place for failure messages. std::to_string prints the uint8_t members as
// numbers, where streaming them directly would print characters. A field of the decoder flags
// shows as word 32.
std::string describe(const SettingsField &f)
{
    return std::string(f.Name()) + " (word " + std::to_string(f.Word()) + ", bit " + std::to_string(f.Shift()) + ")";
}

// The fixture holds nothing: each test makes its own blocks or its own host, so no settings carry
// over from one plug-in or test to the next.
class SettingsFieldTable : public ::testing::TestWithParam<TableRow>
{
};

} // namespace

// Checks the declarations alone, without loading the plug-in. The other tests build on it, since a
// field that runs out of its word or shares bits with another cannot keep its value independently.
TEST_P(SettingsFieldTable, FieldsFitTheirWordsAndDoNotOverlap)
{
    const TableRow &row = GetParam();
    // One mask of claimed bits for each settings word, plus a last one for the decoder flags word.
    uint32_t taken[kDecoderFlagsWord + 1] = {};
    for (const SettingsField &f : row.table) {
        // The flags word has 16 bits, and Set narrows to that size when it stores, so a field
        // reaching past bit 15 would lose its top. Shift 14 with width 2 ends at 16 and fits;
        // shift 15 with width 2 ends at 17 and does not.
        const unsigned wordBits = f.InFlagsWord() ? 16 : 32;
        // A field of width 0 would have an empty mask, and so would pass the overlap check below
        // without meaning anything.
        EXPECT_GE(f.Width(), 1) << describe(f);
        EXPECT_LE(f.Shift() + f.Width(), wordBits) << describe(f);
        EXPECT_LE(f.Word(), kDecoderFlagsWord) << describe(f);
        // This can fail even when the declared limits look ordered, because the constructor lowers
        // only the upper one to the width: a two-bit field declared from 5 upwards ends with the
        // range 5..3.
        EXPECT_LE(f.Lowest(), f.Highest()) << describe(f);
        // The skip comes after the range checks, so another reading of the bits must still fit its
        // word. It neither claims bits nor is compared with those already claimed.
        if (f.Has(SettingsField::kOtherReading))
            continue;
        // Bits 0..2 give mask 0x7 and bits 2..3 give 0xC; their common bit 0x4 would make the
        // second of the two fields fail. The message names that later field, and the one it
        // collides with stands earlier in the table.
        EXPECT_EQ(taken[f.Word()] & f.Mask(), 0u) << describe(f) << " overlaps another field";
        taken[f.Word()] |= f.Mask();
    }
}

// Exercises Get and Set on plain blocks, without a plug-in. No option is skipped: fields that are
// not defaulted, derived by the dialog or another reading of the same bits must also store and
// return their edges.
TEST_P(SettingsFieldTable, EachFieldTakesItsEdgesAndLeavesEveryOtherBit)
{
    for (const SettingsField &f : GetParam().table) {
        // Over zeros a stray set bit shows, over 0xFF a stray cleared one, and 0xA5 has both kinds
        // of neighbour in each byte.
        for (const uint8_t fill : {uint8_t(0x00), uint8_t(0xA5), uint8_t(0xFF)}) {
            for (const uint32_t value : edgesOf(f)) {
                _PLUGINCFG cfg, expected;
                // Both blocks are filled with memset rather than by member, so that padding bytes
                // start out equal too and the memcmp below compares only what Set changed.
                std::memset(&cfg, fill, sizeof cfg);
                f.Set(&cfg, value);
                EXPECT_EQ(f.Get(&cfg), value) << describe(f) << " over bytes " << int(fill);
                // The same block written by hand: only the field's bits changed.
                std::memset(&expected, fill, sizeof expected);
                // The expected word is computed without Into, so a mistake there cannot cancel
                // itself out. For example, value 5 in three bits from bit 4 has mask 0x70:
                // 0xFFFFFFFF becomes 0xFFFFFF8F, and with 0x50 put in, 0xFFFFFFDF. The value needs
                // no masking because the edges lie within the width.
                if (f.InFlagsWord())
                    expected.wDecoderFlags = uint16_t((expected.wDecoderFlags & ~f.Mask()) | (value << f.Shift()));
                else
                    expected.dwSettings[f.Word()] = (expected.dwSettings[f.Word()] & ~f.Mask()) | (value << f.Shift());
                // Comparing the whole block also catches a write to a neighbouring word or to a
                // member that is no settings word at all.
                EXPECT_EQ(std::memcmp(&cfg, &expected, sizeof cfg), 0) << describe(f) << " = " << value;
            }
        }
    }
}

// Compares what the built plug-in writes as its defaults with what its header declares, so a
// default changed in only one of the two places fails here.
TEST_P(SettingsFieldTable, DefaultsAreTheTables)
{
    const TableRow &row = GetParam();
    DecodeHost host;
    // An assertion that ends the test, because the settings read below mean nothing unless the
    // plug-in was loaded and gave its defaults.
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    for (const SettingsField &f : row.table) {
        // The same two options that WriteFieldDefaults passes over. A field that is not defaulted
        // has no promised value, and another reading would return a mix of the defaults of the
        // fields it overlaps. Fields derived by the dialog are still compared.
        if (f.Has(SettingsField::kNotDefaulted) || f.Has(SettingsField::kOtherReading))
            continue;
        EXPECT_EQ(f.Get(&host.Cfg()), f.Default()) << describe(f);
    }
}

// Sets one field at a time to an edge, opens the dialog, presses OK with no control touched and
// expects the value back. This covers both directions of the dialog: loading the field into its
// controls and storing it again.
TEST_P(SettingsFieldTable, DialogGivesBackEachFieldAtItsEdges)
{
    const TableRow &row = GetParam();
    // Tested before anything is loaded, so such a plug-in is reported as skipped, with its reason,
    // rather than as failed.
    if (*row.noDialogRoundTrip)
        GTEST_SKIP() << row.noDialogRoundTrip;
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    host.SetCapture(nullptr, 100000000);
    ASSERT_TRUE(host.DefaultSettings());
    // The block as the dialog first stores it: its marks of a stored block are set.
    ASSERT_TRUE(OpenAndPressOk(host).empty());
    // A copy, not a reference: the host's block is overwritten in each round below, and this is
    // what it is reset from.
    const _PLUGINCFG stored = host.Cfg();
    for (const SettingsField &f : row.table) {
        // A derived field may rightly come back changed, and another reading has no value apart
        // from the fields it overlaps. Fields marked kNotDefaulted do take part, since the dialog
        // has to keep them like the rest.
        if (f.Has(SettingsField::kDialogDerived) || f.Has(SettingsField::kOtherReading))
            continue;
        for (const uint32_t value : edgesOf(f)) {
            // Each round starts from the stored block, so exactly one field is moved off it and a
            // failure points at that field rather than at something an earlier round left behind.
            host.Cfg() = stored;
            f.Set(&host.Cfg(), value);
            const std::vector<std::string> boxes = OpenAndPressOk(host);
            // An entry means that the dialog showed a box or stayed open after OK, so the value
            // was not simply accepted. GoogleTest evaluates the streamed message only on failure,
            // which is why front() is not reached while the list is empty.
            EXPECT_TRUE(boxes.empty()) << describe(f) << " = " << value << ": " << boxes.front();
            // Only the tried field is compared, because the dialog may adjust other fields to suit
            // the new value.
            EXPECT_EQ(f.Get(&host.Cfg()), value) << describe(f);
        }
    }
}

// Runs the four tests above once for each row, so a new plug-in needs only its header and a row in
// kTables. The name generator ends each test's name with the plug-in's, such as dec_can, instead
// of an index, so one plug-in can be picked with a test filter and the names stay the same when
// rows are added.
INSTANTIATE_TEST_SUITE_P(EveryConverted, SettingsFieldTable, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableRow> &info) { return std::string(info.param.plugin); });
