#pragma once
// The editor of a counter's loop count (1 to 32767). The count reaches its counter only when
// the counter encodes (StoreValue); the spin box alone changes nothing.

#include <QWidget>

#include <cstdint>
#include <memory>

class cCounterObj;
namespace Ui {
class cCnterObjDlg;
}

class cCnterObjDlg : public QWidget
{
    Q_OBJECT

public:
    cCnterObjDlg(cCounterObj *counter, QWidget *parent = nullptr);
    ~cCnterObjDlg() override;

    // The spin box minus one into the counter (0 at least); marks the counter as set.
    void StoreValue();
    // Shows 1 again; the counter keeps its count until the next store.
    void ResetValue();
    // Shows the counter's count + 1.
    void LoadValue();

    int32_t Value() const { return m_iValue; }

protected:
    void changeEvent(QEvent *event) override;

private:
    cCounterObj *m_pCounter; // the owning counter
    int32_t m_iValue = 0;    // last stored or loaded count, loops minus one
    std::unique_ptr<Ui::cCnterObjDlg> m_pForm;
};
