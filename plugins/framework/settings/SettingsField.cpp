/*
 * Writes the table's defaults into the settings block, passing over fields whose options exclude
 * them.
 */
#include "plugins/framework/settings/SettingsField.h"

void WriteFieldDefaults(_PLUGINCFG *cfg, FieldTable table)
{
    for (const SettingsField &field : table)
        if (!field.Has(SettingsField::kNotDefaulted) && !field.Has(SettingsField::kOtherReading))
            field.Set(cfg, field.Default());
}
