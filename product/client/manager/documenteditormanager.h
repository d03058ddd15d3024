// The view manager of the document editor windows: it sits between the service bus and the
// executive bus and joins each window it opens to the executive bus. A document opened from a
// browser, a message or a key opens its editor, or raises the one already open; a deleted
// document's editors close; an editor's applied options reach every editor as an event.
#pragma once

#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class DocumentEditorManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentEditorManager(ApplicationComponent *component);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;

protected:
    void handleSelectDocumentReply(const std::string &request, const std::string &reply);
    void handleSelectDocumentKeyReply(const std::string &request, const std::string &reply);
    void handleDeleteDocumentReply(const std::string &request, const std::string &reply);

    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
