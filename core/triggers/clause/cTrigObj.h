#pragma once
// The base of every trigger object of a clause trigger: a protocol event condition (objects
// 0-7), a counter (8, 9) or a timer (10, 11). An object sits in at most one state and owns the
// editor widget the clause dialog shows for it.

#include "common/triggers/ClauseTrigRecord.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class cTrigObj : public QObject
{
    Q_OBJECT

public:
    enum Kind : int32_t
    {
        kEvent = 0,
        kCounter = 2,
        kTimer = 3,
    };

    cTrigObj(int32_t number, int32_t state, int32_t kind, QObject *parent = nullptr);
    // Hides, then deletes the editor.
    ~cTrigObj() override;

    // The derived families rely on this order of the operations.
    virtual bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) = 0;
    virtual void ShowEditor();
    virtual void HideEditor();
    virtual void Reset();
    virtual void UpdateEditor();

    QWidget *Editor() const { return m_pEditor.data(); }

    int32_t m_iNumber;        // object number, the bit it sets in its state's mask
    int32_t m_iState;         // state the object sits in; -1 none
    // Owned. Guarded, because the dialog may reparent it into a page that it deletes first.
    QPointer<QWidget> m_pEditor;
    bool m_fValueSet = false; // the editor has stored a value
    bool m_fEditorShown = false;
    int32_t m_iKind;          // Kind

signals:
    void sig_EditValueErr(QObject *pEdit, bool fErr);

public slots:
    void on_EditValueErr(QObject *pEdit, bool fErr);
};
