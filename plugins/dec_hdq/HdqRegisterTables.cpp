/*
 * Turns a register address and its data bytes into report text for the numbered gauge models,
 * using constant tables. For models 0 to 3 HdqRegisterFormatter looks up the row, then hands the
 * data to format01 or format23, which join byte pairs into words and write them as numbers, flag
 * lists or subcommand names. Model 4 has only name lookups. Models 2 and 3 keep their last
 * completed word between calls, because it decides how the next read is shown, so bytes must be
 * formatted in the order they were transferred.
 */
#include "plugins/dec_hdq/HdqRegisterTables.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Hdq {

namespace {

// Consecutive addresses with equal rows, as ranges.
struct RegisterSpan {
    // Both bounds are inclusive. The two addresses of a word share one row, so the formatters tell
    // low byte from high byte by the parity of the address, not by the row.
    uint8_t first, last;
    // The byte count steers the formatting: 2 holds the text back until the odd address, and 1
    // lets format01 show the byte at once. In format23 a count of 0 or 1 gives no value text,
    // except for titles containing DeviceName.
    RegisterRow row;
};

// The spans cover 0x00 to 0x7F without a hole, so each masked address finds a row. CTRL and MODE
// have separate titles but both count 2 bytes, because the byte at 0x00 decides how the one at
// 0x01 is read.
constexpr RegisterSpan kModel0[] = {
    {0x00, 0x00, {"CTRL(%s)", 2, "N/A"}},       {0x01, 0x01, {"MODE(%s)", 2, "N/A"}},
    {0x02, 0x03, {"AR(%s)", 2, "3.57uV"}},      {0x04, 0x05, {"ARTTE(%s)", 2, "Minutes"}},
    {0x06, 0x07, {"TEMP(%s)", 2, "0.25K"}},     {0x08, 0x09, {"VOLT(%s)", 2, "mV"}},
    {0x0A, 0x0A, {"FLAGS(%s)", 1, "N/A"}},      {0x0B, 0x0B, {"RSOC(%s)", 1, "%"}},
    {0x0C, 0x0D, {"NAC(%s)", 2, "3.57uVh"}},    {0x0E, 0x0F, {"CACD(%s)", 2, "3.57uVh"}},
    {0x10, 0x11, {"CACT(%s)", 2, "3.57uVh"}},   {0x12, 0x13, {"LMD(%s)", 2, "3.57uVh"}},
    {0x14, 0x15, {"AI(%s)", 2, "3.57uV"}},      {0x16, 0x17, {"TTE(%s)", 2, "Minutes"}},
    {0x18, 0x19, {"TTF(%s)", 2, "Minutes"}},    {0x1A, 0x1B, {"SI(%s)", 2, "3.57uV"}},
    {0x1C, 0x1D, {"STTE(%s)", 2, "Minutes"}},   {0x1E, 0x1F, {"MLI(%s)", 2, "3.57uV"}},
    {0x20, 0x21, {"MLTTE(%s)", 2, "Minutes"}},  {0x22, 0x23, {"SAE(%s)", 2, "29.2uV2h"}},
    {0x24, 0x25, {"AP(%s)", 2, "29.2uV2"}},     {0x26, 0x27, {"TTECP(%s)", 2, "Minutes"}},
    {0x28, 0x29, {"CYCL(%s)", 2, "Cycles"}},    {0x2A, 0x2B, {"CYCT(%s)", 2, "Cycles"}},
    {0x2C, 0x2C, {"CSOC(%s)", 1, "%"}},         {0x2D, 0x6D, {"RESERVED(%s)", 1, "N/A"}},
    {0x6E, 0x6E, {"EE_EN(%s)", 1, "N/A"}},      {0x6F, 0x75, {"RESERVED(%s)", 1, "N/A"}},
    {0x76, 0x76, {"ILMD(%s)", 1, "914uVh"}},    {0x77, 0x77, {"SEDVF(%s)", 1, "N/A"}},
    {0x78, 0x78, {"SEDV1(%s)", 1, "N/A"}},      {0x79, 0x79, {"ISLC(%s)", 1, "7.14uV"}},
    {0x7A, 0x7A, {"DMFSD(%s)", 1, "N/A"}},      {0x7B, 0x7B, {"TAPER(%s)", 1, "228uV"}},
    {0x7C, 0x7C, {"PKCFG(%s)", 1, "N/A"}},      {0x7D, 0x7D, {"IMLC(%s)", 1, "457uV"}},
    {0x7E, 0x7E, {"DCOMP(%s)", 1, "N/A"}},      {0x7F, 0x7F, {"TCOMP(%s)", 1, "N/A"}},
};

// Also without holes from 0x00 to 0x7F. It differs from kModel0 in rows such as 0x0E to 0x13, and
// in 0x79 and 0x7D, which format01 shows as flags here but as decimal numbers for model 0. The
// RSVD rows count 1 byte, so each of their bytes is shown in hex by itself.
constexpr RegisterSpan kModel1[] = {
    {0x00, 0x00, {"CTRL(%s)", 2, "N/A"}},         {0x01, 0x01, {"MODE(%s)", 2, "N/A"}},
    {0x02, 0x03, {"AR(%s)", 2, "3.57uV"}},        {0x04, 0x05, {"ARTTE(%s)", 2, "Minutes"}},
    {0x06, 0x07, {"TEMP(%s)", 2, "0.25K"}},       {0x08, 0x09, {"VOLT(%s)", 2, "mV"}},
    {0x0A, 0x0A, {"FLAGS(%s)", 1, "N/A"}},        {0x0B, 0x0B, {"RSOC(%s)", 1, "%"}},
    {0x0C, 0x0D, {"NAC(%s)", 2, "3.57uVh"}},      {0x0E, 0x0F, {"LMD(%s)", 2, "3.57uVh"}},
    {0x10, 0x11, {"CAC(%s)", 2, "3.57uVh"}},      {0x12, 0x13, {"FCAC(%s)", 2, "3.57uVh"}},
    {0x14, 0x15, {"AI(%s)", 2, "3.57uV"}},        {0x16, 0x17, {"TTE(%s)", 2, "Minutes"}},
    {0x18, 0x19, {"TTF(%s)", 2, "Minutes"}},      {0x1A, 0x1B, {"SI(%s)", 2, "3.57uV"}},
    {0x1C, 0x1D, {"STTE(%s)", 2, "Minutes"}},     {0x1E, 0x1F, {"RSVD(%s)", 1, "N/A"}},
    {0x20, 0x21, {"CEDV(%s)", 2, "mV"}},          {0x22, 0x23, {"RSVD(%s)", 1, "N/A"}},
    {0x24, 0x25, {"RSVD(%s)", 1, "N/A"}},         {0x26, 0x27, {"TTECP(%s)", 2, "Minutes"}},
    {0x28, 0x29, {"CYCL(%s)", 2, "Cycles"}},      {0x2A, 0x2B, {"CYCT(%s)", 2, "Cycles"}},
    {0x2C, 0x2C, {"CSOC(%s)", 1, "%"}},           {0x2D, 0x6D, {"RESERVED(%s)", 1, "N/A"}},
    {0x6E, 0x6E, {"EE_EN(%s)", 1, "N/A"}},        {0x6F, 0x75, {"RESERVED(%s)", 1, "N/A"}},
    {0x76, 0x76, {"ILMD(%s)", 1, "914uVh"}},      {0x77, 0x77, {"SEDVF(%s)", 1, "N/A"}},
    {0x78, 0x78, {"SEDV1(%s)", 1, "N/A"}},        {0x79, 0x79, {"ISLC/EDVT(%s)", 1, "N/A"}},
    {0x7A, 0x7A, {"DMFSD(%s)", 1, "N/A"}},        {0x7B, 0x7B, {"TAPER(%s)", 1, "228uV"}},
    {0x7C, 0x7C, {"PKCFG(%s)", 1, "N/A"}},        {0x7D, 0x7D, {"GAF/DEDV(%s)", 1, "N/A"}},
    {0x7E, 0x7E, {"DCOMP(%s)", 1, "N/A"}},        {0x7F, 0x7F, {"TCOMP(%s)", 1, "N/A"}},
};

// Models 2 and 3 share their first rows; the tables end at 0x7E.
#define JX_HDQ_GAUGE_HEAD                                                                                      \
    {0x00, 0x01, {"Control(%s)", 2, "N/A"}}, {0x02, 0x03, {"AtRate(%s)", 2, "mA"}},                          \
        {0x04, 0x05, {"AtRateTimeToEmpty(%s)", 2, "Minutes"}}, {0x06, 0x07, {"Temperature(%s)", 2, "0.1K"}}, \
        {0x08, 0x09, {"Voltage(%s)", 2, "mV"}}, {0x0A, 0x0B, {"Flags(%s)", 2, "N/A"}},                       \
        {0x0C, 0x0D, {"NominalAvailableCapacity(%s)", 2, "mAh"}},                                            \
        {0x0E, 0x0F, {"FullAvailableCapacity(%s)", 2, "mAh"}},                                               \
        {0x10, 0x11, {"RemainingCapacity(%s)", 2, "mAh"}}, {0x12, 0x13, {"FullChargeCapacity(%s)", 2, "mAh"}}, \
        {0x14, 0x15, {"AverageCurrent(%s)", 2, "mA"}}, {0x16, 0x17, {"TimeToEmpty(%s)", 2, "Minutes"}},      \
        {0x18, 0x19, {"TimeToFull(%s)", 2, "Minutes"}}, {0x1A, 0x1B, {"StandbyCurrent(%s)", 2, "mA"}},       \
        {0x1C, 0x1D, {"StandbyTimeToEmpty(%s)", 2, "Minutes"}}, {0x1E, 0x1F, {"MaxLoadCurrent(%s)", 2, "mA"}}, \
        {0x20, 0x21, {"MaxLoadTimeToEmpty(%s)", 2, "Minutes"}}

// The Reserved rows with a count of 0 or 1 show a title but no value. Those with 2 show their word
// in hex when read, which format23 recognises by the word Reserved in the title, so renaming such
// a row changes its formatting. Address 0x7F has no row.
constexpr RegisterSpan kModel2[] = {
    JX_HDQ_GAUGE_HEAD,
    {0x22, 0x23, {"AvailableEnergy(%s)", 2, "mWhr"}},
    {0x24, 0x25, {"AveragePower(%s)", 2, "mW"}},
    {0x26, 0x27, {"TTEatConstantPower(%s)", 2, "Minutes"}},
    {0x28, 0x29, {"Reserved(%s)", 2, "N/A"}},
    {0x2A, 0x2B, {"CycleCount(%s)", 2, "Count"}},
    {0x2C, 0x2D, {"StateOfCharge(%s)", 2, "%"}},
    {0x2E, 0x2F, {"Reserved(%s)", 2, "N/A"}},
    {0x30, 0x33, {"Reserved(%s)", 0, "N/A"}},
    {0x34, 0x37, {"Reserved(%s)", 2, "N/A"}},
    {0x38, 0x39, {"Reserved(%s)", 1, "N/A"}},
    {0x3A, 0x3D, {"Reserved(%s)", 2, "N/A"}},
    {0x3E, 0x7D, {"Reserved(%s)", 1, "N/A"}},
    {0x7E, 0x7E, {"Reserved(%s)", 0, "N/A"}},
};

// The span 0x2E to 0x33 has an empty title on purpose of the lookup: a row is found, so the
// address text comes out empty, whereas an address with no row, here 0x7F, is shown as the bare
// address.
constexpr RegisterSpan kModel3[] = {
    JX_HDQ_GAUGE_HEAD,
    {0x22, 0x23, {"AvailableEnergy(%s)", 2, "10 mWhr"}},
    {0x24, 0x25, {"AveragePower(%s)", 2, "10 mW"}},
    {0x26, 0x27, {"TTEatConstantPower(%s)", 2, "Minutes"}},
    {0x28, 0x29, {"Reserved(%s)", 2, "N/A"}},
    {0x2A, 0x2B, {"CycleCount(%s)", 2, "Count"}},
    {0x2C, 0x2D, {"StateOfCharge(%s)", 2, "%"}},
    {0x2E, 0x33, {"", 0, ""}},
    {0x34, 0x39, {"Reserved(%s)", 1, "N/A"}},
    {0x3A, 0x3B, {"Reserved(%s)", 1, "N/A"}},
    {0x3C, 0x3D, {"DesignCapacity(%s)", 2, "mAh"}},
    {0x3E, 0x3E, {"DataFlashClass(%s)", 1, "N/A"}},
    {0x3F, 0x3F, {"DataFlashBlock(%s)", 1, "N/A"}},
    {0x40, 0x53, {"BlockData/Authenticate(%s)", 1, "N/A"}},
    {0x54, 0x54, {"BlockData/AuthenticateCheckSum(%s)", 1, "N/A"}},
    {0x55, 0x5F, {"BlockData(%s)", 1, "N/A"}},
    {0x60, 0x60, {"BlockDataCheckSum(%s)", 1, "N/A"}},
    {0x61, 0x61, {"BlockDataControl(%s)", 1, "N/A"}},
    {0x62, 0x62, {"DeviceNameLength(%s)", 1, "N/A"}},
    {0x63, 0x69, {"DeviceName(%s)", 1, "N/A"}},
    {0x6A, 0x7E, {"Reserved(%s)", 1, "N/A"}},
};
#undef JX_HDQ_GAUGE_HEAD

// The model 4 counterpart of RegisterSpan. It carries no byte count, and HdqRegisterFormatter does
// not use it; the rows are reached through Model4Register. The member names first and last must
// match those of RegisterSpan, because find is instantiated for both types.
struct NamedSpan {
    uint8_t first, last;
    NamedRegister reg;
};
// The spans run from 0x00 to 0x7F without a hole. Names here are finished text with no "%s" in
// them, so they must not be expected to take the address as the titles of the other models do.
constexpr NamedSpan kModel4[] = {
    {0x00, 0x01, {"Control()", ""}},
    {0x02, 0x03, {"AtRate()", "mA"}},
    {0x04, 0x05, {"UnfilteredSOC()", "%"}},
    {0x06, 0x07, {"Temperature()", "0.1K"}},
    {0x08, 0x09, {"Voltage()", "mV"}},
    {0x0A, 0x0B, {"Flags()", ""}},
    {0x0C, 0x0D, {"NomAvailableCapacity()", "mAh"}},
    {0x0E, 0x0F, {"FullAvailableCapacity()", "mAh"}},
    {0x10, 0x11, {"RemainingCapacity()", "mAh"}},
    {0x12, 0x13, {"FullChargeCapacity()", "mAh"}},
    {0x14, 0x15, {"AverageCurrent()", "mA"}},
    {0x16, 0x17, {"TimeToEmpty()", "min"}},
    {0x18, 0x19, {"FullChargeCapacityFiltered()", "mAh"}},
    {0x1A, 0x1B, {"SafetyStatus()", ""}},
    {0x1C, 0x1D, {"FullChargeCapacityUnfiltered()", "mAh"}},
    {0x1E, 0x1F, {"Imax()", "mA"}},
    {0x20, 0x21, {"RemainingCapacityUnfiltered()", "mAh"}},
    {0x22, 0x23, {"RemainingCapacityFiltered()", "mAh"}},
    {0x24, 0x25, {"BTPSOC1Set()", "mAh"}},
    {0x26, 0x27, {"BTPSOC1Clear()", "mAh"}},
    {0x28, 0x29, {"InternalTemperature()", "0.1K"}},
    {0x2A, 0x2B, {"CycleCount()", "Counts"}},
    {0x2C, 0x2D, {"StateofCharge()", "%"}},
    {0x2E, 0x2F, {"StateofHealth()", "%/num"}},
    {0x30, 0x31, {"ChargingVoltage()", "mV"}},
    {0x32, 0x33, {"ChargingCurrent()", "mA"}},
    {0x34, 0x35, {"PassedCharge()", "mAh"}},
    {0x36, 0x37, {"DOD0()", "Hex"}},
    {0x38, 0x39, {"SelfDischargeCurrent()", "mA"}},
    {0x3A, 0x3B, {"PackConfiguration()", "Hex"}},
    {0x3C, 0x3D, {"DesignCapacity()", "mAh"}},
    {0x3E, 0x3E, {"DataFlashClass()", ""}},
    {0x3F, 0x3F, {"DataFlashBlock()", ""}},
    {0x40, 0x53, {"BlockData()/Authenticate()", ""}},
    {0x54, 0x54, {"BlockData()/AuthenticateCheckSum()", ""}},
    {0x55, 0x5F, {"BlockData()", ""}},
    {0x60, 0x60, {"BlockDataCheckSum()", ""}},
    {0x61, 0x61, {"BlockDataControl()", ""}},
    {0x62, 0x63, {"DODatEOC()", ""}},
    {0x64, 0x65, {"Qstart()", "mAh"}},
    {0x66, 0x67, {"FastQmax()", "mAh"}},
    {0x68, 0x6C, {"Reserved", ""}},
    {0x6D, 0x6D, {"Unknown CMD", ""}},
    {0x6E, 0x73, {"Reserved", ""}},
    {0x74, 0x75, {"Unknown CMD", ""}},
    {0x76, 0x77, {"AveragePower()", "mW or cW"}},
    {0x78, 0x78, {"Unknown CMD", ""}},
    {0x79, 0x79, {"AN_COUNTER", ""}},
    {0x7A, 0x7A, {"AN_CURRENT_LSB", ""}},
    {0x7B, 0x7B, {"AN_CURRENT_MSB", ""}},
    {0x7C, 0x7C, {"AN_VCELL_LSB", ""}},
    {0x7D, 0x7D, {"AN_VCELL_MSB", ""}},
    {0x7E, 0x7E, {"AN_TEMP_LSB", ""}},
    {0x7F, 0x7F, {"AN_TEMP_MSB", ""}},
};

// The code is one byte wide, which is enough for the tables below, whose largest entry is 0x81.
// The tables are searched from the start, so their order is free, but a repeated code would show
// only its first name.
struct CodeName {
    uint8_t code;
    const char *name;
};
// The highest code is 0x41, and both SubcommandName and the write branch of format23 stop at that
// number. A larger code added here would stay hidden until both limits are raised.
constexpr CodeName kSubcommands2[] = {
    {0x00, "CONTROL_STATUS"}, {0x01, "DEVICE_TYPE"},     {0x02, "FW_VERSION"},      {0x03, "HW_VERSION"},
    {0x04, "DF_CHECKSUM"},    {0x05, "RESET_DATA"},      {0x06, "Reserved"},        {0x07, "PREV_MACWRITE"},
    {0x08, "CHEM_ID"},        {0x09, "BOARD_OFFSET"},    {0x0A, "CC_INT_OFFSET"},   {0x0B, "WRITE_CC_OFFSET"},
    {0x11, "SET_HIBERNATE"},  {0x12, "CLEAR_HIBERNATE"}, {0x20, "SEALED"},          {0x21, "IT_ENABLE"},
    {0x22, "IF_CHECKSUM"},    {0x40, "CAL_MODE"},        {0x41, "RESET"},
};
// Bound by the same 0x41 limits as kSubcommands2. The two differ in meaning as well as in length:
// 0x10, 0x13 and 0x14 are named only here, 0x09 to 0x0B and 0x22 only there.
constexpr CodeName kSubcommands3[] = {
    {0x00, "CONTROL_STATUS"}, {0x01, "DEVICE_TYPE"},    {0x02, "FW_VERSION"},      {0x03, "HW_VERSION"},
    {0x04, "DF_CHECKSUM"},    {0x05, "RESET_DATA"},     {0x06, "Reserved"},        {0x07, "PREV_MACWRITE"},
    {0x08, "CHEM_ID"},        {0x10, "SET_FULLSLEEP"},  {0x11, "SET_HIBERNATE"},   {0x12, "CLEAR_HIBERNATE"},
    {0x13, "SET_SHUTDOWN"},   {0x14, "CLEAR_SHUTDOWN"}, {0x20, "SEALED"},          {0x21, "IT_ENABLE"},
    {0x40, "CAL_MODE"},       {0x41, "RESET"},
};
// Codes go past 0x41 here, up to 0x81, so SubcommandName admits the whole byte range for model 4.
constexpr CodeName kSubcommands4[] = {
    {0x00, "CONTROL_STATUS"},     {0x01, "DEVICE_TYPE"},   {0x02, "FW_VERSION"},        {0x03, "HW_VERSION"},
    {0x05, "RESET_DATA"},         {0x07, "PREV_MACWRITE"}, {0x08, "CHEM_ID"},           {0x09, "BOARD_OFFSET"},
    {0x0A, "CC_OFFSET"},          {0x0C, "DF_VERSION"},    {0x10, "SET_FULLSLEEP"},     {0x13, "SET_SHUTDOWN"},
    {0x14, "CLEAR_SHUTDOWN"},     {0x15, "SET_HDQINTEN"},  {0x16, "CLEAR_HDQINTEN"},    {0x17, "STATIC_CHEM_CHKSUM"},
    {0x18, "ALL_DF_CHKSUM"},      {0x19, "STATIC_DF_CHKSUM"}, {0x1E, "SYNC_SMOOTH"},    {0x20, "SEALED"},
    {0x21, "IT_ENABLE"},          {0x23, "IMAX_INT_CLEAR"}, {0x2D, "CAL_ENABLE"},       {0x41, "RESET"},
    {0x7F, "EXIT_CAL"},           {0x80, "ENTER_CAL"},     {0x81, "OFFSET_CAL"},
};

// The mask is 16 bits wide because the status tables test a whole word, while the tables for
// models 0 and 1 test a single byte. Names bring their own closing slash, so flagList can append
// them without a separator.
struct Flag {
    uint16_t mask;
    const char *name;
};
// A view of one flag table that drops its length from the type, so a branch can choose among
// tables of different sizes. It does not own the rows; the tables it points to have static
// storage. A null pointer with count 0 is a valid empty list.
struct FlagTable {
    const Flag *rows;
    size_t count;
};
// The length is deduced from the array, so adding a row to a table needs no count changed
// elsewhere.
template <size_t N> constexpr FlagTable table(const Flag (&rows)[N]) { return {rows, N}; }

constexpr Flag kMode0A9[] = {{0x80, "Set GPIEN/"}, {0x40, "Set GPSTAT/"}, {0x20, "Set WRTNAC/"}, {0x10, "Set DONE/"},
                             {0x08, "Set PRST/"},  {0x04, "Set POR/"},    {0x02, "Set FRST/"},   {0x01, "Set SHIP/"}};
// Bits 0x08, 0x02 and 0x01 have no row: when set, they show only in the hex value that opens the
// list.
constexpr Flag kMode056[] = {{0x80, "Set GPIEN/"}, {0x40, "Set GPSTAT/"}, {0x20, "Set CEO/"}, {0x10, "Set CIO/"},
                             {0x04, "Set POR/"}};
constexpr Flag kMode1A9[] = {{0x80, "Set GPIEN/"}, {0x40, "Set GPSTAT/"}, {0x20, "Set WRTNAC/"}, {0x10, "Set DONE/"},
                             {0x08, "Set PRST/"},  {0x04, "Set INIT/"},   {0x02, "Set FRST/"},   {0x01, "Set SHIP/"}};
constexpr Flag kMode156[] = {{0x80, "Set GPIEN/"}, {0x40, "Set GPSTAT/"}, {0x20, "Set CEO/"},    {0x10, "Set CIO/"},
                             {0x08, "Set WNACCI/"}, {0x04, "Set INIT/"},  {0x02, "Set WRTCYC/"}, {0x01, "Set WRTLMD/"}};
constexpr Flag kFlags01[] = {{0x80, "Set CHGS/"}, {0x40, "Set NOACT/"}, {0x20, "Set IMIN/"}, {0x10, "Set CI/"},
                             {0x08, "Set CALIP/"}, {0x04, "Set VDQ/"},  {0x02, "Set EDV1/"}, {0x01, "Set EDVF/"}};
constexpr Flag kDmfsd[] = {{0x80, "Set DMF[3]/"}, {0x40, "Set DMF[2]/"}, {0x20, "Set DMF[1]/"}, {0x10, "Set DMF[0]/"},
                           {0x08, "Set SD[3]/"},  {0x04, "Set SD[2]/"},  {0x02, "Set SD[1]/"},  {0x01, "Set SD[0]/"}};
constexpr Flag kPkcfg[] = {{0x80, "Set GPIEN/"},   {0x40, "Set QV1/"},     {0x20, "Set QV0/"},   {0x10, "Set BOFF(2)/"},
                           {0x08, "Set BOFF(1)/"}, {0x04, "Set BOFF(0)/"}, {0x02, "Set DCFIX/"}, {0x01, "Set TCFIX/"}};
constexpr Flag kDcomp0[] = {{0x80, "Set DCGN[5]/"}, {0x40, "Set DCGN[4]/"}, {0x20, "Set DCGN[3]/"},
                            {0x10, "Set DCGN[2]/"}, {0x08, "Set DCGN[1]/"}, {0x04, "Set DCGN[0]/"},
                            {0x02, "Set DCOFF[1]/"}, {0x01, "Set DCOFF[0]/"}};
constexpr Flag kTcomp0[] = {{0x80, "Set TCGN[3]/"}, {0x40, "Set TCGN[2]/"}, {0x20, "Set TCGN[1]/"},
                            {0x10, "Set TCGN[0]/"}, {0x08, "Set TOFF[3]/"}, {0x04, "Set TOFF[2]/"},
                            {0x02, "Set TOFF[1]/"}, {0x01, "Set TOFF[0]/"}};
constexpr Flag kIslcEdvt[] = {{0x40, "Set ISLC[2]/"}, {0x20, "Set ISLC[1]/"}, {0x10, "Set ISLC[0]/"},
                              {0x08, "Set EDVT[3]/"}, {0x04, "Set EDVT[2]/"}, {0x02, "Set EDVT[1]/"},
                              {0x01, "Set EDVT[0]/"}};
// Model 1 divides this byte differently from model 0: five DCGN bits and three DCOFF bits, against
// six and two in kDcomp0. That is why 0x7E needs a table for each model.
constexpr Flag kDcomp1[] = {{0x80, "Set DCGN[4]/"}, {0x40, "Set DCGN[3]/"}, {0x20, "Set DCGN[2]/"},
                            {0x10, "Set DCGN[1]/"}, {0x08, "Set DCGN[0]/"}, {0x04, "Set DCOFF[2]/"},
                            {0x02, "Set DCOFF[1]/"}, {0x01, "Set DCOFF[0]/"}};
constexpr Flag kTcomp1[] = {{0x80, "Set TCGN[4]/"}, {0x40, "Set TCGN[3]/"}, {0x20, "Set TCGN[2]]/"},
                            {0x10, "Set TCGN[1]/"}, {0x08, "Set TCGN[0]/"}, {0x04, "Set TOFF[2]/"},
                            {0x02, "Set TOFF[1]/"}, {0x01, "Set TOFF[0]/"}};
constexpr Flag kStatus2[] = {{0x4000, "Set FAS/"},       {0x2000, "Set SS/"},    {0x1000, "Set CSV/"},
                             {0x0800, "Set CCA/"},       {0x0400, "Set BCA/"},   {0x0040, "Set HIBERNATE/"},
                             {0x0010, "Set SLEEP/"},     {0x0008, "Set LDMD/"},  {0x0004, "Set RUP_DIS/"},
                             {0x0002, "Set VOK/"},       {0x0001, "Set QEN/"}};
// Has three rows that kStatus2 lacks: 0x8000, 0x0080 and 0x0020. For model 2 those bits appear
// only in the leading hex value.
constexpr Flag kStatus3[] = {{0x8000, "Set SE/"},        {0x4000, "Set FAS/"},       {0x2000, "Set SS/"},
                             {0x1000, "Set CSV/"},       {0x0800, "Set CCA/"},       {0x0400, "Set BCA/"},
                             {0x0080, "Set SHUTDOWN/"},  {0x0040, "Set HIBERNATE/"}, {0x0020, "Set FULLSLEEP/"},
                             {0x0010, "Set SLEEP/"},     {0x0008, "Set LDMD/"},      {0x0004, "Set RUP_DIS/"},
                             {0x0002, "Set VOK/"},       {0x0001, "Set QEN/"}};

// A linear search in which the first matching span wins, so spans must not overlap. The result
// points into the constant table and stays valid for the whole run; it is null when no span holds
// the address.
template <typename Span, size_t N> const Span *find(const Span (&spans)[N], uint32_t address)
{
    for (const Span &s : spans)
        if (address >= s.first && address <= s.last)
            return &s;
    return nullptr;
}

template <size_t N> const char *nameOf(const CodeName (&names)[N], uint32_t code)
{
    for (const CodeName &c : names)
        if (c.code == code)
            return c.name;
    // An unknown code gives an empty string rather than null, so format23 can build a std::string
    // from the result without a test.
    return "";
}

void put(char *out, size_t size, const std::string &s)
{
    // The text goes in as an argument, not as the format, since units and titles can contain a
    // percent sign. Text that is too long is cut to size - 1 characters and still terminated.
    std::snprintf(out, size, "%s", s.c_str());
}

std::string hex(uint32_t v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%X", v);
    return t;
}
// The values passed here are at most 0xFFFF, so the conversion to int keeps them positive: the
// word 0xFFFF is shown as 65535.
std::string dec(uint32_t v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%d", int(v));
    return t;
}

// "%X/" of the value, then the name of every row whose bit is set; the number of names listed.
int flagList(std::string &out, uint32_t value, FlagTable flags)
{
    // With kFlags01 and the value 0x82 the result is "82/Set CHGS/Set EDV1/". The hex part has no
    // leading zeros, and an empty table leaves only that part, as in "82/".
    out = hex(value) + "/";
    int names = 0;
    for (size_t i = 0; i < flags.count; ++i)
        if (value & flags.rows[i].mask) {
            out += flags.rows[i].name;
            ++names;
        }
    return names;
}

// The title pattern with the address in its "%s".
std::string title(const char *pattern, uint32_t address, uint32_t radix)
{
    char a[64];
    FormatValue(0, address, radix, 8, a, sizeof a, nullptr);
    std::string t = pattern;
    // The pattern is filled by a text replacement, not by a printf call. A pattern without "%s",
    // such as the empty title in kModel3, is returned unchanged and the address is left out.
    const size_t at = t.find("%s");
    if (at != std::string::npos)
        t.replace(at, 2, a);
    return t;
}

// The last completed word of each model, read or written, indexed by model - 2. Writing subcommand
// 0 or 5 to Control leaves that number here, and the read that follows is decoded by it. The start
// value 0xFFFF matches neither, so a first read is shown in plain hex. It is shared by all callers
// in the process.
uint32_t g_lastValue[2] = {0xFFFF, 0xFFFF}; // models 2 and 3

// Formats one data byte for models 0 and 1. It returns false when the text is a flag list,
// whatever the number of names in it, and true otherwise. It sets *phase to kPhaseShown only when
// there is something to show.
bool format01(uint32_t model, uint32_t address, uint8_t previous, uint8_t data, const RegisterRow &row,
              std::string &text, int32_t *phase)
{
    if (row.bytes == 2 && (address & 1)) {
        *phase = kPhaseShown;
        // The low byte is transferred first and arrives as previous: 0x34 followed by 0x12 gives
        // 0x1234, shown as 4660. The caller must therefore pass the byte of the address just
        // below.
        const uint32_t v = previous + 256u * data;
        if (address == 0x01) {
            // The byte at 0x00 is the key that selects the meaning of the byte at 0x01. For model
            // 0, 0xA9 followed by 0x90 gives "90/Set GPIEN/Set DONE/". With another key the table
            // stays empty and only "90/" is written.
            FlagTable mode{nullptr, 0};
            if (model == 0 && previous == 0xA9)
                mode = table(kMode0A9);
            else if (model == 0 && previous == 0x56)
                mode = table(kMode056);
            else if (model == 1 && previous == 0xA9)
                mode = table(kMode1A9);
            else if (model == 1 && (previous == 0x56 || previous == 0xC5))
                mode = table(kMode156);
            flagList(text, data, mode);
            return false;
        }
        // Model 1 shows the word at 0x2A and 0x2B in hex, although model 0 shows the same address
        // in decimal.
        text = model == 1 && address == 0x2B ? hex(v) : dec(v);
        return true;
    }
    // What gets here with a count of 2 is the low byte of a word. The text stays empty and *phase
    // stays as it was, which tells the caller that the value is still incomplete.
    if (row.bytes != 1)
        return true;
    *phase = kPhaseShown;
    FlagTable list{nullptr, 0};
    switch (address) {
    case 0x0A: list = table(kFlags01); break;
    // These registers hold plain quantities, so they are shown in decimal and have no flag table.
    case 0x0B: case 0x2C: case 0x76: case 0x7B:
        text = dec(data);
        return true;
    case 0x79:
        if (model == 0) {
            text = dec(data);
            return true;
        }
        list = table(kIslcEdvt);
        break;
    case 0x7A: list = table(kDmfsd); break;
    case 0x7C: list = table(kPkcfg); break;
    case 0x7D:
        if (model == 0) {
            text = dec(data);
            return true;
        }
        list = table(kPkcfg);
        break;
    case 0x7E: list = model == 0 ? table(kDcomp0) : table(kDcomp1); break;
    case 0x7F: list = model == 0 ? table(kTcomp0) : table(kTcomp1); break;
    default:
        // Single bytes without a table, including the reserved ranges, are shown in hex.
        text = hex(data);
        return true;
    }
    flagList(text, data, list);
    return false;
}

// Formats one data byte for models 2 and 3. The model must be one of these two, because it indexes
// g_lastValue; HdqRegisterFormatter sees to that before the call. The direction matters here,
// unlike in format01: the same word is a subcommand when written and a reply when read.
bool format23(uint32_t model, uint8_t previous, uint8_t data, const RegisterRow &row, bool read, std::string &text,
              int32_t *phase, uint32_t address)
{
    uint32_t &last = g_lastValue[model - 2];
    // The unit doubles as a switch: "N/A" marks a word that is a code or a bit field, and other
    // units mark a quantity shown in decimal. Changing a unit string in the tables can therefore
    // change how its value is formatted.
    const bool na = std::strcmp(row.unit, "N/A") == 0;
    if (row.bytes >= 2 && (address & 1)) {
        *phase = kPhaseShown;
        const uint32_t v = previous + 256u * data;
        // Stays true unless a list is built below. A written 0x0041 becomes "RESET(41)" and counts
        // as a single value.
        bool single = true;
        if (na && !read) {
            // A subcommand outside the table shows its value alone.
            text = v <= 0x41 ? std::string(SubcommandName(model, v)) + "(" + hex(v) + ")" : hex(v);
        } else if (na && std::strstr(row.title, "Reserved")) {
            text = hex(v);
        } else if (na) {
            // last still holds the word before this one, so it tells which subcommand the reply
            // belongs to. After a written 0, a read of 0x2001 becomes "2001/Set SS/Set QEN/"; two
            // names make it a list, while one name or none still counts as a single value.
            if (last == 0) {
                single = flagList(text, v, model == 2 ? table(kStatus2) : table(kStatus3)) < 2;
            } else if (last == 5) {
                // After subcommand 5 the two bytes are separate counters: 0x0302 gives "302/Full
                // resets:2/Partial resets:3".
                text = hex(v) + "/Full resets:" + hex(v & 0xFF) + "/Partial resets:" + hex(v >> 8);
                single = false;
            } else {
                text = hex(v);
            }
        } else {
            text = dec(v);
        }
        // This must come after the branches above, which need the earlier word. Low bytes and
        // one-byte registers do not get here, so they leave the remembered word alone.
        last = v;
        return single;
    }
    if (std::strstr(row.title, "DeviceName")) {
        *phase = kPhaseShown;
        // The mask keeps the index between 0 and 127, so byte 0xC1 shows the same character name
        // as 0x41. The slash separates it from the next character, as each byte is formatted in
        // its own call.
        text = std::string(DefaultCharNames()[data & 0x7F]) + "/";
        return false;
    }
    return true;
}

} // namespace

// The returned row belongs to the constant tables and must not be freed. Null means that the model
// is above 3, or that the address is 0x7F in model 2 or 3, so callers have to test it.
const RegisterRow *RegisterOf(uint32_t model, uint32_t address)
{
    address &= 0x7F;
    const RegisterSpan *s = nullptr;
    switch (model) {
    case 0: s = find(kModel0, address); break;
    case 1: s = find(kModel1, address); break;
    case 2: s = find(kModel2, address); break;
    case 3: s = find(kModel3, address); break;
    default: break;
    }
    return s ? &s->row : nullptr;
}

// Bit 7 of the address is ignored. The result is returned by value, and its strings are literals.
NamedRegister Model4Register(uint32_t address)
{
    const NamedSpan *s = find(kModel4, address & 0x7F);
    return s ? s->reg : NamedRegister{"", ""};
}

const char *SubcommandName(uint32_t model, uint32_t code)
{
    switch (model) {
    case 2: return code <= 0x41 ? nameOf(kSubcommands2, code) : "";
    case 3: return code <= 0x41 ? nameOf(kSubcommands3, code) : "";
    case 4: return code <= 0xFF ? nameOf(kSubcommands4, code) : "";
    default: return "";
    }
}

// Lets other code see the word that will decide the next read. Models without such a memory give
// 0xFFFF, the same as a model that has not completed a word yet.
uint32_t LastValueOf(uint32_t model)
{
    return model == 2 || model == 3 ? g_lastValue[model - 2] : 0xFFFF;
}

// Works in two phases chosen by *phase on entry. With kPhaseAddress it writes only the title and
// leaves unit and *phase alone; otherwise it formats the data byte. The buffers must hold
// kTextSize and kUnitSize characters. On return, *phase at kPhaseShown tells that a value was
// completed.
bool HdqRegisterFormatter(uint32_t model, uint32_t address, uint8_t previous, uint8_t data, char *text,
                          char *unit, uint32_t radix, bool read, int32_t *phase)
{
    // The formatters compare the address with exact numbers such as 0x01 and 0x7F, so bit 7 has to
    // be removed before they are called.
    address &= 0x7F;
    // Clears the text first, so the early return for a missing row leaves an empty string and not
    // the previous one.
    text[0] = 0;
    const RegisterRow *row = RegisterOf(model, address);
    if (*phase == kPhaseAddress) {
        // An address the model's table has no row for shows itself alone.
        put(text, kTextSize, row ? title(row->title, address, radix) : title("%s", address, radix));
        return true;
    }
    if (!row || model > 3)
        return true;
    std::string t;
    bool single;
    if (model <= 1) {
        // Models 0 and 1 write the unit even for the low byte of a word, when the text is still
        // empty. Models 2 and 3 write it only once *phase is kPhaseShown, and until then the
        // caller's unit buffer is left untouched.
        put(unit, kUnitSize, row->unit);
        single = format01(model, address, previous, data, *row, t, phase);
    } else {
        single = format23(model, previous, data, *row, read, t, phase, address);
        if (*phase == kPhaseShown)
            put(unit, kUnitSize, row->unit);
    }
    put(text, kTextSize, t);
    return single;
}

} // namespace Hdq
