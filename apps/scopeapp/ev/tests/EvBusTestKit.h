// The helpers every EV bus's settings and JSON tests stand on: the record's bytes read by the
// Python struct reader from the bus's block layout, an export's leaves read by Python's json, a
// document of the bus's section, import and export through the registry, and the record of a
// bus's data. A bus's suites name its data class and an EvBusTestInfo, and derive from
// EvBusTest as their fixture.
#pragma once

#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"
#include "common/scope/ev/EvSettings.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// A document's section for the importer, the error it must give (0: accepted), and the name its
// checks go by.
struct ReaderCase
{
    const char *body;
    int32_t error;
    const char *what;
};

// A field of the block layout and the value Python's struct reader must see there.
struct FieldCase
{
    const char *field, *value;
};

// A leaf of an export and its "type:value" as Python's json reads it ("absent": not written).
struct LeafCase
{
    const char *path, *value;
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

// The leaf at path; null when the export lacks it.
inline const Leaf *leaf(const std::vector<Leaf> &leaves, const std::string &path)
{
    for (const Leaf &l : leaves)
        if (l.path == path)
            return &l;
    return nullptr;
}

// The direct members of path, in order, as "key:type".
inline std::vector<std::string> members(const std::vector<Leaf> &leaves, const std::string &path)
{
    std::vector<std::string> out;
    for (const Leaf &l : leaves) {
        if (l.path.size() <= path.size() + 1 || l.path.compare(0, path.size() + 1, path + "/") != 0)
            continue;
        const std::string rest = l.path.substr(path.size() + 1);
        if (rest.find('/') == std::string::npos && rest.find('[') == std::string::npos)
            out.push_back(rest + ":" + l.type);
    }
    return out;
}

// Each line's fields as "source,probe kind,attenuation,reserved,threshold,hysteresis;": the start
// of a record's bytes that a bus owns.
inline QByteArray lineFields(const EV_SETTINGS_LINE *lines, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const EV_SETTINGS_LINE &l = lines[i];
        out += QByteArray::number(l.sSource) + "," + QByteArray::number(l.ucProbeKind) + "," +
               QByteArray::number(l.ucProbeAtten) + "," + QByteArray::number(l.ucReserved) + "," +
               QByteArray::number(qlonglong(l.i64Threshold)) + "," + QByteArray::number(l.ucHysteresis) + ";";
    }
    return out;
}

// A record an export must refuse: what names it, the change to the record, the error it gives.
struct RefusedCase
{
    const char *what;
    void (*change)(EV_SETTINGS &);
    int32_t error;
};

// Each case's change to the record refused by the writer with its error, nothing written.
inline void expectRefused(const EV_SETTINGS &record, std::initializer_list<RefusedCase> cases)
{
    for (const RefusedCase &c : cases) {
        EV_SETTINGS s = record;
        c.change(s);
        size_t written = 0;
        int32_t error = -1;
        EXPECT_TRUE(SaveEVSettingsJson(s, 1 << 20, &written, &error).isEmpty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

template <class Bus, const EvBusTestInfo &Info>
class EvBusTest : public ::testing::Test
{
public:
    using Leaf = evtest::Leaf;
    using ReaderCase = evtest::ReaderCase;
    using FieldCase = evtest::FieldCase;
    using LeafCase = evtest::LeafCase;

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

    // The record filled with the byte, then stored into by the data.
    static EV_SETTINGS storedOver(Bus &d, uint8_t byte)
    {
        EV_SETTINGS s = filled(byte);
        d.StoreToSettings(s);
        return s;
    }

    static void expectFields(const std::map<std::string, std::string> &fields, std::initializer_list<FieldCase> cases)
    {
        for (const FieldCase &c : cases) {
            const auto it = fields.find(c.field);
            EXPECT_EQ(it == fields.end() ? std::string() : it->second, c.value) << c.field;
        }
    }

    static void expectLeaves(const std::vector<Leaf> &leaves, std::initializer_list<LeafCase> cases)
    {
        for (const LeafCase &c : cases)
            EXPECT_EQ(leafValue(leaves, c.path), c.value) << c.path;
    }

    // Each case's document imported: accepted exactly when its error is 0, with that error; an
    // accepted one is a record of the bus (its type and line count), handed to check with the
    // case's name.
    template <class Check>
    static void eachImported(std::initializer_list<ReaderCase> cases, Check check)
    {
        for (const ReaderCase &c : cases) {
            SCOPED_TRACE(c.body);
            std::unique_ptr<Imported> r = import(doc(c.body));
            EXPECT_EQ(r->ok, c.error == 0);
            EXPECT_EQ(r->error, c.error);
            if (!r->ok)
                continue;
            EXPECT_EQ(r->settings.iBusType, decltype(r->settings.iBusType)(Info.busType));
            EXPECT_EQ(r->settings.iLineCount, decltype(r->settings.iLineCount)(Info.lineCount));
            check(r, std::string(c.what));
        }
    }

    // Each of the count changes to the defaults gives a code without a word: the export fails
    // with kEVJsonNoWord.
    template <class Change>
    static void expectWriterRefuses(int count, Change change)
    {
        for (int field = 0; field < count; ++field) {
            std::unique_ptr<Bus> d = defaults();
            change(d, field);
            bool ok = true;
            int32_t error = 0;
            exported(record(*d), &ok, &error);
            EXPECT_FALSE(ok) << field;
            EXPECT_EQ(error, kEVJsonNoWord) << field;
        }
    }

    // The pages the bus shows, in the order General, Decode, Trigger, Validation.
    static void expectPages(Bus &d, std::initializer_list<bool> shown)
    {
        const int pages[] = {kEVPageGeneral, kEVPageDecode, kEVPageTrigger, kEVPageValidation};
        const bool *want = shown.begin();
        for (int k = 0; k < int(shown.size()); ++k)
            EXPECT_EQ(d.hasPage(pages[k]), want[k]) << pages[k];
    }

    // A table of [minimum, maximum] rows against the data's rows.
    template <class Rows, size_t N>
    static void expectRows(const Rows &rows, const int64_t (&want)[N][2])
    {
        for (int r = 0; r < int(N); ++r) {
            EXPECT_EQ(rows[r][0], want[r][0]) << r;
            EXPECT_EQ(rows[r][1], want[r][1]) << r;
        }
    }

    // A table of [minimum, maximum] rows, -1 for no limit, against the data's rows and their
    // no-minimum and no-maximum bits (a row without a limit holds 0).
    template <class Rows, class Mask, size_t N>
    static void expectRowsOrUnlimited(const Rows &rows, Mask noMin, Mask noMax, const int64_t (&want)[N][2])
    {
        for (int r = 0; r < int(N); ++r) {
            EXPECT_EQ(rows[r][0], want[r][0] < 0 ? 0 : want[r][0]) << r;
            EXPECT_EQ(rows[r][1], want[r][1] < 0 ? 0 : want[r][1]) << r;
            EXPECT_EQ(uint64_t((noMin >> r) & 1), want[r][0] < 0 ? 1u : 0u) << r;
            EXPECT_EQ(uint64_t((noMax >> r) & 1), want[r][1] < 0 ? 1u : 0u) << r;
        }
    }

    // The data stored over a record filled with 0xAA: the fields Python's struct reader finds
    // there checked against the cases; the record handed back.
    static EV_SETTINGS expectStoredFields(Bus &d, std::initializer_list<FieldCase> cases)
    {
        EV_SETTINGS s = storedOver(d, 0xAA);
        expectFields(pythonFields(s), cases);
        return s;
    }

    // The record loaded, as a saved one (its default flag clear), into a fresh object first set
    // up by prepare: the object takes the record's flag.
    template <class Prepare>
    static std::unique_ptr<Bus> loadedBack(EV_SETTINGS s, Prepare prepare)
    {
        auto back = std::make_unique<Bus>();
        prepare(*back);
        s.fDefault = 0;
        back->LoadFromSettings(s);
        EXPECT_EQ(back->fSettingsDefault, 0);
        return back;
    }

    static std::unique_ptr<Bus> loadedBack(const EV_SETTINGS &s)
    {
        return loadedBack(s, [](Bus &) {});
    }

    // The data's export as Python's json reads it; the export must be written.
    static void exportLeaves(const Bus &d, std::vector<Leaf> &leaves)
    {
        bool ok = false;
        const QByteArray text = exported(record(d), &ok);
        ASSERT_TRUE(ok);
        leaves = pythonLeaves(text);
    }

    // The data's export as Python's json reads it, checked against the cases.
    static void expectExport(const Bus &d, std::initializer_list<LeafCase> cases)
    {
        std::vector<Leaf> leaves;
        ASSERT_NO_FATAL_FAILURE(exportLeaves(d, leaves));
        expectLeaves(leaves, cases);
    }

    // The document's top-level keys in order.
    static std::string topLevelKeys(const std::vector<Leaf> &leaves)
    {
        std::string order;
        for (const Leaf &l : leaves)
            if (l.path.find('/', 1) == std::string::npos && l.path.size() > 1 && l.path.find('[') == std::string::npos)
                order += l.path.substr(1) + " ";
        return order;
    }

    // The data exported (its leaves checked against the cases), imported back (check sees what
    // came back) and exported again to the same text.
    template <class Check>
    static void expectExportAndBack(const Bus &d, std::initializer_list<LeafCase> cases, Check check)
    {
        expectExportAndBack(record(d), cases, check);
    }

    template <class Check>
    static void expectExportAndBack(const EV_SETTINGS &s, std::initializer_list<LeafCase> cases, Check check)
    {
        bool ok = false;
        int32_t error = -1;
        const QByteArray text = exported(s, &ok, &error);
        ASSERT_TRUE(ok) << error;
        expectLeaves(pythonLeaves(text), cases);
        std::unique_ptr<Imported> r = import(text);
        ASSERT_TRUE(r->ok) << r->error;
        check(*r);
        EXPECT_EQ(exported(r->settings), text);
    }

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

    static QByteArray doc(const char *rest) { return doc(Info.protocol, rest); }

    // A document under another of the bus's protocol words (SPI's three- and four-wire sections).
    static QByteArray doc(const char *protocol, const char *rest)
    {
        return QByteArray("{\"importSchema\": \"Electrical Validation\", \"protocol\": \"") + protocol + "\"" +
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
