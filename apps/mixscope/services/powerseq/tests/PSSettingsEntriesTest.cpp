/*
 * Loads JSON texts through JsonPSSettings and compares the resulting entries with literal
 * expectations. One large document covers the order and contents of all entry kinds; the smaller
 * tests each vary one thing, such as the cursor texts, the limit scale or the reference voltage
 * form. The load helper starts from an empty list, so the indexes and ids seen here come from the
 * tested document alone. Entries are then picked by position or, where that is simpler, by id
 * through find.
 */
#include "apps/mixscope/services/powerseq/JsonPSSettings.h"
#include "PSSettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Values = QList<QVariant>;

// The second timing check holds wrongly typed optional values on purpose: a number as description,
// a text as maximum, a boolean voltage and a fractional count. They must not fail the load. The
// second analog channel leaves out its optional keys to bring in the defaults.
const char kFullDocument[] = R"({
  "recordLength": 2000000,
  "transitionalMode": true,
  "useHysteresis": false,
  "useSchmittCircuit": true,
  "rangeStart": "CursorA",
  "rangeEnd": "CursorB",
  "timingCheck": [
    {"specName": "T1", "description": "VCC to RESET", "sourceALabel": "VCC",
     "sourceBLabel": "RESET", "specType": "CHA_RISE_TO_CHB_RISE", "minimum": 1.5,
     "maximum": 20, "sourceARefVoltage": 3.3, "sourceBRefVoltage": "80%",
     "sourceAPassCount": 2, "sourceBPassCount": 4294967299},
    {"specName": "E1", "description": 5, "specType": "CHA_EDGE_COUNT", "minimum": 2,
     "maximum": "many", "sourceARefVoltage": true, "sourceAPassCount": 1.5}
  ],
  "analog": {
    "sampleRate": 50000000,
    "channel": [
      {"source": 3, "label": "VCC", "voltDiv": 0.5, "voltOffset": -1.25, "probeAttn": "x1",
       "bandwidthLimit": "20MHz", "coupling": "AC"},
      {"source": 0, "label": "VDD"}
    ]
  },
  "digital": {
    "sampleRate": 1e8,
    "channel": [{"source": 0, "label": "RESET"}, {"source": 5, "label": "PG"}],
    "threshold": [1.6, 3, "x"]
  },
  "trigger": {"position": 25, "sourceLabel": "RESET", "type": "CHANNEL_RISING",
              "voltageLevel": 1.2}
})";

// 3.3 and 0.8 as IEEE doubles.
constexpr uint64_t kBits3p3 = 0x400A666666666666ull;
// The last digit is A because 0.8 has no exact binary form and is rounded up. Comparing bits also
// checks that 80 / 100 gives the same double as 0.8.
constexpr uint64_t kBits0p8 = 0x3FE999999999999Aull;

// A failed load is reported with its error number but does not stop the test; the list returned is
// then empty.
QList<PS_SETTINGS> load(const char *document)
{
    JsonPSSettings doc({});
    EXPECT_TRUE(doc.loadString(document)) << "error " << doc.lastError();
    return doc.held();
}

// Returns the first match as a pointer into the list, so callers keep the list in a named variable
// while they use it.
const PS_SETTINGS *find(const QList<PS_SETTINGS> &list, int id)
{
    for (const PS_SETTINGS &e : list)
        if (e.entryId == id)
            return &e;
    return nullptr;
}

} // namespace

TEST(PSSettingsEntries, FullDocumentGivesEveryEntryInOrder)
{
    const QList<PS_SETTINGS> list = load(kFullDocument);
    // Neither the document's order nor numeric order: "digital" gives 16, 4, 3 and "trigger" gives
    // 11, 5. The assertion also fixes the length at 14, which the loop below needs to stay inside
    // the expected table.
    ASSERT_EQ(EntryIds(list), (QList<int>{2, 7, 14, 10, 12, 13, 6, 15, 17, 16, 4, 3, 11, 5}));

    // One row per entry, in the order of the ids just checked. In the first timing check the pass
    // count 4294967299 is expected as 3, its low 32 bits (4294967296 + 3). In the second, the
    // absent sourceBPassCount gives 0 while the fractional sourceAPassCount gives the invalid
    // variant.
    const struct
    {
        int valuesPerItem;
        Values values;
    } expected[] = {
        {1, {2000000}},
        {1, {1}},
        {1, {0}},
        {1, {1}},
        {1, {QStringLiteral("A")}},
        {1, {QStringLiteral("B")}},
        {11,
         {QStringLiteral("T1"), QStringLiteral("VCC to RESET"), QStringLiteral("VCC"),
          QStringLiteral("RESET"), 0, 1500.0, 20000.0, RefVoltageBytes(2, kBits3p3),
          RefVoltageBytes(1, kBits0p8), 2, 3,
          // counts are not scaled; wrong types give the invalid variant
          QStringLiteral("E1"), QString(), QString(), QString(), 10, 2.0, QVariant(),
          QVariant(), QVariant(), QVariant(), 0}},
        {1, {50000000.0}},
        {7,
         {8195, QStringLiteral("VCC"), 500.0, -1.25, 1, 2, 1,
          8192, QStringLiteral("VDD"), 1000000.0, 0.0, 10, 0, 0}},
        {1, {100000000.0}},
        {2, {0, QStringLiteral("RESET"), 5, QStringLiteral("PG")}},
        {1, {1600.0, 3000.0, 0.0}},
        {1, {0.25}},
        {4, {QStringLiteral("RESET"), 3, 0, 1200.0}},
    };
    for (int i = 0; i < list.size(); ++i) {
        // Adds the entry id to a failure message, as the loop index alone would not tell which
        // entry differs.
        SCOPED_TRACE(list[i].entryId);
        EXPECT_EQ(list[i].valuesPerItem, expected[i].valuesPerItem);
        EXPECT_TRUE(SameValues(list[i].values, expected[i].values));
    }
}

TEST(PSSettingsEntries, OnlyRecordLengthGivesDefaultsAndAnEmptyTimingList)
{
    const QList<PS_SETTINGS> list = load(R"({"recordLength": 10000})");
    ASSERT_EQ(EntryIds(list), (QList<int>{2, 7, 14, 10, 6}));
    EXPECT_TRUE(SameValues(list[0].values, {10000}));
    // Positions 1 to 3 are the three flags, which are stored as 0 when their keys are absent.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(SameValues(list[i].values, {0}));
    EXPECT_EQ(list[4].valuesPerItem, 11);
    EXPECT_TRUE(list[4].values.isEmpty());
}

// Covers the length limit from both sides. Six characters give an entry with an empty text, fewer
// give no entry, and characters after the seventh are ignored. The same text is used for both ends
// of the range, so ids 12 and 13 must agree.
TEST(PSSettingsEntries, RangeCursorTakesTheCharacterAfterCursor)
{
    const struct
    {
        const char *text;
        bool entry;
        QString stored;
    } cases[] = {
        {"CursorA", true, QStringLiteral("A")},
        {"CursorBC", true, QStringLiteral("B")},
        {"Cursor", true, QString()},
        {"Curs", false, {}},
        {"", false, {}},
        {"Cursor\xC2\xB5", true, QString::fromUtf8("\xC2\xB5")},
        {"\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5Z", true, QStringLiteral("Z")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray doc = QByteArray(R"({"recordLength": 1, "rangeEnd": ")") + c.text
                               + R"(", "rangeStart": ")" + c.text + R"("})";
        const QList<PS_SETTINGS> list = load(doc.constData());
        for (int id : {12, 13}) {
            const PS_SETTINGS *e = find(list, id);
            // Stops on a mismatch in either direction: an entry that should not exist is as wrong
            // as an absent one.
            ASSERT_EQ(e != nullptr, c.entry);
            if (e != nullptr) {
                EXPECT_TRUE(SameValues(e->values, {c.stored}));
            }
        }
    }
}

TEST(PSSettingsEntries, DefaultsOfAnalogChannelsAndTrigger)
{
    // Both sections leave out their optional keys, while source, label, sourceLabel and type are
    // given.
    const QList<PS_SETTINGS> list = load(R"({"recordLength": 1,
        "analog": {"channel": [{"source": 3, "label": "V1"}]},
        "trigger": {"sourceLabel": "V1", "type": "ANALOG_CH_RISING"}})");
    const PS_SETTINGS *rate = find(list, 15);
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(SameValues(rate->values, {10000000.0}));
    const PS_SETTINGS *channel = find(list, 17);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(SameValues(channel->values, {8195, QStringLiteral("V1"), 1000000.0, 0.0, 10, 0, 0}));
    const PS_SETTINGS *position = find(list, 11);
    ASSERT_NE(position, nullptr);
    // The default position of 50 percent, stored as a fraction.
    EXPECT_TRUE(SameValues(position->values, {0.5}));
    const PS_SETTINGS *trigger = find(list, 5);
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(SameValues(trigger->values, {QStringLiteral("V1"), 6, 0, 1600000.0}));
}

// The types sit around both edges of the unscaled range: 5 and 12 are scaled, 6 and 11 are not.
// The last type in the table, 32, is included as well.
TEST(PSSettingsEntries, LimitsScaleByCheckType)
{
    const struct
    {
        const char *type;
        double stored;
    } cases[] = {
        {"CHA_HIGH_TIME", 2000.0},        {"CHA_LOW_TIME", 2000.0},
        {"CHA_HIGH_PULSE_COUNT", 2.0},    {"CHA_EDGE_COUNT", 2.0},
        {"CHA_SLEW_RATE", 2.0},           {"CHA_V_MAX", 2000.0},
        {"CHA_FALL_TO_FAREST_CHB_FALL", 2000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const QByteArray doc = QByteArray(R"({"recordLength": 1, "timingCheck": [{"specName": "S", "specType": ")")
                               + c.type + R"(", "minimum": 2, "maximum": -2}]})";
        const QList<PS_SETTINGS> list = load(doc.constData());
        const PS_SETTINGS *checks = find(list, 6);
        ASSERT_NE(checks, nullptr);
        ASSERT_EQ(checks->values.size(), 11);
        // Places 5 and 6 of a check are minimum and maximum. The document gives 2 and -2, so the
        // maximum must be the exact negative of the minimum, which shows that the sign survives
        // scaling.
        EXPECT_TRUE(SameValues(checks->values.mid(5, 2), {c.stored, -c.stored}));
    }
}

// A JSON number gives kind 2 and a text gives kind 1, even when the text holds no number. "null"
// and an array are neither, so they give the invalid variant instead of a zero voltage.
TEST(PSSettingsEntries, ReferenceVoltageForms)
{
    const struct
    {
        const char *json;
        QVariant stored;
    } cases[] = {
        {"3.3", RefVoltageBytes(2, kBits3p3)},
        {"\"80%\"", RefVoltageBytes(1, kBits0p8)},
        {"\" 80 %\"", RefVoltageBytes(1, kBits0p8)},
        {"\"half\"", RefVoltageBytes(1, 0)},
        {"0", RefVoltageBytes(2, 0)},
        {"null", QVariant()},
        {"[3.3]", QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray doc = QByteArray(R"({"recordLength": 1, "timingCheck": [{"specName": "S", "specType": "CHA_V_MAX", "sourceBRefVoltage": )")
                               + c.json + "}]}";
        const QList<PS_SETTINGS> list = load(doc.constData());
        const PS_SETTINGS *checks = find(list, 6);
        ASSERT_NE(checks, nullptr);
        ASSERT_EQ(checks->values.size(), 11);
        // Place 7 belongs to sourceARefVoltage, which the document leaves out, so it must stay
        // invalid whatever place 8 holds.
        EXPECT_TRUE(SameValues({checks->values[7], checks->values[8]}, {QVariant(), c.stored}));
    }
}

// The empty timing check list still has its entry (6), and both sample rates (15, 16) appear
// because their sections exist. Ids 17, 4 and 3 are absent since their arrays hold nothing.
TEST(PSSettingsEntries, EmptyListsGiveNoEntries)
{
    const QList<PS_SETTINGS> list = load(R"({"recordLength": 1, "timingCheck": [],
        "analog": {"channel": []}, "digital": {"channel": [], "threshold": []}})");
    EXPECT_EQ(EntryIds(list), (QList<int>{2, 7, 14, 10, 6, 15, 16}));
}
