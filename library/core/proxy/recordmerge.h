// Laying one window's edit of a record over the record as the server holds it
// now. A window reads a record, its user changes some of it, and by the time
// it writes, another window or client may have saved a change of its own:
// writing the window's whole copy back would undo that change. The merge
// takes from the window only what its user changed: in a bit word (a fixed32
// field: permissions, active months and days, properties) only the bits
// toggled, in a sub-record field by field, in any other field its value when
// it differs from what the window read. Fields that hold one value between
// them (a daily window's start, end and zone) are named together: they
// change, clash and are laid as one, so that a merge never pairs one side's
// start with the other's end. Used by the windows that send a whole record
// to change part of it (the keyrings).
#pragma once

#include <string>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
class Message;
} // namespace google::protobuf

namespace recordmerge {

// Whose value a field keeps where both sides changed it differently.
enum class Clash
{
    KeepStored,
    KeepEdited,
};

// Groups of fields of one record or sub-record that hold one value between
// them; none is a bit word.
using Together = std::vector<std::vector<const google::protobuf::FieldDescriptor *>>;

// The fields, by name (a sub-record's as "record.field"), among the
// `fields` numbers of the record (every field when empty), that `edited`
// changed from `base` and `stored` changed too, to another value; a group
// of `together` clashes, and is named field by field, when each side changed
// some of it and the two sides differ in it. A bit never clashes: two
// changes of one bit away from `base` agree.
std::vector<std::string> Clashing(const google::protobuf::Message &base,
                                  const google::protobuf::Message &edited,
                                  const google::protobuf::Message &stored, const std::vector<int> &fields,
                                  const Together &together = {});

// Writes into `stored` what `edited` changed from `base` in those fields, a
// group of `together` whole; a clashing field or group keeps the side
// `clash` names. All three are of one type.
void Lay(const google::protobuf::Message &base, const google::protobuf::Message &edited,
         google::protobuf::Message &stored, const std::vector<int> &fields, Clash clash,
         const Together &together = {});

} // namespace recordmerge
