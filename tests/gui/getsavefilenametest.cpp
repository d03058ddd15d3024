// The one save dialog of the exports: Qt's own dialog, answered by a file
// name; cancelling, or the window closing while it is up, gives no file.
#include "gui/getsavefilename.h"

#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/client/clienttest.h"
#include "support/modaldialoghelper.h"

namespace {

class GetSaveFileNameTest : public ClientTest
{
protected:
    QString ask()
    {
        return GetSaveFileName(m_window, QStringLiteral("Export"), m_folder.path(),
                               QStringLiteral("PDF files (*.pdf)"));
    }

    QTemporaryDir m_folder;
    QPointer<QMainWindow> m_window = new QMainWindow;
    ModalDialogHelper m_helper;
};

TEST_F(GetSaveFileNameTest, AnswersWithTheFileNameTypedInQtsOwnDialog)
{
    const QString file = QDir(m_folder.path()).filePath(QStringLiteral("report.pdf"));
    bool nonNative = false;
    QString title;
    m_helper
        .run([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(nullptr, dialog);
            nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
            title = dialog->windowTitle();
            EXPECT_EQ(QFileDialog::AcceptSave, dialog->acceptMode());
        })
        .chooseFile(file);
    EXPECT_EQ(file, ask());
    EXPECT_TRUE(m_helper.waitUntilDone());
    EXPECT_TRUE(nonNative);
    EXPECT_EQ(QStringLiteral("Export"), title);
    delete m_window;
}

TEST_F(GetSaveFileNameTest, CancellingGivesNoFile)
{
    m_helper.pressButton(QDialogButtonBox::Cancel);
    EXPECT_TRUE(ask().isEmpty());
    EXPECT_TRUE(m_helper.waitUntilDone());
    delete m_window;
}

// The window goes (a key session running out) while the user looks for a
// file: the dialog goes with it, once, and no file is chosen.
TEST_F(GetSaveFileNameTest, AWindowThatClosesUnderTheDialogGivesNoFile)
{
    m_helper.run([this](QWidget *) { m_window->deleteLater(); }, QStringLiteral("delete the window"));
    EXPECT_TRUE(ask().isEmpty());
    EXPECT_TRUE(m_helper.waitUntilDone());
    EXPECT_TRUE(m_window.isNull());
}

} // namespace
