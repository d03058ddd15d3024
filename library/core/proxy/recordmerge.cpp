/*
 * Compares and merges records through protobuf reflection, so it needs no code for a particular
 * record type. One walk finds what changed between `base` and `edited` and hands it, group by
 * group, to a visitor: Clashing() collects names there, Lay() writes into `stored`. Because both
 * use the same walk, they agree on what counts as a change. The records passed together must share
 * one type, since the field descriptors of one are used on the others.
 */
#include "core/proxy/recordmerge.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>

namespace recordmerge {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// An empty list names every field; the walk relies on this when it enters a sub-record.
bool Named(const std::vector<int> &fields, const FieldDescriptor *field)
{
    return fields.empty() || std::find(fields.begin(), fields.end(), field->number()) != fields.end();
}

// A bit word: each bit is a switch of its own.
bool IsBitWord(const FieldDescriptor *field)
{
    // The declared type decides, not the C++ type: a fixed32 and a plain uint32 are both
    // CPPTYPE_UINT32, but only the first is merged bit by bit.
    return field->type() == FieldDescriptor::TYPE_FIXED32;
}

// An absent field reads as its default, as the records' own comparisons
// count it.
bool Same(const Message &left, const Message &right, const FieldDescriptor *field)
{
    const auto *l = left.GetReflection();
    const auto *r = right.GetReflection();
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        return l->GetInt32(left, field) == r->GetInt32(right, field);
    case FieldDescriptor::CPPTYPE_INT64:
        return l->GetInt64(left, field) == r->GetInt64(right, field);
    case FieldDescriptor::CPPTYPE_UINT32:
        return l->GetUInt32(left, field) == r->GetUInt32(right, field);
    case FieldDescriptor::CPPTYPE_UINT64:
        return l->GetUInt64(left, field) == r->GetUInt64(right, field);
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return l->GetDouble(left, field) == r->GetDouble(right, field);
    case FieldDescriptor::CPPTYPE_FLOAT:
        return l->GetFloat(left, field) == r->GetFloat(right, field);
    case FieldDescriptor::CPPTYPE_BOOL:
        return l->GetBool(left, field) == r->GetBool(right, field);
    case FieldDescriptor::CPPTYPE_ENUM:
        return l->GetEnumValue(left, field) == r->GetEnumValue(right, field);
    case FieldDescriptor::CPPTYPE_STRING:
        return l->GetString(left, field) == r->GetString(right, field);
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // Sub-records are compared by their bytes, where presence can count: a field explicitly
        // set to its default may differ from an absent one. The walk then enters the sub-record
        // and its field comparisons find no change.
        return l->GetMessage(left, field).SerializeAsString() ==
               r->GetMessage(right, field).SerializeAsString();
    }
    return false;
}

// `to` takes `from`'s value of the field, its absence included.
void Copy(const Message &from, Message &to, const FieldDescriptor *field)
{
    const auto *f = from.GetReflection();
    const auto *t = to.GetReflection();
    // Setting the default value instead would make the field present in `to`, so an absent field
    // is cleared.
    if (!f->HasField(from, field)) {
        t->ClearField(&to, field);
        return;
    }
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        t->SetInt32(&to, field, f->GetInt32(from, field));
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        t->SetInt64(&to, field, f->GetInt64(from, field));
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        t->SetUInt32(&to, field, f->GetUInt32(from, field));
        break;
    case FieldDescriptor::CPPTYPE_UINT64:
        t->SetUInt64(&to, field, f->GetUInt64(from, field));
        break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
        t->SetDouble(&to, field, f->GetDouble(from, field));
        break;
    case FieldDescriptor::CPPTYPE_FLOAT:
        t->SetFloat(&to, field, f->GetFloat(from, field));
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        t->SetBool(&to, field, f->GetBool(from, field));
        break;
    case FieldDescriptor::CPPTYPE_ENUM:
        t->SetEnumValue(&to, field, f->GetEnumValue(from, field));
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        t->SetString(&to, field, f->GetString(from, field));
        break;
    case FieldDescriptor::CPPTYPE_MESSAGE:
        t->MutableMessage(&to, field)->CopyFrom(f->GetMessage(from, field));
        break;
    }
}

using Group = std::vector<const FieldDescriptor *>;

// The group of `together` that holds the field; the field alone when none does.
Group GroupOf(const Together &together, const FieldDescriptor *field)
{
    // Matched by descriptor pointer, so a group applies to a field wherever the walk meets it,
    // inside a sub-record too.
    for (const Group &group : together)
        if (std::find(group.begin(), group.end(), field) != group.end())
            return group;
    return Group{field};
}

bool Differ(const Message &left, const Message &right, const Group &group)
{
    // One differing member is enough to make the whole group differ.
    return std::any_of(group.begin(), group.end(),
                       [&](const FieldDescriptor *field) { return !Same(left, right, field); });
}

const Message &SubRecord(const Message &record, const FieldDescriptor *field)
{
    // For an absent sub-record this gives the default instance, so it can be compared without
    // being created.
    return record.GetReflection()->GetMessage(record, field);
}

// Mutable only where the walk goes: a sub-record `edited` left as it was is
// not made present in `stored`.
Message &SubRecord(Message &record, const FieldDescriptor *field)
{
    return *record.GetReflection()->MutableMessage(&record, field);
}

// Walks the named singular fields that `edited` changed from `base`, each
// group of `together` once, at its first field; a changed sub-record is
// walked field by field. `visit(group, base, edited, stored, prefix)` sees
// each group, or lone field, that is not a sub-record.
template <class Stored, class Visit>
void Walk(const Message &base, const Message &edited, Stored &stored, const std::vector<int> &fields,
          const Together &together, const std::string &prefix, Visit &&visit)
{
    const auto *descriptor = edited.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor *field = descriptor->field(i);
        // Repeated fields are passed over, so neither a clash nor a merge covers them; the
        // singular reflection getters used below could not read them.
        if (field->is_repeated() || !Named(fields, field))
            continue;
        const Group group = GroupOf(together, field);
        // A group is handled when its first member comes up, which keeps its later members from
        // visiting it again. That first member must therefore be among `fields` for the group to
        // be seen.
        if (group.front() != field || !Differ(base, edited, group))
            continue;
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // The field numbers in `fields` belong to the outer record, so the sub-record is
            // walked with an empty list, meaning all its fields. The constness of `stored` picks
            // the SubRecord() overload: Clashing() only reads, Lay() gets a mutable one.
            Walk(SubRecord(base, field), SubRecord(edited, field), SubRecord(stored, field), {}, together,
                 prefix + field->name() + ".", visit);
            continue;
        }
        visit(group, base, edited, stored, prefix);
    }
}

} // namespace

std::vector<std::string> Clashing(const Message &base, const Message &edited, const Message &stored,
                                  const std::vector<int> &fields, const Together &together)
{
    std::vector<std::string> clashing;
    Walk(base, edited, stored, fields, together, std::string(),
         [&clashing](const Group &group, const Message &b, const Message &e, const Message &s,
                     const std::string &prefix) {
             // The walk has already found `edited` different from `base`. With base 1 and edited
             // 2, a stored 3 clashes; a stored 1 was not changed, and a stored 2 made the same
             // change.
             if (IsBitWord(group.front()) || !Differ(b, s, group) || !Differ(e, s, group))
                 return;
             for (const FieldDescriptor *field : group)
                 clashing.push_back(prefix + field->name());
         });
    return clashing;
}

void Lay(const Message &base, const Message &edited, Message &stored, const std::vector<int> &fields,
         Clash clash, const Together &together)
{
    Walk(base, edited, stored, fields, together, std::string(),
         [clash](const Group &group, const Message &b, const Message &e, Message &s, const std::string &) {
             const FieldDescriptor *field = group.front();
             if (IsBitWord(field)) {
                 // XOR leaves a 1 for every bit the edit toggled. With base 0110, edited 0011 and
                 // stored 1110, toggled is 0101; the stored word keeps 1010, the edit adds 0001,
                 // and the result is 1011. `clash` plays no part here.
                 const std::uint32_t toggled =
                     b.GetReflection()->GetUInt32(b, field) ^ e.GetReflection()->GetUInt32(e, field);
                 const std::uint32_t now = s.GetReflection()->GetUInt32(s, field);
                 s.GetReflection()->SetUInt32(
                     &s, field, (now & ~toggled) | (e.GetReflection()->GetUInt32(e, field) & toggled));
             } else if (clash == Clash::KeepEdited || !Differ(b, s, group)) {
                 // Members the edit left alone are copied as well, so the group ends up wholly
                 // from one side. Under KeepStored this is reached only when `stored` still equals
                 // `base` in the group.
                 for (const FieldDescriptor *member : group)
                     Copy(e, s, member);
             }
         });
}

} // namespace recordmerge
