/*
 * Runs the Python line model for one code and turns its JSON output into a Line: the sent bytes
 * and bits, the edge positions, and a capture rebuilt from those edges. A caller must check ok,
 * which is set last.
 */
#include "plugins/dec_linedecode/tests/LineModel.h"

#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace LineModel {

Line Make(int code, double samplesPerBit, double jitter, uint32_t seed, int bytes)
{
    Line line;
    // Seventeen significant digits carry a double through text unchanged, so the script works with
    // exactly the caller's values.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("plugins/dec_linedecode/tests/line_model.py"),
        {QString::number(code), QString::number(samplesPerBit, 'g', 17), QString::number(jitter, 'g', 17),
         QString::number(seed), QString::number(bytes)});
    if (!run.ok())
        return line;
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    line.startLevel = o.value("start").toInt() != 0;
    line.end = int64_t(o.value("end").toDouble());
    line.t0 = o.value("t0").toDouble();
    line.spb = o.value("spb").toDouble();
    for (const QJsonValue &v : o.value("data").toArray())
        line.data.push_back(uint8_t(v.toInt()));
    for (const QJsonValue &v : o.value("bits").toArray())
        line.bits.push_back(v.toInt());
    std::vector<LevelChange> changes;
    // The model gives only edge positions, so each new level comes from toggling: a start of 0
    // gives 1, 0, 1.
    bool level = line.startLevel;
    for (const QJsonValue &v : o.value("changes").toArray()) {
        level = !level;
        line.changes.push_back(int64_t(v.toDouble()));
        changes.push_back({int64_t(v.toDouble()), 0, level});
    }
    uint8_t word[16] = {};
    word[0] = line.startLevel ? 1 : 0;
    line.capture = Capture::FromLevels(changes, line.end, word);
    line.ok = true;
    return line;
}

} // namespace LineModel
