#pragma once
// What an analyser window tells about the device in one slot: the probes on its ports and the
// short description the logic-analyser window shows for F8.

#include <QList>
#include <QString>

// Display name of a probe type; "---" for -1 and any type outside the table.
QString ProbeTypeName(int probeType);

// The probe type of a probe code reported on a port; -1 for a code outside the table.
int ProbeTypeOfCode(int code);

// Appends the probe types of ports A to D of the device in slot. False, with the list
// untouched, for slot 32 or a device word of 0 (a demo device has no probes).
bool ReadProbeTypes(QList<int> &types, int slot, int deviceWord);

// The description: model, memory, slot count, memory test and clock source, temperature, probe
// per port; "Demo Mode" for a demo device. Stops the device's logic-analyser engine.
QString DeviceInfoText(int slot, int deviceWord);
