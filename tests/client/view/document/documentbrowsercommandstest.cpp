// The document browser's folder and document commands against the stand-in,
// with several browsers open: what each command asks and sends, what every
// browser does with the reply (items added, changed and removed only where
// the changed folder is shown), and the refusals each browser tells.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "documentbrowserfixture.h"
#include "gui/dialog/dialogtitle.h"
#include "gui/list/listitem.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "network/codes.h"
#include "product/client/view/document/mainpanelistwidget.h"
#include "schema/metatypes.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/standinoperations.h"
#include "support/windowharness.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

// The first browser's commands, each as a user gives it: the item selected
// (none for New), the action, the text typed into its dialog, whether a
// delete question is answered first, and the folder a move drops the item
// in. Words a failure kind gets from every browser instead of the sender's
// own: the 23503 of a folder delete.
struct CommandSite
{
    std::int32_t major;
    std::int32_t minor;
    const char *item;
    const char *action;
    const char *typed;
    bool confirmed;
    std::int32_t moveTo;
    const char *referencedText;
};

// In order: each row works on what the rows before it did.
const CommandSite CommandSites[] = {
    {Opcode::InsertFolder, Opcode::Default, nullptr, "newFolderAction", "Drafts", false, 0, nullptr},
    {Opcode::InsertDocument, Opcode::Default, nullptr, "newDocumentAction", "Draft", false, 0, nullptr},
    {Opcode::UpdateFolder, Opcode::RenameFolder, "Drafts", "renameAction", "Plans", false, 0, nullptr},
    {Opcode::UpdateFolder, Opcode::RedescribeFolder, "Plans", "redescribeAction", "Plans to come", false, 0,
     nullptr},
    {Opcode::UpdateDocument, Opcode::RenameDocument, "Draft", "renameAction", "Sketch", false, 0, nullptr},
    {Opcode::UpdateDocument, Opcode::RedescribeDocument, "Sketch", "redescribeAction", "A first sketch",
     false, 0, nullptr},
    {Opcode::UpdateFolder, Opcode::MoveFolder, "Plans", nullptr, nullptr, false, D::ProjectsFolderId,
     nullptr},
    {Opcode::UpdateDocument, Opcode::MoveDocument, "Sketch", nullptr, nullptr, false, D::ProjectsFolderId,
     nullptr},
    {Opcode::DeleteFolder, Opcode::Default, "Empty", "deleteAction", nullptr, true, 0,
     "You cannot delete a non-empty folder."},
    {Opcode::DeleteDocument, Opcode::Default, "Loose", "deleteAction", nullptr, true, 0, nullptr},
};

class DocumentBrowserCommandsTest : public DocumentBrowserFixture
{
protected:
    // Two browsers on the home folder and a third on Home Groups; the first
    // is the active window.
    void openThree()
    {
        for (DocumentBrowserView **browser : {&m_first, &m_second, &m_groups}) {
            *browser = openBrowser();
            ASSERT_TRUE(*browser);
            click((*browser)->sidePane(),
                  QString::fromLatin1(*browser == m_groups ? "Home Groups" : "Home Folder"));
        }
        activate(m_first);
        ASSERT_EQ(texts(m_first->mainPane()), (QStringList{"Projects", "Notes", "Ideas"}));
    }

    std::vector<DocumentBrowserView *> homeBrowsers() const { return {m_first, m_second}; }

    // Selects the item in the first browser and triggers its action there.
    void triggerOn(const QString &item, const char *action)
    {
        m_first->mainPane()->setCurrentItem(itemNamed(m_first->mainPane(), item));
        ASSERT_TRUE(WindowHarness(m_first).trigger(QString::fromLatin1(action)));
    }

    // Replaces the text of a dialog's line edit (the first, unless named) as
    // a user does.
    static ModalDialogHelper &typeOver(ModalDialogHelper &helper, const QString &text,
                                       const QString &lineEditName = QString())
    {
        return helper.run(
            [text, lineEditName](QWidget *modal) {
                auto *edit = modal->findChild<QLineEdit *>(lineEditName);
                ASSERT_TRUE(edit);
                edit->selectAll();
                QTest::keyClicks(edit, text);
            },
            QStringLiteral("replace the text with \"%1\"").arg(text));
    }

    // Replaces the text of an input dialog as a user does and accepts it.
    static ModalDialogHelper &replaceText(ModalDialogHelper &helper, const QString &text)
    {
        return typeOver(helper, text).pressButton(QDialogButtonBox::Ok);
    }

    // Presses the button once the step has returned: a warning that the
    // press shows over a dialog that stays open is then the next step's.
    static ModalDialogHelper::Action pressLater(const QString &text)
    {
        return [text](QWidget *modal) {
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == text) {
                    QTimer::singleShot(0, button, &QPushButton::click);
                    return;
                }
            ADD_FAILURE() << "no button " << text.toStdString();
        };
    }

    // One OK for the box each of the three browsers shows.
    static ModalDialogHelper &answerEveryBrowser(ModalDialogHelper &helper)
    {
        return helper.pressButton(QDialogButtonBox::Ok)
            .pressButton(QDialogButtonBox::Ok)
            .pressButton(QDialogButtonBox::Ok);
    }

    // The texts of the last `count` dialogs the helper answered.
    static QStringList lastTexts(const ModalDialogHelper &helper, int count)
    {
        QStringList result;
        for (int i = std::max(0, static_cast<int>(helper.seen().size()) - count); i < helper.seen().size();
             ++i)
            result << helper.seen()[i].text;
        return result;
    }

    static vd::Document documentOf(const QListWidgetItem *item)
    {
        return listitem::GetRecord<vd::Document>(*item, ItemRole::Document);
    }
    static vd::Folder folderOf(const QListWidgetItem *item)
    {
        return listitem::GetRecord<vd::Folder>(*item, ItemRole::Folder);
    }

    // A folder and a document of that name in the home folder, in the store.
    StandInStore::Outcome storeHomeFolder(const char *name)
    {
        vd::Folder folder;
        folder.set_folder_user_id(UserId);
        folder.set_folder_parent_id(D::JaneHomeFolderId);
        folder.set_folder_name(name);
        return m_store.insert(folder);
    }
    StandInStore::Outcome storeHomeDocument(const char *name)
    {
        vd::Document document;
        document.set_document_user_id(UserId);
        document.set_document_folder_id(D::JaneHomeFolderId);
        document.set_document_name(name);
        return m_store.insert(document);
    }

    // The text the command's dialog opens with: the input dialog's, or the
    // name of a create dialog.
    static QString openingText(QWidget *modal)
    {
        if (auto *input = qobject_cast<QInputDialog *>(modal))
            return input->textValue();
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
        return name != nullptr ? name->text() : QString();
    }

    // Gives the command in the first browser; `answer` queues the steps for
    // the boxes that follow the command's own dialogs. `retried`: the
    // command failed before, and its dialog opens with what was typed then.
    void give(const CommandSite &site, const std::function<void(ModalDialogHelper &)> &answer,
              bool retried = false)
    {
        ModalDialogHelper helper;
        if (retried && site.typed != nullptr)
            helper.run(
                [&site](QWidget *modal) { EXPECT_EQ(openingText(modal), QString::fromLatin1(site.typed)); },
                QStringLiteral("the dialog opens with what was typed"));
        if (site.moveTo != 0) {
            answer(helper);
            const QListWidgetItem *item = itemNamed(m_first->mainPane(), QString::fromLatin1(site.item));
            ASSERT_TRUE(item);
            if (item->type() == ItemType::Folder)
                m_first->moveFolder(folderOf(item), site.moveTo);
            else
                m_first->moveDocument(documentOf(item), site.moveTo);
        } else {
            const QString typed = QString::fromLatin1(site.typed);
            if (site.item == nullptr)
                typeOver(helper, typed, QStringLiteral("nameLineEdit")).pressButton(QStringLiteral("OK"));
            else if (site.confirmed)
                helper.pressButton(QDialogButtonBox::Ok);
            else
                replaceText(helper, typed);
            answer(helper);
            if (site.item == nullptr) {
                m_first->mainPane()->clearSelection();
                ASSERT_TRUE(WindowHarness(m_first).trigger(QString::fromLatin1(site.action)));
            } else {
                triggerOn(QString::fromLatin1(site.item), site.action);
            }
        }
        ASSERT_TRUE(helper.waitUntilDone());
        m_seen = helper.seen();
    }

    // What the home browsers show of their items: names and descriptions.
    std::vector<QStringList> shown() const
    {
        std::vector<QStringList> result;
        for (DocumentBrowserView *browser : homeBrowsers()) {
            QStringList items;
            for (int row = 0; row < browser->mainPane()->count(); ++row)
                items << browser->mainPane()->item(row)->text() + QLatin1Char('|') +
                             browser->mainPane()->item(row)->toolTip();
            result.push_back(items);
        }
        return result;
    }

    DocumentBrowserView *m_first = nullptr;
    DocumentBrowserView *m_second = nullptr;
    DocumentBrowserView *m_groups = nullptr;
    QList<ModalDialogHelper::Seen> m_seen;
};

// New Folder and New Document: a blank name is refused before anything is
// sent; a new name is listed in every browser on the folder, with the id the
// server gave it; the same name again is refused in every browser.
TEST_F(DocumentBrowserCommandsTest, CreatesInEveryBrowserShowingTheFolderAndRefusesADuplicateInEach)
{
    openThree();
    const QString appName = QApplication::applicationName();
    const struct
    {
        const char *action;
        std::int32_t major;
        const char *emptyTitle;
        const char *emptyText;
        const char *name;
        const char *duplicateText;
    } rows[] = {
        {"newFolderAction", Opcode::InsertFolder, "Create Folder", "Please enter a folder name.", "Drafts",
         "A folder named '\u2068Drafts\u2069' already exists."},
        {"newDocumentAction", Opcode::InsertDocument, "Create Document", "Please enter a document name.",
         "Draft", "A document named '\u2068Draft\u2069' already exists."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.action);
        const QString name = QString::fromLatin1(row.name);
        const auto create = [&](ModalDialogHelper &helper, const QString &name) -> ModalDialogHelper & {
            m_first->mainPane()->clearSelection();
            return helper.typeText(name, QStringLiteral("nameLineEdit"))
                .typeText(QStringLiteral(" Work in progress "), QStringLiteral("descriptionLineEdit"))
                .pressButton(QStringLiteral("OK"));
        };
        {
            // The warning shows over the dialog, which stays open with what
            // was typed; Cancel then sends nothing.
            ModalDialogHelper helper;
            m_first->mainPane()->clearSelection();
            helper.typeText(QStringLiteral("   "), QStringLiteral("nameLineEdit"))
                .typeText(QStringLiteral(" Work in progress "), QStringLiteral("descriptionLineEdit"))
                .run(pressLater(QStringLiteral("OK")), QStringLiteral("press OK"))
                .pressButton(QDialogButtonBox::Ok)
                .run(
                    [](QWidget *dialog) {
                        EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("Create ")));
                        auto *description =
                            dialog->findChild<QLineEdit *>(QStringLiteral("descriptionLineEdit"));
                        ASSERT_TRUE(description);
                        EXPECT_EQ(description->text(), QStringLiteral(" Work in progress "));
                    },
                    QStringLiteral("the dialog is still open"))
                .pressButton(QStringLiteral("Cancel"));
            ASSERT_TRUE(WindowHarness(m_first).trigger(QString::fromLatin1(row.action)));
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_GE(helper.seen().size(), 3);
            const ModalDialogHelper::Seen &warning = helper.seen()[helper.seen().size() - 3];
            EXPECT_EQ(warning.title, QString::fromLatin1(row.emptyTitle));
            EXPECT_EQ(warning.text, QString::fromLatin1(row.emptyText));
            EXPECT_TRUE(bodiesSent(row.major).empty());
        }
        {
            ModalDialogHelper helper;
            create(helper, QStringLiteral("  %1  ").arg(name));
            ASSERT_TRUE(WindowHarness(m_first).trigger(QString::fromLatin1(row.action)));
            ASSERT_TRUE(helper.waitUntilDone());
        }
        ASSERT_EQ(bodiesSent(row.major).size(), 1U);
        for (DocumentBrowserView *browser : homeBrowsers()) {
            ASSERT_EQ(texts(browser->mainPane()).count(name), 1);
            EXPECT_EQ(browser->mainPane()->item(browser->mainPane()->count() - 1)->text(), name);
        }
        EXPECT_EQ(texts(m_groups->mainPane()), (QStringList{"Staff", "Guests"}));

        // A second of that name: one box in each open browser, nothing added.
        ModalDialogHelper helper;
        answerEveryBrowser(create(helper, name));
        ASSERT_TRUE(WindowHarness(m_first).trigger(QString::fromLatin1(row.action)));
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(lastTexts(helper, 3), QStringList(3, QString::fromUtf8(row.duplicateText)));
        EXPECT_EQ(helper.seen().back().title, appName);
        for (DocumentBrowserView *browser : homeBrowsers())
            EXPECT_EQ(texts(browser->mainPane()).count(name), 1);
    }

    // What the server stored, and what the items carry: the server's ids.
    const auto folders =
        m_store.select<vd::Folder>([](const vd::Folder &f) { return f.folder_name() == "Drafts"; });
    ASSERT_EQ(folders.size(), 1U);
    EXPECT_EQ(folders[0].folder_parent_id(), D::JaneHomeFolderId);
    EXPECT_EQ(folders[0].folder_user_id(), UserId);
    EXPECT_EQ(folders[0].folder_description(), "Work in progress");
    const auto documents =
        m_store.select<vd::Document>([](const vd::Document &d) { return d.document_name() == "Draft"; });
    ASSERT_EQ(documents.size(), 1U);
    EXPECT_EQ(documents[0].document_folder_id(), D::JaneHomeFolderId);
    EXPECT_EQ(documents[0].document_user_id(), UserId);
    for (DocumentBrowserView *browser : homeBrowsers()) {
        const QListWidgetItem *folder =
            browser->mainPane()->findItem(ItemType::Folder, folders[0].folder_id());
        ASSERT_TRUE(folder);
        EXPECT_EQ(folderOf(folder).folder_name(), "Drafts");
        EXPECT_TRUE(browser->mainPane()->findItem(ItemType::Document, documents[0].document_id()));
    }
}

// Rename and redescribe: the dialog shows the current value; what is sent is
// trimmed; every browser listing the item follows; a renamed document keeps
// its text, and a redescribed one is sent whole as listed, its text included.
TEST_F(DocumentBrowserCommandsTest, RenamesAndRedescribesInEveryBrowserThatListsTheItem)
{
    openThree();
    const std::string ideasBody =
        m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId))->document_body();
    ASSERT_FALSE(ideasBody.empty());
    const struct
    {
        const char *item;
        const char *action;
        const char *title;
        const char *label;
        const char *initial;
        const char *typed;
        std::function<void()> checkSent;
        std::function<void(const QListWidgetItem *)> checkItem;
    } rows[] = {
        {"Notes", "renameAction", "Rename Folder", "New folder name:", "Notes", "  Journal  ",
         [&] {
             const auto update = sent<vd::UpdateFolderRequest>(Opcode::UpdateFolder).back().folder();
             EXPECT_EQ(update.folder_id(), D::NotesFolderId);
             EXPECT_EQ(update.folder_name(), "Journal");
             EXPECT_FALSE(update.has_folder_parent_id() || update.has_folder_description());
         },
         [](const QListWidgetItem *item) {
             EXPECT_EQ(item->text(), QStringLiteral("Journal"));
             EXPECT_EQ(folderOf(item).folder_parent_id(), D::JaneHomeFolderId);
         }},
        {"Journal", "redescribeAction", "Redescribe Folder", "New folder description:", "Notes folder",
         " Daily notes ",
         [&] {
             const auto update = sent<vd::UpdateFolderRequest>(Opcode::UpdateFolder).back().folder();
             EXPECT_EQ(update.folder_id(), D::NotesFolderId);
             EXPECT_EQ(update.folder_description(), "Daily notes");
             EXPECT_FALSE(update.has_folder_name());
         },
         [](const QListWidgetItem *item) {
             EXPECT_EQ(item->toolTip(), QStringLiteral("Daily notes"));
             EXPECT_EQ(folderOf(item).folder_name(), "Journal");
         }},
        {"Ideas", "renameAction", "Rename Document", "New document name:", "Ideas", " Thoughts",
         [&] {
             const auto update = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).back().document();
             EXPECT_EQ(update.document_id(), D::IdeasDocumentId);
             EXPECT_EQ(update.document_name(), "Thoughts");
             EXPECT_FALSE(update.has_document_body() || update.has_document_folder_id());
         },
         [&](const QListWidgetItem *item) {
             // The partial record of the request does not replace the listed one.
             EXPECT_EQ(item->text(), QStringLiteral("Thoughts"));
             EXPECT_EQ(documentOf(item).document_body(), ideasBody);
             EXPECT_EQ(documentOf(item).document_folder_id(), D::JaneHomeFolderId);
         }},
        {"Thoughts", "redescribeAction", "Redescribe Document", "New document description:", "About Ideas",
         "Loose <b>thoughts</b> ",
         [&] {
             const auto update = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).back().document();
             EXPECT_EQ(update.document_id(), D::IdeasDocumentId);
             EXPECT_EQ(update.document_name(), "Thoughts");
             EXPECT_EQ(update.document_description(), "Loose <b>thoughts</b>");
             EXPECT_EQ(update.document_folder_id(), D::JaneHomeFolderId);
             EXPECT_EQ(update.document_user_id(), UserId);
             EXPECT_TRUE(update.has_document_security_descriptor());
             EXPECT_TRUE(update.has_document_body());
             EXPECT_EQ(update.document_body(), ideasBody);
         },
         [&](const QListWidgetItem *item) {
             EXPECT_EQ(documentOf(item).document_description(), "Loose <b>thoughts</b>");
             EXPECT_EQ(documentOf(item).document_body(), ideasBody);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + row.item);
        ModalDialogHelper helper;
        helper.run([&](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(row.title));
            EXPECT_EQ(dialog->labelText(), QString::fromLatin1(row.label));
            EXPECT_EQ(dialog->textValue(), QString::fromLatin1(row.initial));
        });
        replaceText(helper, QString::fromLatin1(row.typed));
        triggerOn(QString::fromLatin1(row.item), row.action);
        ASSERT_TRUE(helper.waitUntilDone());
        row.checkSent();
        for (DocumentBrowserView *browser : homeBrowsers()) {
            const QString now = QString::fromLatin1(row.typed).trimmed();
            const bool renamed = std::string(row.action) == "renameAction";
            const QListWidgetItem *item =
                itemNamed(browser->mainPane(), renamed ? now : QString::fromLatin1(row.item));
            ASSERT_TRUE(item);
            row.checkItem(item);
        }
    }
    // The server kept the text through both changes.
    const auto ideas = m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
    EXPECT_EQ(ideas->document_name(), "Thoughts");
    EXPECT_EQ(ideas->document_body(), ideasBody);
    EXPECT_EQ(m_store.find<vd::Folder>(StandInStore::key(D::NotesFolderId))->folder_name(), "Journal");
}

TEST_F(DocumentBrowserCommandsTest, ABlankNewNameOrDescriptionIsRefusedBeforeAnythingIsSent)
{
    openThree();
    const struct
    {
        const char *item;
        const char *action;
        const char *title;
        const char *text;
    } rows[] = {
        {"Notes", "renameAction", "Rename Folder", "Please enter a folder name."},
        {"Notes", "redescribeAction", "Redescribe Folder", "Folder description is empty!"},
        {"Ideas", "renameAction", "Rename Document", "Please enter a document name."},
        {"Ideas", "redescribeAction", "Redescribte Document", "Document description is empty!"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + row.item);
        ModalDialogHelper helper;
        replaceText(helper, QStringLiteral(" \t ")).pressButton(QDialogButtonBox::Ok);
        triggerOn(QString::fromLatin1(row.item), row.action);
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(helper.seen().back().title, QString::fromLatin1(row.title));
        EXPECT_EQ(helper.seen().back().text, QString::fromLatin1(row.text));
    }
    EXPECT_TRUE(bodiesSent(Opcode::UpdateFolder).empty());
    EXPECT_TRUE(bodiesSent(Opcode::UpdateDocument).empty());
}

// Each text dialog is wide enough for its title beside the title bar's icon
// and buttons.
TEST_F(DocumentBrowserCommandsTest, EachTextDialogShowsItsTitleWhole)
{
    openThree();
    for (const auto &[item, action] :
         {std::pair{"Notes", "renameAction"}, std::pair{"Notes", "redescribeAction"},
          std::pair{"Ideas", "renameAction"}, std::pair{"Ideas", "redescribeAction"}}) {
        SCOPED_TRACE(std::string(action) + " " + item);
        ModalDialogHelper helper;
        helper
            .run([](QWidget *dialog) {
                EXPECT_GE(dialog->width(),
                          QFontMetrics(QApplication::font()).horizontalAdvance(dialog->windowTitle()) +
                              dialogtitle::TitleBarRoom);
            })
            .pressButton(QDialogButtonBox::Cancel);
        triggerOn(QString::fromLatin1(item), action);
        ASSERT_TRUE(helper.waitUntilDone());
    }
}

TEST_F(DocumentBrowserCommandsTest, ARenameToATakenNameIsToldInEveryBrowserAndChangesNothing)
{
    openThree();
    ModalDialogHelper helper;
    answerEveryBrowser(replaceText(helper, QStringLiteral("Projects")));
    triggerOn(QStringLiteral("Notes"), "renameAction");
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(lastTexts(helper, 3),
              QStringList(3, QStringLiteral("A folder named '\u2068Projects\u2069' already exists.")));
    for (DocumentBrowserView *browser : homeBrowsers())
        EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Projects", "Notes", "Ideas"}));
    EXPECT_EQ(m_store.find<vd::Folder>(StandInStore::key(D::NotesFolderId))->folder_name(), "Notes");
}

// A taken name is told by its reason whatever error pair the refusal comes
// with: the database's unique violation under (0, 0), or in the failure
// form, a failure kind beside the same record. Every browser names the
// taken name, none shows the failure kind, and nothing changes.
TEST_F(DocumentBrowserCommandsTest, ATakenNameIsToldByItsReasonWhateverTheErrorPair)
{
    openThree();
    const struct
    {
        const char *what;
        std::int32_t major;
        // Gives the command in the first browser; the dialog's step, if any,
        // goes to the helper first.
        std::function<void(ModalDialogHelper &)> give;
        const char *told;
    } sites[] = {
        {"rename folder", Opcode::UpdateFolder,
         [this](ModalDialogHelper &helper) {
             answerEveryBrowser(replaceText(helper, QStringLiteral("Drafts")));
             triggerOn(QStringLiteral("Notes"), "renameAction");
         },
         "A folder named '\u2068Drafts\u2069' already exists."},
        {"rename document", Opcode::UpdateDocument,
         [this](ModalDialogHelper &helper) {
             answerEveryBrowser(replaceText(helper, QStringLiteral("Notes")));
             triggerOn(QStringLiteral("Ideas"), "renameAction");
         },
         "A document named '\u2068Notes\u2069' already exists."},
        {"move folder", Opcode::UpdateFolder,
         [this](ModalDialogHelper &helper) {
             answerEveryBrowser(helper);
             m_first->moveFolder(folderOf(itemNamed(m_first->mainPane(), QStringLiteral("Notes"))),
                                 D::ProjectsFolderId);
         },
         "A folder named '\u2068Notes\u2069' already exists."},
        {"move document", Opcode::UpdateDocument,
         [this](ModalDialogHelper &helper) {
             answerEveryBrowser(helper);
             m_first->moveDocument(documentOf(itemNamed(m_first->mainPane(), QStringLiteral("Ideas"))),
                                   D::ProjectsFolderId);
         },
         "A document named '\u2068Ideas\u2069' already exists."},
    };
    const struct
    {
        std::int32_t majorErcode;
        std::int32_t minorErcode;
    } pairs[] = {
        {0, 0},
        {StandInOperations::DatabaseExecuteStatement, 0},
        {StandInOperations::DatabaseExecuteStatement, StandInOperations::RefusedStatement},
        {7, 1}, // a statement the database would not prepare
    };
    const std::vector<QStringList> before = shown();
    for (const auto &site : sites) {
        for (const auto &pair : pairs) {
            SCOPED_TRACE(std::string(site.what) + " (" + std::to_string(pair.majorErcode) + ", " +
                         std::to_string(pair.minorErcode) + ")");
            // Both replies carry the record at the same place.
            vd::UpdateFolderReply taken;
            StandInStore::diagnose(*taken.mutable_sql_diag_rec(), StandInStore::UniqueViolation);
            static_assert(int(vd::UpdateFolderReply::kSqlDiagRecFieldNumber) ==
                          int(vd::UpdateDocumentReply::kSqlDiagRecFieldNumber));
            m_server.answerNext(site.major, {pair.majorErcode, pair.minorErcode, taken.SerializeAsString()});
            ModalDialogHelper helper;
            site.give(helper);
            ASSERT_TRUE(helper.waitUntilDone());
            EXPECT_EQ(lastTexts(helper, 3), QStringList(3, QString::fromUtf8(site.told)));
            for (const ModalDialogHelper::Seen &seen : helper.seen())
                EXPECT_FALSE(seen.text.contains(QStringLiteral("error code"))) << seen.text.toStdString();
            EXPECT_EQ(shown(), before);
        }
    }
}

// Delete asks first; only OK sends. A folder that still holds items is
// refused with its text in every browser; a document a key still names stays,
// and the browser that asked says why.
TEST_F(DocumentBrowserCommandsTest, DeletesWhatTheServerLetsGoAndTellsWhyAFolderStays)
{
    ASSERT_TRUE(storeHomeFolder("Empty").done());
    const StandInStore::Outcome sharedId = storeHomeDocument("Shared");
    ASSERT_TRUE(sharedId.done());
    vd::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(sharedId.id);
    key.mutable_document_key_user()->set_user_id(D::RichardId);
    ASSERT_TRUE(m_store.insert(key).done());
    for (DocumentBrowserView **browser : {&m_first, &m_second, &m_groups}) {
        *browser = openBrowser();
        ASSERT_TRUE(*browser);
        click((*browser)->sidePane(),
              QString::fromLatin1(*browser == m_groups ? "Home Groups" : "Home Folder"));
    }
    activate(m_first);

    const struct
    {
        const char *item;
        QDialogButtonBox::StandardButton answer;
        const char *title;
        const char *question;
        QStringList told; // the boxes after the reply
        bool listed;      // still listed afterwards
    } rows[] = {
        {"Projects", QDialogButtonBox::Ok, "Delete Folder", "Are you sure you want to delete this folder?",
         QStringList(3, QStringLiteral("You cannot delete a non-empty folder.")), true},
        {"Ideas",
         QDialogButtonBox::Cancel,
         "Delete Document",
         "Are you sure you want to delete this document?",
         {},
         true},
        {"Shared",
         QDialogButtonBox::Ok,
         "Delete Document",
         "Are you sure you want to delete this document?",
         {QStringLiteral("refused the request (SQLSTATE 23503)")},
         true},
        {"Ideas",
         QDialogButtonBox::Ok,
         "Delete Document",
         "Are you sure you want to delete this document?",
         {},
         false},
        {"Empty",
         QDialogButtonBox::Ok,
         "Delete Folder",
         "Are you sure you want to delete this folder?",
         {},
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        ModalDialogHelper helper;
        helper.run([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->defaultButton(), qobject_cast<QPushButton *>(box->button(QMessageBox::Cancel)));
            EXPECT_TRUE(box->informativeText().contains(QString::fromLatin1(row.item)));
        });
        helper.pressButton(row.answer);
        for (int i = 0; i < row.told.size(); ++i)
            helper.pressButton(QDialogButtonBox::Ok);
        triggerOn(QString::fromLatin1(row.item), "deleteAction");
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(helper.seen().front().title, QString::fromLatin1(row.title));
        EXPECT_EQ(helper.seen().front().text, QString::fromLatin1(row.question));
        const QStringList told = lastTexts(helper, static_cast<int>(row.told.size()));
        ASSERT_EQ(told.size(), row.told.size());
        for (int i = 0; i < told.size(); ++i)
            EXPECT_TRUE(told[i].contains(row.told[i])) << told[i].toStdString();
        for (DocumentBrowserView *browser : homeBrowsers())
            EXPECT_EQ(texts(browser->mainPane()).contains(QString::fromLatin1(row.item)), row.listed);
    }
    // Cancel sent nothing: one request per OK. Each names what it deletes,
    // as the audit record of the deletion shows it.
    const auto folders = sent<vd::DeleteFolderRequest>(Opcode::DeleteFolder);
    ASSERT_EQ(folders.size(), 2U);
    EXPECT_EQ(folders[0].folder_id(), D::ProjectsFolderId);
    EXPECT_TRUE(folders[0].has_folder_name());
    EXPECT_EQ(folders[0].folder_name(), "Projects");
    EXPECT_EQ(folders[1].folder_name(), "Empty");
    const auto documents = sent<vd::DeleteDocumentRequest>(Opcode::DeleteDocument);
    ASSERT_EQ(documents.size(), 2U);
    EXPECT_EQ(documents[1].document_id(), D::IdeasDocumentId);
    EXPECT_EQ(documents[1].document_name(), "Ideas");
    EXPECT_FALSE(m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId)));
    EXPECT_TRUE(m_store.find<vd::Document>(StandInStore::key(sharedId.id)));
}

// What the insert reply says decides what is listed, whatever the request
// asked: no id, another refusal or a reply that does not parse list nothing.
TEST_F(DocumentBrowserCommandsTest, OnlyAnInsertTheServerNumberedIsListed)
{
    openThree();
    const auto replyWith = [](std::int32_t returnCode, std::int32_t id, const char *sqlstate) {
        vd::InsertFolderReply reply;
        reply.set_return_code(returnCode);
        if (id != 0)
            reply.set_folder_id(id);
        if (sqlstate != nullptr)
            StandInStore::diagnose(*reply.mutable_sql_diag_rec(), sqlstate);
        return reply.SerializeAsString();
    };
    const struct
    {
        const char *what;
        std::string reply;
        bool listed;
    } rows[] = {
        {"done without an id", replyWith(1, 0, nullptr), false},
        {"refused for a missing parent", replyWith(0, 0, StandInStore::ForeignKeyViolation), false},
        {"empty", std::string(), false},
        {"not a reply", std::string("\xff\xff\xff", 3), false},
        {"done with an id", replyWith(1, 777, nullptr), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        m_server.setHandler(Opcode::InsertFolder,
                            [&row](const std::string &, const StandInServer::Received &) {
                                return StandInServer::Reply{0, 0, row.reply};
                            });
        vd::InsertFolderRequest request;
        request.mutable_folder()->set_folder_parent_id(D::JaneHomeFolderId);
        request.mutable_folder()->set_folder_name("Elsewhere");
        emit m_groups->deliverRequest(Opcode::InsertFolder, Opcode::Default, request.SerializeAsString());
        for (DocumentBrowserView *browser : homeBrowsers())
            EXPECT_EQ(texts(browser->mainPane()).contains(QStringLiteral("Elsewhere")), row.listed);
    }
    EXPECT_TRUE(m_first->mainPane()->findItem(ItemType::Folder, 777));
}

// Every command of the browser over every way the server can fail it: the
// browser that gave it tells why in words, no browser shows the change, and
// the same command given again is done. A failure kind whose body says done
// is a failure all the same.
TEST_F(DocumentBrowserCommandsTest, EveryCommandThatFailsIsToldAndChangesNothingUntilItIsDone)
{
    openThree();
    ASSERT_TRUE(storeHomeFolder("Empty").done());
    ASSERT_TRUE(storeHomeDocument("Loose").done());
    for (DocumentBrowserView *browser : homeBrowsers()) {
        activate(browser);
        click(browser->sidePane(), QStringLiteral("Home Folder"));
    }
    activate(m_first);

    // The added kind: an insert reply numbering the record and saying done;
    // the update and delete replies read their return code from its first
    // field.
    std::vector<ServerFailure> failures = ServerFailures();
    failures.push_back({"failure kind with a done body",
                        "database execute statement error (major error code 4, minor error code 2)",
                        [](StandInServer &server, std::int32_t major) {
                            vd::InsertFolderReply body;
                            body.set_folder_id(1);
                            body.set_return_code(1);
                            server.answerNext(major, {StandInOperations::DatabaseExecuteStatement, 2,
                                                      body.SerializeAsString()});
                        },
                        false});

    for (const CommandSite &site : CommandSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        const std::vector<QStringList> before = shown();
        // Once the command failed, its dialog opens with what was typed.
        bool retried = false;
        for (const ServerFailure &failure : failures) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            const bool referenced = site.referencedText != nullptr && std::string(failure.name) == "SQLSTATE";
            const int boxes = referenced ? 3 : 1;
            give(
                site,
                [boxes](ModalDialogHelper &helper) {
                    for (int box = 0; box < boxes; ++box)
                        helper.pressButton(QDialogButtonBox::Ok);
                },
                retried);
            retried = true;
            ASSERT_GE(m_seen.size(), boxes);
            for (int box = m_seen.size() - boxes; box < m_seen.size(); ++box)
                EXPECT_TRUE(m_seen[box].text.contains(
                    QString::fromLatin1(referenced ? site.referencedText : failure.told)))
                    << m_seen[box].text.toStdString();
            EXPECT_EQ(shown(), before);
            recoverFrom(failure);
        }
        // Given again, it is done: every home browser follows, and nothing
        // is told.
        const auto noBox = [](ModalDialogHelper &) {};
        give(site, noBox, retried);
        const std::vector<QStringList> after = shown();
        EXPECT_NE(after, before);
        EXPECT_EQ(after[0], after[1]);
    }
}

} // namespace

namespace {

// A body saved since the listing (by another session) survives a
// redescription and a move made from the browser: what goes out is the body
// the server holds at that moment, and the browser lists it. A document
// that cannot be read just before is not changed, and the user is told.
TEST_F(DocumentBrowserCommandsTest, ARedescriptionOrMoveKeepsTheBodySavedSinceTheListing)
{
    vd::Document scratch;
    scratch.set_document_user_id(UserId);
    scratch.set_document_folder_id(D::NotesFolderId);
    scratch.set_document_name("Scratch");
    scratch.set_document_body("<p>Scratch</p>");
    ASSERT_TRUE(m_store.insert(scratch).done());
    DocumentBrowserView *notes = openBrowser();
    ASSERT_TRUE(notes);
    click(notes->sidePane(), QStringLiteral("Home Folder"));
    activateItem(notes->mainPane(), QStringLiteral("Notes"));
    // The redescription's dialog is answered first; the move is a drop.
    const auto askDescription = [](ModalDialogHelper &helper) {
        replaceText(helper, QStringLiteral("Kept minutes"));
    };
    const auto redescribe = [&] {
        notes->mainPane()->setCurrentItem(itemNamed(notes->mainPane(), QStringLiteral("Minutes")));
        ASSERT_TRUE(WindowHarness(notes).trigger(QStringLiteral("redescribeAction")));
    };
    const auto noDialog = [](ModalDialogHelper &) {};
    const auto move = [&] {
        dropDocumentOnShortcut(notes, QStringLiteral("Minutes"), QStringLiteral("Home Folder"));
    };
    const char *const noReply = "Nothing was saved: the server could not be reached, or it did not answer, "
                                "when the record was read before the save. Please try again.";
    const struct
    {
        const char *what;
        std::function<void(ModalDialogHelper &)> dialogs;
        std::function<void()> gesture;
        bool readAnswered;
        const char *told; // the box when the read fails
    } rows[] = {
        {"a redescription the read is not answered for", askDescription, redescribe, false, noReply},
        {"a move the read is not answered for", noDialog, move, false, noReply},
        {"a redescription", askDescription, redescribe, true, nullptr},
        {"a move", noDialog, move, true, nullptr},
    };
    int saves = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        vd::Document saved = *m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId));
        const std::string body = "<p>Saved in another session, " + std::to_string(++saves) + "</p>";
        saved.set_document_body(body);
        ASSERT_TRUE(m_store.update(saved).done());
        const std::size_t updatesBefore = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).size();
        if (!row.readAnswered)
            m_server.hangUpNext(Opcode::SelectDocument);

        ModalDialogHelper helper;
        row.dialogs(helper);
        if (row.told)
            helper.pressButton(QDialogButtonBox::Ok);
        activate(notes);
        row.gesture();
        ASSERT_TRUE(helper.waitUntilDone());
        const auto updates = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument);
        EXPECT_EQ(m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId))->document_body(), body);
        if (row.told) {
            EXPECT_EQ(helper.seen().back().text, QString::fromLatin1(row.told));
            EXPECT_EQ(updates.size(), updatesBefore);
            continue;
        }
        ASSERT_EQ(updates.size(), updatesBefore + 1);
        EXPECT_EQ(updates.back().document().document_body(), body);
        // Where it is still listed, the item holds that body too.
        if (texts(notes->mainPane()).contains(QStringLiteral("Minutes"))) {
            EXPECT_EQ(documentOf(itemNamed(notes->mainPane(), QStringLiteral("Minutes"))).document_body(),
                      body);
        }
    }
    const auto stored = m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId));
    EXPECT_EQ(stored->document_folder_id(), D::JaneHomeFolderId);
    EXPECT_EQ(stored->document_description(), "Kept minutes");
    EXPECT_FALSE(texts(notes->mainPane()).contains(QStringLiteral("Minutes")));

    // Deleted since the listing: told, and nothing is sent.
    const auto listed = documentOf(itemNamed(notes->mainPane(), QStringLiteral("Scratch")));
    ASSERT_TRUE(m_store.remove<vd::Document>(StandInStore::key(listed.document_id())).done());
    const std::size_t updatesBefore = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).size();
    ModalDialogHelper helper;
    replaceText(helper, QStringLiteral("Gone")).pressButton(QDialogButtonBox::Ok);
    notes->mainPane()->setCurrentItem(itemNamed(notes->mainPane(), QStringLiteral("Scratch")));
    ASSERT_TRUE(WindowHarness(notes).trigger(QStringLiteral("redescribeAction")));
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(helper.seen().back().text, QStringLiteral("Document does not exist."));
    EXPECT_EQ(sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).size(), updatesBefore);
}

// The read of the current body before a redescription or a move, each
// gesture as a user makes it.
struct ReadSite
{
    std::int32_t major;
    std::int32_t minor;
    const char *what;
    bool move;
};

const ReadSite ReadSites[] = {
    {Opcode::SelectDocument, Opcode::Default, "the read before a redescription", false},
    {Opcode::SelectDocument, Opcode::Default, "the read before a move", true},
};

// Each read that fails, each way the server can fail it: told as a read that
// stopped the change, not as a refused change; nothing is sent to change and the document stays as
// stored and listed; the same gesture made again is done.
TEST_F(DocumentBrowserCommandsTest, AReadBeforeARedescriptionOrMoveThatFailsIsToldAndChangesNothing)
{
    DocumentBrowserView *notes = openBrowser();
    ASSERT_TRUE(notes);
    click(notes->sidePane(), QStringLiteral("Home Folder"));
    activateItem(notes->mainPane(), QStringLiteral("Notes"));
    for (const ReadSite &site : ReadSites) {
        SCOPED_TRACE(site.what);
        // The redescription's dialog is answered first; the move is a drop.
        const auto answer = [&](ModalDialogHelper &helper) {
            if (!site.move)
                replaceText(helper, QStringLiteral("Minutes kept"));
        };
        const auto gesture = [&] {
            activate(notes);
            if (site.move) {
                dropDocumentOnShortcut(notes, QStringLiteral("Minutes"), QStringLiteral("Home Folder"));
                return;
            }
            notes->mainPane()->setCurrentItem(itemNamed(notes->mainPane(), QStringLiteral("Minutes")));
            ASSERT_TRUE(WindowHarness(notes).trigger(QStringLiteral("redescribeAction")));
        };
        const vd::Document stored = *m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId));
        const QStringList listed = texts(notes->mainPane());
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            const std::size_t updates = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).size();
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            answer(helper);
            helper.pressButton(QDialogButtonBox::Ok);
            gesture();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_FALSE(helper.seen().empty());
            const QString told = helper.seen().back().shownText;
            EXPECT_TRUE(told.contains(QString::fromLatin1(failure.told))) << told.toStdString();
            EXPECT_TRUE(ToldAsReadBeforeSave(told)) << told.toStdString();
            EXPECT_EQ(sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).size(), updates);
            const vd::Document now = *m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId));
            EXPECT_EQ(now.SerializeAsString(), stored.SerializeAsString());
            EXPECT_EQ(texts(notes->mainPane()), listed);
            recoverFrom(failure);
        }
        ModalDialogHelper retry;
        answer(retry);
        gesture();
        ASSERT_TRUE(retry.waitUntilDone());
        const vd::Document now = *m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId));
        if (site.move)
            EXPECT_EQ(now.document_folder_id(), D::JaneHomeFolderId);
        else
            EXPECT_EQ(now.document_description(), "Minutes kept");
    }
}

} // namespace
