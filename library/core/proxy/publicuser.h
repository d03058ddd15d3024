// The part of a user record that may leave the process for someone other than
// that user: what the server reads of a named user and what another user is
// shown.
#pragma once

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "user3.pb.h"

// Keeps the id, the names and the message folder; drops the hashed user name,
// the e-mail address, the password length, the security descriptor and every
// other field.
vuka::data::User PublicUser(const vuka::data::User &user);

// A copy of a record whose named users are cut down to their public part, for
// a record that is sent on: the server reads only their ids.
vuka::data::Message WithPublicUsers(const vuka::data::Message &message);
vuka::data::DocumentKey WithPublicUsers(const vuka::data::DocumentKey &key);
vuka::data::FolderKey WithPublicUsers(const vuka::data::FolderKey &key);
