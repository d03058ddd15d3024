// The document browser's clipboard and moves against the stand-in: what a
// pasted copy carries and which names may be pasted, what paste leaves alone,
// and how every open browser follows a folder or document the server moved.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documentbrowserfixture.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "insertdocumentrequest3.pb.h"
#include "network/codes.h"
#include "schema/metatypes.h"
#include "support/modaldialoghelper.h"
#include "support/windowharness.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderrequest3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

class DocumentBrowserClipboardTest : public DocumentBrowserFixture
{
protected:
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        DocumentBrowserFixture::TearDown();
    }

    // A browser on the folder at the end of the path from the home folder.
    DocumentBrowserView *browserOn(const QStringList &path)
    {
        DocumentBrowserView *browser = openBrowser();
        // The null goes back to the caller, whose ASSERT_TRUE then ends the test; an assertion
        // that returns is not possible in a function with a result.
        if (browser == nullptr)
            return nullptr;
        click(browser->sidePane(), QStringLiteral("Home Folder"));
        // Each name is looked up in the list the previous one opened, so the path must run from
        // the outside in. An empty path stays on the home folder.
        for (const QString &folder : path)
            activateItem(browser->mainPane(), folder);
        return browser;
    }

    // A document of another owner, with every field a copy takes set.
    static vd::Document copiedDocument(const std::string &name)
    {
        vd::Document d;
        d.set_document_id(D::RichardDocumentIds[D::KeyActive]);
        d.set_document_user_id(D::RichardId);
        d.set_document_folder_id(D::RichardHomeFolderId);
        d.set_document_name(name);
        d.set_document_description("Shared figures");
        d.set_document_properties(0x5);
        // The two dates differ and lie in the past, so a copy that kept them would fail both the
        // check that its dates are equal and the check that they are fresh.
        d.set_document_creation_date("2024-01-02 03:04:05");
        d.set_document_modification_date("2024-01-03 03:04:05");
        d.set_document_body("<p>Figures</p>");
        d.set_document_body_format(1);
        // This length and the period below are set so that their absence from the pasted record
        // shows they were dropped, not that they were never there.
        d.set_document_security_descriptor_password_length(8);
        d.mutable_sys_period()->set_from("2024-01-03 03:04:05");
        vd::SecurityDescriptor &s = *d.mutable_document_security_descriptor();
        s.set_active(0xFFFFF);
        s.set_active_region("Europe/Berlin");
        s.set_active_from("08:00:00");
        s.set_active_to("18:00:00");
        s.set_audits(3);
        s.set_password("salted hash");
        s.set_permissions(0x41);
        s.set_session_duration(600);
        s.set_expiration_date("2030-01-01 00:00:00");
        s.set_expiration_action(2);
        return d;
    }

    // Here a is the copied descriptor and b the pasted one. Presence is checked on b because a
    // protobuf getter returns the default for an unset field, so equality alone would not tell a
    // missing field from one holding its default.
    static void expectSameDescriptor(const vd::SecurityDescriptor &a, const vd::SecurityDescriptor &b)
    {
        EXPECT_TRUE(b.has_active() && b.has_active_region() && b.has_active_from() && b.has_active_to() &&
                    b.has_audits() && b.has_password() && b.has_permissions() && b.has_session_duration() &&
                    b.has_expiration_date() && b.has_expiration_action());
        EXPECT_EQ(a.active(), b.active());
        EXPECT_EQ(a.active_region(), b.active_region());
        EXPECT_EQ(a.active_from(), b.active_from());
        EXPECT_EQ(a.active_to(), b.active_to());
        EXPECT_EQ(a.audits(), b.audits());
        EXPECT_EQ(a.password(), b.password());
        EXPECT_EQ(a.permissions(), b.permissions());
        EXPECT_EQ(a.session_duration(), b.session_duration());
        EXPECT_EQ(a.expiration_date(), b.expiration_date());
        EXPECT_EQ(a.expiration_action(), b.expiration_action());
    }
};

// A copy belongs to the user who pastes it and carries the copied content
// and security with fresh dates; pasted twice, the names differ by the time.
TEST_F(DocumentBrowserClipboardTest, APastedCopyCarriesTheContentAndSecurityUnderThePastingUser)
{
    DocumentBrowserView *home = browserOn({});
    DocumentBrowserView *projects = browserOn({QStringLiteral("Projects")});
    ASSERT_TRUE(home && projects);
    // The projects browser was opened last, so the home browser is made the active window before
    // its paste action is triggered.
    activate(home);
    const vd::Document original = copiedDocument("Figures");
    // The record is handed over directly and never stored, so the store later holds the pasted
    // copies alone.
    home->copyDocument(original);
    ASSERT_TRUE(home->pasteAction()->isEnabled());

    // Database times compare as their text.
    const std::string before = QDateTime::currentDateTimeUtc()
                                   .addSecs(-1)
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                   .toStdString();
    ASSERT_TRUE(WindowHarness(home).trigger(QStringLiteral("pasteAction")));
    // The names carry the time to the millisecond. Without the pause both pastes could fall into
    // the same one and compose the same name.
    QTest::qWait(5);
    ASSERT_TRUE(WindowHarness(home).trigger(QStringLiteral("pasteAction")));

    const auto requests = sent<vd::InsertDocumentRequest>(Opcode::InsertDocument);
    ASSERT_EQ(requests.size(), 2U);
    // Matches a whole name such as "Figures - Copy (14:05:09.123)" and captures 14:05:09.123. The
    // same pattern picks the copies out of the listing below.
    const QRegularExpression named(
        QStringLiteral("^Figures - Copy \\((\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d)\\)$"));
    QStringList times;
    for (const vd::InsertDocumentRequest &request : requests) {
        const vd::Document &pasted = request.document();
        const auto match = named.match(QString::fromStdString(pasted.document_name()));
        // A failed match must end the test here, since the comparison after the loop reads two
        // captured times.
        ASSERT_TRUE(match.hasMatch()) << pasted.document_name();
        times << match.captured(1);
        EXPECT_EQ(pasted.document_user_id(), UserId);
        // The target is the folder shown by the browser that pastes, not the folder the copied
        // record names.
        EXPECT_EQ(pasted.document_folder_id(), D::JaneHomeFolderId);
        EXPECT_EQ(pasted.document_description(), original.document_description());
        EXPECT_EQ(pasted.document_properties(), original.document_properties());
        EXPECT_EQ(pasted.document_body(), original.document_body());
        EXPECT_EQ(pasted.document_body_format(), original.document_body_format());
        EXPECT_EQ(pasted.document_creation_date(), pasted.document_modification_date());
        // Year first and zero-padded, the texts sort as the times do. The bound was taken one
        // second early: for a paste at 12:00:05 it is at most 12:00:04.
        EXPECT_GE(pasted.document_creation_date(), before);
        EXPECT_FALSE(pasted.has_document_id() || pasted.has_sys_period() ||
                     pasted.has_document_security_descriptor_password_length());
        expectSameDescriptor(original.document_security_descriptor(), pasted.document_security_descriptor());
    }
    EXPECT_NE(times[0], times[1]);

    // Both copies are listed where the home folder is shown, and only there.
    const QStringList listed = texts(home->mainPane()).filter(named);
    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(texts(projects->mainPane()), (QStringList{"Archive", "Plan", "Budget"}));
    // The body identifies the copies, because their names hold a time the test cannot know
    // beforehand.
    EXPECT_EQ(m_store
                  .select<vd::Document>([](const vd::Document &d) {
                      return d.document_user_id() == UserId && d.document_body() == "<p>Figures</p>";
                  })
                  .size(),
              2U);
}

// The composed name may have 63 characters: a copied name of 41 is pasted,
// one of 42 is not; and paste leaves alone what it cannot take.
TEST_F(DocumentBrowserClipboardTest, PastesOnlyAnOwnDocumentWithRoomForItsNameIntoAFolder)
{
    DocumentBrowserView *home = browserOn({});
    ASSERT_TRUE(home);
    // The suffix " - Copy (hh:mm:ss.zzz)" has 22 characters: 9 up to the parenthesis, 12 for the
    // time, 1 to close. So 41 + 22 = 63 just fits, and 42 + 22 = 64 is one too many.
    const auto withName = [](int length) {
        return recordmime::toMimeData(copiedDocument(std::string(length, 'n')));
    };
    const struct
    {
        const char *what;
        // Builds the data when its row runs, because the clipboard takes ownership of each object
        // it is given.
        std::function<std::unique_ptr<QMimeData>()> clipboard;
        // Home Groups gives the browser no current folder, so there is nowhere to paste even a
        // name that fits.
        bool onHomeGroups;
        bool sent;
    } rows[] = {
        {"a name of 41 characters", [&] { return withName(41); }, false, true},
        {"a name of 42 characters", [&] { return withName(42); }, false, false},
        {"a name of 41 characters, outside a folder", [&] { return withName(41); }, true, false},
        {"another program's copy",
         [] {
             // The bytes are a valid document with a short name under the right format, but
             // toMimeData did not make the data. The format alone must not be enough for a paste.
             auto data = std::make_unique<QMimeData>();
             data->setData(QString::fromLatin1(recordmime::DocumentFormat),
                           QByteArray::fromStdString(copiedDocument("Foreign").SerializeAsString()));
             return data;
         },
         false, false},
        {"no document", [] { return recordmime::toMimeData(vd::Folder()); }, false, false},
        {"bytes that are not a document",
         [] {
             // Starts from data the program made itself and replaces only the bytes, so that the
             // refusal comes from the parsing. The length is given explicitly for the raw bytes.
             auto data = recordmime::toMimeData(vd::Document());
             data->setData(QString::fromLatin1(recordmime::DocumentFormat), QByteArray("\xff\xff\xff", 3));
             return data;
         },
         false, false},
        {"an empty document", [] { return recordmime::toMimeData(vd::Document()); }, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Chosen anew for every row, since the row before may have left the browser on Home
        // Groups.
        click(home->sidePane(), QString::fromLatin1(row.onHomeGroups ? "Home Groups" : "Home Folder"));
        const std::size_t before = bodiesSent(Opcode::InsertDocument).size();
        QApplication::clipboard()->setMimeData(row.clipboard().release(), QClipboard::Clipboard);
        // Called directly instead of through the action, so the row tests the checks in the paste
        // itself, whatever the action's enabled state.
        home->pasteItem();
        // Counts from the start of the row, because the first row's request stays in the record of
        // what was sent.
        EXPECT_EQ(bodiesSent(Opcode::InsertDocument).size(), before + (row.sent ? 1 : 0));
    }
    const auto pasted = sent<vd::InsertDocumentRequest>(Opcode::InsertDocument);
    ASSERT_EQ(pasted.size(), 1U);
    EXPECT_EQ(pasted[0].document().document_name().size(), 63U);
}

// Moves are sent as full records with the new parent; every browser follows
// the reply: the old folder's browser drops the item, the new folder's lists
// it, and the browser showing a moved folder itself keeps its view. A taken
// name is told in every browser and nothing moves.
TEST_F(DocumentBrowserClipboardTest, EveryBrowserFollowsAMoveTheServerMade)
{
    // Stored before any browser opens, so the projects list it from the start. The home folder has
    // its own Ideas, which is allowed because the folders differ.
    vd::Document clash;
    clash.set_document_user_id(UserId);
    clash.set_document_folder_id(D::ProjectsFolderId);
    clash.set_document_name("Ideas");
    ASSERT_TRUE(m_store.insert(clash).done());
    DocumentBrowserView *home = browserOn({});
    DocumentBrowserView *notes = browserOn({QStringLiteral("Notes")});
    DocumentBrowserView *projects = browserOn({QStringLiteral("Projects")});
    DocumentBrowserView *archive = browserOn({QStringLiteral("Projects"), QStringLiteral("Archive")});
    DocumentBrowserView *groups = openBrowser();
    ASSERT_TRUE(home && notes && projects && archive && groups);
    click(groups->sidePane(), QStringLiteral("Home Groups"));
    // Taken before the move, to show later that the contents of the moved folder stay on view.
    const QStringList archiveListing = texts(archive->mainPane());

    // Minutes dragged from the notes onto the Home Folder shortcut.
    activate(notes);
    dropDocumentOnShortcut(notes, QStringLiteral("Minutes"), QStringLiteral("Home Folder"));
    const auto documentMoves = sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument);
    ASSERT_EQ(documentMoves.size(), 1U);
    EXPECT_EQ(documentMoves[0].document().document_id(), D::MinutesDocumentId);
    EXPECT_EQ(documentMoves[0].document().document_folder_id(), D::JaneHomeFolderId);
    // The name did not change but is sent all the same, as part of the full record.
    EXPECT_EQ(documentMoves[0].document().document_name(), "Minutes");
    EXPECT_TRUE(texts(home->mainPane()).contains(QStringLiteral("Minutes")));
    EXPECT_FALSE(texts(notes->mainPane()).contains(QStringLiteral("Minutes")));
    EXPECT_EQ(m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId))->document_folder_id(),
              D::JaneHomeFolderId);

    // Archive moved from the projects into the home folder.
    const auto archiveFolder = listitem::GetRecord<vd::Folder>(
        *itemNamed(projects->mainPane(), QStringLiteral("Archive")), ItemRole::Folder);
    activate(projects);
    projects->moveFolder(archiveFolder, D::JaneHomeFolderId);
    const auto folderMoves = sent<vd::UpdateFolderRequest>(Opcode::UpdateFolder);
    ASSERT_EQ(folderMoves.size(), 1U);
    EXPECT_EQ(folderMoves[0].folder().folder_name(), "Archive");
    EXPECT_EQ(folderMoves[0].folder().folder_parent_id(), D::JaneHomeFolderId);
    EXPECT_TRUE(texts(home->mainPane()).contains(QStringLiteral("Archive")));
    EXPECT_FALSE(texts(projects->mainPane()).contains(QStringLiteral("Archive")));
    // This browser is inside the moved folder: its parent changed, but neither its id nor its
    // contents did.
    EXPECT_EQ(texts(archive->mainPane()), archiveListing);
    EXPECT_EQ(archive->currentFolder()->folder_id(), D::ArchiveFolderId);
    // A browser without a current folder takes no moved item.
    EXPECT_EQ(texts(groups->mainPane()), (QStringList{"Staff", "Guests"}));

    // Ideas into the projects, which hold an Ideas already.
    const auto ideas = listitem::GetRecord<vd::Document>(
        *itemNamed(home->mainPane(), QStringLiteral("Ideas")), ItemRole::Document);
    ModalDialogHelper helper;
    // The refusal is shown once per open browser, so five boxes need five answers. They are queued
    // before the move, as a modal box would otherwise wait with nobody to press OK.
    for (std::size_t i = 0; i < browsers().size(); ++i)
        helper.pressButton(QDialogButtonBox::Ok);
    activate(home);
    home->moveDocument(ideas, D::ProjectsFolderId);
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 5);
    // The characters around the name are Unicode isolates (U+2068 and U+2069), which keep a name's
    // writing direction from disturbing the sentence; the expected text must include them.
    for (const ModalDialogHelper::Seen &seen : helper.seen())
        EXPECT_EQ(seen.text, QStringLiteral("A document named '\u2068Ideas\u2069' already exists."));
    EXPECT_TRUE(texts(home->mainPane()).contains(QStringLiteral("Ideas")));
    // The one entry is the document stored at the start; a second would mean the refused move was
    // listed anyway.
    EXPECT_EQ(texts(projects->mainPane()).count(QStringLiteral("Ideas")), 1);
}

} // namespace
