// Gives a new folder record its defaults: no identifiers yet, empty texts,
// created now, and a descriptor that is always active and grants every
// folder permission (or, expired, nothing).
#pragma once

#include "core/proxy/folderproxy.h"

#include "folder3.pb.h"

class FolderWriter : public FolderProxy
{
public:
    FolderWriter(vuka::data::Folder &folder, Initialization initialization);
    ~FolderWriter() override;

private:
    vuka::data::Folder &m_folder;
};
