#pragma once
// The two composite editors of the options list: a slider with its value label, and a folder
// label with a browse button.

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

class vkrEnvSlider : public QWidget
{
    Q_OBJECT
public:
    explicit vkrEnvSlider(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    QLabel *label() const { return m_label; }

public slots:
    // Below 0 the label reads "Default", else the number.
    void UpdateSliderValue(int value);

private:
    QSlider *m_slider;
    QLabel *m_label;
};

class vkrEnvDirSelector : public QWidget
{
    Q_OBJECT
public:
    explicit vkrEnvDirSelector(QWidget *parent = nullptr);

    void SetPath(const QString &path);
    QString Path() const;
    QToolButton *browseButton() const { return m_button; }

public slots:
    // The working-directory dialog, started at the current text; a chosen folder replaces it.
    void onBrowseDir();

private:
    QLabel *m_label;
    QToolButton *m_button;
};
