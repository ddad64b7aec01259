/*
 * Checks decoded EDID rows against reference values that a Python script prints as JSON for a
 * given EDID file. Rows are found by their exact title, and where a title repeats, the n-th row is
 * paired with the n-th reference entry, so the order of the rows matters throughout. A failed
 * ASSERT leaves the comparison early because later steps index into what it checked, while a
 * failed EXPECT lets the rest run. The caller has to pass rows decoded from the same file as bin.
 */
#include "common/displayport/tests/EdidDecodeCompare.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace jx::edid;

// Returns the values in row order, duplicates included. Titles must match exactly, leading spaces
// too.
std::vector<std::string> EdidRowValues(const std::vector<EdidRow> &rows, const std::string &title)
{
    std::vector<std::string> out;
    for (const EdidRow &r : rows)
        if (r.title == title)
            out.push_back(r.value);
    return out;
}

std::string EdidRowFirst(const std::vector<EdidRow> &rows, const std::string &title)
{
    const std::vector<std::string> v = EdidRowValues(rows, title);
    // The placeholder makes a missing row fail as an ordinary mismatch, even against a missing
    // reference key, which reads as an empty string.
    return v.empty() ? "<none>" : v.front();
}

// Returns void because ASSERT needs that. A fatal failure ends this function but not the calling
// test.
void CompareEdidRowsWithEdidDecode(const std::vector<EdidRow> &rows, const QString &bin)
{
    const jxtest::PythonRun decode = jxtest::RunPythonScript("common/displayport/tests/edid_decode_values.py", {bin});
    ASSERT_TRUE(decode.ok()) << decode;
    const QJsonObject ref = QJsonDocument::fromJson(decode.out).object();
    // Unparsable output gives a null document and so an empty object, which stops here with the
    // script's output in the message.
    ASSERT_FALSE(ref.isEmpty()) << decode.out.toStdString();

    EXPECT_EQ(EdidRowFirst(rows, "ID Manufacturer Name"), ref["manufacturer"].toString().toStdString());
    EXPECT_EQ(EdidRowFirst(rows, "ID Product Code"), ref["product"].toString().toStdString());
    EXPECT_EQ(EdidRowFirst(rows, "ID Serial Number"), ref["serial"].toString().toStdString());
    EXPECT_EQ(EdidRowFirst(rows, "Week and Year of Manufacture or Model Year"), ref["date"].toString().toStdString());
    // The two rows are joined without a separator, so "1" and "4" would have to match "14".
    EXPECT_EQ(EdidRowFirst(rows, "EDID Version Number") + EdidRowFirst(rows, "EDID Revision Number"),
              ref["version"].toString().toStdString());
    EXPECT_EQ(EdidRowFirst(rows, "Input Video Signal Interface"), ref["input"].toString().toStdString());
    EXPECT_EQ(EdidRowFirst(rows, "Display Transfer Characteristics (GAMMA)"), ref["gamma"].toString().toStdString());
    EXPECT_EQ(EdidRowFirst(rows, "Horizontal and Vertical Screen Size or Aspect Ratio"), ref["size"].toString().toStdString());
    // Chromaticity to 1e-3: red, green, blue and white x, y.
    const QJsonArray chroma = ref["chromaticity"].toArray();
    ASSERT_EQ(chroma.size(), 8);
    const char *titles[] = {"    Red_x, Red_y", "    Green_x, Green_y", "    Blue_x,  Blue_y", "    White_x, White_y"};
    for (int i = 0; i < 4; ++i) {
        const QStringList xy = QString::fromStdString(EdidRowFirst(rows, titles[i])).split(", ");
        ASSERT_EQ(xy.size(), 2) << titles[i];
        EXPECT_NEAR(xy[0].toDouble(), chroma[2 * i].toDouble(), 1e-3) << titles[i];
        EXPECT_NEAR(xy[1].toDouble(), chroma[2 * i + 1].toDouble(), 1e-3) << titles[i];
    }
    // Established timings: the supported ones, by resolution and rate (edid-decode gives the
    // exact rate, the titles the rounded one).
    QStringList established;
    std::vector<double> establishedRates;
    for (const EdidRow &r : rows) {
        const QString t = QString::fromStdString(r.title).trimmed();
        // "Source:" tells these timings apart from the Established Timings III rows near the end,
        // which are picked by its absence.
        if (r.value != "supported" || !t.contains(" @ ") || !t.contains("Source:"))
            continue;
        // Turns a title's "800 x 600" into "800x600", the form the reference uses.
        established << t.left(t.indexOf(" @ ")).remove(' ');
        establishedRates.push_back(t.mid(t.indexOf(" @ ") + 3).section("Hz", 0, 0).toDouble());
    }
    const QJsonArray refEstablished = ref["established"].toArray();
    ASSERT_EQ(established.size(), refEstablished.size()) << established.join(' ').toStdString();
    for (int i = 0; i < established.size(); ++i) {
        EXPECT_EQ(established[i], refEstablished[i].toString().section('@', 0, 0));
        // Pairs by position, so both lists need the same order. The tolerance lets 59.94 match a
        // title's 60.
        EXPECT_NEAR(establishedRates[size_t(i)], refEstablished[i].toString().section('@', 1).toDouble(), 1.5);
    }
    // Standard timings in use: width and refresh rate.
    QStringList standard;
    const std::vector<std::string> pixels = EdidRowValues(rows, "    Horizontal addressable pixels");
    const std::vector<std::string> rates = EdidRowValues(rows, "    Field Refresh Rate");
    // Stops after eight rows, so later ones with the same title are left out. An unused slot still
    // decodes to numbers: with both bytes 01h, (1 + 31) * 8 = 256 pixels and 1 + 60 = 61 Hz.
    for (size_t i = 0; i < pixels.size() && i < 8; ++i)
        if (!(pixels[i] == "256" && rates[i] == "61 Hz")) // 01 01: unused
            standard << QString::fromStdString(pixels[i] + "@" + rates[i]).remove(" Hz");
    QStringList refStandard;
    for (const QJsonValue &v : ref["standard"].toArray())
        refStandard << v.toString();
    EXPECT_EQ(standard, refStandard);
    // Detailed timings.
    const QJsonArray dtds = ref["detailed"].toArray();
    const std::vector<std::string> clocks = EdidRowValues(rows, "Pixel clock");
    // Equal counts are what allow clocks[d] in the loop below.
    ASSERT_EQ(clocks.size(), size_t(dtds.size()));
    // The order must follow the script's "numbers" array, which is read by the same index k.
    const char *fields[] = {"Horizontal Addressable Video", "Horizontal Blanking", "Horizontal Front Porch",
                            "Horizontal Sync Pulse Width", "Vertical Addressable Video", "Vertical Blanking",
                            "Vertical Front Porch", "Vertical Sync Pulse Width",
                            "Horizontal Addressable Video Image Size", "Vertical Addressable Video Image Size"};
    for (int d = 0; d < dtds.size(); ++d) {
        const QJsonObject t = dtds[d].toObject();
        EXPECT_NEAR(QString::fromStdString(clocks[size_t(d)]).remove("MHz").toDouble(), t["clock"].toDouble(), 1e-3);
        const QJsonArray numbers = t["numbers"].toArray();
        for (int k = 0; k < 10; ++k) {
            const std::vector<std::string> v = EdidRowValues(rows, fields[k]);
            ASSERT_GT(v.size(), size_t(d));
            // Takes the number in front of the unit, as the first word of the value.
            EXPECT_EQ(QString::fromStdString(v[size_t(d)]).split(' ')[0].toInt(), numbers[k].toInt()) << fields[k];
        }
        const std::vector<std::string> hs = EdidRowValues(rows, "Horizontal Sync"), vs = EdidRowValues(rows, "Vertical Sync");
        if (t.contains("hsync")) {
            ASSERT_GT(hs.size(), size_t(d));
            // "Positive" has 8 characters, so the horizontal value may carry more text after it,
            // while the vertical one must match whole.
            EXPECT_EQ(hs[size_t(d)].substr(0, 8) == "Positive", t["hsync"].toString() == "+");
            EXPECT_EQ(vs[size_t(d)] == "Positive", t["vsync"].toString() == "+");
        }
    }
    // Display descriptors with texts, and the range limits.
    if (ref.contains("name")) {
        // Only the part before the row's first '.' is compared, or the whole text if it has none.
        EXPECT_EQ(QString::fromStdString(EdidRowFirst(rows, "Product Name")).section('.', 0, 0), ref["name"].toString());
    }
    if (ref.contains("serialText")) {
        EXPECT_EQ(QString::fromStdString(EdidRowFirst(rows, "Serial Num")).section('.', 0, 0), ref["serialText"].toString());
    }
    if (ref.contains("dataString")) {
        EXPECT_EQ(QString::fromStdString(EdidRowFirst(rows, "Data String")).section('.', 0, 0), ref["dataString"].toString());
    }
    if (ref.contains("bitDepth")) {
        EXPECT_EQ(EdidRowFirst(rows, "Color Bit Depth"), ref["bitDepth"].toString().toStdString());
    }
    if (ref.contains("range")) {
        // Order used below: minimum and maximum vertical rate, minimum and maximum horizontal
        // rate, maximum pixel clock. The rows print the maximum first, hence the swapped indices.
        const QJsonArray r = ref["range"].toArray();
        EXPECT_EQ(EdidRowFirst(rows, "Vertical Rate"),
                  QString("Maximum %1Hz, Minimum %2Hz").arg(r[1].toInt()).arg(r[0].toInt()).toStdString());
        EXPECT_EQ(EdidRowFirst(rows, "Horizontal Rate"),
                  QString("Maximum %1KHz, Minimum %2KHz").arg(r[3].toInt()).arg(r[2].toInt()).toStdString());
        EXPECT_EQ(EdidRowFirst(rows, "Maximum Pixel Clock"), QString("%1MHz").arg(r[4].toInt()).toStdString());
    }
    EXPECT_EQ(EdidRowFirst(rows, "CheckSum").find("Error") == std::string::npos, ref["checksumValid"].toBool());
    // Established timings III and CVT 3-byte codes, where the block has them.
    QStringList est3;
    // Rebuilds entries in the reference's form: "1280 x 768 @ 60 Hz" becomes "1280x768@60".
    for (const EdidRow &r : rows) {
        const QString t = QString::fromStdString(r.title).trimmed();
        if (r.value == "supported" && t.endsWith(" Hz") && !t.contains("Source:") && t.contains(" @ "))
            est3 << t.section(" @ ", 0, 0).remove(' ') + "@" + t.section(" @ ", 1).section(' ', 0, 0);
    }
    QStringList refEst3;
    for (const QJsonValue &v : ref["established3"].toArray())
        refEst3 << v.toString();
    EXPECT_EQ(est3, refEst3);
    std::vector<int> lines, refLines;
    for (const std::string &v : EdidRowValues(rows, "Addressable Lines per Field"))
        lines.push_back(std::stoi(v));
    // Collapses runs of equal line counts in the reference, so 1050, 1050, 1200 becomes 1050,
    // 1200. The rows are compared as they are, one for each run.
    for (const QJsonValue &v : ref["cvtLines"].toArray())
        if (refLines.empty() || refLines.back() != v.toInt())
            refLines.push_back(v.toInt());
    EXPECT_EQ(lines, refLines);
}
