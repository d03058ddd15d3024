// The user's actions that send several requests, as the request inventory
// lists them, against a server that accepts and then stays silent: each
// action holds the user for one exchange wait, says so in one box, asks
// nothing more once the first request failed, and keeps what the user
// entered for another try.
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QWizard>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "core/lib/spellchecker.h"
#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "network/codes.h"
#include "network/messagechannel.h"
#include "product/client/requestinventory.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/wizard/keyuserwizardpage.h"
#include "support/modaldialoghelper.h"
#include "support/watchdog.h"
#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Long enough for the stand-in to answer the listings that open a window on
// a loaded machine; the silent server then holds each exchange this long.
constexpr auto SilentWait = 3s;

// The words told for a request that got no reply.
const QString NoReplyWords = QStringLiteral("could not be reached");

const std::vector<std::int32_t> EveryGrantee = {D::RichardId, D::AnnId, D::BoId};

class RequestInventoryActionsTest : public ConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ConsoleWindowTest::SetUp();
        logOnAs();
        m_browser = openThroughConsole<DocumentBrowserView>(QStringLiteral("documentBrowserAction"));
        ASSERT_TRUE(m_browser);
    }

    void TearDown() override
    {
        speak();
        for (KeyringView *keyring : visibleWindows<KeyringView>())
            closeDiscarding(keyring);
        ConsoleWindowTest::TearDown();
    }

    // From here on the server takes each connection and answers nothing.
    void silence()
    {
        MessageChannel::setTimeouts(5s, SilentWait, SilentWait);
        m_server.setMisbehaviour(StandInServer::Misbehaviour::Silence);
        m_silencedAt = Clock::now();
        m_connectionsBefore = m_server.connectionCount();
    }
    void speak()
    {
        m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout);
    }

    template <typename View>
    View *openKeyringOf(const QStringList &path)
    {
        if (!openKeyringFrom(m_browser, path))
            return nullptr;
        const auto views = visibleWindows<View>();
        return views.size() == 1 ? views.front() : nullptr;
    }
    DocumentKeyringView *documentKeyring()
    {
        return openKeyringOf<DocumentKeyringView>({QStringLiteral("Projects"), QStringLiteral("Budget")});
    }
    FolderKeyringView *folderKeyring() { return openKeyringOf<FolderKeyringView>({QStringLiteral("Notes")}); }

    // Every key of the window's tree changed by one tick, as a user does.
    static void tickEveryKey(KeyringView *view)
    {
        auto *tree = view->findChild<QTreeWidget *>();
        tree->expandAll();
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            tree->setCurrentItem(tree->topLevelItem(row)->child(0)->child(1), 0);
            QTest::keyClick(tree->viewport(), Qt::Key_Space);
        }
    }

    // The grantees' keys on the keyring's record gone, so that the wizard
    // may grant them again.
    void withoutGrantees(bool folder)
    {
        for (const std::int32_t user : EveryGrantee) {
            if (folder)
                m_store.remove<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, user));
            else
                m_store.remove<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, user));
        }
    }

    // Walks a key-grant wizard to its Finish, choosing every grantee; the
    // server falls silent as Finish is pressed (the pages list the holders
    // of keys as the wizard is made).
    ModalDialogHelper::Action grantToAll()
    {
        return [this](QWidget *modal) {
            std::vector<vd::User> grantees;
            for (const std::int32_t user : EveryGrantee)
                grantees.push_back(*m_store.find<vd::User>(StandInStore::key(user)));
            grantThroughWizard(modal, grantees, [this] { silence(); });
        };
    }

    // The wizard came back after the failure with the user's choices: its
    // grantees are counted into `kept`, and the user cancels it.
    static ModalDialogHelper::Action countGranteesAndCancel(int &kept)
    {
        return [&kept](QWidget *modal) {
            auto *wizard = qobject_cast<QWizard *>(modal);
            ASSERT_TRUE(wizard);
            kept = 0;
            for (KeyUserWizardPage *users : wizard->findChildren<KeyUserWizardPage *>())
                kept += int(users->selectedItems().size());
            wizard->reject();
        };
    }

    QPointer<DocumentBrowserView> m_browser;
    Clock::time_point m_silencedAt;
    std::size_t m_connectionsBefore = 0;
};

// How a multi-request action of the inventory is given against the silent
// server: `prepare` opens its window and makes the user's entries while the
// server still answers, and queues the steps of the dialogs before the box;
// `give` is the gesture; `after` queues what the user does once the box is
// answered; `kept` checks what stays for another try.
struct SilentServerCase
{
    const char *action; // the inventory's name
    // The server falls silent inside the gesture, at the wizard's Finish.
    bool silencedByTheWizard;
    std::function<void(ModalDialogHelper &)> prepare;
    std::function<void()> give;
    std::function<void(ModalDialogHelper &)> after;
    std::function<void()> kept;
};

} // namespace

// Each action is made of requests of the inventory, and the file that sends
// them holds the one deadline.
TEST(RequestInventoryActionsListTest, EveryActionSendsInventoryRequestsUnderOneDeadline)
{
    const std::filesystem::path root(BRINDLEX_SOURCE_ROOT);
    for (const requestinventory::Action *action = requestinventory::beginActions();
         action != requestinventory::endActions(); ++action) {
        SCOPED_TRACE(action->name);
        EXPECT_TRUE(std::any_of(
            requestinventory::begin(), requestinventory::end(), [action](const requestinventory::Row &row) {
                return int(row.major) == int(action->major) && int(row.minor) == int(action->minor);
            }));
        std::ifstream in(root / action->site);
        ASSERT_TRUE(in) << action->site;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(text.find("network::ActionRequests") != std::string::npos ||
                    text.find("network::ActionDeadline") != std::string::npos ||
                    text.find("storedsave::Save") != std::string::npos)
            << action->site;
    }
}

TEST_F(RequestInventoryActionsTest, EachMultiRequestActionWaitsOnceAndTellsOnceWhenTheServerIsSilent)
{
    const Watchdog watchdog(300s, "the multi-request actions against a silent server");
    QPointer<KeyringView> view;
    int keptGrantees = -1;
    const QStringList words = {QStringLiteral("alphaword"), QStringLiteral("betaword"),
                               QStringLiteral("gammaword")};
    const auto keyringStaysModified = [&view] {
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isModified());
    };
    const auto wizardKeepsEveryGrantee = [&keptGrantees] {
        EXPECT_EQ(keptGrantees, int(EveryGrantee.size()));
    };
    // The keyring of the document or the folder, its grantees' keys gone,
    // and the wizard walked to its Finish with all three.
    const auto grantOn = [&](bool folder) {
        return [&, folder](ModalDialogHelper &helper) {
            withoutGrantees(folder);
            view = folder ? static_cast<KeyringView *>(folderKeyring())
                          : static_cast<KeyringView *>(documentKeyring());
            ASSERT_TRUE(view);
            helper.run(grantToAll(), QStringLiteral("grant a key to every user"));
        };
    };
    const auto newKey = [&view] { ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("newAction"))); };
    const auto cancelTheWizard = [&keptGrantees](ModalDialogHelper &helper) {
        helper.run(countGranteesAndCancel(keptGrantees), QStringLiteral("the wizard again: Cancel"));
    };
    const SilentServerCase cases[] = {
        {"Save All of a document keyring, and its close question's Save", false,
         [&](ModalDialogHelper &) {
             view = documentKeyring();
             ASSERT_TRUE(view);
             tickEveryKey(view);
         },
         [&] { ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAllAction"))); }, nullptr,
         keyringStaysModified},
        {"Save All of a folder keyring, and its close question's Save", false,
         [&](ModalDialogHelper &helper) {
             view = folderKeyring();
             ASSERT_TRUE(view);
             tickEveryKey(view);
             // The close question's Save runs the same Save All.
             helper.pressButton(QDialogButtonBox::Save);
         },
         [&] { view->close(); }, nullptr, keyringStaysModified},
        {"Finish of the new document key wizard", true, grantOn(false), newKey, cancelTheWizard,
         wizardKeepsEveryGrantee},
        {"Finish of the new folder key wizard", true, grantOn(true), newKey, cancelTheWizard,
         wizardKeepsEveryGrantee},
        // Last: the log-off ends the session.
        {"Store of the dictionary words at log-off", false,
         [&](ModalDialogHelper &helper) {
             for (const QString &word : words)
                 SpellChecker::instance().addDictionaryEntry(
                     DictionaryEntry(word.toStdString(), "", "", DictionaryEntry::DefaultAccess));
             helper.pressButton(QDialogButtonBox::Yes);
         },
         [&] { EXPECT_TRUE(m_console->logOff()); }, nullptr, nullptr},
    };

    std::set<std::string> inventory;
    for (const requestinventory::Action *action = requestinventory::beginActions();
         action != requestinventory::endActions(); ++action)
        inventory.insert(action->name);
    for (const SilentServerCase &each : cases) {
        SCOPED_TRACE(each.action);
        ASSERT_EQ(inventory.count(each.action), 1U) << "not an action of the inventory";
        keptGrantees = -1;
        ModalDialogHelper helper(10000);
        each.prepare(helper);
        if (testing::Test::HasFatalFailure())
            return;
        // The one box that tells the failure.
        int boxes = 0;
        QString told;
        helper.run(
            [&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                ASSERT_TRUE(box);
                ++boxes;
                told = box->text();
                box->accept();
            },
            QStringLiteral("the box that tells the failure"));
        if (each.after)
            each.after(helper);
        m_silencedAt = Clock::time_point();
        if (!each.silencedByTheWizard)
            silence();
        each.give();
        const auto took = Clock::now() - m_silencedAt;
        ASSERT_NE(m_silencedAt, Clock::time_point()) << "the server never fell silent";
        EXPECT_TRUE(helper.waitUntilDone(10000));
        // One exchange wait, with room for a loaded machine; the three
        // requests one after another would take three.
        EXPECT_LT(took, 2 * SilentWait)
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        EXPECT_EQ(boxes, 1);
        if (std::string(each.action) == "Store of the dictionary words at log-off") {
            // The words, all of them, named to the user who typed them.
            for (const QString &word : words)
                EXPECT_TRUE(told.contains(word)) << told.toStdString();
        } else {
            EXPECT_TRUE(told.contains(NoReplyWords)) << told.toStdString();
        }
        // Nothing asked after the first request: a second would have been
        // taken by now.
        QTest::qWait(300);
        EXPECT_EQ(m_server.connectionCount(), m_connectionsBefore + 1);
        speak();
        if (each.kept)
            each.kept();
        if (view) {
            closeDiscarding(view);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
