#pragma once
// One clickable entry of the start page's recent files: an icon for the kind of window the file
// holds, the file's name in green and its shortened path below.

#include <QString>
#include <QWidget>

class QLabel;

class RecentFileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RecentFileWidget(const QString &path, QWidget *parent = nullptr);

    // Shows path as a file of window type (1 logic analyser, 2 protocol analyser, else unknown).
    void setFile(const QString &path, int windowType);

    QString filePath() const { return m_strPath; }
    int windowType() const { return m_iType; }
    QLabel *nameLabel() const { return m_pName; }
    QLabel *pathLabel() const { return m_pPath; }
    QLabel *iconLabel() const { return m_pIcon; }

    // The last component of a path, whichever separator it uses.
    static QString fileNameOf(const QString &path);

signals:
    void sig_ClickedFile(QString strFileName);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_pIcon;
    QLabel *m_pName;
    QLabel *m_pPath;
    QString m_strPath;
    int m_iType = 0;
};
