// Cursor, display, file and window commands over the scripted main window.
#include "CommandGroupsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

class DisplayCommands : public CommandGroupsFixture
{
};

// The cursor function of each panel, taken from the low four bits; the higher bits hold the units
// and the link between the bars.
QList<int> cursorFunctions(const CtrlPanelParam &p)
{
    QList<int> out;
    for (int panel = 0; panel < CtrlPanelParam::kPanels; ++panel)
        out << (p.wCursorFlags[panel] & 0xF);
    return out;
}

} // namespace

// HOR after VER must give 2 and not 3, which shows that the function is replaced and not added to.
// ALL is 3, both bits together, and the unknown word BOTH is refused without touching the flags.
TEST_F(DisplayCommands, CursorFunctionReplacesTheFunctionOfAllPanels)
{
    host.settings.wCursorFlags[2] = 0x1010;  // linked bars in frequency units stay so
    run({
        {"CURSOR:FUNCTION VER", 0, 0},
        {"CURSOR:FUNCTION HOR", 0, 0},
        {"CURSOR:FUNCTION?", 1, 0, "HORIZONTAL"},
    });
    EXPECT_EQ(cursorFunctions(host.settings), QList<int>({2, 2, 2, 2}));
    // 0x1010 with function 2 in its low bits gives 0x1012, so the upper bits of the panel
    // survived.
    EXPECT_EQ(host.settings.wCursorFlags[2], 0x1012);
    EXPECT_EQ(host.notices.back(), std::make_pair(1024, 2));
    run({
        {"CURS:FUNC off", 0, 0},
        {"CURSOR:FUNCTION?", 1, 0, "OFF"},
        {"CURSOR:FUNCTION all", 0, 0},
        {"CURSOR:FUNCTION?", 1, 0, "ALL"},
        {"CURSOR:FUNCTION BOTH", 2, 1015},
        {"CURSOR:FUNCTION", 2, 1015},
    });
    EXPECT_EQ(cursorFunctions(host.settings), QList<int>({3, 3, 3, 3}));
    // A stored value outside the list reads as off.
    host.settings.wCursorFlags[0] = 0x7;
    run({{"CURSOR:FUNCTION?", 1, 0, "OFF"}});
}

// Bars are stored in picoseconds, and a frequency is turned into its period: 1 kHz is 1 ms, or
// 1000000000 ps. The distance to the bar at 2 us is then 1000 us - 2 us = 998 us. The rows build
// on each other, so their order matters.
TEST_F(DisplayCommands, VerticalBarsAndTheirUnits)
{
    run({
        {"CURSOR:VBARS:POSITION1 2us", 0, 0},
        {"CURSOR:VBARS:POSITION2 1kHz", 0, 0},
        {"CURSOR:VBARS:POSITION2?", 1, 0, "1.000ms"},
        {"CURSOR:VBARS:POSITION1?", 1, 0, "2.000us"},
        {"CURSOR:VBARS:DELTA?", 1, 0, "998.000us"},
        {"CURSOR:VBARS:POSITION3 1us", 2, 1014},
        {"CURSOR:VBARS:POSITION3?", 2, 1014},
        {"CURSOR:VBARS:POSITION1", 2, 1015},
        // A frequency of 0 has no period: refused, nothing changed.
        {"CURSOR:VBARS:POSITION1 0Hz", 2, 1015},
        {"CURSOR:VBARS:UNITS FREQ", 0, 0},
        {"CURSOR:VBARS:UNITS?", 1, 0, "Frequency"},
        {"CURSOR:VBARS:UNITS time", 0, 0},
        {"CURSOR:VBARS:UNITS?", 1, 0, "Time"},
        {"CURSOR:VBARS:UNITS volt", 0, 0},
    });
    // Still the 2 us of the first row, so none of the refused commands on bar 1 changed it.
    EXPECT_EQ(host.settings.i64VBar1[0], 2000000);
    EXPECT_EQ(host.settings.i64VBar2[0], 1000000000);
}

// With the bars linked, the distance is kept: 5000 - 1000 = 4000 ps before, so moving bar 1 to
// 3000 ps takes bar 2 to 7000 ps.
TEST_F(DisplayCommands, VerticalBarOneMovesALinkedBarTwo)
{
    host.settings.wCursorFlags[0] = 0x1001;
    host.settings.i64VBar1[0] = 1000;
    host.settings.i64VBar2[0] = 5000;
    run({{"CURSOR:VBARS:POSITION1 3ns", 0, 0}});
    EXPECT_EQ(host.settings.i64VBar1[0], 3000);
    EXPECT_EQ(host.settings.i64VBar2[0], 7000);
}

TEST_F(DisplayCommands, HorizontalBars)
{
    // The number of stores so far. The missing unit is answered as done, so only this count shows
    // that nothing was written.
    const int before = host.stores;
    run({
        // Without the unit nothing is set.
        {"CURSOR:HBARS:POSITION1 1.5", 0, 0},
        {"CURSOR:HBARS:POSITION3 1V", 2, 1014},
        {"CURSOR:HBARS:POSITION1", 2, 1015},
    });
    EXPECT_EQ(host.stores, before);
    run({
        {"CURSOR:HBARS:POSITION1 1.5V", 0, 0},
        {"CURSOR:HBARS:POSITION2 -200mv", 0, 0},
        {"CURSOR:HBARS:POSITION2?", 2, 9996},
        {"CURSOR:HBARS:POSITION5?", 2, 1014},
        {"CURSOR:HBARS:DELTA?", 2, 9996},
        {"CURSOR:HBARS:MODE?", 1, 0, "Independent"},
        {"CURSOR:HBARS:MODE INDEPENDENT", 0, 0},
        {"CURSOR:HBARS:MODE ind", 2, 9996},
        {"CURSOR:HBARS:MODE", 2, 1015},
        {"CURSOR:HBARS:UNITS?", 2, 9996},
        {"CURSOR:HBARS:UNITS AMP", 2, 9996},
    });
    // Horizontal bars are stored in microvolts: 1.5 V is 1.5e6 and -200 mV is -2e5. The unit is
    // matched without regard to case.
    EXPECT_FLOAT_EQ(host.settings.fHBar1[0], 1.5e6f);
    EXPECT_FLOAT_EQ(host.settings.fHBar2[0], -2e5f);
    // Function 3 together with the upper bits 0x1010. Setting the unit to volt is expected to
    // clear the whole word, the function included.
    host.settings.wCursorFlags[0] = 0x1013;
    run({{"CURSOR:HBARS:UNITS volt", 0, 0}});
    EXPECT_EQ(host.settings.wCursorFlags[0], 0);
}

// The two numbers of the word multiply to the panel count, and the layout is the position in this
// list. Upper-case words are accepted too, but the query answers in lower case, hence toLower
// below.
TEST_F(DisplayCommands, PanelLayouts)
{
    struct Case
    {
        const char *word;
        int layout;
        int panels;
    };
    const Case cases[] = {{"1x1", 0, 1}, {"2x1", 1, 2}, {"1X2", 2, 2}, {"2X2", 3, 4},
                          {"3x1", 4, 3}, {"1x3", 5, 3}, {"4x1", 6, 4}, {"1x4", 7, 4}};
    for (const Case &c : cases) {
        const Reply r = send(QStringLiteral("DISPLAY:PANELTYPE %1").arg(c.word));
        EXPECT_EQ(r.result, 0u) << c.word;
        EXPECT_EQ(host.settings.iDisplayLayout, c.layout) << c.word;
        EXPECT_EQ(host.settings.iPanelCount, c.panels) << c.word;
        EXPECT_EQ(host.notices.back(), std::make_pair(576, -1));
        EXPECT_EQ(send("DISPLAY:PANELTYPE?").bytes, QByteArray(c.word).toLower());
    }
    run({{"DISPLAY:PANELTYPE 5x5", 2, 13}, {"DISPLAY:PANELTYPE", 2, 1015}, {"DISPLAY:ZOOMWINDOW", 2, 2}});
    // The known layouts run from 0 to 7; a stored value beyond them reads as the first one.
    host.settings.iDisplayLayout = 12;
    run({{"DISPLAY:PANELTYPE?", 1, 0, "1x1"}});
}

// 1920 by 1080 is accepted and a width of 1921 refused, so the upper limit is inclusive. A width
// of 399 is already too small. The size checked at the end comes from the last accepted command.
TEST_F(DisplayCommands, PanelSizeWithinTheScreen)
{
    run({
        {"DISPLAY:PANELSIZE 800 600", 0, 0},
        {"DISPLAY:PANELSIZE 800", 2, 1015},
        {"DISPLAY:PANELSIZE 399 600", 2, 1015},
        {"DISPLAY:PANELSIZE wide 600", 2, 1015},
        {"DISPLAY:PANELSIZE 1921 600", 2, 1015},
        {"DISPLAY:PANELSIZE 800 100000", 2, 1015},
        {"DISPLAY:PANELSIZE 1920 1080", 0, 0},
    });
    EXPECT_EQ(host.windowSize, QSize(1920, 1080));
}

// The level is kept in whole milliseconds, with -1 for infinite and 0 for off. Fractions are cut
// and not rounded: 1.9 ms is stored as 1 and reads back as "1.000 ms".
TEST_F(DisplayCommands, Persistence)
{
    struct Case
    {
        const char *text;
        int level;
        const char *reply;
    };
    const Case cases[] = {{"500ms", 500, "500.000 ms"}, {"infinite", -1, "Infinite"}, {"OFF", 0, "OFF"},
                          {"2s", 2000, "2.000 s"},      {"1.9ms", 1, "1.000 ms"}};
    for (const Case &c : cases) {
        EXPECT_EQ(send(QStringLiteral("DISPLAY:PERSISTENCE %1").arg(c.text)).result, 0u) << c.text;
        EXPECT_EQ(host.settings.iPersistLevel, c.level) << c.text;
        EXPECT_EQ(send("DISPLAY:PERSISTENCE?").bytes, QByteArray(c.reply)) << c.text;
    }
    run({{"DISPLAY:PERSISTENCE soon", 2, 1015}, {"DISPLAY:PERSISTENCE", 2, 1015}});
    // Cleared so that the notice checked below can only come from the reset.
    host.notices.clear();
    run({{"DISPLAY:PERS reset", 0, 0}});
    EXPECT_EQ(host.calls.back(), "persistence clear");
    EXPECT_EQ(host.notices.back(), std::make_pair(0, 2));
    // Reset wipes the picture but leaves the level at 1, as the last case had set it.
    EXPECT_EQ(host.settings.iPersistLevel, 1);
}

// Checks the request as it stood when the save ran, using the copy the scripted window keeps. The
// request itself must be empty again afterwards, so that a later save by hand is not taken for a
// remote one.
TEST_F(DisplayCommands, ExportSetsTheRemoteMembersAndRunsTheSave)
{
    run({{"EXPORT PNG shot.png -CH 1 3 -WIDTH 800 -HEIGHT 600 -VDIV 1000000 500000", 0, 0}});
    ASSERT_EQ(host.saves.size(), 1u);
    const RemoteFileRequest &r = host.saves.back();
    EXPECT_TRUE(r.bRemoteRequest);
    EXPECT_EQ(r.strRemoteFile, "shot.png");
    EXPECT_EQ(r.iRemoteFileType, 9);
    // Channels are counted from 1 in the command and from 0 in the picture options, so "1 3"
    // becomes {0, 2}.
    EXPECT_EQ(r.remotePictureOptions.channels, QList<int>({0, 2}));
    EXPECT_EQ(r.remotePictureOptions.iWidth, 800);
    EXPECT_EQ(r.remotePictureOptions.iHeight, 600);
    EXPECT_EQ(r.remotePictureOptions.voltDivs, QList<int64_t>({1000000, 500000}));
    EXPECT_TRUE(r.remotePictureOptions.positions.isEmpty());
    EXPECT_EQ(r.uiRemoteSaveFlags, 0u);
    // The save cleared the request.
    EXPECT_FALSE(host.request.bRemoteRequest);
    EXPECT_TRUE(host.request.strRemoteFile.isEmpty());

    struct Case
    {
        const char *text;
        int type;
        int channel;
        uint32_t flags;
    };
    // Several words share a type, such as MOW and dso with 0, or WORD and ODT with 5. The CSV
    // channel stays as typed: 3 gives 3, a word without a digit gives 0, and no channel gives -1.
    // In "-VOFS 1.5 -2" the -2 has to be read as a value and not as an option word.
    const Case cases[] = {
        {"EXPORT CSV a.csv 3", 2, 3, 0},        {"EXPORT matlab a.mat", 4, -1, 0},
        {"EXPORT CSV a.csv x", 2, 0, 0},        {"EXPORT MOW a.mow", 0, -1, 0},
        {"EXPORT dso a.mow", 0, -1, 0},         {"EXPORT JPG a.jpg WAVEFORMONLY", 10, -1, 1},
        {"EXPORT BMP a.bmp -VOFS 1.5 -2", 8, -1, 0}, {"EXPORT WORD a.doc", 5, -1, 0},
        {"EXPORT ODT a.odt", 5, -1, 0},         {"EXPORT PDF a.pdf", 7, -1, 0},
        {"EXPORT TXT a.txt", 1, -1, 0},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so that exactly one save per command can be required.
        host.saves.clear();
        EXPECT_EQ(send(c.text).result, 0u) << c.text;
        ASSERT_EQ(host.saves.size(), 1u) << c.text;
        EXPECT_EQ(host.saves.back().iRemoteFileType, c.type) << c.text;
        EXPECT_EQ(host.saves.back().iRemoteChannel, c.channel) << c.text;
        EXPECT_EQ(host.saves.back().uiRemoteSaveFlags, c.flags) << c.text;
    }
    EXPECT_EQ(host.saves.back().strRemoteFile, "a.txt");
}

// All parameters have to be read before the first member is written, so one bad option late in the
// text leaves the request as it was. A half-filled request would otherwise be picked up by the
// next save.
TEST_F(DisplayCommands, ARefusedExportLeavesTheRemoteMembersUntouched)
{
    const char *refused[] = {
        "EXPORT PNG shot.png 800",              // a value before any option word
        "EXPORT PNG shot.png -WIDTH wide",
        "EXPORT PNG shot.png -WIDTH 16385",     // beyond any picture the program makes
        "EXPORT PNG shot.png -HEIGHT 0",
        "EXPORT PNG shot.png -CH 5",            // no fifth channel
        "EXPORT PNG shot.png -CH 0",
        "EXPORT BMP shot.bmp -VDIV 1.5",
        "EXPORT JPG shot.jpg -VOFS x",
        "EXPORT PNG",
    };
    for (const char *text : refused) {
        EXPECT_EQ(send(text).status, 1015u) << text;
        EXPECT_FALSE(host.request.bRemoteRequest) << text;
        EXPECT_TRUE(host.request.strRemoteFile.isEmpty()) << text;
        EXPECT_EQ(host.request.iRemoteFileType, 0) << text;
    }
    // An unknown file type has a status of its own, 1017, apart from the 1015 for bad or missing
    // parameters.
    run({{"EXPORT XLS a.xls", 2, 1017}});
    EXPECT_TRUE(host.saves.empty());
}

// Only waveform files can be opened this way. Another type and a missing path are refused with
// different statuses, and neither may queue an open. RECALL takes the same path as IMPORT.
TEST_F(DisplayCommands, ImportOpensWaveformFilesAfterTheReply)
{
    run({{"IMPORT CSV a.csv", 2, 2}, {"IMPORT MOW", 2, 1015}});
    EXPECT_TRUE(host.opens.empty());
    run({{"IMPORT mow /tmp/a.mow", 0, 0}, {"RECALL MOW /tmp/b.mow", 0, 0}});
    ASSERT_EQ(host.opens.size(), 2u);
    EXPECT_TRUE(host.opens[0].bRemoteRequest);
    EXPECT_EQ(host.opens[0].strRemoteFile, "/tmp/a.mow");
    EXPECT_EQ(host.opens[1].strRemoteFile, "/tmp/b.mow");
    EXPECT_EQ(host.opens[1].iRemoteFileType, 0);
}

TEST_F(DisplayCommands, ReadFileAnswersTheFileBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath("empty.bin"), data = dir.filePath("data.bin");
    QFile(empty).open(QIODevice::WriteOnly);
    QByteArray bytes;
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero and line breaks
    // included. A reply handled as text would be cut or changed. The length of 70000 also goes
    // beyond 65536.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7));
    {
        // The inner block closes the file, so that all bytes are on disk before the command reads
        // it.
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Reply r = send(QStringLiteral("FILESYSTEM:READFILE %1").arg(empty));
    // An empty file is a successful read without bytes, with the same result as a full one, and
    // not an error.
    EXPECT_EQ(r.result, 129u);
    EXPECT_TRUE(r.bytes.isEmpty());
    r = send(QStringLiteral("FILESYSTEM:READFILE %1").arg(data));
    EXPECT_EQ(r.result, 129u);
    EXPECT_EQ(r.bytes, bytes);
    run({{"FILESYSTEM:READFILE", 2, 1015}});
    EXPECT_EQ(send(QStringLiteral("FILESYSTEM:READFILE %1").arg(dir.filePath("none"))).status, 1010u);
    // A folder exists but reads as no file.
    EXPECT_EQ(send(QStringLiteral("FILESYSTEM:READFILE %1").arg(dir.path())).status, 1017u);
}

TEST_F(DisplayCommands, DeleteReportsAFileThatStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("gone.txt");
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(send(QStringLiteral("FILESYSTEM:DELETE %1").arg(path)).result, 0u);
    EXPECT_FALSE(QFile::exists(path));
    // The file is gone by now, so the second delete reports a missing file, 1010. A file that
    // exists but cannot be removed gives 1017 instead.
    EXPECT_EQ(send(QStringLiteral("FILESYSTEM:DELETE %1").arg(path)).status, 1010u);
    run({{"FILESYSTEM:DELETE", 2, 1015}});

    QDir(dir.path()).mkdir("locked");
    const QString kept = dir.filePath("locked/kept.txt");
    QFile(kept).open(QIODevice::WriteOnly);
    // Removing a file needs write permission on its folder, so taking that away keeps the file in
    // place.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    // Root is not bound by the permission bits and would remove the file, so this part runs for
    // ordinary users only.
    if (::geteuid() != 0) {
        EXPECT_EQ(send(QStringLiteral("FILESYSTEM:DELETE %1").arg(kept)).status, 1017u);
        EXPECT_TRUE(QFile::exists(kept));
    }
    // Given back so that the temporary folder can be removed at the end, and so that the next
    // refusal does not come from the permissions.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // What stays whoever asks: a folder with a file in it is no file to remove.
    EXPECT_EQ(send(QStringLiteral("FILESYSTEM:DELETE %1").arg(dir.filePath("locked"))).status, 1017u);
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(DisplayCommands, WindowsHideAndShow)
{
    run({{"WINDOWS:HIDE", 0, 0}});
    EXPECT_TRUE(host.hidden);
    run({{"WINDOWS:SHOW", 0, 0}});
    EXPECT_FALSE(host.hidden);
    // Each command reaches the window once, in the order sent.
    EXPECT_EQ(host.calls, QStringList({"hide", "show"}));
}
