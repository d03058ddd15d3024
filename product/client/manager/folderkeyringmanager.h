// The view manager of the folder keyring windows: it opens a folder's
// keyring on the reply to the document browser's keyring request, with the
// keys in the order of their grantees' names, raises the one already open
// instead, and closes it when the folder is deleted.
#pragma once

#include <QList>

#include <string>
#include <vector>

#include "folderkey3.pb.h"
#include "gui/abstractviewmanager.h"

class ApplicationComponent;

class FolderKeyringManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit FolderKeyringManager(ApplicationComponent *component);

    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const std::string &reply) override;

protected:
    void handleSelectFolderKeyReply(const std::string &request, const std::string &reply);
    void handleDeleteFolderReply(const std::string &request, const std::string &reply);

    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};

// Whether the left key's grantee comes before the right one's by the name
// written last name first, compared byte by byte in UTF-8.
bool CompareFolderKeysByUserName(const vuka::data::FolderKey &left, const vuka::data::FolderKey &right);
// The keys in that order; keys of one name keep their order.
std::vector<const vuka::data::FolderKey *>
SortFolderKeysByUserName(const google::protobuf::RepeatedPtrField<vuka::data::FolderKey> &keys);
