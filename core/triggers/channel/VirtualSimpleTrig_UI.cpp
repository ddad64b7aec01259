#include "core/triggers/channel/VirtualSimpleTrig_UI.h"

VirtualSimpleTrig_UI::VirtualSimpleTrig_UI(QWidget *parent)
    : QDialog(parent)
{
}

VirtualSimpleTrig_UI::~VirtualSimpleTrig_UI() = default;

void VirtualSimpleTrig_UI::ReservedOperation() {}
