#pragma once
// Keeps a boolean flag raised for a scope and puts its old value back at the end: widget code
// arms one around its own updates of controls so that its change handlers stay quiet.

class FlagGuard
{
public:
    FlagGuard() = default;
    explicit FlagGuard(bool &flag) { Arm(flag); }
    ~FlagGuard() { Release(); }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

    // Saves the flag and raises it (a guard already armed restores its first flag first).
    void Arm(bool &flag)
    {
        Release();
        m_pFlag = &flag;
        m_fSaved = flag;
        flag = true;
    }

private:
    void Release()
    {
        if (m_pFlag)
            *m_pFlag = m_fSaved;
        m_pFlag = nullptr;
    }

    bool *m_pFlag = nullptr;
    bool m_fSaved = false;
};
