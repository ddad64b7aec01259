#pragma once
// The painted name plate at the left end of a waveform row: the row's name, its decoder's name
// below, coloured by row kind and selection, with an expand arrow, a settings button and a red
// mark. The waveform view owns it: it writes the state members, asks for a repaint and handles
// the mouse through the two hit tests; the label itself reacts to nothing.

#include <QString>
#include <QWidget>

class QVBoxLayout;

class ChannelLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelLabel(QWidget *parent = nullptr);

    void SetTexts(const QString &label, const QString &decode);

    // In label coordinates.
    bool IsOnExpandArrow(const QPoint &point) const;
    bool IsOnSettingButton(const QPoint &point) const;

    // The settings button's side: the height less 4, at least 10, at most 15.
    int SettingButtonSide() const;

    QString m_strLabel;
    QString m_strDecode;
    bool m_fSelected = false;
    int m_iType = 0;               // the row's label kind (CHINFO kinds)
    bool m_fExpandable = false;
    bool m_fExpanded = false;
    bool m_fMarked = false;
    bool m_fShowSettingBtn = false; // kinds 1 and 2 only

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasSettingButton() const;
    QRect ExpandArrowRect() const;

    QVBoxLayout *verticalLayout = nullptr;
};
