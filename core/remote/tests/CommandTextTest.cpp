// Splitting command texts into path components and arguments, quirks of the quoting included.
#include "core/remote/RemoteCommandTree.h"

#include <gtest/gtest.h>

namespace {

// One command text and the split expected of it; name becomes part of the gtest test name, so it
// must be unique within the suite.
struct TextCase
{
    const char *name;
    const char *text;
    QStringList components;
    QStringList arguments;
};

class CommandTextTest : public ::testing::TestWithParam<TextCase>
{
};

} // namespace

TEST_P(CommandTextTest, SplitsAsTheProtocolDoes)
{
    const TextCase &c = GetParam();
    // Read as UTF-8 because one case carries a letter outside ASCII.
    const RemoteCommandText parsed = parseCommandText(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.components, c.components);
    EXPECT_EQ(parsed.arguments, c.arguments);
}

// An empty text still has one empty component, whereas a trailing blank adds no argument. The two
// cases around abc"d e"f pin the difference between a middle token, which loses its end
// characters, and a last token, which keeps them. In the final case ß upper-cases to SS, so a
// component can grow longer than its source text, while the argument stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandTextTest,
    ::testing::Values(
        TextCase{"PathAndQuotedFile", "*la:capture:start -ALL  \"C:\\my file.law\"", {"*LA", "CAPTURE", "START"}, {"-ALL", "C:\\my file.law"}},
        TextCase{"EmptyMiddleComponent", "*LA::X", {"*LA", "", "X"}, {}},
        TextCase{"TrailingColon", "*LA:", {"*LA", ""}, {}},
        TextCase{"EmptyText", "", {""}, {}},
        TextCase{"QuotedThenPlain", "X \"a b\" c", {"X"}, {"a b", "c"}},
        TextCase{"RunOfBlanks", "X a  b", {"X"}, {"a", "b"}},
        TextCase{"TrailingBlank", "X a ", {"X"}, {"a"}},
        TextCase{"TwoQuotesAlone", "X \"\"", {"X"}, {""}},
        TextCase{"TwoQuotesInTheMiddle", "X \"\" y", {"X"}, {"", "y"}},
        TextCase{"OneQuoteAlone", "X \"", {"X"}, {""}},
        TextCase{"MiddleTokenWithQuotesLosesItsEnds", "X abc\"d e\"f g", {"X"}, {"bc\"d e\"", "g"}},
        TextCase{"LastTokenKeptWhenNotEnclosed", "X abc\"d e\"f", {"X"}, {"abc\"d e\"f"}},
        TextCase{"FullUpperCaseMappingArgumentsKeepTheirCase", "*file:straße Straße", {"*FILE", "STRASSE"}, {"Straße"}}),
    [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });
