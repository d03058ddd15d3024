// What every window and dialog keeps once it is closed, under the real window
// system (which paints, and so caches what it paints): each is opened as the
// user opens it, painted and closed a hundred times, and leaves the heap as it
// found it. The document browser and the two editors have cycle tests of
// their own (browsermemorytest.cpp, editormemorytest.cpp); a new window or
// dialog gets its row here.
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/proxy/passcodedialog.h"
#include "gui/dialog/confirmtextvaluedialog.h"
#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/editgroupdialog.h"
#include "gui/dialog/folderdocumentsearchdialog.h"
#include "gui/dialog/logondialog.h"
#include "gui/dialog/messagesearchdialog.h"
#include "gui/dialog/networksettingsdialog.h"
#include "gui/dialog/selectdocumentsdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/textdialog.h"
#include "gui/text/inserttabledialog.h"
#include "gui/text/picturedirectoriesdialog.h"
#include "heapcycles.h"
#include "messagewindowtest.h"
#include "network/codes.h"
#include "product/client/dialog/addurldialog.h"
#include "product/client/dialog/createdocumentdialog.h"
#include "product/client/dialog/createfolderdialog.h"
#include "product/client/dialog/createmessagedialog.h"
#include "product/client/dialog/documenteditoroptionsdialog.h"
#include "product/client/dialog/messagebrowseroptionsdialog.h"
#include "product/client/dialog/useroptionsdialog.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/documentkeysview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/view/keyring/folderkeysview.h"
#include "product/client/view/message/messagebrowserview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/createfolderkeywizard.h"
#include "product/client/wizard/resetpasswordwizard.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "product/client/wizard/setactivehourswizard.h"
#include "product/client/wizard/setexpirationdatewizard.h"
#include "product/client/wizard/setpasscodewizard.h"
#include "product/client/wizard/setrevisionwizard.h"
#include "product/client/wizard/setsessiondurationwizard.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "support/standindemodata.h"

namespace {

using D = StandInDemoData;
using common::Opcode;

class WindowMemoryTest : public MessageWindowTest
{
protected:
    // The keyring its manager opens on the reply to the browser's request.
    template <typename View, typename Request>
    View *keyringOf(int majorOpcode, int minorOpcode, const Request &request)
    {
        const std::vector<View *> before = visibleWindows<View>();
        emit m_otherWindow.deliverRequest(majorOpcode, minorOpcode, request.SerializeAsString());
        for (View *view : visibleWindows<View>())
            if (std::find(before.begin(), before.end(), view) == before.end())
                return view;
        return nullptr;
    }

    DocumentKeyringView *documentKeyring()
    {
        vuka::data::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(D::KeyringDocumentId);
        request.set_document_key_document_name("Budget");
        return keyringOf<DocumentKeyringView>(Opcode::SelectDocumentKey, Opcode::OpenDocumentKeyring,
                                              request);
    }

    FolderKeyringView *folderKeyring()
    {
        vuka::data::SelectFolderKeyRequest request;
        request.set_folder_key_folder_id(D::KeyringFolderId);
        request.set_folder_key_folder_name("Notes");
        return keyringOf<FolderKeyringView>(Opcode::SelectFolderKey, Opcode::OpenFolderKeyring, request);
    }

    vuka::data::Message m_newMessage;
    vuka::data::Folder m_homeFolder;
};

TEST_F(WindowMemoryTest, EveryWindowAndDialogOpenedAndClosedGivesItsMemoryBack)
{
    if (!liveheap::Counted())
        GTEST_SKIP() << "the live heap is counted only in the sanitized build";
    // The stand-in's own record of each request would grow with the cycles.
    m_server.setRecording(false);
    m_homeFolder.set_folder_id(D::JaneHomeFolderId);
    const auto named = [](const char *objectName) { return QString::fromLatin1(objectName); };
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
    };
    const Case cases[] = {
        // The console's Tools menu.
        {"User Options", [] { return new UserOptionsDialog(nullptr); }},
        {"Picture Directories", [] { return new PictureDirectoriesDialog(nullptr); }},
        {"Reset Password", [] { return new ResetPasswordWizard(nullptr); }},
        {"Restore Document", [] { return new RestoreDocumentWizard(nullptr); }},
        // The console's windows, through its actions.
        {"My Groups",
         [this] {
             return openThroughConsole<UserGroupBrowserView>(QStringLiteral("userGroupBrowserAction"));
         }},
        {"message browser",
         [this] { return openThroughConsole<MessageBrowserView>(QStringLiteral("messageBrowserAction")); }},
        {"My Document Keyring",
         [this] { return openThroughConsole<DocumentKeysView>(QStringLiteral("documentKeysAction")); }},
        {"My Folder Keyring",
         [this] { return openThroughConsole<FolderKeysView>(QStringLiteral("folderKeysAction")); }},
        // The windows the managers open on the bus.
        {"message reader", [this] { return open<MessageReaderView>(stored(D::WelcomeMessageId, UserId)); }},
        {"document keyring", [this] { return documentKeyring(); }},
        {"folder keyring", [this] { return folderKeyring(); }},
        // The dialogs and wizards of the windows.
        {"log-on", [] { return new LogonDialog(nullptr); }},
        {"network settings", [] { return new NetworkSettingsDialog(nullptr); }},
        {"about",
         [&named] { return new TextDialog(nullptr, named("About"), named("Brindlex"), named("Licence")); }},
        {"new folder", [] { return new CreateFolderDialog(nullptr); }},
        {"new document", [] { return new CreateDocumentDialog(nullptr); }},
        {"new user group", [] { return new CreateGroupDialog(nullptr); }},
        {"edit user group", [] { return new EditGroupDialog(nullptr); }},
        {"select users", [] { return new SelectUsersDialog(nullptr); }},
        {"select documents", [] { return new SelectDocumentsDialog(nullptr); }},
        {"folder document search", [this] { return new FolderDocumentSearchDialog(m_homeFolder, nullptr); }},
        {"message search", [] { return new MessageSearchDialog(D::InboxFolderId, nullptr); }},
        {"new message", [this] { return new CreateMessageDialog(&m_newMessage, nullptr); }},
        {"message browser options", [] { return new MessageBrowserOptionsDialog(nullptr); }},
        {"document editor options", [] { return new DocumentEditorOptionsDialog(nullptr); }},
        {"insert table", [] { return new InsertTableDialog(nullptr); }},
        {"add URL", [] { return new AddUrlDialog(nullptr); }},
        {"passcode", [] { return new PasscodeDialog(nullptr); }},
        {"new e-mail address",
         [&named] {
             return new ConfirmTextValueDialog(nullptr, named("Address"), named("Enter"), named("Confirm"),
                                               QLineEdit::Normal);
         }},
        {"new document key",
         [] { return new CreateDocumentKeyWizard(D::KeyringDocumentId, QStringLiteral("Budget"), nullptr); }},
        {"new folder key",
         [] { return new CreateFolderKeyWizard(D::KeyringFolderId, QStringLiteral("Notes"), nullptr); }},
        {"active hours",
         [] { return new SetActiveHoursWizard(QStringLiteral("Budget"), QStringLiteral("Bo"), nullptr); }},
        {"session duration",
         [] {
             return new SetSessionDurationWizard(QStringLiteral("Budget"), QStringLiteral("Bo"), nullptr);
         }},
        {"expiration date",
         [] { return new SetExpirationDateWizard(QStringLiteral("Budget"), QStringLiteral("Bo"), nullptr); }},
        {"passcode of a key",
         [] { return new SetPasscodeWizard(QStringLiteral("Budget"), QStringLiteral("Bo"), nullptr); }},
        {"revision",
         [] {
             return new SetRevisionWizard(QStringLiteral("Budget"), QStringLiteral("Bo"), nullptr,
                                          D::KeyringDocumentId);
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // A dialog's standard buttons once took icons of their own, and the
        // search dialogs' criteria headers palettes of their own, whose
        // pictures the style cached anew: some KiB a cycle. What is left is
        // noise.
        // What the test's own listener on the bus heard is no part of it.
        const auto open = [this, &each] {
            m_otherWindow.clear();
            return each.open();
        };
        heapcycles::ExpectGivenBack(each.name, open, 100, 256);
    }
}

} // namespace
