/*
 * Keeps the program's picker factory in a function-local static, constructed on first use, and
 * makes each channel spin box from it.
 */
#include "core/triggers/protocol/i2c/I2CChannelPicker.h"

#include "core/triggers/clause/dialog/ClauseDialogParts.h"

namespace {

TrigChannelPickerFactory &factory()
{
    static TrigChannelPickerFactory stored;
    return stored;
}

} // namespace

void SetTrigChannelPickerFactory(TrigChannelPickerFactory made)
{
    factory() = std::move(made);
}

QSpinBox *CreateTrigChannelPicker(QWidget *parent)
{
    return jx::triggers::MakeChannelPicker(factory(), parent);
}
