#pragma once
// The editor of a timer's delay, in ns, us, ms or seconds, with the shortest delay and the step
// that the trigger clock of the record's sample rate allows. The delay reaches its timer when
// the user finishes an edit, changes the unit, or the timer encodes.

#include <QWidget>

#include <cstdint>
#include <memory>

class cTimerObj;
namespace Ui {
class cTimerObjDlg;
}

class cTimerObjDlg : public QWidget
{
    Q_OBJECT

public:
    enum Unit : int32_t
    {
        kNs = 0,
        kUs = 1,
        kMs = 2,
        kS = 3,
    };

    cTimerObjDlg(cTimerObj *timer, QWidget *parent = nullptr);
    ~cTimerObjDlg() override;

    // The largest unit in which v is at least 1 with at most one decimal (ns for 0).
    static int32_t BestTimeUnit(uint64_t v);
    // "ns", "us", "ms", "S".
    static QString UnitName(int32_t unit);
    // v in the unit with 3 decimals per step above ns ("1.500" us, "2.000000000" S), exact.
    static QString ValueText(uint64_t v, int32_t unit);
    // A text in the unit as nanoseconds, the fraction of a nanosecond dropped. ns takes whole
    // numbers only (else 0); the other units any number. Negative texts and texts that are not
    // numbers give 0, values beyond 64 bits the largest one.
    static uint64_t ParseText(const QString &text, int32_t unit);

    void ShowValue();
    uint64_t ParseValue() const;
    // 5 ns again; the timer keeps its value until the next store.
    void ResetValue();
    // The timer's value, in its best unit (5 ns when it has none), and the minimum and step of
    // its tick period.
    void LoadValue();

    int32_t CurrentUnit() const { return m_iUnit; }
    uint64_t Value() const { return m_u64Value; }

public slots:
    void OnBnClickedOk();
    void onTimeUnitClicked();
    void on_edTime_editingFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowLimits();

    cTimerObj *m_pTimer;          // the owning timer
    int32_t m_iUnit = kNs;
    uint64_t m_u64Value = 0;      // ns
    double m_dbTickPeriod = 5.0;  // ns per tick, from the timer at LoadValue
    std::unique_ptr<Ui::cTimerObjDlg> m_pForm;
};
