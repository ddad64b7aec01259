// The decoded-field boundaries of the SPMI EV test, read through the test's own accessor: the
// self test reports how many fields the decoder delivered and where the first and last lie.
#pragma once

#include <QList>

#include <cstdint>

class VirtualEV;

// False when `test` is not the SPMI test; otherwise its boundaries, one per decoded field in
// decode order.
bool ReadSpmiDecodedBoundaries(VirtualEV *test, QList<int64_t> *out);
