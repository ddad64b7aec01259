// Files written by the store, read back by a separate Python reader that knows only the layout.
#include "KzrTestFile.h"

#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Section
{
    QString key;
    QJsonValue text;
    QJsonValue block;
};

QList<Section> readWithPython(const QString &path, QString *error)
{
    const jxtest::PythonRun python = jxtest::RunPython({QStringLiteral(KZR_READER), path});
    if (!python.ok()) {
        *error = QString::fromUtf8(python.err);
        return {};
    }
    QList<Section> sections;
    for (const QJsonValue &v : QJsonDocument::fromJson(python.out).array()) {
        const QJsonObject o = v.toObject();
        sections.append({o["key"].toString(), o["text"], o["block"]});
    }
    return sections;
}

QJsonArray jsonBytes(const QByteArray &bytes)
{
    QJsonArray a;
    for (char c : bytes)
        a.append(int(uint8_t(c)));
    return a;
}

} // namespace

using IndependentReaderTest = KzrFileTest;

TEST_F(IndependentReaderTest, EveryValueFormAndAMiddleRewrite)
{
    EnvSettingsFile store = storeWith({});
    QByteArray block(37, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    block[3] = 0x0A;
    QByteArray sixteen(16, char(0xC3));

    store.writeInt("Count", -12);
    store.writeString("Name", QString::fromUtf8("Messung ä 测"));
    store.writeBytes("Block", block.constData(), block.size());
    store.writeUInt("Mask", 4000000000u);
    store.writeBytes("Sixteen", sixteen.constData(), sixteen.size());
    store.writeBytes("Empty", nullptr, 0);
    store.writeInt64("Wide", INT64_C(-1234567890123));

    // Rewrite a middle section with a longer block and another with a shorter text.
    QByteArray longer(50, '\0');
    for (int i = 0; i < longer.size(); ++i)
        longer[i] = char(255 - i);
    store.writeBytes("Block", longer.constData(), longer.size());
    store.writeString("Name", "n");

    QString error;
    const QList<Section> s = readWithPython(m_path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(s.size(), 7);
    const QStringList order = {"Count", "Name", "Block", "Mask", "Sixteen", "Empty", "Wide"};
    for (int i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].key, order[i]);
    EXPECT_EQ(s[0].text.toString(), "-12");
    EXPECT_EQ(s[1].text.toString(), "n");
    EXPECT_EQ(s[2].block.toArray(), jsonBytes(longer));
    EXPECT_EQ(s[3].text.toString(), "4000000000");
    EXPECT_EQ(s[4].block.toArray(), jsonBytes(sixteen));
    EXPECT_EQ(s[5].block.toArray(), QJsonArray());
    EXPECT_EQ(s[6].text.toString(), "-1234567890123");
}

TEST_F(IndependentReaderTest, BlockWithALineFeedByteDecodes)
{
    EnvSettingsFile store = storeWith({});
    const QByteArray bytes("\x0a\x00\x0d\xff", 4);
    store.writeBytes("K", bytes.constData(), bytes.size());
    QString error;
    const QList<Section> s = readWithPython(m_path, &error);
    ASSERT_EQ(s.size(), 1) << error.toStdString();
    EXPECT_EQ(s[0].block.toArray(), jsonBytes(bytes));
}
