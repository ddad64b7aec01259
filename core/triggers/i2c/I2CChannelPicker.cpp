/*
 * Makes the spin boxes for choosing channels: the registered factory's widget if it returns one,
 * otherwise a plain QSpinBox owned by the parent.
 */
#include "core/triggers/i2c/I2CChannelPicker.h"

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
    if (factory())
        if (QSpinBox *picker = factory()(parent))
            return picker;
    return new QSpinBox(parent);
}
