// The settings accessor over a block and the address table over files in a temporary folder,
// in the test process.
#include "plugins/dec_lpt/LptAddressTable.h"
#include "plugins/dec_lpt/LptSettings.h"

#include "plugins/framework/export/MsgStore.h"

#include "testing/decodehost/FreshBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The QFile closes when the function returns, so the text is on disk before the caller opens the
// path.
QString writeFile(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath("JxLPTAddrTbl.txt");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

} // namespace

TEST(LptSettings, OnlyIntrEnabledLivesInTheFirstPackedWord)
{
    auto cfg = FreshBlock();
    LptSettings s(cfg.get());
    s.SetDefaults();
    EXPECT_EQ(cfg->dwInputCount, 12u);
    EXPECT_EQ(cfg->iChannelMap[11], 11);
    s.SetChannel(Lpt::kIntr, 20);
    s.SetEnabled(Lpt::kIntr, true);
    EXPECT_EQ(cfg->iChannelMap[12], 20);
    EXPECT_EQ(cfg->dwInputCount, 13u);
    // Bits 8 and 9 of the first settings word are the /nInit and /nIntr switches. 0x200 means
    // /nIntr alone.
    EXPECT_EQ(cfg->dwSettings[0] & 0xF00u, 0x200u);
    EXPECT_EQ(s.SignalOfInput(12), Lpt::kIntr);
    EXPECT_EQ(s.SignalOfInput(13), -1);
    // Both: /nInit first.
    s.SetChannel(Lpt::kInit, 17);
    s.SetEnabled(Lpt::kInit, true);
    // Switching on /nInit takes input 12 and moves /nIntr from there to input 13. Its channel, 20,
    // has to move with it.
    EXPECT_EQ(cfg->iChannelMap[12], 17);
    EXPECT_EQ(cfg->iChannelMap[13], 20);
    EXPECT_EQ(cfg->dwInputCount, 14u);
    // A new accessor reads them back.
    const LptSettings again(cfg.get());
    EXPECT_EQ(again.Channel(Lpt::kIntr), 20);
    EXPECT_EQ(again.Channel(Lpt::kInit), 17);
    EXPECT_TRUE(again.IsEnabled(Lpt::kInit));
    EXPECT_TRUE(again.IsEnabled(3));
}

TEST(LptAddressTable, EntriesOfTheLoadedSection)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "x [not first] y\n[ Main ]\nAddr = 3F, Status\nAddr=3G,Three\n"
                                        "Addr = G , Zero\nAddr 12\nno entry = 1, 2\n[Second]\nAddr = 3F, Other\n"
                                        "Addr = 40, " + QByteArray(5000, 'n') + "\n");
    LptAddressTable t;
    // A bracketed name counts wherever it stands in its line, so "x [not first] y" opens a section
    // as well.
    ASSERT_EQ(t.LoadSections(path.toStdString()), 3);
    std::string name;
    // The result is the length of the name. The blanks inside "[ Main ]" are dropped, which leaves
    // 4.
    EXPECT_EQ(t.SectionName(1, &name), 4);
    EXPECT_EQ(name, "Main");
    EXPECT_EQ(t.SectionName(0, &name), 9);
    EXPECT_EQ(name, "not first");
    // Valid indexes are 0 to 2, and one past the last gives 0.
    EXPECT_EQ(t.SectionName(3, &name), 0);
    // Three lines count as entries. "Addr 12" has no equals sign and "no entry" is another key, so
    // both are passed over.
    EXPECT_EQ(t.LoadSection("Main"), 3);
    EXPECT_EQ(t.NameOf(0x3F, &name), 6);
    EXPECT_EQ(name, "Status");
    // The hexadecimal number ends at the first character that is no digit: "3G" is read as 3, and
    // "G" alone as 0.
    EXPECT_EQ(t.NameOf(0x3, &name), 5);
    EXPECT_EQ(name, "Three");
    EXPECT_EQ(t.NameOf(0, &name), 4);
    EXPECT_EQ(name, "Zero");
    // Address 40 is listed only under [Second], which is not loaded here. A miss returns 0 and
    // also clears the old name.
    EXPECT_EQ(t.NameOf(0x40, &name), 0);
    EXPECT_EQ(name, "");
    // Section names are compared as written; a long line is read whole.
    EXPECT_EQ(t.LoadSection("main"), 0);
    EXPECT_EQ(t.LoadSection("Second"), 2);
    EXPECT_EQ(t.NameOf(0x40, &name), 5000);
}

TEST(LptAddressTable, TheDataFolderTableOnlyWithTheFlag)
{
    QTemporaryDir dir;
    writeFile(dir, "[A]\nAddr = 1, One\n");
    QByteArray folder = QFile::encodeName(dir.path());
    // StoreMsgInfo gets a bare pointer without a length, so the buffer is grown to 260 bytes
    // first.
    folder.resize(260);
    StoreMsgInfo(0, folder.constData());
    LptAddressTable t;
    // The table file exists at this point, so the 0 comes from the flag alone.
    EXPECT_EQ(t.OpenDefault(0), 0);
    EXPECT_EQ(t.OpenDefault(1), 1);
    QFile::remove(dir.filePath("JxLPTAddrTbl.txt"));
    // The same object found the file a moment ago, so a repeated call must look again rather than
    // keep the earlier result.
    EXPECT_EQ(t.OpenDefault(1), 0);
    ResetMsgStore();
    EXPECT_EQ(t.OpenDefault(1), 0);
}
