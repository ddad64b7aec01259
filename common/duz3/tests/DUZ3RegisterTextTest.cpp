// The DUZ3 register descriptions: every register's field and name texts for the two regulator
// types and the two revision variants, the copy contract, and the register set's objects,
// initial values, type and revision changes and its power-state and VID texts.
#include "common/duz3/DUZ3Register.h"
#include "common/duz3/DUZ3VRRegisters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>

namespace {

// Marks a row that leaves the scale alone. It has to differ from -1, because rows use -1 as a real
// argument of SetScale to get the "Out of Scale" line.
constexpr int kNoScale = -100;

// One row of the table: how to build an object, an optional scale, and the two texts it must give.
// The scale members come last with defaults, so rows without a scale can simply stop after the
// title.
struct TextCase
{
    // Printed with a failed check, as the loop over the rows would otherwise not tell which one
    // failed.
    const char *name;
    // Selects the factory, since telemetry indexes and register addresses overlap: 1 is the
    // version register in one and the output voltage in the other.
    bool telemetry;
    unsigned address;
    int revision;
    int type;
    // Handed over unmasked. Some rows use more bits than the field has on purpose: 0x1FF in
    // register 7 must read FFh, 0xFF in register 67 must read 03h and 0x0E in register 70 must
    // read 06h.
    int value;
    // Compared in full, so spaces, line breaks and the presence or absence of a last newline all
    // count.
    const char *field;   // null: no field text
    // Independent of the field text: register 33 of type 1 (the second type) has a name but no
    // field text, while telemetry 6 of that type has neither.
    const char *title;   // null: no name text
    // Both limits are used only when decimals is given too; a row that set the limits alone would
    // run without a scale.
    double scaleMin = 0;
    double scaleMax = 0;
    // Zero is a real setting (the system power row expects "256 W"), so the default cannot be 0.
    int decimals = kNoScale;
};

// Fetches the field text and checks the reported length on the way. An empty string is returned on
// failure, so the caller has to look at ok to tell that from an empty text.
std::string fieldOf(const DUZ3Register &r, bool *ok)
{
    char out[1024];
    // A buffer of zeros would hide a missing terminator. With this fill the string would run on
    // past the text and its length would no longer match the reported one.
    std::memset(out, 'x', sizeof out);
    int length = -1;
    *ok = r.GetFieldText(out, sizeof out, &length);
    // After a refusal the buffer holds only the fill and no terminator, so it must not be turned
    // into a string.
    if (!*ok)
        return std::string();
    EXPECT_EQ(length, int(std::strlen(out)));
    return out;
}

// Fetches the name text with a null length, so each row also covers the case where the caller does
// not want the length.
std::string nameOf(const DUZ3Register &r, bool *ok)
{
    // With 64 bytes a name may have up to 63 characters; a longer one would come back as a failure
    // and show up in the row's check of ok.
    char out[64] = {};
    *ok = r.GetName(out, sizeof out, nullptr);
    return *ok ? std::string(out) : std::string();
}

// Expected numbers can be worked out by hand. Output current 0x200 on 0 to 32 A is 512 / 1024 * 32
// = 16 A, and input voltage 0x3FF on 32 to 64 V is 32 + 1023 / 1024 * 32 = 63.96875 V. The current
// thresholds fit value * maximum / 128 * 1023 / 1024: 0x20 on 16 A gives 3.99609375 A.
// Temperatures are the code less 40, so 0x7D gives 85. Offsets start at -250 mV in steps of 5 for
// type 0, and at -500 mV in steps of 20 for type 1.
const TextCase kCases[] = {
    {"default", false, 0, 1, 0, 0x55, nullptr, "Reserved"},
    {"unassigned address 200", false, 200, 0, 1, 7, nullptr, "Reserved"},
    {"version", false, 1, 0, 0, 105, "[7:0] DUZ3_VERSION(69h)\n      DUZ3 Rev. 105\n", "DUZ3_VERSION"},
    {"type and maker, type 1", false, 2, 1, 0, 0x03,
     "[7:5] TYPE_ID(0h)\n      Type1:Multi-Phase Step-Down\n[4:0] MFG_ID(03h)\n      Renesas\n", "TYPE_ID;MFC_ID"},
    {"maker 14 in revision 0", false, 2, 0, 1, 0x2E,
     "[7:5] TYPE_ID(1h)\n      Type2:Point of Load\n[4:0] MFG_ID(0Eh)\n      Undefined MFG_ID\n", "TYPE_ID;MFC_ID"},
    {"maker 14 in revision 1, TYPE_ID 2", false, 2, 1, 1, 0x4E,
     "[7:5] TYPE_ID(2h)\n[4:0] MFG_ID(0Eh)\n      Rivod and Omega\n", "TYPE_ID;MFC_ID"},
    {"maker 16", false, 2, 1, 0, 0x10, "[7:5] TYPE_ID(0h)\n      Type1:Multi-Phase Step-Down\n[4:0] MFG_ID(10h)\n"
                                       "      Undefined MFG_ID\n", "TYPE_ID;MFC_ID"},
    {"model", false, 3, 0, 0, 0xA7, "[7:0] MODEL_ID(A7h)\n", "MODEL_ID"},
    {"telemetry offered, revision 1 type 1", false, 4, 1, 0, 0x43,
     "[7:0] TEN_BIT_TEL_AVAIL(43h)\n      System Power avail.\n      Input Voltage unavail.\n"
     "      Input Current unavail.\n      Temperature 2 unavail.\n      Temperature 1 unavail.\n"
     "      Output Voltage avail.\n      Output Current avail.\n", "TEN_BIT_TEL_AVAIL"},
    {"telemetry offered, revision 1 type 2", false, 4, 1, 1, 0x40,
     "[7:0] TEN_BIT_TEL_AVAIL(40h)\n      Mfg. Custom Telemetry avail.\n      Input Voltage unavail.\n"
     "      Input Current unavail.\n      Temperature 2 unavail.\n      Temperature 1 unavail.\n"
     "      Output Voltage unavail.\n      Output Current unavail.\n", "TEN_BIT_TEL_AVAIL"},
    {"telemetry offered, revision 0", false, 4, 0, 0, 0x3C,
     "[7:0] TEN_BIT_TEL_AVAIL(3Ch)\n      Mfg. Custom Telemetry unavail.\n      Input Voltage avail.\n"
     "      Input Current avail.\n      Temperature 2 avail.\n      Temperature 1 avail.\n"
     "      Output Voltage unavail.\n      Output Current unavail.\n", "TEN_BIT_TEL_AVAIL"},
    {"sixteen-bit offered", false, 5, 0, 1, 0x12, "[7:0] SIXTEEN_BIT_TEL_AVAIL(12h)\n", "SIXTEEN_BIT_TEL_AVAIL"},
    {"CRC, PSI, VID[8]", false, 6, 1, 0, 0x8D,
     "[7]   CRC_ENABLED(01h)\n      CRC is enabled\n[6:5] Reserved\n[4:2] PSI(3h)\n[1]   Reserved\n[0]   VID[8](1h)\n",
     "CRC_ENABLED;PSI;VID"},
    {"CRC off, value 0", false, 6, 0, 1, 0,
     "[7]   CRC_ENABLED(00h)\n      CRC is disabled\n[6:5] Reserved\n[4:2] PSI(0h)\n[1]   Reserved\n[0]   VID[8](0h)\n",
     "CRC_ENABLED;PSI;VID"},
    {"VID low bits", false, 7, 1, 0, 0x1FF, "[7:0] VID[7:0](FFh)\n", "VID"},
    {"slew and default, type 1", false, 8, 1, 0, 0x1D,
     "[7:6] Reserved\n[5:4] DEFAULT_SLEW_RATE(1h)\n      Default slew rate= 10 mV/us\n[3:0] VID_DEFAULT_VOLTAGE(Dh)\n"
     "      Default VID= 2.000 V(Type1)\n", "DEFAULT_SLEW_RATE;VID_DEFAULT_VOLTAGE"},
    {"slew and default, type 2", false, 8, 0, 1, 0x3F,
     "[7:6] Reserved\n[5:4] DEFAULT_SLEW_RATE(3h)\n      Default slew rate= 40 mV/us\n[3:0] VID_DEFAULT_VOLTAGE(Fh)\n"
     "      Default VID= 5.000 V(Type2)\n", "DEFAULT_SLEW_RATE;VID_DEFAULT_VOLTAGE"},
    {"default off", false, 8, 1, 1, 0x00,
     "[7:6] Reserved\n[5:4] DEFAULT_SLEW_RATE(0h)\n      Default slew rate= 2.5 mV/us\n[3:0] VID_DEFAULT_VOLTAGE(0h)\n"
     "      Default VID= OFF(Type2)\n", "DEFAULT_SLEW_RATE;VID_DEFAULT_VOLTAGE"},
    {"scales, revision 1 type 1", false, 9, 1, 0, 0xFF,
     "[7:6] V_IN_SCALE(3h)\n      64V Scale\n[5:3] I_OUT_SCALE(7h)\n      2048A Scale\n[2:0] I_IN_SCALE(7h)\n"
     "      256A Scale\n", "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE"},
    {"scales, revision 0 type 1", false, 9, 0, 0, 0x91,
     "[7:6] V_IN_SCALE(2h)\n      Scale 2\n[5:3] I_OUT_SCALE(2h)\n      Scale 2\n[2:0] I_IN_SCALE(1h)\n"
     "      Scale 1\n", "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE"},
    {"scales, revision 1 type 2", false, 9, 1, 1, 0x5A,
     "[7:6] V_IN_SCALE(1h)\n      Custom Scale(1)\n[5:3] I_OUT_SCALE(3h)\n      Reserved\n[2:0] I_IN_SCALE(2h)\n"
     "      8A Scale\n", "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE"},
    {"scales, type 2 scale 2 and customs", false, 9, 0, 1, 0x10,
     "[7:6] V_IN_SCALE(0h)\n      Custom Scale(0)\n[5:3] I_OUT_SCALE(2h)\n      Scale 2\n[2:0] I_IN_SCALE(0h)\n"
     "      Custom Scale(0)\n", "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE"},
    {"max vout, type 1", false, 10, 1, 0, 0x50, "[7:0] MAX_VOUT_SUPPORTED(50h)\n      Max Vout=1600 mV\n",
     "MAX_VOUT_SUPPORTED"},
    {"max vout, type 2", false, 10, 0, 1, 0x50, "[7:0] MAX_VOUT_SUPPORTED(50h)\n      Max Vout=3200 mV\n",
     "MAX_VOUT_SUPPORTED"},
    {"min vout", false, 11, 1, 1, 0x3C, "[7:0] MIN_VOUT_SUPPORTED(3Ch)\n      Min Vout=300 mV\n", "MIN_VOUT_SUPPORTED"},
    {"system power scale", false, 12, 1, 0, 0x0B, "[2:0] P_SYS_SCALE(03h)\n128W Scale", "P_SYS_SCALE"},
    {"system power custom scale", false, 12, 1, 0, 0x00, "[2:0] P_SYS_SCALE(00h)\nCustom Scale (0)", "P_SYS_SCALE"},
    {"system power scale, type 2", false, 12, 1, 1, 0x03, nullptr, "P_SYS_SCALE"},
    {"fault status, type 1", false, 16, 0, 0, 0x35,
     "[7:0] FAULT_STATUS(35h)\n      VRHOT=1\n      OCP_WARN=1\n      OTP=0\n      UVP=1\n      OVP=0\n      OCP=1\n",
     "FAULT_STATUS"},
    {"fault status, type 2", false, 16, 1, 1, 0x12,
     "[7:0] FAULT_STATUS(12h)\n      VRHOT=0\n      Reserved=1\n      OTP=0\n      UVP=0\n      OVP=1\n      OCP=0\n",
     "FAULT_STATUS"},
    {"NACK status", false, 17, 1, 0, 0x21,
     "[7:0] NACK_STATUS(21h)\n      NACK: Communication Error:\n          Command before ACK= 1\n"
     "      NACK:Communication Error:\n          Framing Error= 0\n      NACK:Communication Error:\n"
     "          CRC Error= 0\n      NACK:Invalid Command:\n          Undefined Register Command= 0\n"
     "      NACK:Invalid Command:\n          Undefined Payload= 0\n      NACK:Invalid Command:\n"
     "          Not Executed/Not Supported= 1\n", "NACK_STATUS"},
    {"slew rates, type 1", false, 32, 1, 0, 0xB3,
     "[7:5] DECAY_CONDITIONS(5h)\n      Decay in PSI0, PSI1, PSI2=1\n      Decay in PSI3, PSI4=0\n      Decay in PSI6=1\n"
     "[4]   DOWN_SLEW_RATE(1h)\n      Negative slew rate=1/4 Positive slew rate\n[3:0] UP_SLEW_RATE(3h)\n"
     "      Slew rate= 10.0 mV/us\n", "DECAY_CONDITIONS;DOWN_SLEW_RATE;UP_SLEW_RATE"},
    {"slew rates, type 2", false, 32, 0, 1, 0x40,
     "[7:5] DECAY_CONDITIONS(2h)\n      Decay in PSI0=0\n      Decay in PSI3=1\n      Decay in PSI6=0\n"
     "[4]   DOWN_SLEW_RATE(0h)\n      Negative slew rate=Positive slew rate\n[3:0] UP_SLEW_RATE(0h)\n"
     "      Slew rate= 2.5 mV/us\n", "DECAY_CONDITIONS;DOWN_SLEW_RATE;UP_SLEW_RATE"},
    {"load line, type 1", false, 33, 1, 0, 0x0A, "[4:0] LL_ADJUST(0Ah)\n      Load-line=10\n", "LL_ADJUST"},
    {"load line, type 2", false, 33, 1, 1, 0x0A, nullptr, "LL_ADJUST"},
    {"offset, type 1", false, 34, 0, 0, 1, "[7:0] VOUT_OFFSET(01h)\n      Offset=-245 mV\n", "VOUT_OFFSET"},
    {"offset, type 2", false, 34, 1, 1, 0x20, "[7:0] VOUT_OFFSET(20h)\n      Offset=140 mV\n", "VOUT_OFFSET"},
    {"VID max disabled", false, 35, 1, 0, 0, "[7:0] VID_MAX(00h)\n      Maximum VID disabled\n", "VID_MAX"},
    {"VID max, type 1", false, 35, 1, 0, 0x64, "[7:0] VID_MAX(64h)\n      Maximum VID=1250 mV\n", "VID_MAX"},
    {"VID min, type 2", false, 36, 0, 1, 0x14, "[7:0] VID_MIN(14h)\n      Minimum VID=900 mV\n", "VID_MIN"},
    {"VID min disabled", false, 36, 0, 1, 0, "[7:0] VID_MIN(00h)\n      Minimum VID disabled\n", "VID_MIN"},
    {"telemetry enabled", false, 37, 1, 0, 0x41,
     "[7:0] TEN_BIT_TEL_EN(41h)\n      System Power enabled\n      Input Voltage disabled\n      Input Current disabled\n"
     "      Temperature 2 disabled\n      Temperature 1 disabled\n      Output Voltage disabled\n"
     "      Output Current enabled\n", "TEN_BIT_TEL_EN"},
    {"sixteen-bit enabled", false, 38, 1, 1, 0x01, "[7:0] SIXTEEN_BIT_TEL_EN(01h)\n", "SIXTEEN_BIT_LEN_EN"},
    {"OCP threshold on 128 A", false, 39, 1, 1, 0x40, "[7:0] OCP_THRESH(40h)\n      OCP Threshold= 63.93750000 A\n",
     "OCP_THRESH", 0, 128, 3},
    {"OCP threshold, scale never set", false, 39, 0, 0, 0x40, "[7:0] OCP_THRESH(40h)\n      OCP Threshold= 0.00000000 A\n",
     "OCP_THRESH"},
    {"OCP threshold disabled", false, 39, 1, 0, 0, "[7:0] OCP_THRESH(00h)\n      Over current protection disabled\n",
     "OCP_THRESH", 0, 128, 3},
    {"OCP threshold out of scale", false, 39, 1, 0, 0x10, "[7:0] OCP_THRESH(10h)\n      Out of Scale\n", "OCP_THRESH",
     0, 0, -1},
    {"OCP warning, type 1", false, 40, 1, 0, 0x80,
     "[7:0] OCP_WARN_THRESH(80h)\n      OCP Warning Threshold= 127.87500000 A\n", "OCP_WARN_THRESH", 0, 128, 3},
    {"OCP warning disabled", false, 40, 0, 0, 0, "[7:0] OCP_WARN_THRESH(00h)\n      Over current warning disabled\n",
     "OCP_WARN_THRESH"},
    {"OCP warning, type 2", false, 40, 1, 1, 0x80, nullptr, "OCP_WARN_THRESH"},
    {"OCP pulse and delay", false, 41, 1, 0, 0xFB,
     "[7:3] OCP_WARN_MIN_PULSE(0Fh)\n      Minimum pulse=7500 ns\n[2:0] OCP_WARN_MIN_PULSE(3h)\n"
     "      Fault delay=15 us\n", "OCP_WARN_MIN_PULSE"},
    {"OCP instantaneous", false, 41, 0, 1, 0x08,
     "[7:3] OCP_WARN_MIN_PULSE(01h)\n      Minimum pulse=500 ns\n[2:0] OCP_WARN_MIN_PULSE(0h)\n"
     "      Instantaneous fault\n", "OCP_WARN_MIN_PULSE"},
    {"VRHOT threshold", false, 42, 1, 0, 0x8C, "[7:0] VRHOT_THRESH(8Ch)\n      VRHOT Threshold=100 degrees Celsius\n",
     "VRHOT_THRESH"},
    {"VRHOT disabled", false, 42, 1, 1, 0, "[7:0] VRHOT_THRESH(00h)\nVRHOT Threshold disabled", "VRHOT_THRESH"},
    {"OTP threshold", false, 43, 0, 1, 0x14, "[7:0] OTP_THRESH(14h)\n      OTP Threshold=-20 degrees Celsius\n",
     "OTP_THRESH"},
    {"OTP disabled", false, 43, 0, 0, 0, "[7:0] OTP_THRESH(00h)\nOTP Threshold disabled", "OTP_THRESH"},
    {"OVP and UVP, type 1", false, 44, 1, 0, 0x66,
     "[7]   OVP_REF(0h)\n      Reference = VID\n[6:4] OVP_DELTA(6h)\n      OVP Delta=350 mV\n[3]   UVP_REF(0h)\n"
     "      Reference = VID\n[2:0] UVP_DELTA(6h)\n      UVP Delta=350 mV\n", "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA"},
    {"OVP and UVP disabled, type 2", false, 44, 1, 1, 0x88,
     "[7]   OVP_REF(1h)\n      Reference = VID_MAX\n[6:4] OVP_DELTA(0h)\n      OVP Delta disabled\n[3]   UVP_REF(0h)\n"
     "      Reference = VID\n[2:0] UVP_DELTA(0h)\nUVP Deltad disabled", "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA"},
    {"UVP disabled, type 1", false, 44, 0, 0, 0x10,
     "[7]   OVP_REF(0h)\n      Reference = VID\n[6:4] OVP_DELTA(1h)\n      OVP Delta=100 mV\n[3]   UVP_REF(0h)\n"
     "      Reference = VID\n[2:0] UVP_DELTA(0h)\nUVP Delta disabled", "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA"},
    {"phase shedding, type 1", false, 45, 0, 0, 0x42,
     "[7:4] PHASE_SHED_1(4h)\n      Active number of phases when in PSI1=4\n[3:0] PHASE_SHED_2(2h)\n"
     "      Active number of phases when in PSI2=2\n", "PHASE_SHED_1;PHASE_SHED_2"},
    {"phase shedding, type 2", false, 45, 1, 1, 0x42, nullptr, "PHASE_SHED_1;PHASE_SHED_2"},
    {"input warning, revision 1", false, 46, 1, 0, 0x20,
     "[7:0] I_IN_WARN_THRESH(20h)\n      Input current Warning Threshold= 3.99609375 A\n", "I_IN_WARN_THRESH", 0, 16, 6},
    {"input warning disabled", false, 46, 1, 0, 0, "[7:0] I_IN_WARN_THRESH(00h)\n      Input current warning disabled\n",
     "I_IN_WARN_THRESH"},
    {"input warning, type 2", false, 46, 1, 1, 0x20, nullptr, "I_IN_WARN_THRESH"},
    {"debug enables", false, 64, 0, 0, 0x45,
     "[7:0] DEBUG_ENABLED(45h)\n      Extend timeout clock by factor of 1024 enabled\n"
     "      Overwrite Temp 1 telemetry disabled\n      Overwrite output voltage telemetry disabled\n"
     "      Overwrite output current telemetry disabled\n      Manually control PWRGD enabled\n"
     "      Manually control VRHOT disabled\n      Manually control OCP_WARN enabled\n", "DEBUG_ENABLED"},
    {"temperature override", false, 65, 1, 1, 0x3F, "[7:0] DEBUG_TEMP1_OVERRIDE(3Fh)\n      Data Payload for TEMP1\n",
     "DEBUG_TEMP1_OVERRIDE"},
    {"vout override high", false, 66, 1, 0, 0x81,
     "[7:0] DEBUG_VOUT_OVERRIDE(81h)\n      Data Payload for VOUT_TELEMETRY[9:2]\n", "DEBUG_VOUT_OVERRIDE"},
    {"vout override low", false, 67, 0, 0, 0xFF,
     "[1:0] DEBUG_VOUT_OVERRIDE(03h)\n      Data Payload for VOUT_TELEMETRY[1:0]\n", "DEBUG_VOUT_OVERRIDE"},
    {"iout override high", false, 68, 1, 1, 0x02,
     "[7:0] DEBUG_IOUT_OVERRIDE(02h)\n      Data Payload for IOUT_TELEMETRY[9:2]\n", "DEBUG_IOUT_OVERRIDE"},
    {"iout override low", false, 69, 1, 0, 0x06,
     "[1:0] DEBUG_IOUT_OVERRIDE(02h)\n      Data Payload for IOUT_TELEMETRY[1:0]\n", "DEBUG_IOUT_OVERRIDE"},
    {"output override", false, 70, 0, 1, 0x0E, "[2:0] DEBUG_OUTPUT_OVERRIDE(06h)\n", "DEBUG_OUTPUT_OVERRIDE"},
    {"general purpose 0", false, 80, 1, 0, 0xC3, "[7:0] GEN_PURPOSE_0(C3h)\n", "GEN_PURPOSE_0"},
    {"general purpose 7", false, 87, 0, 1, 0x01, "[7:0] GEN_PURPOSE_7(01h)\n", "GEN_PURPOSE_7"},
    {"output current on 32 A", true, 0, 1, 0, 0x200, "[9:0] Output Current(200h)\n      16.00000 A\n", "Output Current", 0,
     32, 5},
    {"output current, scale never set", true, 0, 0, 1, 0x155, "[9:0] Output Current(155h)\n      0 A\n", "Output Current"},
    {"output current out of scale", true, 0, 1, 0, 0x155, "[9:0] Output Current(155h)\n      Out of Scale\n",
     "Output Current", 0, 0, -1},
    {"output voltage, type 1", true, 1, 1, 0, 0x0F0, "[9:0] Output Voltage(0F0h)\n      1.200 V\n", "Output Voltage"},
    {"output voltage, type 2", true, 1, 0, 1, 0x0F0, "[9:0] Output Voltage(0F0h)\n      2.400 V\n", "Output Voltage"},
    {"temperature 1 at -40, type 1", true, 2, 1, 0, 0x300,
     "[9]   VR_HOT(1h)\n[8]   OC_WARN(1h)\n[7:0] Temperature(00h)\n      -40 degrees Celsius\n",
     "VR_HOT;OC_WARN;Temperature"},
    {"temperature 1, type 2", true, 2, 0, 1, 0x17D,
     "[9]   VR_HOT(0h)\n[8]   Reserved\n[7:0] Temperature(7Dh)\n      85 degrees Celsius\n", "VR_HOT;OC_WARN;Temperature"},
    {"temperature 2", true, 3, 1, 1, 0x341, "[9:8] Reserved\n[7:0] Temperature(41h)\n      25 degrees Celsius\n",
     "Temperature"},
    {"input current on 4 A", true, 4, 1, 1, 0x100, "[9:0] Input Current(100h)\n      1.00000000 A\n", "Input Current", 0,
     4, 8},
    {"input voltage on 32 to 64 V", true, 5, 0, 0, 0x3FF, "[9:0] Input Voltage(3FFh)\n      63.96875 V\n",
     "Input Voltage", 32, 64, 5},
    {"system power, revision 1 type 1", true, 6, 1, 0, 0x080, "[9:0] System Power(080h)\n      256 W\n", "System Power",
     0, 2048, 0},
    {"system power, type 2", true, 6, 1, 1, 0x080, nullptr, nullptr},
    {"revision 0 has no system power register", true, 6, 0, 0, 0x080, nullptr, "Reserved"},
    {"telemetry 7", true, 7, 1, 0, 0x080, nullptr, "Reserved"},
};

// Runs the table: each row gets a fresh object, so no value or scale leaks from one row into the
// next.
TEST(DUZ3RegisterTexts, EveryRegisterForBothTypesAndRevisions)
{
    for (const TextCase &c : kCases) {
        auto r = c.telemetry ? DUZ3MakeTelemetryRegister(c.address, c.revision, c.type, c.value)
                             : DUZ3MakeRegister(c.address, c.revision, c.type, c.value);
        // Stops the test here, because the object is dereferenced right below.
        ASSERT_NE(r, nullptr) << c.name;
        // Rows without a scale keep the zeros of a new object, which is what the "scale never set"
        // rows check: their currents read 0 whatever the value.
        if (c.decimals != kNoScale)
            r->SetScale(c.scaleMin, c.scaleMax, c.decimals);
        bool ok = false;
        const std::string field = fieldOf(*r, &ok);
        // Checks whether there is a text apart from what it says, so a row that expects none fails
        // as soon as one appears.
        EXPECT_EQ(ok, c.field != nullptr) << c.name;
        // A null pointer must not reach the comparison, which would build a string from it.
        if (c.field) {
            EXPECT_EQ(field, c.field) << c.name;
        }
        // Uses ok again; the result for the field text has been checked by now.
        const std::string title = nameOf(*r, &ok);
        EXPECT_EQ(ok, c.title != nullptr) << c.name;
        if (c.title) {
            EXPECT_EQ(title, c.title) << c.name;
        }
    }
    // The classes of revision 1 only, built for revision 0 themselves, have no texts either.
    char out[1024];
    // The factories put a default object in these places for revision 0, so the classes have to be
    // constructed directly to reach this case. The arguments are revision, type and value. Type 0
    // is the one for which revision 1 does have both texts, so the refusal comes from the revision
    // alone.
    EXPECT_FALSE(Register12(0, 0, 3).GetName(out, sizeof out, nullptr));
    EXPECT_FALSE(Register12(0, 0, 3).GetFieldText(out, sizeof out, nullptr));
    EXPECT_FALSE(Register46(0, 0, 3).GetName(out, sizeof out, nullptr));
    EXPECT_FALSE(Register46(0, 0, 3).GetFieldText(out, sizeof out, nullptr));
    EXPECT_FALSE(TelemetryRegister06(0, 0, 3).GetName(out, sizeof out, nullptr));
    EXPECT_FALSE(TelemetryRegister06(0, 0, 3).GetFieldText(out, sizeof out, nullptr));
}

// Every class in every combination: each text fits the buffers the callers pass, and no line
// is longer than 63 characters.
TEST(DUZ3RegisterTexts, EveryTextFitsItsBuffers)
{
    // One counter covers both factories: 0 to 255 are register addresses and 256 to 263 become
    // telemetry indexes 0 to 7. The values are zero, which many registers describe differently,
    // two alternating bit patterns, all eight bits, and all ten bits of a telemetry value.
    for (unsigned a = 0; a < 256 + 8; ++a)
        for (int revision = 0; revision < 2; ++revision)
            for (int type = 0; type < 2; ++type)
                for (int value : {0, 0x55, 0xAA, 0xFF, 0x3FF}) {
                    auto r = a < 256 ? DUZ3MakeRegister(a, revision, type, value)
                                     : DUZ3MakeTelemetryRegister(a - 256, revision, type, value);
                    // A range with a four-digit limit and five decimals makes the scaled value
                    // lines long, which is the case the line limit has to withstand.
                    r->SetScale(512.0, 1024.0, 5);
                    char out[1024];
                    int length = 0;
                    if (r->GetFieldText(out, sizeof out, &length)) {
                        // Walks the text line by line; start is the first character of the current
                        // line.
                        size_t start = 0;
                        const std::string text(out);
                        while (start < text.size()) {
                            // The last line may have no newline, as in "[2:0]
                            // P_SYS_SCALE(03h)\n128W Scale". The search then returns npos, and the
                            // minimum turns it into the end of the text.
                            const size_t end = std::min(text.find('\n', start), text.size());
                            // The difference leaves out the newline, so the limit applies to the
                            // visible characters.
                            EXPECT_LE(end - start, 63u) << a << " " << text;
                            // Steps over the newline. After a last line without one, start ends up
                            // one past the size, which also ends the loop.
                            start = end + 1;
                        }
                    }
                    char name[64];
                    if (r->GetName(name, sizeof name, &length)) {
                        EXPECT_LT(length, 64);
                    }
                }
    // The first number past each range gives null instead of a default object, unlike an
    // unassigned address inside the range.
    EXPECT_EQ(DUZ3MakeRegister(256, 1, 0, 0), nullptr);
    EXPECT_EQ(DUZ3MakeTelemetryRegister(8, 1, 0, 0), nullptr);
}

// Pins down both sides of the capacity limit for each text, and that a refused call leaves the
// caller's buffer and length as they were.
TEST(DUZ3RegisterTexts, CopyContract)
{
    auto r = DUZ3MakeRegister(3, 1, 0, 0xA7);   // "[7:0] MODEL_ID(A7h)\n": 20 characters
    char out[32];
    // A fill that cannot be mistaken for the text, which begins with "[", shows whether a refused
    // call wrote something.
    std::memset(out, '#', sizeof out);
    int length = -1;
    EXPECT_FALSE(r->GetFieldText(out, 20, &length));   // the terminator does not fit
    // Neither output may change on a refusal: a caller may keep showing what it had before.
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(length, -1);
    // One byte more than the text is the smallest capacity that works, and the length reported
    // does not count the terminator.
    EXPECT_TRUE(r->GetFieldText(out, 21, &length));
    EXPECT_EQ(length, 20);
    EXPECT_STREQ(out, "[7:0] MODEL_ID(A7h)\n");
    EXPECT_FALSE(r->GetName(out, 8, &length));   // "MODEL_ID" is 8 characters
    // Nine bytes hold the eight characters and the terminator; the null length must be accepted.
    EXPECT_TRUE(r->GetName(out, 9, nullptr));
    // A null buffer is refused even though the stated capacity would be large enough.
    EXPECT_FALSE(r->GetFieldText(nullptr, 100, &length));
}

// ---- the register set ----------------------------------------------------------------------------

TEST(DUZ3RegisterSet, ObjectsAndInitialValues)
{
    // A set that has only been constructed has empty slots, so lookups inside the range give null
    // until Init has run.
    DUZ3VRRegisters set;
    EXPECT_EQ(set.GetRegister(1), nullptr);   // before Init
    // The arguments are index, type and revision. This set has revision 1, and the one named old
    // below has revision 0, so that both layouts can be compared address by address.
    set.Init(5, 0, 1);
    EXPECT_EQ(set.Index(), 5);
    EXPECT_EQ(set.PowerState(), 0);
    EXPECT_EQ(set.VID(), 0);
    // Expected class of an address in each revision. The members are references because type_info
    // cannot be copied; the objects they refer to last until the program ends.
    struct Place
    {
        unsigned address;
        const std::type_info &revision1;
        const std::type_info &revision0;
    };
    // The addresses sit at the edges of the described blocks and in the gaps between them, such as
    // 12 and 13, 46 and 47, or 87 and 88. Only 12 and 46 differ between the revisions.
    const Place places[] = {{0, typeid(RegisterDefault), typeid(RegisterDefault)},
                            {1, typeid(Register01), typeid(Register01)},
                            {12, typeid(Register12), typeid(RegisterDefault)},
                            {13, typeid(RegisterDefault), typeid(RegisterDefault)},
                            {17, typeid(Register17), typeid(Register17)},
                            {31, typeid(RegisterDefault), typeid(RegisterDefault)},
                            {46, typeid(Register46), typeid(RegisterDefault)},
                            {47, typeid(RegisterDefault), typeid(RegisterDefault)},
                            {70, typeid(Register70), typeid(Register70)},
                            {79, typeid(RegisterDefault), typeid(RegisterDefault)},
                            {87, typeid(Register87), typeid(Register87)},
                            {88, typeid(RegisterDefault), typeid(RegisterDefault)},
                            {255, typeid(RegisterDefault), typeid(RegisterDefault)}};
    DUZ3VRRegisters old;
    old.Init(5, 0, 0);
    for (const Place &p : places) {
        // On a dereferenced pointer to a polymorphic class typeid gives the class of the object
        // itself, not of the base. An empty slot would throw bad_typeid here.
        EXPECT_EQ(typeid(*set.GetRegister(p.address)), p.revision1) << p.address;
        EXPECT_EQ(typeid(*old.GetRegister(p.address)), p.revision0) << p.address;
    }
    // Telemetry index 6 is described in revision 1 only, while 7 falls to the default object there
    // as well.
    EXPECT_EQ(typeid(*set.GetTelemetryRegister(6)), typeid(TelemetryRegister06));
    EXPECT_EQ(typeid(*old.GetTelemetryRegister(6)), typeid(RegisterDefault));
    EXPECT_EQ(typeid(*set.GetTelemetryRegister(7)), typeid(RegisterDefault));
    // Past the end the lookup has to return null and must not read beyond the arrays.
    EXPECT_EQ(set.GetRegister(256), nullptr);
    EXPECT_EQ(set.GetTelemetryRegister(8), nullptr);
    // Reads every address, so a slot left empty by Init would show up here as well as a wrong
    // start value.
    for (unsigned a = 0; a < 256; ++a) {
        // The table of start values is written out a second time on purpose: a change in the
        // register set has to be made here too before the test passes.
        const int expected = a == 33 ? 0x0A : a == 42 ? 0x8C : a == 43 ? 0xA5 : a == 44 ? 0x66 : a == 45 ? 0x11 : 0;
        EXPECT_EQ(set.GetRegister(a)->Value(), expected) << a;
    }
}

// Each object holds its own copy of the type, so a new type on the set must be passed on to all of
// them; otherwise texts would follow the old type.
TEST(DUZ3RegisterSet, TypeReachesEveryObject)
{
    DUZ3VRRegisters set;
    set.Init(1, 0, 1);
    // Init used type 0, so this is a real change and the checks below cannot pass on the values
    // from construction.
    set.SetType(1);
    for (unsigned a = 0; a < 256; ++a)
        EXPECT_EQ(set.GetRegister(a)->Type(), 1) << a;
    // The telemetry objects are in an array of their own and need their own check.
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(set.GetTelemetryRegister(i)->Type(), 1) << i;
    char out[1024];
    EXPECT_FALSE(set.GetRegister(33)->GetFieldText(out, sizeof out, nullptr));   // Type1 only
    // The refused call above left the buffer uninitialised, so the comparison may only run when
    // this call has succeeded.
    ASSERT_TRUE(set.GetRegister(34)->GetFieldText(out, sizeof out, nullptr));
    // The value is still 0, and the second type counts from -500 mV in steps of 20. Type 0 counts
    // from -250 mV, so the text shows that the new type is really used.
    EXPECT_STREQ(out, "[7:0] VOUT_OFFSET(00h)\n      Offset=-500 mV\n");
}

// Goes from revision 1 to 0 and back. The way there must change the texts but not the data, and
// the way back must show that nothing was lost in between.
TEST(DUZ3RegisterSet, RevisionChangeRebuildsAndKeepsValues)
{
    DUZ3VRRegisters set;
    set.Init(2, 0, 1);
    // Register 12 has no class in revision 0, so its value has to wait in a default object until
    // revision 1 returns.
    set.GetRegister(12)->SetValue(3);
    // Maker code 14 reads differently in the two revisions, which makes the change visible in the
    // text while the value stays the same.
    set.GetRegister(2)->SetValue(0x0E);
    set.GetRegister(39)->SetValue(0x40);
    // The scale is stored beside the value and has to be carried over separately; a threshold
    // register shows the loss of either one.
    set.GetRegister(39)->SetScale(0.0, 128.0, 3);
    // Replaces all objects. The checks below look each register up again, as a pointer kept from
    // before this call would dangle.
    set.SetRevision(0);
    EXPECT_EQ(set.Revision(), 0);
    char out[1024];
    // The default object has no field text, although it still holds the value 3.
    EXPECT_FALSE(set.GetRegister(12)->GetFieldText(out, sizeof out, nullptr));
    // Passes when there is no name or when the name is "Reserved". The buffer is looked at only
    // after GetName has succeeded and filled it.
    EXPECT_FALSE(set.GetRegister(46)->GetName(out, sizeof out, nullptr) && std::string(out) != "Reserved");
    EXPECT_FALSE(set.GetTelemetryRegister(6)->GetFieldText(out, sizeof out, nullptr));
    ASSERT_TRUE(set.GetRegister(2)->GetFieldText(out, sizeof out, nullptr));
    EXPECT_NE(std::string(out).find("Undefined MFG_ID"), std::string::npos);
    ASSERT_TRUE(set.GetRegister(39)->GetFieldText(out, sizeof out, nullptr));
    // 0x40 on a 128 A scale gives 64 * 1023 / 1024 = 63.9375 A. With the value kept and the scale
    // lost the line would read 0.00000000 A.
    EXPECT_STREQ(out, "[7:0] OCP_THRESH(40h)\n      OCP Threshold= 63.93750000 A\n");
    // This register was not written in the test, so it shows that a start value survives a rebuild
    // like a written one.
    EXPECT_EQ(set.GetRegister(44)->Value(), 0x66);
    // Builds the classes of revision 1 again from the objects of revision 0.
    set.SetRevision(1);
    ASSERT_TRUE(set.GetRegister(12)->GetFieldText(out, sizeof out, nullptr));
    // The 3 stored before the first change is back, now with its text, so the default object did
    // pass it on.
    EXPECT_STREQ(out, "[2:0] P_SYS_SCALE(03h)\n128W Scale");
    ASSERT_TRUE(set.GetRegister(2)->GetFieldText(out, sizeof out, nullptr));
    EXPECT_NE(std::string(out).find("Rivod and Omega"), std::string::npos);
}

// Covers both layouts of the power-state text and the ends of the VID range. One set serves all
// cases, because the texts are made from the current settings on each call.
TEST(DUZ3RegisterSet, PowerStateAndVidTexts)
{
    struct Case
    {
        // Here psi is the power-state indicator; the last two rows go one past its range and one
        // past the range of the type.
        int type, psi;
        // Has an effect only on names with a two-line form: indicator 6 keeps its single line even
        // when this is set.
        bool split;
        // Null means that the text must be refused. In the split layout the second line is padded
        // on the left to 25 characters, so the three such rows begin with no space, one space and
        // two spaces.
        const char *text;
    };
    const Case cases[] = {
        {0, 0, false, "Type 1\nPower State Indicator:0h\nFull Phase Count"},
        {0, 3, false, "Type 1\nPower State Indicator:3h\nSingle Phase Operation Active Diode Emulation"},
        {1, 3, false, "Type 2\nPower State Indicator:3h\nSingle Phase Operation Active Dode Emulation"},
        {1, 7, false, "Type 2\nPower State Indicator:7h\nNot Supported"},
        {0, 4, true, "Type 1\nPower State Indicator:4h\nSingle Phase Operation\n+ Passive Diode Emulation"},
        {0, 7, true, "Type 1\nPower State Indicator:7h\nAutomated Phase Shedding\n + Active Diode Emulation"},
        {1, 3, true, "Type 2\nPower State Indicator:3h\nSingle Phase Operation\n  + Active Dode Emulation"},
        {0, 6, true, "Type 1\nPower State Indicator:6h\nPower down to 0 V"},
        {0, 8, false, nullptr},
        {2, 0, false, nullptr},
    };
    DUZ3VRRegisters set;
    set.Init(0, 0, 1);
    for (const Case &c : cases) {
        // All three settings are written for every case, as the set still holds those of the case
        // before.
        set.SetType(c.type);
        set.SetPowerState(c.psi);
        set.SetSplitPowerStateText(c.split);
        // Cleared for every case, so the text of the case before cannot satisfy the comparison.
        char out[1024] = {};
        const bool ok = set.GetPowerStateText(out, sizeof out, nullptr);
        EXPECT_EQ(ok, c.text != nullptr) << c.type << " " << c.psi;
        if (c.text) {
            EXPECT_STREQ(out, c.text);
        }
    }
    set.SetType(0);
    char out[64];
    int length = 0;
    // The lowest code with a voltage: no steps are added, which leaves the 0.250 V base of type 0.
    set.SetVID(1);
    ASSERT_TRUE(set.GetVIDText(out, sizeof out, &length));
    EXPECT_STREQ(out, "Type1 VID:001h(0.250V)");
    // The highest code accepted, 511: with type 1 it gives 510 * 0.01 + 0.5 = 5.600 V. Only the
    // type is changed after it, and the stored code must still be there.
    set.SetVID(0x1FF);
    set.SetType(1);
    ASSERT_TRUE(set.GetVIDText(out, sizeof out, &length));
    EXPECT_STREQ(out, "Type2 VID:1FFh(5.600V)");
    // Code 0 reads OFF for this type too, and not one step below the base voltage.
    set.SetVID(0);
    ASSERT_TRUE(set.GetVIDText(out, sizeof out, &length));
    EXPECT_STREQ(out, "Type2 VID:000h(OFF)");
    EXPECT_FALSE(set.GetVIDText(out, 19, &length));   // 19 characters and no room for the terminator
    // The first code out of range. The type is still valid and the buffer is large enough, so the
    // refusal can only come from the code.
    set.SetVID(512);
    EXPECT_FALSE(set.GetVIDText(out, sizeof out, &length));
}

} // namespace
