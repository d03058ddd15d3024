// Shows a message and the chain of messages it answers as one read-only HTML
// view, keeping only the messages whose permissions allow what the filters
// demand. The message browser derives from it; the editor and reader windows
// through MessageReaderMixin.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <utility>

#include "message3.pb.h"
#include "network/commandreply.h"

class TextReader;

class MessageViewer
{
public:
    MessageViewer();
    virtual ~MessageViewer();

    MessageViewer(const MessageViewer &) = delete;
    MessageViewer &operator=(const MessageViewer &) = delete;

    // Fetches the chain and shows its full text in the reader.
    void displayMessageChain(const vuka::data::Message &message, bool copy, bool text, bool pdf, bool print);
    // The full chain text, and the chain text without the message's own block.
    // When the messages it answers could not be read, the chain text says so
    // in their place, and `read`, when given, holds the verdict. `written`,
    // when given, holds the bodies as written of the full text's blocks whose
    // bodies the gate simplified, in their order.
    std::pair<QString, QString> getMessageChain(const vuka::data::Message &message, bool copy, bool text,
                                                bool pdf, bool print, commandreply::Verdict *read = nullptr,
                                                QStringList *written = nullptr) const;
    // False without the view permission, or when a ticked filter's permission is missing.
    static bool canDisplayMessage(const vuka::data::Message &message, bool copy, bool text, bool pdf,
                                  bool print);

protected:
    // Made without a parent; the deriving window puts it into its layout,
    // and the widget tree owns it from then on.
    QPointer<TextReader> m_textReader;
};
