#include "core/json/JsonReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

TEST(JsonStandardReader, AcceptsOnlyPlainJson)
{
    const struct
    {
        std::string text;
        bool ok;
    } cases[] = {
        {R"({"a": [1, 2.5, "x", true, null]})", true},
        {" \r\n\t{}\n", true},
        {"7", true},
        {"", false},
        {"   ", false},
        {R"({"a": 1,})", false},
        {R"([1, 2,])", false},
        {"{\"a\": 1} // note", false},
        {"/* c */ {}", false},
        {R"({"a": NaN})", false},
        {R"({"a": Infinity})", false},
        {R"({'a': 1})", false},
        {"{} {}", false},
        {"{\"a\": \"\xC3\x28\"}", false}, // broken UTF-8
        {std::string(100000, '[') + std::string(100000, ']'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        rapidjson::Document doc;
        EXPECT_EQ(JsonParseText(c.text.c_str(), doc), c.ok);
    }
}

TEST(JsonStandardReader, ReadsStreamsAndFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = QFile::encodeName(dir.filePath("good.json"));
    const QByteArray withNul = QFile::encodeName(dir.filePath("nul.json"));
    {
        QFile f(QString::fromLocal8Bit(good));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"k": 12})");
        QFile g(QString::fromLocal8Bit(withNul));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray("{}\0{", 4));
    }
    rapidjson::Document doc;
    ASSERT_TRUE(JsonParseFile(good.constData(), doc));
    EXPECT_EQ(doc["k"].GetInt(), 12);

    FILE *stream = std::fopen(good.constData(), "rb");
    ASSERT_NE(stream, nullptr);
    rapidjson::Document fromStream;
    EXPECT_TRUE(JsonParseStream(stream, fromStream));
    std::fclose(stream);
    EXPECT_EQ(fromStream["k"].GetInt(), 12);

    EXPECT_FALSE(JsonParseFile(withNul.constData(), doc));
    EXPECT_FALSE(JsonParseFile(QFile::encodeName(dir.filePath("missing.json")).constData(), doc));
    EXPECT_FALSE(JsonParseStream(nullptr, doc));
}
