// Searches the messages of one message folder: one search asks for the
// messages the user owns and for those sent to the user, and lists both.
#pragma once

#include <vector>

#include "gui/dialog/abstractsearchdialog.h"
#include "gui/dialog/messagesearchtableview.h"
#include "messages3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"

class MessageSearchDialog : public AbstractSearchDialog<MessageSearchTableView>
{
    Q_OBJECT

public:
    static constexpr int MessageRole = Qt::UserRole + 9;
    // Index into the subjects' field numbers.
    static constexpr int MessageRequest = 0;
    static constexpr int MessageUserRequest = 1;

    // The requests name the logged-on user, never one the caller passes.
    MessageSearchDialog(int messageFolderId, QWidget *parent);
    ~MessageSearchDialog() override;

    static const std::vector<searchfilters::Subject> &subjects();

    vuka::data::SelectMessageRequest getSelectMessageRequest() const;
    vuka::data::SelectMessageUserRequest getSelectMessageUserRequest() const;
    vuka::data::Messages selectedMessages() const;

public slots:
    void search() override;
    void itemSelectionChanged() override;
    void reset() override;

private:
    template <typename Reply>
    void appendMessages(const Reply &reply);

    int m_messageFolderId;
};
