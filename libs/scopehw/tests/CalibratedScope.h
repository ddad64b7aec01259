// A simulated scope whose EEPROM calibration slots describe its hidden calibration
// (Options::calibration: each channel's gain and zero error; nominal by default), so that what
// the host reads back is the input within one code. The slots are written by the independent
// writer cal_slots.py; null when it could not run.
#pragma once

#include "libs/usbport/tests/ScopeBench.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <iostream>

namespace scopetest {

inline std::shared_ptr<sim::SimScope> PlugCalibrated(ScopeBench &bench, sim::SimScope::Options o)
{
    QTemporaryDir dir;
    QJsonArray records;
    for (int k = 0; k < 3; ++k) {
        QJsonArray channels;
        const double codes = k == 0 ? 256.0 : 65536.0;
        for (int c = 0; c < 4; ++c)
            channels.append(QJsonObject{{"gain", 10.0 / codes / o.calibration[c].gain},
                                        {"residual", o.calibration[c].zero * codes / 256.0}});
        records.append(QJsonObject{{"revision", 5}, {"centre", 8192}, {"previous_temp", 2500}, {"channels", channels}});
    }
    QFile plan(dir.filePath("plan.json"));
    plan.open(QIODevice::WriteOnly);
    plan.write(QJsonDocument(records).toJson());
    plan.close();
    const QString file = dir.filePath("records.bin");
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("libs/scopehw/tests/cal_slots.py", {"write", file, plan.fileName()});
    if (!run.ok()) {
        std::cerr << "cal_slots.py: " << run << "\n";
        return nullptr;
    }
    o.controller.storeMode = 1;
    std::shared_ptr<sim::SimScope> scope = bench.plug(o);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    for (int k = 0; k < 3 && all.size() >= 3 * 6144; ++k)
        scope->writeStore(sim::SimScope::kCalibrationSlots[k],
                          std::vector<uint8_t>(all.begin() + 6144 * k, all.begin() + 6144 * (k + 1)));
    return scope;
}

} // namespace scopetest
