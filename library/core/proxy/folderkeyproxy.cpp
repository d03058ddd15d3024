/*
 * Holds the out-of-line virtual destructor of the folder key names.
 */
#include "core/proxy/folderkeyproxy.h"

FolderKeyProxy::~FolderKeyProxy() = default;
