// The document browser against the stand-in, joined to the real buses and
// opened from the console as a user does: walking the home folder, groups,
// users and keys, the countdown of a folder key, listings that land only in
// the browser that asked, the action-state table, and the manager's requests.
#include "product/client/view/document/documentbrowserview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "core/lib/registry.h"
#include "documentbrowserfixture.h"
#include "gui/dialog/folderdocumentsearchdialog.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "network/codes.h"
#include "network/messagechannel.h"
#include "network/messagedispatcher.h"
#include "openfolderkeyrequest3.pb.h"
#include "pinnedclock.h"
#include "product/client/applicationcomponent.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/consoleview.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "schema/metatypes.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "support/client/clocktick.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/refusingport.h"
#include "support/scopedenvironment.h"
#include "support/scriptedpeer.h"
#include "support/shownlabeltext.h"
#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;

namespace {

using DocumentBrowserViewTest = DocumentBrowserFixture;

// What a request of the browser opens, and how it shows: a window of one of
// these classes, or the key item's new mark going.
enum class Opens
{
    Editor,
    FolderKeyring,
    DocumentKeyring,
    KeyOpened
};

// The requests with which the browser opens something, each as a user gives
// it: from the home folder or from Richard's keys, the item, and the action
// (activation when none). `newKey` makes the item's key new first.
struct OpeningSite
{
    std::int32_t major;
    std::int32_t minor;
    bool fromRichard;
    const char *item;
    const char *action;
    Opens opens;
    bool newKey;
};

const OpeningSite OpeningSites[] = {
    {common::Opcode::SelectDocument, common::Opcode::OpenDocument, false, "Ideas", nullptr, Opens::Editor,
     false},
    {common::Opcode::SelectFolderKey, common::Opcode::OpenFolderKeyring, false, "Notes", "openKeyringAction",
     Opens::FolderKeyring, false},
    {common::Opcode::SelectDocumentKey, common::Opcode::OpenDocumentKeyring, false, "Ideas",
     "openKeyringAction", Opens::DocumentKeyring, false},
    {common::Opcode::SelectDocumentKey, common::Opcode::OpenDocument, true, "Shared with Jane, active",
     nullptr, Opens::Editor, false},
    {common::Opcode::UpdateDocumentKey, common::Opcode::OpenDocumentKey, true, "Shared with Jane, active",
     nullptr, Opens::KeyOpened, true},
};

// The listings with which the browser shows what a user opens, each reached
// as a user reaches it: what the browser shows first (a shortcut clicked,
// then the items activated after it), the shortcut clicked or the item
// activated that opens the listing's container, what it then lists (names
// split by '|'), and the opening's listing after this one, if any.
struct ListingSite
{
    std::int32_t major;
    std::int32_t minor;
    const char *shown;
    bool byShortcut;
    const char *opened;
    const char *listed;
    std::int32_t nextMajor;
};

constexpr char HomeFolderListed[] = "Projects|Notes|Ideas";
constexpr char RichardsKeys[] = "Shared, active|Shared, inactive|Shared, no view permission|"
                                "Shared with Jane, active|Shared with Jane, inactive|"
                                "Shared with Jane, no view permission";

const ListingSite ListingSites[] = {
    {common::Opcode::SelectFolder, common::Opcode::OpenFolder, "Home Groups", true, "Home Folder",
     HomeFolderListed, common::Opcode::SelectDocument},
    {common::Opcode::SelectDocument, common::Opcode::OpenFolder, "Home Groups", true, "Home Folder",
     HomeFolderListed, 0},
    {common::Opcode::SelectDocument, common::Opcode::OpenFolder, "Home Folder", false, "Projects",
     "Archive|Plan|Budget", 0},
    {common::Opcode::SelectGroupKey, common::Opcode::Default, "Home Folder", true, "Home Groups",
     "Staff|Guests", 0},
    // Away from a folder key: its countdown stays with what stays shown.
    {common::Opcode::SelectGroupKey, common::Opcode::Default, "Home Groups|Staff|Roe, Richard|Shared, active",
     true, "Home Groups", "Staff|Guests", 0},
    {common::Opcode::SelectUser, common::Opcode::Default, "Home Groups", false, "Staff",
     "Roe, Richard|Smith, Ann", 0},
    {common::Opcode::SelectFolderKey, common::Opcode::BrowseFolderKeys, "Home Groups|Staff", false,
     "Roe, Richard", RichardsKeys, common::Opcode::SelectDocumentKey},
    {common::Opcode::SelectDocumentKey, common::Opcode::BrowseDocumentKeys, "Home Groups|Staff", false,
     "Roe, Richard", RichardsKeys, 0},
    // A folder key's opener asks for its folder keys, the browser for its
    // document keys.
    {common::Opcode::SelectFolderKey, common::Opcode::BrowseFolderKeys, "Home Groups|Staff|Roe, Richard",
     false, "Shared, active", "Inside the shared folder", common::Opcode::SelectDocumentKey},
    {common::Opcode::SelectDocumentKey, common::Opcode::BrowseDocumentKeys, "Home Groups|Staff|Roe, Richard",
     false, "Shared, active", "Inside the shared folder", 0},
};

QStringList names(const char *joined)
{
    return QString::fromLatin1(joined).split(QLatin1Char('|'));
}

TEST_F(DocumentBrowserViewTest, WalksTheHomeFolderAndBackIntoItsParent)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(texts(browser->sidePane()), (QStringList{"Home Folder", "Home Groups"}));
    EXPECT_EQ(browser->mainPane()->count(), 0);
    EXPECT_TRUE(browser->windowTitle().startsWith(QStringLiteral("Document Browser [")));

    click(browser->sidePane(), QStringLiteral("Home Folder"));
    // Folders first, documents second.
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Projects", "Notes", "Ideas"}));
    const auto folders = sent<vd::SelectFolderRequest>(common::Opcode::SelectFolder);
    ASSERT_EQ(folders.size(), 1U);
    EXPECT_EQ(folders[0].folder_parent_id(), D::JaneHomeFolderId);

    activateItem(browser->mainPane(), QStringLiteral("Projects"));
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Archive", "Plan", "Budget"}));
    EXPECT_EQ(texts(browser->sidePane()), (QStringList{"Home Folder", "Home Groups", "Projects"}));
    EXPECT_EQ(browser->sidePane()->currentItem()->text(), QStringLiteral("Projects"));
    EXPECT_EQ(browser->currentFolder()->folder_id(), D::ProjectsFolderId);

    activateItem(browser->mainPane(), QStringLiteral("Archive"));
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Old report"}));

    // Back into the parent through its shortcut; opening it again adds no
    // second shortcut.
    click(browser->sidePane(), QStringLiteral("Projects"));
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Archive", "Plan", "Budget"}));
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    activateItem(browser->mainPane(), QStringLiteral("Projects"));
    EXPECT_EQ(texts(browser->sidePane()), (QStringList{"Home Folder", "Home Groups", "Projects", "Archive"}));

    // A document opens through its request; the editor answers in its own window.
    activateItem(browser->mainPane(), QStringLiteral("Plan"));
    const auto opened = sent<vd::SelectDocumentRequest>(common::Opcode::SelectDocument);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().document_id(), D::PlanDocumentId);
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Archive", "Plan", "Budget"}));
}

TEST_F(DocumentBrowserViewTest, ListsHomeGroupsTheirUsersAndAUsersKeys)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Groups"));
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Staff", "Guests"}));

    activateItem(browser->mainPane(), QStringLiteral("Staff"));
    // The session user and the administrator are not listed.
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Roe, Richard", "Smith, Ann"}));
    EXPECT_EQ(texts(browser->sidePane()), (QStringList{"Home Folder", "Home Groups", "Staff"}));

    activateItem(browser->mainPane(), QStringLiteral("Roe, Richard"));
    // Folder keys before document keys; the expired ones are not listed.
    EXPECT_EQ(texts(browser->mainPane()),
              (QStringList{"Shared, active", "Shared, inactive", "Shared, no view permission",
                           "Shared with Jane, active", "Shared with Jane, inactive",
                           "Shared with Jane, no view permission"}));
    const auto folderKeys = sent<vd::SelectFolderKeyRequest>(common::Opcode::SelectFolderKey);
    ASSERT_EQ(folderKeys.size(), 1U);
    EXPECT_EQ(folderKeys[0].folder_parent_id(), D::RichardHomeFolderId);
    EXPECT_EQ(folderKeys[0].folder_key_user_id(), UserId);
    const auto documentKeys = sent<vd::SelectDocumentKeyRequest>(common::Opcode::SelectDocumentKey);
    ASSERT_EQ(documentKeys.size(), 1U);
    EXPECT_EQ(documentKeys[0].document_folder_id(), D::RichardHomeFolderId);
}

// The key Jane holds on Richard's active document, as stored.
vd::DocumentKey activeKeyFromRichard(const StandInStore &store)
{
    return store
        .select<vd::DocumentKey>([](const vd::DocumentKey &k) {
            return k.document_key_document().document_id() == D::RichardDocumentIds[D::KeyActive];
        })
        .front();
}

// Stores that key as never opened.
void markActiveKeyFromRichardNew(StandInStore &store)
{
    vd::DocumentKey key = activeKeyFromRichard(store);
    key.set_document_key_properties(1);
    ASSERT_TRUE(store.update(key).done());
}

TEST_F(DocumentBrowserViewTest, ANewDocumentKeyIsBoldUntilItIsOpened)
{
    markActiveKeyFromRichardNew(m_store);

    DocumentBrowserView *browser = openBrowser();
    DocumentBrowserView *other = openBrowser();
    ASSERT_TRUE(browser && other);
    for (DocumentBrowserView *each : {other, browser}) {
        activate(each);
        click(each->sidePane(), QStringLiteral("Home Groups"));
        activateItem(each->mainPane(), QStringLiteral("Staff"));
        activateItem(each->mainPane(), QStringLiteral("Roe, Richard"));
        EXPECT_TRUE(itemNamed(each->mainPane(), QStringLiteral("Shared with Jane, active"))->font().bold());
    }

    activateItem(browser->mainPane(), QStringLiteral("Shared with Jane, active"));
    const auto opened = sent<vd::SelectDocumentKeyRequest>(common::Opcode::SelectDocumentKey);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().document_key_document_id(), D::RichardDocumentIds[D::KeyActive]);
    EXPECT_EQ(opened.back().document_key_user_id(), UserId);
    // The store holds the key as opened, and both browsers show it so.
    EXPECT_EQ(activeKeyFromRichard(m_store).document_key_properties() & 1U, 0U);
    for (DocumentBrowserView *each : {browser, other})
        EXPECT_FALSE(itemNamed(each->mainPane(), QStringLiteral("Shared with Jane, active"))->font().bold());
}

TEST_F(DocumentBrowserViewTest, OpensAFolderKeyWithItsCountdownAndClosesWhenTheSessionEnds)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Groups"));
    activateItem(browser->mainPane(), QStringLiteral("Staff"));
    activateItem(browser->mainPane(), QStringLiteral("Roe, Richard"));
    activateItem(browser->mainPane(), QStringLiteral("Shared, active"));

    // The demo keys run for 60 seconds: a minute left, in red.
    EXPECT_EQ(browser->sessionDuration().label()->text(), QStringLiteral("Session Duration [00:01]"));
    EXPECT_TRUE(browser->sessionDuration().label()->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(browser->sidePane()->currentItem()->text(), QStringLiteral("Shared, active"));
    EXPECT_TRUE(browser->action(DocumentBrowserView::SearchAction)->isEnabled());

    // Navigating away stops the countdown; coming back starts it again.
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    EXPECT_TRUE(browser->sessionDuration().label()->text().isEmpty());
    click(browser->sidePane(), QStringLiteral("Shared, active"));
    EXPECT_FALSE(browser->sessionDuration().label()->text().isEmpty());

    // Ticks against clocks of the test's own, so that no second of the real
    // clock can pass between opening and ticking: with exactly a minute left
    // a browser stays with its label; a second less closes only that one.
    PinnedClock stayingNow;
    PinnedClock endingNow(stayingNow.calendar());
    const auto openTimed = [&](PinnedClock &now) {
        const QPointer<DocumentBrowserView> timed(new DocumentBrowserView(nullptr, now.clock()));
        EXPECT_TRUE(ConnectViewToComponent(m_component.get(), timed));
        activate(timed);
        timed->openFolderKey(activeFolderKey());
        EXPECT_EQ(timed->sessionDuration().label()->text(), QStringLiteral("Session Duration [00:01]"));
        return timed;
    };
    const QPointer<DocumentBrowserView> staying = openTimed(stayingNow);
    const QPointer<DocumentBrowserView> ending = openTimed(endingNow);
    clocktick::Raise(m_component->getSystemConnector());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(staying);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->sessionDuration().label()->text(), QStringLiteral("Session Duration [00:01]"));

    endingNow += boost::posix_time::seconds(1);
    clocktick::Raise(m_component->getSystemConnector());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ending);
    EXPECT_TRUE(staying);
}

TEST_F(DocumentBrowserViewTest, AnInactiveFolderKeyIsRefusedWithItsWarningAndListsNothing)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    const vd::FolderKey key = folderKeyIn(D::KeyInactive);
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    browser->openFolderKey(key);
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(browser->mainPane()->count(), 0);
    EXPECT_TRUE(browser->sessionDuration().label()->text().isEmpty());
    EXPECT_TRUE(sent<vd::SelectFolderKeyRequest>(common::Opcode::SelectFolderKey).empty());
}

TEST_F(DocumentBrowserViewTest, AListingLandsOnlyInTheBrowserThatAskedForIt)
{
    DocumentBrowserView *first = openBrowser();
    DocumentBrowserView *second = openBrowser();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    EXPECT_EQ(browsers().size(), 2U);

    click(second->sidePane(), QStringLiteral("Home Folder"));
    EXPECT_EQ(second->mainPane()->count(), 3);
    EXPECT_EQ(first->mainPane()->count(), 0);

    activate(first);
    click(first->sidePane(), QStringLiteral("Home Groups"));
    EXPECT_EQ(texts(first->mainPane()), (QStringList{"Staff", "Guests"}));
    EXPECT_EQ(texts(second->mainPane()), (QStringList{"Projects", "Notes", "Ideas"}));
}

// A listing that did not come, or could not be read, is told and is not shown
// as an empty pane: the browser keeps what it showed, with its side pane's
// selection and its countdown, and asks for none of the opening's further
// listings; asked again, it lists.
TEST_F(DocumentBrowserViewTest, AListingThatDidNotComeIsToldAndAddsNothing)
{
    // A document in the folder of Richard's active folder key, with a key
    // Jane holds on it: what that folder key lists.
    vd::DocumentKey inside = activeKeyFromRichard(m_store);
    vd::Document &document = *inside.mutable_document_key_document();
    document.clear_document_id();
    document.set_document_folder_id(D::RichardFolderIds[D::KeyActive]);
    document.set_document_name("Inside the shared folder");
    const StandInStore::Outcome stored = m_store.insert(document);
    ASSERT_TRUE(stored.done());
    document.set_document_id(stored.id);
    ASSERT_TRUE(m_store.insert(inside).done());

    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    const auto walk = [&](const char *shown) {
        const QStringList path = names(shown);
        click(browser->sidePane(), path.front());
        for (const QString &item : path.mid(1))
            activateItem(browser->mainPane(), item);
    };
    const auto open = [&](const ListingSite &site) {
        if (site.byShortcut)
            click(browser->sidePane(), QString::fromLatin1(site.opened));
        else
            activateItem(browser->mainPane(), QString::fromLatin1(site.opened));
    };
    const auto selectedShortcut = [&] {
        const QListWidgetItem *selected = browser->sidePane()->getSelectedListWidgetItem();
        return selected ? selected->text() : QString();
    };
    const auto countdown = [&] { return browser->sessionDuration().label()->text(); };
    for (const ListingSite &site : ListingSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor) + ", " + site.opened);
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            walk(site.shown);
            const QStringList shown = texts(browser->mainPane());
            const QString shortcut = selectedShortcut();
            const QString label = countdown();
            ASSERT_FALSE(shown.isEmpty());
            const std::size_t further = site.nextMajor == 0 ? 0 : m_server.bodiesSent(site.nextMajor).size();

            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            open(site);
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            EXPECT_TRUE(ToldAsListing(helper.seen()[0].text)) << helper.seen()[0].text.toStdString();
            EXPECT_EQ(texts(browser->mainPane()), shown);
            EXPECT_EQ(selectedShortcut(), shortcut);
            EXPECT_EQ(countdown(), label);
            if (site.nextMajor != 0) {
                EXPECT_EQ(m_server.bodiesSent(site.nextMajor).size(), further);
            }

            recoverFrom(failure);
            open(site);
            EXPECT_EQ(texts(browser->mainPane()), names(site.listed));
            EXPECT_EQ(selectedShortcut(), QString::fromLatin1(site.opened));
        }
    }

    // A document name that is not UTF-8: the whole reply fails to parse.
    vd::SelectDocumentReply badName;
    *badName.add_document() = *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
    badName.mutable_document(0)->set_document_name(std::string("Pl\xe4n", 4));
    click(browser->sidePane(), QStringLiteral("Home Groups"));
    m_server.answerNext(common::Opcode::SelectDocument, {0, 0, badName.SerializeAsString()});
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_TRUE(helper.seen()[0].text.contains(QStringLiteral("reply could not be read")));
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Staff", "Guests"}));
}

// A listing carries whole documents: the user's own folder of a hundred
// full-sized ones is a reply well past what a window asked for before, and
// lists all the same.
TEST_F(DocumentBrowserViewTest, AFolderOfAHundredFullSizedDocumentsLists)
{
    constexpr int Documents = 100;
    const std::string body = "<p>" + std::string(1024 * 1024 - 7, 'x') + "</p>";
    // The stand-in seals a hundred megabytes under the sanitisers before the
    // first byte goes out, which on a loaded machine takes longer than a
    // server is given to start its answer.
    const std::chrono::minutes wait(10);
    MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout, wait, wait);
    const std::shared_ptr<void> restore(nullptr, [](void *) {
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout);
    });
    QStringList listed = names(HomeFolderListed);
    for (int i = 0; i < Documents; ++i) {
        vd::Document document;
        document.set_document_user_id(UserId);
        document.set_document_folder_id(D::JaneHomeFolderId);
        document.set_document_name("Full " + std::to_string(i));
        document.set_document_body(body);
        ASSERT_TRUE(m_store.insert(document).done());
        listed.append(QString::fromStdString(document.document_name()));
    }
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    QStringList shown = texts(browser->mainPane());
    shown.sort();
    listed.sort();
    EXPECT_EQ(shown, listed);
}

// A folder whose listing is more than the client can hold is named with how
// much its listing holds, not told as a reply that could not be read; the
// browser keeps what it showed.
TEST_F(DocumentBrowserViewTest, AFolderPastWhatTheClientCanHoldIsToldWithItsNameAndSize)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    const QStringList shown = texts(browser->mainPane());
    // The stand-in declares a code block and a body block of 1.5 GiB each,
    // after the IV and the tag.
    const qint64 declared = 2 * 0x60000000LL + 32;
    m_server.setMisbehaviour(StandInServer::Misbehaviour::OversizedTotal);
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    activateItem(browser->mainPane(), QStringLiteral("Projects"));
    ASSERT_TRUE(helper.waitUntilDone());
    m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(
        helper.seen()[0].text,
        QStringLiteral("The folder \u2068Projects\u2069 could not be listed: what it holds comes to %1, "
                       "more than this computer can hold at once.")
            .arg(QLocale().formattedDataSize(declared)));
    EXPECT_EQ(texts(browser->mainPane()), shown);
}

// Something answered a listing, but not a server of this system: the words
// say so, naming the server and port, before those for a listing without a
// reply.
TEST_F(DocumentBrowserViewTest, AListingAnsweredInAnotherProtocolIsToldAsSuch)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    const int port = MessageDispatcher::getServerPort();
    for (const ScriptedPeer::OtherProtocol &other : ScriptedPeer::OtherProtocols()) {
        SCOPED_TRACE(other.name);
        ScriptedPeer foreign(other.answer);
        MessageDispatcher::setServerPort(foreign.port());
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        click(browser->sidePane(), QStringLiteral("Home Folder"));
        MessageDispatcher::setServerPort(port);
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_TRUE(helper.seen()[0].text.startsWith(
            QStringLiteral(
                "The server at \u2068127.0.0.1\u2069, port %1 did not answer in this system's protocol")
                .arg(foreign.port())))
            << helper.seen()[0].text.toStdString();
        EXPECT_TRUE(ToldAsListing(helper.seen()[0].text)) << helper.seen()[0].text.toStdString();
        EXPECT_TRUE(texts(browser->mainPane()).isEmpty());
    }
}

// The local demo ends with its first client, and with it the server a
// joining client talks to: that client's next listing says the demo has gone
// rather than asking for another try, once the demo's record has gone. A
// client of a real server (no record named), and one of a demo whose record
// is still there, keep the words of a server that could not be reached.
TEST_F(DocumentBrowserViewTest, AListingAfterTheDemoEndedSaysTheDemoHasGone)
{
    // The record of a demo that runs; removed, the demo has ended.
    QTemporaryFile demoRecord;
    ASSERT_TRUE(demoRecord.open());
    const QString record = demoRecord.fileName();
    const char *const unreached = "The server could not be reached, or it did not answer, so the list could "
                                  "not be read. Please try again.";
    const struct
    {
        const char *what;
        std::optional<std::string> named;
        bool ended;
        const char *told;
    } cases[] = {
        {"a real server", std::nullopt, false, unreached},
        {"a demo whose record is there", record.toStdString(), false, unreached},
        {"a demo that ended", record.toStdString(), true,
         "The demo server has ended, and the demo's data with it: no request can reach it any more. To go "
         "on, "
         "close this client and start a new demo."},
    };

    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Groups"));
    const QStringList shown = texts(browser->mainPane());
    ASSERT_FALSE(shown.isEmpty());
    const RefusingPort refusing;
    MessageDispatcher::setServerPort(refusing.port());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment("BRINDLEX_DEMO_RECORD", c.named);
        if (c.ended) {
            ASSERT_TRUE(QFile::remove(record));
        }
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        click(browser->sidePane(), QStringLiteral("Home Folder"));
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_EQ(helper.seen()[0].text, QString::fromLatin1(c.told));
        EXPECT_EQ(texts(browser->mainPane()), shown);
    }
}

// Opening a document, a keyring or a key that fails is told by the browser,
// opens nothing and leaves a new key marked new; asked again, it opens.
TEST_F(DocumentBrowserViewTest, AnOpeningThatFailsIsToldAndOpensNothing)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    const auto openWindows = [](Opens opens) {
        switch (opens) {
        case Opens::FolderKeyring:
            return visibleWindows<FolderKeyringView>().size();
        case Opens::DocumentKeyring:
            return visibleWindows<DocumentKeyringView>().size();
        default:
            return visibleWindows<DocumentEditorView>().size();
        }
    };
    const auto closeOpened = [] {
        for (QWidget *window : visibleWindows<DocumentEditorView>())
            window->close();
        for (QWidget *window : visibleWindows<FolderKeyringView>())
            window->close();
        for (QWidget *window : visibleWindows<DocumentKeyringView>())
            window->close();
    };
    const auto keyItem = [&](const char *item) {
        return itemNamed(browser->mainPane(), QString::fromLatin1(item));
    };
    // Lists where the item is, afresh.
    const auto list = [&](const OpeningSite &site) {
        if (site.fromRichard) {
            click(browser->sidePane(), QStringLiteral("Home Groups"));
            activateItem(browser->mainPane(), QStringLiteral("Staff"));
            activateItem(browser->mainPane(), QStringLiteral("Roe, Richard"));
        } else {
            click(browser->sidePane(), QStringLiteral("Home Folder"));
        }
    };
    // Gives the request as the user does.
    const auto give = [&](const OpeningSite &site) {
        if (site.action == nullptr) {
            activateItem(browser->mainPane(), QString::fromLatin1(site.item));
        } else {
            browser->mainPane()->setCurrentItem(keyItem(site.item));
            ASSERT_TRUE(WindowHarness(browser).trigger(QString::fromLatin1(site.action)));
        }
    };
    for (const OpeningSite &site : OpeningSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        if (site.newKey)
            markActiveKeyFromRichardNew(m_store);
        for (const ServerFailure &failure : ServerFailures()) {
            // An empty select reply is an empty keyring, not a failure; but
            // an opening of a document that brings none opens nothing.
            if (failure.needsReturnCode && site.opens != Opens::KeyOpened && site.opens != Opens::Editor)
                continue;
            SCOPED_TRACE(failure.name);
            closeOpened();
            list(site);
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            give(site);
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            const QString told = helper.seen()[0].text;
            const bool nothingSent = failure.needsReturnCode && site.opens == Opens::Editor;
            EXPECT_TRUE(told.contains(QString::fromLatin1(nothingSent ? NoDocumentToOpen : failure.told)))
                << told.toStdString();
            // A document that did not open is no list.
            if (site.opens == Opens::Editor) {
                EXPECT_TRUE(ToldAsOpening(told)) << told.toStdString();
            }
            if (site.opens == Opens::KeyOpened) {
                EXPECT_TRUE(keyItem(site.item)->font().bold());
            } else {
                EXPECT_EQ(openWindows(site.opens), 0U);
            }
            recoverFrom(failure);
        }
        closeOpened();
        list(site);
        give(site);
        if (site.opens == Opens::KeyOpened) {
            EXPECT_FALSE(keyItem(site.item)->font().bold());
        } else {
            EXPECT_EQ(openWindows(site.opens), 1U);
        }
    }
    closeOpened();
}

TEST_F(DocumentBrowserViewTest, AListingThatArrivesWhileAModalDialogIsUpIsNotLost)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    // While a box is up, the box is the active window; the listing the
    // browser asks for from under it still lands in the browser.
    ModalDialogHelper helper;
    helper.run([browser](QWidget *) { browser->openHomeFolder(); }, QStringLiteral("open the home folder"))
        .pressButton(QDialogButtonBox::Ok);
    QMessageBox::information(browser, QStringLiteral("Busy"), QStringLiteral("A box is up."));
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(texts(browser->mainPane()), (QStringList{"Projects", "Notes", "Ideas"}));
}

TEST_F(DocumentBrowserViewTest, TheManagerOpensOneBrowserPerFolderKeyAndNothingForOtherMinors)
{
    vd::OpenFolderKeyRequest open;
    for (const int state : {D::KeyActive, D::KeyNoViewPermission, D::KeyActive})
        *open.add_folder_key() = folderKeyIn(static_cast<D::KeyState>(state));
    emit m_console->deliverRequest(common::Opcode::NewDocumentBrowser, -2, open.SerializeAsString());
    EXPECT_TRUE(browsers().empty());
    emit m_console->deliverRequest(common::Opcode::NewDocumentBrowser, common::Opcode::Default,
                                   std::string());
    emit m_console->deliverRequest(common::Opcode::NewDocumentBrowser, common::Opcode::Default,
                                   std::string());
    EXPECT_EQ(browsers().size(), 2U);
    for (DocumentBrowserView *browser : browsers())
        browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The key without view permission warns once; the others list their folders.
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    emit m_console->deliverRequest(common::Opcode::NewDocumentBrowser, common::Opcode::OpenFolderKeys,
                                   open.SerializeAsString());
    EXPECT_TRUE(helper.waitUntilDone());
    const std::vector<DocumentBrowserView *> opened = browsers();
    ASSERT_EQ(opened.size(), 3U);
    int withCountdown = 0;
    for (DocumentBrowserView *browser : opened) {
        EXPECT_EQ(browser->sidePane()->count(), 3);
        withCountdown += browser->sessionDuration().label()->text().isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(withCountdown, 2);
    EXPECT_EQ(sent<vd::SelectFolderKeyRequest>(common::Opcode::SelectFolderKey).size(), 2U);
}

TEST_F(DocumentBrowserViewTest, TheNextBrowserOpensWithTheSizeAndPlaceTheLastOneWasClosedWith)
{
    DocumentBrowserView *first = openBrowser();
    ASSERT_TRUE(first);
    first->setGeometry(QRect(QPoint(120, 90), QSize(910, 640)));
    const QSize size = first->size();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DocumentBrowserView *next = openBrowser();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->size(), size);
}

// The action-state table: each row's trigger, then every column's state.
TEST_F(DocumentBrowserViewTest, SetsTheActionStatesOfEachSelection)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    QApplication::clipboard()->clear();
    const WindowHarness harness(browser);
    const QStringList columns{"newFolderAction",   "newDocumentAction", "openAction",   "copyAction",
                              "pasteAction",       "deleteAction",      "renameAction", "redescribeAction",
                              "openKeyringAction", "searchAction",      "closeAction",  "aboutAction"};
    // At construction only Close and About are on.
    harness.expectEnabled(columns,
                          {false, false, false, false, false, false, false, false, false, false, true, true});

    vd::Document document;
    document.set_document_id(D::PlanDocumentId);
    vd::FolderKey searchable;
    searchable.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    const struct
    {
        const char *what;
        std::function<void()> trigger;
        std::vector<bool> enabled;
    } rows[] = {
        {"home folder clicked",
         [&] { click(browser->sidePane(), QStringLiteral("Home Folder")); },
         {true, true, false, false, false, false, false, false, false, true, true, true}},
        {"folder item selected",
         [&] {
             browser->mainPane()->setCurrentItem(itemNamed(browser->mainPane(), QStringLiteral("Notes")));
         },
         {true, true, true, false, false, true, true, true, true, false, true, true}},
        {"document item selected",
         [&] {
             browser->mainPane()->setCurrentItem(itemNamed(browser->mainPane(), QStringLiteral("Ideas")));
         },
         {true, true, true, true, false, true, true, true, true, false, true, true}},
        {"document copied elsewhere turns Paste on",
         [&] { browser->copyDocument(document); },
         {true, true, true, true, true, true, true, true, true, false, true, true}},
        {"nothing selected, with a current folder",
         [&] { browser->mainPane()->clearSelection(); },
         {true, true, false, false, true, false, false, false, false, true, true, true}},
        {"home groups clicked",
         [&] { click(browser->sidePane(), QStringLiteral("Home Groups")); },
         {false, false, false, false, false, false, false, false, false, false, true, true}},
        {"group key selected",
         [&] {
             browser->mainPane()->setCurrentItem(itemNamed(browser->mainPane(), QStringLiteral("Staff")));
         },
         {false, false, true, false, false, false, false, false, false, false, true, true}},
        {"folder key shortcut granting search",
         [&] { browser->folderKeyShortcutItemSelected(searchable); },
         {false, false, false, false, false, false, false, false, false, true, true, true}},
        {"folder key item granting search",
         [&] { browser->folderKeyItemSelected(searchable); },
         {false, false, true, false, false, false, false, false, false, true, true, true}},
        {"document copied while a folder key is current turns Paste on",
         [&] { browser->copyDocument(document); },
         {false, false, true, false, true, false, false, false, false, true, true, true}},
        {"nothing selected without a current folder turns Paste and Search off",
         [&] { browser->noItemSelected(); },
         {false, false, false, false, false, false, false, false, false, false, true, true}},
        {"document key selected",
         [&] { browser->documentKeyItemSelected(vd::DocumentKey()); },
         {false, false, true, false, false, false, false, false, false, false, true, true}},
        {"user selected",
         [&] { browser->userItemSelected(vd::User()); },
         {false, false, true, false, false, false, false, false, false, false, true, true}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        row.trigger();
        harness.expectEnabled(columns, row.enabled);
    }
    QApplication::clipboard()->clear();
}

// Another user's name or description, of many lines or of one long line,
// shows its start wherever the browser shows it and says that it goes on; a
// tool tip or a box that shows it comes up at once. A description of 500,000
// lines once took more than a minute and half a gigabyte to come up as a tip.
TEST_F(DocumentBrowserViewTest, AnotherUsersTextShowsItsStartInEveryPlaceAndComesUpAtOnce)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    MainPaneListWidget *pane = browser->mainPane();
    const auto changeDocument = [this](const std::function<void(vd::Document &)> &change) {
        auto document = m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
        ASSERT_TRUE(document);
        change(*document);
        ASSERT_TRUE(m_store.update(*document).done());
    };
    const auto changeFolder = [this](const std::function<void(vd::Folder &)> &change) {
        auto folder = m_store.find<vd::Folder>(StandInStore::key(D::NotesFolderId));
        ASSERT_TRUE(folder);
        change(*folder);
        ASSERT_TRUE(m_store.update(*folder).done());
    };
    const auto listHome = [&] {
        click(browser->sidePane(), QStringLiteral("Home Groups"));
        click(browser->sidePane(), QStringLiteral("Home Folder"));
    };
    // The tip a user pointing at the item sees; the time it took to come up
    // goes to `took`.
    const auto tipOf = [pane](const QString &name, qint64 &took) {
        QListWidgetItem *item = itemNamed(pane, name);
        if (item == nullptr)
            return QString();
        // Near the top of the part of the item that shows: a row of many
        // lines can be taller than the pane.
        pane->scrollToItem(item, QAbstractItemView::PositionAtTop);
        const QRect shown = pane->visualItemRect(item) & pane->viewport()->rect();
        const QPoint at(shown.center().x(), shown.top() + shown.height() / 8);
        QHelpEvent event(QEvent::ToolTip, at, pane->viewport()->mapToGlobal(at));
        QElapsedTimer clock;
        clock.start();
        QApplication::sendEvent(pane->viewport(), &event);
        took = clock.elapsed();
        const QString tip = QToolTip::isVisible() ? ShownToolTip(QToolTip::text()) : QString();
        QToolTip::hideText();
        return tip;
    };
    // The informative text of the delete box of the item.
    const auto deleteBoxOf = [browser, pane](const QString &name, qint64 &took) {
        pane->setCurrentItem(itemNamed(pane, name));
        return InformativeTextOfTheBox(
            [browser] { EXPECT_TRUE(WindowHarness(browser).trigger(QStringLiteral("deleteAction"))); },
            QMessageBox::Cancel, took);
    };
    const auto rowOf = [pane](const QString &name) {
        QListWidgetItem *item = itemNamed(pane, name);
        return item == nullptr ? QString()
                               : qobject_cast<QStyledItemDelegate *>(pane->itemDelegate())
                                     ->displayText(item->data(Qt::DisplayRole), QLocale());
    };
    const std::vector<ShownPlace> places = {
        {"the tool tip of a document",
         [&](const QString &text, qint64 &took) {
             changeDocument([&](vd::Document &d) { d.set_document_description(text.toStdString()); });
             listHome();
             return tipOf(QStringLiteral("Ideas"), took);
         }},
        {"the tool tip of a folder",
         [&](const QString &text, qint64 &took) {
             changeFolder([&](vd::Folder &f) { f.set_folder_description(text.toStdString()); });
             listHome();
             return tipOf(QStringLiteral("Notes"), took);
         }},
        {"the row and the delete box of a document",
         [&](const QString &text, qint64 &took) {
             changeDocument([&](vd::Document &d) { d.set_document_name(text.toStdString()); });
             listHome();
             const QString row = rowOf(text);
             EXPECT_TRUE(ShowsTheStartOf(row, text, outsidetext::MaxRowLines)) << "row";
             const QString shown = deleteBoxOf(text, took);
             changeDocument([](vd::Document &d) { d.set_document_name("Ideas"); });
             return shown;
         }},
        {"the row and the delete box of a folder",
         [&](const QString &text, qint64 &took) {
             changeFolder([&](vd::Folder &f) { f.set_folder_name(text.toStdString()); });
             listHome();
             const QString row = rowOf(text);
             EXPECT_TRUE(ShowsTheStartOf(row, text, outsidetext::MaxRowLines)) << "row";
             const QString shown = deleteBoxOf(text, took);
             changeFolder([](vd::Folder &f) { f.set_folder_name("Notes"); });
             return shown;
         }},
    };
    // Each tip and box comes up well within this, under the sanitizers on a
    // loaded machine; a whole laid out would take minutes.
    ExpectEachPlaceShowsTheStart(places, 10000);
}

} // namespace

TEST_F(DocumentBrowserViewTest, SearchesAFolderAndOpensTheChosenResultsInTheirOrder)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    activateItem(browser->mainPane(), QStringLiteral("Projects"));

    QStringList listed;
    std::vector<std::int32_t> chosen;
    ModalDialogHelper helper;
    helper.run([&](QWidget *modal) {
        auto *dialog = qobject_cast<FolderDocumentSearchDialog *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Search for Documents in '\u2068Projects\u2069'"));
        dialog->searchSubfoldersBox()->setChecked(true);
        QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        QTableWidget *results = dialog->results();
        for (int row = 0; row < results->rowCount(); ++row)
            listed << results->item(row, 0)->text();
        // Chosen from the last row up, so the opening order is the selection's.
        for (int row = results->rowCount() - 1; row >= 0; --row) {
            results->selectRow(row);
            chosen.push_back(results->item(row, 0)
                                 ->data(DocumentSearchDialog::DocumentRole)
                                 .value<vd::Document>()
                                 .document_id());
        }
        QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(WindowHarness(browser).trigger(QStringLiteral("searchAction")));
    ASSERT_TRUE(helper.waitUntilDone());

    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Budget", "Old report", "Plan"}));
    const auto requests = sent<vd::SelectDocumentRequest>(common::Opcode::SelectDocument);
    ASSERT_GE(requests.size(), 4U);
    const auto &search = requests[requests.size() - 4];
    EXPECT_EQ(search.document_folder_id(), D::ProjectsFolderId);
    EXPECT_TRUE(search.search_subfolders());
    ASSERT_EQ(chosen.size(), 3U);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[requests.size() - 3 + i].document_id(), chosen[i]);
    }
}
