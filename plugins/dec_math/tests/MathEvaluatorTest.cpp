// The expression evaluator as a table: each item's slots, operators, status and width, checked
// against the table's own expectations and against the Python model's 64-bit arithmetic on the
// same operand values.
#include "plugins/dec_math/MathEvaluator.h"
#include "plugins/dec_math/VoMath.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace MathEval;

namespace {

using Operands = std::map<std::string, Value>;

// Runs one item through both stages, Parse and then Evaluate, with a name lookup between them, so
// a row can fail through a wrongly filled slot as well as through wrong arithmetic.
Result evaluate(const std::string &item, const Operands &ops, uint32_t mode)
{
    const Slots parsed = Parse(item);
    // Position is the only link between a slot and its operand: Evaluate gets the values without
    // their names, in the order l1, r1, l2, r2, t, f. Reordering this list would swap operands
    // silently.
    const std::string *names[kOperands] = {&parsed.l1, &parsed.r1, &parsed.l2, &parsed.r2, &parsed.t, &parsed.f};
    Value values[kOperands];
    for (int k = 0; k < kOperands; ++k) {
        const auto it = ops.find(*names[k]);
        if (it != ops.end())
            values[k] = it->second; // an unknown name stays a zero operand of width 0
    }
    return Evaluate(parsed, values, mode);
}

// One row: the item text with its closing newline, the shift mode, the operands as {value, width
// in bits}, and the expected status, value and width.
struct Case {
    std::string item;
    uint32_t mode;
    Operands ops;
    Status status;
    int64_t value;
    int width;
};

const int64_t kMax = INT64_MAX, kMin = INT64_MIN;

// The table is built once and keeps its order. The test below relies on that, since it pairs row i
// with line i of the model's output.
const std::vector<Case> &cases()
{
    // The rows also pin the widths: 255 + 255 at width 8 gives 510 at width 9, and a product adds
    // the widths up to a limit of 64. Quotients drop the fraction towards zero, so -7 / 2 is -3.
    // The mode changes the shifts: in 0, -8 >> 1 keeps the sign and gives -4; in 1, zeros come in,
    // so -8 >> 60 is 15; in 2, bits rotate within 64, so a count of 65 acts as 1; in 3, they
    // rotate through a 65th bit, so kMin << 1 is 0, kMin << 2 is 1 and a count of 65 changes
    // nothing.
    static const std::vector<Case> table = {
        {"A - (B + C)\n", 1, {{"A", {10, 8}}, {"B", {1, 8}}, {"C", {2, 8}}}, Status::Normal, 7, 64},
        {"(B + C) - A\n", 1, {{"A", {10, 8}}, {"B", {1, 8}}, {"C", {2, 8}}}, Status::Normal, -7, 9},
        {"(A + B) x (C - D)\n", 1, {{"A", {3, 8}}, {"B", {4, 8}}, {"C", {10, 8}}, {"D", {4, 8}}}, Status::Normal, 42, 17},
        {"((A + B) x C) - D\n", 1, {{"A", {3, 8}}, {"B", {4, 8}}, {"C", {10, 8}}, {"D", {4, 8}}}, Status::Normal, 66, 17},
        {"A x ((B + C) - D)\n", 1, {{"A", {3, 8}}, {"B", {4, 8}}, {"C", {10, 8}}, {"D", {4, 8}}}, Status::Normal, 30, 17},
        {"A + B\n", 1, {{"A", {255, 8}}, {"B", {255, 8}}}, Status::Normal, 510, 9},
        {"A x B\n", 1, {{"A", {1 << 20, 40}}, {"B", {1 << 20, 40}}}, Status::Normal, int64_t(1) << 40, 64},
        {"A + B\n", 1, {{"A", {kMax, 64}}, {"B", {1, 1}}}, Status::Overflow, 0, 64},
        {"A - B\n", 1, {{"A", {kMin, 64}}, {"B", {1, 1}}}, Status::Underflow, 0, 64},
        {"A x B\n", 1, {{"A", {kMax, 64}}, {"B", {-2, 64}}}, Status::Underflow, 0, 64},
        {"A x B\n", 1, {{"A", {kMin, 64}}, {"B", {-1, 64}}}, Status::Overflow, 0, 64},
        {"A / B\n", 1, {{"A", {9, 8}}, {"B", {0, 8}}}, Status::DivByZero, 0, 8},
        {"A / B\n", 1, {{"A", {kMin, 64}}, {"B", {-1, 64}}}, Status::Overflow, 0, 64},
        {"A / B\n", 1, {{"A", {-7, 64}}, {"B", {2, 8}}}, Status::Normal, -3, 64},
        {"A >> B\n", 0, {{"A", {-5, 64}}, {"B", {64, 8}}}, Status::Normal, kMin, 64},
        {"A >> B\n", 0, {{"A", {5, 64}}, {"B", {70, 8}}}, Status::Normal, 0, 64},
        {"A >> B\n", 0, {{"A", {-8, 64}}, {"B", {1, 8}}}, Status::Normal, -4, 64},
        {"A >> B\n", 1, {{"A", {-8, 64}}, {"B", {60, 8}}}, Status::Normal, 15, 64},
        {"A << B\n", 3, {{"A", {0x123456789, 64}}, {"B", {65, 8}}}, Status::Normal, 0x123456789, 64},
        {"A << B\n", 3, {{"A", {kMin, 64}}, {"B", {1, 8}}}, Status::Normal, 0, 64},
        {"A << B\n", 3, {{"A", {kMin, 64}}, {"B", {2, 8}}}, Status::Normal, 1, 64},
        {"A >> B\n", 3, {{"A", {1, 64}}, {"B", {2, 8}}}, Status::Normal, kMin, 64},
        {"A << B\n", 2, {{"A", {kMin, 64}}, {"B", {65, 8}}}, Status::Normal, 1, 64},
        {"A >> B\n", 2, {{"A", {1, 8}}, {"B", {1, 1}}}, Status::Normal, kMin, 8},
        {"A << B\n", 1, {{"A", {3, 4}}, {"B", {2, 2}}}, Status::Normal, 12, 6},
        {"A << B\n", 1, {{"A", {1, 4}}, {"B", {64, 8}}}, Status::Normal, 0, 64},
        {"A AND B\n", 1, {{"A", {0xF0, 8}}, {"B", {0x3C, 6}}}, Status::Normal, 0x30, 8},
        {"A NAND B\n", 1, {{"A", {0xF0, 8}}, {"B", {0x3C, 8}}}, Status::Normal, ~int64_t(0x30), 8},
        {"A XOR B\n", 1, {{"A", {0xF0, 8}}, {"B", {0x3C, 8}}}, Status::Normal, 0xCC, 8},
        {"A XNOR B\n", 1, {{"A", {0xF0, 8}}, {"B", {0x3C, 8}}}, Status::Normal, ~int64_t(0xCC), 8},
        {"A OR B\n", 1, {{"A", {0xF0, 8}}, {"B", {0x3C, 8}}}, Status::Normal, 0xFC, 8},
        {"A NOR B\n", 1, {{"A", {0xF0, 8}}, {"B", {0x3C, 8}}}, Status::Normal, ~int64_t(0xFC), 8},
        // An unknown name is a zero operand of width 0.
        {"A + Nobody\n", 1, {{"A", {5, 8}}}, Status::Normal, 5, 9},
        // A result that overflows is 0 for the next operator.
        {"(A + B) + C\n", 1, {{"A", {kMax, 64}}, {"B", {1, 1}}, {"C", {3, 8}}}, Status::Normal, 3, 64},
    };
    return table;
}

} // namespace

// All rows go to the model in one script run, one line per row, and the answers are then matched
// by position. Each result is compared twice, so a failure shows whether the evaluator left the
// table, the model or both.
TEST(MathEvaluator, ItemsGiveTheTableAndThePythonModel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray lines;
    for (const Case &c : cases()) {
        // A line reads mode|item|name=value:width, for example "1|A + B|A=255:8 B=255:8 ".
        // Trimming removes the item's own newline, which would otherwise split the row into two
        // lines.
        lines += QByteArray::number(c.mode) + '|' + QByteArray::fromStdString(c.item).trimmed() + '|';
        for (const auto &op : c.ops)
            lines += QByteArray::fromStdString(op.first) + '=' + QByteArray::number(qlonglong(op.second.value)) + ':' +
                     QByteArray::number(op.second.width) + ' ';
        lines += '\n';
    }
    const QString path = dir.filePath("cases.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    // Closing writes out what QFile still buffers; the script opens the same path next and could
    // otherwise find a short file.
    file.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_math/tests/math_model.py", {"eval", path});
    ASSERT_TRUE(run.ok()) << run;
    // Without the trim, the newline after the last answer would add an empty entry, and the count
    // below would be one too high.
    const QList<QByteArray> answers = run.out.trimmed().split('\n');
    // This has to stop the test rather than just record a failure, because the loop indexes the
    // answers by row number.
    ASSERT_EQ(size_t(answers.size()), cases().size());
    for (size_t i = 0; i < cases().size(); ++i) {
        const Case &c = cases()[i];
        SCOPED_TRACE(c.item + " mode " + std::to_string(c.mode));
        const Result r = evaluate(c.item, c.ops, c.mode);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.width, c.width);
        // An answer holds status, value and width, separated by single blanks. The status travels
        // as a number, so the model's codes must follow the numeric values of the Status
        // enumeration.
        const QList<QByteArray> model = answers[int(i)].split(' ');
        ASSERT_EQ(model.size(), 3);
        EXPECT_EQ(uint32_t(r.status), model[0].toUInt());
        EXPECT_EQ(r.value, model[1].toLongLong());
        EXPECT_EQ(r.width, model[2].toInt());
    }
}

// Compares all eleven fields for each shape, so text left in a slot that the shape does not use
// fails as well.
TEST(MathEvaluator, ParserFillsTheSlotsOfEachShape)
{
    struct Shape {
        const char *item;
        Slots expected;
    };
    // Takes the fields in the order in which a full item uses them: first pair, second pair, third
    // operand with its operator, then the outer operand and operator. An empty string means that
    // the slot must stay empty.
    auto slots6 = [](const char *l1, const char *op1, const char *r1, const char *l2, const char *op2, const char *r2,
                     const char *t, const char *op3, const char *f, const char *opOuter, bool first) {
        Slots s;
        s.l1 = l1, s.opFirst = op1, s.r1 = r1, s.l2 = l2, s.opSecond = op2, s.r2 = r2;
        s.t = t, s.opThird = op3, s.f = f, s.opOuter = opOuter, s.fFirst = first;
        return s;
    };
    // A bracketed pair goes to l1 and r1 even when a single operand is written before it. In "a x
    // (b + c)" the pair is b and c, while a lands in f with fFirst set. That flag preserves the
    // written order, which matters for operators such as << and -, where swapping the sides
    // changes the result.
    const Shape shapes[] = {
        {"a + b\n", slots6("a", "+", "b", "", "", "", "", "", "", "", false)},
        {"(a + b) x c\n", slots6("a", "+", "b", "", "", "", "c", "x", "", "", false)},
        {"a x (b + c)\n", slots6("b", "+", "c", "", "", "", "", "", "a", "x", true)},
        {"(a + b) / (c - d)\n", slots6("a", "+", "b", "c", "-", "d", "", "", "", "/", false)},
        {"((a + b) AND c) OR d\n", slots6("a", "+", "b", "", "", "", "c", "AND", "d", "OR", false)},
        {"a << ((b + c) XOR d)\n", slots6("b", "+", "c", "", "", "", "d", "XOR", "a", "<<", true)},
    };
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.item);
        const Slots p = Parse(s.item);
        EXPECT_EQ(p.l1, s.expected.l1);
        EXPECT_EQ(p.opFirst, s.expected.opFirst);
        EXPECT_EQ(p.r1, s.expected.r1);
        EXPECT_EQ(p.l2, s.expected.l2);
        EXPECT_EQ(p.opSecond, s.expected.opSecond);
        EXPECT_EQ(p.r2, s.expected.r2);
        EXPECT_EQ(p.t, s.expected.t);
        EXPECT_EQ(p.opThird, s.expected.opThird);
        EXPECT_EQ(p.f, s.expected.f);
        EXPECT_EQ(p.opOuter, s.expected.opOuter);
        EXPECT_EQ(p.fFirst, s.expected.fFirst);
    }
}

// Pins what happens to input outside the known shapes, so that a parser change which alters these
// results is noticed.
TEST(MathEvaluator, ShapesTheComposerDoesNotBuildAndSingleOperands)
{
    const Operands ops = {{"a", {1, 8}}, {"b", {2, 8}}, {"c", {3, 8}}, {"d", {4, 8}}};
    // The parser joins names of a nesting it does not know; they match no operand.
    const Slots nested = Parse("(a + (b + c)) + d\n");
    EXPECT_EQ(nested.r1, "bc");
    EXPECT_EQ(ops.count(nested.r1), 0u);
    // The sum is 1 + 0 + 4: "bc" finds no operand and counts as zero, so neither b nor c
    // contributes. Full nesting would give 10.
    EXPECT_EQ(evaluate("(a + (b + c)) + d\n", ops, 1).value, 5) << "a + 0, then + d";
    const Result single = evaluate("a\n", ops, 1);
    EXPECT_EQ(single.status, Status::Normal);
    EXPECT_EQ(single.value, 0) << "an item of one operand fills no pair";
    // Long names are cut at 31 characters, items at 255.
    const Slots longName = Parse(std::string(40, 'n') + " + b\n");
    EXPECT_EQ(longName.l1.size(), 31u);
}

// Follows an operand from its label record to a number: SourceOf turns the channel list into a
// source, ValueOf reads that source from a sample word, and Resolve picks the record by name.
TEST(MathEvaluator, OperandsFromLabelRecordsAndSampleWords)
{
    ChannelGroupRecord bus{};
    bus.complete = kChannelGroupComplete;
    std::snprintf(bus.name, sizeof bus.name, "BUS");
    bus.type = 1;
    for (int k = 0; k < 32; ++k)
        bus.channels[k] = uint8_t(k);
    // 0xFF ends the channel list. The 32 entries before it give the width of 32 expected below.
    bus.channels[32] = 0xFF;
    uint8_t word[16] = {};
    // Channel n is bit n % 8 of byte n / 8, so channel 31 is the top bit of byte 3.
    word[3] = 0x80; // channel 31 high
    const OperandSource wide = SourceOf(bus, false);
    EXPECT_EQ(wide.width, 32);
    EXPECT_EQ(ValueOf(wide, word), int64_t(0x80000000)) << "bit 31 is not a sign";

    ChannelGroupRecord three = bus;
    // 0xFE ends the list too, although channel numbers still follow it. Channels 0 to 2 remain,
    // which is why channel 0 is worth 1 in normal order and 4, the top of three bits, when
    // inverted.
    three.channels[3] = 0xFE;
    std::memset(word, 0, sizeof word);
    word[0] = 0x01; // only channel 0 high
    EXPECT_EQ(ValueOf(SourceOf(three, false), word), 1);
    EXPECT_EQ(ValueOf(SourceOf(three, true), word), 4) << "inverted bit order";

    ChannelGroupRecord single{};
    std::snprintf(single.name, sizeof single.name, "BUS");
    single.type = 0;
    single.channels[0] = 9;
    single.channels[1] = 0xFF;
    // Both records are named BUS and differ in width, so the width alone tells which one Resolve
    // picked.
    const ChannelGroupRecord both[2] = {three, single};
    const OperandSource last = Resolve("BUS", both, 2, false);
    EXPECT_EQ(last.width, 1) << "the last label of a name wins";
    EXPECT_EQ(Resolve("bus", both, 2, false).width, 0) << "names are matched case-sensitively";
}

// The width sets the number of digits in hexadecimal and binary: 9 bits need three hexadecimal
// digits, and 5 at width 4 is padded to 0101. In decimal the value is read as a signed 64-bit
// number, so -7 at width 9 keeps its sign.
TEST(MathEvaluator, ResultTexts)
{
    EXPECT_EQ(ResultText(0x1FF, 9, 0), "0x1FFh");
    EXPECT_EQ(ResultText(0x1FF, 0, 0), "0x0h");
    EXPECT_EQ(ResultText(0x80000000u, 32, 1), "2147483648");
    EXPECT_EQ(ResultText(uint64_t(-7), 9, 1), "-7");
    EXPECT_EQ(ResultText(5, 4, 2), "0101b");
    EXPECT_EQ(ResultText(uint64_t(-1), 64, 0), "0xFFFFFFFFFFFFFFFFh");
    // Decimal results at every count of digits and both ends of the signed range, as the
    // standard library writes them.
    std::vector<int64_t> decimals = {INT64_MIN, INT64_MIN + 1, INT64_MAX, -1, 0};
    // The bound keeps 10 * power inside int64_t. Each round adds the values on both sides of a
    // change in digit count, such as 99, 100 and 999, with both signs.
    for (int64_t power = 1; power <= INT64_MAX / 10; power *= 10)
        for (int64_t v : {power - 1, power, 10 * power - 1})
            decimals.insert(decimals.end(), {v, -v});
    for (int64_t v : decimals) {
        char expected[24];
        // to_chars writes no terminating zero, so the length comes from the returned pointer. The
        // longest value, INT64_MIN, takes 20 characters and fits the buffer.
        const std::string want(expected, size_t(std::to_chars(expected, expected + sizeof expected, v).ptr - expected));
        EXPECT_EQ(ResultText(uint64_t(v), 64, 1), want);
    }
    // The same flags word goes to both functions, which shows that labels and report lines fall
    // back to different radixes.
    EXPECT_EQ(LabelRadix(0x21), 2) << "no format bit: labels in binary";
    EXPECT_EQ(ReportRadix(0x21), 0) << "and report lines in hexadecimal";
}
