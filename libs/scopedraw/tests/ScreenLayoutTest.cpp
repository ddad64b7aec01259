// The screen layout against an independent implementation of its rules in Python, fed the
// font measures this test takes from QFontMetrics.
#include "libs/scopedraw/scopedraw.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A trigger object with given (source, level) rows.
class RowsTrig : public TrigParam
{
public:
    RowsTrig(std::vector<std::pair<int, int64_t>> rows, bool levels) : m_rows(std::move(rows)), m_levels(levels) {}
    // WithTrigger enters this id both in the type list and as the current type, and GetTypeId()
    // returns it too. The three must agree for the object to be found as the current trigger.
    static constexpr int kId = 7;
    int GetChannelCount() const override { return int(m_rows.size()); }
    // The row is not checked, so callers must stay below the row count; a negative row would turn
    // into a huge index.
    int GetSource(int row) const override { return m_rows[size_t(row)].first; }
    // The setters do nothing, so the rows stay as the case gave them through both the layout and
    // its description.
    void SetSource(int, int) override {}
    int64_t GetLevel(int row) const override { return m_rows[size_t(row)].second; }
    void SetLevel(int, int64_t) override {}
    bool HasLevel() const override { return m_levels; }
    int GetTypeId() const override { return kId; }
    QByteArray Save() const override { return {}; }
    bool Load(const QByteArray &) override { return false; }
    void SetProtocolFlag(bool) override {}
    bool GetProtocolFlag() const override { return false; }
    QByteArray GetProgram(bool, int) const override { return {}; }

    std::vector<std::pair<int, int64_t>> m_rows;
    bool m_levels;
};

// One input for both layouts. The setup function changes a fresh BaseParam(), so a case states
// only what differs from it and cannot affect the next one.
struct LayoutCase
{
    const char *name;
    QSize size;
    // Halving a height in whole pixels loses the remainder only when the height is odd (15 / 2 is
    // 7), so both parities are worth laying out.
    int fontParity; // 0 even font height, 1 odd
    std::function<void(CtrlPanelParam &)> setup;
};

QFont FontWithParity(int parity)
{
    // Tries pixel sizes 9 to 39 and takes the first whose measured height has the wanted parity.
    // If none has, the plain font below is returned and may have the wrong parity, which is why
    // the main test asserts it again.
    for (int px = 9; px < 40; ++px) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(px);
        if (QFontMetrics(font).height() % 2 == parity)
            return font;
    }
    return QFont(QStringLiteral("Arial"));
}

CtrlPanelParam BaseParam()
{
    CtrlPanelParam cp;
    cp.iChannelCount = 4;
    cp.iDisplayLayout = 0;
    for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch) {
        cp.i64VoltDiv[ch] = 500000;
        // Positions run -1, -0.5, 0, 0.5, 1 for channels 0 to 4 and then repeat, so neighbouring
        // channels have different ground levels.
        cp.dbPosition[ch] = 0.5 * (ch % 5) - 1.0;
        cp.iPanelMask[ch] = 0xF;
    }
    cp.i64TimeDiv = 1000000;
    // About 1.23 divisions at this time base, so the position does not fall on a division line.
    cp.i64HorzPos = 1234567;
    cp.bBusPanel = 9; // no decode column unless a case asks for one
    return cp;
}

void WithTrigger(CtrlPanelParam &cp, std::vector<std::pair<int, int64_t>> rows, bool levels = true)
{
    cp.listTrigType = {RowsTrig::kId};
    // The parameter list holds the trigger by shared pointer, so copies of cp refer to the same
    // object.
    cp.listTrigParam = {std::make_shared<RowsTrig>(std::move(rows), levels)};
    cp.iTrigType = RowsTrig::kId;
}

QJsonArray Doubles(const double *v, int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(v[i]);
    return a;
}

QJsonObject Describe(const LayoutCase &c, const CtrlPanelParam &cp, const QFont &font)
{
    // The script gets text widths as numbers and needs no fonts of its own. A width belongs to its
    // exact text, spelling included, so changing a string here changes what the script is told.
    const QFontMetrics fm(font);
    QJsonObject f{{"height", fm.height()},
                  {"M2", fm.horizontalAdvance("M2")},
                  {"m", fm.horizontalAdvance("m")},
                  {"transfer", fm.horizontalAdvance("Transfering... 500 MS/s")},
                  {"ms500", fm.horizontalAdvance("500.0 ms")},
                  {"mV500", fm.horizontalAdvance("500 mV")}};
    QJsonArray voltDiv, panelMask, cursorSource, cursorFlags, vbar1, vbar2, hbar1, hbar2;
    for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch) {
        // JSON numbers are doubles, which hold integers exactly up to 2^53, far above the values
        // in these cases.
        voltDiv.append(double(cp.i64VoltDiv[ch]));
        panelMask.append(cp.iPanelMask[ch]);
    }
    for (int g = 0; g < 4; ++g) {
        cursorSource.append(cp.cCursorSource[g]);
        cursorFlags.append(cp.wCursorFlags[g]);
        vbar1.append(double(cp.i64VBar1[g]));
        vbar2.append(double(cp.i64VBar2[g]));
        hbar1.append(double(cp.fHBar1[g]));
        hbar2.append(double(cp.fHBar2[g]));
    }
    // Stays JSON null when the parameters have no current trigger, which Python reads as None.
    // This differs from a trigger whose hasLevel is false.
    QJsonValue trigger;
    if (TrigParam *t = cp.GetTrigParam()) {
        QJsonArray rows;
        for (int r = 0; r < t->GetSourceCount(); ++r)
            rows.append(QJsonArray{t->GetSource(r), double(t->GetLevel(r))});
        trigger = QJsonObject{{"hasLevel", t->HasLevel()}, {"rows", rows}};
    }
    // The emptiness test comes first so that item 0 is not read from an empty list; mathPosition
    // below relies on the same flag.
    const bool mathOn = !cp.listMathItem.isEmpty() && cp.listMathItem[0].bOn;
    QJsonObject s{{"zoomView", cp.iZoomView},
                  {"channelCount", cp.iChannelCount},
                  {"layout", cp.iDisplayLayout},
                  {"roll", bool(cp.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))},
                  {"timeDiv", double(cp.i64TimeDiv)},
                  {"horzPos", double(cp.i64HorzPos)},
                  {"voltDiv", voltDiv},
                  {"position", Doubles(cp.dbPosition, CtrlPanelParam::kChannels)},
                  {"panelMask", panelMask},
                  {"current", cp.iCurChannel},
                  {"mathOn", mathOn},
                  {"mathPosition", mathOn ? cp.listMathItem[0].dbPosition : 0.0},
                  {"trigger", trigger},
                  {"cursorSource", cursorSource},
                  {"cursorFlags", cursorFlags},
                  {"vbar1", vbar1},
                  {"vbar2", vbar2},
                  {"hbar1", hbar1},
                  {"hbar2", hbar2},
                  {"digitalOn", cp.bDigitalOn != 0},
                  {"digitalPanel", cp.bDigitalPanel},
                  {"laRows", cp.listDigitalLine.size()},
                  {"digitalPos", cp.dbDigitalPos},
                  {"busPanel", cp.bBusPanel},
                  {"busCount", cp.listBus.size()},
                  {"busHeight", cp.dbBusHeight},
                  {"busPos", cp.dbBusPos}};
    // The keys here and above are the contract with screen_layout.py, so a renamed key has to
    // change in both places.
    return QJsonObject{{"name", c.name}, {"W", c.size.width()}, {"H", c.size.height()}, {"font", f}, {"settings", s}};
}

std::vector<LayoutCase> Cases()
{
    std::vector<LayoutCase> cases;
    for (int layout = 0; layout <= 8; ++layout) {
        static const char *names[] = {"layout 0", "layout 1", "layout 2", "layout 3", "layout 4",
                                      "layout 5", "layout 6", "layout 7", "layout 8"};
        // layout is captured by value because the function runs after this loop has ended. layout
        // % 2 also alternates the font parity between neighbouring layouts.
        cases.push_back({names[layout], QSize(1252, 800), layout % 2, [layout](CtrlPanelParam &cp) {
                             cp.iDisplayLayout = layout;
                             // Mask 0x2 leaves channel 1 in pane 1 alone, while the other channels
                             // keep all four panes.
                             cp.iPanelMask[1] = 0x2;
                             cp.wCursorFlags[0] = 3;
                             cp.cCursorSource[1] = 1;
                             cp.wCursorFlags[1] = 1;
                         }});
    }
    // This case and the next differ only in font parity, so a mismatch in just one of them points
    // to rounding.
    cases.push_back({"even font", QSize(1000, 600), 0, [](CtrlPanelParam &) {}});
    cases.push_back({"odd font", QSize(1000, 600), 1, [](CtrlPanelParam &) {}});
    cases.push_back({"twelve channels that do not fit", QSize(700, 500), 1, [](CtrlPanelParam &cp) {
                         cp.iChannelCount = 12;
                         // Writes to item 0 without a check, so a default CtrlPanelParam must come
                         // with at least one math item.
                         cp.listMathItem[0].bOn = true;
                     }});
    cases.push_back({"twenty channels, stretched", QSize(4000, 500), 0, [](CtrlPanelParam &cp) {
                         cp.iChannelCount = 20;
                         cp.listMathItem[0].bOn = true;
                         cp.listMathItem[0].dbPosition = -2.5;
                     }});
    cases.push_back({"a channel at +5 and one at -7 divisions", QSize(900, 600), 0, [](CtrlPanelParam &cp) {
                         cp.dbPosition[1] = 5.0;
                         cp.dbPosition[2] = -7.0;
                     }});
    cases.push_back({"roll mode", QSize(1252, 800), 1, [](CtrlPanelParam &cp) {
                         cp.uModeFlags = ModeFlag::kRoll;
                         cp.wCursorFlags[0] = 3;
                         // At 1,000,000 per division the two cursors stand at -2.5 and 40
                         // divisions, the second far beyond the width of the screen.
                         cp.i64VBar1[0] = -2500000;
                         cp.i64VBar2[0] = 40000000;
                     }});
    cases.push_back({"cursors and trigger levels", QSize(1252, 800), 0, [](CtrlPanelParam &cp) {
                         cp.wCursorFlags[0] = 0x13;
                         cp.i64VBar1[0] = -3000000;
                         cp.i64VBar2[0] = 2100000;
                         cp.fHBar1[0] = 2.25f;
                         cp.fHBar2[0] = -9.0f;
                         cp.i64VoltDiv[3] = 0;
                         // The first row lies at 750000 / 500000 = 1.5 divisions. The others are
                         // an external source, a channel number past 255, channel 3 with its 0
                         // V/div set above, and a negative level.
                         WithTrigger(cp, {{0, 750000}, {0x400, 1000000}, {300, 5}, {3, 100}, {1, -1}});
                     }});
    cases.push_back({"trigger without level markers", QSize(800, 600), 0, [](CtrlPanelParam &cp) {
                         WithTrigger(cp, {{0, 750000}}, false);
                     }});
    cases.push_back({"digital block taller than the plot", QSize(800, 400), 1, [](CtrlPanelParam &cp) {
                         cp.bDigitalOn = 1;
                         cp.bDigitalPanel = 0;
                         // Forty lines in a window 400 pixels high would get 10 pixels each even
                         // if the plot took all of it.
                         for (int i = 0; i < 40; ++i)
                             cp.listDigitalLine.append(LA_CH_SETTING{});
                     }});
    cases.push_back({"zoom view bar at the bottom", QSize(900, 600), 0, [](CtrlPanelParam &cp) { cp.iZoomView = 2; }});
    cases.push_back({"no zoom view bar", QSize(900, 600), 1, [](CtrlPanelParam &cp) { cp.iZoomView = 0; }});
    cases.push_back({"digital and decode columns", QSize(1252, 800), 0, [](CtrlPanelParam &cp) {
                         cp.iDisplayLayout = 3;
                         cp.bDigitalOn = 1;
                         cp.bDigitalPanel = 2;
                         for (int i = 0; i < 5; ++i)
                             cp.listDigitalLine.append(LA_CH_SETTING{});
                         // Replaces the 9 from BaseParam(), so the decode column appears in pane 1
                         // while the digital block sits in pane 2. Layout 3 is chosen because it
                         // fills both panes.
                         cp.bBusPanel = 1;
                         for (int i = 0; i < 3; ++i)
                             cp.listBus.append(_BUS_DECODE_CFG{});
                     }});
    return cases;
}

// Comparing corners instead of sizes also tells null rectangles apart: they must come from the
// script as 0, 0, -1, -1.
QJsonArray Corners(const QRect &r) { return QJsonArray{r.left(), r.top(), r.right(), r.bottom()}; }

TEST(ScreenLayout, EqualsTheIndependentLayoutForEveryCase)
{
    const std::vector<LayoutCase> cases = Cases();
    QJsonArray described;
    std::vector<PAINT_SETTING> laidOut;
    // One display lays out every case, so anything it carried over from an earlier case would show
    // as a mismatch.
    DsoDisplay display;
    for (const LayoutCase &c : cases) {
        CtrlPanelParam cp = BaseParam();
        c.setup(cp);
        const QFont font = FontWithParity(c.fontParity);
        // FontWithParity can fall back to a font of the other parity, and the case would then not
        // test what it says.
        ASSERT_EQ(QFontMetrics(font).height() % 2, c.fontParity);
        PAINT_SETTING s;
        display.RecalculateCtrlRect(&s, cp, c.size, font);
        laidOut.push_back(s);
        described.append(Describe(c, cp, font));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile input(dir.filePath("cases.json"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(QJsonDocument(described).toJson(QJsonDocument::Compact));
    // Closing flushes the file, so the script does not find it empty or cut short.
    input.close();
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("libs/scopedraw/tests/screen_layout.py", {input.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray expected = QJsonDocument::fromJson(run.out).array();
    // Output that is not valid JSON gives an empty array and stops here, before the loops index
    // into it.
    ASSERT_EQ(expected.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        for (int p = 0; p < kPaintPanes; ++p) {
            const QList<QRect> &table = laidOut[i].ctrlRects[p];
            ASSERT_EQ(table.size(), kCtrlRectCount) << cases[i].name;
            // The script's answer is nested by case, pane and role, with four corners at the
            // bottom. Role is the plain index into the rectangle table, so both sides must number
            // the roles alike.
            const QJsonArray want = expected[int(i)].toArray()[p].toArray();
            for (int role = 0; role < kCtrlRectCount; ++role)
                EXPECT_EQ(Corners(table[role]), want[role].toArray())
                    << cases[i].name << ", pane " << p << ", role " << role;
            // No references given: their markers are not laid out.
            for (int role : {47, 48, 49, 50})
                EXPECT_TRUE(table[role].isNull()) << cases[i].name << " role " << role;
        }
    }
}

TEST(ScreenLayout, TheCasesReachWhatTheyAreAbout)
{
    DsoDisplay display;
    // The record is reused for each layout below, so a rectangle that should be absent must be
    // reset by the new layout and not just left unwritten.
    PAINT_SETTING s;
    CtrlPanelParam cp = BaseParam();
    cp.iChannelCount = 12;
    cp.listMathItem[0].bOn = true;
    // The same settings, size and parity as the twelve-channel case above, checked here without
    // the script.
    display.RecalculateCtrlRect(&s, cp, QSize(700, 500), FontWithParity(1));
    const QRect timeBox = s.ctrlRects[0][CtrlRect::kTimeBox];
    int boxes = 0;
    for (int k = 0; k < 16; ++k) {
        const QRect box = s.ctrlRects[0][CtrlRect::ChannelBox(k)];
        if (!box.isNull()) {
            ++boxes;
            EXPECT_LT(box.right(), timeBox.left());
        }
    }
    // Some boxes fit and some do not. With none or all twelve shown, the case would no longer
    // reach the point where the row runs out of room.
    EXPECT_GT(boxes, 0);
    EXPECT_LT(boxes, 12);
    EXPECT_TRUE(s.ctrlRects[0][CtrlRect::MathBox(0)].isNull());

    // +5 divisions lies above the plot: the marker is centred on its top edge.
    cp = BaseParam();
    cp.dbPosition[1] = 5.0;
    display.RecalculateCtrlRect(&s, cp, QSize(900, 600), FontWithParity(0));
    const QRect plot = s.ctrlRects[0][CtrlRect::kPlot];
    // center() halves the corner sum in whole pixels, so this equality depends on the marker's
    // height as well as its place.
    EXPECT_EQ(s.ctrlRects[0][CtrlRect::ChannelGround(1)].center().y(), plot.top());
    // Roll mode has no trigger-position marker; layout 3 fills panes 0 to 3, layout 8 one pane.
    cp.uModeFlags = ModeFlag::kRoll;
    display.RecalculateCtrlRect(&s, cp, QSize(900, 600), FontWithParity(0));
    EXPECT_TRUE(s.ctrlRects[0][CtrlRect::kTrigPos].isNull());
    cp.iDisplayLayout = 3;
    display.RecalculateCtrlRect(&s, cp, QSize(900, 600), FontWithParity(0));
    EXPECT_FALSE(s.ctrlRects[3][CtrlRect::kPlot].isNull());
    cp.iDisplayLayout = 8;
    display.RecalculateCtrlRect(&s, cp, QSize(900, 600), FontWithParity(0));
    // The layout before this one filled pane 1, so a null plot shows that the old rectangles were
    // removed.
    EXPECT_TRUE(s.ctrlRects[1][CtrlRect::kPlot].isNull());

    // Trigger sources: the external input, a channel past 255 and a channel at 0 V/div get no
    // marker; the first does.
    cp = BaseParam();
    cp.i64VoltDiv[3] = 0;
    WithTrigger(cp, {{0, 750000}, {0x400, 1000000}, {300, 5}, {3, 100}, {1, -1}});
    display.RecalculateCtrlRect(&s, cp, QSize(1252, 800), FontWithParity(0));
    // The 1.5-division level is the counterpart to the missing markers below: it shows that
    // markers are laid out at all with these settings.
    EXPECT_FALSE(s.ctrlRects[0][CtrlRect::TrigLevel(0)].isNull());
    for (int source : {1, 2, 3})
        EXPECT_TRUE(s.ctrlRects[0][CtrlRect::TrigLevel(source)].isNull()) << source;
}

} // namespace
