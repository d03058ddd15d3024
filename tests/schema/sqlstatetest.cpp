// SQLSTATE packing of the server's diagnostic record. Known answers from
// PostgreSQL's MAKE_SQLSTATE (src/include/utils/elog.h) for the codes of
// src/backend/utils/errcodes.txt: 23505 unique_violation, 23503
// foreign_key_violation, 42P01 undefined_table.
#include "schema/sqlstate.h"

#include "sqldiagrec3.pb.h"

#include <gtest/gtest.h>

namespace {

// Each character gives six bits, its distance from '0', with the first character lowest. For 23505
// that is 2 + (3 << 6) + (5 << 12) + (0 << 18) + (5 << 24) = 83906754, or 050050C2 in hex.
TEST(SqlStateTest, PacksAndUnpacksTheFiveCharacters)
{
    struct
    {
        const char *state;
        std::int32_t code;
    } cases[] = {
        {"23505", 0x050050C2},
        {"23503", 0x030050C2},
        {"00000", 0},
        {"42P01", 4 + (2 << 6) + (('P' - '0') << 12) + (0 << 18) + (1 << 24)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(sqlstate::pack(c.state), c.code);
        EXPECT_EQ(sqlstate::unpack(c.code), c.state);
    }
    // These are checked at compile time and are the decimal forms of the first two codes in the
    // table.
    static_assert(sqlstate::UniqueViolation == 83906754);
    static_assert(sqlstate::ForeignKeyViolation == 50352322);
}

TEST(SqlStateTest, DiagnosticRecordCarriesTheStateBothWays)
{
    struct
    {
        std::string_view state;
        bool onTheWire;
    } cases[] = {
        {sqlstate::UniqueViolationText, true},
        {sqlstate::ForeignKeyViolationText, true},
        {"00000", false}, // success packs to 0, which a plain field leaves out
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.state));
        vuka::data::SQLDiagRec sent;
        sent.set_sqlc(sqlstate::pack(c.state));
        const std::string bytes = sent.SerializeAsString();
        // For 00000 the record serializes to no bytes at all. Parsing them leaves sqlc at 0, which
        // unpacks to 00000 again, so success and an empty record read alike.
        EXPECT_EQ(!bytes.empty(), c.onTheWire);

        vuka::data::SQLDiagRec received;
        ASSERT_TRUE(received.ParseFromString(bytes));
        EXPECT_EQ(received.sqlc(), sqlstate::pack(c.state));
        EXPECT_EQ(sqlstate::unpack(received.sqlc()), c.state);
    }
}

} // namespace
