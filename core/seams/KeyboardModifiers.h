#pragma once
// The keyboard modifiers held down at this moment, as the programs ask for them when a key
// changes what an action does (the Control key of a diagnostic dump). Tests install their own.

#include <Qt>

class KeyboardModifiers
{
public:
    virtual ~KeyboardModifiers();
    // The modifiers held now (QGuiApplication::queryKeyboardModifiers).
    virtual Qt::KeyboardModifiers held() = 0;
};

// The implementation in force: the real one unless a test installed its own.
KeyboardModifiers &keyboardModifiers();

// Installs an implementation (not owned); nullptr restores the real one.
void setKeyboardModifiers(KeyboardModifiers *modifiers);
