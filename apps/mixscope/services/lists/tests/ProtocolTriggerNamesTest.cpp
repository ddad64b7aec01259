/*
 * Checks the table's size and several fixed positions, the independence of the returned lists, and
 * which rows follow the application language.
 */
#include "apps/mixscope/services/lists/ProtocolTriggerNames.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>

TEST(ProtocolTriggerNames, FixedTableOfFiftyThreeTypes)
{
    const QStringList names = ProtocolTriggerNames();
    ASSERT_EQ(names.size(), 53);
    EXPECT_EQ(names[0], "Free Run");
    EXPECT_EQ(names[7], "External");
    EXPECT_EQ(names[8], "CAN");
    EXPECT_EQ(names[39], "MII/RMII");
    EXPECT_EQ(names[41], "Analog - Edge");
    EXPECT_EQ(names[43], "Analog - Activity");
    EXPECT_EQ(names[52], "LTPI");
}

TEST(ProtocolTriggerNames, EachCallGivesAFreshList)
{
    QStringList first = ProtocolTriggerNames();
    first[39] = "MII/RMII/RGMII";
    EXPECT_EQ(ProtocolTriggerNames()[39], "MII/RMII");
}

namespace {
// Translates every text of the "VirtualSubWindow" context to a marked form.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means "no translation", so Qt goes on to the source text for other
        // contexts.
        if (QByteArray(context) != "VirtualSubWindow")
            return {};
        return QStringLiteral("T:") + QString::fromLatin1(source);
    }
    // A QTranslator counts as empty until a file is loaded, and none is loaded here.
    bool isEmpty() const override { return false; }
};
} // namespace

TEST(ProtocolTriggerNames, LanguageChangesOnlyTheGenericKinds)
{
    const QStringList plain = ProtocolTriggerNames();
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QStringList translated = ProtocolTriggerNames();
    // Both lists are already built, so removing the translator does not alter them, and later
    // tests get plain texts.
    QCoreApplication::removeTranslator(&translator);

    // Rows 0 to 7 and 41 to 43. A wrong flag in the table fails with its row number.
    const std::set<int> translatedRows = {0, 1, 2, 3, 4, 5, 6, 7, 41, 42, 43};
    for (int i = 0; i < plain.size(); ++i) {
        if (translatedRows.count(i))
            EXPECT_EQ(translated[i], "T:" + plain[i]) << i;
        else
            EXPECT_EQ(translated[i], plain[i]) << i;
    }
}
