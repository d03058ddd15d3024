/*
 * Runs a message search as two requests built from the same criteria rows and one subject table,
 * which holds separate field numbers for each request. search() empties the results table, sends
 * the requests one after the other and appends the messages of each reply below the rows already
 * there. Each row keeps its message under MessageRole, and selectedMessages() collects the
 * selected ones from there.
 */
#include "gui/dialog/messagesearchdialog.h"

#include <QMessageBox>

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/proxy/messagereader.h"
#include "schema/metatypes.h"
#include "schema/searchvalue.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"

MessageSearchDialog::MessageSearchDialog(int messageFolderId, QWidget *parent)
    : AbstractSearchDialog<MessageSearchTableView>(parent)
    , m_messageFolderId(messageFolderId)
{
    setWindowTitle(tr("WindowTitle"));
    // The four titles stand in the order in which appendMessages() fills the cells: sender,
    // subject, creation date, modification date.
    connectResults(this, {tr("MessageFrom"), tr("MessageSubject"), Linguist::tr("CreationDate"),
                          Linguist::tr("ModificationDate")});
    connect(searchButton(), &QPushButton::clicked, this, &MessageSearchDialog::search);
}

MessageSearchDialog::~MessageSearchDialog() = default;

// The entries must stay in the order of MessageSearchEditor::Subject, because the subject index
// stored in a row picks its entry here. Within an entry, the position of a field number is the
// predicate index. Subject 1 with predicate 2, for example, gives field 1140 in the first request
// and 1160 in the second. Date entries carry a byte limit of 0, which is not applied to dates.
const std::vector<searchfilters::Subject> &MessageSearchDialog::subjects()
{
    using searchfilters::Kind;
    // Field numbers: SelectMessageRequest first, SelectMessageUserRequest second.
    static const std::vector<searchfilters::Subject> table = {
        {Kind::Comparison,
         searchvalue::NameBytes,
         {{{1080, 1090, 1100, 1110, 0, 0}, {1100, 1110, 1120, 1130, 0, 0}}}},
        {Kind::Comparison,
         searchvalue::SubjectBytes,
         {{{1120, 1130, 1140, 1150, 0, 0}, {1140, 1150, 1160, 1170, 0, 0}}}},
        {Kind::Content, searchvalue::ContentBytes, {{{1280, 0, 0, 0, 0, 0}, {1300, 0, 0, 0, 0, 0}}}},
        {Kind::Date, 0, {{{1160, 1170, 1180, 1190, 1200, 1210}, {1180, 1190, 1200, 1210, 1220, 1230}}}},
        {Kind::Date, 0, {{{1220, 1230, 1240, 1250, 1260, 1270}, {1240, 1250, 1260, 1270, 1280, 1290}}}},
    };
    return table;
}

vuka::data::SelectMessageRequest MessageSearchDialog::getSelectMessageRequest() const
{
    vuka::data::SelectMessageRequest request;
    request.set_message_folder_id(m_messageFolderId);
    request.set_message_user_id(Registry::instance().getUser().user_id());
    // The cast carries the number over unchanged, so a value of logicalOperator() has to mean the
    // same in the operator enums of both requests.
    request.set_logical_operator(static_cast<vuka::data::SelectMessageRequest::operator_>(logicalOperator()));
    searchfilters::appendFilters(*criteria()->getStandardItemModel(), subjects(), MessageRequest, request);
    return request;
}

vuka::data::SelectMessageUserRequest MessageSearchDialog::getSelectMessageUserRequest() const
{
    vuka::data::SelectMessageUserRequest request;
    request.set_message_user_message_folder_id(m_messageFolderId);
    request.set_message_user_user_id(Registry::instance().getUser().user_id());
    request.set_logical_operator(
        static_cast<vuka::data::SelectMessageUserRequest::operator_>(logicalOperator()));
    searchfilters::appendFilters(*criteria()->getStandardItemModel(), subjects(), MessageUserRequest,
                                 request);
    return request;
}

// Serves both reply types, which each offer message_size() and message(i).
template <typename Reply>
void MessageSearchDialog::appendMessages(const Reply &reply)
{
    // Taken before beginFill(), so that a second reply continues below the first instead of
    // overwriting it. With 3 rows present and 2 messages in the reply, beginFill() gets 5 and the
    // messages go to rows 3 and 4.
    const int first = results()->rowCount();
    beginFill(first + reply.message_size());
    for (int i = 0; i < reply.message_size(); ++i) {
        const vuka::data::Message &message = reply.message(i);
        setResultRow(first + i, MessageRole, message,
                     {QString::fromStdString(MessageReader(message).senderDisplayNameAlphabetical()),
                      QString::fromStdString(message.message_subject()),
                      searchfilters::timestampText(message.message_creation_date()),
                      searchfilters::timestampText(message.message_modification_date())});
    }
}

void MessageSearchDialog::search()
{
    results()->setFocus();
    // Emptied before anything is sent, so the first reply starts at row 0 and a failed search does
    // not leave the rows of an earlier one on show.
    results()->setRowCount(0);
    // Each request stands on its own: a failed one leaves out only its
    // messages. A session the server no longer holds fails both alike, and is
    // told once: the second request is not sent.
    vuka::data::SelectMessageReply owned;
    // Judged without telling the user yet, because the verdict is needed twice: answered() reports
    // a failure, and sessionEnded() decides whether the second request goes out.
    const commandreply::Verdict first =
        searchfilters::exchangeJudged(common::Opcode::SelectMessage, getSelectMessageRequest(), owned);
    bool bothAnswered = searchfilters::answered(this, first);
    if (bothAnswered)
        appendMessages(owned);
    if (!first.sessionEnded()) {
        vuka::data::SelectMessageUserReply received;
        if (searchfilters::exchange(this, common::Opcode::SelectMessageUser, getSelectMessageUserRequest(),
                                    received))
            appendMessages(received);
        else
            bothAnswered = false;
    }
    // Reached on every path, even when both requests failed and beginFill() was not called.
    endSearch();
    // An empty table alone would not tell a search that found nothing from
    // one that did not run; a failed request has told its own warning.
    if (bothAnswered && results()->rowCount() == 0)
        modal::exec(new QMessageBox(QMessageBox::Information, Linguist::tr("Search"), tr("NoMessagesFound"),
                                    QMessageBox::Ok, this));
}

void MessageSearchDialog::itemSelectionChanged()
{
    AbstractSearchDialog::itemSelectionChanged();
}

void MessageSearchDialog::reset()
{
    AbstractSearchDialog::reset();
}

vuka::data::Messages MessageSearchDialog::selectedMessages() const
{
    // The lambda makes room for one more record; add_message() returns a pointer into the list,
    // which keeps ownership of it.
    return selectedRecords<vuka::data::Message, vuka::data::Messages>(
        MessageRole, [](vuka::data::Messages &list) { return list.add_message(); });
}
