#pragma once
// The texts of the SVI2 condition editor's value lists: the VID codes with their voltage, the
// 9-bit telemetry voltages and the 8-bit telemetry currents, each list led by its don't-care
// entry, so that entry n stands for the code n - 1.

#include <QString>
#include <QStringList>

namespace jx::triggers::svi2 {

// "0h(1.55000V)" ... "F7h(0.00625V)", "F8h(OFF)" ... "FFh(OFF)"; code 0 ... 255.
QString VidText(int code);
// "0h (3.15000V)" ... "1F8h (0.00000V)" ... "1FFh (0.04375V)"; code 0 ... 511.
QString TelemetryVoltageText(int code);
// "0h", "1h (0.39% IDDSpike)" ... "FFh (99.45% IDDSpike)"; code 0 ... 255.
QString TelemetryCurrentText(int code);

// Whole lists with their leading don't-care entry ("XXh" or "XXXh").
const QStringList &VidList();
const QStringList &VoltageList();
const QStringList &CurrentList();

} // namespace jx::triggers::svi2
