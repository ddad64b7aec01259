// The settings words every plug-in's dialog stores (and the capability flags it gives the host),
// compared with the words it stored before its
// settings became field tables (stored/<plugin>.words). Each plug-in is loaded as a host loads
// it; its dialog, opened through ConfigDialog on the plug-in's defaults, is put into a few states
// (as it opens; every control moved to its far end; to its near end; to its middle; far end and
// then "Default"), OK is pressed, and every nonzero word of the block is kept; the stored block is
// then opened again and OK pressed once more, which must store the same words the dialog stored
// before (the load and the store agree).
//
// JX_CAPTURE_STORED_SETTINGS=<folder> writes the files there instead of comparing.
#include "plugins/framework/settings/tests/DialogDriver.h"
#include "plugins/framework/settings/tests/StoredFixture.h"
#include "testing/decodehost/DecodeHost.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const kPlugins[] = {JX_STORED_SETTINGS_PLUGINS};

// How far along its range each kind of control is moved.
enum class Reach { None, Far, Near, Middle };

struct State {
    const char *name;
    Reach reach;
    bool thenDefault; // "Default" after moving the controls
};

const State kStates[] = {
    {"default", Reach::None, false},
    {"far", Reach::Far, false},
    {"near", Reach::Near, false},
    {"middle", Reach::Middle, false},
    {"reset", Reach::Far, true},
};

// Moves the dialog's enabled controls, in the order the dialog made them: check boxes and radio
// buttons clicked (all, every second, every third), lists to their last, second or middle item,
// and spin boxes each one step apart from the one before, from the top, the bottom or the middle
// of their range (so that channel spins do not all land on one channel).
void moveControls(QDialog *dialog, Reach reach)
{
    if (reach == Reach::None)
        return;
    int button = 0;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b))
            continue;
        const int index = button++;
        if (!b->isEnabled())
            continue;
        if (reach == Reach::Far || (reach == Reach::Near && index % 2 == 0) ||
            (reach == Reach::Middle && index % 3 == 0))
            b->click();
    }
    for (QComboBox *c : dialog->findChildren<QComboBox *>()) {
        if (!c->isEnabled() || c->count() == 0)
            continue;
        const int n = c->count();
        const int index = reach == Reach::Far ? n - 1 : reach == Reach::Near ? std::min(1, n - 1) : n / 2;
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    int spin = 0;
    for (QAbstractSpinBox *s : dialog->findChildren<QAbstractSpinBox *>()) {
        const int step = spin++;
        if (!s->isEnabled())
            continue;
        if (auto *i = qobject_cast<QSpinBox *>(s)) {
            // The middle as 32-bit arithmetic that wraps gives it (the stored fixtures were taken
            // so): a spin box may span the whole int range, where the width wraps to -2.
            const int lo = i->minimum(), hi = i->maximum();
            const int width = int(uint32_t(hi) - uint32_t(lo));
            const int mid = int(uint32_t(lo) + uint32_t(width / 2));
            const int64_t v = reach == Reach::Far ? int64_t(hi) - step : reach == Reach::Near ? int64_t(lo) + step
                                                                                               : int64_t(mid) + step;
            i->setValue(int(std::clamp<int64_t>(v, lo, hi)));
        } else if (auto *d = qobject_cast<QDoubleSpinBox *>(s)) {
            const double mid = d->minimum() + (d->maximum() - d->minimum()) / 2;
            const double v = reach == Reach::Far ? d->maximum() - step : reach == Reach::Near ? d->minimum() + step : mid + step;
            d->setValue(std::clamp(v, d->minimum(), d->maximum()));
        }
    }
}

// What one opening stored: its lines "<offset> <word>" (hex) of every nonzero word of the block
// outside the host's pointers and the report name, and "box <text>" for each box the dialog showed.
std::vector<std::string> blockLines(const _PLUGINCFG &cfg)
{
    std::vector<std::string> lines;
    const auto *bytes = reinterpret_cast<const uint8_t *>(&cfg);
    for (size_t off = offsetof(_PLUGINCFG, dwRadix); off < offsetof(_PLUGINCFG, iProgress); off += 4) {
        // The report's mapping name carries a count of the host's decodes; the result arrays are
        // the host's pointers.
        if (off >= offsetof(_PLUGINCFG, szReportName) && off < offsetof(_PLUGINCFG, reserved312))
            continue;
        uint32_t word;
        std::memcpy(&word, bytes + off, 4);
        if (word)
            lines.push_back(QString::asprintf("%04zx %08x", off, word).toStdString());
    }
    return lines;
}

// The block's lines after the dialog stored it, then the boxes it showed. With
// JX_GRAB_STORED_SETTINGS=<folder> the dialog is also grabbed there, as <plugin>_<state>.png, just
// before OK: the pictures of two trees show whether a dialog's look changed.
std::vector<std::string> openAndStore(DecodeHost &host, const State &state, const char *plugin)
{
    const std::vector<std::string> boxes = OpenAndPressOk(host, [&state, plugin](QDialog *d) {
        moveControls(d, state.reach);
        if (state.thenDefault)
            QMetaObject::invokeMethod(d, "OnDefault");
        const QString grabTo = qEnvironmentVariable("JX_GRAB_STORED_SETTINGS");
        if (!grabTo.isEmpty() && plugin) {
            QDir().mkpath(grabTo);
            d->grab().save(QDir(grabTo).filePath(QStringLiteral("%1_%2.png").arg(plugin, state.name)));
        }
    });
    std::vector<std::string> lines = blockLines(host.Cfg());
    lines.insert(lines.end(), boxes.begin(), boxes.end());
    return lines;
}

// The plug-in's capability flags ("info flags <word>"), then every state's lines,
// "<state> stored|reopened <line>".
std::vector<std::string> storedLines(const char *plugin)
{
    std::vector<std::string> all;
    {
        DecodeHost host;
        if (!host.Load(DecodeHost::PluginPath(plugin))) {
            ADD_FAILURE() << plugin << ": " << host.Error().toStdString();
            return {};
        }
        all.push_back(QString::asprintf("info flags %08x", host.Info().dwFlags).toStdString());
    }
    for (const State &state : kStates) {
        DecodeHost host;
        if (!host.Load(DecodeHost::PluginPath(plugin))) {
            ADD_FAILURE() << plugin << ": " << host.Error().toStdString();
            return {};
        }
        // A sample rate that every data rate the dialogs offer stays under.
        host.SetCapture(nullptr, 100000000);
        host.DefaultSettings();
        for (const std::string &l : openAndStore(host, state, plugin))
            all.push_back(std::string(state.name) + " stored " + l);
        for (const std::string &l : openAndStore(host, {state.name, Reach::None, false}, nullptr))
            all.push_back(std::string(state.name) + " reopened " + l);
    }
    return all;
}

void writeFixture(const QString &path, const char *plugin, const std::vector<std::string> &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) << path.toStdString();
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "# The capability flags " << plugin << " gives the host, then the words its dialog stores,\n"
        << "# one line each: the state of its controls (default: as it opens; far, near, middle: every\n"
        << "# control to the far end, near end or middle of its range; reset: far, then \"Default\"),\n"
        << "# stored (after OK) or reopened (the stored block opened again and OK pressed), then the\n"
        << "# byte offset and the 32-bit word of each nonzero word of the block, in hex, or a box the\n"
        << "# dialog showed.\n";
    for (const std::string &l : lines)
        out << QString::fromStdString(l) << '\n';
}

class StoredSettings : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(StoredSettings, DialogStoresTheWordsItStoredBefore)
{
    const char *plugin = GetParam();
    const std::vector<std::string> lines = storedLines(plugin);
    ASSERT_FALSE(lines.empty()) << plugin;
    const QString captureTo = qEnvironmentVariable("JX_CAPTURE_STORED_SETTINGS");
    if (!captureTo.isEmpty()) {
        QDir().mkpath(captureTo);
        writeFixture(StoredFixturePath(captureTo, plugin, ".words"), plugin, lines);
        return;
    }
    const QString path = StoredFixturePath(QStringLiteral(JX_STORED_SETTINGS_DIR), plugin, ".words");
    const std::vector<std::string> expected = ReadStoredFixture(path);
    ASSERT_FALSE(expected.empty()) << "no stored words in " << path.toStdString();
    // The first line that differs names the state, the phase and the word.
    const auto diff = std::mismatch(expected.begin(), expected.end(), lines.begin(), lines.end());
    EXPECT_TRUE(diff.first == expected.end() && diff.second == lines.end())
        << plugin << ": expected \"" << (diff.first == expected.end() ? std::string("(end)") : *diff.first)
        << "\", stored \"" << (diff.second == lines.end() ? std::string("(end)") : *diff.second) << "\"";
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, StoredSettings, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
