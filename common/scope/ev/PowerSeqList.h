// The power-sequence channel items of a waveform window as a blob in its files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <cstdint>

struct PowerSeqItem
{
    int32_t firstCode = 0;
    int32_t secondCode = 0;
    QList<QVariant> values;
};

constexpr int32_t kPowerSeqMagic = 0x69269147;

QByteArray SerializePowerSeqItem(const PowerSeqItem &item);
QByteArray SerializePowerSeqList(const QList<PowerSeqItem> &items);
// Appends the blob's items to `out`. False, with `out` unchanged, for another magic word and
// for a cut or malformed blob.
bool DeserializePowerSeqList(QList<PowerSeqItem> &out, const QByteArray &blob);
