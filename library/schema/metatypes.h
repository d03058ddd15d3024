// The records that windows keep as QVariant item data and pass in signals,
// declared as Qt meta-types under their class names ("vuka::data::User").
#pragma once

#include <QMetaType>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "group3.pb.h"
#include "groupkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "securitydescriptor3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"

Q_DECLARE_METATYPE(vuka::data::User)
Q_DECLARE_METATYPE(vuka::data::Folder)
Q_DECLARE_METATYPE(vuka::data::Document)
Q_DECLARE_METATYPE(vuka::data::GroupKey)
Q_DECLARE_METATYPE(vuka::data::FolderKey)
Q_DECLARE_METATYPE(vuka::data::DocumentKey)
Q_DECLARE_METATYPE(vuka::data::SecurityDescriptor)
Q_DECLARE_METATYPE(vuka::data::Message)
Q_DECLARE_METATYPE(vuka::data::MessageFolder)
// Registered by Qt the first time a QVariant of them is made or read.
Q_DECLARE_METATYPE(vuka::data::UserGroup)
Q_DECLARE_METATYPE(vuka::data::Group)

namespace schema {

// Registers the nine record types that must be known by name before the first
// window opens, in a fixed order; a type already registered stays as it is.
void registerRecordMetaTypes();

} // namespace schema
