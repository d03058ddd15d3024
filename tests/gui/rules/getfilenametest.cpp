// The file dialogs of the client, to save to and to open: Qt's own dialog,
// answered by a file name; cancelling, or the window closing while it is up,
// gives no file.
#include "gui/rules/getfilename.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/client/clienttest.h"
#include "support/modaldialoghelper.h"

namespace {

using Ask = QString (*)(QWidget *, const QString &, const QString &, const QString &);

const struct Kind
{
    const char *name;
    Ask ask;
    QFileDialog::AcceptMode mode;
} kinds[] = {
    {"save", &GetSaveFileName, QFileDialog::AcceptSave},
    {"open", &GetOpenFileName, QFileDialog::AcceptOpen},
};

class GetFileNameTest : public ClientTest
{
protected:
    QString ask(const Kind &kind, QWidget *window)
    {
        return kind.ask(window, QStringLiteral("Export"), m_folder.path(),
                        QStringLiteral("PDF files (*.pdf)"));
    }

    QTemporaryDir m_folder;
};

TEST_F(GetFileNameTest, AnswersWithTheFileNameTypedInQtsOwnDialog)
{
    const QString file = QDir(m_folder.path()).filePath(QStringLiteral("report.pdf"));
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QFile::remove(file);
        // Only an existing file can be opened.
        if (kind.mode == QFileDialog::AcceptOpen) {
            QFile existing(file);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        }
        QMainWindow window;
        ModalDialogHelper helper;
        bool nonNative = false;
        QString title;
        helper
            .run([&](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                ASSERT_NE(nullptr, dialog);
                nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
                title = dialog->windowTitle();
                EXPECT_EQ(kind.mode, dialog->acceptMode());
            })
            .chooseFile(file);
        EXPECT_EQ(file, ask(kind, &window));
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_TRUE(nonNative);
        EXPECT_EQ(QStringLiteral("Export"), title);
    }
}

TEST_F(GetFileNameTest, CancellingGivesNoFile)
{
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QMainWindow window;
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Cancel);
        EXPECT_TRUE(ask(kind, &window).isEmpty());
        EXPECT_TRUE(helper.waitUntilDone());
    }
}

// The window goes (a key session running out) while the user looks for a
// file: the dialog goes with it, once, and no file is chosen.
TEST_F(GetFileNameTest, AWindowThatClosesUnderTheDialogGivesNoFile)
{
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QPointer<QMainWindow> window = new QMainWindow;
        ModalDialogHelper helper;
        helper.run([&window](QWidget *) { window->deleteLater(); }, QStringLiteral("delete the window"));
        EXPECT_TRUE(ask(kind, window).isEmpty());
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_TRUE(window.isNull());
    }
}

} // namespace
