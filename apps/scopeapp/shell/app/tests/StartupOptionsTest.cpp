// The entry's reading of its command line, as a table of argument lists.
#include "apps/scopeapp/shell/app/StartupOptions.h"

#include <QCommandLineParser>

#include <gtest/gtest.h>

namespace {

// Runs ParseStartupOptions over a table of argument lists and checks host type, port, positional
// arguments and the primary-instance flag against each row. A second test reads the help text that
// the parse leaves behind in the parser. Each row gets its own QCommandLineParser, so nothing
// parsed for one row can reach the next.
struct OptionCase
{
    QStringList arguments;
    QString hostType;
    quint16 port;
    QStringList positional;
};

TEST(StartupOptionsParse, HostAndPortAsTheEntryHandsThemOn)
{
    // A port that is no number or lies outside 0 to 65535 must read as 0, just like a missing one:
    // 65535 is kept, 70000 gives 0. The host type keeps its case.
    const OptionCase cases[] = {
        {{}, "", 0, {}},
        {{"--host", "grpc", "--port", "5025"}, "grpc", 5025, {}},
        {{"--host", "GRPC"}, "GRPC", 0, {}},
        {{"--port", "abc"}, "", 0, {}},
        {{"--port", "70000"}, "", 0, {}},
        {{"--port", "65535"}, "", 65535, {}},
        {{"--port", "-1"}, "", 0, {}},
        {{"--port", ""}, "", 0, {}},
        {{"a.mow", "--host", "tcp", "b.mow"}, "tcp", 0, {"a.mow", "b.mow"}},
    };
    for (const OptionCase &c : cases) {
        QCommandLineParser parser;
        const StartupOptions options =
            ParseStartupOptions(QStringList{QStringLiteral("scopeapp")} + c.arguments, parser, true);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.hostType, c.hostType) << label;
        EXPECT_EQ(options.port, c.port) << label;
        EXPECT_EQ(options.positionalArguments, c.positional) << label;
        EXPECT_TRUE(options.primaryInstance) << label;
    }
}

TEST(StartupOptionsParse, TheHelpTextNamesBothOptions)
{
    QCommandLineParser parser;
    // The parse has to come first, since it declares the options that helpText lists.
    ParseStartupOptions(QStringList{QStringLiteral("scopeapp")}, parser, false);
    const QString help = parser.helpText();
    EXPECT_TRUE(help.contains("Mirel Digital Storage Oscilloscope"));
    EXPECT_TRUE(help.contains("--host <type>"));
    EXPECT_TRUE(help.contains("Select JxVISA server host <type>"));
    EXPECT_TRUE(help.contains("--port <port>"));
    EXPECT_TRUE(help.contains("Select JxVISA host <port>"));
    EXPECT_TRUE(help.contains("--version"));
}

} // namespace
