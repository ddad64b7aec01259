#pragma once
// The calibration's stop flag as the hardware library takes it: a plain bool that the library
// polls with an atomic load from the calibrating thread. The host writes it only with atomic
// stores here, so every access to the word is atomic on both sides.

class HwStopFlag
{
public:
    void set(bool value) { __atomic_store_n(&m_value, value, __ATOMIC_RELEASE); }
    bool get() const { return __atomic_load_n(&m_value, __ATOMIC_ACQUIRE); }
    // For the library's calibration calls only: it reads the word and never writes it.
    bool *word() { return &m_value; }

private:
    bool m_value = false;
};
