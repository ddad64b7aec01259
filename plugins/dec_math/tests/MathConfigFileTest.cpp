// JxMath.txt: the current layout as written (read back by Python line by line), CR LF files,
// the legacy layout built by Python from its byte offsets, every error code a crafted file
// reaches, and the messages through the scripted modal door.
#include "plugins/dec_math/MathConfigFile.h"

#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/fulldisk/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace MathFile;

namespace {

// Written out, this takes 9 lines between a configure's start and end marks: the name, the item
// count, 2 items, the operand count and 4 operands. The tests below rely on that 9.
MathConfigure abc()
{
    MathConfigure c;
    c.name = "abc";
    c.items = {"A + B", "(A + B) x C"};
    c.operands = {"A", "B", "C", "(A + B)"};
    return c;
}

std::string join(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &l : lines)
        out += l + "\n";
    return out;
}

// A file of the current layout with one configure of the given lines between start and end.
std::string oneConfigure(const std::vector<std::string> &body)
{
    // The body begins with its own line count, which is not checked here, so a test can pass a
    // count that disagrees with the lines after it.
    std::vector<std::string> lines = {"-2147483648", "536870913", "268435457", "134217728"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("67108864");
    lines.push_back("1073741824");
    return join(lines);
}

// One row of the table: the bytes to parse, and the code and value the parser must hand back.
struct Crafted {
    const char *what;
    std::string bytes;
    int code;
    int value;
};

} // namespace

// Reading the file in binary from Python checks the bytes on disk independently of the loader, so
// an error shared by writer and reader cannot cancel itself out.
TEST(MathConfigFile, TheWrittenLayoutReadByPython)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = JoinPath(dir.path().toStdString());
    EXPECT_EQ(path, dir.path().toStdString() + "/JxMath.txt");
    EXPECT_EQ(JoinPath(dir.path().toStdString() + "/"), path) << "one separator";
    ASSERT_TRUE(SaveConfigures(path, {abc()}));
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c", "import sys; data = open(sys.argv[1], 'rb').read(); assert b'\\r' not in data; "
               "print('|'.join(data.decode().split('\\n')))",
         QString::fromStdString(path)});
    ASSERT_TRUE(run.ok()) << run;
    // Splitting at line ends leaves an empty last piece, hence the closing bar: the file ends in a
    // line end.
    EXPECT_EQ(run.out.trimmed().toStdString(),
              "-2147483648|536870913|268435457|134217728|9|#abc|2|A + B|(A + B) x C|4|A|B|C|(A + B)|67108864|"
              "1073741824|");
    std::vector<MathConfigure> list;
    // Starting from -1 shows that the load sets the code itself on success.
    int code = -1, value = -1;
    ASSERT_TRUE(LoadConfigures(path, list, code, value));
    EXPECT_EQ(code, kSuccess);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "abc\n") << "the name keeps its line end";
    EXPECT_EQ(list[0].items, (std::vector<std::string>{"A + B\n", "(A + B) x C\n"}));
    EXPECT_EQ(list[0].operands.size(), 4u);
    // Loaded strings carry a line end and those of abc() do not, so equal output shows that saving
    // does not double it.
    EXPECT_EQ(FormatConfigures(list), FormatConfigures({abc()})) << "what loads saves the same";
}

TEST(MathConfigFile, CrLfLinesReadTheSame)
{
    std::string crlf;
    // Just the line ends are changed, so both inputs hold the same two configures.
    for (char c : FormatConfigures({abc(), abc()}))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::vector<MathConfigure> a, b;
    int code = 0, value = 0;
    ASSERT_TRUE(ParseConfigures(crlf, a, code, value));
    ASSERT_TRUE(ParseConfigures(FormatConfigures({abc(), abc()}), b, code, value));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(FormatConfigures(a), FormatConfigures(b));
    // An item of the second configure is checked: the CR is gone and the plain line end is kept,
    // past the first configure too.
    EXPECT_EQ(a[1].items[1], "(A + B) x C\n");
}

TEST(MathConfigFile, CraftedFilesGiveEachReaderCode)
{
    // A valid flag line and version line, so the rows built on it fail at the amount or later.
    const std::string head = "-2147483648\n536870913\n";
    // The value is 0 unless the reader reports the offending number: an item count of 7 with too
    // few lines gives code 8 and value 7. In "count 5 with 6 lines" the body has one line more
    // than announced, which gives code 5.
    const std::vector<Crafted> files = {
        {"no configures", head + "268435456\n1073741824\n", kSuccess, 0},
        {"no version bit", "-2147483648\n1\n268435456\n", 2, 0},
        {"version 2", "-2147483648\n536870914\n268435456\n", 15, 0},
        {"no amount bit", head + "5\n", 3, 0},
        {"file ends in the header", "-2147483648\n", 16, 0},
        {"file ends before the amount", head, 16, 0},
        {"file ends before K", head + "268435457\n134217728\n", 16, 0},
        {"negative K", oneConfigure({"-1"}), 20, 0},
        {"K below 3", oneConfigure({"2", "#a", "0"}), 19, 0},
        {"count 5 with 6 lines", oneConfigure({"5", "#a", "1", "A + B", "2", "A", "B"}), 5, 0},
        {"no end mark", head + "268435457\n134217728\n3\n#a\n0\n0\n", 16, 0},
        {"item count past the lines", oneConfigure({"4", "#a", "7", "A + B", "0"}), 8, 7},
        // A negative count has the end mark's bit: the configure ends early.
        {"negative item count", oneConfigure({"4", "#a", "-1", "A + B", "0"}), 5, 0},
        {"item count and operands past the lines", oneConfigure({"4", "#a", "2", "A + B", "0"}), 8, 2},
        {"operand count off", oneConfigure({"5", "#a", "1", "A + B", "5", "A"}), 10, 5},
    };
    // Parsing must succeed exactly when the expected code is kSuccess. The trace puts the row's
    // description into a failure message.
    for (const Crafted &f : files) {
        SCOPED_TRACE(f.what);
        std::vector<MathConfigure> list;
        int code = -1, value = -1;
        EXPECT_EQ(ParseConfigures(f.bytes, list, code, value), f.code == kSuccess);
        EXPECT_EQ(code, f.code);
        EXPECT_EQ(value, f.value);
    }
    // A failure keeps the configures read before the failing one.
    std::string two = FormatConfigures({abc(), abc()});
    // rfind picks the second configure, and its line count drops from 9 to 8. The 12 characters
    // replaced are the start mark, the 9 and their two line ends.
    two.replace(two.rfind("134217728\n9\n"), 12, "134217728\n8\n");
    std::vector<MathConfigure> list;
    int code = 0, value = 0;
    EXPECT_FALSE(ParseConfigures(two, list, code, value));
    EXPECT_EQ(code, 5);
    EXPECT_EQ(list.size(), 1u);
    // A missing file is code 0.
    EXPECT_FALSE(LoadConfigures("/nonexistent/JxMath.txt", list, code, value));
    EXPECT_EQ(code, 0);
}

TEST(MathConfigFile, LegacyFileBuiltByPythonLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("JxMath.txt");
    // The text part runs from the file's start through ",M,"; the records follow it, then the
    // settings text at N + 128 x M (CR LF line ends counted).
    const char *script = R"PY(
import struct, sys
items = [b'A + B', b'A x B']
def record(name, kind, channels):
    return struct.pack('<I32si88s', 128, name, kind, bytes(channels) + b'\xff' * (88 - len(channels)))
records = record(b'A', 1, range(0, 8)) + record(b'B', 1, range(8, 16))
body = b''.join(i + b'\r\n' for i in items) + b',2,'
for digits in range(1, 6):
    n = digits + 2 + len(body)
    if len(str(n)) == digits:
        break
text = str(n).encode() + b'\r\n' + body
assert len(text) == n
settings = b'S\r\n5\r\n2\r\n3\r\n9\r\n1Fh\r\n>=\r\n1\r\n;'
open(sys.argv[1], 'wb').write(text + records + settings)
)PY";
    // The script has to find N, which counts its own digits. The items and ",2," take 17 bytes and
    // N's line end 2, so one digit would give 20, which has two digits, while two digits give 21,
    // which fits. Each record is 4 + 32 + 4 + 88 = 128 bytes, and the settings start at 21 + 256 =
    // 277.
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, path});
    ASSERT_TRUE(run.ok()) << run;
    Legacy legacy;
    int code = 0, value = 0;
    ASSERT_TRUE(LoadLegacy(path.toStdString(), legacy, code, value)) << code;
    EXPECT_EQ(legacy.items, (std::vector<std::string>{"A + B", "A x B"}));
    ASSERT_EQ(legacy.labels.size(), 2u);
    EXPECT_STREQ(legacy.labels[1].name, "B");
    EXPECT_EQ(legacy.labels[1].type, 1);
    // B covers channels 8 to 15, so entry 7 is the last channel and entry 8 the 0xFF filler that
    // ends the list.
    EXPECT_EQ(legacy.labels[1].channels[7], 15);
    EXPECT_EQ(legacy.labels[1].channels[8], 0xFF);
    // Apart from the opening "S", each settings line has a different value from its neighbours, so
    // a reader that slips by one line fails here.
    EXPECT_EQ(legacy.resultColour, 5);
    EXPECT_EQ(legacy.from, 2u);
    EXPECT_EQ(legacy.to, 3u);
    EXPECT_EQ(legacy.conditionColour, 9);
    EXPECT_EQ(legacy.constantText, "1Fh");
    EXPECT_EQ(legacy.conditionText, ">=");
    EXPECT_EQ(legacy.selected, 1);

    // Counts that do not fit the bytes are refused.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string bytes = file.readAll().toStdString();
    // 40 bytes hold the 21 of the text part and 19 of the first record, so the records are cut
    // off.
    EXPECT_FALSE(ParseLegacy(bytes.substr(0, 40), legacy, code, value));
    std::string many = bytes;
    // The new count has the same length, so N stays right and just the record count is wrong: 9
    // records would need 1152 bytes, more than the whole file has.
    many.replace(many.find(",2,"), 3, ",9,");
    EXPECT_FALSE(ParseLegacy(many, legacy, code, value));
    EXPECT_EQ(code, 12);
    EXPECT_EQ(value, 9);
    std::string noEnd = bytes;
    // Takes off the closing ';', which the reader requires and reports as code 18 when absent.
    noEnd.pop_back();
    EXPECT_FALSE(ParseLegacy(noEnd, legacy, code, value));
    EXPECT_EQ(code, 18);
}

TEST(MathConfigFile, EveryMessageThroughTheModalDoor)
{
    // The index is the error code. The value 7 passed below appears just in the messages that
    // quote a number, and code 21 lies past the known ones and gets the fallback text. The
    // comparison is letter for letter, so a changed message needs the same change here.
    const char *texts[] = {"Error: Fail To Open The The Configure File",
                           "Error: Header Flag",
                           "Error: Fail To Get The Version Number",
                           "Error: Fail To Get The Configure Amount",
                           "Error: Illegal Value Of The Configure Amount, Got 7",
                           "Error: Incompatible Configure Item Amount",
                           "Error: End Flag",
                           "Error: Configure Name",
                           "Error: Illegal Value Of The Math List Items, Got 7",
                           "Error: Empty String Of Math List Item",
                           "Error: Illegal Value Of The Operand Amount, Got 7",
                           "Error: Empty String Of Operand Text",
                           "Error: Illegal Value Of Label Amount, Got 7",
                           "Error: Unknown Label",
                           "Error: Illegal Value Of Channel Amount, Got 7",
                           "Error: The Math Version Is Not Supported Now",
                           "Error: Configure File End With Unexcepted Behavior",
                           "Error: Fail To Pin The Position Of The Start Of Configure",
                           "Error: Fail To Pin The Position Of The End Of Configure",
                           "Error: No Enough Infomation For Rebuilding Configure List",
                           "Error: Illegal Value of Configure Item Amount",
                           "Error: Unknown Message"};
    // Must exist before the first message, so that the boxes are recorded rather than waiting for
    // a user.
    ScriptedModalDialogs boxes;
    for (int code = 0; code <= 21; ++code)
        ShowConfigureError(nullptr, code, 7);
    // An assertion, because the loop after it indexes shown() by code.
    ASSERT_EQ(boxes.shown().size(), 22);
    for (int code = 0; code <= 21; ++code)
        EXPECT_EQ(boxes.shown()[code].text.toStdString(), texts[code]) << code;
}

TEST(MathConfigFile, ConstantTexts)
{
    struct Row {
        const char *text;
        int64_t value;
        bool hex, decimal;
    };
    // A final 'h' marks hexadecimal, and the flag is set even if the digits are no use ("xyh").
    // Sixteen F digits fill 64 bits and read as -1; a seventeenth digit gives 0. Decimal values
    // one past INT64_MAX also give 0 with their flag set, while the 21-character text sets neither
    // flag.
    const Row rows[] = {{"1Fh", 31, true, false},   {"-5", -5, false, true},  {"12a", 0, false, true},
                        {"FFFFFFFFFFFFFFFFh", -1, true, false},
                        {"1FFFFFFFFFFFFFFFFh", 0, true, false}, {"9223372036854775807", INT64_MAX, false, true},
                        {"9223372036854775808", 0, false, true}, {"-9223372036854775808", INT64_MIN, false, true},
                        {"123456789012345678901", 0, false, false}, {"xyh", 0, true, false}};
    for (const Row &r : rows) {
        bool hex = false, decimal = false;
        EXPECT_EQ(ParseConstant(r.text, hex, decimal), r.value) << r.text;
        EXPECT_EQ(hex, r.hex) << r.text;
        EXPECT_EQ(decimal, r.decimal) << r.text;
    }
}

TEST(MathConfigFile, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = JoinPath(dir.path().toStdString());
    ASSERT_TRUE(SaveConfigures(path, {abc()}));
    // Without write permission on the folder no new file can be made beside the old one, which is
    // how the save is made to fail.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    MathConfigure other = abc();
    other.name = "other";
    QString error;
    const bool saved = SaveConfigures(path, {abc(), other}, &error);
    // Restored before any check can leave the test, so that the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Some users, such as root, are not bound by the permissions; the save then succeeds and there
    // is no failure to examine.
    if (saved)
        GTEST_SKIP() << "the folder stays writable for this user";
    EXPECT_FALSE(error.isEmpty());
    std::vector<MathConfigure> list;
    int code = 0, value = 0;
    ASSERT_TRUE(LoadConfigures(path, list, code, value));
    // One configure means the old content: the refused save held two.
    EXPECT_EQ(list.size(), 1u);
}

// A save onto a full disk reports its reason and leaves the old file as it was.
TEST(MathConfigFile, AFullDiskLeavesTheOldFile)
{
    jxtest::FullDiskOptions options;
    options.room = 512;
    // The first function writes the old file and the second tries the larger save over it. The
    // returned text tells apart a save that went through, a failure without a reason and a proper
    // failure.
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &folder) { SaveConfigures(JoinPath(folder), {abc()}); },
        [](const std::string &folder) {
            MathConfigure other = abc();
            other.name = "other";
            const std::vector<MathConfigure> many(200, other);
            QString error;
            if (SaveConfigures(JoinPath(folder), many, &error))
                return std::string("saved");
            return error.isEmpty() ? std::string("failed without a reason") : std::string("failed");
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, "failed");
    // Compares the state before and after the failed save, so a shortened or replaced old file
    // would show.
    EXPECT_EQ(run.after, run.before);
}

TEST(MathConfigFile, ALineLongerThanTheLineBufferIsCut)
{
    MathConfigure c = abc();
    // The item is 1504 bytes long, well past the 1023 that are kept of a line.
    c.items = {std::string(1500, 'A') + " + B"};
    std::vector<MathConfigure> list;
    int code = 0, value = 0;
    ASSERT_TRUE(ParseConfigures(FormatConfigures({c}), list, code, value));
    // One item shows that the cut-off rest was dropped and not read as a further line, which would
    // also upset the configure's line count.
    ASSERT_EQ(list[0].items.size(), 1u);
    EXPECT_EQ(list[0].items[0], std::string(1023, 'A') + "\n") << "1023 bytes and the line end";
    std::vector<MathConfigure> again;
    ASSERT_TRUE(ParseConfigures(FormatConfigures(list), again, code, value));
    // Once cut, the item fits, so a second round of saving and loading changes nothing more.
    EXPECT_EQ(FormatConfigures(again), FormatConfigures(list));
}
