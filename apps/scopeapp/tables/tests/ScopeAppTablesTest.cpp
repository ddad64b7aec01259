// The program's own start-up tables against data files typed from their definitions, and the
// readings of their users: the measurement lists as a list view shows them, the MII types as
// the MII trigger dialog applies them.
#include "apps/scopeapp/tables/ClauseTriggerWords.h"
#include "apps/scopeapp/tables/MIITypeTable.h"
#include "apps/scopeapp/tables/MeasureItems.h"
#include "apps/scopeapp/tables/SettingDefaults.h"
#include "common/pictures/Pictures.h"
#include "testing/python/TableCsv.h"

#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts a row's flags into one text cell, separated by spaces: the signals of MII row 1 become "1 1
// 0 0 1 1 0".
QString flags(const uint8_t *values, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QString::number(values[i]));
    return out.join(QLatin1Char(' '));
}

std::vector<QStringList> measureRows(const MeasurePickerItem *items)
{
    std::vector<QStringList> rows;
    for (int i = 0;; ++i) {
        // The row is stored before its type is tested, so the end entry is written out too. The
        // time list therefore gives nine rows, the last with type -1 and empty texts, and the data
        // file comparison covers the end marker as well.
        rows.push_back({QString::number(i), items[i].strIcon, QString::number(items[i].iType), items[i].strName});
        if (items[i].iType == -1)
            return rows;
    }
}

QStringList colour(const char *name, const QColor &c)
{
    // Alpha is written too; a QColor built from three values is opaque, so each clause button
    // colour gives 255 here.
    return {QString::fromLatin1(name), QString::number(c.red()), QString::number(c.green()), QString::number(c.blue()),
            QString::number(c.alpha())};
}

TEST(ScopeAppTables, EveryTableMatchesItsDataFile)
{
    // The directory and its files are removed when this object goes out of scope, so it has to
    // outlive the comparison at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    const QStringList measureHeader = {"row", "icon", "type", "name"};
    ASSERT_TRUE(jxtest::WriteTableCsv(d, "TimeMeasureItems", measureHeader, measureRows(TimeMeasureItems())));
    ASSERT_TRUE(jxtest::WriteTableCsv(d, "VerticalMeasureItems", measureHeader, measureRows(VerticalMeasureItems())));

    std::vector<QStringList> mii;
    for (int r = 0; r < kMIITypeCount; ++r) {
        const MII_TYPE_INFO &row = MIITypeTable()[r];
        QStringList labels;
        // The seven labels share one cell separated by spaces, which stays unambiguous as long as
        // no label contains a space itself.
        for (const QString &label : row.strSignal)
            labels.append(label);
        mii.push_back({QString::number(r), flags(row.bSignal, kMIISignalCount), labels.join(QLatin1Char(' ')),
                       flags(row.bCondition, kMIIConditionCount), QString::number(row.iDataWidth)});
    }
    ASSERT_TRUE(jxtest::WriteTableCsv(d, "MIITypeTable", {"row", "signals", "labels", "conditions", "data_width"}, mii));

    std::vector<QStringList> shortcuts;
    for (int r = 0; r < kShortcutRowCount; ++r) {
        // The shortcut table can be changed by any caller in the process, and the key in force is
        // written beside the built-in one. The comparison thus sees the start-up state only if
        // nothing has altered strKey before this point.
        const SHORTCUT_ENTRY &e = ShortcutTable()[r];
        shortcuts.push_back({QString::number(r), e.strAction, e.strDefaultKey, e.strKey});
    }
    ASSERT_TRUE(jxtest::WriteTableCsv(d, "ShortcutTable", {"row", "action", "default_key", "key"}, shortcuts));

    std::vector<QStringList> fonts;
    for (int r = 0; r < kFontRoleCount; ++r) {
        const QFont &f = DefaultFonts()[r];
        // QFont::family gives the family that was asked for, not the one the system substitutes,
        // so the result does not depend on the fonts installed.
        fonts.push_back({QString::number(r), QString::fromLatin1(FontRoleNames()[r]), f.family(),
                         QString::number(f.pointSize()), QString::number(f.italic() ? 1 : 0)});
    }
    ASSERT_TRUE(jxtest::WriteTableCsv(d, "DefaultFonts", {"index", "role", "family", "point_size", "italic"}, fonts));

    ASSERT_TRUE(jxtest::WriteTableCsv(d, "ClauseButtonColours", {"name", "red", "green", "blue", "alpha"},
                                      {colour("ClauseButtonNormal", ClauseButtonNormal()),
                                       colour("ClauseButtonHover", ClauseButtonHover()),
                                       colour("ClauseButtonDown", ClauseButtonDown()),
                                       colour("ClauseButtonActive", ClauseButtonActive())}));
    std::vector<QStringList> words;
    // Kinds 0 and 1 give rows with the same words and differ only in the index column.
    for (int k = 0; k < 4; ++k)
        words.push_back({QString::number(k), ClauseObjectWords()[k], ClauseSettingWords()[k]});
    ASSERT_TRUE(jxtest::WriteTableCsv(d, "ClauseWords", {"index", "object_word", "setting_word"}, words));

    // Runs once, after all seven tables are written; a failed write ends the test earlier through
    // its ASSERT_TRUE.
    const jxtest::PythonRun run = jxtest::CompareTableCsv("apps/scopeapp/tables/tests/data", d);
    EXPECT_TRUE(run.ok()) << run << "\n" << run.out.constData();
    // Looks for the number of tables in the script's output as well, so a run that succeeds after
    // comparing fewer than seven does not pass. A table added above needs this number raised.
    EXPECT_NE(run.out.indexOf("tables=7"), -1) << run.out.constData();
}

// A list view filled the way the waveform window's measurement panel fills it: one item per
// entry up to the end entry, the picture as a 90 x 90 icon, the name as the tool tip, the entry's
// type kept with the item.
void fill(QListWidget &view, const MeasurePickerItem *items)
{
    view.setIconSize(QSize(90, 90));
    for (const MeasurePickerItem *e = items; e->iType != -1; ++e) {
        // Passing the view to the constructor appends the item and gives the view ownership, so
        // nothing is deleted here. Items keep the order of the list, which makes an item's row
        // equal to its entry's index.
        auto *item = new QListWidgetItem(QIcon(e->strIcon), QString(), &view);
        item->setToolTip(e->strName);
        item->setData(Qt::UserRole, e->iType);
    }
}

TEST(ScopeAppTables, MeasurementListsGiveEightTimeAndThirteenVerticalItems)
{
    // Comes before the lists are filled and the pictures loaded, since both use the ":/" resource
    // paths.
    InitPictures();
    QListWidget time;
    QListWidget vertical;
    fill(time, TimeMeasureItems());
    fill(vertical, VerticalMeasureItems());
    EXPECT_EQ(time.count(), 8);
    EXPECT_EQ(vertical.count(), 13);
    // The counting function is checked against the same totals as the filled views, so the two
    // ways of walking to the end entry must agree.
    EXPECT_EQ(MeasureItemCount(TimeMeasureItems()), 8);
    EXPECT_EQ(MeasureItemCount(VerticalMeasureItems()), 13);
    // A double click takes the type of the clicked row: row 2 is "High Duty", type 11.
    EXPECT_EQ(time.item(2)->data(Qt::UserRole).toInt(), 11);
    EXPECT_EQ(time.item(2)->toolTip(), "High Duty");
    // Loads each picture directly, because a QPixmap is null when its file is missing or
    // unreadable, while the item counts above would not show that.
    for (const MeasurePickerItem *list : {TimeMeasureItems(), VerticalMeasureItems()})
        for (const MeasurePickerItem *e = list; e->iType != -1; ++e)
            EXPECT_FALSE(QPixmap(e->strIcon).isNull()) << e->strIcon.toStdString();
    // Types 19 to 21 form the gap between 18 and 22 in the vertical list, and 24 is the first
    // value past its highest type, 23. Neither list may offer them.
    for (int type : {19, 20, 21, 24})
        for (const MeasurePickerItem *list : {TimeMeasureItems(), VerticalMeasureItems()})
            for (const MeasurePickerItem *e = list; e->iType != -1; ++e)
                EXPECT_NE(e->iType, type);
}

// What the MII trigger dialog sets from a row: the line selectors, the five condition boxes it
// reads, the labels and the data width.
struct MiiView
{
    bool selector[kMIISignalCount];
    bool risingErrorPin, collision, carrierExtendError, carrierExtend, falseIndication;
    QString label[kMIISignalCount];
    int dataWidth;
};

MiiView apply(int typeIndex)
{
    // Goes through MIITypeRow and not the table itself, so an index outside the table would be
    // applied as row 0.
    const MII_TYPE_INFO &row = MIITypeRow(typeIndex);
    MiiView v{};
    for (int i = 0; i < kMIISignalCount; ++i) {
        v.selector[i] = row.bSignal[i] != 0;
        v.label[i] = row.strSignal[i];
    }
    // Only flags 4 and 6 to 9 are taken; flags 0 to 3 and 5 have no counterpart in the view. Each
    // flag converts to true when it is not zero.
    v.risingErrorPin = row.bCondition[4];
    v.collision = row.bCondition[6];
    v.carrierExtendError = row.bCondition[7];
    v.carrierExtend = row.bCondition[8];
    v.falseIndication = row.bCondition[9];
    v.dataWidth = row.iDataWidth;
    return v;
}

TEST(ScopeAppTables, MIITypesAsTheTriggerDialogAppliesThem)
{
    // Positions in the signal arrays, in the order the table's header gives for the seven lines.
    constexpr int kTxError = 2, kCollision = 3, kRxError = 6;
    const MiiView rmii = apply(1);
    EXPECT_FALSE(rmii.selector[kTxError]);
    EXPECT_FALSE(rmii.selector[kCollision]);
    EXPECT_FALSE(rmii.selector[kRxError]);
    // The four lines left after the three checked above; together the checks cover all seven
    // selectors of row 1.
    EXPECT_TRUE(rmii.selector[0] && rmii.selector[1] && rmii.selector[4] && rmii.selector[5]);
    EXPECT_FALSE(rmii.risingErrorPin);
    EXPECT_FALSE(rmii.collision);
    EXPECT_EQ(rmii.dataWidth, 2);

    const MiiView rgmii = apply(2);
    EXPECT_EQ(rgmii.label[0], "C");
    EXPECT_EQ(rgmii.label[4], "C");
    EXPECT_EQ(rgmii.label[1], "CTL");
    EXPECT_EQ(rgmii.label[5], "CTL");
    // Row 2 has flags 7, 8 and 9 set and flag 6 clear, the only row where the carrier conditions
    // apply without the collision one.
    EXPECT_TRUE(rgmii.carrierExtendError && rgmii.carrierExtend && rgmii.falseIndication);
    EXPECT_FALSE(rgmii.collision);

    const MiiView mii = apply(0);
    // The three flags are joined by "or" under EXPECT_FALSE, so a single one being set fails the
    // check. Row 0 is the reverse of row 2 here: flags 4 and 6 set, 7 to 9 clear.
    EXPECT_FALSE(mii.carrierExtendError || mii.carrierExtend || mii.falseIndication);
    EXPECT_TRUE(mii.risingErrorPin && mii.collision);
    EXPECT_EQ(mii.dataWidth, 4);
    for (int i = 0; i < kMIISignalCount; ++i)
        EXPECT_TRUE(mii.selector[i]) << i;

    // A negative index (and one past the table) reads the first row.
    EXPECT_EQ(&MIITypeRow(-1), &MIITypeTable()[0]);
    // kMIITypeCount is the first index past the table. Comparing addresses shows that the very
    // first row is returned, not just one with equal contents.
    EXPECT_EQ(&MIITypeRow(kMIITypeCount), &MIITypeTable()[0]);
    // Index 3 is the last valid one and must not fall back: row 0 would give a width of 4, not 8.
    EXPECT_EQ(MIITypeRow(3).iDataWidth, 8);
}

} // namespace
