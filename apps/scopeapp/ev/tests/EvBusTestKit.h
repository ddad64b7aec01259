// The helpers every EV bus's settings and JSON tests stand on: the record's bytes read by the
// Python struct reader from the bus's block layout, an export's leaves read by Python's json, a
// document of the bus's section, import and export through the registry, and the record of a
// bus's data. A bus's suites name its data class and an EvBusTestInfo, and derive from
// EvBusTest as their fixture.
#pragma once

#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "common/scope/ev/EvSettings.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace evtest {

struct EvBusTestInfo
{
    const char *folder;   // "i2s": the block layout is apps/scopeapp/ev/i2s/tests/i2s_fields.txt
    const char *protocol; // the document's "protocol"
    int32_t busType;      // the record's iBusType and iLineCount
    int32_t lineCount;
    void (*registerBus)();
    // SetGeneralDefaults' arguments for defaults()
    int32_t defaultClockCount;
    uint64_t sampleRate;
    int32_t minDivisions, maxDivisions, triggerPosition;
};

struct Leaf
{
    std::string path, type, value;
};

// An export's leaves as Python's json reads them: path, type and value of each.
inline std::vector<Leaf> pythonLeaves(const QByteArray &json)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("apps/scopeapp/ev/tests/ev_json_pairs.py", {{"ev.json", json}});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<Leaf> leaves;
    for (const QByteArray &line : run.out.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 3)
            leaves.push_back({f[0].toStdString(), f[1].toStdString(), f[2].toStdString()});
    }
    return leaves;
}

template <class Bus, const EvBusTestInfo &Info>
class EvBusTest : public ::testing::Test
{
public:
    using Leaf = evtest::Leaf;

    struct Imported
    {
        bool ok = false;
        int32_t error = -1;
        EV_SETTINGS settings;
        std::unique_ptr<Bus> data{new Bus};
    };

    static QByteArray recordBytes(const EV_SETTINGS &s)
    {
        return QByteArray(reinterpret_cast<const char *>(&s), int(sizeof s));
    }

    static EV_SETTINGS filled(uint8_t byte)
    {
        EV_SETTINGS s;
        std::memset(static_cast<void *>(&s), byte, sizeof s);
        return s;
    }

    static std::map<std::string, std::string> pythonFields(const EV_SETTINGS &s)
    {
        const std::string folder = Info.folder;
        QFile layout(QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/ev/") +
                     QString::fromStdString(folder + "/tests/" + folder + "_fields.txt"));
        EXPECT_TRUE(layout.open(QIODevice::ReadOnly));
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles("apps/scopeapp/ev/tests/ev_block_fields.py",
                                           {{"layout.txt", layout.readAll()}, {"record.bin", recordBytes(s)}});
        EXPECT_TRUE(run.ok()) << run;
        std::map<std::string, std::string> out;
        for (const QByteArray &line : run.out.split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                out[line.left(eq).toStdString()] = line.mid(eq + 1).trimmed().toStdString();
        }
        return out;
    }

    static std::vector<Leaf> pythonLeaves(const QByteArray &json) { return evtest::pythonLeaves(json); }

    static std::string leafValue(const std::vector<Leaf> &leaves, const std::string &path)
    {
        for (const Leaf &l : leaves)
            if (l.path == path)
                return l.type + ":" + l.value;
        return "absent";
    }

    static std::unique_ptr<Imported> import(const QByteArray &json)
    {
        Info.registerBus();
        std::unique_ptr<Imported> r(new Imported);
        r->ok = LoadEVSettingsJson(json, r->settings, &r->error);
        r->data->LoadFromSettings(r->settings);
        r->data->LoadGeneral(r->settings.general);
        return r;
    }

    static QByteArray exported(const EV_SETTINGS &s, bool *ok = nullptr, int32_t *error = nullptr)
    {
        Info.registerBus();
        size_t written = 0;
        const QByteArray text = SaveEVSettingsJson(s, 1 << 20, &written, error);
        if (ok)
            *ok = !text.isEmpty();
        return text;
    }

    static QByteArray doc(const char *rest)
    {
        return QByteArray("{\"importSchema\": \"Electrical Validation\", \"protocol\": \"") + Info.protocol + "\"" +
               (rest[0] ? ", " : "") + rest + "}";
    }

    // The reader alone, on a parsed document.
    static bool readDoc(Bus &d, const QByteArray &text)
    {
        rapidjson::Document parsed;
        parsed.Parse(text.constData(), size_t(text.size()));
        EXPECT_FALSE(parsed.HasParseError()) << text.constData();
        return d.readJson(parsed);
    }

    // The record of the data as the wizard stores it (the store does not change the data).
    static EV_SETTINGS record(const Bus &d)
    {
        EV_SETTINGS s;
        const_cast<Bus &>(d).StoreToSettings(s);
        d.StoreGeneral(s.general);
        s.iBusType = Info.busType;
        s.iLineCount = Info.lineCount;
        s.fDefault = 0;
        return s;
    }

    static std::unique_ptr<Bus> defaults()
    {
        auto d = std::make_unique<Bus>();
        d->SetDefaults();
        d->SetGeneralDefaults(Info.defaultClockCount, Info.sampleRate, Info.minDivisions, Info.maxDivisions,
                              Info.triggerPosition);
        return d;
    }
};

} // namespace evtest
