/*
 * Feeds JSON texts, files and streams to JsonPSSettings and pins the number that lastError()
 * reports for each outcome. A table drives the parse and key errors through loadString(), while
 * separate tests cover the reset after success, the refused saves (2) and the unreadable files or
 * streams (3). An object carries its last error from call to call, so the tests either build a
 * fresh one or load successfully before the next check.
 */
#include "apps/mixscope/services/powerseq/JsonPSSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

struct ErrorCase
{
    const char *document;
    int error; // 0: the document is accepted
};

// Prefix every case needs so that the first handler passes.
#define RL R"("recordLength": 1000)"

// RL supplies only the first key, so each row that uses it writes its own braces: "{" RL ",}"
// becomes {"recordLength": 1000,}. Rows with two faults pin the reading order, as {"recordLength":
// 1.5, "transitionalMode": 3} must give 16 and not 17. A whole number written 1.0 is refused where
// an integer is due. Rows with 0 pin what is tolerated, such as a timingCheck that is an object
// instead of an array.
const ErrorCase kCases[] = {
    // not JSON
    {"", 4},
    {"{", 4},
    {"{" RL ",}", 4},
    {"{" RL "} // end", 4},
    {"{" RL ", \"analog\": {\"sampleRate\": NaN}}", 4},
    // root keys
    {"{}", 16},
    {"[1000]", 16},
    {R"({"recordLength": 1.0})", 16},
    {R"({"recordLength": "1000"})", 16},
    {R"({"recordLength": 1.5, "transitionalMode": 3})", 16},
    {"{" RL R"(, "transitionalMode": 1})", 17},
    {"{" RL R"(, "useHysteresis": "yes"})", 18},
    {"{" RL R"(, "useSchmittCircuit": null})", 19},
    {"{" RL R"(, "rangeStart": 5, "rangeEnd": ["CursorB"]})", 0},
    // timing checks
    {"{" RL R"(, "timingCheck": [{"specType": "CHA_V_MAX"}]})", 24},
    {"{" RL R"(, "timingCheck": [{"specName": 7, "specType": "CHA_V_MAX"}]})", 24},
    {"{" RL R"(, "timingCheck": ["T1"]})", 24},
    {"{" RL R"(, "timingCheck": [{"specName": "T1"}]})", 26},
    {"{" RL R"(, "timingCheck": [{"specName": "T1", "specType": "CHA_V_MAXIMUM"}]})", 26},
    {"{" RL R"(, "timingCheck": [{"specName": "T1", "specType": 12}]})", 26},
    {"{" RL R"(, "timingCheck": [{"specName": "T1", "specType": "CHA_V_MAX"}, {}]})", 24},
    {"{" RL R"(, "timingCheck": {"specName": "T1"}})", 0},
    // timing checks are read before the analog object
    {"{" RL R"(, "analog": 1, "timingCheck": [{}]})", 24},
    // analog
    {"{" RL R"(, "analog": {"sampleRate": "1M"}})", 5},
    {"{" RL R"(, "analog": 5})", 5},
    {"{" RL R"(, "analog": {"channel": [{"label": "VCC"}]}})", 6},
    {"{" RL R"(, "analog": {"channel": [{"source": 1.0, "label": "VCC"}]}})", 6},
    {"{" RL R"(, "analog": {"channel": [{"source": 0}]}})", 7},
    {"{" RL R"(, "analog": {"channel": [{"source": 0, "label": "A", "voltDiv": "1"}]}})", 8},
    {"{" RL R"(, "analog": {"channel": [{"source": 0, "label": "A", "voltOffset": true}]}})", 9},
    {"{" RL R"(, "analog": {"channel": [{"source": 0, "label": "A", "probeAttn": "x100"}]}})", 10},
    {"{" RL R"(, "analog": {"channel": [{"source": 0, "label": "A", "probeAttn": 10}]}})", 10},
    {"{" RL R"(, "analog": {"channel": [{"source": 0, "label": "A", "bandwidthLimit": "50MHz"}]}})", 11},
    {"{" RL R"(, "analog": {"channel": [{"source": 0, "label": "A", "coupling": "GND"}]}})", 12},
    // digital
    {"{" RL R"(, "digital": {"sampleRate": "fast"}})", 13},
    {"{" RL R"(, "digital": [1]})", 13},
    {"{" RL R"(, "digital": {"channel": [{"label": "D0"}]}})", 14},
    {"{" RL R"(, "digital": {"channel": [{"source": -1.5, "label": "D0"}]}})", 14},
    {"{" RL R"(, "digital": {"channel": [{"source": 0}]}})", 15},
    {"{" RL R"(, "digital": {"channel": [{"source": 0, "label": null}]}})", 15},
    {"{" RL R"(, "digital": {"threshold": [1.6, "x", null]}})", 0},
    // the analog object is read before the digital one
    {"{" RL R"(, "digital": {"sampleRate": "x"}, "analog": {"sampleRate": "x"}})", 5},
    // trigger
    {"{" RL R"(, "trigger": {"position": "50%"}})", 20},
    {"{" RL R"(, "trigger": "D0"})", 20},
    {"{" RL R"(, "trigger": {"type": "CHANNEL_LOW"}})", 21},
    {"{" RL R"(, "trigger": {"sourceLabel": 3, "type": "CHANNEL_LOW"}})", 21},
    {"{" RL R"(, "trigger": {"sourceLabel": "D0"}})", 22},
    {"{" RL R"(, "trigger": {"sourceLabel": "D0", "type": "RISING"}})", 22},
    {"{" RL R"(, "trigger": {"sourceLabel": "D0", "type": "CHANNEL_LOW", "voltageLevel": "1.6"}})", 23},
    {"{" RL R"(, "trigger": {"sourceLabel": "D0", "type": "ANALOG_CH_FALLING"}})", 0},
};

#undef RL

} // namespace

TEST(PSSettingsErrorCodes, EachDocumentFailsWithItsCode)
{
    for (const ErrorCase &c : kCases) {
        SCOPED_TRACE(c.document);
        // A new object for each row keeps an error or held entries of the previous row from
        // satisfying these checks.
        JsonPSSettings doc({});
        // The checks are non-fatal, so one wrong row does not hide the rows after it; the trace
        // above prints the document concerned.
        EXPECT_EQ(doc.loadString(c.document), c.error == 0);
        EXPECT_EQ(doc.lastError(), c.error);
        if (c.error != 0) {
            EXPECT_TRUE(doc.held().isEmpty());
        }
    }
}

TEST(PSSettingsErrorCodes, SuccessClearsTheLastError)
{
    // One object is used throughout on purpose: its error must go from 0 to 16 and back to 0.
    JsonPSSettings doc({});
    EXPECT_EQ(doc.lastError(), 0);
    EXPECT_FALSE(doc.loadString("{}"));
    EXPECT_EQ(doc.lastError(), 16);
    EXPECT_TRUE(doc.loadString(R"({"recordLength": 5})"));
    EXPECT_EQ(doc.lastError(), 0);
}

TEST(PSSettingsErrorCodes, SavingIsRefusedWithTwo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath("out.json"));
    JsonPSSettings settings({});
    // Loading and saving go through the base reference, while lastError() is read from the derived
    // object; both names are the same object.
    JsonBase<PS_SETTINGS> &doc = settings;

    // Nothing has been loaded yet, so the refusal does not depend on held entries. The file must
    // not be created either, which has to be checked before fopen() below creates it.
    EXPECT_FALSE(doc.saveFile(path.constData()));
    EXPECT_EQ(settings.lastError(), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.json")));

    // A successful load sets the error back to 0, so the 2 expected below comes from saveStream()
    // and not from the earlier saveFile().
    ASSERT_TRUE(doc.loadString(R"({"recordLength": 5})"));
    FILE *stream = std::fopen(path.constData(), "wb");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(doc.saveStream(stream));
    EXPECT_EQ(settings.lastError(), 2);
    std::fclose(stream);

    char buffer[64] = {};
    // Starts at a value other than 0, so that the final check proves saveBuffer() set it.
    size_t written = 99;
    ASSERT_TRUE(doc.loadString(R"({"recordLength": 5})"));
    EXPECT_FALSE(doc.saveBuffer(buffer, sizeof buffer, &written));
    EXPECT_EQ(settings.lastError(), 2);
    EXPECT_EQ(written, 0u);
}

TEST(PSSettingsErrorCodes, UnreadableFileOrStreamGivesThree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notJson = dir.filePath("bad.json");
    {
        // The inner scope closes the file, which flushes the text to disk before it is loaded.
        QFile f(notJson);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"recordLength": 5,})");
    }
    const QByteArray notJsonPath = QFile::encodeName(notJson);

    JsonPSSettings doc({});
    // Malformed text from a file gives 3, whereas the same kind of trailing comma passed to
    // loadString() gives 4 in the table.
    EXPECT_FALSE(doc.loadFile(notJsonPath.constData()));
    EXPECT_EQ(doc.lastError(), 3);

    JsonPSSettings missing({});
    EXPECT_FALSE(missing.loadFile(QFile::encodeName(dir.filePath("none.json")).constData()));
    EXPECT_EQ(missing.lastError(), 3);

    JsonPSSettings directory({});
    // glibc lets fopen() open a directory for reading and fails only at the read; where fopen()
    // itself refuses, the assertion below ends the test.
    FILE *stream = std::fopen(QFile::encodeName(dir.path()).constData(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(directory.loadStream(stream)); // opens, but cannot be read
    std::fclose(stream);
    EXPECT_EQ(directory.lastError(), 3);

    JsonPSSettings fromStream({});
    stream = std::fopen(notJsonPath.constData(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(fromStream.loadStream(stream));
    std::fclose(stream);
    EXPECT_EQ(fromStream.lastError(), 3);
}
