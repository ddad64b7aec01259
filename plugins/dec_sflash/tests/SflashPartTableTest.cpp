// The part table the plug-in carries, as the packer wrote it from the part list: read back by an
// independent Python reader and compared with what the decoder loads; the packer's refusals; a
// table cut short read without a read past its end.
#include "plugins/dec_sflash/SflashBuiltInTable.h"
#include "plugins/dec_sflash/SflashPartTable.h"

#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sflash;

namespace {

std::string hex(const uint8_t *p, size_t n)
{
    std::string s;
    char t[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(t, sizeof t, "%02x", p[i]);
        s += t;
    }
    return s;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the packer on a part list; its exit code (-1 when it did not run), the table it wrote.
int pack(const QTemporaryDir &dir, const QByteArray &list, QByteArray *table = nullptr)
{
    QFile f(dir.filePath("parts.txt"));
    if (!f.open(QIODevice::WriteOnly) || f.write(list) != list.size())
        return -1;
    f.close();
    QProcess p;
    p.start(QStringLiteral(SFLASH_PART_PACKER),
            {dir.filePath("parts.txt"), dir.filePath("table.bin"), dir.filePath("table.cpp")});
    if (!p.waitForFinished(jx::test::HangBound()) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (table)
        *table = fileBytes(dir.filePath("table.bin"));
    return p.exitCode();
}

QByteArray commands(int count, const char *row = "cmd 03 3 0 0 0 1 READ|Read\n")
{
    QByteArray text;
    for (int k = 0; k < count; ++k)
        text += row;
    return text;
}

} // namespace

TEST(SflashPartTable, PythonReadsThePackedTableAsTheDecoderLoadsIt)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "plugins/dec_sflash/tests/sflash_part_table.py",
        {QStringLiteral(SFLASH_PART_TABLE_BIN), QStringLiteral(SFLASH_PART_LIST)});
    ASSERT_TRUE(run.ok()) << run;
    int builtInCount = 0;
    const BuiltInRow *builtIn = BuiltInRows(&builtInCount);
    const auto own = jxtest::NameValueLines<int>(run.out);
    EXPECT_EQ(own.at("parts"), int(Parts().size()));

    PartDescriptor part;
    uint32_t id = 0;
    int count = 0, index = 0, partsSeen = 0;
    for (const QByteArray &line : run.out.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f[0] == "part") {
            ASSERT_EQ(f.size(), 9);
            id = f[1].toUInt(nullptr, 16);
            ASSERT_TRUE(LoadPart(part, id)) << f[1].constData();
            const PartRecord *r = FindPart(id);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(f[2].toStdString(), r->manufacturer);
            EXPECT_EQ(f[3].toStdString(), r->name);
            EXPECT_EQ(f[4].toUInt(nullptr, 16), part.flags);
            EXPECT_EQ(f[5].toUInt(), part.HeaderWord(0));
            EXPECT_EQ(f[6].toUInt(), part.HeaderWord(1));
            EXPECT_EQ(f[5].toUInt(), r->tclqv);
            count = f[7].toInt();
            EXPECT_EQ(f[8].toStdString(), hex(part.header, sizeof part.header));
            EXPECT_EQ(part.table[count].addressBytes, 0xFF) << "the slot after the last ends the table";
            // Every part's list is its own commands and then the common set in order.
            char key[16];
            std::snprintf(key, sizeof key, "own_%08X", id);
            EXPECT_EQ(count, own.at(key) + builtInCount) << key;
            index = 0;
            ++partsSeen;
        } else if (f[0] == "cmd") {
            ASSERT_EQ(f.size(), 10);
            ASSERT_EQ(f[1].toUInt(nullptr, 16), id);
            ASSERT_LT(index, count);
            const CommandDescriptor &d = part.table[index];
            EXPECT_EQ(f[2].toUInt(nullptr, 16), d.opcode) << index;
            EXPECT_EQ(f[3].toInt(), d.addressBytes) << index;
            EXPECT_EQ(f[4].toInt(), d.modeBytes) << index;
            EXPECT_EQ(f[5].toInt(), d.dummy) << index;
            EXPECT_EQ(f[6].toInt(), d.dataBytes) << index;
            EXPECT_EQ(f[7].toULongLong(nullptr, 16), d.flags) << index;
            EXPECT_EQ(f[8].toStdString(), d.shortName) << index;
            EXPECT_EQ(f[9].toStdString(), d.longName) << index;
            const int b = index - (count - builtInCount);
            if (b >= 0) {
                EXPECT_EQ(d.opcode, builtIn[b].opcode);
                EXPECT_EQ(d.flags, builtIn[b].flags);
                EXPECT_STREQ(d.longName, builtIn[b].longName);
            }
            ++index;
        }
    }
    EXPECT_EQ(partsSeen, int(Parts().size()));
}

// A four-byte part's own commands stand before the common set: its 0x0C is the four-byte fast
// read (not widened again), its 0x13 the four-byte read; the secure part's two commands carry
// the mailbox switches; the default part runs the common set.
TEST(SflashPartTable, PartsOwnCommandsComeFirst)
{
    struct Case {
        uint32_t id;
        uint8_t opcode;
        const char *shortName;
        int addressBits;
        uint64_t flags;
    } cases[] = {
        {0x01021900, 0x0C, "FAST_READ4B", 32, 0x1000000000001ull},
        {0x20BA2000, 0x13, "READ4B", 32, 0x1000000000001ull},
        {0x20BA2000, 0xB7, "EN4B", 0, 0x8000},
        {0x1C303116, 0xB1, "ENSM", 0, 1ull << 53},
        {0x1C303116, 0xC1, "EXSM", 0, 1ull << 54},
        {kDefaultPartId, 0x0C, "RDBST", 24, 0x1},
        {kDefaultPartId, 0xC1, "ESOPT", 0, 0x0},
    };
    for (const Case &c : cases) {
        PartDescriptor part;
        ASSERT_TRUE(LoadPart(part, c.id));
        CurrentCommand cur;
        uint8_t index = 0;
        ASSERT_TRUE(Lookup(part, c.opcode, false, &cur, &index)) << std::hex << c.id << " " << int(c.opcode);
        EXPECT_STREQ(part.table[index].shortName, c.shortName);
        EXPECT_EQ(cur.addressBits, c.addressBits) << c.shortName;
        EXPECT_EQ(cur.flags, c.flags) << c.shortName;
    }
}

// Lists the decoder could not hold are refused; names longer than their fields are packed and
// cut to the fields when read.
TEST(SflashPartTable, PackerRefusesWhatTheTableCannotHoldAndNamesAreCutWhenRead)
{
    const QByteArray head = "group G\npart 0x1C000001 0 600 2000 P\n";
    struct Case {
        const char *what;
        QByteArray list;
        int exit;
    } cases[] = {
        {"113 commands", head + commands(113), 0},
        {"114 commands", head + commands(114), 1},
        {"dummy of 255", head + "cmd 0B 3 0 255 0 1 FAST_READ|Fast Read\n", 1},
        {"nine address bytes", head + "cmd 03 9 0 0 0 1 READ|Read\n", 1},
        {"a part outside its group's codes", head + "part 0x1D000001 0 600 2000 Q\nbuiltin\n", 1},
        {"a part + 5 in the group", head + "part 0x21000001 0 600 2000 Q\nbuiltin\n", 0},
        {"a command before any part", "group G\ncmd 03 3 0 0 0 1 READ|Read\n", 1},
        {"an unknown line", head + "command 03\n", 1},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        EXPECT_EQ(pack(dir, c.list), c.exit) << c.what;
    }

    QTemporaryDir dir;
    QByteArray table;
    ASSERT_EQ(pack(dir, "group A Group Name Past Sixteen\npart 0x1C000001 0x100 600 2000 A Part Name Past Sixteen\n"
                        "cmd 5A 3 0 8 0 1 READ_SFDP_LONG_NAME|" + QByteArray(60, 'L') + "\n",
                   &table),
              0);
    const PartTable t(std::vector<uint8_t>(table.begin(), table.end()));
    ASSERT_EQ(t.Parts().size(), 1u);
    EXPECT_STREQ(t.Parts()[0].manufacturer, "A Group Name Pa");
    EXPECT_STREQ(t.Parts()[0].name, "A Part Name Pas");
    PartDescriptor part;
    LoadBuiltIn(part);
    ASSERT_TRUE(t.Load(0x1C000001, part));
    EXPECT_STREQ(part.table[0].shortName, "READ_SFDP_LONG_");
    EXPECT_EQ(std::string(part.table[0].longName), std::string(47, 'L'));
    EXPECT_EQ(part.table[0].dummy, 8);
    EXPECT_EQ(part.table[1].addressBytes, 0xFF);
    EXPECT_EQ(part.flags, 0x100u);
    EXPECT_FALSE(t.Load(0x1C000002, part));
}

// The carried table cut at every length: the reader keeps to the bytes it holds, and a part whose
// list is cut keeps the whole commands before the cut with the table ended after them.
TEST(SflashPartTable, TableCutShortIsReadWithinItsBytes)
{
    const std::vector<uint8_t> whole(kPackedPartTable, kPackedPartTable + kPackedPartTableSize);
    const PartTable full(whole);
    PartDescriptor reference;
    ASSERT_TRUE(full.Load(0x20BA2000, reference));
    for (size_t cut = 0; cut < whole.size(); cut += 97) {
        const PartTable t(std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_LE(t.Parts().size(), full.Parts().size());
        PartDescriptor part;
        LoadBuiltIn(part);
        if (!t.Load(0x20BA2000, part))
            continue;
        int n = 0;
        while (part.table[n].addressBytes != 0xFF) {
            EXPECT_EQ(part.table[n].opcode, reference.table[n].opcode) << cut;
            EXPECT_STREQ(part.table[n].longName, reference.table[n].longName) << cut;
            ++n;
        }
    }
}
