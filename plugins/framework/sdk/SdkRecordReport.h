#pragma once
// The report object an SDK host reads through the daziSDKRdRPT exports: named fields (16
// characters, an id byte and a data size each) and records of field data with a time stamp.
// A decoder that offers SDK reports fills it; until then it holds no report.

#include <cstdint>
#include <vector>

class SdkRecordReport
{
public:
    static constexpr int kFields = 48;
    static constexpr int kNameSize = 16;
    static constexpr int kPendingSize = 65552;

    struct Field {
        char name[kNameSize];
        uint8_t id;
        uint8_t dataSize; // bytes of the field's data in a record
    };

    SdkRecordReport();
    // -1 while the object holds no report.
    int64_t RecordMark() const { return m_mark; }
    bool HasReport() const { return m_mark >= 0; }
    int FieldCount() const { return m_fieldCount; }
    const Field *FieldAt(int index) const;
    int64_t LineCount() const { return int64_t(m_stamps.size()); }

    // Writing side: defines field `index` (below kFields); false when out of range.
    bool SetField(int index, const char *name, uint8_t id, uint8_t dataSize);
    // Puts one field's data into the pending record; Commit appends it with its time stamp.
    bool PutField(int index, const void *data, int size);
    void Commit(int64_t timestamp);

    // Reading side: copies the data of one field of one line; -1 when out of range.
    int ReadData(int64_t line, int field, void *out, int size) const;
    int64_t Timestamp(int64_t line) const;

private:
    int recordSize() const;
    int fieldOffset(int index) const;

    int64_t m_mark = -1;
    Field m_fields[kFields] = {};
    int m_fieldCount = 0;
    std::vector<uint8_t> m_pending;
    std::vector<uint8_t> m_records; // recordSize() bytes per line
    std::vector<int64_t> m_stamps;
};
