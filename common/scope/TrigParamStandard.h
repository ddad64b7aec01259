// The twelve standard trigger types. Each keeps its words, times and levels as plain members
// (the main window writes the words directly) and saves them as its type id followed by the
// fields in member order, big-endian.
#pragma once

#include "common/scope/TrigParam.h"

#include <cstdint>

// A time setting with the unit it is shown in.
struct TrigTime
{
    double dbTime = 0.0;
    int32_t iUnit = 0; // 0 "ns", 1 "us", 2 "ms", 3 "s"
};

constexpr int64_t kDefaultTrigLevel = 1600000; // µV

// What the twelve share. A type says which member a row's source and level are
// (SourceSlot, LevelSlot: null for a row without one) and lists its fields for the byte form.
template <typename Derived, int Id, int Rows>
class TrigParamStandard : public TrigParam
{
public:
    static constexpr int kTypeId = Id;
    static bool IsTypeId(int id) { return id == Id; }

    int GetChannelCount() const override { return Rows; }
    int GetSource(int row) const override
    {
        const int32_t *slot = const_cast<Derived *>(self())->SourceSlot(row);
        return slot ? *slot : 0;
    }
    void SetSource(int row, int channel) override
    {
        if (int32_t *slot = self()->SourceSlot(row))
            *slot = channel;
    }
    int64_t GetLevel(int row) const override
    {
        const int64_t *slot = const_cast<Derived *>(self())->LevelSlot(row);
        return slot ? *slot : 0;
    }
    void SetLevel(int row, int64_t level) override
    {
        if (int64_t *slot = self()->LevelSlot(row))
            *slot = level;
    }
    bool HasLevel() const override { return true; }
    int GetTypeId() const override { return Id; }
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes) override;
    void SetProtocolFlag(bool) override {}
    bool GetProtocolFlag() const override { return false; }
    QByteArray GetProgram(bool, int) const override { return {}; }

private:
    Derived *self() { return static_cast<Derived *>(this); }
    const Derived *self() const { return static_cast<const Derived *>(this); }
};

class TrigParam_Edge final : public TrigParamStandard<TrigParam_Edge, 0, 1>
{
public:
    int32_t iSource = 0;
    int32_t iSlope = 0; // 0 "Rising", 1 "Falling", 2 "Either"
    TrigTime tTime1, tTime2;
    int64_t i64Level = kDefaultTrigLevel;

    int32_t *SourceSlot(int) { return &iSource; }
    int64_t *LevelSlot(int) { return &i64Level; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};

class TrigParam_Video final : public TrigParamStandard<TrigParam_Video, 1, 1>
{
public:
    int32_t iSource = 0;
    int32_t iTrigOn = 0; // 0 "Scan Line", 1 "Field", 2 "Odd Field", 3 "Even Field"
    int32_t iLine = 0;
    TrigTime tTime1, tTime2;

    bool HasLevel() const override { return false; }
    int32_t *SourceSlot(int) { return &iSource; }
    int64_t *LevelSlot(int) { return nullptr; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};

// Width and timeout triggers: one source, a polarity, a comparison, three times, one level.
template <typename Derived, int Id>
class TrigParamPulse : public TrigParamStandard<Derived, Id, 1>
{
public:
    int32_t iSource = 0;
    int32_t iCondition = 0;
    int32_t iMode = 0;
    TrigTime tTime[3] = {{1.0, 0}, {}, {}};
    int64_t i64Level = kDefaultTrigLevel;

    int32_t *SourceSlot(int) { return &iSource; }
    int64_t *LevelSlot(int) { return &i64Level; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};
class TrigParam_Width final : public TrigParamPulse<TrigParam_Width, 2> {};
class TrigParam_Timeout final : public TrigParamPulse<TrigParam_Timeout, 6> {};

class TrigParam_Runt final : public TrigParamStandard<TrigParam_Runt, 3, 2>
{
public:
    int32_t iSource = 0;
    int32_t iCondition = 0;
    int32_t iMode = 0;
    TrigTime tTime[3];
    int64_t i64Level[2] = {kDefaultTrigLevel, 2000000};

    int32_t *SourceSlot(int) { return &iSource; }
    int64_t *LevelSlot(int row) { return row == 0 || row == 1 ? &i64Level[row] : nullptr; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};

class TrigParam_Pattern final : public TrigParamStandard<TrigParam_Pattern, 4, 4>
{
public:
    int32_t iSource[4] = {0, 1, 2, 3};
    int32_t iInputState[4] = {}; // "1", "0", "Don't care", "Rising", "Falling", "Changing"
    int32_t iCondition[5] = {};
    TrigTime tTime[3];
    int64_t i64Level[4] = {kDefaultTrigLevel, kDefaultTrigLevel, kDefaultTrigLevel, kDefaultTrigLevel};

    // Row k of the pattern is channel k, whatever source word it holds.
    int GetSource(int row) const override { return row; }
    int32_t *SourceSlot(int row) { return row >= 0 && row < 4 ? &iSource[row] : nullptr; }
    int64_t *LevelSlot(int row) { return row >= 0 && row < 4 ? &i64Level[row] : nullptr; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};

class TrigParam_SetupHold final : public TrigParamStandard<TrigParam_SetupHold, 8, 2>
{
public:
    int32_t iDataSource = 0;
    int32_t iClockSource = 1;
    int32_t iCondition[2] = {};
    TrigTime tTime[3];
    int64_t i64Level[2] = {kDefaultTrigLevel, kDefaultTrigLevel};

    int32_t *SourceSlot(int row) { return row == 0 ? &iDataSource : row == 1 ? &iClockSource : nullptr; }
    int64_t *LevelSlot(int row) { return row == 0 || row == 1 ? &i64Level[row] : nullptr; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};

// State, B-trigger and B-event: two sources (A and B of the B-triggers), three words, two
// times, two levels.
template <typename Derived, int Id>
class TrigParamTwoSources : public TrigParamStandard<Derived, Id, 2>
{
public:
    int32_t iSource1 = 0;
    int32_t iSource2 = 1;
    int32_t iCondition[3] = {};
    TrigTime tTime[2];
    int64_t i64Level[2] = {kDefaultTrigLevel, kDefaultTrigLevel};

    int32_t *SourceSlot(int row) { return row == 0 ? &iSource1 : row == 1 ? &iSource2 : nullptr; }
    int64_t *LevelSlot(int row) { return row == 0 || row == 1 ? &i64Level[row] : nullptr; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};
class TrigParam_State final : public TrigParamTwoSources<TrigParam_State, 5> {};
class TrigParam_B_Trig final : public TrigParamTwoSources<TrigParam_B_Trig, 9> {};
class TrigParam_B_Event final : public TrigParamTwoSources<TrigParam_B_Event, 10> {};

// Transition and window: one source, three words, two times, two levels (the window's upper
// and lower).
template <typename Derived, int Id, int64_t SecondLevel>
class TrigParamTwoLevels : public TrigParamStandard<Derived, Id, 2>
{
public:
    int32_t iSource = 0;
    int32_t iCondition[3] = {};
    TrigTime tTime[2];
    int64_t i64Level[2] = {kDefaultTrigLevel, SecondLevel};

    int32_t *SourceSlot(int) { return &iSource; }
    int64_t *LevelSlot(int row) { return row == 0 || row == 1 ? &i64Level[row] : nullptr; }
    template <typename V, typename Self>
    static void Fields(V &v, Self &t);
};
class TrigParam_Transition final : public TrigParamTwoLevels<TrigParam_Transition, 7, kDefaultTrigLevel> {};
class TrigParam_Window final : public TrigParamTwoLevels<TrigParam_Window, 11, 2000000> {};
// Save and Load are compiled once, in TrigParamStandard.cpp.
extern template class TrigParamStandard<TrigParam_Edge, 0, 1>;
extern template class TrigParamStandard<TrigParam_Video, 1, 1>;
extern template class TrigParamStandard<TrigParam_Width, 2, 1>;
extern template class TrigParamStandard<TrigParam_Runt, 3, 2>;
extern template class TrigParamStandard<TrigParam_Pattern, 4, 4>;
extern template class TrigParamStandard<TrigParam_State, 5, 2>;
extern template class TrigParamStandard<TrigParam_Timeout, 6, 1>;
extern template class TrigParamStandard<TrigParam_Transition, 7, 2>;
extern template class TrigParamStandard<TrigParam_SetupHold, 8, 2>;
extern template class TrigParamStandard<TrigParam_B_Trig, 9, 2>;
extern template class TrigParamStandard<TrigParam_B_Event, 10, 2>;
extern template class TrigParamStandard<TrigParam_Window, 11, 2>;
