#pragma once
// The settings of every protocol a window's device offers, kept so that switching protocols and
// reopening a saved window bring each protocol's parameters and filters back: per protocol id a
// display name, the stored parameter block, the stored filter blocks of both record tables and
// saved copies of both statistics trees. Written into and read from the window's data stream.
//
// Stream form (32-bit integers, raw blocks without a length prefix): the count; per entry the
// parameter block size and its bytes, the marker -1, then size and bytes of filter blocks 0
// and 1. The older form has one size and block (table 0's filter) in place of the marker and the
// two filter blocks. Ids are not written: each parameter block names its protocol at offset 4.

#include "apps/mixscope/protocol/bases/PAStatItem.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class PAProtocolSession;
class jXDataStream;

class PAProtocolSettingsSet
{
public:
    static constexpr int kCapacity = 50;
    static constexpr int kMaxBlockSize = 40960;

    PAProtocolSettingsSet(PAProtocolSession *session, int count);
    PAProtocolSettingsSet(PAProtocolSession *session, const PAProtocolSettingsSet &other);
    ~PAProtocolSettingsSet();
    PAProtocolSettingsSet &operator=(const PAProtocolSettingsSet &other);

    int Count() const { return m_iCount; }
    int IndexOf(uint32_t id) const;
    uint32_t IdAt(int i) const;
    void SetId(int i, uint32_t id);
    QString Name(int i) const;
    void SetName(int i, const QString &name);
    void SetStamp(uint32_t stamp) { m_uStamp = stamp; }
    uint32_t Stamp() const { return m_uStamp; }

    const uint8_t *FindParamBlock(uint32_t id) const;
    int ParamBlockSize(uint32_t id) const;
    bool HasParamBlock(uint32_t id) const;
    uint8_t StoredLaFlag(uint32_t id) const;
    // Writes the stamp into the caller's block at offset 52, then keeps a copy.
    bool StoreParamBlock(uint32_t id, uint8_t *block, int size);

    const uint8_t *FindExtraBlock(uint32_t id, int table) const;
    int CopyFilterBlock(uint32_t id, uint8_t *buffer, int bufferSize, int table) const;
    bool StoreFilterBlock(uint32_t id, const uint8_t *block, int size, int table);

    // Empty blocks of the module's sizes and empty statistics trees for an id about to be edited.
    void PrepareEntry(uint32_t id);

    void StoreStatTree(uint32_t id, const PAStatList *tree, int table);
    void RestoreStatTree(uint32_t id, PAStatList *tree, int table) const;
    void FreeStatTrees(int i);

    bool Save(jXDataStream &stream) const;
    // Reads a whole stream form; false (nothing changed) for a stream that ends early or holds a
    // negative size, a size above 40960 or more than 50 entries. Entries of ids the set does not
    // hold are dropped.
    bool Load(jXDataStream &stream);

private:
    struct Block
    {
        std::unique_ptr<uint8_t[]> bytes;
        int32_t size = 0;
        void Assign(const uint8_t *data, int n);
        void Reset()
        {
            bytes.reset();
            size = 0;
        }
    };
    struct Entry
    {
        uint32_t id = 0;
        QString name;
        Block param;
        Block filter[2];
        std::unique_ptr<PAStatList> stat[2];
    };

    bool inSet(int i) const { return i >= 0 && i < kCapacity; }
    void clearEntry(Entry &e);

    int m_iCount = 0;
    uint32_t m_uStamp = 0;
    std::array<Entry, kCapacity> m_entries;
    PAProtocolSession *m_pSession;
};
