// Command texts made at random from the tree's own words and from hostile parameters: every one
// gets exactly one reply of the protocol's shape, and no sequence of them leaves the settings
// with a value that a later division or a label reader trips over.
#include "InterpreterFixture.h"

#include <cmath>
#include <random>

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

class RandomCommands : public InterpreterFixture
{
};

// The words of every path through the tree, with a number put into the pattern words.
QStringList treePaths(std::mt19937 &rng)
{
    QStringList paths;
    QStringList stack;
    for (int i = 0; i < RemoteCommandTreeRows; ++i) {
        const RemoteCommandRow &row = RemoteCommandTree[i];
        while (stack.size() > row.level)
            stack.removeLast();
        QString word = QString::fromLatin1(row.longName);
        if (row.attributes & RemoteRowPattern) {
            const bool query = word.endsWith(QLatin1String("\\?$"));
            word.remove(QLatin1String("\\d+")).remove(QLatin1Char('^')).remove(QLatin1String("\\?")).remove(QLatin1Char('$'));
            const char *numbers[] = {"0", "1", "2", "4", "5", "255", "2147483648", "00003"};
            word += QLatin1String(numbers[rng() % std::size(numbers)]);
            if (query)
                word += QLatin1Char('?');
        }
        stack << word;
        paths << stack.join(QLatin1Char(':'));
    }
    return paths;
}

} // namespace

TEST_F(RandomCommands, EveryTextGetsOneReplyAndTheSettingsStayUsable)
{
    std::mt19937 rng(20261227);
    const char *parameters[] = {
        "", "0", "1", "-1", "2", "16", "3", "12", "nan", "inf", "-inf", "1e308", "-1e308", "1e-320",
        "2147483648", "99999999999999999999", "abc", "1.5V", "2kV", "500mV", "1.5us", "25%", "%", "ext", "CH2",
        "CH0", "AC", "dc", "ON", "off", "FULL", "20mhz", "CURRENT", "WIDTH", "RUNT", "EDGE", "VIDEO", "TIMEOUT",
        "I2C", "LOW", "G", "NE", "SCANLINE", "\"ODD FIELD\"", "\"a b\"", "\"", "\"\"", "SAMPLE", "HIRES",
        "\xc3\xbc\xc3\xbc", "\xe6\xb8\xac", "\xf0\x9f\x98\x80",
    };
    QStringList paths = treePaths(rng);
    const int channels = host.settings.iChannelCount;
    host.wave = TwoChannelWave({QByteArray(64, '\x20'), QByteArray(64, '\x40')});

    for (int n = 0; n < 20000; ++n) {
        if (n % 500 == 0)
            paths = treePaths(rng);
        QString text = paths.at(int(rng() % uint32_t(paths.size())));
        if (rng() % 7 == 0)
            text = text.toLower();
        const int count = int(rng() % 5);
        for (int k = 0; k < count; ++k)
            text += QLatin1Char(' ') + QString::fromUtf8(parameters[rng() % std::size(parameters)]);
        if (rng() % 11 == 0)
            text += QString(200, QLatin1Char('x'));
        const Reply r = send(text);
        ASSERT_EQ(r.count, 1) << text.toStdString();
        const bool plain = r.result == 0 || r.result == 1 || r.result == 129;
        ASSERT_TRUE(plain ? r.status == 0 : (r.result == 2 && r.status != 0)) << text.toStdString() << ": " << r;
        if (r.result != 1 && r.result != 129) {
            ASSERT_TRUE(r.bytes.isEmpty()) << text.toStdString();
        }

        const CtrlPanelParam &p = host.settings;
        ASSERT_EQ(p.iChannelCount, channels);
        for (int c = 0; c < channels; ++c) {
            ASSERT_EQ(p.szChannelName[c][CtrlPanelParam::kNameSize - 1], '\0') << text.toStdString();
            ASSERT_TRUE(std::isfinite(p.dbProbeFactor[c]) && p.dbProbeFactor[c] > 0) << text.toStdString();
            ASSERT_TRUE(std::isfinite(p.dbPosition[c])) << text.toStdString();
        }
        ASSERT_TRUE(interpreter.iDataSource >= 0 && interpreter.iDataSource < channels);
    }
}
