#include "product/client/view/message/messageviewer.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "core/lib/waitcursor.h"
#include "core/proxy/messageproxy.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/storedrecord.h"
#include "gui/rules/replyfailure.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "network/actiondeadline.h"
#include "network/actionrequests.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "product/client/view/message/addresseelookups.h"
#include "product/client/view/message/messageformat.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

MessageViewer::MessageViewer()
    : m_textReader(new TextReader(nullptr))
{
    // A body is shown as the rich text it is, but loads no file or remote
    // resource it names: the text document refuses them. The document is the
    // reader's child, so it goes with the reader.
    m_textReader->setDocument(new TextDocument(m_textReader));
}

// A reader that never found a window would be lost otherwise.
MessageViewer::~MessageViewer()
{
    if (m_textReader && m_textReader->parent() == nullptr)
        delete m_textReader.data();
}

bool MessageViewer::canDisplayMessage(const vuka::data::Message &message, bool copy, bool text, bool pdf,
                                      bool print)
{
    const MessageReader reader(message);
    if (!reader.permission(MessageProxy::PermissionViewMessageContents))
        return false;
    const struct
    {
        bool demanded;
        MessageProxy::Permission bit;
    } filters[] = {
        {copy, MessageProxy::PermissionCopyMessageContentsToClipboard},
        {text, MessageProxy::PermissionExportMessageContentsToTextFile},
        {pdf, MessageProxy::PermissionExportMessageContentsToPdfFile},
        {print, MessageProxy::PermissionPrintMessageContents},
    };
    for (const auto &filter : filters)
        if (filter.demanded && !reader.permission(filter.bit))
            return false;
    return true;
}

std::pair<QString, QString> MessageViewer::getMessageChain(const vuka::data::Message &message, bool copy,
                                                           bool text, bool pdf, bool print,
                                                           commandreply::Verdict *read,
                                                           QStringList *written) const
{
    const QString separator = QString::fromLatin1(MessageChainRule);
    // The chain and its look-ups are one action: the user waits for it at
    // most one exchange wait, whatever the chain's length, and once the
    // server failed one request nothing more is asked.
    network::ActionDeadline action;

    std::optional<BlockAddressees> ownNames;
    if (canDisplayMessage(message, copy, text, pdf, print)) {
        const utils::WaitCursor busy(true);
        ownNames = LookUpBlockAddressees(message.message_id());
        if (ownNames->failure && network::ActionRequests::FailsTheAction(*ownNames->failure))
            action.fail();
    }

    QString chain;
    QStringList chainWritten;
    vuka::data::SelectMessageRequest request;
    request.set_message_chain_id(message.message_parent_id());
    vuka::data::SelectMessageReply reply;
    commandreply::Verdict verdict;
    if (action.failed()) {
        verdict = *ownNames->failure;
    } else {
        utils::WaitCursor busy(true);
        verdict =
            storedrecord::Direct(common::Opcode::SelectMessage, common::Opcode::Default, request, reply);
    }
    if (read != nullptr)
        *read = verdict;
    // Each failure's words stand once in the view; a block after them whose
    // names were not read for the same cause says only that.
    QStringList told;
    const auto tellOnce = [&told](BlockAddressees &names) {
        if (!names.failure)
            return;
        const QString words = replyfailure::Text(*names.failure, replyfailure::Request::Listing);
        names.failureToldBefore = told.contains(words);
        told.append(words);
    };
    if (!verdict.done()) {
        // Not a message that answers nothing: the words stand where the
        // messages it answers would.
        constexpr char NotRead[] = "<p><i>%1</i></p>";
        const QString words = replyfailure::Text(verdict, replyfailure::Request::Listing);
        chain = QString::fromLatin1(NotRead).arg(words.toHtmlEscaped());
        told.append(words);
    } else {
        std::vector<const vuka::data::Message *> shown;
        std::vector<int> ids;
        for (const vuka::data::Message &link : reply.message()) {
            if (!canDisplayMessage(link, copy, text, pdf, print))
                continue;
            shown.push_back(&link);
            ids.push_back(link.message_id());
        }
        if (ownNames)
            tellOnce(*ownNames);
        // The look-ups run ahead on their own threads while the blocks are
        // written here in the chain's order.
        QStringList blocks;
        blocks.reserve(static_cast<qsizetype>(shown.size()));
        {
            const utils::WaitCursor busy(true);
            AddresseeLookUps lookUps(std::move(ids), action);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                BlockAddressees names = lookUps.at(i);
                tellOnce(names);
                MessageBlock block = FormatMessageBlock(*shown[i], names);
                blocks.append(std::move(block.html));
                if (block.written)
                    chainWritten.append(std::move(*block.written));
            }
        }
        chain = blocks.join(separator);
    }
    // The own block's names, when their look-up failed the action, are told
    // by the chain's words after it.
    if (ownNames && !verdict.done())
        tellOnce(*ownNames);
    const MessageBlock own = ownNames ? FormatMessageBlock(message, *ownNames) : MessageBlock();
    if (written != nullptr) {
        *written = chainWritten;
        if (own.written)
            written->prepend(*own.written);
    }

    // The texts stay the UTF-8 they were built from: a charset that a body
    // declares in its markup does not decide how the chain is read.
    QString full;
    if (chain.isEmpty())
        full = own.html;
    else if (own.html.isEmpty())
        full = chain;
    else
        full = own.html + separator + chain;
    return {full, chain};
}

void MessageViewer::displayMessageChain(const vuka::data::Message &message, bool copy, bool text, bool pdf,
                                        bool print)
{
    utils::WaitCursor busy(true);
    // Nothing of a message shown before stays while the chain is looked up.
    if (m_textReader)
        m_textReader->clear();
    QStringList written;
    const std::pair<QString, QString> texts =
        getMessageChain(message, copy, text, pdf, print, nullptr, &written);
    if (!m_textReader)
        return;
    ShowMessageChain(*m_textReader, texts.first, written);
    busy.restore();
}
