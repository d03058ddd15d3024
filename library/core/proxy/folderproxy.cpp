/*
 * Holds the out-of-line virtual destructor of the folder initialization modes.
 */
#include "core/proxy/folderproxy.h"

FolderProxy::~FolderProxy() = default;
