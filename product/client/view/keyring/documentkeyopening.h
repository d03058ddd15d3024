// The opening of a document key from a window that is not a browser (the
// document keys window, the message reader): the opener's select, after
// which the editor manager opens the document, and the clear of a new key's
// mark go out through the window as its own requests. Neither opens anything
// when it fails, so the window that sent them tells it, in the words of an
// opening for the select and of a change for the clear.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "network/codes.h"
#include "network/commandreply.h"

class AbstractMainWindow;

namespace vuka::data {
class DocumentKey;
}

class DocumentKeyOpening
{
public:
    // The requests of an opening: the window routes their replies to hear().
    static const std::array<std::pair<common::Opcode, common::Opcode>, 2> Requests;

    // Checks the key's conditions and passcode and sends its requests
    // through `window`, telling a failure of either over it.
    void open(AbstractMainWindow &window, const vuka::data::DocumentKey &key);

    // Keeps the verdict on a reply while the window waits for its own request.
    void hear(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
              common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply);

private:
    commandreply::Awaited m_awaited;
};
