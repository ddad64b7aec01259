// The ATR and APDU interpreter fed byte by byte: what each byte is taken as, its explanation's
// key words, and where the interpreter goes next.
#include "plugins/dec_smartcard/CardParseState.h"
#include "plugins/dec_smartcard/CardVocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A byte to feed, the texts its explanation must hold and the state expected afterwards. An empty
// text list checks the state alone.
struct Step {
    uint8_t byte;
    std::vector<std::string> contains; // texts the explanation holds
    int next;                          // the state after it
};

// A run of bytes fed to one interpreter from a chosen starting point. The starting points used are
// 0 and 1 for TS, 3 for TA, 7 for historical bytes, 9 for CLA, 10 for INS, 14 for data of unknown
// length and 15 for SW1.
struct InterpreterCase {
    const char *name;
    int initState;
    std::vector<Step> steps;
};

class CardInterpreterTest : public ::testing::TestWithParam<InterpreterCase>
{
};

TEST_P(CardInterpreterTest, ExplainsEachByteWhereItStands)
{
    const InterpreterCase &c = GetParam();
    // One state object serves all steps of a case, because a byte's meaning rests on those before
    // it: T0 announces the interface bytes and the historical count, and P3 sets how many data
    // bytes follow.
    CardParseState s;
    s.StartAt(c.initState);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step &step = c.steps[i];
        // Explain both returns the text and moves the state on, so it is called exactly once a
        // byte and the state is compared after it.
        const std::string text = s.Explain(step.byte);
        // The parts are searched for separately, so their order and the words between them are
        // free.
        for (const std::string &part : step.contains)
            EXPECT_NE(text.find(part), std::string::npos) << "byte " << i << ": " << text << "\n  lacks: " << part;
        EXPECT_EQ(s.state, step.next) << "byte " << i << ": " << text;
        EXPECT_LT(text.size(), 640u);
    }
}

using S = CardParseState;

// In T0 the high four bits announce TA1 to TD1 and the low four count historical bytes: 0x80 means
// TD1 alone and none. TD1=0x01 then names T=1 with no further group, so a TCK must follow: 0x80
// xor 0x01 = 0x81. With Lc=7 the data bytes run from #0 to #6, and #6 leads to SW1. INS 0x88 skips
// the data and goes from P3 straight to SW1. Started at 14, the interpreter stays in the data
// state even over 0x90 0x00, as no length tells it where the data ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardInterpreterTest,
    ::testing::Values(
        InterpreterCase{"atr_3b_00",
                        0,
                        {{0x3B, {"TS=0x3B - Direct Convention"}, S::kT0},
                         {0x00, {"Y1=0x0", "TA1=absent, TB1=absent, TC1=absent, TD1=absent", "K=0 - 0 historical bytes"}, S::kCLA},
                         {0x00, {"Class Byte CLA=0x00", "ISO 7816 inter-industry"}, S::kINS}}},
        InterpreterCase{"atr_3b_80_01_81",
                        0,
                        {{0x3B, {"Direct Convention"}, S::kT0},
                         {0x80, {"TD1=present", "K=0"}, S::kTD},
                         {0x01, {"Structural Interface TD1=0x01", "Y2=0x0", "T=1 - protocol T=1 (block-oriented)"}, S::kTCK},
                         {0x81, {"Check Character TCK=0x81"}, S::kCLA}}},
        InterpreterCase{"ta1_11",
                        0,
                        {{0x3B, {}, S::kT0},
                         {0x11, {"TA1=present", "K=1 - 1 historical byte follow"}, S::kTA},
                         {0x11, {"Fi=372 clock cycles per ETU (ISO 7816-3 Table 7)", "Di=1 baud-rate adjustment factor (ISO 7816-3 Table 8)"}, S::kHistorical},
                         {0x41, {"Historical Byte #0 of 1 = 0x41 (ASCII 'A')"}, S::kCLA}}},
        InterpreterCase{"ta1_97",
                        3,
                        {{0x97, {"FI=0x9 -> Fi=512", "DI=0x7 -> Di=0 baud-rate adjustment factor (RFU/invalid)"}, S::kCLA}}},
        InterpreterCase{"inverse_ts",
                        0,
                        {{0x3F, {"TS=0x3F - Inverse Convention"}, S::kT0}}},
        InterpreterCase{"invalid_ts",
                        1,
                        {{0x00, {"TS=0x00 - INVALID TS value", "Expected: 0x3B"}, S::kT0}}},
        InterpreterCase{"select_file_lc_7",
                        9,
                        {{0x00, {"CLA=0x00"}, S::kINS},
                         {0xA4, {"INS=0xA4 - SELECT FILE\nPurpose: navigate to an EF/DF/MF using FID, AID or path"}, S::kP1},
                         {0x04, {"P1=0x04 - SELECT FILE selection method\nMethod: Select DF by DF-name / Application Identifier (AID)"}, S::kP2},
                         {0x00, {"file occurrence=0 - first or only occurrence", "return format=0x0 - return File Control Information (FCI)"}, S::kP3},
                         {0x07, {"Lc=0x07 = 7 decimal - 7 bytes of command data"}, S::kData},
                         {0xA0, {"Command Data byte #0 of 7 = 0xA0 (ASCII '.')", "INS=0xA4"}, S::kData},
                         {0x00, {"#1 of 7"}, S::kData},
                         {0x00, {"#2 of 7"}, S::kData},
                         {0x00, {"#3 of 7"}, S::kData},
                         {0x03, {"#4 of 7"}, S::kData},
                         {0x10, {"#5 of 7"}, S::kData},
                         {0x10, {"#6 of 7"}, S::kSW1},
                         {0x90, {"SW1=0x90", "Normal completion - command processed successfully"}, S::kSW2},
                         {0x00, {"SW=0x9000", "Normal end of command, no further qualification"}, S::kCLA}}},
        InterpreterCase{"internal_authenticate_case_1",
                        10,
                        {{0x88, {"INTERNAL AUTHENTICATE", "Purpose: card returns a cryptogram"}, S::kP1},
                         {0x00, {"Parameter 1 P1=0x00 - INTERNAL AUTHENTICATE command-specific parameter"}, S::kP2},
                         {0x00, {"Parameter 2 P2=0x00"}, S::kP3},
                         {0x08, {"Length Byte P3=0x08 - no command/response data for this INS (case-1 APDU)"}, S::kSW1},
                         {0x61, {"SW1=0x61"}, S::kSW2}}},
        InterpreterCase{"sw_6a_82", 15, {{0x6A, {}, S::kSW2}, {0x82, {"SW=0x6A82", "File or application not found"}, S::kCLA}}},
        InterpreterCase{"sw_61_00", 15, {{0x61, {}, S::kSW2}, {0x00, {"256 bytes of response data still available", "GET RESPONSE Le=0"}, S::kCLA}}},
        InterpreterCase{"sw_63_c2", 15, {{0x63, {}, S::kSW2}, {0xC2, {"verification failed, 2 retry attempt(s) remaining"}, S::kCLA}}},
        InterpreterCase{"read_binary_le",
                        10,
                        {{0xB0, {"READ BINARY"}, S::kP1},
                         {0x81, {"[7] mode=1 - short-EF mode", "SFI=1"}, S::kP2},
                         {0x10, {"offset low byte"}, S::kP3},
                         {0x02, {"Le=0x02 = 2 decimal - host expects up to 2 bytes"}, S::kData},
                         {0x41, {"Response Data byte #0 of 2 = 0x41 (ASCII 'A') - card -> host payload for INS=0xB0"}, S::kData},
                         {0x42, {"#1 of 2"}, S::kSW1}}},
        InterpreterCase{"apdu_data_unknown_length",
                        14,
                        {{0x12, {"Data byte 0x12 (ASCII '.') - unknown-length APDU data"}, S::kData},
                         {0x90, {"unknown-length"}, S::kData},
                         {0x00, {"unknown-length"}, S::kData}}},
        InterpreterCase{"hist_init_state",
                        7,
                        {{0x31, {"Historical Byte #0 of 15 = 0x31 (ASCII '1')"}, S::kHistorical}}},
        InterpreterCase{"td1_second_group",
                        0,
                        {{0x3B, {}, S::kT0},
                         {0x90, {"TA1=present", "TD1=present"}, S::kTA},
                         {0x11, {"Fi=372"}, S::kTD},
                         {0x71, {"TA2=present, TB2=present, TC2=present, TD2=absent", "T=1"}, S::kTA},
                         {0x11, {"Specific Mode Byte TA2=0x11", "mode=1 - implicit", "T=1 - protocol forced to T=1"}, S::kTB},
                         {0x00, {"Global Interface TB2=0x00"}, S::kTC},
                         {0x01, {"Interface Byte TC2=0x01 - T=1 error detection", "CRC (2 bytes)"}, S::kTCK},
                         {0x00, {"TCK=0x00"}, S::kCLA}}}),
    [](const ::testing::TestParamInfo<InterpreterCase> &i) { return std::string(i.param.name); });

TEST(CardInterpreter, AutoInverseSelectsTheLongTsText)
{
    CardParseState s;
    // The flag stands for a convention found from the line itself. The raw 0x03 inverted is 0xFC,
    // and with its bits in the opposite order that is 0x3F, the byte passed in below.
    s.autoInverse = true;
    const std::string text = s.Explain(0x3F);
    EXPECT_NE(text.find("\n  >> Auto-detected from raw 0x03 on the wire."), std::string::npos);
    EXPECT_EQ(s.state, CardParseState::kT0);
}

TEST(CardInterpreter, StartAtOutsideTheTableKeepsTheState)
{
    CardParseState s;
    // A known state is set first, so the refused 16 can be seen to leave kCLA untouched. 15 is the
    // highest start the cases above use.
    s.StartAt(9);
    s.StartAt(16);
    EXPECT_EQ(s.state, CardParseState::kCLA);
    s.StartAt(14);
    // -1 marks a data length that is not known, as opposed to 0, where no bytes are left.
    EXPECT_EQ(s.dataLeft, -1);
}

// The Fi and Di tables against ISO 7816-3 Tables 7 and 8 as the report gives them (Di code 7 is
// reserved here), and every one of the 24 instructions' P3 class.
TEST(CardVocabulary, TablesOfTheStandard)
{
    // Indexed by the high four bits of TA1, and the Di table by the low four: TA1=0x97 gives fi[9]
    // = 512 and di[7] = 0. A 0 marks a reserved code, so a caller must not divide by either value
    // unchecked.
    const int fi[16] = {372, 372, 558, 744, 1116, 1488, 1860, 0, 0, 512, 768, 1024, 1536, 2048, 0, 0};
    const int di[16] = {0, 1, 2, 4, 8, 16, 32, 0, 12, 20, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(CardVocabulary::Fi(i), fi[i]) << i;
        EXPECT_EQ(CardVocabulary::Di(i), di[i]) << i;
    }
    // Runs through all 256 INS values, so a code wrongly added outside the known instructions
    // changes a total. The totals alone do not show which codes are in each class: swapping one
    // for another would leave them equal.
    int named = 0, lc = 0, le = 0;
    for (int ins = 0; ins < 256; ++ins) {
        // InsName returns null for a code without a name, and this comparison adds 1 for each one
        // that has a name.
        named += CardVocabulary::InsName(ins) != nullptr;
        lc += CardVocabulary::IsCommandDataIns(ins);
        le += CardVocabulary::IsResponseDataIns(ins);
    }
    EXPECT_EQ(named, 23);
    EXPECT_EQ(lc, 14);
    EXPECT_EQ(le, 6);
    // Checks one member of the Lc class directly: P3 of INS 0xDB counts bytes of command data.
    EXPECT_TRUE(CardVocabulary::IsCommandDataIns(0xDB));
    // The purpose text can be null, so whoever builds an explanation has to test the pointer
    // before adding it to a string.
    EXPECT_EQ(CardVocabulary::InsPurpose(0xCB), nullptr);
}

} // namespace
