#pragma once
// What both kinds of protocol page share: a change tracker that notices any edit of the page's
// controls, and a reset of the controls before a page fills them. Controls are recognised by
// their exact class name, so a subclass (a special entry field) is left to its page.

#include <QWidget>

class cCommonWidgetChange : public QWidget
{
    Q_OBJECT
public:
    cCommonWidgetChange();

    // Connects the edit signals of every QLineEdit, QRadioButton, QComboBox, QCheckBox, QSpinBox
    // and QGroupBox below root to On_WidgetChange; radio buttons take the page's font.
    void WatchChildWidgets(QWidget *root);
    // Clears line edits, puts combo boxes to index 0, unchecks check boxes and group boxes;
    // radio buttons and spin boxes stay as they are.
    void ClearChildWidgets(QWidget *root);

    uint8_t m_u8Changed = 0;
    uint8_t m_u8Changed2 = 0;

public slots:
    void On_WidgetChange();

protected:
    QWidget *m_pRoot = nullptr;
};
