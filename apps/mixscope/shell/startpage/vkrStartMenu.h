#pragma once
// The start page the main window shows while no analyser window is open: four large buttons
// (add a protocol-analyser or logic-analyser window, open a file, load the last setting) and the
// system's recent files, each labelled with the kind of window its file holds. The page only
// emits signals; the main window acts on them (StartPageLink ties it to the main window).

#include <QStringList>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class RecentFileWidget;

class vkrStartMenu : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShownEntries = 20;

    explicit vkrStartMenu(QWidget *parent = nullptr);

    // Shows the first 20 files of the list and hides the other entries.
    void setRecentFiles(const QStringList &files);
    // Shrinks the page once the screen is too low for it; a shrunk page stays shrunk.
    void adjustToScreen();

    QStringList recentFiles() const { return m_recent; }
    RecentFileWidget *entry(int i) const { return m_entries[size_t(i)]; }
    bool isShrunk() const { return m_fShrunk; }

signals:
    void sig_AddPA();
    void sig_AddLA();
    void sig_OpenFile(QString strFileName);
    void sig_SelectFile();
    void sig_ResumeLast();
    void sig_UpdateRecentList(QStringList strFileList);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_FileClicked(QString strFileName);
    void on_AddLaClicked(bool fChecked);
    void on_AddPaClicked(bool fChecked);
    void on_OpenFileClicked(bool fChecked);
    void on_ResumeLastClicked();

private:
    void buildForm();
    void retranslate();

    QVBoxLayout *vlMain = nullptr;
    QVBoxLayout *vlMainBtn = nullptr;
    QToolButton *bnAddPA = nullptr;
    QToolButton *bnAddLA = nullptr;
    QFrame *line = nullptr;
    QToolButton *bnOpenFile = nullptr;
    QToolButton *bnResumeLast = nullptr;
    QWidget *wdGap = nullptr;
    QLabel *label = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *VBoxLayout_ScrollArea = nullptr;

    std::array<RecentFileWidget *, kShownEntries> m_entries{};
    QStringList m_recent;
    bool m_fShrunk = false;
};
