// The trigger-parameter object of one oscilloscope trigger type. The settings record keeps one
// per type; the hardware library, the renderer, the main window and the automation library
// read and write it through the virtual operations only. Every library holds its own hidden
// copy of these classes, so nothing casts them by RTTI: GetTypeId tells the type and
// TrigParamCast turns it into the concrete class.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

class TrigParam
{
public:
    virtual int GetChannelCount() const = 0;               // (source, level) rows in use
    virtual int GetSource(int row) const = 0;              // channel of a row
    virtual void SetSource(int row, int channel) = 0;
    virtual int64_t GetLevel(int row) const = 0;           // µV
    virtual void SetLevel(int row, int64_t level) = 0;
    virtual bool HasLevel() const = 0;                     // false: no level markers
    virtual int GetTypeId() const = 0;                     // the id kept in listTrigType
    virtual QByteArray Save() const = 0;
    virtual bool Load(const QByteArray &bytes) = 0;        // false: refused, nothing changed
    virtual void SetProtocolFlag(bool on) = 0;
    virtual bool GetProtocolFlag() const = 0;
    virtual QByteArray GetProgram(bool useOffset, int offset) const = 0; // device trigger program
    virtual ~TrigParam() = default;

    // The renderer's names for the same operations.
    int GetSourceCount() const { return GetChannelCount(); }
    bool IsLaSource() const { return GetProtocolFlag(); }
};

// Copies of a settings record share their trigger objects.
using TrigParamPtr = std::shared_ptr<TrigParam>;

// The object as its concrete class when its type id says it is one, else null. T::IsTypeId
// decides (a protocol trigger object answers for every protocol trigger id).
template <typename T>
T *TrigParamCast(TrigParam *p)
{
    return p && T::IsTypeId(p->GetTypeId()) ? static_cast<T *>(p) : nullptr;
}
template <typename T>
const T *TrigParamCast(const TrigParam *p)
{
    return p && T::IsTypeId(p->GetTypeId()) ? static_cast<const T *>(p) : nullptr;
}
