/*
 * Turns a manifest's JSON into a PackPlan, checking the kind and size of the fields it takes and
 * loading or generating the content bytes on the way. readPackManifest parses the text, collects
 * the uids that entries list singly, then walks the mode list in order and hands each entry to
 * readMode or, for runs of ids, to readAliasRanges. These two put a bare reason in `error`, and
 * readPackManifest prefixes the path and a mode number. The order of the manifest matters, because
 * an alias can refer only to a mode that came before it.
 */
#include "PackManifest.h"

#include "DemoCapture.h"
#include "SyntheticImage.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

// An empty file counts as success and gives an empty vector. Reaching the end of the file sets
// other stream flags, so only the flag for a real read error is tested.
bool readFile(const std::string &path, std::vector<uint8_t> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Keeps the trailing slash so that a file name can be appended directly: "packs/a.json" gives
// "packs/". A path without a slash gives an empty string, which leaves names relative to the
// working directory.
std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `mode` must already carry its uid and name, since the synthetic images are built from them.
// "file" wins when both keys hold strings.
bool readContent(const rapidjson::Value &source, const std::string &folder, const PackModePlan &mode,
                 std::vector<uint8_t> &out, std::string &error)
{
    if (!source.IsObject()) {
        error = "content must be an object";
        return false;
    }
    if (source.HasMember("file") && source["file"].IsString()) {
        std::string path = source["file"].GetString();
        if (path.empty() || path[0] != '/')
            path = folder + path;
        if (!readFile(path, out)) {
            error = "cannot read " + path;
            return false;
        }
        return true;
    }
    if (source.HasMember("synthetic") && source["synthetic"].IsString()) {
        const std::string kind = source["synthetic"].GetString();
        if (kind == "fpga")
            out = syntheticFpgaImage(mode.uid, mode.name);
        else if (kind == "startup")
            out = syntheticStartupImage(mode.uid);
        else if (kind == "trace")
            out = demoTraceCapture();
        else if (kind == "tokens")
            out = demoTokenCapture();
        else if (kind == "frames")
            out = demoMixedSignalCapture();
        else {
            error = "unknown synthetic content " + kind;
            return false;
        }
        return true;
    }
    error = "content needs \"file\" or \"synthetic\"";
    return false;
}

// An absent key is a success and leaves `out` as it was. The maximum matters beyond the manifest:
// buildOld copies the frequency lists into fixed record fields by their length and has no limit of
// its own.
bool readWords(const rapidjson::Value &mode, const char *key, size_t maximum, std::vector<uint32_t> &out,
               std::string &error)
{
    if (!mode.HasMember(key))
        return true;
    const rapidjson::Value &list = mode[key];
    if (!list.IsArray() || list.Size() > maximum) {
        error = std::string(key) + " must be a list of at most " + std::to_string(maximum) + " numbers";
        return false;
    }
    for (const auto &word : list.GetArray()) {
        if (!word.IsUint()) {
            error = std::string(key) + " holds a value that is not an unsigned 32-bit number";
            return false;
        }
        out.push_back(word.GetUint());
    }
    return true;
}

// The limit counts bytes of UTF-8, not letters, so a text with accented letters reaches it sooner.
bool readText(const rapidjson::Value &mode, const char *key, size_t maximum, std::string &out, std::string &error)
{
    if (!mode.HasMember(key))
        return true;
    if (!mode[key].IsString() || mode[key].GetStringLength() > maximum) {
        error = std::string(key) + " must be a text of at most " + std::to_string(maximum) + " characters";
        return false;
    }
    out = mode[key].GetString();
    return true;
}

bool readMode(const rapidjson::Value &entry, const std::string &folder, const std::map<uint32_t, int32_t> &known,
              PackModePlan &mode, std::string &error)
{
    if (!entry.IsObject() || !entry.HasMember("uid") || !entry["uid"].IsUint() || !entry.HasMember("type")
        || !entry["type"].IsUint() || entry["type"].GetUint() > 255) {
        error = "a mode needs \"uid\" (unsigned) and \"type\" (0-255)";
        return false;
    }
    mode.uid = entry["uid"].GetUint();
    mode.type = static_cast<uint8_t>(entry["type"].GetUint());
    // Sixteen bytes is the widest limit of the layouts; buildPack applies the tighter one of the
    // old layouts once the version is settled.
    if (!readText(entry, "name", 16, mode.name, error))
        return false;
    if (entry.HasMember("aliasOf")) {
        // `known` holds only earlier modes with their own content, so an alias of an alias is
        // refused and each alias resolves in one step. A value of the wrong kind ends in the same
        // error as an unknown uid.
        const auto target = entry["aliasOf"].IsUint() ? known.find(entry["aliasOf"].GetUint()) : known.end();
        if (target == known.end()) {
            error = "aliasOf must name the uid of an earlier mode without alias";
            return false;
        }
        mode.aliasOf = target->second;
    } else {
        if (entry.HasMember("image") && !readContent(entry["image"], folder, mode, mode.image, error))
            return false;
        if (entry.HasMember("demo") && !readContent(entry["demo"], folder, mode, mode.demo, error))
            return false;
    }
    std::vector<uint32_t> mask;
    if (!readWords(entry, "normalFreq", 32, mode.normalFreq, error) || !readWords(entry, "trFreq", 32, mode.trFreq, error)
        || !readText(entry, "normalChMode", 32, mode.normalChMode, error)
        || !readText(entry, "trChMode", 32, mode.trChMode, error) || !readWords(entry, "triggerMask", 8, mask, error))
        return false;
    // A list shorter than eight words leaves the rest at zero: [5, 6] sets words 0 and 1 only.
    for (size_t i = 0; i < mask.size(); ++i)
        mode.triggerMask[i] = mask[i];
    return true;
}

// Runs of variant ids that share one earlier mode's image: {"uidRanges": [[first, last], ...],
// "type": t, "name": "...", "aliasOf": uid}. Ids the manifest lists one by one keep their own
// entry; each id of the runs is taken once.
bool readAliasRanges(const rapidjson::Value &entry, const std::map<uint32_t, int32_t> &known,
                     std::set<uint32_t> &listed, PackPlan &plan, std::string &error)
{
    // Bounds how many modes one entry can add. Ids are counted before duplicates are dropped, so
    // overlapping ranges use up the allowance twice.
    constexpr uint64_t kMostRangeIds = 65536;
    const rapidjson::Value &ranges = entry["uidRanges"];
    if (!ranges.IsArray() || !entry.HasMember("type") || !entry["type"].IsUint() || entry["type"].GetUint() > 255
        || !entry.HasMember("aliasOf") || entry.HasMember("uid") || entry.HasMember("image")
        || entry.HasMember("demo")) {
        error = "\"uidRanges\" needs \"type\" (0-255) and \"aliasOf\", and no \"uid\", \"image\" or \"demo\"";
        return false;
    }
    const auto target = entry["aliasOf"].IsUint() ? known.find(entry["aliasOf"].GetUint()) : known.end();
    if (target == known.end()) {
        error = "aliasOf must name the uid of an earlier mode without alias";
        return false;
    }
    // Filled once and copied for each id below; only the uid changes between the copies.
    PackModePlan mode;
    mode.type = static_cast<uint8_t>(entry["type"].GetUint());
    mode.aliasOf = target->second;
    if (!readText(entry, "name", 16, mode.name, error))
        return false;
    uint64_t total = 0;
    for (const auto &range : ranges.GetArray()) {
        if (!range.IsArray() || range.Size() != 2 || !range[0].IsUint() || !range[1].IsUint()
            || range[0].GetUint() > range[1].GetUint()) {
            error = "each of \"uidRanges\" must be [first, last] with first <= last";
            return false;
        }
        // The sum is 64 bits wide because [0, 4294967295] names 4294967296 ids, which would wrap
        // to 0 in 32 bits and pass the check. This loop checks all ranges before the next one adds
        // the first mode.
        total += static_cast<uint64_t>(range[1].GetUint()) - range[0].GetUint() + 1;
        if (total > kMostRangeIds) {
            error = "\"uidRanges\" name more than " + std::to_string(kMostRangeIds) + " ids";
            return false;
        }
    }
    for (const auto &range : ranges.GetArray()) {
        // A 32-bit counter could never pass a last id of 4294967295 and the loop would not end.
        for (uint64_t uid = range[0].GetUint(); uid <= range[1].GetUint(); ++uid) {
            // The insertion tests and reserves the id in one step. With uid 11 listed singly,
            // [[10, 12], [12, 13]] adds 10, 12 and 13.
            if (!listed.insert(static_cast<uint32_t>(uid)).second)
                continue;
            mode.uid = static_cast<uint32_t>(uid);
            plan.modes.push_back(mode);
        }
    }
    return true;
}

} // namespace

bool readPackManifest(const std::string &path, PackPlan &plan, std::string &error)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    rapidjson::Document document;
    // The length is passed because the file's bytes have no terminating zero.
    document.Parse(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (document.HasParseError()) {
        error = path + ": " + rapidjson::GetParseError_En(document.GetParseError()) + " at offset "
                + std::to_string(document.GetErrorOffset());
        return false;
    }
    if (!document.IsObject() || !document.HasMember("modes") || !document["modes"].IsArray()) {
        error = path + ": the manifest needs a \"modes\" list";
        return false;
    }
    // Until here a failure leaves the caller's plan untouched; a later one can leave it partly
    // filled.
    plan = PackPlan{};
    if (document.HasMember("version")) {
        if (!document["version"].IsInt()) {
            error = path + ": \"version\" must be a number";
            return false;
        }
        // Only the kind is checked here; buildPack decides whether the number is a version it can
        // write.
        plan.version = document["version"].GetInt();
    }
    if (document.HasMember("innerVersion")) {
        if (!document["innerVersion"].IsUint()) {
            error = path + ": \"innerVersion\" must be a number";
            return false;
        }
        plan.innerVersion = document["innerVersion"].GetUint();
    }
    const std::string folder = folderOf(path);
    std::map<uint32_t, int32_t> known; // uid -> index of a mode with its own content
    std::set<uint32_t> listed;         // the uids the manifest lists one by one
    // Needs its own pass before the modes are read, so that a range also gives way to an entry
    // that lists the id further down. Malformed entries are passed over here and reported by the
    // second loop.
    for (const auto &entry : document["modes"].GetArray())
        if (entry.IsObject() && entry.HasMember("uid") && entry["uid"].IsUint())
            listed.insert(entry["uid"].GetUint());
    for (const auto &entry : document["modes"].GetArray()) {
        if (entry.IsObject() && entry.HasMember("uidRanges")) {
            if (!readAliasRanges(entry, known, listed, plan, error)) {
                error = path + ": mode " + std::to_string(plan.modes.size()) + ": " + error;
                return false;
            }
            continue;
        }
        PackModePlan mode;
        if (!readMode(entry, folder, known, mode, error)) {
            // The number is the index the mode would get in the plan, so an earlier range entry
            // counts once for each id it added.
            error = path + ": mode " + std::to_string(plan.modes.size()) + ": " + error;
            return false;
        }
        // size() is the index that the push_back below gives this mode, so this must run first. If
        // a uid repeats, emplace keeps the first index.
        if (mode.aliasOf < 0)
            known.emplace(mode.uid, static_cast<int32_t>(plan.modes.size()));
        plan.modes.push_back(std::move(mode));
    }
    return true;
}
