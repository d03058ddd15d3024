// The picture directories dialog as a user drives it: add through the
// directory picker, rename by typing, remove; each path is kept once, a name
// that is not a directory is refused, and a choice of several entries or none
// does nothing.
#include "gui/text/picturedirectoriesdialog.h"

#include <QDir>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/modaldialoghelper.h"

namespace {

// Drives the dialog through its own list and buttons and compares the list's texts with what
// should be left. The test framework builds a new fixture for each test, so every test begins with
// an empty list and a fresh temporary root holding three real directories. Where a press opens a
// modal dialog, the answers are queued on a ModalDialogHelper beforehand, because the click does
// not return while that dialog runs; waitUntilDone then confirms that the answers were used.
class PictureDirectoriesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here or in the loop keeps the test body from running without its
        // directories.
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"one", "two", "three"})
            ASSERT_TRUE(QDir(m_root.path()).mkdir(QString::fromLatin1(name)));
    }

    // Only builds the path and creates nothing, so a name not made in SetUp stays missing on disk.
    QString path(const char *name) const { return m_root.filePath(QString::fromLatin1(name)); }

    QListWidget *list() const { return m_dialog.getDirectoryListWidget(); }

    // Texts come in row order, so comparing them checks positions as well as content.
    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }

    // Puts items straight into the widget, past the Add button and its picker.
    void fill(const QStringList &paths)
    {
        for (const QString &p : paths)
            list()->addItem(p);
    }

    // Makes the selection exactly these rows. Each row must exist, since item() gives null outside
    // the list.
    void select(const QList<int> &rows)
    {
        list()->clearSelection();
        for (int row : rows)
            list()->item(row)->setSelected(true);
    }

    void press(const QString &text)
    {
        for (QPushButton *button : m_dialog.findChildren<QPushButton *>())
            if (button->text() == text) {
                // The click runs the dialog's slots before it returns, so the caller can check the
                // list right away.
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // The action keeps its own copy of the text, as it runs later, during the press. The cast is
    // unchecked, so it may only be queued where the open modal is a QInputDialog.
    static ModalDialogHelper::Action typeInto(const QString &text)
    {
        return [text](QWidget *modal) { static_cast<QInputDialog *>(modal)->setTextValue(text); };
    }

    QTemporaryDir m_root;
    PictureDirectoriesDialog m_dialog{nullptr};
};

TEST_F(PictureDirectoriesDialogTest, ShowsItsTitleAndButtonsAndStartsEmpty)
{
    EXPECT_EQ(QStringLiteral("Picture Directories"), m_dialog.windowTitle());
    QStringList texts;
    for (QPushButton *button : m_dialog.findChildren<QPushButton *>())
        texts << button->text();
    EXPECT_EQ((QStringList{QStringLiteral("Add..."), QStringLiteral("Edit..."), QStringLiteral("Remove"),
                           QStringLiteral("OK"), QStringLiteral("Cancel")}),
              texts);
    EXPECT_EQ(0, list()->count());
}

TEST_F(PictureDirectoriesDialogTest, AddAppendsAChosenDirectoryOnce)
{
    fill({path("one")});
    ModalDialogHelper helper;
    helper.chooseFile(path("two"));
    press(QStringLiteral("Add..."));
    EXPECT_TRUE(helper.waitUntilDone());
    // Must be fatal, as the next line indexes the first entry.
    ASSERT_EQ(1, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Select Picture Directory"), helper.seen()[0].title);
    EXPECT_EQ((QStringList{path("one"), path("two")}), entries());

    // Choosing a path already listed neither adds a second row nor moves the first.
    helper.chooseFile(path("one"));
    press(QStringLiteral("Add..."));
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ((QStringList{path("one"), path("two")}), entries());

    helper.pressButton(QDialogButtonBox::Cancel);
    press(QStringLiteral("Add..."));
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ((QStringList{path("one"), path("two")}), entries());
}

TEST_F(PictureDirectoriesDialogTest, EditRenamesToAnExistingDirectoryOnly)
{
    fill({path("one"), path("two")});
    const QString missing = path("missing");
    // The cases share one list and run in order: the first turns row 0 from "one" into "three",
    // and the later ones start from there. That is why "the same text" types "three", and why
    // every expected list is the same.
    const struct
    {
        const char *what;
        QString typed;
        bool warned;
        QStringList after;
    } cases[] = {
        {"another directory", path("three"), false, {path("three"), path("two")}},
        {"a path that is no directory", missing, true, {path("three"), path("two")}},
        {"the same text", path("three"), false, {path("three"), path("two")}},
        {"an empty text", QString(), false, {path("three"), path("two")}},
        // Two entries may not end up with one path.
        {"the path of the other entry", path("two"), false, {path("three"), path("two")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        select({0});
        QString preset;
        ModalDialogHelper helper;
        // Each step leaves an entry in seen(), even on the same dialog: reading, typing and
        // pressing OK make 3, and dismissing the warning makes 4.
        helper.run([&preset](QWidget *modal) { preset = static_cast<QInputDialog *>(modal)->textValue(); })
            .run(typeInto(c.typed))
            .pressButton(QDialogButtonBox::Ok);
        if (c.warned)
            helper.pressButton(QDialogButtonBox::Ok);
        press(QStringLiteral("Edit..."));
        EXPECT_TRUE(helper.waitUntilDone());
        // After a refusal, row 0 must still hold the text the input box opened with, which also
        // shows that the box is preset with the current entry.
        EXPECT_EQ(list()->item(0)->text(), c.warned ? preset : c.after.front());
        EXPECT_EQ(QStringLiteral("Edit Directory Name"), helper.seen().front().title);
        if (c.warned) {
            ASSERT_EQ(4, helper.seen().size());
            EXPECT_EQ(QStringLiteral("Warning"), helper.seen().back().title);
            EXPECT_EQ(
                QStringLiteral("You have entered the name of a directory that does not currently exist."),
                helper.seen().back().text);
        } else {
            EXPECT_EQ(3, helper.seen().size());
        }
        EXPECT_EQ(c.after, entries());
    }
}

TEST_F(PictureDirectoriesDialogTest, CancelledEditKeepsTheEntry)
{
    fill({path("one")});
    select({0});
    ModalDialogHelper helper;
    // The typed path is a real directory not yet listed, so only Cancel can be what keeps the
    // entry.
    helper.run(typeInto(path("two"))).pressButton(QDialogButtonBox::Cancel);
    press(QStringLiteral("Edit..."));
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringList{path("one")}, entries());
}

// With several entries or none selected, neither Edit nor Remove asks or
// changes anything (the helper fails the test on a dialog it did not expect).
TEST_F(PictureDirectoriesDialogTest, EditAndRemoveNeedExactlyOneSelectedEntry)
{
    fill({path("one"), path("two"), path("three")});
    for (const QList<int> &rows : {QList<int>{}, QList<int>{0, 2}}) {
        SCOPED_TRACE(rows.size());
        select(rows);
        ModalDialogHelper helper(300);
        press(QStringLiteral("Edit..."));
        press(QStringLiteral("Remove"));
        // No steps are queued, so the result is not checked; the empty seen() is the proof.
        helper.waitUntilDone(300);
        EXPECT_TRUE(helper.seen().isEmpty());
        EXPECT_EQ((QStringList{path("one"), path("two"), path("three")}), entries());
    }
    // The counterpart with one row selected: Remove acts at once, with no helper there to answer a
    // question.
    select({1});
    press(QStringLiteral("Remove"));
    EXPECT_EQ((QStringList{path("one"), path("three")}), entries());
}

// The home entry the console adds carries no flags: it cannot be selected,
// so neither edited nor removed.
TEST_F(PictureDirectoriesDialogTest, EntryWithoutFlagsCannotBeSelectedOrRemoved)
{
    auto *home = new QListWidgetItem(path("one"));
    home->setFlags(Qt::NoItemFlags);
    // The list takes ownership of the item here.
    list()->addItem(home);
    fill({path("two")});
    // Only "two" can be selected, so Remove finds exactly one entry and takes it. Were the first
    // entry selected too, there would be two and nothing would go.
    list()->selectAll();
    press(QStringLiteral("Remove"));
    EXPECT_EQ(QStringList{path("one")}, entries());
}

TEST_F(PictureDirectoriesDialogTest, OkAcceptsAndCancelRejects)
{
    const struct
    {
        const char *button;
        int result;
    } cases[] = {{"OK", QDialog::Accepted}, {"Cancel", QDialog::Rejected}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // A dialog of its own for each case, since exec() runs it to its end.
        PictureDirectoriesDialog dialog(nullptr);
        ModalDialogHelper helper;
        // Queued before exec(), which blocks until the button closes the dialog.
        helper.pressButton(QString::fromLatin1(c.button));
        EXPECT_EQ(c.result, dialog.exec());
        EXPECT_TRUE(helper.waitUntilDone());
    }
}

} // namespace
