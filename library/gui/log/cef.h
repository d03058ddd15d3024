// The constants of the Common Event Format (version 0) that the audit records
// use, and the escaping of an extension value. Used by LogEvent and its family.
#pragma once

#include <cstddef>
#include <string>

namespace cef {

// 1 to 10, a higher number being a graver event; 0 means "not set".
enum Severity : int
{
    NullSeverity = 0,
    MinSeverity = 1,
    MaxSeverity = 10
};

// The device event class id of a record whose kind is not set.
constexpr int NullClassId = 0;

enum Outcome : int
{
    FailureOutcome = 0,
    SuccessOutcome = 1,
    NoOutcome = 2
};

// The signature and version that open every header.
constexpr char Version[] = "CEF:0";
constexpr char HeaderSeparator = '|';
constexpr char PairSeparator = ' ';
constexpr char KeyValueSeparator = '=';

// The extension keys of this system. A line orders them by plain byte
// comparison, whatever order they were added in.
namespace key {
constexpr char Cn1[] = "cn1";
constexpr char Cn1Label[] = "cn1Label";
constexpr char Cn2[] = "cn2";
constexpr char Cn2Label[] = "cn2Label";
constexpr char Cnt[] = "cnt";
constexpr char Cs1[] = "cs1";
constexpr char Cs1Label[] = "cs1Label";
constexpr char Cs2[] = "cs2";
constexpr char Cs2Label[] = "cs2Label";
constexpr char Cs3[] = "cs3";
constexpr char Cs3Label[] = "cs3Label";
constexpr char Cs4[] = "cs4";
constexpr char Cs4Label[] = "cs4Label";
constexpr char DeviceDirection[] = "deviceDirection";
constexpr char Dpt[] = "dpt";
constexpr char Dst[] = "dst";
constexpr char ExternalId[] = "externalId";
constexpr char In[] = "in";
constexpr char Msg[] = "msg";
constexpr char Out[] = "out";
constexpr char Outcome[] = "outcome";
constexpr char Reason[] = "reason";
constexpr char Shost[] = "shost";
constexpr char Spid[] = "spid";
constexpr char Suser[] = "suser";
} // namespace key

namespace value {
constexpr char Success[] = "success";
constexpr char Failure[] = "failure";
// deviceDirection: data entering the client, data leaving it.
constexpr int Inbound = 0;
constexpr int Outbound = 1;
} // namespace value

// The escaped copy of an extension value, so that no value can end the pair,
// or the line, it stands in, or rewrite or hide what a reader is shown of the
// record: a backslash and "=" are preceded by a backslash, a carriage return
// or line feed becomes "\r" or "\n", every other C0 control but the tab (NUL
// among them) and DEL becomes "\x" and two upper-case hex digits, and the C1
// controls, the line and paragraph separators and every format character (the
// bidirectional controls, the invisible joiners and spaces, the soft hyphen,
// the byte-order mark, the whole tag block) become "\u" and four upper-case
// hex digits of their code point, or "\U" and eight above U+FFFF. A byte
// that is not part of well-formed UTF-8 becomes "\x" and its two hex digits,
// so that "\x" always stands for one byte and "\u" or "\U" for one
// character. Everything else, "|" and the rest of UTF-8 included, passes
// unchanged.
std::string extension(const std::string &value);

// Ends a value that was cut to fit the line. Escaping never writes a backslash
// before anything but the escapes above, so the mark cannot be read as a
// value's own text.
constexpr char CutMark[] = "\\\xE2\x80\xA6";

// The longest start of an escaped value that takes at most `maxBytes` with
// the cut mark after it, ended by the mark: cut between two characters, never
// inside an escape or a UTF-8 sequence. A value that fits is returned as it
// stands.
std::string cut(const std::string &escaped, std::size_t maxBytes);

} // namespace cef
