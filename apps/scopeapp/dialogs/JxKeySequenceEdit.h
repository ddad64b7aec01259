#pragma once
// A key-sequence editor that holds one key combination: each key press replaces the whole
// sequence and ends the edit at once; Escape and Backspace change nothing, Return and Enter end
// the edit without a change.

#include <QKeySequenceEdit>

class QLineEdit;

class JxKeySequenceEdit : public QKeySequenceEdit
{
    Q_OBJECT
public:
    explicit JxKeySequenceEdit(QWidget *parent = nullptr);
    // Qt's inner line edit ("qt_keysequenceedit_lineedit"), which shows the keys.
    QLineEdit *lineEdit() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
