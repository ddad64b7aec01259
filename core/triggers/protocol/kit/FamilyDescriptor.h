#pragma once
// What one protocol trigger family's firmware block is made of, as data: the signals whose
// record channels go into the header bytes, the record stretches copied behind the packed
// clause program, the block size and the order of the trigger-channel list. One generic
// builder makes every family's block from it.
//
//   0    8 zero bytes
//   8    one header byte per signal: RemapTrigChannel(record channel, remap, remap), or
//        (record channel, true, remap) for a family that always remaps
//   48   PackClauseRecord of the record's ClauseProgram (89 bytes)
//   137  the copies, in order, each as the record holds it

#include "common/triggers/ClauseTrigRecord.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

namespace jx::triggers::kit {

struct RecordCopy
{
    int recordOffset;
    int length;
};

struct FamilyDescriptor
{
    int blockSize = 0;
    // Record offset of the u32 channel of signal i; its header byte is 8 + i.
    std::vector<int> signalChannelOffsets;
    // The signals of the trigger-channel list, in list order.
    std::vector<int> listedSignals;
    // The record bytes behind the packed program.
    std::vector<RecordCopy> copies;
    // A signal of listedSignals that the record may leave out (-1 none), and when it does.
    int optionalSignal = -1;
    bool (*optionalSignalUsed)(const ClauseTrigRecord &record) = nullptr;
    // The family's header bytes always go through the remap (the dialog's mode then only picks
    // the first bank), where the others remap only in that mode.
    bool alwaysRemap = false;
};

// The block of the record; the bytes beyond the copies stay 0, a copy that would run past the
// block is cut at its end.
std::unique_ptr<uint8_t[]> BuildFwBlock(const FamilyDescriptor &family, const ClauseTrigRecord &record, bool remap);
// A block of zeros, for a dialog that has no caller's record to build from.
std::unique_ptr<uint8_t[]> EmptyFwBlock(int blockSize);
// The record's channels of the listed signals (not remapped).
QList<int> TrigChannelList(const FamilyDescriptor &family, const ClauseTrigRecord &record);
// Bytes the copies fill behind the packed program.
int CopiedLength(const FamilyDescriptor &family);
// The usual block of a family whose header names its signals' channels (each listed, in
// order) and whose copies are its timing bytes and then the eight conditions' entries of
// entrySize bytes each.
FamilyDescriptor TimedEntryFamily(int blockSize, std::vector<int> signalChannelOffsets, RecordCopy timing,
                                  int entryOffset, int entrySize);

} // namespace jx::triggers::kit
