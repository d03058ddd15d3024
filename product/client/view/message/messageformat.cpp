#include "product/client/view/message/messageformat.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

#include <boost/format.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/lib/waitcursor.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/userreader.h"
#include "database/lib/dbtimestamp.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/text/abstracttextreader.h"
#include "gui/text/admissionnotice.h"
#include "gui/text/htmlbody.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/simplifiedtext.h"
#include "network/actiondeadline.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

namespace {

constexpr char BlockWithCc[] = "<b>From</b>: %1%<br><b>Created</b>: %2%<br><b>Modified</b>: %3%<br>"
                               "<b>Subject</b>: %4%<br><b>To</b>: %5%<br><b>Cc</b>: %6%<br>%7%";
constexpr char BlockWithoutCc[] = "<b>From</b>: %1%<br><b>Created</b>: %2%<br><b>Modified</b>: %3%<br>"
                                  "<b>Subject</b>: %4%<br><b>To</b>: %5%<br>%6%";
constexpr char NotRead[] = "<i>%1%</i>";
constexpr char SimplifiedBody[] = "<p><i>%1%</i></p>";
constexpr char ReplySubject[] = "RE: %1";
// The message list's words for a row whose names were not read.
constexpr char NamesNotReadContext[] = "MessageBrowserMainPaneTreeWidget";
constexpr char NamesNotReadKey[] = "ToNamesNotRead";

// Text from a record as it goes into HTML: markup in a name or subject is shown, not obeyed.
std::string escaped(const QString &text)
{
    return text.toHtmlEscaped().toStdString();
}

// A line of a block's head is a row: a few lines of a name or subject at most.
QString isolated(const std::string &text)
{
    return outsidetext::IsolatedRow(QString::fromStdString(text));
}

// Local display form; empty for an absent or unreadable date, also one before 1970.
std::string localDisplayDate(bool present, const std::string &text)
{
    if (!present)
        return std::string();
    const DbTimestamp timestamp(text);
    return timestamp.isValid() ? timestamp.toLocalDisplayString(nullptr) : std::string();
}

// The head of a block whose body the gate simplified: markup that neither a
// body (Qt writes its own) nor a name or subject (escaped) can spell.
std::string simplifiedHead(outsidehtml::AdmittedHtml::Simplified why)
{
    return (boost::format(SimplifiedBody) % escaped(admissionnotice::Of(why))).str();
}

// Where a simplified body stands in a chain: from its head to the rule
// before the next block, or the chain's end. A body, written out by Qt's
// own writer, spells no rule as the chain writes it.
struct SimplifiedSpan
{
    qsizetype from;
    qsizetype to;
};

std::vector<SimplifiedSpan> simplifiedSpans(const QString &chain)
{
    std::vector<qsizetype> heads;
    using Simplified = outsidehtml::AdmittedHtml::Simplified;
    for (const Simplified why :
         {Simplified::Structure, Simplified::RunsBroken, Simplified::LettersReplaced}) {
        const QString head = QString::fromStdString(simplifiedHead(why));
        for (qsizetype at = chain.indexOf(head); at >= 0; at = chain.indexOf(head, at + head.size()))
            heads.push_back(at);
    }
    std::sort(heads.begin(), heads.end());
    std::vector<SimplifiedSpan> spans;
    spans.reserve(heads.size());
    for (const qsizetype at : heads) {
        const qsizetype rule = chain.indexOf(QLatin1String(MessageChainRule), at);
        spans.push_back({at, rule < 0 ? chain.size() : rule});
    }
    return spans;
}

// The plain text of a chain as written: the chain read as the gate reads a
// chain, with each simplified body's place held by a word no one could have
// written before it was drawn, then each body's text as written, read as
// the gate reads a body, in that word's place. The notice that a body was
// simplified is no part of the text.
QString writtenChainText(const QString &chain, const std::vector<SimplifiedSpan> &spans,
                         const QStringList &written)
{
    const QString place = QUuid::createUuid().toString(QUuid::Id128);
    QString held;
    held.reserve(chain.size());
    qsizetype from = 0;
    for (const SimplifiedSpan &span : spans) {
        held += QStringView(chain).mid(from, span.from - from);
        held += QStringLiteral("<p>%1</p>").arg(place);
        from = span.to;
    }
    held += QStringView(chain).mid(from);
    const QStringList parts = outsidehtml::ChainPlainText(held).split(place);
    QString text = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (i - 1 < written.size())
            text += outsidehtml::PlainText(written[i - 1]);
        text += parts[i];
    }
    return text;
}

} // namespace

QString FormatMessageReplyContent(const vuka::data::Message &message)
{
    const utils::WaitCursor busy(true);
    return FormatMessageReplyContent(message, LookUpBlockAddressees(message.message_id()));
}

BlockAddressees LookUpBlockAddressees(int messageId)
{
    // A block's two lists are one action, within the chain's when it has one.
    const network::ActionDeadline action;
    BlockAddressees found;
    for (const auto &[field, users] :
         {std::pair{vuka::data::Message::TO, &found.to}, std::pair{vuka::data::Message::CC, &found.cc}}) {
        const commandreply::Verdict verdict = LookUpMessageUsers(messageId, field, *users);
        if (!verdict.done()) {
            found.to.Clear();
            found.cc.Clear();
            found.failure = verdict;
            break;
        }
    }
    return found;
}

void ShowMessageChain(AbstractTextReader &view, const QString &chain, const QStringList &written)
{
    const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitChain(chain);
    view.setHtml(admitted);
    const std::vector<SimplifiedSpan> spans = simplifiedSpans(chain);
    if (admitted.oversized() || (spans.empty() && !admitted.simplified()))
        return;
    if (static_cast<qsizetype>(spans.size()) != written.size()) {
        SimplifiedText::NoteJoined(*view.document());
        return;
    }
    SimplifiedText::NoteJoined(*view.document(),
                               [chain, spans, written] { return writtenChainText(chain, spans, written); });
}

QString FormatMessageReplyContent(const vuka::data::Message &message, const BlockAddressees &addressees)
{
    return FormatMessageBlock(message, addressees).html;
}

MessageBlock FormatMessageBlock(const vuka::data::Message &message, const BlockAddressees &addressees)
{
    const MessageReader reader(message);
    // Each text from a record is isolated: the lines run on in one paragraph,
    // so a direction mark left open would turn the labels that follow.
    const std::string from = escaped(isolated(reader.senderDisplayNameAlphabetical()));
    const std::string created =
        localDisplayDate(message.has_message_creation_date(), message.message_creation_date());
    const std::string modified =
        localDisplayDate(message.has_message_modification_date(), message.message_modification_date());
    const std::string subject = escaped(isolated(message.message_subject()));
    // Names that were not read are not "nobody": the line says why.
    std::string to = escaped(FormatUserNames(addressees.to, outsidetext::MaxRowLines));
    if (addressees.failure)
        to = (boost::format(NotRead) %
              escaped(addressees.failureToldBefore
                          ? QCoreApplication::translate(NamesNotReadContext, NamesNotReadKey)
                          : replyfailure::Text(*addressees.failure, replyfailure::Request::Listing)))
                 .str();
    // Parsed on its own, so that one body cannot hide the blocks after it.
    // A body the gate simplified says so at its head, in every chain it
    // shows in.
    const outsidehtml::AdmittedHtml admitted =
        outsidehtml::Admit(QString::fromStdString(message.message_body()));
    std::string body = htmlbody::Fragment(admitted).toStdString();
    MessageBlock made;
    if (admitted.simplified()) {
        body = simplifiedHead(admitted.simplification()) + body;
        made.written = admitted.stored();
    }

    std::string block;
    if (addressees.cc.user_size() > 0)
        block = (boost::format(BlockWithCc) % from % created % modified % subject % to %
                 escaped(FormatUserNames(addressees.cc, outsidetext::MaxRowLines)) % body)
                    .str();
    else
        block = (boost::format(BlockWithoutCc) % from % created % modified % subject % to % body).str();
    made.html = QString::fromUtf8(block.data(), static_cast<qsizetype>(block.size()));
    return made;
}

QString FormatUserNames(const vuka::data::Users &users, int maxLines)
{
    QStringList names;
    for (const vuka::data::User &user : users.user())
        names.append(QString::fromStdString(UserReader(user).displayNameAlphabetical()));
    constexpr char NameSeparator[] = "; ";
    return outsidetext::IsolatedNames(names, QString::fromLatin1(NameSeparator), maxLines);
}

vuka::data::Users SelectMessageUsers(const vuka::data::Message &message, vuka::data::Message_ufield field,
                                     ExcludeUserOption /*option*/)
{
    const utils::WaitCursor busy(true);
    vuka::data::Users users;
    LookUpMessageUsers(message.message_id(), field, users);
    return users;
}

commandreply::Verdict LookUpMessageUsers(int messageId, vuka::data::Message_ufield field,
                                         vuka::data::Users &users)
{
    vuka::data::SelectMessageUserRequest request;
    request.set_message_user_message_id(messageId);
    request.set_message_user_field(field);
    vuka::data::SelectMessageUserReply reply;
    const commandreply::Verdict verdict =
        network::DirectChange(common::Opcode::SelectMessageUser, request, reply);
    if (verdict.done())
        for (const vuka::data::Message &row : reply.message())
            *users.add_user() = row.message_recipient();
    return verdict;
}

commandreply::Verdict SelectNonMessageUsers(const vuka::data::Message &message, vuka::data::Users &users)
{
    const utils::WaitCursor busy(true);
    // The addressees and the other users are one action: one wait for all three.
    const network::ActionDeadline action;
    vuka::data::SelectUserRequest request;
    for (const vuka::data::Message_ufield field : {vuka::data::Message::TO, vuka::data::Message::CC}) {
        vuka::data::Users addressees;
        const commandreply::Verdict verdict = LookUpMessageUsers(message.message_id(), field, addressees);
        if (!verdict.done())
            return verdict;
        for (const vuka::data::User &user : addressees.user())
            request.add_exclude_user_id(user.user_id());
    }

    vuka::data::SelectUserReply reply;
    const commandreply::Verdict verdict = network::DirectChange(common::Opcode::SelectUser, request, reply);
    if (verdict.done())
        users.mutable_user()->Swap(reply.mutable_user());
    return verdict;
}

QString FormatMessageReplySubject(const vuka::data::Message &message)
{
    return QString::fromLatin1(ReplySubject).arg(QString::fromStdString(message.message_subject()));
}

bool operator<(const vuka::data::User &left, const vuka::data::User &right)
{
    return left.user_id() < right.user_id();
}
