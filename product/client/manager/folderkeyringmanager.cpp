/*
 * Opens, raises and closes folder keyrings on the replies to SelectFolderKey and DeleteFolder,
 * using the folder id from the request to find windows. Keys pass through SortFolderKeysByUserName
 * before they enter the view, so the tree receives them in name order. The sort works on pointers
 * into the reply, which has to stay alive and unchanged until the view is filled.
 */
#include "product/client/manager/folderkeyringmanager.h"

#include <algorithm>
#include <utility>

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbid.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

FolderKeyringManager::FolderKeyringManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void FolderKeyringManager::processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                        const std::string &request, const std::string &reply)
{
    // The minor opcode sets the keyring's own request apart from other selections of folder keys;
    // a deletion counts whatever its minor opcode.
    if (majorOpcode == common::Opcode::SelectFolderKey && minorOpcode == common::Opcode::OpenFolderKeyring)
        handleSelectFolderKeyReply(request, reply);
    else if (majorOpcode == common::Opcode::DeleteFolder)
        handleDeleteFolderReply(request, reply);
}

void FolderKeyringManager::handleSelectFolderKeyReply(const std::string &request, const std::string &reply)
{
    vuka::data::SelectFolderKeyRequest select;
    if (!select.ParseFromString(request))
        return;
    const int folderId = select.folder_key_folder_id();
    const QString folderName = QString::fromStdString(select.folder_key_folder_name());
    vuka::data::SelectFolderKeyReply keys;
    // An open keyring is raised first, and then the reply is not judged or read. Only when none is
    // open does Judge fill keys, and a reply it does not find done opens nothing.
    if (findViews<FolderKeyringView>(folderId, RaiseViews) ||
        !storedrecord::Judge(common::Ercode::NoEr, common::Ercode::NoEr, select, reply, keys).done())
        return;
    auto *view = new FolderKeyringView(folderId, folderName);
    {
        // The batch spans all the insertions and ends with the block, before the window is opened.
        const AbstractKeyringPaneTreeWidget::Batch batch(*view->tree());
        // The sorted pointers refer to messages inside keys, which lives until the handler
        // returns. Each key is passed on by reference.
        for (const vuka::data::FolderKey *key : SortFolderKeysByUserName(keys.folder_key()))
            emit view->addFolderKey(*key);
    }
    openView(view);
}

void FolderKeyringManager::handleDeleteFolderReply(const std::string &request, const std::string &reply)
{
    vuka::data::DeleteFolderRequest deleted;
    // The tests run from left to right: the id is read only from a request that parsed, and the
    // reply is judged only for a folder that has an id.
    if (!deleted.ParseFromString(request) || deleted.folder_id() == DbId::m_NullId ||
        !commandreply::Judge<vuka::data::DeleteFolderReply>(reply).done())
        return;
    findViews<FolderKeyringView>(deleted.folder_id(), CloseViews);
}

// std::string compares its bytes as unsigned characters, and a prefix first.
bool CompareFolderKeysByUserName(const vuka::data::FolderKey &left, const vuka::data::FolderKey &right)
{
    return FolderKeyReader(left).userDisplayNameAlphabetical() <
           FolderKeyReader(right).userDisplayNameAlphabetical();
}

// The order of CompareFolderKeysByUserName, with each name written once:
// writing both names for every comparison was most of opening a large
// keyring.
std::vector<const vuka::data::FolderKey *>
SortFolderKeysByUserName(const google::protobuf::RepeatedPtrField<vuka::data::FolderKey> &keys)
{
    // Each name is stored beside a pointer to its key, so sorting moves these pairs and never
    // copies a key message.
    std::vector<std::pair<std::string, const vuka::data::FolderKey *>> named;
    named.reserve(static_cast<std::size_t>(keys.size()));
    for (const vuka::data::FolderKey &key : keys)
        named.emplace_back(FolderKeyReader(key).userDisplayNameAlphabetical(), &key);
    // Only the names are compared, and the stable sort leaves equal ones in place: keys 0, 1 and 2
    // named "b", "a" and "a" come out as 1, 2, 0. A plain sort could swap the two named "a".
    std::stable_sort(named.begin(), named.end(),
                     [](const auto &left, const auto &right) { return left.first < right.first; });
    std::vector<const vuka::data::FolderKey *> sorted;
    sorted.reserve(named.size());
    for (const auto &entry : named)
        sorted.push_back(entry.second);
    return sorted;
}
