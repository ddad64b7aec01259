/*
 * Asks the window system for the modifiers at the moment of the call, where
 * QGuiApplication::keyboardModifiers would give the state as of the last event received; callers
 * get the object through a replaceable slot.
 */
#include "core/seams/KeyboardModifiers.h"

#include "core/seams/SeamSlot.h"

#include <QGuiApplication>

KeyboardModifiers::~KeyboardModifiers() = default;

namespace {

class RealKeyboardModifiers final : public KeyboardModifiers
{
public:
    Qt::KeyboardModifiers held() override { return QGuiApplication::queryKeyboardModifiers(); }
};

RealKeyboardModifiers g_real;
SeamSlot<KeyboardModifiers> g_slot(g_real);

} // namespace

KeyboardModifiers &keyboardModifiers() { return g_slot.get(); }

void setKeyboardModifiers(KeyboardModifiers *modifiers) { g_slot.install(modifiers); }
