#pragma once
// The hidden way into the advanced trigger settings: Ctrl + right press on the About box's
// logo opens AdvTrigSetting, while the toolbar that opened the About box serves a
// logic-analyser window. The About box installs the filter on its logo label.

#include <QObject>

class QWidget;

// What the filter asks of the About box's parent: the analyser toolbar implements it.
class ToolbarArrangement
{
public:
    virtual ~ToolbarArrangement() = default;
    // True while the toolbar is arranged for a protocol-analyser window.
    virtual bool IsProtocolAnalyserArrangement() const = 0;
};

class AdvTrigOpenFilter : public QObject
{
    Q_OBJECT

public:
    // aboutBox: the dialog that owns the logo and becomes the settings dialog's parent.
    AdvTrigOpenFilter(QWidget *aboutBox, QObject *logo);

    // The number of times the filter opened the settings dialog.
    int OpenCount() const { return m_iOpened; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ServesLogicAnalyser() const;

    QWidget *m_pAboutBox;
    QObject *m_pLogo;
    int m_iOpened = 0;
};
