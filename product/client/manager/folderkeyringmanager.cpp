#include "product/client/manager/folderkeyringmanager.h"

#include <algorithm>
#include <vector>

#include "core/proxy/folderkeyreader.h"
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
    if (findViews<FolderKeyringView>(folderId, RaiseViews) || !keys.ParseFromString(reply))
        return;
    std::vector<vuka::data::FolderKey> sorted(keys.folder_key().begin(), keys.folder_key().end());
    std::sort(sorted.begin(), sorted.end(), CompareFolderKeysByUserName);
    auto *view = new FolderKeyringView(folderId, folderName);
    {
        const AbstractKeyringPaneTreeWidget::Batch batch(*view->tree());
        for (const vuka::data::FolderKey &key : sorted)
            emit view->addFolderKey(key);
    }
    openView(view);
}

void FolderKeyringManager::handleDeleteFolderReply(const std::string &request, const std::string &reply)
{
    vuka::data::DeleteFolderRequest deleted;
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
