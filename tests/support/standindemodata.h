// The demo data set the stand-in serves, for the tests and for trying the
// client by hand: a few users (one with a second factor), a folder tree with
// documents and revisions, document and folder keys in every state a key
// validator tells apart, user groups, message folders and messages with
// attached documents. Each window that shows more adds its rows here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/standinstore.h"

class StandInDemoData
{
public:
    // One account that can log on; the client sends the hashes of the
    // user name and password, which the caller makes with the client's own
    // functions (the store stays free of them).
    struct Account
    {
        std::int32_t userId;
        const char *userName;
        const char *password;
        const char *authcode; // asked after the password when multi-factor is on
        bool multiFactor;
    };

    // The users.
    static constexpr std::int32_t AdministratorId = StandInStore::AdministratorUserId;
    static constexpr std::int32_t JaneId = 42; // the account the tests log on with
    static constexpr char JaneUserName[] = "jdoe";
    static constexpr char JanePassword[] = "correct horse";
    static constexpr std::int32_t RichardId = 43;
    static constexpr std::int32_t AnnId = 44;
    static constexpr std::int32_t BoId = 45;
    // Home groups.
    static constexpr std::int32_t StaffGroupId = 7;
    static constexpr std::int32_t GuestGroupId = 8;
    // The home groups by id and name; every user holds a key to each.
    struct HomeGroup
    {
        std::int32_t id;
        const char *name;
    };
    static const std::vector<HomeGroup> &homeGroups();

    // Jane's folder tree: home, with Projects (and Archive below it) and Notes.
    static constexpr std::int32_t JaneHomeFolderId = 100;
    static constexpr std::int32_t ProjectsFolderId = 101;
    static constexpr std::int32_t ArchiveFolderId = 102;
    static constexpr std::int32_t NotesFolderId = 103;
    static constexpr std::int32_t RichardHomeFolderId = 110;
    static constexpr std::int32_t AnnHomeFolderId = 120;
    static constexpr std::int32_t BoHomeFolderId = 130;

    // Jane's documents; the plan has three revisions.
    static constexpr std::int32_t PlanDocumentId = 1000;
    static constexpr std::int32_t BudgetDocumentId = 1001;
    static constexpr std::int32_t MinutesDocumentId = 1002;
    static constexpr std::int32_t OldReportDocumentId = 1003;
    static constexpr std::int32_t IdeasDocumentId = 1004;
    // Richard's documents, which Jane holds keys to.
    static constexpr std::int32_t RichardDocumentIds[] = {1100, 1101, 1102, 1103};
    // The times the plan's revisions were made, oldest first.
    static const std::vector<std::string> &planRevisionTimes();

    // Richard's folders, which Jane holds keys to, one per key state.
    static constexpr std::int32_t RichardFolderIds[] = {111, 112, 113, 114};

    // Jane's personal user groups.
    static constexpr std::int32_t ReviewersGroupId = 500;
    static constexpr std::int32_t FriendsGroupId = 501;

    // Jane's message folders: home, with Inbox and Sent below it.
    static constexpr std::int32_t JaneMessageHomeFolderId = 200;
    static constexpr std::int32_t InboxFolderId = 201;
    static constexpr std::int32_t SentFolderId = 202;
    static constexpr std::int32_t RichardMessageHomeFolderId = 210;
    static constexpr std::int32_t WelcomeMessageId = 3000;     // from Richard to Jane, two attachments
    static constexpr std::int32_t ReplyMessageId = 3001;       // Jane's answer
    static constexpr std::int32_t BudgetMessageId = 3002;      // from Ann to Jane, Bo in Cc, unread
    static constexpr std::int32_t BudgetReplyMessageId = 3003; // Jane's answer to all
    static constexpr std::int32_t ForwardMessageId = 3004;     // Jane forwards the welcome to Bo

    // Jane's deleted documents, for the restore wizard: Travel notes (two
    // revisions, deleted two hours before the stand-in started, from
    // Projects), a second Minutes (deleted three hours before from Notes,
    // where a Minutes is still filed) and Letter draft (deleted three days
    // before, out of the wizard's first search).
    static constexpr std::int32_t TravelNotesDocumentId = 1010;
    static constexpr std::int32_t DeletedMinutesDocumentId = 1011;
    static constexpr std::int32_t LetterDraftDocumentId = 1012;

    // The plan's URL attachments, with the SHA-1 of each address in upper-case
    // hexadecimal as the client names an attachment.
    struct Webpage
    {
        const char *url;
        const char *hash;
        const char *description;
    };
    static const std::vector<Webpage> &planWebpages();
    // The key states, in the order of the ids above: usable now, switched
    // off, past its expiration date, without the view permission.
    enum KeyState
    {
        KeyActive,
        KeyInactive,
        KeyExpired,
        KeyNoViewPermission,
        KeyStateCount
    };

    // The keyrings: keys Jane grants on her Budget document and Notes folder.
    static constexpr std::int32_t KeyringDocumentId = BudgetDocumentId;
    static constexpr std::int32_t KeyringFolderId = NotesFolderId;
    // The database time (UTC) that many hours before now, as the deleted
    // documents are stamped.
    static std::string hoursAgo(int hours);

    // Fills an empty store.
    static void seed(StandInStore &store);
    static const std::vector<Account> &accounts();
    static const Account &account(std::int32_t userId);
};
