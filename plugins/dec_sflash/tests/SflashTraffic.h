#pragma once
// Serial NOR flash traffic from the Python model of the command phases (sflash_traffic.py): the
// capture (CS# channel 0, SCLK 1, SIO0-SIO3 2-5) and the units the model expects, and a
// builder of octal traffic with a data strobe for the cases the model leaves out.

#include "testing/decodehost/Capture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

constexpr uint64_t kSflashRate = 200000000;
// The rate of the model's "x1_coarse" case: a sample lasts longer than the part's tCLQV.
constexpr uint64_t kSflashCoarseRate = 25000000;

struct SflashUnit {
    uint32_t code;
    int64_t position;
    bool operator==(const SflashUnit &o) const { return code == o.code && position == o.position; }
};

struct SflashTrafficCase {
    bool ok = false;
    QString error;
    Capture capture;
    QByteArray raw; // two bytes per sample
    std::vector<SflashUnit> units;
};

// Runs the model for one of its cases ("x1", "x1_coarse", "dual_quad", "dtr", "limits", ...).
SflashTrafficCase SflashTraffic(const QString &name);
