// The oscilloscope program's reading and writing rules of a .kzr file, checked against the
// file's bytes; and the format crossed both ways with an independent Python reader and writer.
#include "apps/scopeapp/files/ScopeSettingsFile.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Gives each test a temporary folder with one settings file in it. put() and bytes() go through
// QFile and not through the class under test, so a fault shared by its reader and writer cannot
// hide.
class SettingsFileRules : public ::testing::Test
{
protected:
    QString file() const { return m_dir.path() + QStringLiteral("/Env.kzr"); }
    // The file is closed when f goes out of scope, so the content is on disk before the test calls
    // Open.
    void put(const QByteArray &bytes)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The marker text keeps a file that does not exist apart from one that is empty, which gives
    // "".
    QByteArray bytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_dir;
};

// Builds the expected text of a data block: each byte as hex, padded with a blank to two
// characters and followed by a blank. Bytes 1 and 2 give " 1  2 ", and 16 gives "10 ".
QByteArray groups(int from, int to)
{
    QByteArray out;
    for (int b = from; b < to; ++b)
        out += QByteArray::number(b, 16).rightJustified(2, ' ') + ' ';
    return out;
}

// Each case writes a file, opens it, runs one action and compares the whole file. Where the action
// only reads, the text before and after is the same, so the case also shows that reading changes
// nothing.
TEST_F(SettingsFileRules, EveryRuleAgainstTheFileBytes)
{
    struct Case
    {
        const char *what;
        QByteArray before;                               // the file; "<missing>" for none
        std::function<void(ScopeSettingsFile &)> action; // what is done after Open
        QByteArray after;                                // the file afterwards
    };
    const QByteArray missing("<missing>");
    const std::vector<Case> cases = {
        {"9 bytes of [A]=1", "", [](ScopeSettingsFile &f) { EXPECT_TRUE(f.WriteString("A", "1")); },
         "[A]\r\n1;\r\n"},
        {"replaced in place, B appended", "[A]\r\n1;\r\n",
         [](ScopeSettingsFile &f) {
             // The new value is one byte longer than the old one, and the key that is not yet
             // there goes to the end.
             EXPECT_TRUE(f.WriteInt("A", 22));
             EXPECT_TRUE(f.WriteInt("B", 7));
         },
         "[A]\r\n22;\r\n[B]\r\n7;\r\n"},
        {"B kept after a new A", "[A]\r\n1;\r\n[B]\r\n2;\r\n",
         [](ScopeSettingsFile &f) {
             // "333" is two bytes longer than "1", so section B moves. Reading it through the same
             // object shows that no old position is used.
             EXPECT_TRUE(f.WriteInt("A", 333));
             int b = 0;
             EXPECT_EQ(f.ReadInt("B", b, -1), 0);
             EXPECT_EQ(b, 2);
         },
         "[A]\r\n333;\r\n[B]\r\n2;\r\n"},
        {"text right after ] loses its first byte", "[K]xyz;",
         [](ScopeSettingsFile &f) {
             QString t;
             EXPECT_EQ(f.ReadString("K", t, "d"), 0);
             EXPECT_EQ(t, "yz");
             int i = 5; // the integer reader does not skip it
             EXPECT_EQ(f.ReadInt("K", i, 0), 0);
             EXPECT_EQ(i, 0);
         },
         "[K]xyz;"},
        {"12abc reads 12", "[N]\r\n12abc;\r\n",
         [](ScopeSettingsFile &f) {
             // The number ends at the first character that is not a digit.
             int i = 0;
             EXPECT_EQ(f.ReadInt("N", i, -1), 0);
             EXPECT_EQ(i, 12);
         },
         "[N]\r\n12abc;\r\n"},
        {"empty integer is 0 and found", "[N]\r\n;\r\n",
         [](ScopeSettingsFile &f) {
             // The start value 9 and the default -1 both differ from 0, so the 0 must come from
             // the empty section. The return value 0 means found.
             int i = 9;
             EXPECT_EQ(f.ReadInt("N", i, -1), 0);
             EXPECT_EQ(i, 0);
         },
         "[N]\r\n;\r\n"},
        {"; cuts a text on reading, and is refused on writing", "[T]\r\na;b;\r\n",
         [](ScopeSettingsFile &f) {
             QString t;
             EXPECT_EQ(f.ReadString("T", t, "d"), 0);
             EXPECT_EQ(t, "a");
             // A semicolon ends a value, so "x;y" would read back as "x". The write is refused and
             // the file stays as it was.
             EXPECT_FALSE(f.WriteString("T", "x;y"));
         },
         "[T]\r\na;b;\r\n"},
        {"[ refused", "[T]\r\nold;\r\n", [](ScopeSettingsFile &f) { EXPECT_FALSE(f.WriteString("T", "a[b")); },
         "[T]\r\nold;\r\n"},
        {"0 data bytes", "", [](ScopeSettingsFile &f) { EXPECT_EQ(f.WriteData("D", "", 0), 0); }, "[D];\r\n"},
        {"16 data bytes: no line break before ;", "",
         [](ScopeSettingsFile &f) {
             uint8_t b[16];
             for (int i = 0; i < 16; ++i)
                 b[i] = uint8_t(i);
             // WriteData returns 0 for success, while WriteInt and WriteString return true; the
             // results must not be tested in the same way.
             EXPECT_EQ(f.WriteData("D", b, 16), 0);
         },
         "[D]\r\n" + groups(0, 16) + ";\r\n"},
        {"17 data bytes: a line break after the sixteenth", "",
         [](ScopeSettingsFile &f) {
             uint8_t b[17];
             for (int i = 0; i < 17; ++i)
                 b[i] = uint8_t(i);
             // The line break separates groups of sixteen and does not close them: it appears only
             // because a seventeenth byte follows.
             EXPECT_EQ(f.WriteData("D", b, 17), 0);
         },
         "[D]\r\n" + groups(0, 16) + "\r\n" + groups(16, 17) + ";\r\n"},
        {"n above the stored count copies only what is stored", "[D]\r\n 1  2 ff ;\r\n",
         [](ScopeSettingsFile &f) {
             // The nines mark bytes that were not written. Three values are stored and six asked
             // for, so the last three stay 9. The result is still 0, so a caller cannot learn from
             // it how many bytes arrived.
             uint8_t b[6] = {9, 9, 9, 9, 9, 9};
             EXPECT_EQ(f.ReadData("D", b, 6), 0);
             const uint8_t want[6] = {1, 2, 0xff, 9, 9, 9};
             EXPECT_EQ(std::memcmp(b, want, 6), 0);
         },
         "[D]\r\n 1  2 ff ;\r\n"},
        {"n below the stored count stops after n", "[D]\r\n 1  2 ff ;\r\n",
         [](ScopeSettingsFile &f) {
             // The array is one byte larger than the count asked for, so a copy running past n
             // would overwrite the last 9.
             uint8_t b[3] = {9, 9, 9};
             EXPECT_EQ(f.ReadData("D", b, 2), 0);
             const uint8_t want[3] = {1, 2, 9};
             EXPECT_EQ(std::memcmp(b, want, 3), 0);
         },
         "[D]\r\n 1  2 ff ;\r\n"},
        {"absent block leaves the buffer", "[A]\r\n1;\r\n",
         [](ScopeSettingsFile &f) {
             // Result 1 means the block is absent. The buffer keeps its content, unlike the
             // integer and string readers, which store the default.
             uint8_t b[2] = {7, 7};
             EXPECT_EQ(f.ReadData("D", b, 2), 1);
             EXPECT_EQ(b[0], 7);
         },
         "[A]\r\n1;\r\n"},
        {"no ; reads to the end", "[T]\r\nto the end",
         [](ScopeSettingsFile &f) {
             QString t;
             EXPECT_EQ(f.ReadString("T", t, "d"), 0);
             EXPECT_EQ(t, "to the end");
             // The section exists, so the default 3 is not used, and text without leading digits
             // reads as 0.
             int i = 0;
             EXPECT_EQ(f.ReadInt("T", i, 3), 0);
             EXPECT_EQ(i, 0);
         },
         "[T]\r\nto the end"},
        {"a missing file is created by Open", missing,
         [](ScopeSettingsFile &f) {
             // Open leaves an empty file, and the default 8 goes to the caller without being
             // written to it.
             int i = 4;
             EXPECT_EQ(f.ReadInt("A", i, 8), 1);
             EXPECT_EQ(i, 8);
         },
         ""},
        {"a repeated key: the first is read and replaced, the second stays", "[K]\r\n1;\r\n[K]\r\n2;\r\n",
         [](ScopeSettingsFile &f) {
             // Reading and writing must both settle on the first section of that name, or a value
             // just written would not be the one read back.
             int i = 0;
             EXPECT_EQ(f.ReadInt("K", i, -1), 0);
             EXPECT_EQ(i, 1);
             EXPECT_TRUE(f.WriteInt("K", -1));
         },
         "[K]\r\n-1;\r\n[K]\r\n2;\r\n"},
        {"text before the first section stays", "head\r\n[A]\r\n1;\r\n",
         [](ScopeSettingsFile &f) { EXPECT_TRUE(f.WriteString("A", "x")); }, "head\r\n[A]\r\nx;\r\n"},
        {"text between sections goes with the one before", "[A]\r\n1;\r\njunk[B]\r\n2;\r\n",
         [](ScopeSettingsFile &f) { EXPECT_TRUE(f.WriteInt("A", 5)); }, "[A]\r\n5;\r\n[B]\r\n2;\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, so that the case without a file really starts
        // without one.
        QFile::remove(file());
        if (c.before != missing)
            put(c.before);
        ScopeSettingsFile f;
        ASSERT_EQ(f.Open(file()), 0);
        c.action(f);
        // Compared while f still exists, so a write must have reached the disk by the time its
        // call returns.
        EXPECT_EQ(bytes(), c.after);
    }
}

// The file is removed after a successful Open, so the calls that follow have to cope with a path
// that no longer leads to a file.
TEST_F(SettingsFileRules, ReadersCreateAMissingFileAndWritersDoNot)
{
    ScopeSettingsFile f;
    ASSERT_EQ(f.Open(file()), 0);
    QFile::remove(file());
    EXPECT_FALSE(f.WriteInt("A", 1));
    // Failure is 1 here and false in the line before.
    EXPECT_EQ(f.WriteData("D", "x", 1), 1);
    // Must be checked before the ReadString below, because that call creates the file again.
    EXPECT_FALSE(QFileInfo::exists(file()));
    QString t = "kept";
    // The default replaces the earlier content of t, and the file that appears is empty: the
    // default is not stored.
    EXPECT_EQ(f.ReadString("A", t, "dflt"), 1);
    EXPECT_EQ(t, "dflt");
    EXPECT_TRUE(QFileInfo::exists(file()));
    EXPECT_EQ(QFileInfo(file()).size(), 0);

    // Open makes every missing folder level.
    ScopeSettingsFile deep;
    EXPECT_EQ(deep.Open(m_dir.path() + "/a/b/c/S.kzr"), 0);
    EXPECT_TRUE(QFileInfo::exists(m_dir.path() + "/a/b/c/S.kzr"));
}

// Uses a second implementation of the format in each direction, so a mistake made alike in this
// reader and writer would still show.
TEST_F(SettingsFileRules, PythonReadsWhatWeWriteAndWeReadWhatPythonWrites)
{
    {
        ScopeSettingsFile f;
        ASSERT_EQ(f.Open(file()), 0);
        EXPECT_TRUE(f.WriteInt("DSO_JXVISA_PORT", 5025));
        EXPECT_TRUE(f.WriteInt("Neg", -1));
        EXPECT_TRUE(f.WriteString("Name", QString::fromUtf8("Prüfung")));
        uint8_t data[18];
        // The values run from 0 to 17 * 15 = 255, the full range of a byte, and 18 of them make
        // the block cross the line break after sixteen.
        for (int i = 0; i < 18; ++i)
            data[i] = uint8_t(i * 15);
        EXPECT_EQ(f.WriteData("Blk", data, 18), 0);
        EXPECT_EQ(f.WriteData("Empty", data, 0), 0);
    }
    const jxtest::PythonRun read = jxtest::RunPython({QStringLiteral(KZR_READER), file()});
    ASSERT_TRUE(read.ok()) << read;
    const QJsonArray sections = QJsonDocument::fromJson(read.out).array();
    // The sections come back in the order they were written; the indexes 0 to 4 used below rely on
    // that count.
    ASSERT_EQ(sections.size(), 5) << read.out.constData();
    EXPECT_EQ(sections[0].toObject()["text"].toString(), "5025");
    EXPECT_EQ(sections[1].toObject()["text"].toString(), "-1");
    EXPECT_EQ(sections[2].toObject()["text"].toString(), QString::fromUtf8("Prüfung"));
    const QJsonArray block = sections[3].toObject()["block"].toArray();
    ASSERT_EQ(block.size(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(block[i].toInt(), i * 15);
    EXPECT_EQ(sections[4].toObject()["block"].toArray().size(), 0);

    const QString other = m_dir.path() + "/py.kzr";
    // The prefixes i, s and b choose integer, text and block. The hex text is 4 bytes followed by
    // forty "c" characters, which are 20 bytes of 0xcc, 24 in all.
    const jxtest::PythonRun write = jxtest::RunPython(
        {QStringLiteral(KZR_WRITER), other, "i:Port=-77", QString::fromUtf8("s:Text=Grüße, 测试"), "b:Blk=00ff10a0" + QString(40, 'c'),
         "b:None="});
    ASSERT_TRUE(write.ok()) << write;
    ScopeSettingsFile f;
    ASSERT_EQ(f.Open(other), 0);
    int port = 0;
    EXPECT_EQ(f.ReadInt("Port", port, 0), 0);
    EXPECT_EQ(port, -77);
    QString text;
    EXPECT_EQ(f.ReadString("Text", text, {}), 0);
    EXPECT_EQ(text, QString::fromUtf8("Grüße, 测试"));
    // Sized to hold exactly the 24 bytes written, and zeroed so that a missing byte would not pass
    // as 0xcc.
    uint8_t blk[24] = {};
    EXPECT_EQ(f.ReadData("Blk", blk, 24), 0);
    const uint8_t head[4] = {0x00, 0xff, 0x10, 0xa0};
    EXPECT_EQ(std::memcmp(blk, head, 4), 0);
    for (int i = 4; i < 24; ++i)
        EXPECT_EQ(blk[i], 0xcc) << i;
    // An empty block counts as found and returns 0, where an absent one returns 1; in both cases
    // the buffer is left alone.
    uint8_t none[2] = {5, 5};
    EXPECT_EQ(f.ReadData("None", none, 2), 0);
    EXPECT_EQ(none[0], 5);
}

} // namespace
