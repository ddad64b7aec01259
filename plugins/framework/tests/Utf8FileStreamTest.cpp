// The FILE-returning Utf8FOpen on real files: UTF-8 and non-UTF-8 names, a missing file.
#include "plugins/framework/report/Utf8FileStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

TEST(Utf8FileStream, OpensUtf8AndOtherNamesAndAnswersNullForAMissingFile)
{
    QTemporaryDir dir;
    const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/";
    const std::string utf8 = folder + "Pr\xC3\xBC" "fung \xE2\x82\xAC.txt";
    const std::string latin1 = folder + "caf\xE9.txt"; // not well-formed UTF-8
    for (const std::string &name : {utf8, latin1}) {
        EXPECT_EQ(IsUtf8(name.c_str(), name.size()), name == utf8);
        FILE *out = Utf8FOpen(name.c_str(), "wb");
        ASSERT_NE(out, nullptr) << name;
        std::fputs("record", out);
        std::fclose(out);
        FILE *in = Utf8FOpen(name.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        char text[16] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text - 1, in), 6u);
        std::fclose(in);
        EXPECT_STREQ(text, "record");
        // The folder's own removal goes by Qt's names, which cannot spell a name that is not UTF-8.
        EXPECT_EQ(std::remove(name.c_str()), 0) << name;
    }
    EXPECT_EQ(Utf8FOpen((folder + "missing.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(Utf8FOpen(nullptr, "rb"), nullptr);
}
