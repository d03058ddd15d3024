/*
 * Keeps an in-memory database of records, one table per record type, and answers writes with an
 * empty code or an SQLSTATE for a broken unique or foreign key rule. A write takes the mutex,
 * checks key, references and names, and then stores a copy. Reads copy rows out through
 * shownLocked, which joins a row with the current state of the record it names. Replaced and
 * deleted documents move to m_revisions, from which the lookups by time are served. The mutex is
 * not recursive, so methods named Locked and the checks run with it held, while filters that query
 * the store run after it is released.
 */
#include "support/standinstore.h"

#include "support/standinpassword.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <set>
#include <sys/time.h>
#include <type_traits>

namespace vd = vuka::data;

namespace {

// How each kind of record is keyed, and whether the store numbers it.
template <typename Record>
struct Traits;

// The id is the whole key here, so a user arriving with id 0 must be numbered through setId before
// its key is taken. insert depends on that order for each numbered type.
template <>
struct Traits<vd::User>
{
    static StandInStore::Key key(const vd::User &r) { return StandInStore::key(r.user_id()); }
    static std::int32_t id(const vd::User &r) { return r.user_id(); }
    static void setId(vd::User &r, std::int32_t id) { r.set_user_id(id); }
};

template <>
struct Traits<vd::Folder>
{
    static StandInStore::Key key(const vd::Folder &r) { return StandInStore::key(r.folder_id()); }
    static std::int32_t id(const vd::Folder &r) { return r.folder_id(); }
    static void setId(vd::Folder &r, std::int32_t id) { r.set_folder_id(id); }
};

template <>
struct Traits<vd::Document>
{
    static StandInStore::Key key(const vd::Document &r) { return StandInStore::key(r.document_id()); }
    static std::int32_t id(const vd::Document &r) { return r.document_id(); }
    static void setId(vd::Document &r, std::int32_t id) { r.set_document_id(id); }
};

template <>
struct Traits<vd::UserGroup>
{
    static StandInStore::Key key(const vd::UserGroup &r)
    {
        return StandInStore::key(r.user_group_group_id());
    }
    static std::int32_t id(const vd::UserGroup &r) { return r.user_group_group_id(); }
    static void setId(vd::UserGroup &r, std::int32_t id) { r.set_user_group_group_id(id); }
};

template <>
struct Traits<vd::MessageFolder>
{
    static StandInStore::Key key(const vd::MessageFolder &r)
    {
        return StandInStore::key(r.message_folder_id());
    }
    static std::int32_t id(const vd::MessageFolder &r) { return r.message_folder_id(); }
    static void setId(vd::MessageFolder &r, std::int32_t id) { r.set_message_folder_id(id); }
};

// One row per message (user 0 in the key), which is the sender's copy, and
// one per addressee. An addressee's row holds only its own fields for what
// is seen: the message itself is read from the message's row, so that a
// change to the message reaches every addressee.
template <>
struct Traits<vd::Message>
{
    static StandInStore::Key key(const vd::Message &r)
    {
        // Message 7 has the key (7, 0) for the sender's copy and (7, 3) for the copy of addressee
        // 3. An addressee's row therefore has to carry a user id other than 0, or it would land on
        // the sender's key.
        return StandInStore::key(r.message_id(),
                                 r.message_user_is_recipient() ? r.message_user_user_id() : 0);
    }
    static std::int32_t id(const vd::Message &r) { return r.message_id(); }
    // An addressee's row inserted with id 0 would be given a fresh number and lose its tie to the
    // message, so it must arrive with the id of the message it belongs to.
    static void setId(vd::Message &r, std::int32_t id) { r.set_message_id(id); }
};

// The fields an addressee's row holds of its own.
constexpr int AddresseeFields[] = {
    vd::Message::kMessageRecipientFieldNumber,           vd::Message::kMessageUserIsRecipientFieldNumber,
    vd::Message::kMessageUserMessageIdFieldNumber,       vd::Message::kMessageUserUserIdFieldNumber,
    vd::Message::kMessageUserMessageFolderIdFieldNumber, vd::Message::kMessageUserFieldFieldNumber,
    vd::Message::kMessageUserPropertiesFieldNumber,      vd::Message::kMessageUserCreationDateFieldNumber,
};

// The message with either only the addressee's fields or only its own.
vd::Message messagePart(const vd::Message &message, bool addresseeFields)
{
    // Works on a full copy and clears the half that is not wanted, so the two halves of one
    // message together give the whole message again.
    vd::Message part = message;
    const google::protobuf::Descriptor *descriptor = part.GetDescriptor();
    const google::protobuf::Reflection *reflection = part.GetReflection();
    // Walks the message's descriptor rather than a written list, so a field added to the message
    // type counts as the message's own until its number is put into AddresseeFields.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *field = descriptor->field(i);
        // For the recipient field own is true: it is kept when the addressee's fields are asked
        // for and cleared otherwise. For the subject it is the other way round.
        const bool own = std::find(std::begin(AddresseeFields), std::end(AddresseeFields), field->number()) !=
                         std::end(AddresseeFields);
        if (own != addresseeFields)
            reflection->ClearField(&part, field);
    }
    return part;
}

// Records keyed by the two records they join: never numbered.
template <typename Record>
struct Joined
{
    // Any value other than 0 keeps insert from numbering the record, and this 1 is also what
    // insert and update report as the id on success. remove reports the first part of the key
    // instead.
    static std::int32_t id(const Record &) { return 1; }
    static void setId(Record &, std::int32_t) {}
};

template <>
struct Traits<vd::DocumentKey> : Joined<vd::DocumentKey>
{
    static StandInStore::Key key(const vd::DocumentKey &r)
    {
        // The pair is the key, so a document can be granted once to each user, and a second grant
        // to the same user is a unique violation in insert.
        return StandInStore::key(r.document_key_document().document_id(), r.document_key_user().user_id());
    }
};

template <>
struct Traits<vd::FolderKey> : Joined<vd::FolderKey>
{
    static StandInStore::Key key(const vd::FolderKey &r)
    {
        return StandInStore::key(r.folder_key_folder().folder_id(), r.folder_key_user().user_id());
    }
};

template <>
struct Traits<vd::UserGroupUser> : Joined<vd::UserGroupUser>
{
    static StandInStore::Key key(const vd::UserGroupUser &r)
    {
        return StandInStore::key(r.user_group().user_group_group_id(), r.user().user_id());
    }
};

template <>
struct Traits<vd::MessageDocument> : Joined<vd::MessageDocument>
{
    static StandInStore::Key key(const vd::MessageDocument &r)
    {
        return StandInStore::key(r.message_document_message_id(), r.message_document_document_id());
    }
};

template <>
struct Traits<vd::Dictionary> : Joined<vd::Dictionary>
{
    static StandInStore::Key key(const vd::Dictionary &r)
    {
        // The word sits in the text part of the key, so one user can hold many words and two users
        // can hold the same one, but a user cannot hold a word twice.
        return StandInStore::key(r.dictionary_user_id(), 0, r.dictionary_word());
    }
};

// A document's URL attachment, named by the document and the address's hash.
template <>
struct Traits<vd::DocumentWebpage> : Joined<vd::DocumentWebpage>
{
    static StandInStore::Key key(const vd::DocumentWebpage &r)
    {
        return StandInStore::key(r.document_webpage_document_id(), 0, r.document_webpage_url_hash());
    }
};

// How a text filter compares: as stored, or without regard to case, as the
// server's query compares a person's names.
enum class TextCase
{
    // Used for document names and message subjects, where the stored bytes must agree.
    Exact,
    Folded,
};

bool sameText(const std::string &text, const std::string &value, TextCase compared)
{
    // The exact form compares the UTF-8 bytes directly; the folded one goes through QString,
    // because case can only be ignored on decoded characters.
    if (compared == TextCase::Exact)
        return text == value;
    return QString::fromStdString(text).compare(QString::fromStdString(value), Qt::CaseInsensitive) == 0;
}

// SQL's LIKE: % any run, _ any one character, nothing escaped.
bool like(const std::string &text, const std::string &pattern, TextCase compared)
{
    // Literal runs are escaped whole, so that a letter of two UTF-16 units
    // stays one.
    QString expression;
    // Gathers plain characters until a wildcard or the end of the pattern. The pattern a%b_
    // becomes the expression a.*b. in this way.
    QString literal;
    for (const QChar c : QString::fromStdString(pattern)) {
        if (c != QLatin1Char('%') && c != QLatin1Char('_')) {
            literal += c;
            continue;
        }
        // The literal run must be written out before the wildcard that ends it, and then emptied,
        // or the parts would come out in the wrong order or twice.
        expression += QRegularExpression::escape(literal);
        literal.clear();
        expression += c == QLatin1Char('%') ? QLatin1String(".*") : QLatin1String(".");
    }
    // Writes out what follows the last wildcard, or the whole pattern when it has none.
    expression += QRegularExpression::escape(literal);
    // Without this option a dot stops at a line break, and % would fail on a text of several
    // lines.
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    if (compared == TextCase::Folded)
        options |= QRegularExpression::CaseInsensitiveOption;
    // LIKE has to cover the whole text, while a regular expression is content with a part of it.
    // Anchoring makes the pattern an miss the text plan, which %an finds.
    const QRegularExpression regex(QRegularExpression::anchoredPattern(expression), options);
    return regex.match(QString::fromStdString(text)).hasMatch();
}

// The day a date filter names. The client sends a day as the instant of its
// local midnight, which the server does not know as a midnight: the day runs
// 24 hours from the instant given. A text that is no time names an empty day.
struct FilterDay
{
    // The day is half open: from belongs to it, to does not. Both are texts in the layout of the
    // stored times, since they are compared as text.
    std::string from;
    std::string to;
};

// Returns the given instant and the same instant a day later. For 2024-02-28 23:00:00 the end is
// 2024-02-29 23:00:00; a value with .5 behind the seconds keeps the .5 in both.
FilterDay filterDay(const std::string &value)
{
    std::tm start{};
    int consumed = 0;
    // The closing %n stores how many characters were read but does not count as a conversion, so a
    // complete time gives 6. A bare date such as 2024-03-09 gives 3 and yields an empty day, whose
    // from and to are equal.
    if (std::sscanf(value.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &start.tm_year, &start.tm_mon, &start.tm_mday,
                    &start.tm_hour, &start.tm_min, &start.tm_sec, &consumed) != 6)
        return {value, value};
    // std::tm counts years from 1900 and months from 0, so both are shifted here and shifted back
    // when the end is printed.
    start.tm_year -= 1900;
    start.tm_mon -= 1;
    // timegm reads the fields as UTC, so the local time zone and its clock changes have no say and
    // the step is exactly 86400 seconds. Month and year ends carry over by going through the
    // number of seconds.
    const std::time_t next = timegm(&start) + 24 * 60 * 60;
    std::tm end{};
    gmtime_r(&next, &end);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", end.tm_year + 1900, end.tm_mon + 1,
                  end.tm_mday, end.tm_hour, end.tm_min, end.tm_sec);
    // A fraction of a second stays with the end as with the start.
    return {value, text + value.substr(static_cast<std::size_t>(consumed))};
}

// The names a person finds a sender by, as the server's query joins them:
// her last name, her name as the lists write it ("Last, First", a middle
// name after the first), "First Last" (a middle name between) and her user
// name, where it is known.
std::vector<std::string> senderNames(const vd::User &sender, const std::string &userName)
{
    // Each entry is one form to compare with. A sender with all three names gives five forms, plus
    // the user name. A first name without a last name adds none, and a sender without any usable
    // name gives an empty list, which no equal or like condition can match.
    std::vector<std::string> names;
    const std::string &last = sender.user_last_name();
    const std::string &first = sender.user_first_name();
    const std::string &middle = sender.user_middle_name();
    if (!last.empty())
        names.push_back(last);
    // The joined forms need both names; otherwise a stray comma or blank would become part of a
    // form and spoil an exact comparison.
    if (!last.empty() && !first.empty()) {
        names.push_back(last + ", " + first);
        names.push_back(first + " " + last);
        if (!middle.empty()) {
            names.push_back(last + ", " + first + " " + middle);
            names.push_back(first + " " + middle + " " + last);
        }
    }
    if (!userName.empty())
        names.push_back(userName);
    return names;
}

// The conditions of one select, each true or false for a row, joined by the
// request's logical operator. Database times compare as their text.
class Conditions
{
public:
    // With any set the conditions are joined by OR, otherwise by AND.
    explicit Conditions(bool any)
        : m_any(any)
    {
    }

    // Each value is a condition of its own, not a list of alternatives. Under AND, asking a
    // subject to equal both a and b matches no row; under OR either one is enough. An empty list
    // adds nothing.
    template <typename List, typename Test>
    void each(const List &values, Test test)
    {
        for (const auto &value : values)
            add(test(value));
    }
    void add(bool holds)
    {
        // Noted apart from the result, because the OR start value of false could not otherwise be
        // told from conditions that all failed.
        m_seen = true;
        m_result = m_any ? (m_result || holds) : (m_result && holds);
    }
    // A column read in several forms: equal and like hold when one form
    // does, not equal and not like when none does.
    void text(const std::vector<std::string> &forms, TextCase compared,
              const google::protobuf::RepeatedPtrField<std::string> &equal,
              const google::protobuf::RepeatedPtrField<std::string> &notEqual,
              const google::protobuf::RepeatedPtrField<std::string> &likeIt,
              const google::protobuf::RepeatedPtrField<std::string> &notLike)
    {
        const auto anyForm = [&forms](auto test) { return std::any_of(forms.begin(), forms.end(), test); };
        // The negated conditions below reuse this test and turn it round as a whole. Asking for
        // some form that differs would be wrong: a sender with two forms would nearly always have
        // one.
        const auto equals = [&](const std::string &v) {
            return anyForm([&](const std::string &form) { return sameText(form, v, compared); });
        };
        const auto likes = [&](const std::string &v) {
            return anyForm([&](const std::string &form) { return like(form, v, compared); });
        };
        each(equal, equals);
        // Holds when no form equals the value, and so also for an empty list of forms.
        each(notEqual, [&](const std::string &v) { return !equals(v); });
        each(likeIt, likes);
        each(notLike, [&](const std::string &v) { return !likes(v); });
    }
    void text(const std::string &value, const google::protobuf::RepeatedPtrField<std::string> &equal,
              const google::protobuf::RepeatedPtrField<std::string> &notEqual,
              const google::protobuf::RepeatedPtrField<std::string> &likeIt,
              const google::protobuf::RepeatedPtrField<std::string> &notLike)
    {
        // A plain column is a single form, compared exactly.
        text({value}, TextCase::Exact, equal, notEqual, likeIt, notLike);
    }
    // Each value names a whole day: equal holds within it, the others
    // compare with the day as a whole.
    void time(const std::string &value, const google::protobuf::RepeatedPtrField<std::string> &equal,
              const google::protobuf::RepeatedPtrField<std::string> &notEqual,
              const google::protobuf::RepeatedPtrField<std::string> &less,
              const google::protobuf::RepeatedPtrField<std::string> &greater,
              const google::protobuf::RepeatedPtrField<std::string> &lessOrEqual,
              const google::protobuf::RepeatedPtrField<std::string> &greaterOrEqual)
    {
        // With the filter 2024-03-09 23:00:00 the day ends at 2024-03-10 23:00:00. A value of
        // 2024-03-10 08:00:00 lies within it, so equal, less or equal and greater or equal hold,
        // while less and greater do not.
        const auto within = [&value](const std::string &v) {
            const FilterDay day = filterDay(v);
            return day.from <= value && value < day.to;
        };
        each(equal, within);
        each(notEqual, [&](const std::string &v) { return !within(v); });
        // Less compares with the start of the day and less or equal with its end. The greater pair
        // mirrors this, so each row is before, within or after a day and in just one of the three.
        each(less, [&](const std::string &v) { return value < filterDay(v).from; });
        each(greater, [&](const std::string &v) { return value >= filterDay(v).to; });
        each(lessOrEqual, [&](const std::string &v) { return value < filterDay(v).to; });
        each(greaterOrEqual, [&](const std::string &v) { return value >= filterDay(v).from; });
    }
    // No condition at all lets every row through.
    bool hold() const { return !m_seen || m_result; }

private:
    // Must stay declared before m_result, whose initial value is computed from it: members are
    // initialised in the order of their declaration.
    bool m_any;
    bool m_seen = false;
    // The neutral start of the chain: true for AND, false for OR, so that the first condition
    // alone decides the result until a second one is added.
    bool m_result = !m_any;
};

} // namespace

StandInStore::StandInStore() = default;

template <typename Record>
StandInStore::Table<Record> &StandInStore::table()
{
    // The table is picked by its type, so m_tables must hold exactly one table for each record
    // type; a type without one does not compile.
    return std::get<Table<Record>>(m_tables);
}

template <typename Record>
const StandInStore::Table<Record> &StandInStore::table() const
{
    return std::get<Table<Record>>(m_tables);
}

// The reference checks come here from insert and updateLocked with the mutex already held, so
// nothing on this path may lock it again.
bool StandInStore::userExists(std::int32_t userId) const
{
    return exists<vd::User>(key(userId));
}

// What each record names must exist: the references of the server's tables.
template <>
bool StandInStore::referencesExist(const vd::User &) const
{
    // A user names no other record that is checked, which lets the first user enter an empty
    // store.
    return true;
}
template <>
bool StandInStore::referencesExist(const vd::Folder &r) const
{
    // A parent id of 0 marks a top-level folder and is not looked up. Any other parent has to be
    // stored before its subfolder.
    return userExists(r.folder_user_id()) &&
           (r.folder_parent_id() == 0 || exists<vd::Folder>(key(r.folder_parent_id())));
}
template <>
bool StandInStore::referencesExist(const vd::Document &r) const
{
    // There is no exception for folder 0 here, unlike a folder's parent: a document needs a stored
    // folder.
    return userExists(r.document_user_id()) && exists<vd::Folder>(key(r.document_folder_id()));
}
template <>
bool StandInStore::referencesExist(const vd::DocumentKey &r) const
{
    return exists<vd::Document>(key(r.document_key_document().document_id())) &&
           userExists(r.document_key_user().user_id());
}
template <>
bool StandInStore::referencesExist(const vd::FolderKey &r) const
{
    return exists<vd::Folder>(key(r.folder_key_folder().folder_id())) &&
           userExists(r.folder_key_user().user_id());
}
template <>
bool StandInStore::referencesExist(const vd::UserGroup &r) const
{
    return userExists(r.user_group_user_id());
}
template <>
bool StandInStore::referencesExist(const vd::UserGroupUser &r) const
{
    return exists<vd::UserGroup>(key(r.user_group().user_group_group_id())) && userExists(r.user().user_id());
}
template <>
bool StandInStore::referencesExist(const vd::MessageFolder &r) const
{
    return userExists(r.message_folder_user_id()) &&
           (r.message_folder_parent_id() == 0 ||
            exists<vd::MessageFolder>(key(r.message_folder_parent_id())));
}
template <>
bool StandInStore::referencesExist(const vd::Message &r) const
{
    // The sender is checked for both kinds of row, the addressee only for an addressee's row,
    // since the field says nothing on the sender's copy.
    return userExists(r.message_user_id()) &&
           (!r.message_user_is_recipient() || userExists(r.message_user_user_id()));
}
template <>
bool StandInStore::referencesExist(const vd::MessageDocument &r) const
{
    // A key made of the message id alone is the key of the sender's copy, so an attachment can be
    // added only while that copy is stored.
    return exists<vd::Message>(key(r.message_document_message_id())) &&
           exists<vd::Document>(key(r.message_document_document_id()));
}
template <>
bool StandInStore::referencesExist(const vd::Dictionary &r) const
{
    return userExists(r.dictionary_user_id());
}
template <>
bool StandInStore::referencesExist(const vd::DocumentWebpage &r) const
{
    return exists<vd::Document>(key(r.document_webpage_document_id()));
}

// Whether a record still named by others may not be deleted.
template <typename Record>
bool StandInStore::isReferenced(const Key &) const
{
    // Answers for the record types without a specialisation below, which are the joining records;
    // these can be deleted at any time.
    return false;
}
template <>
bool StandInStore::isReferenced<vd::User>(const Key &k) const
{
    // Ownership of folders, documents and groups and the sending of messages hold a user in place.
    // These are full scans, which is enough for tables held in memory.
    const std::int32_t id = std::get<0>(k);
    for (const auto &[_, f] : table<vd::Folder>().rows)
        if (f.folder_user_id() == id)
            return true;
    for (const auto &[_, d] : table<vd::Document>().rows)
        if (d.document_user_id() == id)
            return true;
    for (const auto &[_, g] : table<vd::UserGroup>().rows)
        if (g.user_group_user_id() == id)
            return true;
    // Addressees' rows are scanned as well and carry the sender's id too, so a sender stays
    // referenced after her own copy is deleted, as long as one addressee keeps hers.
    for (const auto &[_, m] : table<vd::Message>().rows)
        if (m.message_user_id() == id)
            return true;
    return false;
}
template <>
bool StandInStore::isReferenced<vd::Folder>(const Key &k) const
{
    // Subfolders, documents and folder keys each block the deletion, so a folder tree has to be
    // emptied from the bottom and its grants withdrawn first.
    const std::int32_t id = std::get<0>(k);
    for (const auto &[_, f] : table<vd::Folder>().rows)
        if (f.folder_parent_id() == id)
            return true;
    for (const auto &[_, d] : table<vd::Document>().rows)
        if (d.document_folder_id() == id)
            return true;
    for (const auto &[_, fk] : table<vd::FolderKey>().rows)
        if (fk.folder_key_folder().folder_id() == id)
            return true;
    return false;
}
template <>
bool StandInStore::isReferenced<vd::Document>(const Key &k) const
{
    // Both grants and message attachments hold a document, so they have to be removed before it.
    const std::int32_t id = std::get<0>(k);
    for (const auto &[_, dk] : table<vd::DocumentKey>().rows)
        if (dk.document_key_document().document_id() == id)
            return true;
    for (const auto &[_, md] : table<vd::MessageDocument>().rows)
        if (md.message_document_document_id() == id)
            return true;
    return false;
}
template <>
bool StandInStore::isReferenced<vd::UserGroup>(const Key &k) const
{
    for (const auto &[_, member] : table<vd::UserGroupUser>().rows)
        if (member.user_group().user_group_group_id() == std::get<0>(k))
            return true;
    return false;
}
template <>
bool StandInStore::isReferenced<vd::MessageFolder>(const Key &k) const
{
    const std::int32_t id = std::get<0>(k);
    for (const auto &[_, f] : table<vd::MessageFolder>().rows)
        if (f.message_folder_parent_id() == id)
            return true;
    // A sender's copy is filed by one field and an addressee's row by another, so both are
    // compared.
    for (const auto &[_, m] : table<vd::Message>().rows)
        if (m.message_folder_id() == id || m.message_user_message_folder_id() == id)
            return true;
    return false;
}
// Attachments belong to the sender's copy; an addressee's copy goes freely.
template <>
bool StandInStore::isReferenced<vd::Message>(const Key &k) const
{
    if (std::get<1>(k) != 0)
        return false;
    for (const auto &[_, md] : table<vd::MessageDocument>().rows)
        if (md.message_document_message_id() == std::get<0>(k))
            return true;
    return false;
}

template <typename Record>
bool StandInStore::nameTaken(const Record &) const
{
    // Record types without a specialisation have no unique name beyond their key.
    return false;
}
template <>
bool StandInStore::nameTaken(const vd::Folder &r) const
{
    // The record itself is passed over by its id, so that an update which keeps the name does not
    // clash with its own stored row. Equal names in different parent folders are allowed.
    for (const auto &[_, f] : table<vd::Folder>().rows)
        if (f.folder_id() != r.folder_id() && f.folder_parent_id() == r.folder_parent_id() &&
            f.folder_name() == r.folder_name())
            return true;
    return false;
}
template <>
bool StandInStore::nameTaken(const vd::Document &r) const
{
    // The folder compared is the one the new record names, so moving a document into a folder that
    // already has its name is refused just like renaming it there.
    for (const auto &[_, d] : table<vd::Document>().rows)
        if (d.document_id() != r.document_id() && d.document_folder_id() == r.document_folder_id() &&
            d.document_name() == r.document_name())
            return true;
    return false;
}

template <typename Record>
StandInStore::Outcome StandInStore::insert(const Record &record)
{
    // Checks and storing happen under one lock, so no other write can take the key, the name or a
    // referenced record in between.
    std::lock_guard<std::mutex> lock(m_mutex);
    Table<Record> &rows = table<Record>();
    Record stored = record;
    // With lastId 4 a record without an id becomes 5. One that brings its own id 9 keeps it and
    // raises lastId to 9, so that the next is 10.
    if (Traits<Record>::id(stored) == 0)
        Traits<Record>::setId(stored, rows.lastId + 1);
    const Key k = Traits<Record>::key(stored);
    // Tested before the references, so a record that breaks both rules is reported as a unique
    // violation. updateLocked tests in the opposite order.
    if (rows.rows.count(k) != 0 || nameTaken(stored))
        return Outcome{UniqueViolation, 0};
    if (!referencesExist(stored))
        return Outcome{ForeignKeyViolation, 0};
    // The store sets a document's period itself, whatever the caller sent. A period without an end
    // marks the current version.
    if constexpr (std::is_same_v<Record, vd::Document>) {
        stored.mutable_sys_period()->set_from(nowLocked());
        stored.mutable_sys_period()->clear_to_enum();
    }
    // Done after all checks, so a refused record uses up no number. The maximum keeps an
    // explicitly low id from setting the count back, and a deleted record's number is not given
    // out again.
    rows.lastId = std::max(rows.lastId, Traits<Record>::id(stored));
    rows.rows.emplace(k, stored);
    return Outcome{std::string(), Traits<Record>::id(stored)};
}

template <typename Record>
StandInStore::Outcome StandInStore::update(const Record &record)
{
    // The record replaces the whole stored row: what it leaves out is gone. To change some fields
    // and keep the others, use amend.
    std::lock_guard<std::mutex> lock(m_mutex);
    return updateLocked(record);
}

template <typename Record>
StandInStore::Outcome StandInStore::amend(const Record &changes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The key is taken from the changes, so they must carry every field it is built from. For an
    // addressee's row that includes the recipient flag and the user id; without the flag the
    // sender's copy would be changed.
    const auto found = table<Record>().rows.find(Traits<Record>::key(changes));
    if (found == table<Record>().rows.end())
        return Outcome{ForeignKeyViolation, 0};
    Record merged = found->second;
    // Protobuf's merge overwrites the single fields set in the changes, merges nested messages and
    // appends to repeated fields. It cannot empty a field, and sending a repeated field again
    // lengthens it.
    merged.MergeFrom(changes);
    return updateLocked(merged);
}

template <typename Record>
StandInStore::Outcome StandInStore::updateLocked(const Record &record)
{
    // Finds the row by the record's own key, so a key cannot be changed by an update. The caller
    // holds the mutex.
    const Key k = Traits<Record>::key(record);
    auto found = table<Record>().rows.find(k);
    // A row that does not exist and a reference that does not are reported alike, as a foreign key
    // violation.
    if (found == table<Record>().rows.end() || !referencesExist(record))
        return Outcome{ForeignKeyViolation, 0};
    if (nameTaken(record))
        return Outcome{UniqueViolation, 0};
    Record stored = record;
    if constexpr (std::is_same_v<Record, vd::Document>) {
        // The old text stays readable as the revision of its period.
        const std::string now = nowLocked();
        // Copied before the row is overwritten below. The old version ends at the very time the
        // new one starts, read from the clock once, so the periods meet without a gap or an
        // overlap. Versions are appended, which keeps them oldest first.
        vd::Document earlier = found->second;
        earlier.mutable_sys_period()->set_to(now);
        m_revisions[record.document_id()].push_back(earlier);
        stored.mutable_sys_period()->set_from(now);
        stored.mutable_sys_period()->clear_to_enum();
    }
    found->second = stored;
    return Outcome{std::string(), Traits<Record>::id(record)};
}

template <typename Record>
StandInStore::Outcome StandInStore::remove(const Key &k)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Deleting what is not there fails with the same code as deleting what is still in use.
    if (!exists<Record>(k))
        return Outcome{ForeignKeyViolation, 0};
    if (isReferenced<Record>(k))
        return Outcome{ForeignKeyViolation, 0};
    if constexpr (std::is_same_v<Record, vd::Document>) {
        // A deleted document stays readable, ended at the moment of its deletion.
        vd::Document last = table<Record>().rows.at(k);
        // The end is set on the copy alone, as the row itself is about to go.
        // selectDeletedDocuments reads this end from the last version as the time of deletion.
        last.mutable_sys_period()->set_to(nowLocked());
        m_revisions[std::get<0>(k)].push_back(last);
    }
    // This must precede the erase, because shownLocked reads the sender's row. Afterwards that row
    // is gone and each addressee's own copy is what gets shown, so it is brought up to date here
    // one last time.
    if constexpr (std::is_same_v<Record, vd::Message>) {
        // The addressees keep the message as it was last.
        if (std::get<1>(k) == 0)
            for (auto &[rowKey, row] : table<Record>().rows)
                if (std::get<0>(rowKey) == std::get<0>(k) && std::get<1>(rowKey) != 0)
                    row = shownLocked(row);
    }
    table<Record>().rows.erase(k);
    return Outcome{std::string(), std::get<0>(k)};
}

template <typename Record>
Record StandInStore::shownLocked(const Record &row) const
{
    // Most record types are read just as they are stored. The specialisations below join in
    // another table's row and expect the mutex to be held.
    return row;
}
// An addressee's row as read: the message as its row holds it now, with the
// addressee's fields. The row's own copy of the message stands in only once
// the message's row is gone.
template <>
vd::Message StandInStore::shownLocked(const vd::Message &row) const
{
    if (!row.message_user_is_recipient())
        return row;
    const auto sent = table<vd::Message>().rows.find(key(row.message_id()));
    if (sent == table<vd::Message>().rows.end())
        return row;
    // The addressee's fields are cleared from the sender's copy before the row's are merged in.
    // Otherwise a field unset in the row would show the sender's value, and repeated fields would
    // hold both.
    vd::Message shown = messagePart(sent->second, false);
    shown.MergeFrom(messagePart(row, true));
    return shown;
}

// A folder key as read: the folder as it is stored now, wherever it was
// moved, however the key's grant named it.
template <>
vd::FolderKey StandInStore::shownLocked(const vd::FolderKey &row) const
{
    const auto current = table<vd::Folder>().rows.find(key(row.folder_key_folder().folder_id()));
    // While folder keys name a folder, remove refuses to delete it, so the current folder is
    // normally found here.
    if (current == table<vd::Folder>().rows.end())
        return row;
    vd::FolderKey shown = row;
    *shown.mutable_folder_key_folder() = current->second;
    return shown;
}

// A key row as read: the granted document as it is stored now, body
// included, or the version the key names when it grants an earlier one. The
// row itself keeps the document as it was when the key was stored.
template <>
vd::DocumentKey StandInStore::shownLocked(const vd::DocumentKey &row) const
{
    const std::int32_t documentId = row.document_key_document().document_id();
    const auto current = table<vd::Document>().rows.find(key(documentId));
    if (current == table<vd::Document>().rows.end())
        return row;
    vd::DocumentKey shown = row;
    *shown.mutable_document_key_document() = current->second;
    // The revision is a time. An empty one or LatestRevision grants the document as it is now, as
    // does a document that has not been changed yet.
    const std::string &revision = row.document_key_document_revision();
    const auto earlier = m_revisions.find(documentId);
    if (revision.empty() || revision == LatestRevision || earlier == m_revisions.end())
        return shown;
    // A version valid from 2024-01-01 until 2024-02-01 is shown for a revision of 2024-01-15. A
    // revision of 2024-02-01 belongs to the version after it, and one that falls in no earlier
    // period leaves the current document in place.
    for (const vd::Document &version : earlier->second)
        if (version.sys_period().from() <= revision && revision < version.sys_period().to())
            *shown.mutable_document_key_document() = version;
    return shown;
}

template <typename Record>
std::optional<Record> StandInStore::find(const Key &k) const
{
    // Takes the mutex itself, so it must not be called from code that holds it. The result is a
    // copy, and changing it does not touch the store.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = table<Record>().rows.find(k);
    if (found == table<Record>().rows.end())
        return std::nullopt;
    return shownLocked(found->second);
}

// The rows are copied under the lock and filtered after it, so that a filter
// may ask the store about other records.
template <typename Record>
std::vector<Record> StandInStore::select(const std::function<bool(const Record &)> &matches) const
{
    std::vector<Record> all;
    {
        // The lock ends with this block, but shownLocked has to run inside it, since it looks up
        // rows of other tables.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[_, record] : table<Record>().rows)
            all.push_back(shownLocked(record));
    }
    std::vector<Record> rows;
    // An empty function lets all rows through, which callers use by passing nullptr. Rows that
    // match are moved, not copied again.
    for (Record &record : all)
        if (!matches || matches(record))
            rows.push_back(std::move(record));
    return rows;
}

// The templates are defined here and not in a header, so other files can link only the record
// types instantiated below. A new type needs a line here, its Traits, and its specialisations
// above this point, as a specialisation has to be declared before it is first used.
#define BRINDLEX_STANDIN_RECORD(Record)                                                                      \
    template StandInStore::Outcome StandInStore::insert(const Record &);                                     \
    template StandInStore::Outcome StandInStore::update(const Record &);                                     \
    template StandInStore::Outcome StandInStore::amend(const Record &);                                      \
    template StandInStore::Outcome StandInStore::remove<Record>(const Key &);                                \
    template std::optional<Record> StandInStore::find<Record>(const Key &) const;                            \
    template std::vector<Record> StandInStore::select(const std::function<bool(const Record &)> &) const;
BRINDLEX_STANDIN_RECORD(vd::User)
BRINDLEX_STANDIN_RECORD(vd::Folder)
BRINDLEX_STANDIN_RECORD(vd::Document)
BRINDLEX_STANDIN_RECORD(vd::DocumentKey)
BRINDLEX_STANDIN_RECORD(vd::FolderKey)
BRINDLEX_STANDIN_RECORD(vd::UserGroup)
BRINDLEX_STANDIN_RECORD(vd::UserGroupUser)
BRINDLEX_STANDIN_RECORD(vd::MessageFolder)
BRINDLEX_STANDIN_RECORD(vd::Message)
BRINDLEX_STANDIN_RECORD(vd::MessageDocument)
BRINDLEX_STANDIN_RECORD(vd::Dictionary)
BRINDLEX_STANDIN_RECORD(vd::DocumentWebpage)
#undef BRINDLEX_STANDIN_RECORD

std::vector<vd::Document> StandInStore::revisions(std::int32_t documentId) const
{
    // Gives the earlier versions oldest first and the current one last. A deleted document has
    // just its earlier versions, and an unknown id gives an empty list.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<vd::Document> versions;
    if (const auto earlier = m_revisions.find(documentId); earlier != m_revisions.end())
        versions = earlier->second;
    if (const auto current = table<vd::Document>().rows.find(key(documentId));
        current != table<vd::Document>().rows.end())
        versions.push_back(current->second);
    return versions;
}

std::optional<vd::Document> StandInStore::revisionAt(std::int32_t documentId, const std::string &time) const
{
    for (const vd::Document &version : revisions(documentId)) {
        const vd::SysPeriod &period = version.sys_period();
        // A version counts from its start up to, but not including, its end; the current one has
        // no end. A time before the document was inserted finds nothing. Times compare as text, so
        // the one given must have the layout of the stored ones.
        if (period.from() <= time && (!period.has_to() || time < period.to()))
            return version;
    }
    return std::nullopt;
}

std::vector<vd::Document> StandInStore::selectDeletedDocuments(const vd::SelectDocumentRequest &request,
                                                               std::int32_t sessionUserId) const
{
    const vd::SysPeriod &span = request.sys_period();
    std::vector<vd::Document> rows;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &[id, versions] : m_revisions) {
        // Versions are kept for changed documents too, so an id that still has a row is not a
        // deleted document and is passed over.
        if (versions.empty() || table<vd::Document>().rows.count(key(id)) != 0)
            continue;
        if (request.has_document_id() && id != request.document_id())
            continue;
        // A session user of 0 sees the deleted documents of all users. Otherwise the owner named
        // by the last version decides.
        if (sessionUserId != 0 && versions.back().document_user_id() != sessionUserId)
            continue;
        const std::string &deleted = versions.back().sys_period().to();
        // Both ends of the span count as inside. Only the time of deletion is tested, not the
        // periods of the earlier versions.
        if (deleted < span.from() || span.to() < deleted)
            continue;
        // A document that qualifies is returned with all its versions, oldest first, and so may
        // fill several rows.
        rows.insert(rows.end(), versions.begin(), versions.end());
    }
    return rows;
}

std::vector<vd::User> StandInStore::selectUsers(const vd::SelectUserRequest &request,
                                                std::int32_t sessionUserId) const
{
    // Copied into a set once, before the filter runs for each user.
    const std::set<std::int32_t> excluded(request.exclude_user_id().begin(), request.exclude_user_id().end());
    return select<vd::User>([&](const vd::User &user) {
        // A look-up by id returns that user whoever asks.
        if (request.has_user_id())
            return user.user_id() == request.user_id();
        // From here on each given criterion must hold; the session user, the administrator and the
        // listed ids are then taken out unless the request asks to keep the first two.
        if (request.has_user_group_id() && user.user_group_id() != request.user_group_id())
            return false;
        if (request.has_user_name() && user.user_name() != request.user_name())
            return false;
        if (request.has_user_email_address() && user.user_email_address() != request.user_email_address())
            return false;
        if (!request.do_not_exclude_session_user_id() && user.user_id() == sessionUserId)
            return false;
        if (!request.do_not_exclude_administrator_user_id() && user.user_id() == AdministratorUserId)
            return false;
        return excluded.count(user.user_id()) == 0;
    });
}

namespace {

// The name, date and content filters that document and document-key
// searches share, under the request's logical operator.
template <typename Request>
bool matchesFilters(const vd::Document &document, const Request &request)
{
    // Anything other than LOGICAL_OR joins the conditions by AND. The operator covers just the
    // filters in this function; ids and folders are tested by the callers and must hold in either
    // case.
    Conditions conditions(request.logical_operator() == Request::LOGICAL_OR);
    conditions.text(document.document_name(), request.document_name_equal(),
                    request.document_name_not_equal(), request.document_name_like(),
                    request.document_name_not_like());
    conditions.time(document.document_creation_date(), request.document_creation_date_equal(),
                    request.document_creation_date_not_equal(), request.document_creation_date_less_than(),
                    request.document_creation_date_greater_than(),
                    request.document_creation_date_less_than_or_equal(),
                    request.document_creation_date_greater_than_or_equal());
    conditions.time(document.document_modification_date(), request.document_modification_date_equal(),
                    request.document_modification_date_not_equal(),
                    request.document_modification_date_less_than(),
                    request.document_modification_date_greater_than(),
                    request.document_modification_date_less_than_or_equal(),
                    request.document_modification_date_greater_than_or_equal());
    // A search for the exact bytes, with regard to case and without wildcards.
    conditions.each(request.document_body_contains(), [&](const std::string &text) {
        return document.document_body().find(text) != std::string::npos;
    });
    return conditions.hold();
}

} // namespace

namespace {

// The sender, subject, date and content filters that both message searches
// share. The sender is the user as stored now, as the query joins her.
template <typename Request>
bool matchesMessageFilters(const StandInStore &store, const vd::Message &message, const Request &request)
{
    // The two lookups below lock the store, so this may run only with the mutex free. select
    // ensures that by filtering its copies after unlocking.
    const std::int32_t senderId = message.message_sender().user_id();
    const std::optional<vd::User> current = store.find<vd::User>(StandInStore::key(senderId));
    // Refers to the user held in current, which therefore has to live until the end of the
    // function. A sender who is no longer stored is taken from the message.
    const vd::User &sender = current ? *current : message.message_sender();
    // A user who logs on is kept with the hash of her user name; a store of
    // records alone keeps the name itself.
    const std::optional<StandInStore::Credentials> credentials = store.credentials(senderId);
    Conditions conditions(request.logical_operator() == Request::LOGICAL_OR);
    // Once setUserNameHash has cleared the plain user name, credentials still exist but the name
    // is empty, and senderNames leaves that form out.
    conditions.text(senderNames(sender, credentials ? credentials->userName : sender.user_name()),
                    TextCase::Folded, request.message_from_equal(), request.message_from_not_equal(),
                    request.message_from_like(), request.message_from_not_like());
    conditions.text(message.message_subject(), request.message_subject_equal(),
                    request.message_subject_not_equal(), request.message_subject_like(),
                    request.message_subject_not_like());
    conditions.time(message.message_creation_date(), request.message_creation_date_equal(),
                    request.message_creation_date_not_equal(), request.message_creation_date_less_than(),
                    request.message_creation_date_greater_than(),
                    request.message_creation_date_less_than_or_equal(),
                    request.message_creation_date_greater_than_or_equal());
    conditions.time(message.message_modification_date(), request.message_modification_date_equal(),
                    request.message_modification_date_not_equal(),
                    request.message_modification_date_less_than(),
                    request.message_modification_date_greater_than(),
                    request.message_modification_date_less_than_or_equal(),
                    request.message_modification_date_greater_than_or_equal());
    conditions.each(request.message_body_contains(), [&](const std::string &text) {
        return message.message_body().find(text) != std::string::npos;
    });
    return conditions.hold();
}

} // namespace

std::vector<vd::Message> StandInStore::searchMessages(const vd::SelectMessageRequest &request) const
{
    return select<vd::Message>([&](const vd::Message &row) {
        // The sender and folder tests come first, so that the filters, with their lookups in the
        // store, run only for rows of the folder searched.
        return !row.message_user_is_recipient() && row.message_user_id() == request.message_user_id() &&
               row.message_folder_id() == request.message_folder_id() &&
               matchesMessageFilters(*this, row, request);
    });
}

std::vector<vd::Message> StandInStore::searchMessageUsers(const vd::SelectMessageUserRequest &request) const
{
    return select<vd::Message>([&](const vd::Message &row) {
        // The row was joined by shownLocked, so the filters test the message as its sender's copy
        // reads now, while user and folder are the addressee's own.
        return row.message_user_is_recipient() &&
               row.message_user_user_id() == request.message_user_user_id() &&
               row.message_user_message_folder_id() == request.message_user_message_folder_id() &&
               matchesMessageFilters(*this, row, request);
    });
}

std::set<std::int32_t> StandInStore::folderTree(std::int32_t folderId, bool subfolders) const
{
    std::set<std::int32_t> folders{folderId};
    // Below the folder too, level by level, when asked.
    for (bool grew = subfolders; grew;) {
        // Repeats until a pass adds nothing. With folder 2 under 1 and folder 3 under 2, starting
        // from 1, one pass adds 2 and, depending on the order of the rows, 3 in the same or the
        // next pass. A folder already in the set does not count as growth, so the loop ends even
        // if parents form a circle.
        grew = false;
        for (const vd::Folder &folder : select<vd::Folder>(nullptr))
            if (folders.count(folder.folder_parent_id()) && folders.insert(folder.folder_id()).second)
                grew = true;
    }
    return folders;
}

std::vector<vd::Document> StandInStore::selectDocuments(const vd::SelectDocumentRequest &request) const
{
    const std::set<std::int32_t> excluded(request.exclude_document_id().begin(),
                                          request.exclude_document_id().end());
    // Stays empty when no folder is asked for; the test below then skips it by checking the
    // request, not the set.
    std::set<std::int32_t> folders;
    if (request.has_document_folder_id())
        folders = folderTree(request.document_folder_id(), request.search_subfolders());
    std::vector<vd::Document> rows;
    for (const vd::Document &current : select<vd::Document>(nullptr)) {
        vd::Document document = current;
        if (request.has_sys_period() && request.sys_period().has_from()) {
            // With a time given, the version valid then takes the place of the current one, and
            // all filters test that version's name, owner and folder. A document that did not
            // exist yet is left out. The loop runs over stored documents, so deleted ones do not
            // appear.
            const auto version = revisionAt(current.document_id(), request.sys_period().from());
            if (!version)
                continue;
            document = *version;
        }
        if (request.has_document_id() && document.document_id() != request.document_id())
            continue;
        if (request.has_document_user_id() && document.document_user_id() != request.document_user_id())
            continue;
        if (request.has_document_folder_id() && !folders.count(document.document_folder_id()))
            continue;
        if (excluded.count(document.document_id()))
            continue;
        if (matchesFilters(document, request))
            rows.push_back(document);
    }
    return rows;
}

std::vector<vd::DocumentKey>
StandInStore::selectDocumentKeys(const vd::SelectDocumentKeyRequest &request,
                                 const std::vector<vd::DocumentKey> &reached) const
{
    // Worked out once, before the rows are filtered, because each call of folderTree copies the
    // folder table at least once when subfolders are asked for.
    std::set<std::int32_t> folders;
    if (request.has_document_folder_id())
        folders = folderTree(request.document_folder_id(), request.search_subfolders());
    // The filters test the document the row carries, as it is now.
    const auto matches = [&](const vd::DocumentKey &row) {
        const vd::Document &document = row.document_key_document();
        return (!request.has_document_key_user_id() ||
                row.document_key_user().user_id() == request.document_key_user_id()) &&
               (!request.has_document_key_document_id() ||
                document.document_id() == request.document_key_document_id()) &&
               (!request.has_document_folder_id() || folders.count(document.document_folder_id())) &&
               matchesFilters(document, request);
    };
    // The stored keys come first, and the reached ones follow in the order given. Both pass the
    // same test, but reached rows are judged by the document they arrive with, as shownLocked is
    // applied to stored rows alone.
    std::vector<vd::DocumentKey> rows = select<vd::DocumentKey>(matches);
    std::copy_if(reached.begin(), reached.end(), std::back_inserter(rows), matches);
    return rows;
}

void StandInStore::setCredentials(std::int32_t userId, const Credentials &credentials)
{
    // Replaces the user's whole entry. It looks neither for the user's row nor for the same hash
    // with another user, which setUserNameHash does.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_credentials[userId] = credentials;
}

std::optional<vd::User> StandInStore::userByCredentials(const std::string &userNameHash,
                                                        const std::string &passwordHash) const
{
    std::optional<std::int32_t> userId;
    {
        // The lock is confined to this block because find, called at the end, takes it again;
        // calling it with the mutex held would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[id, credentials] : m_credentials) {
            if (userNameHash.empty() || credentials.userNameHash != userNameHash)
                continue;
            // A password hash kept in the credentials decides alone. Only when it is empty is the
            // password record in the user's row consulted.
            if (!credentials.passwordHash.empty() ? credentials.passwordHash == passwordHash
                                                  : passwordRecordMatches(id, passwordHash))
                userId = id;
        }
    }
    if (!userId)
        return std::nullopt;
    return find<vd::User>(key(*userId));
}

std::optional<StandInStore::Credentials> StandInStore::credentials(std::int32_t userId) const
{
    // Returns a copy, so the caller can read it without holding the lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_credentials.find(userId);
    if (found == m_credentials.end())
        return std::nullopt;
    return found->second;
}

bool StandInStore::knownUserNameHash(const std::string &userNameHash) const
{
    // An empty hash is not known, even when an entry has none set.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &[id, credentials] : m_credentials)
        if (!userNameHash.empty() && credentials.userNameHash == userNameHash)
            return true;
    return false;
}

bool StandInStore::setPasswordRecord(std::int32_t userId, const std::string &record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The user's row is changed in place, without the checks of update, since neither key nor
    // references change.
    auto user = table<vd::User>().rows.find(key(userId));
    if (user == table<vd::User>().rows.end())
        return false;
    user->second.mutable_user_security_descriptor()->set_password(record);
    // While a hash stood here, userByCredentials would go on comparing with it and ignore the new
    // record. The index operator creates an entry for a user who had none.
    m_credentials[userId].passwordHash.clear();
    return true;
}

bool StandInStore::setUserNameHash(std::int32_t userId, const std::string &userNameHash)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto user = table<vd::User>().rows.find(key(userId));
    // An empty hash is refused because the lookups treat it as no match, so the user could not be
    // found by it.
    if (user == table<vd::User>().rows.end() || userNameHash.empty())
        return false;
    // The user's own entry is passed over, so setting the same hash again succeeds. The row is
    // changed only after this check, so a refusal leaves everything as it was.
    for (const auto &[id, credentials] : m_credentials)
        if (id != userId && credentials.userNameHash == userNameHash)
            return false;
    // The hash goes to the row and to the credentials together, because selectUsers compares the
    // row and userByCredentials the credentials.
    user->second.set_user_name(userNameHash);
    m_credentials[userId].userNameHash = userNameHash;
    m_credentials[userId].userName.clear();
    return true;
}

// Called with the lock held.
bool StandInStore::passwordRecordMatches(std::int32_t userId, const std::string &passwordHash) const
{
    // A user without a row does not match, even if credentials for the id exist.
    const auto user = table<vd::User>().rows.find(key(userId));
    return user != table<vd::User>().rows.end() &&
           StandInPassword::matches(passwordHash, user->second.user_security_descriptor().password());
}

void StandInStore::setNow(const std::string &time)
{
    // A fixed time stays in force for each later write until it is set again; an empty text
    // returns to the system clock. It should have the layout nowLocked writes, since periods are
    // compared as text.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = time;
}

std::string StandInStore::now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return nowLocked();
}

std::string StandInStore::nowLocked() const
{
    // The fixed time is returned as it was set, without being checked or reformatted.
    if (!m_now.empty())
        return m_now;
    timeval clock{};
    // Read in UTC with microseconds, so the text does not depend on the machine's time zone.
    gettimeofday(&clock, nullptr);
    std::tm utc{};
    gmtime_r(&clock.tv_sec, &utc);
    char text[96];
    // Each part is padded with zeros to a fixed width, as in 2024-03-09 07:05:02.000450, so that
    // the order of the texts is the order of the times.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06ld", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long>(clock.tv_usec));
    return text;
}

std::int32_t StandInStore::packSqlstate(const std::string &sqlstate)
{
    std::uint32_t code = 0;
    // Each character takes six bits, the first in the lowest. 23505 gives 2 + 3 * 64 + 5 * 4096 +
    // 0 + 5 * 16777216 = 83906754. Characters beyond the fifth are ignored and an empty code gives
    // 0. Five characters fill 30 bits, so the result is not negative.
    for (std::size_t i = 0; i < sqlstate.size() && i < 5; ++i)
        code |= (static_cast<std::uint32_t>(sqlstate[i] - '0') & 0x3Fu) << (6 * i);
    return static_cast<std::int32_t>(code);
}

void StandInStore::diagnose(vd::SQLDiagRec &record, const std::string &sqlstate)
{
    // Sets the code as text and as packed number from the same source, so that the two forms
    // agree.
    record.set_sqls(sqlstate);
    record.set_sqlc(packSqlstate(sqlstate));
}
