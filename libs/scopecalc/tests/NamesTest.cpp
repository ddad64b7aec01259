// The fixed name lists, verbatim, and the decoder names the oscilloscope side accepts.
#include "libs/scopecalc/AnalysisNames.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"
#include "libs/scopecalc/tests/MeasurementAccess.h"

#include <gtest/gtest.h>

namespace {

using namespace AnalysisNames;

// Gathers a list that carries no length of its own. The array must end in a null QString, since
// nothing else stops the loop.
QStringList Walk(const QString *list)
{
    QStringList out;
    // The test is isNull, not isEmpty, so a blank but non-null entry is kept and the walk goes on
    // past it.
    for (int i = 0; !list[i].isNull(); ++i)
        out << list[i];
    return out;
}

// For tables read by a known length. The caller vouches for n: no terminator is looked for, and
// entries past n go unnoticed, whereas Walk would pick up an extra entry.
QStringList Counted(const QString *list, int n) { return QStringList(list, list + n); }

// An entry's position is its id, so whole lists are compared in order: two swapped names fail just
// as a missing one does.
TEST(AnalysisNames, ListsHoldTheirEntriesInIdOrder)
{
    struct Row
    {
        // Label printed on a mismatch, since all the tables share one assertion.
        const char *list;
        QStringList actual;
        QStringList expected;
    };
    // Built from its code point, so the expected text does not depend on the encoding of the
    // source.
    const QString degree(QChar(0x00B0));
    // The scale lists are asked for by unit id, 0 to 3, matching the four FFT units. Phase (3) has
    // four entries where the others have five, and id 4, one past the last unit, must give an
    // empty list.
    const Row rows[] = {
        {"result names", Counted(JxMeasurement::pMeasureName, 28),
         {"Frequency", "Period", "VMax", "VMin", "VHigh", "VLow", "Vp-p", "VAmplitude", "VMid", "VMean", "Vrms",
          "High Duty", "Low Duty", "High Period", "Low Period", "Rise Time", "Fall Time", "+Overshoot", "-Overshoot",
          "Cycle Vrms", "Cycle VMean", "Delay", "Rise Preshoot", "Fall Preshoot", "Phase", "Edge Count",
          "Pulse High Count", "Pulse Low Count"}},
        {"headers", Counted(JxMeasurementTest::HeaderTable(), 8),
         {"Type", "Current", "Average", "Minimum", "Maximum", "STD", "Ref. Counter", "Acq. Counter"}},
        {"picker names", Walk(MeasurePickerNames),
         {"Frequency", "Period", "VMax", "VMin", "VHigh", "VLow", "Vp-p", "VAmplitude", "VMid", "VMean", "VRMS",
          "High Duty", "Low Duty", "High Period", "Low Period", "Rise Time", "Fall Time", "Positive Overshoot",
          "Negative Overshoot", "Cycle VRMS", "Cycle VMean", "Delay", "Rise Preshoot", "Fall Preshoot", "Phase",
          "Edge Count", "High Pulse Count", "Low Pulse Count", "Slew Rate"}},
        {"picker groups", Walk(MeasurePickerGroups), {"All", "Vertical", "Time", "Counter"}},
        {"math operations", Walk(MathOperationNames),
         {"Add", "Subtract", "Multiple", "Divide", "XY", "Absolute", "Square Root", "LogA", "LnA", "Exponential",
          "Integral"}},
        {"math icons", Walk(MathIconPaths),
         {":/Math/res/Math/Add.png", ":/Math/res/Math/Subtract.png", ":/Math/res/Math/Multiple.png",
          ":/Math/res/Math/Divide.png", ":/Math/res/Math/XY.png", ":/Math/res/Math/Absolute.png",
          ":/Math/res/Math/SquareRoot.png", ":/Math/res/Math/Log.png", ":/Math/res/Math/Ln.png",
          ":/Math/res/Math/Exponential.png", ":/Math/res/Math/Integral.png"}},
        {"large math icons", Walk(MathLargeIconPaths),
         {":/Math/res/Math/Add_L.png", ":/Math/res/Math/Subtract_L.png", ":/Math/res/Math/Multiple_L.png",
          ":/Math/res/Math/Divide_L.png", ":/Math/res/Math/XY_L.png", ":/Math/res/Math/Absolute_L.png",
          ":/Math/res/Math/SquareRoot_L.png", ":/Math/res/Math/Log_L.png", ":/Math/res/Math/Ln_L.png",
          ":/Math/res/Math/Exponential_L.png", ":/Math/res/Math/Integral_L.png"}},
        {"FFT windows", Walk(FftWindowNames),
         {"Rectangular", "Blackman", "Hann", "Hamming", "Harris", "Triangular", "Cosine", "Lanczos", "Gaussian"}},
        {"FFT units", Walk(FftUnitNames), {"Linear RMS", "dbV RMS", "dBm RMS", "Degree Phase"}},
        {"scales 0", FftScaleTexts(0), {"uV", "mV", "V", "KV", "MV"}},
        {"scales 1", FftScaleTexts(1), {"dBuV", "dBmV", "dBV", "dBKV", "dBMV"}},
        {"scales 2", FftScaleTexts(2), {"udBm", "mdBm", "dBm", "KdBm", "MdBm"}},
        {"scales 3", FftScaleTexts(3), {degree, degree, degree, degree}},
        {"scales 4", FftScaleTexts(4), {}},
        {"frequency units", Counted(FrequencyUnits, 4), {"Hz", "KHz", "MHz", "GHz"}},
    };
    // EXPECT lets the loop go on, so one run reports every list that differs.
    for (const Row &row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.list;
    // The degree sign must be a single UTF-16 unit, 176 (0xB0). Its UTF-8 bytes taken as Latin-1
    // would make two characters.
    EXPECT_EQ(FftScaleTexts(3)[0].size(), 1);
    EXPECT_EQ(FftScaleTexts(3)[0][0].unicode(), 176);
}

// The length leaves out the terminator: eleven operations and a null string give 11.
TEST(AnalysisNames, TerminatedListsEndAtTheNullStringNotAtAnEmptyOne)
{
    EXPECT_EQ(TerminatedLength(MathOperationNames), 11);
    EXPECT_EQ(TerminatedLength(FftWindowNames), 9);
    EXPECT_EQ(TerminatedLength(MeasurePickerGroups), 4);
    // One more than the 28 result names: id 28, Slew Rate, is in the picker list only.
    EXPECT_EQ(TerminatedLength(MeasurePickerNames), 29);
    EXPECT_EQ(TerminatedLength(FftUnitNames), 4);
    // The second entry is not null, so counting passes it and stops at QString() after three.
    // Stopping there would give 1.
    const QString withEmpty[] = {"a", QLatin1String(""), "b", QString()};
    EXPECT_EQ(TerminatedLength(withEmpty), 3);
}

// Ids 0 to 4 are Add, Subtract, Multiple, Divide and XY, which take two sources; from Absolute (5)
// on, one is enough. The flags share their index with MathOperationNames, so reordering one means
// reordering the other.
TEST(AnalysisNames, TwoSourceFlagsMarkTheFirstFiveOperations)
{
    for (int id = 0; id < 11; ++id)
        EXPECT_EQ(MathTwoSources[id], id <= 4 ? 1 : 0) << id;
}

// The differing ids are 10, 17, 18, 19, 26 and 27. Ids 10 and 19 differ only in case (Vrms, VRMS),
// which QString's comparison counts as different.
TEST(AnalysisNames, PickerAndResultNamesDifferInSixTexts)
{
    int differing = 0;
    // Stops at 28, the length of the shorter list.
    for (int id = 0; id < 28; ++id)
        differing += MeasurePickerNames[id] != JxMeasurement::pMeasureName[id];
    EXPECT_EQ(differing, 6);
    EXPECT_EQ(MeasurePickerNames[17], "Positive Overshoot");
    EXPECT_EQ(JxMeasurement::pMeasureName[17], "+Overshoot");
}

TEST(AnalysisNames, TheEightyOneDecoderNames)
{
    // Order counts here too, and it is not strictly alphabetical: Digital LED follows IrDA, and
    // I3C sits among the MIPI names. Sorting the table would fail this test.
    const QStringList expected = {
        "1-Wire", "3-Wire", "10Base_T1S", "AccMeter", "APML", "ARINC429", "AVSBus", "BiSS-C", "BSD", "CAN", "CEC",
        "Closed Caption", "CODEC_SSI", "DALI", "DDC(EDID)", "DMX512", "DP_AuxCh", "FlexRay", "HD Audio", "HDLC",
        "HDQ", "HIDoverI2C", "HTSensor", "I2C", "I2C(EEPROM)", "I2S", "IOLink", "IrDA", "Digital LED", "JVC IR",
        "LED_CTRL", "LIN", "MBus", "MDDI", "MDIO", "MHL-CBUS", "MC_SWI", "MICROWIRE", "MIL-1553", "Min-LED",
        "MIPI CSI", "MIPI DSI", "I3C", "MIPI RFFE", "Soundwire", "MIPI SPMI", "Modbus", "NEC IR", "OATC6", "PCM",
        "PDM", "PECI", "PMBus", "ProfiBus", "PS/2", "PWM", "QEI", "QI", "RC-5", "RC-6", "RT_SWI", "S/PDIF", "SDQ",
        "SENT", "Serialized IRQ", "SGPIO", "Smart Card", "SMBus", "SMI", "SPI", "SSI", "ST7669", "SVI2", "SWIM",
        "SWP", "UART(RS232)", "UNI/O", "USB PD 2.0", "USB1.1", "USB4/TBT3 SB", "Wiegand"};
    // Checked first and fatally, so a wrong count is reported as such and not as a long list
    // difference.
    ASSERT_EQ(expected.size(), kDsoDecoderCount);
    EXPECT_EQ(Counted(DsoDecoderNames, kDsoDecoderCount), expected);
}

// The whole name has to match: "SPI " shows that blanks are not trimmed, and "UART" that a prefix
// of "UART(RS232)" is not enough.
TEST(AnalysisNames, DecoderNamesMatchWithoutRegardToCaseButExactlyOtherwise)
{
    const struct
    {
        const char *name;
        bool valid;
    } rows[] = {{"spi", true}, {"Spi", true}, {"SPI", true}, {"SPI ", false}, {"", false},
                {"usb pd 2.0", true}, {"UART", false}};
    // The quotes make a trailing blank visible in the failure message.
    for (const auto &row : rows)
        EXPECT_EQ(LaDecodeInfoLoader::IsDecodeValidInDSO(row.name), row.valid) << '"' << row.name << '"';
}

TEST(AnalysisNames, GetMeasureNameCoversTheResultNamesOnly)
{
    auto m = JxMeasurementTest::Make();
    QString name;
    // 27 is the last valid id. ASSERT, because the next line relies on the name having been filled
    // in.
    ASSERT_TRUE(m->GetMeasureName(27, &name));
    EXPECT_EQ(name, "Pulse Low Count");
    EXPECT_FALSE(m->GetMeasureName(28, &name)); // slew rate has a picker name only
    EXPECT_FALSE(m->GetMeasureName(-1, &name));
    // Id 0 is valid, so the refusal here comes from the null output pointer alone.
    EXPECT_FALSE(m->GetMeasureName(0, nullptr));
    EXPECT_EQ(JxMeasurementTest::Headers(*m), Counted(JxMeasurementTest::HeaderTable(), 8));
}

} // namespace
