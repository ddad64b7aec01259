#pragma once
// The DUZ3 register descriptions: one small object per register address of a voltage regulator
// (and per telemetry index) that keeps the last value seen for that register with the
// regulator's type and the revision variant, and turns the value into its field text (one line
// per field, with what the value means) and its name text (the field names joined by ";").
//
// The protocol-analyser module and the DUZ3 decoder plug-in build the same classes, so the texts
// live here once, without Qt. Every text is built in a fixed buffer on the stack; nothing
// allocates.

#include <cstdint>
#include <memory>

class DUZ3Register
{
public:
    virtual ~DUZ3Register() = default;

    // The copy contract of both texts: when the text's length is less than the capacity it is
    // copied with its terminator, its length stored when length is not null, and the result is
    // true; otherwise (and where the register has no such text) false, and out is not written.
    virtual bool GetFieldText(char *out, int capacity, int *length) const = 0;
    virtual bool GetName(char *out, int capacity, int *length) const = 0;

    void SetValue(int value) { m_iValue = value; }
    void SetType(int type) { m_iType = type; }
    // The scale of a scaled telemetry value (its range and decimals) or the full scale of a
    // current threshold. Negative decimals mean the regulator's scale code is outside the scale
    // tables: the value line then reads "Out of Scale".
    void SetScale(const double &minimum, const double &maximum, const int &decimals)
    {
        m_dScaleMin = minimum;
        m_dScaleMax = maximum;
        m_iDecimals = decimals;
    }

    int Number() const { return m_iNumber; }
    int Type() const { return m_iType; }
    int Value() const { return m_iValue; }
    int Revision() const { return m_iRevision; }
    double ScaleMinimum() const { return m_dScaleMin; }
    double ScaleMaximum() const { return m_dScaleMax; }
    int Decimals() const { return m_iDecimals; }

protected:
    DUZ3Register(int number, int revision, int type, int value)
        : m_iNumber(number), m_iType(type), m_iValue(value), m_iRevision(revision)
    {
    }
    bool Type1() const { return m_iType == 0; }
    bool Rev1() const { return m_iRevision == 1; }

    int32_t m_iNumber;      // register address (1..87), 0 for the default, telemetry index (0..6)
    int32_t m_iType;        // 0 Type1 (multi-phase step-down), 1 Type2 (point of load)
    int32_t m_iValue;       // last value, stored unmasked
    int32_t m_iRevision;    // revision variant 0 or 1, fixed at construction
    double m_dScaleMin = 0.0;
    double m_dScaleMax = 0.0;
    int32_t m_iDecimals = 0;
};

// Every class has the constructor (revision, type, initial value) and sets its own number.
#define DUZ3_REGISTER_CLASS(Name)                                                 \
    class Name final : public DUZ3Register                                        \
    {                                                                             \
    public:                                                                       \
        Name(int revision, int type, int value);                                  \
        bool GetFieldText(char *out, int capacity, int *length) const override;   \
        bool GetName(char *out, int capacity, int *length) const override;        \
    };

// Any address without a class of its own: the name "Reserved" and no field text.
DUZ3_REGISTER_CLASS(RegisterDefault)
DUZ3_REGISTER_CLASS(Register01)
DUZ3_REGISTER_CLASS(Register02)
DUZ3_REGISTER_CLASS(Register03)
DUZ3_REGISTER_CLASS(Register04)
DUZ3_REGISTER_CLASS(Register05)
DUZ3_REGISTER_CLASS(Register06)
DUZ3_REGISTER_CLASS(Register07)
DUZ3_REGISTER_CLASS(Register08)
DUZ3_REGISTER_CLASS(Register09)
DUZ3_REGISTER_CLASS(Register10)
DUZ3_REGISTER_CLASS(Register11)
DUZ3_REGISTER_CLASS(Register12)
DUZ3_REGISTER_CLASS(Register16)
DUZ3_REGISTER_CLASS(Register17)
DUZ3_REGISTER_CLASS(Register32)
DUZ3_REGISTER_CLASS(Register33)
DUZ3_REGISTER_CLASS(Register34)
DUZ3_REGISTER_CLASS(Register35)
DUZ3_REGISTER_CLASS(Register36)
DUZ3_REGISTER_CLASS(Register37)
DUZ3_REGISTER_CLASS(Register38)
DUZ3_REGISTER_CLASS(Register39)
DUZ3_REGISTER_CLASS(Register40)
DUZ3_REGISTER_CLASS(Register41)
DUZ3_REGISTER_CLASS(Register42)
DUZ3_REGISTER_CLASS(Register43)
DUZ3_REGISTER_CLASS(Register44)
DUZ3_REGISTER_CLASS(Register45)
DUZ3_REGISTER_CLASS(Register46)
DUZ3_REGISTER_CLASS(Register64)
DUZ3_REGISTER_CLASS(Register65)
DUZ3_REGISTER_CLASS(Register66)
DUZ3_REGISTER_CLASS(Register67)
DUZ3_REGISTER_CLASS(Register68)
DUZ3_REGISTER_CLASS(Register69)
DUZ3_REGISTER_CLASS(Register70)
DUZ3_REGISTER_CLASS(Register80)
DUZ3_REGISTER_CLASS(Register81)
DUZ3_REGISTER_CLASS(Register82)
DUZ3_REGISTER_CLASS(Register83)
DUZ3_REGISTER_CLASS(Register84)
DUZ3_REGISTER_CLASS(Register85)
DUZ3_REGISTER_CLASS(Register86)
DUZ3_REGISTER_CLASS(Register87)
DUZ3_REGISTER_CLASS(TelemetryRegister00)
DUZ3_REGISTER_CLASS(TelemetryRegister01)
DUZ3_REGISTER_CLASS(TelemetryRegister02)
DUZ3_REGISTER_CLASS(TelemetryRegister03)
DUZ3_REGISTER_CLASS(TelemetryRegister04)
DUZ3_REGISTER_CLASS(TelemetryRegister05)
DUZ3_REGISTER_CLASS(TelemetryRegister06)

#undef DUZ3_REGISTER_CLASS

// The object of a register address (0..255) or a telemetry index (0..7) as a register set holds
// it for a revision variant: revision 0 has no register 12, 46 or telemetry 6 (the default
// object stands there). Null outside the ranges.
std::unique_ptr<DUZ3Register> DUZ3MakeRegister(unsigned address, int revision, int type, int value);
std::unique_ptr<DUZ3Register> DUZ3MakeTelemetryRegister(unsigned index, int revision, int type, int value);
