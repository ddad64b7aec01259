// The customised report over a generated capture with an I2C and an SPI decode label and a
// four-channel bus label, against a merge of the two plug-ins' own reports done independently in
// Python.
#include "CustRptFixture.h"

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "core/decode/LaDecodeThread.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <mutex>

namespace {

// Given both to the decode view and to the loaded capture, so that the two agree on the sample
// rate.
constexpr qint64 kRate = 10000000;

class CustRptPythonMergeTest : public CustRptTest
{
protected:
    // I2C writes on channels 0 (SCL) and 1 (SDA), then SPI words on channels 4 to 7.
    void LoadBusses()
    {
        // The three writes carry different bytes, 10 A5, 11 A4 and 12 A7, so that a row put in the
        // wrong place shows up in the comparison.
        I2cBusGenerator i2c(0, 1, 50, 100);
        for (int k = 0; k < 3; ++k) {
            i2c.Start();
            i2c.Address7(0x50, false);
            i2c.Byte(uint8_t(0x10 + k));
            i2c.Byte(uint8_t(0xA5 ^ k));
            i2c.Stop();
            i2c.Idle(300);
        }
        SpiBusGenerator spi({4, 5, 6, 7}, 0, 0, 10, true, 50);
        for (int k = 0; k < 4; ++k) {
            spi.Select();
            spi.Word(uint64_t(0x3C + k), uint64_t(0xC3 - k), 8);
            spi.Deselect();
            spi.Idle(40);
        }
        const QByteArray a = i2c.Raw(), b = spi.Raw();
        // The SPI samples follow the I2C samples in time, so the length is the sum of both.
        QByteArray raw(a.size() + b.size(), '\0');
        for (int i = 0; i < raw.size(); ++i) {
            // Past the end of its own part, the I2C pair holds its last sample, and before its
            // part begins the SPI group holds its first. With 100 and 60 samples, entry 30 takes
            // a[30] and b[0], entry 130 takes a[99] and b[30]. The masks keep channels 0 and 1 and
            // channels 4 to 7; channels 2 and 3 stay low. Both parts need at least one sample.
            const uint8_t lo = uint8_t(a[std::min(i, a.size() - 1)]) & 0x03;
            const uint8_t hi = uint8_t(b[std::clamp(i - a.size(), 0, b.size() - 1)]) & 0xF0;
            raw[i] = char(lo | hi);
        }
        MakeDecodeView(kRate);
        LoadRaw(raw, 1, uint64_t(kRate), {0, 1, 2, 3, 4, 5, 6, 7});
    }
};

TEST_F(CustRptPythonMergeTest, TheMergeEqualsAnIndependentMergeLineForLine)
{
    LoadBusses();
    const int i2c = AddDecodeLabel("I2C", "I2C1");
    const int spi = AddDecodeLabel("SPI", "SPI1");
    // Channel 3 comes first and is the lowest bit, so samples with only channels 0 and 1 high read
    // as binary 1100.
    AddRowLabel("BUS", kLabelGroup, {3, 2, 1, 0}, kValueHex);
    BindDefaults();
    // The SPI lines lie on channels 4 to 7. The shift adds to the map already there, so it must
    // run just once and before the decode below.
    for (int k = 0; k < 4; ++k)
        m_view->DecodeHandler(spi)->Settings().iChannelMap[k] += 4;

    // The plug-ins' own reports, decoded by the labels' own handlers.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList paths;
    std::vector<ReportTable> tables;
    // This order fixes tables[0] and paths[0] as I2C and index 1 as SPI; the source numbers in the
    // column list rely on it.
    for (int label : {i2c, spi}) {
        LaDecodeHandler *own = m_view->DecodeHandler(label);
        // Held over the decode and the fetch, so that no other holder of the lock comes between
        // them.
        std::lock_guard<std::mutex> lock(DecodeLock);
        ASSERT_TRUE(own->RunDecode(false));
        const QByteArray text(own->FetchCustomizeReport(nullptr));
        tables.push_back(ReadReport(text));
        ASSERT_TRUE(tables.back().ok);
        ASSERT_GE(tables.back().rows.size(), 3u) << label;
        paths << dir.filePath(QStringLiteral("report%1.txt").arg(label));
        QFile f(paths.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f leaves scope at the end of the turn, before the
        // script reads it.
        f.write(text);
    }
    QFile capture(dir.filePath("capture.txt"));
    ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
    const CaptureLists &lists = *m_view->GetCaptureLists();
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        const uint8_t *s = lists.Sample(i);
        // Each line holds a time stamp and the sample as a decimal number, low byte first: bytes
        // F3 00 give 243.
        capture.write(QByteArray::number(qulonglong(lists.TimeStamp(i))) + ' ' +
                      QByteArray::number(s[0] | s[1] << 8) + '\n');
    }
    capture.close();

    // Two fields of I2C, the bus, one field of SPI.
    const QStringList &i2cFields = tables[0].columns, &spiFields = tables[1].columns;
    // Guards the indexing below; with two or more titles the first and the last are different
    // columns.
    ASSERT_GE(i2cFields.size(), 2);
    ASSERT_GE(spiFields.size(), 1);
    QList<CUST_RPT_COLUMN> columns;
    QJsonArray spec;
    // Adds each column to the report's list and to the script's list together, so that both sides
    // have the same columns in the same order.
    auto field = [&](int source, const char *label, const char *decoder, const QString &name) {
        columns << Column(label, decoder, name.toLatin1().constData(), false);
        spec.append(QJsonObject{{"source", source}, {"label", label}, {"field", name}});
    };
    field(0, "I2C1", "I2C", i2cFields[0]);
    field(0, "I2C1", "I2C", i2cFields.back()); // after an empty title
    columns << LabelColumn("BUS");
    spec.append(QJsonObject{{"bus", true}});
    field(1, "SPI1", "SPI", spiFields[0]);

    const QByteArray merged = Run(columns);
    // The bus channels must stand in the same order as in AddRowLabel above, or the two sides
    // would weigh the bits differently.
    const QJsonObject input{
        {"reports", QJsonArray::fromStringList(paths)},
        {"capture", capture.fileName()},
        {"divisor", qint64(m_view->DecodeHandler(i2c)->GetSRMul())},
        {"bus", QJsonObject{{"name", "BUS"}, {"channels", QJsonArray{3, 2, 1, 0}}}},
        {"columns", spec}};
    QFile json(dir.filePath("merge.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(input).toJson());
    json.close();
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("apps/mixscope/reports/custom/tests/custrpt_merge.py", {json.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    const std::vector<std::string> expected = Lines(run.out), got = Lines(merged);
    // Keeps two nearly empty outputs from passing as equal.
    ASSERT_GT(expected.size(), 20u);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "line " << i;

    // Saved as CSV, a spreadsheet reader finds the time stamp and the four columns in every row.
    LaDecodeReport &model = *Handler().Report();
    DecodeReportSaveOptions options;
    options.rowCount = model.rowCount();
    const QString csv = dir.filePath("custom.csv");
    ASSERT_TRUE(model.SaveAsCsv(csv, options, nullptr));
    // Prints the line count, the distinct field counts of the data rows and the titles. A single
    // number in the brackets means that all data rows have the same width.
    const jxtest::PythonRun read = jxtest::RunPython(
        {"-c",
         "import csv, sys\n"
         "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
         "print(len(rows), sorted(set(len(r) for r in rows[1:])), '|'.join(rows[0]))\n",
         csv});
    ASSERT_TRUE(read.ok()) << read;
    // The one added to the row count is the title line.
    EXPECT_EQ(read.out.trimmed().toStdString(),
              std::to_string(model.rowCount() + 1) + " [6] Timestamp|I2C1 " + i2cFields[0].toStdString() + "|I2C1 " +
                  i2cFields.back().toStdString() + "|BUS|SPI1 " + spiFields[0].toStdString());
}

} // namespace
