// The description-file reader alone, on files written here from the LIN 2.x description-file
// grammar: what each section gives its table, as one table of cases, and the capacities.
#include "plugins/dec_lin/LinDescription.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Feeds description files to LinDescription and compares the tables it fills with what the text
// declares. The text below has one example of each section the reader has a table for, plus some
// it must pass over. Each parameterised test writes that text and a list file naming it, reads it
// back through ReadFromList and hands the filled object to the check of one row. The tests after
// it use text of their own for name matching, section ends, failed reads and full tables. Several
// rows count entries of the shared text, so a line added there can change more than one of them.
const char *const kFile = R"(LIN_description_file;
LIN_protocol_version = "2.1";
LIN_language_version = "2.1";
LIN_speed = 19.2 kbps;
Nodes {
  Master: ECU, 5 ms, 0.1 ms ;
  Slaves: Door ;
}
Signals {
  Lamp: 8, 0, ECU, Door ;
  Temp: 8, 0, Door, ECU ;
  Mode: 4, 0, ECU, Door ;
}
Diagnostic_signals {
  MasterReqB0: 8, 0 ;
  MasterReqB1: 8, 0 ;
}
Frames {
  LampFrame: 0x10, ECU, 2 {
    Lamp, 0 ;
    Mode, 8 ;
  }
  TempFrame: 16, Door, 1 {
    Temp, 0 ;
    Unknown, 8 ;
  }
}
Sporadic_frames {
  Spor: LampFrame ;
}
Diagnostic_frames {
  MasterReq: 0x3c {
    MasterReqB0, 0 ;
    MasterReqB1, 8 ;
  }
}
Node_attributes {
  Door {
    LIN_protocol = "2.1" ;
    configurable_frames {
      LampFrame ;
    }
  }
}
Schedule_tables {
  Run { LampFrame delay 10 ms ; }
}
Signal_encoding_types {
  LampEnc {
    logical_value, 0, "off" ;
    logical_value, 42, "full on" ;
  }
  TempEnc {
    physical_value, 0, 200, 0.5, -40, "deg C" ;
    bcd_value ;
  }
}
Signal_representation {
  LampEnc: Lamp ;
  TempEnc: Temp,
    Mode ;
}
)";

class LinDescriptionTest : public ::testing::Test
{
protected:
    // Gives back the full path, which the list files need as their content. The file is closed
    // when f goes out of scope, so its bytes are on disk before a reader opens it. A failed open
    // is recorded but does not stop the test.
    std::string write(const std::string &name, const std::string &text)
    {
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qint64(text.size()));
        return path.toStdString();
    }
    // A new folder for each test, as gtest builds the fixture anew, so every row can write
    // door.ldf and JxLin.txt without meeting another's files.
    QTemporaryDir dir;
};

struct Case {
    // Becomes part of the gtest name, so it must be unique in the table and made of letters and
    // digits only.
    const char *name;
    // Gets a description already read. An ASSERT inside leaves only this function, which is enough
    // because the test does nothing after calling it.
    std::function<void(const LinDescription &)> check;
};

const Case kCases[] = {
    {"SignalsWithTheirSizes",
     [](const LinDescription &d) {
         ASSERT_EQ(d.Signals().size(), 3u);
         EXPECT_EQ(d.Signals()[0].szName, "Lamp");
         EXPECT_EQ(d.Signals()[0].iSize, 8);
         EXPECT_EQ(d.Signals()[2].szName, "Mode");
         EXPECT_EQ(d.Signals()[2].iSize, 4);
         // Diagnostic signals go to a table of their own, so the count of three above leaves them
         // out.
         ASSERT_EQ(d.DiagnosticSignals().size(), 2u);
         EXPECT_EQ(d.DiagnosticSignals()[1].szName, "MasterReqB1");
     }},
    {"FrameWithHexIdentifierAndSlots",
     [](const LinDescription &d) {
         ASSERT_EQ(d.Frames().size(), 2u);
         const LinFrame &f = d.Frames()[0];
         EXPECT_EQ(f.szName, "LampFrame");
         EXPECT_EQ(f.iId, 0x10);
         ASSERT_EQ(f.frameSlots.size(), 2u);
         EXPECT_EQ(f.frameSlots[0].szSignal, "Lamp");
         EXPECT_EQ(f.frameSlots[0].iOffset, 0);
         // The frame's entry gives only a name and an offset; the 8 comes from the line "Lamp: 8,
         // 0, ECU, Door" in Signals, as the 4 of Mode does below.
         EXPECT_EQ(f.frameSlots[0].iSize, 8);
         EXPECT_EQ(f.frameSlots[1].szSignal, "Mode");
         EXPECT_EQ(f.frameSlots[1].iOffset, 8);
         EXPECT_EQ(f.frameSlots[1].iSize, 4);
         // Compares addresses: the lookup must return the table's own element, not an equal copy.
         EXPECT_EQ(d.FindFrame(0x10, false), &f);
         EXPECT_EQ(d.FindFrame(0x10, true), nullptr);
     }},
    {"DecimalIdentifierIsReadAsHex",
     [](const LinDescription &d) {
         ASSERT_EQ(d.Frames().size(), 2u);
         // The file says 16 without a prefix and its digits are taken as hexadecimal, so the
         // identifier is 0x16, which is 22 in decimal.
         EXPECT_EQ(d.Frames()[1].iId, 0x16);
         // An entry naming no signal stays unset.
         ASSERT_EQ(d.Frames()[1].frameSlots.size(), 2u);
         // The line "Unknown, 8" still takes a slot, which is why the count is 2, but its offset 8
         // is not stored.
         EXPECT_EQ(d.Frames()[1].frameSlots[1].iOffset, -1);
         EXPECT_EQ(d.Frames()[1].frameSlots[1].szSignal, "");
     }},
    {"LowerCaseFramesListsOpenNothing",
     [](const LinDescription &d) {
         // Sporadic_frames and configurable_frames add no frame.
         EXPECT_EQ(d.Frames().size(), 2u);
         // Diagnostic_frames has the lower-case word too, yet it opens its own table, and
         // MasterReq is the one entry there.
         EXPECT_EQ(d.DiagnosticFrames().size(), 1u);
     }},
    {"DiagnosticFrameUsesTheDiagnosticSignals",
     [](const LinDescription &d) {
         ASSERT_EQ(d.DiagnosticFrames().size(), 1u);
         const LinFrame &f = d.DiagnosticFrames()[0];
         EXPECT_EQ(f.szName, "MasterReq");
         EXPECT_EQ(f.iId, 0x3C);
         ASSERT_EQ(f.frameSlots.size(), 2u);
         // This name is declared only under Diagnostic_signals; looked up among the ordinary
         // signals, the slot would stay unset like that of Unknown.
         EXPECT_EQ(f.frameSlots[1].szSignal, "MasterReqB1");
         EXPECT_EQ(f.frameSlots[1].iOffset, 8);
     }},
    {"LogicalValuesLoseTheirBlanks",
     [](const LinDescription &d) {
         ASSERT_EQ(d.Encodings().size(), 2u);
         const LinEncodingType &t = d.Encodings()[0];
         EXPECT_EQ(t.szName, "LampEnc");
         ASSERT_EQ(t.values.size(), 2u);
         EXPECT_EQ(t.values[1].iKind, 0);
         // A logical value names a single number, so both ends of its range are 42.
         EXPECT_EQ(t.values[1].iMin, 42);
         EXPECT_EQ(t.values[1].iMax, 42);
         // Blanks go even from inside the quotes: "full on" is stored as "fullon", and "deg C" in
         // the next row as "degC".
         EXPECT_EQ(t.values[1].szText, "fullon");
     }},
    {"PhysicalValueAndAnOtherValueLine",
     [](const LinDescription &d) {
         ASSERT_EQ(d.Encodings().size(), 2u);
         const LinEncodingType &t = d.Encodings()[1];
         ASSERT_EQ(t.values.size(), 2u);
         EXPECT_EQ(t.values[0].iKind, 1);
         EXPECT_EQ(t.values[0].iMin, 0);
         EXPECT_EQ(t.values[0].iMax, 200);
         EXPECT_DOUBLE_EQ(t.values[0].dScale, 0.5);
         EXPECT_DOUBLE_EQ(t.values[0].dOffset, -40.0);
         EXPECT_EQ(t.values[0].szText, "degC");
         // The bcd_value line is kept as an entry of kind -1, neither logical (0) nor physical
         // (1), so it still counts in the size.
         EXPECT_EQ(t.values[1].iKind, -1);
     }},
    {"RepresentationOverTwoLines",
     [](const LinDescription &d) {
         ASSERT_EQ(d.Representations().size(), 2u);
         EXPECT_EQ(d.Representations()[1].szEncoding, "TempEnc");
         const std::vector<std::string> members = {"Temp", "Mode"};
         // The entry runs on after the comma to the next line; ending it at the line break would
         // lose Mode.
         EXPECT_EQ(d.Representations()[1].members, members);
         // The lookup starts from a signal: Mode is a member of the TempEnc representation, and
         // that name leads to the encoding type. The ASSERT keeps the next line from following a
         // null pointer.
         ASSERT_NE(d.FindEncoding("Mode"), nullptr);
         EXPECT_EQ(d.FindEncoding("Mode")->szName, "TempEnc");
         EXPECT_EQ(d.FindEncoding("Lamp")->szName, "LampEnc");
         EXPECT_EQ(d.FindEncoding("Other"), nullptr);
     }},
};

// The fixture brings the folder and write(), the interface brings GetParam().
class LinDescriptionCaseTest : public LinDescriptionTest, public ::testing::WithParamInterface<Case>
{
};

} // namespace

TEST_P(LinDescriptionCaseTest, ReadsTheSection)
{
    const std::string path = write("door.ldf", kFile);
    const std::string list = write("JxLin.txt", "/nowhere/other.ldf\n" + path + "\n");
    LinDescription d;
    // Has to stop the test on failure, since the checks index into the tables.
    ASSERT_TRUE(d.ReadFromList(list, 1));
    GetParam().check(d);
}

// The last argument names each test after its row, as in
// Table/LinDescriptionCaseTest.ReadsTheSection/SignalsWithTheirSizes, instead of by a number.
INSTANTIATE_TEST_SUITE_P(Table, LinDescriptionCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// The entry "SpeedHigh, 8" begins with "Speed", which is declared first and so wins the match. The
// offset is still the entry's own 8. Declaration order therefore matters to the result.
TEST_F(LinDescriptionTest, APrefixNameDeclaredFirstCapturesTheLongerName)
{
    LinDescription d;
    d.ReadText("Signals {\n  Speed: 8, 0, A, B ;\n  SpeedHigh: 8, 0, A, B ;\n}\n"
               "Frames {\n  F: 0x01, A, 2 {\n    SpeedHigh, 8 ;\n  }\n}\n");
    ASSERT_EQ(d.Frames().size(), 1u);
    ASSERT_EQ(d.Frames()[0].frameSlots.size(), 1u);
    EXPECT_EQ(d.Frames()[0].frameSlots[0].szSignal, "Speed");
    EXPECT_EQ(d.Frames()[0].frameSlots[0].iOffset, 8);
}

TEST_F(LinDescriptionTest, AClosingBraceAloneEndsTheRepresentations)
{
    LinDescription d;
    // "F: B" has the form of a representation but comes after the brace, so it must add nothing.
    d.ReadText("Signal_representation {\n  E: A ;\n}\n  F: B ;\n");
    ASSERT_EQ(d.Representations().size(), 1u);
    EXPECT_EQ(d.Representations()[0].szEncoding, "E");
}

TEST_F(LinDescriptionTest, WhatCannotBeOpenedLeavesTheTablesEmpty)
{
    const std::string path = write("one.ldf", kFile);
    const std::string list = write("JxLin.txt", path + "\n");
    LinDescription d;
    // A good read comes first, so that the empty tables further down show that a failed read
    // clears what was there.
    ASSERT_TRUE(d.ReadFromList(list, 0));
    EXPECT_FALSE(d.Empty());
    // A line past the list's end, a missing list, a missing file.
    EXPECT_FALSE(d.ReadFromList(list, 1));
    EXPECT_TRUE(d.Empty());
    EXPECT_TRUE(d.Signals().empty());
    EXPECT_FALSE(d.ReadFromList(dir.filePath("none.txt").toStdString(), 0));
    EXPECT_FALSE(d.ReadFile(dir.filePath("none.ldf").toStdString()));
    EXPECT_TRUE(d.Empty());
}

// Each loop must give at least as many entries as the matching constant in LinDescription; if a
// constant is raised above its loop's count, raise the loop too.
TEST_F(LinDescriptionTest, EntriesBeyondTheCapacitiesAreDroppedAndReadingGoesOn)
{
    std::string text = "Signals {\n";
    for (int i = 0; i < 200; ++i)
        text += "  S" + std::to_string(i) + ": 8, 0, A ;\n";
    text += "}\nFrames {\n";
    for (int i = 0; i < 150; ++i) {
        // The digits after 0x are those of a decimal number, so i = 63 gives 0x63, and the
        // identifiers repeat from F64 on.
        text += "  F" + std::to_string(i) + ": 0x" + std::to_string(i % 64) + ", A, 8 {\n";
        for (int k = 0; k < 70; ++k)
            text += "    S1, " + std::to_string(k) + " ;\n";
        text += "  }\n";
    }
    text += "}\nSignal_encoding_types {\n";
    for (int i = 0; i < 300; ++i) {
        text += "  E" + std::to_string(i) + " {\n";
        // Only E0 and E1 get values, 300 each. E2 has none, which shows below that surplus values
        // do not spill into a later type.
        if (i < 2)
            for (int k = 0; k < 300; ++k)
                text += "    logical_value, " + std::to_string(k) + ", \"v\" ;\n";
        text += "  }\n";
    }
    text += "}\nSignal_representation {\n";
    for (int i = 0; i < 300; ++i)
        text += "  E" + std::to_string(i) + ": S1 ;\n";
    // One more representation after the 300 above, itself with 301 members, so an overlong entry
    // also meets the table at its fullest.
    text += "  E0: ";
    for (int k = 0; k < 300; ++k)
        text += "S" + std::to_string(k) + ", ";
    text += "S0 ;\n}\nDiagnostic_signals {\n  D0: 8, 0 ;\n}\n";
    LinDescription d;
    d.ReadText(text);
    EXPECT_EQ(d.Signals().size(), LinDescription::kSignals);
    EXPECT_EQ(d.Frames().size(), LinDescription::kFrames);
    for (const LinFrame &f : d.Frames())
        EXPECT_EQ(f.frameSlots.size(), LinDescription::kSlots);
    EXPECT_EQ(d.Encodings().size(), LinDescription::kEncodings);
    EXPECT_EQ(d.Encodings()[0].values.size(), LinDescription::kValues);
    EXPECT_EQ(d.Encodings()[2].values.size(), 0u);
    EXPECT_EQ(d.Representations().size(), LinDescription::kRepresentations);
    // The section after the full tables is still read.
    ASSERT_EQ(d.DiagnosticSignals().size(), 1u);
    EXPECT_EQ(d.DiagnosticSignals()[0].szName, "D0");
}
