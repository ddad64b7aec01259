#pragma once
// sigrok-cli timed on a case's bytes: the best of two runs, each counted only when it ends
// cleanly and prints annotations; otherwise the reason the timing is not valid.

#include "bench/decode/DecodeBench.h"

#include <QString>
#include <QStringList>

struct SigrokTiming {
    double seconds = 0; // the faster of two valid runs
    QString invalid;    // why there is no valid timing ("" when there is one)
};

SigrokTiming SigrokBestOfTwo(const BenchCapture &bus, const QStringList &decoder, bool abortsAtExit, bool fromSession);
