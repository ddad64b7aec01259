// The export wizard's pages driven with QTest: model rows and their clocks, the idle and
// convert options by the clock, the browse and finish paths through the modal seam, the answers.
#include "apps/mixscope/files/pattern/PGVExpWizard.h"
#include "core/format/TimeFormat.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Wizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recent-path list lives in the documents folder: keep it in a temporary home.
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toLocal8Bit());
        m_cursors.i64Position[19] = 7000; // T
        m_cursors.i64Position[0] = 1000;  // A
        m_cursors.i64Position[1] = 2000;  // B
    }
    void TearDown() override { qputenv("HOME", m_home); }
    QStringList Items(QComboBox *box) const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    QTemporaryDir m_dir;
    QByteArray m_home;
    CURSOR_INFO m_cursors;
};

TEST_F(Wizard, DefaultsAndClocksByModel)
{
    PGVExpWizard at250(250000000, &m_cursors);
    EXPECT_EQ(at250.windowTitle(), "DG/PG File Export Setting Wizard");
    EXPECT_EQ(at250.cbModel->currentIndex(), 2);
    EXPECT_EQ(at250.cbWorkFreq->currentText(), "200MHz"); // 250 MHz is above the model's clock
    EXPECT_EQ(at250.lbModelInfo->text(), "Max. Operating Clock: 200MHz\nMemory Depth: 512k");
    EXPECT_EQ(at250.cbRangeEnd->currentText(), "Device Limitation");
    EXPECT_TRUE(at250.ckRepeat->isChecked());
    EXPECT_TRUE(at250.raUseIdleCmp->isChecked());
    EXPECT_EQ(at250.spIdleConv->value(), 10);
    EXPECT_EQ(at250.bnNext->text(), "Next >");
    EXPECT_FALSE(at250.bnPrevious->isEnabled());
    PGVExpWizard at100(100000000, &m_cursors);
    EXPECT_EQ(at100.cbWorkFreq->currentText(), "100MHz");
    // Equal to the sample rate: no convert method to choose, no information line.
    EXPECT_FALSE(at100.raSlowerSig->isEnabled());
    EXPECT_TRUE(at100.raRealSample->isChecked());
    EXPECT_TRUE(at100.lbConvertInfo->isHidden());

    at250.cbModel->setCurrentIndex(5);
    EXPECT_EQ(at250.cbWorkFreq->itemText(0), "2.4GHz");
    EXPECT_EQ(at250.cbWorkFreq->currentText(), "250MHz"); // the sample rate, now within the model's clock
    EXPECT_FALSE(Items(at250.cbWorkFreq).contains("4.8GHz"));
    EXPECT_FALSE(Items(at250.cbWorkFreq).contains("4GHz"));
    // Above 300 MHz only the conventional format.
    at250.cbWorkFreq->setCurrentIndex(0);
    EXPECT_TRUE(at250.raNoIdleCmp->isChecked());
    EXPECT_FALSE(at250.raTimestamp->isEnabled());
    EXPECT_EQ(at250.idleThreshold(), -1);
    at250.cbWorkFreq->setCurrentIndex(at250.cbWorkFreq->findText("100MHz"));
    EXPECT_TRUE(at250.raTimestamp->isEnabled());
    EXPECT_FALSE(at250.lbConvertInfo->isHidden());
    EXPECT_EQ(at250.lbConvertInfo->text(),
              "Signals smaller than " + FormatTimeValue(10000, 3, false) + " might be lost during the convertion!");
    QTest::mouseClick(at250.raSlowerSig, Qt::LeftButton);
    EXPECT_EQ(at250.lbConvertInfo->text(), "Convert ratio:    1/2 speed to origin signals");
    EXPECT_TRUE(at250.isSlowerSpeed());

    // A data-generator row: the timestamped format, no loop option; back to a pattern row: loop.
    at250.cbModel->setCurrentIndex(6);
    at250.cbWorkFreq->setCurrentIndex(at250.cbWorkFreq->findText("100MHz"));
    EXPECT_TRUE(at250.raTimestamp->isChecked());
    EXPECT_TRUE(at250.raUseIdleCmp->isHidden());
    EXPECT_EQ(at250.idleThreshold(), 10); // the spin value, also for the timestamped format
    EXPECT_TRUE(at250.isWaveformFormat());
    at250.cbModel->setCurrentIndex(7);
    EXPECT_FALSE(at250.lbCmdResource->isHidden());
    EXPECT_EQ(at250.raUseIdleCmp->text(), "Convert to Hold Command when idle time >=");
    EXPECT_EQ(at250.modelChannels(), 8);
    EXPECT_EQ(at250.lbModelInfo->text(), "Max. Operating Clock: 100MHz\nMemory Depth: 512k");
    at250.cbModel->setCurrentIndex(1);
    EXPECT_TRUE(at250.raUseIdleCmp->isChecked());
    EXPECT_TRUE(at250.raTimestamp->isHidden());
    EXPECT_TRUE(at250.lbCmdResource->isHidden());
}

TEST_F(Wizard, PagesBrowseFinishAndAnswers)
{
    ScriptedModalDialogs modal;
    PGVExpWizard w(200000000, &m_cursors);
    w.show();
    modal.chooseNext(m_dir.filePath("out.pgv"));
    QTest::mouseClick(w.bnBrowse, Qt::LeftButton);
    EXPECT_EQ(w.fileName(), m_dir.filePath("out.pgv.PGV"));
    w.cbFileDir->setEditText(QString());
    QTest::mouseClick(w.bnNext, Qt::LeftButton);
    EXPECT_EQ(w.stackedWidget->currentIndex(), 1);
    EXPECT_EQ(w.bnNext->text(), "Finish");
    EXPECT_EQ(w.bnPrevious->text(), "< Previous");
    EXPECT_TRUE(w.bnPrevious->isEnabled());
    QTest::mouseClick(w.bnNext, Qt::LeftButton); // empty path: the warning, and the wizard stays
    ASSERT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(modal.shown()[0].title, "Error");
    EXPECT_EQ(modal.shown()[0].text, "File directory is empty!");
    EXPECT_EQ(w.result(), 0);
    QTest::mouseClick(w.bnPrevious, Qt::LeftButton);
    EXPECT_EQ(w.stackedWidget->currentIndex(), 0);
    w.cbRangeStart->setCurrentIndex(2); // cursor A
    w.cbRangeEnd->setCurrentIndex(1);   // cursor T
    w.cbFileDir->setEditText(m_dir.filePath("x.PGV"));
    QTest::mouseClick(w.bnNext, Qt::LeftButton);
    QTest::mouseClick(w.bnNext, Qt::LeftButton);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(w.rangeStart(), 1000u);
    EXPECT_EQ(w.rangeEnd(), 7000u);
    EXPECT_EQ(w.deviceLimit(), 0);
    EXPECT_EQ(w.workFrequency(), 200000000);
    EXPECT_TRUE(w.isRepeat());
    EXPECT_FALSE(w.isVectorFormat());
    // The path heads the recent list of the next wizard.
    PGVExpWizard next(200000000, &m_cursors);
    EXPECT_EQ(next.fileName(), m_dir.filePath("x.PGV"));
    EXPECT_EQ(next.rangeEnd(), ~0ull);
    EXPECT_EQ(next.deviceLimit(), 512000);
    const QString grab = qEnvironmentVariable("JX_GRAB_DIR");
    if (!grab.isEmpty()) {
        w.grab().save(grab + "/PGVExpWizard_page2.png");
        QTest::mouseClick(w.bnPrevious, Qt::LeftButton);
        w.grab().save(grab + "/PGVExpWizard_page1.png");
    }
}

} // namespace
