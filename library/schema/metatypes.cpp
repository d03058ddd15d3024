/*
 * Registers nine record types with Qt at run time, which queued signal arguments and look-ups by
 * type name depend on; UserGroup and Group are not among them.
 */
#include "schema/metatypes.h"

namespace schema {

void registerRecordMetaTypes()
{
    qRegisterMetaType<vuka::data::User>();
    qRegisterMetaType<vuka::data::Folder>();
    qRegisterMetaType<vuka::data::Document>();
    qRegisterMetaType<vuka::data::GroupKey>();
    qRegisterMetaType<vuka::data::FolderKey>();
    qRegisterMetaType<vuka::data::DocumentKey>();
    qRegisterMetaType<vuka::data::SecurityDescriptor>();
    qRegisterMetaType<vuka::data::Message>();
    qRegisterMetaType<vuka::data::MessageFolder>();
}

} // namespace schema
