#pragma once
// Settings-dialog controls bound to the plug-in's settings fields (plugins/framework/settings):
// Load shows the block's fields in the controls, Store writes the controls back into the fields,
// in the order they were bound. The dialog keeps its own layout and its own rules between
// controls; only the packing of the words lives here.

#include "plugins/framework/settings/SettingsField.h"

#include <vector>

class DecodeRangeBox;
class QAbstractButton;
class QComboBox;
class QSpinBox;

class FieldBinder
{
public:
    // What a list shows for a value it has no item for.
    enum class Beyond {
        kFirst, // the first item
        kLast,  // the last item
        kNone,  // no item (the list's own behaviour)
    };

    // A check box or radio button, checked when the field is nonzero (inverted: when it is zero).
    FieldBinder &BindCheck(QAbstractButton *box, const SettingsField &field, bool inverted = false);
    // A list whose item index is the field's value minus `offset`.
    FieldBinder &BindCombo(QComboBox *combo, const SettingsField &field, int offset = 0, Beyond beyond = Beyond::kFirst);
    // A spin box that shows the field's value plus `offset`.
    FieldBinder &BindSpin(QSpinBox *spin, const SettingsField &field, int offset = 0);
    // The decode range rows over their two index fields; orFirst: a stored index past the last
    // choice selects the first (else the last).
    FieldBinder &BindRange(DecodeRangeBox *range, const SettingsField &from, const SettingsField &to,
                           bool orFirst = false);
    // Store writes this word from zero: bits no bound field holds are cleared, as the dialog has
    // always packed it (kDecoderFlagsWord for the decoder flags).
    FieldBinder &StoreFromZero(uint8_t word);

    void Load(const _PLUGINCFG *cfg) const;
    void Store(_PLUGINCFG *cfg) const;

    // One control's value as its field stores it, and a value shown in the control.
    static uint32_t CheckValue(const QAbstractButton *box, bool inverted = false);
    static void ShowCheck(QAbstractButton *box, uint32_t value, bool inverted = false);
    static void ShowCombo(QComboBox *combo, int index, Beyond beyond = Beyond::kFirst);

private:
    enum class Kind { kCheck, kCombo, kSpin, kRange };
    struct Binding {
        Kind kind;
        QObject *control;
        const SettingsField *field;
        const SettingsField *second; // the range's end
        int offset;
        bool option; // a check box inverted, a range falling back to its first choice
        Beyond beyond;
    };

    std::vector<Binding> m_bindings;
    std::vector<uint8_t> m_fromZero;
};
