/*
 * Holds three constant tables about the client's requests and hands each out as a pair of
 * pointers; nothing here sends a request or judges a reply. Rows is the base. An entry of Actions
 * repeats the opcode pair of a row to say which request a gesture begins with, and an entry of
 * Refusals repeats a row's pair and judge to replace that row's failure words for one database
 * state. The tables are constexpr and private to this source, so they need no set-up call, are
 * never changed and are reached through the accessors at the end.
 */
#include "product/client/requestinventory.h"

#include <iterator>

#include "schema/sqlstate.h"

namespace requestinventory {

namespace {

using O = common::Opcode;
using K = Kind;
using R = common::Road;
using T = Told;

// Fields are positional, in the order of Row. Site, judge and words share a type, so a swap of two
// of them compiles unnoticed. Write the empty words out: a row that leaves its last field off gets
// a null pointer there, not "". The text must be non-empty for OwnWords and Nothing, and it is
// empty for the three replyfailure outcomes. Neighbouring literals without a comma join into one
// string, so a split text needs its own space at the break, as in "change " followed by "words".
// OpeningFailure goes with the minor OpenDocument, as the three rows that carry it show.
constexpr Row Rows[] = {
    {O::AuthenticateUser, O::Default, K::Change, R::Bus, "product/client/view/consoleview.cpp", "ConsoleView",
     T::OwnWords, "AbstractConsoleView:AuthenticateUser*Er (one per major error code)"},
    {O::TerminateUserSession, O::Default, K::Change, R::Bus, "product/client/view/consoleview.cpp",
     "ConsoleView", T::Nothing, "the client ends its side of the session whatever the server answers"},
    {O::VerifyMultiFactorAuthenticationAuthcode, O::Default, K::Change, R::Direct,
     "product/client/view/consoleview.cpp", "ConsoleView", T::OwnWords,
     "Linguist:IncorrectAuthcodeTryAgain (a code not verified); a failed exchange in replyfailure's change "
     "words"},
    {O::SelectDictionary, O::Default, K::Listing, R::Direct, "product/client/view/consoleview.cpp",
     "ConsoleView", T::Nothing, "the personal words are a convenience and are skipped"},
    {O::InsertDictionary, O::Default, K::Change, R::Direct, "product/client/view/consoleview.cpp",
     "ConsoleView", T::OwnWords,
     "ConsoleView:DictionaryWordsNotStored (at log-off, naming each word whose store got no reply or a "
     "failure kind; the request has no reply message)"},
    {O::InsertDocument, O::RestoreDocument, K::Change, R::Bus, "product/client/view/consoleview.cpp",
     "ConsoleView", T::ChangeFailure, ""},
    {O::UpdateUser, O::Default, K::Change, R::Direct, "product/client/view/consoleview.cpp", "ConsoleView",
     T::OwnWords,
     "UserOptionsDialog:UserOptionsHaveNotBeenSet before replyfailure's change words; after no reply or an "
     "unreadable one, those words alone"},
    {O::VerifyUserEmailAddressReset, O::Default, K::Change, R::Direct,
     "product/client/dialog/useroptionsdialog.cpp", "UserOptionsDialog", T::ChangeFailure, ""},
    {O::ResetUserEmailAddress, O::Default, K::Change, R::Direct,
     "product/client/dialog/useroptionsdialog.cpp", "UserOptionsDialog", T::ChangeFailure, ""},
    {O::VerifyEnableMultiFactorAuthentication, O::Default, K::Change, R::Direct,
     "product/client/dialog/useroptionsdialog.cpp", "UserOptionsDialog", T::ChangeFailure, ""},
    {O::VerifyDisableMultiFactorAuthentication, O::Default, K::Change, R::Direct,
     "product/client/dialog/useroptionsdialog.cpp", "UserOptionsDialog", T::ChangeFailure, ""},
    {O::UpdateUser, O::Default, K::Change, R::Direct,
     "product/client/wizard/resetpasswordreinitializewizardpage.cpp", "ResetPasswordReinitializeWizardPage",
     T::OwnWords,
     "ResetPasswordReinitializeWizardPage:NewPasswordNotStoredWarning before replyfailure's words for a "
     "change no window shows; after no reply or an unreadable one, those words alone"},
    {O::SelectDocument, O::SelectRevisions, K::Listing, R::Direct,
     "product/client/wizard/selectrevisionwizardpage.cpp", "SelectRevisionWizardPage", T::ListingFailure, ""},
    {O::SelectFolder, O::Default, K::Listing, R::Direct, "product/client/wizard/restoredocumentwizard.cpp",
     "RestoreDocumentWizard", T::ListingFailure, ""},
    {O::SelectDocument, O::Default, K::Listing, R::Direct, "product/client/wizard/restoredocumentwizard.cpp",
     "RestoreDocumentWizard", T::ListingFailure, ""},
    {O::SelectFolder, O::Default, K::Listing, R::Direct,
     "product/client/wizard/restoredocumentselectfolderwizardpage.cpp",
     "RestoreDocumentSelectFolderWizardPage, RestoreDocumentWizard", T::ListingFailure, ""},
    {O::SelectDocument, O::Default, K::Listing, R::Direct,
     "product/client/wizard/restoredocumentselectdocumentwizardpage.cpp",
     "RestoreDocumentSelectDocumentWizardPage, RestoreDocumentWizard", T::ListingFailure, ""},
    {O::SelectFolderKey, O::Default, K::Listing, R::Direct,
     "product/client/wizard/selectfolderkeyuserwizardpage.cpp", "SelectFolderKeyUserWizardPage",
     T::ListingFailure, ""},
    {O::SelectDocumentKey, O::Default, K::Listing, R::Direct,
     "product/client/wizard/selectdocumentkeyuserwizardpage.cpp", "SelectDocumentKeyUserWizardPage",
     T::ListingFailure, ""},
    // The read of the document as the server holds it, before a save: the
    // save's condition.
    {O::SelectDocument, O::Default, K::Listing, R::Direct,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ListingFailure, ""},
    {O::UpdateDocument, O::Default, K::Change, R::Bus, "product/client/view/document/documenteditorview.cpp",
     "DocumentEditorView", T::ChangeFailure, ""},
    {O::UpdateDocument, O::SaveAndClose, K::Change, R::Bus,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ChangeFailure, ""},
    {O::SelectDocumentWebpage, O::Default, K::Listing, R::Direct,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ListingFailure, ""},
    {O::InsertDocumentWebpage, O::Default, K::Change, R::Bus,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ChangeFailure, ""},
    {O::UpdateDocumentWebpage, O::Default, K::Change, R::Bus,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ChangeFailure, ""},
    {O::DeleteDocumentWebpage, O::Default, K::Change, R::Bus,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ChangeFailure, ""},
    {O::SelectDocument, O::SelectRevisions, K::Listing, R::Direct,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ListingFailure, ""},
    {O::SelectDocument, O::SelectRevision, K::Listing, R::Direct,
     "product/client/view/document/documenteditorview.cpp", "DocumentEditorView", T::ListingFailure, ""},
    {O::SelectFolder, O::OpenFolder, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectDocument, O::OpenFolder, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectGroupKey, O::Default, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectUser, O::Default, K::Listing, R::Bus, "product/client/view/document/documentbrowserview.cpp",
     "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectFolderKey, O::BrowseFolderKeys, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectDocumentKey, O::BrowseDocumentKeys, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectDocument, O::OpenDocument, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::OpeningFailure, ""},
    {O::SelectFolderKey, O::OpenFolderKeyring, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::SelectDocumentKey, O::OpenDocumentKeyring, K::Listing, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::InsertFolder, O::Default, K::Change, R::Bus, "product/client/view/document/documentbrowserview.cpp",
     "DocumentBrowserView", T::ChangeFailure, ""},
    {O::InsertDocument, O::Default, K::Change, R::Bus, "product/client/view/document/documentbrowserview.cpp",
     "DocumentBrowserView", T::ChangeFailure, ""},
    {O::DeleteFolder, O::Default, K::Change, R::Bus, "product/client/view/document/documentbrowserview.cpp",
     "DocumentBrowserView", T::ChangeFailure, ""},
    {O::DeleteDocument, O::Default, K::Change, R::Bus, "product/client/view/document/documentbrowserview.cpp",
     "DocumentBrowserView", T::ChangeFailure, ""},
    // The read of a document's current body before a redescription or move.
    {O::SelectDocument, O::Default, K::Listing, R::Direct,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ListingFailure, ""},
    {O::UpdateFolder, O::RenameFolder, K::Change, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ChangeFailure, ""},
    {O::UpdateFolder, O::RedescribeFolder, K::Change, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ChangeFailure, ""},
    {O::UpdateFolder, O::MoveFolder, K::Change, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ChangeFailure, ""},
    {O::UpdateDocument, O::RenameDocument, K::Change, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ChangeFailure, ""},
    {O::UpdateDocument, O::RedescribeDocument, K::Change, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ChangeFailure, ""},
    {O::UpdateDocument, O::MoveDocument, K::Change, R::Bus,
     "product/client/view/document/documentbrowserview.cpp", "DocumentBrowserView", T::ChangeFailure, ""},
    {O::SelectDocumentKey, O::RefreshDocumentKeys, K::Listing, R::Direct,
     "product/client/view/keyring/documentkeytraits.h", "KeyListWindow", T::ListingFailure, ""},
    {O::InsertDocumentKey, O::Default, K::Change, R::Bus, "product/client/view/keyring/documentkeytraits.h",
     "KeyringWindow", T::ChangeFailure, ""},
    // The read of the keys as the server holds them, before an update.
    {O::SelectDocumentKey, O::Default, K::Listing, R::Direct,
     "product/client/view/keyring/documentkeytraits.h", "KeyringWindow", T::ListingFailure, ""},
    {O::UpdateDocumentKey, O::Default, K::Change, R::Bus, "product/client/view/keyring/documentkeytraits.h",
     "KeyringWindow", T::ChangeFailure, ""},
    {O::DeleteDocumentKey, O::Default, K::Change, R::Bus, "product/client/view/keyring/documentkeytraits.h",
     "KeyringWindow", T::ChangeFailure, ""},
    {O::SelectFolderKey, O::RefreshFolderKeys, K::Listing, R::Direct,
     "product/client/view/keyring/folderkeytraits.h", "KeyListWindow", T::ListingFailure, ""},
    {O::InsertFolderKey, O::Default, K::Change, R::Bus, "product/client/view/keyring/folderkeytraits.h",
     "KeyringWindow", T::ChangeFailure, ""},
    {O::SelectFolderKey, O::Default, K::Listing, R::Direct, "product/client/view/keyring/folderkeytraits.h",
     "KeyringWindow", T::ListingFailure, ""},
    {O::UpdateFolderKey, O::Default, K::Change, R::Bus, "product/client/view/keyring/folderkeytraits.h",
     "KeyringWindow", T::ChangeFailure, ""},
    {O::DeleteFolderKey, O::Default, K::Change, R::Bus, "product/client/view/keyring/folderkeytraits.h",
     "KeyringWindow", T::ChangeFailure, ""},
    {O::SelectUserGroup, O::Default, K::Listing, R::Direct,
     "product/client/view/usergroup/usergroupsidepanetreewidget.cpp", "UserGroupSidePaneTreeWidget",
     T::ListingFailure, ""},
    {O::SelectUserGroupUser, O::Default, K::Listing, R::Direct,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ListingFailure, ""},
    {O::InsertUserGroup, O::Default, K::Change, R::Bus,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ChangeFailure, ""},
    // The read of the group as the server holds it, before its edit: the
    // edit's condition.
    {O::SelectUserGroup, O::Default, K::Listing, R::Direct,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ListingFailure, ""},
    {O::UpdateUserGroup, O::Default, K::Change, R::Bus,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ChangeFailure, ""},
    {O::DeleteUserGroup, O::Default, K::Change, R::Bus,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ChangeFailure, ""},
    {O::InsertUserGroupUser, O::Default, K::Change, R::Bus,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ChangeFailure, ""},
    {O::DeleteUserGroupUser, O::Default, K::Change, R::Bus,
     "product/client/view/usergroup/usergroupbrowserview.cpp", "UserGroupBrowserView", T::ChangeFailure, ""},
    {O::SelectMessage, O::Default, K::Listing, R::Direct, "product/client/view/message/messageviewer.cpp",
     "MessageViewer", T::ListingFailure, ""},
    {O::SelectMessageUser, O::Default, K::Listing, R::Direct, "product/client/view/message/messageformat.cpp",
     "LookUpMessageUsers (message editor and reader)", T::ListingFailure, ""},
    {O::SelectUser, O::Default, K::Listing, R::Direct, "product/client/view/message/messageformat.cpp",
     "SelectNonMessageUsers", T::ListingFailure, ""},
    {O::SelectMessageFolder, O::Default, K::Listing, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ListingFailure, ""},
    {O::SelectMessage, O::Default, K::Listing, R::Bus, "product/client/view/message/messagebrowserview.cpp",
     "MessageBrowserView", T::ListingFailure, ""},
    {O::SelectMessageUser, O::Default, K::Listing, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ListingFailure, ""},
    {O::InsertMessageFolder, O::Default, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ChangeFailure, ""},
    {O::UpdateMessageFolder, O::Default, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ChangeFailure, ""},
    {O::DeleteMessageFolder, O::Default, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ChangeFailure, ""},
    {O::InsertMessage, O::Default, K::Change, R::Bus, "product/client/view/message/messagebrowserview.cpp",
     "MessageBrowserView", T::ChangeFailure, ""},
    {O::UpdateMessageUser, O::MoveMessage, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ChangeFailure, ""},
    {O::UpdateMessage, O::MoveMessage, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ChangeFailure, ""},
    {O::DeleteMessageUser, O::Default, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView", T::ChangeFailure, ""},
    {O::DeleteMessage, O::Default, K::Change, R::Bus, "product/client/view/message/messagebrowserview.cpp",
     "MessageBrowserView", T::ChangeFailure, ""},
    // The read of the sender's copy as the server holds it, before a save
    // (the browser's and the editor's): the save's condition.
    {O::SelectMessage, O::Default, K::Listing, R::Direct, "product/client/manager/messagerequests.cpp",
     "StoredCopy (the saves of the message editor and browser), MessageEditorView, MessageBrowserView",
     T::ListingFailure, ""},
    {O::UpdateMessage, O::Default, K::Change, R::Bus, "product/client/view/message/messagebrowserview.cpp",
     "MessageBrowserView", T::ChangeFailure, ""},
    {O::UpdateMessageUser, O::Default, K::Change, R::Bus,
     "product/client/view/message/messagebrowserview.cpp", "MessageBrowserView (mark read)", T::ChangeFailure,
     ""},
    {O::SelectMessage, O::Default, K::Listing, R::Direct, "product/client/view/message/messageeditorview.cpp",
     "MessageEditorView", T::ListingFailure, ""},
    {O::UpdateMessage, O::Default, K::Change, R::Bus, "product/client/view/message/messageeditorview.cpp",
     "MessageEditorView", T::ChangeFailure, ""},
    {O::DeleteMessage, O::Default, K::Change, R::Bus, "product/client/view/message/messageeditorview.cpp",
     "MessageEditorView", T::ChangeFailure, ""},
    {O::InsertMessageUser, O::Default, K::Change, R::Bus, "product/client/view/message/messageeditorview.cpp",
     "MessageEditorView", T::ChangeFailure, ""},
    {O::DeleteMessageUser, O::Default, K::Change, R::Bus, "product/client/view/message/messageeditorview.cpp",
     "MessageEditorView", T::ChangeFailure, ""},
    {O::InsertMessageDocument, O::Default, K::Change, R::Bus,
     "product/client/view/message/messageeditorview.cpp", "MessageEditorView", T::ChangeFailure, ""},
    {O::DeleteMessageDocument, O::Default, K::Change, R::Bus,
     "product/client/view/message/messageeditorview.cpp", "MessageEditorView", T::ChangeFailure, ""},
    {O::SelectDocument, O::OpenDocument, K::Listing, R::Bus,
     "product/client/view/message/messageeditorview.cpp", "MessageEditorView", T::OpeningFailure, ""},
    {O::InsertDocumentKey, O::Default, K::Change, R::Bus, "product/client/view/message/messageeditorview.cpp",
     "MessageEditorView", T::ChangeFailure, ""},
    {O::SelectMessageDocument, O::Default, K::Listing, R::Direct,
     "product/client/view/message/messagewindow.cpp", "FillDocumentsList (message editor and reader)",
     T::ListingFailure, ""},
    {O::SelectDocumentKey, O::Default, K::Listing, R::Direct, "product/client/view/message/messagewindow.cpp",
     "MessageReaderView (opening an attachment)", T::ListingFailure, ""},
    {O::SelectMessageUser, O::Default, K::Listing, R::Direct, "product/client/view/message/messagewindow.cpp",
     "MessageEditorView (the To, Cc and Bcc rows)", T::ListingFailure, ""},
    {O::InsertMessage, O::Default, K::Change, R::Bus, "product/client/view/message/messagereaderview.cpp",
     "MessageReaderView", T::ChangeFailure, ""},
    {O::VerifyPasswordReset, O::Default, K::Change, R::Direct, "library/gui/dialog/logondialog.cpp",
     "LogOnDialog", T::ChangeFailure, ""},
    {O::ResetPassword, O::Default, K::Change, R::Direct, "library/gui/dialog/logondialog.cpp", "LogOnDialog",
     T::ChangeFailure, ""},
    {O::VerifyUserNameReset, O::Default, K::Change, R::Direct, "library/gui/dialog/logondialog.cpp",
     "LogOnDialog", T::ChangeFailure, ""},
    {O::ResetUserName, O::Default, K::Change, R::Direct, "library/gui/dialog/logondialog.cpp", "LogOnDialog",
     T::ChangeFailure, ""},
    {O::SelectUser, O::Default, K::Listing, R::Direct, "library/gui/dialog/selectuserswidget.cpp",
     "SelectUsersWidget", T::ListingFailure, ""},
    {O::SelectUserGroupUser, O::Default, K::Listing, R::Direct, "library/gui/dialog/selectuserswidget.cpp",
     "SelectUsersWidget", T::ListingFailure, ""},
    {O::SelectGroupKey, O::Default, K::Listing, R::Direct, "library/gui/dialog/selectuserswidget.cpp",
     "SelectUsersWidget", T::ListingFailure, ""},
    {O::SelectUserGroup, O::Default, K::Listing, R::Direct, "library/gui/dialog/selectuserswidget.cpp",
     "SelectUsersWidget", T::ListingFailure, ""},
    {O::SelectDocument, O::Default, K::Listing, R::Direct,
     "library/gui/dialog/folderdocumentsearchdialog.cpp", "FolderDocumentSearchDialog", T::ListingFailure,
     ""},
    {O::SelectFolder, O::Default, K::Listing, R::Direct, "library/gui/dialog/selectdocumentswidget.cpp",
     "SelectDocumentsWidget", T::ListingFailure, ""},
    {O::SelectDocument, O::Default, K::Listing, R::Direct, "library/gui/dialog/selectdocumentswidget.cpp",
     "SelectDocumentsWidget", T::ListingFailure, ""},
    {O::SelectMessage, O::Default, K::Listing, R::Direct, "library/gui/dialog/messagesearchdialog.cpp",
     "MessageSearchDialog", T::ListingFailure, ""},
    {O::SelectMessageUser, O::Default, K::Listing, R::Direct, "library/gui/dialog/messagesearchdialog.cpp",
     "MessageSearchDialog", T::ListingFailure, ""},
    {O::SelectDocumentKey, O::Default, K::Listing, R::Direct,
     "library/gui/dialog/folderkeydocumentsearchdialog.cpp", "FolderKeyDocumentSearchDialog",
     T::ListingFailure, ""},
    {O::SelectFolderKey, O::BrowseFolderKeys, K::Listing, R::Bus, "library/core/proxy/folderkeyopener.cpp",
     "FolderKeyOpener, DocumentBrowserView", T::ListingFailure, ""},
    // Sent through the window the key is opened from, which tells.
    {O::SelectDocumentKey, O::OpenDocument, K::Listing, R::Bus, "library/core/proxy/documentkeyopener.cpp",
     "DocumentKeyOpening (document keys, message reader), DocumentBrowserView", T::OpeningFailure, ""},
    // The read of the key as the server holds it, before its new mark is
    // cleared.
    {O::SelectDocumentKey, O::Default, K::Listing, R::Direct, "library/core/proxy/documentkeyopener.cpp",
     "DocumentKeyOpener", T::Nothing,
     "a key that cannot be read keeps its new mark until the next opening: nothing is written over a key "
     "not read, and the log says so"},
    {O::UpdateDocumentKey, O::OpenDocumentKey, K::Change, R::Bus, "library/core/proxy/documentkeyopener.cpp",
     "DocumentKeyOpening (document keys, message reader), DocumentBrowserView", T::ChangeFailure, ""},
    {O::SelectUser, O::Default, K::Listing, R::Direct, "library/core/proxy/userserver.cpp",
     "UserServer, ConsoleView, UserOptionsDialog", T::ListingFailure, ""},
};

// The opcode pair of an entry also stands in Rows, but its site need not match the site there. The
// save of the user options, for example, names consoleview.cpp, while the SelectUser row that
// serves it names userserver.cpp and lists ConsoleView among its judges. Join the tables by major
// and minor, then, and not by file. Only the first request is given: a move of a document is
// entered as SelectDocument with Default, and the UpdateDocument with MoveDocument that follows
// has just its row. Name and site share a type, as do major and minor, so the compiler does not
// notice either pair swapped.
constexpr Action Actions[] = {
    {"Save All of a document keyring, and its close question's Save",
     "product/client/view/keyring/keyringwindow.h", O::UpdateDocumentKey, O::Default},
    {"Save All of a folder keyring, and its close question's Save",
     "product/client/view/keyring/keyringwindow.h", O::UpdateFolderKey, O::Default},
    {"Finish of the new document key wizard", "product/client/view/keyring/keyringwindow.h",
     O::InsertDocumentKey, O::Default},
    {"Finish of the new folder key wizard", "product/client/view/keyring/keyringwindow.h", O::InsertFolderKey,
     O::Default},
    {"Finish of the key wizard for the addressees of an attached document",
     "product/client/view/message/messageeditorview.cpp", O::InsertDocumentKey, O::Default},
    {"Addressees of an attached document without its key", "product/client/view/message/messagewindow.cpp",
     O::SelectMessageUser, O::Default},
    {"Attach Document with several documents", "product/client/view/message/messageeditorview.cpp",
     O::InsertMessageDocument, O::Default},
    {"To, Cc or Bcc picker of the message editor", "product/client/view/message/messageeditorview.cpp",
     O::InsertMessageUser, O::Default},
    {"The message editor's three addressee lists", "product/client/view/message/messageeditorview.cpp",
     O::SelectMessageUser, O::Default},
    {"A message chain and its blocks' addressees", "product/client/view/message/messageviewer.cpp",
     O::SelectMessageUser, O::Default},
    {"The reader's other addressees, at its opening and for Reply to All",
     "product/client/view/message/messagereaderview.cpp", O::SelectMessageUser, O::Default},
    {"The users who are not addressees", "product/client/view/message/messageformat.cpp",
     O::SelectMessageUser, O::Default},
    {"Store of the dictionary words at log-off", "product/client/view/consoleview.cpp", O::InsertDictionary,
     O::Default},
    {"New members of a user group", "product/client/view/usergroup/usergroupbrowserview.cpp",
     O::InsertUserGroupUser, O::Default},
    {"Opening of a folder in the document browser", "product/client/view/document/documentbrowserview.cpp",
     O::SelectFolder, O::OpenFolder},
    {"Move or redescription of a document", "product/client/view/document/documentbrowserview.cpp",
     O::SelectDocument, O::Default},
    {"Listing of a message folder", "product/client/view/message/messagebrowserview.cpp",
     O::SelectMessageFolder, O::Default},
    {"Save of the modified messages of the message browser",
     "product/client/view/message/messagebrowserview.cpp", O::SelectMessage, O::Default},
    // The saves of a whole record: the read of the record as the server holds
    // it now, then the write over it (storedsave::Save).
    {"Save of the document editor", "product/client/view/document/documenteditorview.cpp", O::SelectDocument,
     O::Default},
    {"Save of the message editor", "product/client/view/message/messageeditorview.cpp", O::SelectMessage,
     O::Default},
    {"Save of a message in the message browser", "product/client/view/message/messagebrowserview.cpp",
     O::SelectMessage, O::Default},
    {"Edit of a group in My Groups", "product/client/view/usergroup/usergroupbrowserview.cpp",
     O::SelectUserGroup, O::Default},
    {"Save of a key in a document keyring", "product/client/view/keyring/keyringwindow.h",
     O::SelectDocumentKey, O::Default},
    {"Save of a key in a folder keyring", "product/client/view/keyring/keyringwindow.h", O::SelectFolderKey,
     O::Default},
    {"Save of the user options", "product/client/view/consoleview.cpp", O::SelectUser, O::Default},
};

// The state of a write that would repeat a value the database holds to be unique. The entries
// below use it for inserts, renames, moves and the resets of a user name or an email address,
// where the words can tell the user that the name or address is in use. A redescription has no
// such entry, so its failure stays with the words its row gives. The type is that of
// Refusal::state, so the constant can be compared with the record's packed value directly.
constexpr std::int32_t Taken = sqlstate::UniqueViolation;
// The state of a write that would break a reference between records. Here it is paired with
// deletes alone: a folder or message folder that still holds something, or a message that another
// record refers to. The same state on an insert or update finds no entry, and the general words
// for a change apply, since the words below speak of a deletion that cannot be done.
constexpr std::int32_t Referenced = sqlstate::ForeignKeyViolation;

// An entry is found by major, minor, state and judge together. Both DeleteMessage entries have the
// same pair and state and differ in judge and words, so a search without the judge would give the
// message editor the browser's text. The rows these entries belong to are all told as
// ChangeFailure, which remains the answer for any other state: a RenameFolder refused as Taken
// gives FolderAlreadyExists, while one that fails otherwise gets the general words. The minor
// counts too: InsertDocument is entered with Default, so a restore, sent with RestoreDocument,
// does not match. When a judge is renamed in Rows, rename it here as well.
constexpr Refusal Refusals[] = {
    {O::InsertFolder, O::Default, Taken, "DocumentBrowserView", "DocumentBrowserView:FolderAlreadyExists"},
    {O::InsertDocument, O::Default, Taken, "DocumentBrowserView",
     "DocumentBrowserView:DocumentAlreadyExists"},
    {O::UpdateFolder, O::RenameFolder, Taken, "DocumentBrowserView",
     "DocumentBrowserView:FolderAlreadyExists"},
    {O::UpdateFolder, O::MoveFolder, Taken, "DocumentBrowserView", "DocumentBrowserView:FolderAlreadyExists"},
    {O::UpdateDocument, O::RenameDocument, Taken, "DocumentBrowserView",
     "DocumentBrowserView:DocumentAlreadyExists"},
    {O::UpdateDocument, O::MoveDocument, Taken, "DocumentBrowserView",
     "DocumentBrowserView:DocumentAlreadyExists"},
    {O::DeleteFolder, O::Default, Referenced, "DocumentBrowserView",
     "DocumentBrowserView:CannotDeleteNonEmptyFolder"},
    {O::DeleteMessageFolder, O::Default, Referenced, "MessageBrowserView",
     "MessageBrowserView:CannotDeleteNonEmptyMessageFolder"},
    {O::DeleteMessage, O::Default, Referenced, "MessageBrowserView",
     "MessageBrowserView:CannotDeleteReferencedMessage"},
    {O::DeleteMessageUser, O::Default, Referenced, "MessageBrowserView",
     "MessageBrowserView:CannotDeleteReferencedMessage"},
    {O::DeleteMessage, O::Default, Referenced, "MessageEditorView", "MessageEditorView:DeleteMessageWarning"},
    {O::ResetUserName, O::Default, Taken, "LogOnDialog", "LogonDialog:SetUserNameErrUniqueViolation"},
    {O::ResetUserEmailAddress, O::Default, Taken, "UserOptionsDialog",
     "UserOptionsDialog:SetUserEmailAddressErrUniqueViolation"},
};

} // namespace

// Start of a linear search, as the entries are not sorted by opcode. For DeleteMessage with
// Default, the state Referenced and the judge MessageEditorView, the walk passes the ninth entry,
// whose judge is MessageBrowserView, and stops at the eleventh. The judge of a row may carry more
// than the bare name held here: in "DocumentKeyOpening (document keys, message reader),
// DocumentBrowserView" the first comma lies inside the parentheses, so the name to compare ends at
// the first space or comma, whichever comes sooner.
const Refusal *beginRefusals()
{
    return std::begin(Refusals);
}

// One past the last entry, so it must not be read through. A search that arrives here has found no
// words of a window's own, which is the ordinary result for most requests and not an error; the
// Told value of the request's row then decides. There is no size function for this table: its
// count is endRefusals() minus beginRefusals().
const Refusal *endRefusals()
{
    return std::end(Refusals);
}

// First of the gestures, in table order. The opcode pair does not single one out:
// SelectMessageUser with Default begins five of them, among them the message editor's addressee
// lists and the reader's other addressees, and SelectMessage with Default begins three saves. Use
// the name to tell entries apart, and keep a new name different from those present. Walking the
// whole table is the way to find every gesture that begins with a given request; stopping at the
// first match would miss the rest.
const Action *beginActions()
{
    return std::begin(Actions);
}

// One past the last gesture, taken from the array's own extent, so a new entry needs no count
// changed here. The two ends of a walk must come from the same table. The compiler helps with
// that, because the three tables have different element types and a Row pointer does not compare
// with an Action pointer.
const Action *endActions()
{
    return std::end(Actions);
}

// The std:: is needed: a plain begin(Rows) would find this function, which takes no argument, and
// would not compile. A pair of opcodes may match several rows, so a search by pair alone stops too
// early: UpdateUser with Default stands for ConsoleView and again for
// ResetPasswordReinitializeWizardPage, each with its own words. The road varies by site too, as
// SelectMessage with Default goes by Bus from the message browser and Direct from the message
// viewer. Rows of one file are not always adjacent: the messagerequests.cpp row lies between rows
// of messagebrowserview.cpp, so grouping by site must not end at the first change.
const Row *begin()
{
    return std::begin(Rows);
}

// One past the last row, to be compared with and never read through. The pointers and the strings
// they lead to last as long as the program, so a caller may keep a row's address and has nothing
// to free. Compare the strings by content: equal literals, such as the same site in two rows, need
// not share an address, and the same goes for a test of words against "".
const Row *end()
{
    return std::end(Rows);
}

// The number of rows, read from the array's type, so it equals end() minus begin() and follows
// each row added or removed. It counts sending sites and not different requests: SelectUser with
// Default adds four to it, once each for the document browser, messageformat.cpp, the users widget
// and userserver.cpp. The function is not constexpr, so a caller can use the result at run time
// but not as an array bound or in a static_assert.
std::size_t size()
{
    return std::size(Rows);
}

} // namespace requestinventory
