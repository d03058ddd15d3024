// The view manager of the document keyring windows: it opens a document's
// keyring on the reply to the document browser's keyring request, raises
// the one already open instead, and closes it when the document is deleted.
#pragma once

#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class DocumentKeyringManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentKeyringManager(ApplicationComponent *component);

    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const std::string &reply) override;

protected:
    void handleSelectDocumentKeyReply(const std::string &request, const std::string &reply);
    void handleDeleteDocumentReply(const std::string &request, const std::string &reply);

    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
