#pragma once

#include "apps/mixscope/services/powerseq/PSSettings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QVariant>

#include <cstdint>
#include <cstring>

// A value with its exact type: 2 (int) and 2.0 (double) are different values here.
inline ::testing::AssertionResult SameValues(const QList<QVariant> &got,
                                             const QList<QVariant> &expected)
{
    if (got.size() != expected.size())
        return ::testing::AssertionFailure()
               << got.size() << " values, expected " << expected.size();
    for (int i = 0; i < got.size(); ++i) {
        if (got[i].userType() != expected[i].userType() || got[i] != expected[i]) {
            QString text;
            QDebug(&text) << got[i] << "expected" << expected[i];
            return ::testing::AssertionFailure() << "value " << i << ": " << text.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

inline QList<int> EntryIds(const QList<PS_SETTINGS> &list)
{
    QList<int> ids;
    for (const PS_SETTINGS &e : list)
        ids << e.entryId;
    return ids;
}

// The 12 bytes of a reference voltage, written out by hand: u32 kind, then the IEEE double,
// both little-endian.
inline QByteArray RefVoltageBytes(uint32_t kind, uint64_t doubleBits)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((kind >> (8 * i)) & 0xFF));
    for (int i = 0; i < 8; ++i)
        bytes.append(static_cast<char>((doubleBits >> (8 * i)) & 0xFF));
    return bytes;
}
