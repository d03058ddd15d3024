// The base of the message editor and reader managers, which differ only in
// the request they take and the copy of a message they take it for: an own
// message opened for editing (-41) or a received one opened for reading
// (-43). Each takes the message of a deletion that was done (15), whose
// windows are to close.
#pragma once

#include <optional>
#include <string>

#include "gui/abstractviewmanager.h"
#include "message3.pb.h"

class MessageWindowManager : public AbstractViewManager
{
    Q_OBJECT

public:
    // Which copy of a message the manager's windows show.
    enum class Copy
    {
        Own,
        Received
    };

    MessageWindowManager(QObject *parent, common::Opcode openOpcode, Copy copy);

    // The message the open request asks a window for; nothing for the other
    // copy or a request that names none.
    std::optional<vuka::data::Message> handleOpenMessage(const std::string &request) const;
    // The message whose windows close; nothing when the deletion names none.
    std::optional<int> handleDeleteMessage(const std::string &request) const;

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    // The error pair is judged here: only a deletion that was done counts.
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;

protected:
    // Open or raise the window of a message, and close those of a deleted one.
    virtual void openWindow(const vuka::data::Message &message) = 0;
    virtual void closeWindows(int messageId) = 0;

private:
    const common::Opcode m_openOpcode;
    const Copy m_copy;
};
