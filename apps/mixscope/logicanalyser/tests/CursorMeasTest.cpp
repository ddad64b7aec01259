// The cursor measurement panel: values per mode, cursor menus, the row count setting, and the
// settings block, read back by Python's struct module.
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/widgets/cursormeas/CursorColors.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas_Unit.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/python/RunPython.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Tests the cursor panel against a CURSOR_INFO that the fixture owns. A test changes positions or
// show flags in place, tells the panel with onCursorMoved or onCursorUpdate, and then reads the
// value text, cursor pair or menu of a row. The mode slots are called directly instead of clicking
// the buttons. Settings travel through jXDataStream: they are written in one go, but read in two
// steps, ReadSettings and then ApplyReadSettings.
class CursorMeas : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        panel = std::make_unique<LaCursorMeas>();
        // The panel is given the address of the fixture's cursors. Later position changes are
        // announced by onCursorMoved, which carries no data, so the struct must outlive the panel.
        panel->onCursorUpdate(&cursors);
    }
    void TearDown() override
    {
        // The panel goes before the base class takes down the folders that were set up ahead of
        // it.
        panel.reset();
        ShellFolderTest::TearDown();
    }
    // Row 0 measures A to B.
    QString value(int mode, int64_t a, int64_t b)
    {
        // Positions are in picoseconds: a distance of 1234567 reads as 1.234567us.
        cursors.i64Position[0] = a;
        cursors.i64Position[1] = b;
        if (mode == 0)
            panel->on_pbFreq_clicked();
        else if (mode == 1)
            panel->on_pbTime_clicked();
        else
            panel->on_pbTrans_clicked();
        // Choosing the mode comes first, then the move notice, so the text read below reflects
        // both the new mode and the new positions. The mode stays set for later calls.
        panel->onCursorMoved();
        return panel->Row(0)->ValueText();
    }

    CURSOR_INFO cursors;
    std::unique_ptr<LaCursorMeas> panel;
};

} // namespace

TEST_F(CursorMeas, ValuesByMode)
{
    struct Case { int mode; int64_t a, b; const char *text; };
    // Time keeps its sign: 500000 - 2000000 gives -1.5us. Frequency and sample count use the plain
    // distance, so swapping the cursors changes nothing. A distance of 3000000 ps is 3 us, and 1 /
    // 3 us gives 333.333KHz. Equal positions have no frequency, hence the dashes.
    const Case cases[] = {
        {1, 5000, 5000, "0ps"},
        {0, 5000, 5000, "---"},
        {2, 5000, 5000, "0"},
        {1, 2000000, 500000, "-1.5us"},
        {2, 0, 10000000, "2000"},             // 10 us at 200 MS/s
        {2, 10000000, 0, "2000"},
        {0, 0, 1000000, "1MHz"},
        {0, 0, 3000000, "333.333KHz"},
        {0, 3000000, 0, "333.333KHz"},
        {1, 0, 1234567, "1.234567us"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(c.mode, c.a, c.b), c.text) << c.mode << " " << c.a << " " << c.b;
    // The same 10 us now holds 10 us x 1 GS/s = 10000 samples.
    panel->SampleRateChanged(1000000000);
    EXPECT_EQ(value(2, 0, 10000000), "10000");
}

TEST_F(CursorMeas, ADeletedCursorShowsDashesAndLeavesTheMenus)
{
    value(1, 0, 1000);
    cursors.fShow[0] = 0;
    panel->onCursorUpdate(&cursors);
    EXPECT_EQ(panel->Row(0)->ValueText(), "---");
    QStringList entries;
    for (QAction *a : panel->Row(1)->CursorMenu()->actions())
        entries << a->text();
    // Five cursors are shown at the start, and the menus offer only shown ones, so A is missing
    // from another row's menu as well.
    EXPECT_EQ(entries, (QStringList{"Cursor B", "Cursor C", "Cursor D", "Cursor E"}));
    cursors.fShow[0] = 1;
    panel->onCursorUpdate(&cursors);
    // Hiding A changed neither its position nor the pair of row 0, so the 1000 ps come back as
    // soon as it is shown.
    EXPECT_EQ(panel->Row(0)->ValueText(), "1ns");
}

TEST_F(CursorMeas, ChoosingACursorFromTheFirstButtonsMenu)
{
    cursors.fShow[16] = 1;   // Q
    panel->onCursorUpdate(&cursors);
    LaCursorMeas_Unit *row = panel->Row(0);
    // This click makes the first button the target of the next menu choice, so it has to come
    // before the trigger.
    row->on_pbCursorA_clicked();
    QAction *q = nullptr;
    for (QAction *a : row->CursorMenu()->actions())
        if (a->text() == "Cursor Q")
            q = a;
    ASSERT_TRUE(q);
    q->trigger();
    EXPECT_EQ(row->Cursors(), std::make_pair(16, 1));
    EXPECT_EQ(row->FirstButton()->text(), "Q");
    EXPECT_EQ(row->FirstButton()->styleSheet(), "background-color: rgb(255, 242, 0);  color: rgb(0, 0, 0);");
    // The choice went to the button that opened the menu, and the connection with it.
    row->CursorMenu()->actions().first()->trigger();
    EXPECT_EQ(row->Cursors(), std::make_pair(16, 1));
    // The text must be "Cursor", a space and a capital letter, with case respected. A counts as 0,
    // so Z gives 25; the other forms below give -1.
    EXPECT_EQ(CursorNumberFromText("Cursor Z"), 25);
    EXPECT_EQ(CursorNumberFromText("Cursor a"), -1);
    EXPECT_EQ(CursorNumberFromText("Cursor"), -1);
    EXPECT_EQ(CursorNumberFromText("cursor A"), -1);
}

TEST_F(CursorMeas, InitialPairsAndColours)
{
    EXPECT_EQ(panel->Row(0)->Cursors(), std::make_pair(0, 1));
    EXPECT_EQ(panel->Row(1)->Cursors(), std::make_pair(1, 2));
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(panel->Row(i)->Cursors(), std::make_pair(2, 3));
    EXPECT_EQ(panel->Mode(), 1);
    EXPECT_EQ(CursorButtonStyle(4), "background-color: rgb(0, 162, 232);  color: rgb(255, 242, 0);");   // E: yellow on blue
    EXPECT_EQ(CursorButtonStyle(8), "background-color: rgb(155, 155, 155);  color: rgb(255, 255, 255);");
}

TEST_F(CursorMeas, RowCountSetting)
{
    struct Case { int setting; int shown; };
    // The row count is held between 3 and 10: a setting of 1 shows 3 rows, 12 shows 10, and 7 is
    // taken as it is.
    for (const Case c : {Case{1, 3}, Case{3, 3}, Case{7, 7}, Case{10, 10}, Case{12, 10}}) {
        SetEnvSettingValue(23, c.setting);
        panel->RefreshRowCount();
        // The settings file clamps to its range; the panel's rule covers whatever it reads.
        EXPECT_EQ(panel->ShownRowCount(), qBound(3, c.setting, 10)) << c.setting;
    }
}

TEST_F(CursorMeas, SettingsBlockReadBackByPython)
{
    panel->on_pbTrans_clicked();
    // A pair unlike the starting ones makes the place of row 3 in the block recognisable.
    panel->Row(3)->SetCursors(7, 25);
    QTemporaryDir dir;
    const QString path = dir.filePath("panel.bin");
    {
        // The inner scope destroys the stream and closes the file before Python opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        jXDataStream stream(&file);
        panel->WriteSettings(&stream);
        ASSERT_TRUE(stream.finish());
    }
    // The format asks for big-endian signed 32-bit integers, as many as the length allows.
    // struct.unpack fails if bytes are left over.
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c", "import struct,sys\nd=open(sys.argv[1],'rb').read()\nprint(' '.join(str(v) for v in "
               "struct.unpack('>%di' % (len(d)//4), d)))",
         path});
    ASSERT_TRUE(run.ok()) << run;
    // The order is mode 2, row count 10, then ten cursor pairs: 22 integers or 88 bytes. Row 3 is
    // the pair 7 25.
    EXPECT_EQ(run.out.trimmed().toStdString(), "2 10 0 1 1 2 2 3 7 25 2 3 2 3 2 3 2 3 2 3 2 3");
}

TEST_F(CursorMeas, ABlockIsPendingUntilAppliedAndOutOfRangeCursorsBecomeA)
{
    QByteArray block;
    {
        jXDataStream out(&block, QIODevice::WriteOnly);
        // Mode 0 and a count of 3 are followed by the pairs (30, -1), (4, 5) and (25, 26). Valid
        // cursor numbers run from 0 to 25, so 30, -1 and 26 each turn into 0 while their valid
        // neighbours are kept.
        out << qint32(0) << qint32(3) << qint32(30) << qint32(-1) << qint32(4) << qint32(5) << qint32(25)
            << qint32(26);
        out.finish();
    }
    jXDataStream in(&block, QIODevice::ReadOnly);
    panel->ReadSettings(&in);
    EXPECT_EQ(panel->Mode(), 0);                                 // the mode field is taken at once
    EXPECT_EQ(panel->Row(0)->Cursors(), std::make_pair(0, 1));   // the rows are not
    panel->ApplyReadSettings();
    EXPECT_EQ(panel->Row(0)->Cursors(), std::make_pair(0, 0));
    EXPECT_EQ(panel->Row(1)->Cursors(), std::make_pair(4, 5));
    EXPECT_EQ(panel->Row(2)->Cursors(), std::make_pair(25, 0));
    EXPECT_EQ(panel->Row(3)->Cursors(), std::make_pair(2, 3));   // beyond the count: unchanged
    // After the apply step the buttons agree with the mode that was read from the block.
    EXPECT_TRUE(panel->findChild<QToolButton *>("pbFreq")->isChecked());
    EXPECT_FALSE(panel->findChild<QToolButton *>("pbTime")->isChecked());

    QByteArray big;
    {
        jXDataStream out(&big, QIODevice::WriteOnly);
        out << qint32(1) << qint32(-5);
        for (int i = 0; i < 10; ++i)
            out << qint32(i) << qint32(i + 1);
        out.finish();
    }
    jXDataStream in2(&big, QIODevice::ReadOnly);
    panel->ReadSettings(&in2);   // a negative count reads as 10
    panel->ApplyReadSettings();
    // The last row holds the tenth pair, which shows that the whole list was read in spite of the
    // count of -5.
    EXPECT_EQ(panel->Row(9)->Cursors(), std::make_pair(9, 10));
}
