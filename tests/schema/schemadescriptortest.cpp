// Every compiled message of package vuka.data against the schema table
// (library/schema/tools/schema.txt): files, fields, numbers, types, labels,
// oneofs and enums. The table is read here on its own, so a .proto file edited
// by hand away from it fails these tests.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Spelled as FieldDescriptor::TypeName() returns them, since expectField() compares the strings
// directly. A type outside this set is taken for an enum of the same message or, failing that, for
// another message.
const std::set<std::string> ScalarTypes = {"sint32", "int32", "fixed32", "bool", "string", "bytes"};

// One field row of the table: number, name, type and an optional modifier, in that order.
struct TableField
{
    int number = 0;
    std::string name;
    std::string type;
    std::string modifier; // "", "plain", "repeated", "optional" or "oneof=<name>"

    bool repeated() const { return modifier == "repeated"; }
    // Name of the oneof the field belongs to, or empty if it has none. A row without a modifier
    // gets a oneof of its own: document_id sits in document_id_enum. With "oneof=" the text after
    // those six characters is the name, which lets several fields share one oneof.
    std::string oneof() const
    {
        if (modifier.empty())
            return name + "_enum";
        if (modifier.rfind("oneof=", 0) == 0)
            return modifier.substr(6);
        // "plain", "repeated" and "optional" end here. The oneof that protoc makes up for an
        // optional field is synthetic and does not count as one.
        return {};
    }
};

struct TableEnum
{
    std::string name;
    // Name and number in table order; the test compares them in that order with the compiled enum.
    std::vector<std::pair<std::string, int>> values;
};

// A message with its enums and fields in table order, which the tests match by index against the
// declaration order in the .proto file.
struct TableMessage
{
    std::string name;
    std::vector<TableEnum> enums;
    std::vector<TableField> fields;

    // The message name in lower case plus "3.proto": UserGroup gives usergroup3.proto. The lambda
    // takes unsigned char because std::tolower is undefined for negative values other than EOF.
    std::string fileName() const
    {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower + "3.proto";
    }
    bool hasEnum(const std::string &type) const
    {
        return std::any_of(enums.begin(), enums.end(), [&](const TableEnum &e) { return e.name == type; });
    }
    // The size test comes first so that the unsigned subtraction cannot wrap; it also keeps a
    // message named just "Reply" from counting as one.
    bool isReply() const { return name.size() > 5 && name.compare(name.size() - 5, 5, "Reply") == 0; }
    bool isRequest() const { return name.size() > 7 && name.compare(name.size() - 7, 7, "Request") == 0; }
};

// Enum and field rows belong to the last "message" row above them, so the table must have such a
// row before the first of either; back() on an empty vector is undefined.
std::vector<TableMessage> readTable()
{
    std::vector<TableMessage> messages;
    std::ifstream in(SCHEMA_TABLE_FILE);
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find() returns npos and substr() keeps the whole line. A line with
        // nothing before the '#' yields no first word and is skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first == "message") {
            messages.emplace_back();
            words >> messages.back().name;
        } else if (first == "enum") {
            TableEnum e;
            words >> e.name;
            for (std::string value; words >> value;) {
                // Each value is one word without blanks, such as "None=0", which splits into the
                // name "None" and the number 0.
                const auto equals = value.find('=');
                e.values.emplace_back(value.substr(0, equals), std::stoi(value.substr(equals + 1)));
            }
            messages.back().enums.push_back(e);
        } else {
            TableField field;
            field.number = std::stoi(first);
            // When the row ends after the type, the last extraction fails and modifier stays
            // empty, which oneof() reads as a oneof named after the field.
            words >> field.name >> field.type >> field.modifier;
            messages.back().fields.push_back(field);
        }
    }
    return messages;
}

// Parsed on the first call and then shared by the tests, so none of them may depend on changing
// it.
const std::vector<TableMessage> &table()
{
    static const std::vector<TableMessage> messages = readTable();
    return messages;
}

// The message types a table message embeds, by file, in order of first use.
std::set<std::string> expectedImports(const TableMessage &message)
{
    // A set, so a type used by several fields counts once and the order of the import lines does
    // not matter in the comparison.
    std::set<std::string> imports;
    for (const auto &field : message.fields) {
        // Enums are nested in the message itself and need no import; what remains is a message
        // type, whose file name follows from its name alone.
        if (ScalarTypes.count(field.type) == 0 && !message.hasEnum(field.type))
            imports.insert(TableMessage{field.type, {}, {}}.fileName());
    }
    return imports;
}

// An ASSERT in here leaves only this function, so the caller goes on with the next field.
void expectField(const TableMessage &message, const TableField &expected, const FieldDescriptor *field)
{
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(field->name(), expected.name);
    EXPECT_EQ(field->number(), expected.number);
    if (ScalarTypes.count(expected.type) != 0) {
        EXPECT_EQ(FieldDescriptor::TypeName(field->type()), expected.type);
    } else if (message.hasEnum(expected.type)) {
        // enum_type() is meaningful only for enum fields, as message_type() below is only for
        // message fields, hence ASSERT before either is used.
        ASSERT_EQ(field->type(), FieldDescriptor::TYPE_ENUM);
        EXPECT_EQ(field->enum_type()->full_name(), "vuka.data." + message.name + "." + expected.type);
    } else {
        ASSERT_EQ(field->type(), FieldDescriptor::TYPE_MESSAGE);
        EXPECT_EQ(field->message_type()->full_name(), "vuka.data." + expected.type);
    }
    EXPECT_EQ(field->is_repeated(), expected.repeated());
    EXPECT_EQ(field->has_optional_keyword(), expected.modifier == "optional");
    // real_containing_oneof() is null for a synthetic oneof, so an optional field compares as
    // empty on both sides.
    const auto *oneof = field->real_containing_oneof();
    EXPECT_EQ(oneof ? oneof->name() : std::string(), expected.oneof());
    // Presence as the readers rely on it: oneof members, optional and records have it.
    const bool presence = !expected.oneof().empty() || expected.modifier == "optional" ||
                          (!expected.repeated() && field->type() == FieldDescriptor::TYPE_MESSAGE);
    EXPECT_EQ(field->has_presence(), presence);
    // Only repeated numbers, bools and enums can be packed, which is the proto3 default. Strings
    // and bytes share CPPTYPE_STRING and are left out along with messages.
    if (expected.repeated() && field->cpp_type() != FieldDescriptor::CPPTYPE_STRING &&
        field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        EXPECT_TRUE(field->is_packed());
    }
    // Zero bytes means that no option is set on the field, so even one that repeats a default
    // would fail.
    EXPECT_EQ(field->options().ByteSizeLong(), 0u);
}

TEST(SchemaDescriptorTest, EveryMessageMatchesTheTable)
{
    // If the table file cannot be opened, readTable() returns nothing and the loop below would
    // pass without checking a message; the count prevents that.
    ASSERT_EQ(table().size(), 148u);
    for (const auto &message : table()) {
        SCOPED_TRACE(message.name);
        const Descriptor *descriptor =
            DescriptorPool::generated_pool()->FindMessageTypeByName("vuka.data." + message.name);
        // Ends the whole test, not just this round, because the descriptor is dereferenced from
        // here on.
        ASSERT_NE(descriptor, nullptr);

        const FileDescriptor *file = descriptor->file();
        EXPECT_EQ(file->name(), message.fileName());
        EXPECT_EQ(file->package(), "vuka.data");
        EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
        EXPECT_EQ(file->message_type_count(), 1);
        EXPECT_EQ(file->enum_type_count(), 0);
        EXPECT_EQ(file->service_count(), 0);
        EXPECT_EQ(file->extension_count(), 0);
        EXPECT_EQ(file->options().ByteSizeLong(), 0u);
        std::set<std::string> imports;
        for (int i = 0; i < file->dependency_count(); ++i)
            imports.insert(file->dependency(i)->name());
        EXPECT_EQ(imports, expectedImports(message));

        EXPECT_EQ(descriptor->options().ByteSizeLong(), 0u);
        EXPECT_EQ(descriptor->nested_type_count(), 0);
        EXPECT_EQ(descriptor->extension_range_count(), 0);
        EXPECT_EQ(descriptor->reserved_range_count(), 0);

        // Equal counts are required before the loop indexes message.enums with the descriptor's
        // positions; the same holds for the fields below.
        ASSERT_EQ(descriptor->enum_type_count(), static_cast<int>(message.enums.size()));
        for (int i = 0; i < descriptor->enum_type_count(); ++i) {
            const auto *e = descriptor->enum_type(i);
            EXPECT_EQ(e->name(), message.enums[i].name);
            std::vector<std::pair<std::string, int>> values;
            for (int v = 0; v < e->value_count(); ++v)
                values.emplace_back(e->value(v)->name(), e->value(v)->number());
            EXPECT_EQ(values, message.enums[i].values);
        }

        ASSERT_EQ(descriptor->field_count(), static_cast<int>(message.fields.size()));
        // Distinct oneof names in order of first use: two rows with the same "oneof=" name add one
        // entry.
        std::vector<std::string> oneofs;
        for (int i = 0; i < descriptor->field_count(); ++i) {
            expectField(message, message.fields[i], descriptor->field(i));
            const auto oneof = message.fields[i].oneof();
            if (!oneof.empty() && std::find(oneofs.begin(), oneofs.end(), oneof) == oneofs.end())
                oneofs.push_back(oneof);
        }
        // Descriptors list real oneofs before synthetic ones, so indexes below
        // real_oneof_decl_count() reach just the real ones.
        std::vector<std::string> declared;
        for (int i = 0; i < descriptor->real_oneof_decl_count(); ++i)
            declared.push_back(descriptor->oneof_decl(i)->name());
        EXPECT_EQ(declared, oneofs);
    }
}

// The table itself against the schema's rules, so a slip in it is caught too.

TEST(SchemaDescriptorTest, MessageKindsAddUp)
{
    const auto &messages = table();
    const auto requests =
        std::count_if(messages.begin(), messages.end(), [](auto &m) { return m.isRequest(); });
    const auto replies = std::count_if(messages.begin(), messages.end(), [](auto &m) { return m.isReply(); });
    EXPECT_EQ(requests, 71);
    EXPECT_EQ(replies, 56);
    // 148 - 71 - 56 = 21. No name can end in both suffixes, so none is subtracted twice.
    EXPECT_EQ(messages.size() - requests - replies, 21u); // 17 records and 4 lists

    std::size_t withDiagnostic = 0;
    std::size_t withReturnCode = 0;
    for (const auto &message : messages) {
        for (const auto &field : message.fields) {
            // The comparisons add 0 or 1. Diagnostics count only inside replies, return codes in
            // whatever message has them.
            withDiagnostic += field.name == "sql_diag_rec" && message.isReply();
            withReturnCode += field.name == "return_code";
        }
    }
    EXPECT_EQ(withDiagnostic, 49u);
    EXPECT_EQ(withReturnCode, 31u);
}

TEST(SchemaDescriptorTest, NumbersRunFromThousandInStepsOfTenSaveTheKnownDepartures)
{
    // These four start at 1010 but otherwise keep the step of ten.
    const std::set<std::string> fromTenTen = {"SelectMessageRequest", "SelectMessageReply",
                                              "SelectMessageFolderRequest", "SelectMessageFolderReply"};
    // 1000 to 1530 in tens makes 54 numbers; 1235 and 1236 slip in between 1230 and 1240, so 56
    // fields are expected.
    std::vector<int> authenticateUserReply;
    for (int n = 1000; n <= 1530; n += 10) {
        authenticateUserReply.push_back(n);
        if (n == 1230)
            authenticateUserReply.insert(authenticateUserReply.end(), {1235, 1236});
    }
    const std::map<std::string, std::vector<int>> departures = {
        {"AuthenticateUserReply", authenticateUserReply},
        {"Message", {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110,
                     1120, 1130, 1135, 1140, 1150, 1160, 1170, 1180, 1190, 1200, 1210, 1220}},
        {"DocumentKeys", {10}},
        {"OpenFolderKeyRequest", {10}},
        {"InsertDocumentKeyReply", {1000, 1020, 1030}},
        {"SelectDocumentWebpageRequest", {1000, 1020}},
        {"VerifyPasswordResetReply", {1030, 1040}},
        {"VerifyUserNameResetReply", {1030, 1040}},
    };
    for (const auto &message : table()) {
        SCOPED_TRACE(message.name);
        std::vector<int> numbers;
        for (const auto &field : message.fields)
            numbers.push_back(field.number);

        std::vector<int> expected;
        // A listed message is held to its exact numbers instead of the rule:
        // InsertDocumentKeyReply has to skip 1010.
        if (auto it = departures.find(message.name); it != departures.end()) {
            expected = it->second;
        } else {
            // The third field of an ordinary message is 1000 + 10 * 2 = 1020, while in
            // SelectMessageReply it is 1030.
            const int first = fromTenTen.count(message.name) != 0 ? 1010 : 1000;
            for (std::size_t i = 0; i < numbers.size(); ++i)
                expected.push_back(first + 10 * static_cast<int>(i));
        }
        EXPECT_EQ(numbers, expected);
    }
    // A message without fields passes the loop with two empty lists, so the one that is meant to
    // be empty is pinned by name.
    EXPECT_TRUE(std::any_of(table().begin(), table().end(), [](const TableMessage &m) {
        return m.name == "ResetPasswordReply" && m.fields.empty();
    }));
}

TEST(SchemaDescriptorTest, FieldRolesHaveTheirTypes)
{
    const std::set<std::string> bitWords = {"document_properties",
                                            "document_key_properties",
                                            "document_webpage_properties",
                                            "folder_properties",
                                            "folder_key_properties",
                                            "group_properties",
                                            "group_key_properties",
                                            "message_properties",
                                            "message_user_properties",
                                            "message_document_properties",
                                            "message_folder_properties",
                                            "user_properties",
                                            "active",
                                            "audits",
                                            "permissions",
                                            "expiration_action"};
    for (const auto &message : table()) {
        for (const auto &field : message.fields) {
            SCOPED_TRACE(message.name + "." + field.name);
            const bool encrypted = field.name.rfind("encrypted_", 0) == 0;
            // Works both ways: a listed name must be fixed32, and a fixed32 field must have a
            // listed name. A new bit word therefore has to be added to the set.
            EXPECT_EQ(field.type == "fixed32", bitWords.count(field.name) == 1);
            // The prefix is tested before the "_id" ending, so an encrypted field is held to
            // bytes, or to int32 for a "_len" name, whatever else its name ends in.
            if (encrypted) {
                const bool length =
                    field.name.size() > 4 && field.name.compare(field.name.size() - 4, 4, "_len") == 0;
                EXPECT_EQ(field.type, length ? "int32" : "bytes");
            } else if (field.name.size() > 3 && field.name.compare(field.name.size() - 3, 3, "_id") == 0) {
                // The exclusion flags are the singular exclude_..._id fields; the
                // repeated ones are identifier lists.
                const bool flag = field.name.find("exclude_") != std::string::npos && !field.repeated();
                EXPECT_EQ(field.type, flag ? "bool" : "sint32");
            }
            // Outside the log-on messages, SQLDiagRec and the few listed fields,
            // every singular field has presence through its own oneof.
            if (field.modifier == "plain") {
                const bool listed =
                    message.name == "SQLDiagRec" || message.name.rfind("AuthenticateUser", 0) == 0 ||
                    field.name == "sql_diag_rec" || field.name == "return_code" || field.name == "size" ||
                    (field.type == "bool" && field.name.find("exclude_") != std::string::npos);
                EXPECT_TRUE(listed);
            }
        }
    }
}

} // namespace
