/*
 * Keeps a list of control-to-field bindings that the chained Bind calls fill, then walks it in
 * either direction. Load takes a field's value from the settings block, applies the binding's
 * offset or inversion and shows it; Store first clears the words named through StoreFromZero, then
 * reads the controls back. The binder holds only addresses, so the controls and the SettingsField
 * objects must outlive its last Load or Store.
 */
#include "plugins/framework/dialog/FieldBinder.h"

#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>

FieldBinder &FieldBinder::BindCheck(QAbstractButton *box, const SettingsField &field, bool inverted)
{
    m_bindings.push_back({Kind::kCheck, box, &field, nullptr, 0, inverted, Beyond::kNone});
    return *this;
}

FieldBinder &FieldBinder::BindCombo(QComboBox *combo, const SettingsField &field, int offset, Beyond beyond)
{
    m_bindings.push_back({Kind::kCombo, combo, &field, nullptr, offset, false, beyond});
    return *this;
}

FieldBinder &FieldBinder::BindSpin(QSpinBox *spin, const SettingsField &field, int offset)
{
    m_bindings.push_back({Kind::kSpin, spin, &field, nullptr, offset, false, Beyond::kNone});
    return *this;
}

FieldBinder &FieldBinder::BindRange(DecodeRangeBox *range, const SettingsField &from, const SettingsField &to,
                                    bool orFirst)
{
    m_bindings.push_back({Kind::kRange, range, &from, &to, 0, orFirst, Beyond::kNone});
    return *this;
}

FieldBinder &FieldBinder::StoreFromZero(uint8_t word)
{
    m_fromZero.push_back(word);
    return *this;
}

uint32_t FieldBinder::CheckValue(const QAbstractButton *box, bool inverted)
{
    // Comparing the two flags undoes ShowCheck: a checked box gives 1, a checked inverted box
    // gives 0.
    return box->isChecked() != inverted ? 1u : 0u;
}

void FieldBinder::ShowCheck(QAbstractButton *box, uint32_t value, bool inverted)
{
    box->setChecked((value != 0) != inverted);
}

void FieldBinder::ShowCombo(QComboBox *combo, int index, Beyond beyond)
{
    // With four items, index 7 becomes 0 for kFirst and 3 for kLast. On an empty list kLast yields
    // -1, which Qt takes as no selection.
    if (beyond != Beyond::kNone && (index < 0 || index >= combo->count()))
        index = beyond == Beyond::kFirst ? 0 : combo->count() - 1;
    combo->setCurrentIndex(index);
}

void FieldBinder::Load(const _PLUGINCFG *cfg) const
{
    for (const Binding &b : m_bindings) {
        const uint32_t value = b.field->Get(cfg);
        switch (b.kind) {
        case Kind::kCheck:
            // The casts in this switch are unchecked; they hold because each Bind call pairs its
            // kind with the matching control type.
            ShowCheck(static_cast<QAbstractButton *>(b.control), value, b.option);
            break;
        case Kind::kCombo:
            // A stored 5 with offset 2 selects item 3, and Store adds the 2 back. A stored 1 gives
            // -1, which beyond then settles.
            ShowCombo(static_cast<QComboBox *>(b.control), int(value) - b.offset, b.beyond);
            break;
        case Kind::kSpin:
            // The offset's sign is the reverse of the list's: a stored 3 with offset 1 shows 4,
            // and Store takes the 1 off again. QSpinBox clamps to its range, so a value outside it
            // is stored back changed.
            static_cast<QSpinBox *>(b.control)->setValue(int(value) + b.offset);
            break;
        case Kind::kRange: {
            auto *range = static_cast<DecodeRangeBox *>(b.control);
            if (b.option)
                range->SetIndexesOrFirst(value, b.second->Get(cfg));
            else
                range->SetIndexes(value, b.second->Get(cfg));
            break;
        }
        }
    }
}

void FieldBinder::Store(_PLUGINCFG *cfg) const
{
    // The clearing has to come before the bindings, or it would wipe fields just packed into the
    // same word.
    for (uint8_t word : m_fromZero) {
        // A marker for the separate wDecoderFlags member, not an index into dwSettings.
        if (word == kDecoderFlagsWord)
            cfg->wDecoderFlags = 0;
        else
            cfg->dwSettings[word] = 0;
    }
    for (const Binding &b : m_bindings) {
        uint32_t value = 0;
        switch (b.kind) {
        case Kind::kCheck:
            value = CheckValue(static_cast<const QAbstractButton *>(b.control), b.option);
            break;
        case Kind::kCombo:
            value = uint32_t(static_cast<const QComboBox *>(b.control)->currentIndex() + b.offset);
            break;
        case Kind::kSpin:
            value = uint32_t(static_cast<const QSpinBox *>(b.control)->value() - b.offset);
            break;
        case Kind::kRange:
            // The start index goes out through the common Set after the switch; the end index has
            // a field of its own and is written here.
            value = static_cast<const DecodeRangeBox *>(b.control)->FromIndex();
            b.second->Set(cfg, static_cast<const DecodeRangeBox *>(b.control)->ToIndex());
            break;
        }
        b.field->Set(cfg, value);
    }
}
