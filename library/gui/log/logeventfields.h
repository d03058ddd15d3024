// The shared reading of the audit events' requests and replies: what each
// record kind is called, which of its fields identify it, and the few ways an
// event turns a record into extension pairs. The 31 event classes stay thin by
// naming a record kind and a pattern here.
#pragma once

#include <string>

#include <QtCore/QtGlobal>

#include "database/lib/dbid.h"
#include "gui/log/cef.h"
#include "gui/log/clientlogevent.h"

// The accessors of the record kinds below differ only in the protobuf field
// names they read, so they are spelled once here and each kind names its
// fields by their stem: <stem>, <stem>_id, and so on. Undefined after the class.
#define LOG_EVENT_FIELDS_ROWS(stem)                                                                          \
    template <class T>                                                                                       \
    static const auto &rows(const T &t)                                                                      \
    {                                                                                                        \
        return t.stem();                                                                                     \
    }
// Includes the rows accessor as well, which calls the same field name as record. A select reply
// holds that field repeated, and protobuf generates no has_ method for a repeated field. This
// still compiles because a member template is only instantiated where it is called.
#define LOG_EVENT_FIELDS_RECORD(stem)                                                                        \
    template <class T>                                                                                       \
    static bool hasRecord(const T &t)                                                                        \
    {                                                                                                        \
        return t.has_##stem();                                                                               \
    }                                                                                                        \
    template <class T>                                                                                       \
    static const auto &record(const T &t)                                                                    \
    {                                                                                                        \
        return t.stem();                                                                                     \
    }                                                                                                        \
    LOG_EVENT_FIELDS_ROWS(stem)
// A protobuf getter gives the default value for a field that is not set, so hasId has to be asked
// before id to tell a missing identifier from a stored one.
#define LOG_EVENT_FIELDS_ID(stem)                                                                            \
    template <class T>                                                                                       \
    static bool hasId(const T &t)                                                                            \
    {                                                                                                        \
        return t.has_##stem##_id();                                                                          \
    }                                                                                                        \
    template <class T>                                                                                       \
    static int id(const T &t)                                                                                \
    {                                                                                                        \
        return t.stem##_id();                                                                                \
    }
// A text field that a record may lack reads as empty.
#define LOG_EVENT_FIELDS_TEXT(accessor, field)                                                               \
    template <class T>                                                                                       \
    static std::string accessor(const T &t)                                                                  \
    {                                                                                                        \
        return t.has_##field() ? t.field() : std::string();                                                  \
    }
// A key in <stem>_key, what it opens in <stem>_key_<stem>, its user in <stem>_key_user.
#define LOG_EVENT_FIELDS_KEY(stem)                                                                           \
    template <class T>                                                                                       \
    static bool hasKey(const T &t)                                                                           \
    {                                                                                                        \
        return t.has_##stem##_key();                                                                         \
    }                                                                                                        \
    template <class T>                                                                                       \
    static const auto &key(const T &t)                                                                       \
    {                                                                                                        \
        return t.stem##_key();                                                                               \
    }                                                                                                        \
    template <class K>                                                                                       \
    static bool hasTarget(const K &k)                                                                        \
    {                                                                                                        \
        return k.has_##stem##_key_##stem();                                                                  \
    }                                                                                                        \
    template <class K>                                                                                       \
    static const auto &target(const K &k)                                                                    \
    {                                                                                                        \
        return k.stem##_key_##stem();                                                                        \
    }                                                                                                        \
    template <class K>                                                                                       \
    static bool hasUser(const K &k)                                                                          \
    {                                                                                                        \
        return k.has_##stem##_key_user();                                                                    \
    }                                                                                                        \
    template <class K>                                                                                       \
    static const auto &user(const K &k)                                                                      \
    {                                                                                                        \
        return k.stem##_key_user();                                                                          \
    }
// A link's identifiers in <stem>_message_id and <stem>_<other>_id.
#define LOG_EVENT_FIELDS_LINK_IDS(stem, other)                                                               \
    template <class T>                                                                                       \
    static bool hasMessageId(const T &t)                                                                     \
    {                                                                                                        \
        return t.has_##stem##_message_id();                                                                  \
    }                                                                                                        \
    template <class T>                                                                                       \
    static int messageId(const T &t)                                                                         \
    {                                                                                                        \
        return t.stem##_message_id();                                                                        \
    }                                                                                                        \
    template <class T>                                                                                       \
    static bool hasOtherId(const T &t)                                                                       \
    {                                                                                                        \
        return t.has_##stem##_##other##_id();                                                                \
    }                                                                                                        \
    template <class T>                                                                                       \
    static int otherId(const T &t)                                                                           \
    {                                                                                                        \
        return t.stem##_##other##_id();                                                                      \
    }

// Kinds and request types are template arguments, so a pattern compiles only with a kind that has
// the accessors and texts it names. The class keeps no state; results go straight into the event.
// Since the event keeps the first value given for a key, a pattern must use each slot once: a
// second text in slot 1 would be dropped without a warning.
class LogEventFields
{
public:
    // Tells clientAction which direction value to write and whether the byte count goes under the
    // In or the Out key.
    enum Direction
    {
        Inbound,
        Outbound
    };

    // Shared by each use of parse, so the warning alone does not tell which message type was
    // malformed.
    static constexpr char ParseFailed[] = "ParseFromString failed!";

    // Record kinds. Label texts are keys of the context ClientLogEvent. The
    // accessors take a record, or a request or reply that names the same fields.
    struct Document
    {
        static constexpr char BadRecord[] = "Bad document!";
        // This warns of an identifier that is not there, and InvalidId of one that is there but
        // equals the null id.
        static constexpr char BadId[] = "Bad document id!";
        static constexpr char InvalidId[] = "Invalid document id!";
        // QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it unchanged.
        // The lookup happens when the pair is written, through ClientLogEvent::label, so the
        // context named here has to stay ClientLogEvent.
        static constexpr char IdLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "documentId");
        static constexpr char NameLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "documentName");
        static constexpr char DescriptionLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "documentDescription");
        static constexpr char IdListLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "documentIdList");

        LOG_EVENT_FIELDS_RECORD(document)
        LOG_EVENT_FIELDS_ID(document)
        LOG_EVENT_FIELDS_TEXT(name, document_name)
        LOG_EVENT_FIELDS_TEXT(description, document_description)
    };

    // Offers the same members as Document, so the two can stand in for each other as the Kind of a
    // pattern or the Target of a key.
    struct Folder
    {
        static constexpr char BadRecord[] = "Bad folder!";
        static constexpr char BadId[] = "Bad folder id!";
        static constexpr char InvalidId[] = "Invalid folder id!";
        static constexpr char IdLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "folderId");
        static constexpr char NameLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "folderName");
        static constexpr char DescriptionLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "folderDescription");
        static constexpr char IdListLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "folderIdList");

        LOG_EVENT_FIELDS_RECORD(folder)
        LOG_EVENT_FIELDS_ID(folder)
        LOG_EVENT_FIELDS_TEXT(name, folder_name)
        LOG_EVENT_FIELDS_TEXT(description, folder_description)
    };

    // A message is named by its subject alone.
    struct Message
    {
        static constexpr char BadRecord[] = "Bad message!";
        static constexpr char BadId[] = "Bad message id!";
        static constexpr char InvalidId[] = "Invalid message id!";
        static constexpr char IdLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "messageId");
        static constexpr char NameLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "messageSubject");
        // update names this member for whatever kind it is given, so it must exist even though a
        // message has no description. addText skips an empty label, so an update of a message
        // without a subject adds no text pair.
        static constexpr char DescriptionLabel[] = "";
        static constexpr char IdListLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "messageIdList");

        LOG_EVENT_FIELDS_RECORD(message)
        LOG_EVENT_FIELDS_ID(message)
        LOG_EVENT_FIELDS_TEXT(name, message_subject)
        template <class T>
        static std::string description(const T &)
        {
            return {};
        }
    };

    // Has rows but neither hasRecord, record nor NameLabel. It therefore fits identify and
    // selection, but not insertion, update, deletion or clientAction. keyGrant reads the three
    // name parts by their own labels instead.
    struct User
    {
        static constexpr char BadId[] = "Bad user id!";
        static constexpr char InvalidId[] = "Invalid user id!";
        static constexpr char IdLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "userId");
        static constexpr char LastNameLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "userLastName");
        static constexpr char FirstNameLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "userFirstName");
        static constexpr char MiddleNameLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "userMiddleName");
        static constexpr char IdListLabel[] = QT_TRANSLATE_NOOP("ClientLogEvent", "userIdList");

        LOG_EVENT_FIELDS_ROWS(user)
        LOG_EVENT_FIELDS_ID(user)
        LOG_EVENT_FIELDS_TEXT(lastName, user_last_name)
        LOG_EVENT_FIELDS_TEXT(firstName, user_first_name)
        LOG_EVENT_FIELDS_TEXT(middleName, user_middle_name)
    };

    // The grant of a key: the key, what it opens, and the user it is granted to.
    struct DocumentKey
    {
        using Target = Document;
        static constexpr char BadKey[] = "Bad document key!";
        static constexpr char BadTarget[] = "Bad document key document!";
        static constexpr char BadUser[] = "Bad document key user!";

        LOG_EVENT_FIELDS_KEY(document)
    };

    // Target tells keyGrant whose identifier, name, labels and warnings to use for what the key
    // opens. Here it is Folder, so the first identifier is labelled folderId and the first text
    // folderName.
    struct FolderKey
    {
        using Target = Folder;
        static constexpr char BadKey[] = "Bad folder key!";
        static constexpr char BadTarget[] = "Bad folder key folder!";
        static constexpr char BadUser[] = "Bad folder key user!";

        LOG_EVENT_FIELDS_KEY(folder)
    };

    // A message's link to one of its attachments or addressees.
    struct MessageDocumentLink
    {
        static constexpr char BadLink[] = "Bad message document!";
        static constexpr char BadMessageId[] = "Bad message document message id!";
        static constexpr char BadOtherId[] = "Bad message document document id!";
        // The link has its own warning for a missing identifier but borrows the null-id warning
        // and the label from Document. An attachment's id thus carries the same label as the id in
        // a document's own events, and a change there shows here too.
        static constexpr auto &InvalidOtherId = Document::InvalidId;
        static constexpr auto &OtherLabel = Document::IdLabel;

        template <class T>
        static bool hasLink(const T &t)
        {
            return t.has_message_document();
        }
        template <class T>
        static const auto &link(const T &t)
        {
            return t.message_document();
        }
        // With these arguments the identifiers are read from message_document_message_id and
        // message_document_document_id.
        LOG_EVENT_FIELDS_LINK_IDS(message_document, document)
    };

    // Differs from the attachment link in what the second identifier means: linkIdentifiers puts
    // the user's id in cn2 where the other kind puts the document's.
    struct MessageUserLink
    {
        static constexpr char BadLink[] = "Bad message user!";
        static constexpr char BadMessageId[] = "Bad message user message id!";
        static constexpr char BadOtherId[] = "Bad message user user id!";
        static constexpr auto &InvalidOtherId = User::InvalidId;
        static constexpr auto &OtherLabel = User::IdLabel;

        template <class T>
        static bool hasLink(const T &t)
        {
            return t.has_message();
        }
        template <class T>
        static const auto &link(const T &t)
        {
            return t.message();
        }
        LOG_EVENT_FIELDS_LINK_IDS(message_user, user)
    };

    // Building blocks. A failed check writes its warning and gives false.
    template <class Proto>
    static bool parse(Proto &message, const std::string &bytes)
    {
        // Zero bytes are a valid encoding of a message with no fields set, so for a type without
        // required fields they parse well. Success here does not prove that a record or an
        // identifier is present, which is why the patterns go on to check for them.
        return check(message.ParseFromString(bytes), ParseFailed);
    }
    // Hands the condition back so that checks can be chained with && and ||. The chain stops at
    // its first failure, which gives one warning and keeps later operands from reading what is not
    // there.
    static bool check(bool condition, const char *warning);
    // Only the null id is refused; no other range is tested.
    static bool valid(int id) { return id != DbId::m_NullId; }
    // cn<slot> and its label.
    static void addIdentifier(LogEvent &event, int slot, const char *labelKey, int id);
    // cs<slot> and its label, only for a text that is not empty.
    static void addText(LogEvent &event, int slot, const char *labelKey, const std::string &text);
    // "5, 9, 12": the identifiers of the given rows in their order, 0 for a row without one.
    template <class Kind, class Rows>
    static std::string identifierList(const Rows &rows)
    {
        // The separator goes in front of each entry but the first. Rows with the ids 5, none and
        // 12 give "5, 0, 12": the 0 keeps the number and order of entries equal to the rows. No
        // rows give an empty text.
        std::string list;
        for (const auto &row : rows) {
            if (!list.empty())
                list += ", ";
            list += std::to_string(Kind::hasId(row) ? Kind::id(row) : 0);
        }
        return list;
    }

    // cn1 and its label for the identifier `t` names, which must be there and valid.
    template <class Kind, class T>
    static bool identify(LogEvent &event, const T &t)
    {
        // Presence is tested before the value, since an unset field would otherwise be judged by
        // its default and could draw the wrong warning. When either test fails the event is left
        // as it was.
        if (!check(Kind::hasId(t), Kind::BadId) || !check(valid(Kind::id(t)), Kind::InvalidId))
            return false;
        addIdentifier(event, 1, Kind::IdLabel, Kind::id(t));
        return true;
    }
    // Parses a request that must hold a record, and identifies the record.
    template <class Kind, class Request>
    static bool identifyRecord(LogEvent &event, const std::string &bytes, Request &request)
    {
        // The request belongs to the caller and stays filled after the call, so a caller that gets
        // true can read the record's other fields without parsing again. The order matters: the
        // record is read only once it is known to be there.
        return parse(request, bytes) && check(Kind::hasRecord(request), Kind::BadRecord) &&
               identify<Kind>(event, Kind::record(request));
    }

    // A client-side action on a document or message: its identifier always;
    // with details, the direction, the byte count and the name.
    template <class Kind, class Request>
    static bool clientAction(LogEvent &event, const std::string &bytes, Direction direction)
    {
        Request request;
        if (!identifyRecord<Kind>(event, bytes, request))
            return false;
        // Refers into request, so it must not be used after request goes out of scope.
        const auto &record = Kind::record(request);
        if (event.addEventDetails()) {
            const bool outbound = direction == Outbound;
            event.addKeyValuePair(cef::key::DeviceDirection,
                                  outbound ? cef::value::Outbound : cef::value::Inbound);
            // The byte count is the request's own size field, not the length of the bytes that
            // were parsed. An outbound request whose size is 2048 puts 2048 under the Out key and
            // leaves the In key unset. The cast selects the int overload of addKeyValuePair; a
            // 64-bit argument would be ambiguous between int and unsigned.
            event.addKeyValuePair(outbound ? cef::key::Out : cef::key::In, static_cast<int>(request.size()));
            addText(event, 1, Kind::NameLabel, Kind::name(record));
        }
        return true;
    }

    // A deletion named by the request's identifier; with details, the name.
    template <class Kind, class Request>
    static bool deletion(LogEvent &event, const std::string &bytes)
    {
        Request request;
        // Here the request itself plays the record: identifier and name are fields of it, with no
        // nested message to check for.
        if (!parse(request, bytes) || !identify<Kind>(event, request))
            return false;
        // A request without a name still succeeds, because the accessor gives an empty text and
        // addText then writes nothing.
        if (event.addEventDetails())
            addText(event, 1, Kind::NameLabel, Kind::name(request));
        return true;
    }

    // An insertion whose new identifier comes from the reply. An insert is
    // written whatever became of it: one that failed has no identifier, and
    // one whose reply lacks it (warned of) is written without it. With
    // requestFirst the request is read and its record required whatever the
    // details; otherwise it is read only for the details.
    template <class Kind, class Request, class Reply>
    static bool insertion(LogEvent &event, const std::string &requestBytes, const std::string &replyBytes,
                          bool failed, bool requestFirst)
    {
        Request request;
        // In this mode a malformed request, or one without its record, ends the call before the
        // reply is looked at, so the event gains no pair.
        if (requestFirst && !parse(request, requestBytes))
            return false;
        if (requestFirst && !check(Kind::hasRecord(request), Kind::BadRecord))
            return false;
        Reply reply;
        // The result of identify is deliberately not used. A reply that does not parse or has no
        // valid id leaves a warning, and the insertion goes on without cn1. A failed insert skips
        // the parse, so it draws no such warning.
        if (!failed && parse(reply, replyBytes))
            identify<Kind>(event, reply);
        // With requestFirst false, this returns true before the request bytes have been parsed at
        // all.
        if (!event.addEventDetails())
            return true;
        // A request read at the top is not parsed a second time. When this returns false, the
        // identifier taken from the reply may already be in the event, so false does not mean that
        // nothing was added.
        if (!requestFirst &&
            (!parse(request, requestBytes) || !check(Kind::hasRecord(request), Kind::BadRecord)))
            return false;
        addText(event, 1, Kind::NameLabel, Kind::name(Kind::record(request)));
        return true;
    }

    // An update of a record; with details, its name, else its description.
    template <class Kind, class Request>
    static bool update(LogEvent &event, const std::string &bytes)
    {
        Request request;
        if (!identifyRecord<Kind>(event, bytes, request))
            return false;
        const auto &record = Kind::record(request);
        if (event.addEventDetails()) {
            // Both texts go to slot 1, so at most one is written. A folder named "Plans" and
            // described as "Drafts" gives only "Plans"; with the name unset or empty it gives
            // "Drafts" under the description label. With both empty there is no text pair, and the
            // result is still true.
            const std::string name = Kind::name(record);
            if (!name.empty())
                addText(event, 1, Kind::NameLabel, name);
            else
                addText(event, 1, Kind::DescriptionLabel, Kind::description(record));
        }
        return true;
    }

    // The rows a select returned, by identifier; no check beyond parsing.
    template <class Kind, class Reply>
    static bool selection(LogEvent &event, const std::string &bytes)
    {
        Reply reply;
        if (!parse(reply, bytes))
            return false;
        // An empty result adds no pair and still counts as success. The list does not depend on
        // addEventDetails, unlike the names in the other patterns, and a row without an identifier
        // shows as 0 instead of failing the call.
        if (Kind::rows(reply).size() > 0)
            addText(event, 1, Kind::IdListLabel, identifierList<Kind>(Kind::rows(reply)));
        return true;
    }

    // The grant of a key: what it opens and to whom; with details, their names.
    template <class KeyKind, class Request>
    static bool keyGrant(LogEvent &event, const std::string &bytes)
    {
        using Target = typename KeyKind::Target;
        Request request;
        // The data is nested: the request holds the key, and the key holds the target and the
        // user. Each level is checked before the next is read, because protobuf returns an empty
        // default message for one that is not set, and the warning would then blame a missing
        // identifier instead of the missing part.
        if (!parse(request, bytes) || !check(KeyKind::hasKey(request), KeyKind::BadKey))
            return false;
        const auto &key = KeyKind::key(request);
        if (!check(KeyKind::hasTarget(key), KeyKind::BadTarget) ||
            !check(KeyKind::hasUser(key), KeyKind::BadUser))
            return false;
        const auto &target = KeyKind::target(key);
        const auto &user = KeyKind::user(key);
        // Every identifier check comes before the first write, so the event gets both identifiers
        // or neither. Folder 7 with a null user id adds nothing and returns false. Presence of
        // both is tested before the value of either, so a missing user id is reported ahead of a
        // null target id.
        if (!check(Target::hasId(target), Target::BadId) || !check(User::hasId(user), User::BadId) ||
            !check(valid(Target::id(target)), Target::InvalidId) ||
            !check(valid(User::id(user)), User::InvalidId))
            return false;
        addIdentifier(event, 1, Target::IdLabel, Target::id(target));
        addIdentifier(event, 2, User::IdLabel, User::id(user));
        if (event.addEventDetails()) {
            // A name the record lacks costs only its own pair.
            addText(event, 1, Target::NameLabel, Target::name(target));
            // Each name part keeps its own slot whatever the others hold. For a user without a
            // first name, cs3 is left out and the middle name stays in cs4 instead of moving up,
            // so a slot means the same thing in each grant record.
            addText(event, 2, User::LastNameLabel, User::lastName(user));
            addText(event, 3, User::FirstNameLabel, User::firstName(user));
            addText(event, 4, User::MiddleNameLabel, User::middleName(user));
        }
        return true;
    }

    // A message's attachment or addressee row, by both identifiers. The row is
    // either the request itself or held in it (withLink).
    template <class Link, class T>
    static bool linkIdentifiers(LogEvent &event, const T &row)
    {
        // The first identifier is a message's for both link kinds, so its null-id warning comes
        // from Message, while the second's comes from Link. The checks finish before anything is
        // written, so a row with one bad identifier adds neither.
        if (!check(Link::hasMessageId(row), Link::BadMessageId) ||
            !check(Link::hasOtherId(row), Link::BadOtherId) ||
            !check(valid(Link::messageId(row)), Message::InvalidId) ||
            !check(valid(Link::otherId(row)), Link::InvalidOtherId))
            return false;
        // For message 12 and user 5 this gives 12 in cn1 and, by the next line, 5 in cn2, each
        // with its label.
        addIdentifier(event, 1, Message::IdLabel, Link::messageId(row));
        addIdentifier(event, 2, Link::OtherLabel, Link::otherId(row));
        return true;
    }
    // Serves requests that carry the two identifiers as their own fields. The accessors of Link
    // are templates, so they read the request just as they read a nested row.
    template <class Link, class Request>
    static bool link(LogEvent &event, const std::string &bytes)
    {
        Request request;
        return parse(request, bytes) && linkIdentifiers<Link>(event, request);
    }
    // Serves requests that hold the row as a nested message. Its presence is checked between
    // parsing and reading, so a missing row is reported as such and not as a missing message id.
    template <class Link, class Request>
    static bool heldLink(LogEvent &event, const std::string &bytes)
    {
        Request request;
        // Link::link refers into request, which lives until the return, so the row stays valid
        // while linkIdentifiers reads it.
        return parse(request, bytes) && check(Link::hasLink(request), Link::BadLink) &&
               linkIdentifiers<Link>(event, Link::link(request));
    }
};

#undef LOG_EVENT_FIELDS_ROWS
#undef LOG_EVENT_FIELDS_RECORD
#undef LOG_EVENT_FIELDS_ID
#undef LOG_EVENT_FIELDS_TEXT
#undef LOG_EVENT_FIELDS_KEY
#undef LOG_EVENT_FIELDS_LINK_IDS
