// What each update request changes, as its major and minor code name it: the
// editor's save changes a document's body, the browser's rename its name, a
// move its folder, and so on. The stand-in takes those fields from the record
// a request carries and keeps the others as stored, as a server's update
// statement for that request does: a save from a copy the editor took before
// a rename or a move keeps the rename and the move. StandInOperations applies
// the table and StandInRights asks the rights of what a request changes.
#pragma once

#include <cstdint>
#include <vector>

namespace google::protobuf {
class Message;
}

class StandInUpdates
{
public:
    // The purpose tags (minor codes) the update requests travel with.
    static constexpr std::int32_t Default = 1;
    static constexpr std::int32_t SaveAndClose = -1;
    static constexpr std::int32_t MoveDocument = -22;
    static constexpr std::int32_t MoveFolder = -23;
    static constexpr std::int32_t MoveMessage = -25;
    static constexpr std::int32_t OpenDocumentKey = -33;
    static constexpr std::int32_t RedescribeDocument = -45;
    static constexpr std::int32_t RedescribeFolder = -46;
    static constexpr std::int32_t RenameDocument = -48;
    static constexpr std::int32_t RenameFolder = -49;

    // One kind of update: the numbers of the record's fields it changes.
    struct Kind
    {
        std::int32_t majorOpcode;
        std::int32_t minorOpcode;
        std::vector<int> fields;
    };

    static const std::vector<Kind> &kinds();
    // The kind a request of these codes is, or none.
    static const Kind *find(std::int32_t majorOpcode, std::int32_t minorOpcode);
    // Whether `majorOpcode` is an update request of the table.
    static bool updates(std::int32_t majorOpcode);
    // Lays the kind's fields of `sent` over `stored`; a field `sent` leaves
    // out stays as stored, and so does every field the kind does not name.
    static void apply(const Kind &kind, const google::protobuf::Message &sent,
                      google::protobuf::Message &stored);
};
