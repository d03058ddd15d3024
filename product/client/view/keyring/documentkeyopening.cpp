#include "product/client/view/keyring/documentkeyopening.h"

#include <QPointer>

#include "core/proxy/documentkeyopener.h"
#include "gui/abstractmainwindow.h"
#include "gui/rules/documentopening.h"
#include "gui/rules/replyfailure.h"
#include "updatedocumentkeyreply3.pb.h"

const std::array<std::pair<common::Opcode, common::Opcode>, 2> DocumentKeyOpening::Requests = {{
    {common::Opcode::SelectDocumentKey, common::Opcode::OpenDocument},
    {common::Opcode::UpdateDocumentKey, common::Opcode::OpenDocumentKey},
}};

void DocumentKeyOpening::open(AbstractMainWindow &window, const vuka::data::DocumentKey &key)
{
    const QPointer<AbstractMainWindow> self(&window);
    // A key whose document did not open is not marked opened: the clear
    // would only be told a second time after a session the server forgot.
    bool opened = false;
    DocumentKeyOpener(key).openThrough(
        &window, [this, self, &opened](int major, int minor, const std::string &body) {
            const bool select = major == common::Opcode::SelectDocumentKey;
            if (!self || (!select && !opened))
                return;
            m_awaited.start();
            emit self->deliverRequest(major, minor, body);
            // The window, and this with it, may have gone while the request was
            // out.
            if (!self)
                return;
            const commandreply::Verdict verdict = m_awaited.finish();
            opened = select && verdict.done();
            replyfailure::Tell(self, verdict,
                               select ? replyfailure::Request::Opening
                                      : replyfailure::Request::Named(major, minor));
        });
}

void DocumentKeyOpening::hear(const common::Opcode majorOpcode, const common::Opcode,
                              const std::string &request, const common::Ercode majorErcode,
                              const common::Ercode minorErcode, const std::string &reply)
{
    if (majorOpcode == common::Opcode::SelectDocumentKey)
        m_awaited.hear(documentopening::Judge(majorOpcode, majorErcode, minorErcode, request, reply));
    else
        m_awaited.hear(
            commandreply::Judge<vuka::data::UpdateDocumentKeyReply>(majorErcode, minorErcode, reply));
}
