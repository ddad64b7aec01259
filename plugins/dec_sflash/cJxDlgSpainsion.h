#pragma once
// The Latency Codes dialog of parts that set their read latency by a latency code and a
// performance mode: decoder word 3 bit 0 (EHP) and bits 1-2 (the code) of a copy of the block.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QRadioButton;

class cJxDlgSpainsion : public QDialog
{
    Q_OBJECT
public:
    // word3: the copy's decoder word 3; OK leaves the choice in Word3(), Cancel leaves it as given.
    explicit cJxDlgSpainsion(uint32_t word3, QWidget *parent = nullptr);

    uint32_t Word3() const { return m_word3; }
    QRadioButton *HighPerformance() const { return m_hp; }
    QRadioButton *Enhanced() const { return m_ehp; }
    QComboBox *LatencyCodes() const { return m_codes; }

public slots:
    void accept() override;

private:
    uint32_t m_word3;
    QRadioButton *m_hp;
    QRadioButton *m_ehp;
    QComboBox *m_codes;
};
