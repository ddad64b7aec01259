// The instruction file "JtagInst.txt" and BSDL files, written into a temporary folder and read
// as the dialog reads them.
#include "plugins/dec_jtag/JtagDeviceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jtag;

namespace {

// Returns the path as std::string, the form the readers take. Opening with WriteOnly truncates, so
// a second call with the same name replaces the text. The QFile closes when this function returns,
// which puts the bytes on disk before a caller opens the path.
std::string write(const QTemporaryDir &dir, const char *name, const std::string &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return path.toStdString();
}

struct Device {
    bool found;
    std::string name;
    int32_t length;
    uint32_t capture;
    std::vector<std::pair<uint32_t, std::string>> inst;
};

// Uses a fresh JtagDeviceFile for each call, so nothing carries over from one case to the next.
// The index has to be set before ReadDevice, which looks for that section.
Device readDevice(const std::string &path, int index)
{
    JtagDeviceFile file;
    file.SetDeviceIndex(index);
    // Members of a braced list are evaluated left to right, so ReadDevice runs before Name, Length
    // and CaptureValue are asked for. Reordering the fields of Device would break that.
    Device d{file.ReadDevice(path, false), file.Name(), file.Length(), file.CaptureValue(), {}};
    if (file.Table())
        for (int i = 0; i < file.Table()->count; ++i)
            d.inst.emplace_back(file.Table()->opcodes[size_t(i)], file.Table()->names[size_t(i)].data());
    return d;
}

} // namespace

TEST(JtagDeviceFileTest, SectionsAsTheFileWritesThem)
{
    // These probe both sides of the name limit: 31 characters are accepted whole, 32 make the
    // section fail.
    const std::string n31(31, 'N'), n32(32, 'N');
    struct Case {
        const char *what;
        std::string text;
        int index;
        bool found;
        std::string name;
        // In a row with found false, -1 asks for the length to be checked as "no section matched";
        // 0 there leaves the length unchecked.
        int32_t length;
        std::vector<std::pair<uint32_t, std::string>> inst;
    } cases[] = {
        {"index in hex", "#ID:0A\n#NAME:TenthChip\n#LENGTH:4\n#CAPTURE:1\n", 10, true, "TenthChip", 4, {}},
        {"a commented key hides the section", "##ID:01\n#NAME:X\n#ID:01\n#NAME:Y\n", 1, false, "", -1, {}},
        {"hex length", "#ID:00\n#NAME:Cpu\n#LENGTH:A\n", 0, true, "Cpu", 10, {}},
        {"length 0 fails", "#ID:00\n#NAME:Cpu\n#LENGTH:0\n", 0, false, "Cpu", 0, {}},
        {"capture 0 fails", "#ID:00\n#NAME:Cpu\n#CAPTURE:0\n", 0, false, "Cpu", 0, {}},
        {"instructions", "#ID:00\n#NAME:Cpu\n#LENGTH:4\n#INST:05 IDCODE\n#INST:0F BYPASS\r\n", 0, true, "Cpu", 4,
         {{5, "IDCODE"}, {15, "BYPASS"}}},
        {"an INST without digits ends the walk", "#ID:00\n#INST:05 IDCODE\n#INST:G1 X\n#LENGTH:0\n", 0, true, "", 0,
         {{5, "IDCODE"}}},
        {"name of 31", "#ID:00\n#NAME:" + n31 + "\n", 0, true, n31, 0, {}},
        {"name of 32", "#ID:00\n#NAME:" + n32 + "\n", 0, false, "", 0, {}},
        {"a name running to the end", "#ID:00\n#NAME:Cpu", 0, false, "", 0, {}},
        {"the first section keeps its own name and length",
         "#ID:00\n#NAME:First\n#LENGTH:4\n#INST:01 A\n#ID:01\n#NAME:Second\n#LENGTH:8\n#INST:02 B\n", 0, true, "First", 4,
         {{1, "A"}}},
        {"the second section", "#ID:00\n#NAME:First\n#LENGTH:4\n#ID:01\n#NAME:Second\n#LENGTH:8\n", 1, true, "Second", 8,
         {}},
        {"missing section", "#ID:00\n#NAME:First\n", 2, false, "", -1, {}},
    };
    // All rows write the same JtagInst.txt in this one folder, each replacing the text of the row
    // before.
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Device d = readDevice(write(dir, "JtagInst.txt", c.text), c.index);
        EXPECT_EQ(d.found, c.found);
        // Name, length and instructions are compared only for a section that was found. What a
        // failed read leaves in the name is not pinned, so the names in those rows serve as
        // description.
        if (c.found) {
            EXPECT_EQ(d.name, c.name);
            EXPECT_EQ(d.length, c.length);
            EXPECT_EQ(d.inst, c.inst);
        } else if (c.length == -1) {
            EXPECT_EQ(d.length, -1);
        }
    }
}

TEST(JtagDeviceFileTest, EnsureFileCreatesAnEmptyFileOnce)
{
    QTemporaryDir dir;
    // The slash belongs to the folder argument: the expected path is the folder and the file name
    // simply joined.
    const std::string folder = dir.path().toStdString() + "/";
    const std::string path = JtagDeviceFile::EnsureFile(folder);
    EXPECT_EQ(path, folder + "JtagInst.txt");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 0);
    // Gives the file content between the two calls. If the second EnsureFile created the file
    // anew, the section would be gone and the name below would not come back as "Kept".
    write(dir, "JtagInst.txt", "#ID:00\n#NAME:Kept\n");
    JtagDeviceFile::EnsureFile(folder);
    EXPECT_EQ(readDevice(path, 0).name, "Kept");
}

TEST(JtagDeviceFileTest, BsdlFromTheStandardsAttributeSyntax)
{
    // The text mixes what a reader has to get past: blank lines with and without a carriage
    // return, comments on their own line and after an ampersand, keywords in both cases, a generic
    // that is not needed, and an opcode list split over several strings.
    const std::string bsdl =
        "\n\r\n-- A boundary-scan description\n"
        "entity demo_chip is\n"
        "  generic (PHYSICAL_PIN_MAP : string := \"TQFP\");\n"
        "  ATTRIBUTE TAP_SCAN_RESET of TRST : SIGNAL IS TRUE;\n"
        "  ATTRIBUTE INSTRUCTION_LENGTH of demo_chip : ENTITY IS 4;\n"
        "  ATTRIBUTE INSTRUCTION_OPCODE of demo_chip : ENTITY IS\n"
        "    \"BYPASS  (1111),\" &  -- all ones\n"
        "    \"EXTEST  (0000),\" &\n"
        "    \"SAMPLE  (0001, 0010),\" &\n"
        "    \"PRELOAD (0001),\" &\n"
        "    \"IDCODE  (0110)\";\n"
        "  ATTRIBUTE INSTRUCTION_CAPTURE of demo_chip : ENTITY IS \"0101\";\n"
        "end demo_chip;"; // no line break after the last line
    QTemporaryDir dir;
    const std::string path = write(dir, "demo.bsd", bsdl);
    BsdlReader r;
    ASSERT_TRUE(r.Read(path));
    EXPECT_EQ(r.entity, "demo_chip");
    EXPECT_EQ(r.length, 4);
    // The capture pattern "0101" is read as binary with the leftmost bit highest, 4 + 1 = 5.
    EXPECT_EQ(r.capture, 5u);
    EXPECT_TRUE(r.reset);
    std::vector<std::pair<uint32_t, std::string>> got;
    for (int i = 0; i < r.table.count; ++i)
        got.emplace_back(r.table.opcodes[size_t(i)], r.table.names[size_t(i)].data());
    // The rows follow the order of the text. SAMPLE lists two opcodes and so takes two rows. Its
    // first, 0001, is also PRELOAD's, so that row carries both names joined by a backslash and
    // PRELOAD gets no row of its own; 0010 stays plain SAMPLE.
    const std::vector<std::pair<uint32_t, std::string>> want{
        {15, "BYPASS"}, {0, "EXTEST"}, {1, "SAMPLE\\PRELOAD"}, {2, "SAMPLE"}, {6, "IDCODE"}};
    EXPECT_EQ(got, want);

    // Through the instruction file.
    const Device d = readDevice(write(dir, "JtagInst.txt", "#ID:00\n#BSDL:" + path + "\n"), 0);
    // The section has neither #NAME, #LENGTH nor #INST, so everything checked here must have come
    // from the BSDL file that its #BSDL line names.
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.name, "demo_chip");
    EXPECT_EQ(d.length, 4);
    EXPECT_EQ(d.inst, want);
}

TEST(JtagDeviceFileTest, BsdlOfAFortyBitInstructionAndManyOpcodesIsBounded)
{
    std::string bsdl = "entity wide is\nATTRIBUTE INSTRUCTION_LENGTH of wide : ENTITY IS 40;\n"
                       "ATTRIBUTE INSTRUCTION_OPCODE of wide : ENTITY IS\n";
    for (int i = 0; i < 200; ++i) {
        std::string bits(40, '0');
        // Writes i in binary into the right end of the string, bit 0 at index 39. For i = 3 the
        // string ends in 11.
        for (int b = 0; b < 16; ++b)
            bits[size_t(39 - b)] = ((i >> b) & 1) ? '1' : '0';
        // Sets bit 39, which lies above the 32 bits kept. Without it the check on opcode 3 would
        // pass even if the upper bits leaked into the value.
        bits[0] = '1';
        // Every entry but the last ends in a comma and an ampersand to continue the string; the
        // last closes the attribute with a semicolon.
        bsdl += "\"INSTRUCTION_NAME_LONGER_THAN_SLOT_" + std::to_string(i) + " (" + bits + ")" + (i < 199 ? ",\" &\n" : "\";\n");
    }
    BsdlReader r;
    r.Parse(bsdl);
    EXPECT_EQ(r.length, 40);
    // This is an ASSERT because the lines below index entry 3, which must exist.
    ASSERT_EQ(r.table.count, kMaxInstructions);
    // The opcode keeps its last 32 bits.
    EXPECT_EQ(r.table.opcodes[3], 3u);
    // The full name has 34 characters before its number, so it has to be cut to 32. Building the
    // string from data() also needs a terminator after the cut.
    EXPECT_EQ(std::string(r.table.names[3].data()).size(), 32u);
}
