// The request inventory against the sources, the operation table and the
// failure tests: a send site (or a minor it names) without a row, a row
// without its site, a major that travels to the server without a row, and a
// row that tells the user something but that no test fails in every way the
// server can all fail here.
#include "product/client/requestinventory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "database/lib/dbid.h"
#include "gui/rules/replyfailure.h"
#include "network/commandreply.h"
#include "network/messagechannel.h"
#include "network/messagedispatcher.h"
#include "network/operationtable.h"
#include "product/client/component/servercomponent.h"
#include "schema/sqlstate.h"
#include "security/cryptographer.h"
#include "support/englishtexts.h"
#include "support/watchdog.h"
#include "updatemessagereply3.pb.h"

namespace {

namespace fs = std::filesystem;
using Road = common::Road;

const fs::path Root(BRINDLEX_SOURCE_ROOT);

std::string readFile(const fs::path &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The major opcodes by name, as the code table declares them.
std::map<std::string, int> majorsByName()
{
    const std::string codes = readFile(Root / "library/network/codes.h");
    const std::size_t from = codes.find("class Opcode");
    const std::size_t to = codes.find("};", from);
    const std::string block = codes.substr(from, to - from);
    std::map<std::string, int> majors;
    const std::regex constant(R"(static constexpr int (\w+) = (-?\d+);)");
    for (auto it = std::sregex_iterator(block.begin(), block.end(), constant); it != std::sregex_iterator();
         ++it)
        majors.emplace((*it)[1].str(), std::stoi((*it)[2].str()));
    return majors;
}

bool travels(Road road)
{
    return road == Road::Bus || road == Road::Direct || road == Road::Both;
}

bool reachesServer(int major)
{
    const std::optional<common::Operation> operation = common::findOperation(major);
    return operation && travels(operation->road);
}

using Site = std::pair<std::string, int>; // file from the top of the tree, major

// The minors a site sends with one major: those its calls name, and whether a
// call passes one it was handed (which any row's minor may then be).
struct Minors
{
    std::set<int> named;
    bool any = false;
};

// Every call whose opcode argument names a server operation, and every
// keyring trait that names the operation its window sends. Reply routing
// (any call whose name begins with `route`) and the judgement of a reply
// (`Judge`) name a major without sending it;
// the gateway and the transport below the windows send whatever major they
// are handed.
std::map<Site, Minors> scanSources();

// Scanned once for the whole program.
const std::map<Site, Minors> &scanSendCalls()
{
    static const std::map<Site, Minors> calls = scanSources();
    return calls;
}

std::set<Site> scanSendSites()
{
    std::set<Site> sites;
    for (const auto &[site, minors] : scanSendCalls())
        sites.insert(site);
    return sites;
}

// The minor of a send call from the rest of its arguments after the major:
// the opcode they name (or both of a choice between two), a variable named
// for a minor that the call was handed, and otherwise the default (written
// as 1, or left to an overload without a minor).
void addMinor(const std::string &after, const std::map<std::string, int> &opcodes, Minors &minors)
{
    // The call's arguments after the major, up to its closing parenthesis.
    std::size_t end = 0;
    for (int depth = 0; end < after.size(); ++end) {
        if (after[end] == '(')
            ++depth;
        else if (after[end] == ')' && depth-- == 0)
            break;
    }
    const std::string arguments = after.substr(0, end);
    static const std::regex choice(
        R"(,\s*[\w.()!]+\s*\?\s*(?:common::)?Opcode::(\w+)\s*:\s*(?:common::)?Opcode::(\w+))");
    static const std::regex named(R"(,\s*(?:common::)?Opcode::(\w+))");
    static const std::regex handed(R"(^\s*,\s*\w*[Mm]inor\w*\s*[,)]?)");
    std::smatch found;
    if (std::regex_search(arguments, found, choice)) {
        minors.named.insert(opcodes.at(found[1].str()));
        minors.named.insert(opcodes.at(found[2].str()));
    } else if (std::regex_search(arguments, found, named)) {
        minors.named.insert(opcodes.at(found[1].str()));
    } else if (std::regex_search(arguments, found, handed)) {
        minors.any = true;
    } else {
        minors.named.insert(int(common::Opcode::Default));
    }
}

// The majors each variable of the text is given where it is declared as an
// opcode (or an integer) or assigned later: `const Opcode major =
// Opcode::SelectFolder;`, `major = ready ? Opcode::A : Opcode::B;`. A record
// that carries an opcode among its fields holds no major.
std::map<std::string, std::vector<std::string>> majorsHeld(const std::string &text)
{
    static const std::string given = R"(\s*(?:=|\{)\s*(?:[\w.()!]+\s*\?\s*)?(?:common::)?Opcode::(\w+))"
                                     R"((?:\s*:\s*(?:common::)?Opcode::(\w+))?)";
    static const std::regex declared(R"((?:(?:common::)?Opcode|\bint|std::int32_t|\bauto)\s+(\w+))" + given);
    static const std::regex assigned(R"(^\s*(\w+))" + given);
    std::map<std::string, std::vector<std::string>> held;
    // Only the lines that name an opcode can give one; the rest are not read.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Opcode::") == std::string::npos)
            continue;
        for (const std::regex *form : {&declared, &assigned})
            for (auto it = std::sregex_iterator(line.begin(), line.end(), *form);
                 it != std::sregex_iterator(); ++it)
                for (std::size_t group = 2; group <= 3; ++group)
                    if ((*it)[group].matched)
                        held[(*it)[1].str()].push_back((*it)[group].str());
    }
    return held;
}

void scanText(const std::string &site, const std::string &text, std::map<Site, Minors> &sites)
{
    // The major as the call's first argument (after the window or handler a
    // few calls take first): an opcode named there, or a variable that holds
    // one.
    static const std::regex call(R"((\w+)\s*(?:<[^;{}()]*>)?\s*\(\s*(?:this\s*,\s*|handler\s*,\s*)?)"
                                 R"(((?:common::)?Opcode::(\w+)|([A-Za-z_]\w*)\s*[,)]))");
    static const std::regex trait(
        R"(\b(?:Select|Insert|Update|Delete)Opcode\s*=\s*(?:common::)?Opcode::(\w+))");
    static const std::map<std::string, int> majors = majorsByName();
    const auto add = [&](const std::string &name) -> Minors * {
        const auto major = majors.find(name);
        if (major == majors.end() || !reachesServer(major->second))
            return nullptr;
        return &sites[Site(site, major->second)];
    };
    const std::map<std::string, std::vector<std::string>> held = majorsHeld(text);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const std::string function = (*it)[1].str();
        if (function.rfind("route", 0) == 0 || function == "Judge")
            continue;
        const std::string after = text.substr(std::size_t(it->position(0) + it->length(0)), 160);
        if ((*it)[3].matched) {
            if (Minors *minors = add((*it)[3].str()))
                addMinor(after, majors, *minors);
            continue;
        }
        // A variable: the call stopped at the comma or parenthesis after it.
        const auto variable = held.find((*it)[4].str());
        if (variable == held.end())
            continue;
        const std::string rest = text.substr(std::size_t(it->position(4) + it->length(4)), 160);
        for (const std::string &name : variable->second)
            if (Minors *minors = add(name))
                addMinor(rest, majors, *minors);
    }
    // A trait's window sends its operation with the minors it is handed.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), trait); it != std::sregex_iterator(); ++it)
        if (Minors *minors = add((*it)[1].str()))
            minors->any = true;
}

std::map<Site, Minors> scanSources()
{
    std::map<Site, Minors> sites;
    for (const char *top : {"product", "library"}) {
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(Root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string site = entry.path().lexically_relative(Root).generic_string();
            if (site.rfind("library/network/", 0) == 0)
                continue;
            scanText(site, readFile(entry.path()), sites);
        }
    }
    return sites;
}

// Planted sends the scan must see and calls it must not take for sends: a
// major held in a variable, one chosen between two, and a reply route that
// names a major it never sends.
TEST(RequestInventoryTest, TheScanSeesMajorsWhereverTheyComeFromAndOnlySends)
{
    const struct
    {
        const char *what;
        const char *text;
        std::set<int> majors;
    } planted[] = {
        {"a major held in a variable",
         "void W::f() { const common::Opcode major = common::Opcode::SelectFolder;\n"
         "    emit deliverRequest(major, Opcode::OpenFolder, body); }",
         {int(common::Opcode::SelectFolder)}},
        {"a major assigned later",
         "void W::f() { int major = 0;\n    major = Opcode::DeleteFolder;\n    sendTold(major, request); }",
         {int(common::Opcode::DeleteFolder)}},
        {"a major chosen between two",
         "void W::f() { const auto major = moving ? Opcode::UpdateFolder : Opcode::InsertFolder;\n"
         "    send(major, Opcode::Default, request); }",
         {int(common::Opcode::UpdateFolder), int(common::Opcode::InsertFolder)}},
        {"a reply route",
         "W::W() { routeReply(common::Opcode::SelectFolder, Opcode::OpenFolder, handler); }",
         {}},
        {"a route of its own", "W::W() { routeChange(Opcode::InsertUserGroup, &W::inserted); }", {}},
        {"a reply judged",
         "void W::f() { m_own.hear(documentopening::Judge(Opcode::SelectDocument, major, minor, reply)); }",
         {}},
        {"a record that carries a major",
         "void W::f() { const Typed typed{Opcode::InsertFolder, Opcode::Default, 1};\n    keep(typed, list); "
         "}",
         {}},
    };
    for (const auto &plant : planted) {
        SCOPED_TRACE(plant.what);
        std::map<Site, Minors> sites;
        scanText("planted.cpp", plant.text, sites);
        std::set<int> seen;
        for (const auto &[site, minors] : sites)
            seen.insert(site.second);
        EXPECT_EQ(seen, plant.majors);
    }
}

std::set<Site> inventorySites(const requestinventory::Row *skipped = nullptr)
{
    std::set<Site> sites;
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end(); ++row)
        if (row != skipped)
            sites.emplace(row->site, int(row->major));
    return sites;
}

std::vector<Site> without(const std::set<Site> &from, const std::set<Site> &these)
{
    std::vector<Site> left;
    for (const Site &site : from)
        if (!these.count(site))
            left.push_back(site);
    return left;
}

std::string describe(const std::vector<Site> &sites)
{
    std::string text;
    for (const Site &site : sites)
        text += site.first + " sends major " + std::to_string(site.second) + "\n";
    return text;
}

TEST(RequestInventoryTest, EverySendSiteHasARowAndEveryRowItsSite)
{
    const std::set<Site> scanned = scanSendSites();
    ASSERT_FALSE(scanned.empty()) << "no send site found under " << Root;
    const std::set<Site> listed = inventorySites();
    EXPECT_EQ(without(scanned, listed), std::vector<Site>()) << "sites without a row:\n"
                                                             << describe(without(scanned, listed));
    EXPECT_EQ(without(listed, scanned), std::vector<Site>()) << "rows without a site:\n"
                                                             << describe(without(listed, scanned));
}

// The minors that the send calls and the rows disagree on, leaving out one
// row when asked: a minor a call names without a row, or a row's minor that
// its site never sends (a site that passes on a minor it was handed may send
// any).
std::vector<std::string> minorMismatches(const requestinventory::Row *skipped = nullptr)
{
    std::map<Site, std::set<int>> listed;
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end(); ++row)
        if (row != skipped)
            listed[Site(row->site, int(row->major))].insert(int(row->minor));
    std::vector<std::string> mismatches;
    for (const auto &[site, minors] : scanSendCalls()) {
        const std::string call = site.first + " sends major " + std::to_string(site.second) + " with minor ";
        const std::set<int> &rows = listed[site];
        for (const int minor : minors.named)
            if (!rows.count(minor))
                mismatches.push_back(call + std::to_string(minor) + ", which has no row");
        for (const int minor : rows)
            if (!minors.any && !minors.named.count(minor))
                mismatches.push_back(call + "none of the row's " + std::to_string(minor));
    }
    return mismatches;
}

TEST(RequestInventoryTest, EveryMinorSentHasARowAndEveryRowsMinorIsSent)
{
    EXPECT_EQ(minorMismatches(), std::vector<std::string>());
}

// Leaving out a row whose minor its site names must show up.
TEST(RequestInventoryTest, ARowOfANamedMinorThatIsLeftOutIsFound)
{
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        const auto calls = scanSendCalls().find(Site(row->site, int(row->major)));
        ASSERT_NE(calls, scanSendCalls().end());
        if (calls->second.any)
            continue;
        SCOPED_TRACE(std::string(row->site) + " " + std::to_string(int(row->major)) + " " +
                     std::to_string(int(row->minor)));
        EXPECT_FALSE(minorMismatches(row).empty());
    }
}

// The check above is only worth having if it notices a row that goes
// missing: leaving out the rows of any one site and major must show up.
TEST(RequestInventoryTest, ASiteWhoseRowsAreLeftOutIsFound)
{
    const std::set<Site> scanned = scanSendSites();
    for (const Site &site : inventorySites()) {
        SCOPED_TRACE(site.first + " " + std::to_string(site.second));
        std::set<Site> listed = inventorySites();
        listed.erase(site);
        EXPECT_EQ(without(scanned, listed), std::vector<Site>{site});
    }
}

// Both tables agree on which majors leave the client and by which road: a
// Bus or Direct major has rows of that road, a Both major rows of each, and
// a row never names a major that does not reach the server.
TEST(RequestInventoryTest, TheRoadsAgreeWithTheOperationTable)
{
    std::map<int, std::set<Road>> roads;
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        SCOPED_TRACE(std::string(row->site) + " " + std::to_string(int(row->major)));
        EXPECT_TRUE(row->road == Road::Bus || row->road == Road::Direct);
        EXPECT_TRUE(reachesServer(row->major));
        roads[row->major].insert(row->road);
    }
    for (int major = -200; major <= 200; ++major) {
        const std::optional<common::Operation> operation = common::findOperation(major);
        if (!operation || !travels(operation->road))
            continue;
        SCOPED_TRACE(major);
        const std::set<Road> expected = operation->road == Road::Both
                                            ? std::set<Road>{Road::Bus, Road::Direct}
                                            : std::set<Road>{operation->road};
        EXPECT_EQ(roads[major], expected);
    }
}

// A row names who answers for the outcome, and either words or why there are
// none; a listing never reads as a refused change.
TEST(RequestInventoryTest, EveryRowSaysWhoJudgesAndWhatIsTold)
{
    using requestinventory::Kind;
    using requestinventory::Told;
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        SCOPED_TRACE(std::string(row->site) + " " + std::to_string(int(row->major)));
        EXPECT_NE(std::string(row->judge), "");
        const bool ownWords = row->told == Told::OwnWords || row->told == Told::Nothing;
        EXPECT_EQ(std::string(row->words).empty(), !ownWords);
        const Told wrongWords = row->kind == Kind::Listing ? Told::ChangeFailure : Told::ListingFailure;
        EXPECT_NE(row->told, wrongWords);
    }
}

// Every change told in replyfailure's words for a change names what was
// asked, by its major and minor, ahead of those words: a refused key grant
// or restore must not read as any change at all. The editors' saves have words
// of their own that name them, and the log-on dialog's resets put their own
// sentence first.
TEST(RequestInventoryTest, EveryChangeToldInAChangesWordsIsNamed)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    using requestinventory::Kind;
    using requestinventory::Told;
    const std::set<std::pair<int, std::string>> ownNames = {
        {common::Opcode::UpdateDocument, "product/client/view/document/documenteditorview.cpp"},
        {common::Opcode::UpdateMessage, "product/client/view/message/messageeditorview.cpp"},
    };
    const commandreply::Verdict refused{commandreply::Outcome::Refused, 0, 0, sqlstate::UniqueViolation};
    const QString unnamed = replyfailure::Text(refused, replyfailure::Request::Change);
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        if (row->kind != Kind::Change || row->told != Told::ChangeFailure ||
            ownNames.count({int(row->major), row->site}) != 0 ||
            std::string(row->site) == "library/gui/dialog/logondialog.cpp")
            continue;
        SCOPED_TRACE(std::string(row->site) + " " + std::to_string(int(row->major)) + " " +
                     std::to_string(int(row->minor)));
        const QString named =
            replyfailure::Text(refused, replyfailure::Request::Named(row->major, row->minor));
        EXPECT_TRUE(named.endsWith(QStringLiteral("\n\n") + unnamed)) << named.toStdString();
        EXPECT_GT(named.size(), unnamed.size() + 2) << named.toStdString();
    }
}

// The code a row's judge names: for each judge (the first word before a
// remark in parentheses, and each after a comma), the class's own source and
// header, or the function's definition in the site. Empty when a judge names
// no code.
std::vector<std::string> judgeCode(const std::string &judge, const std::string &site)
{
    static const std::map<std::string, fs::path> byName = [] {
        std::map<std::string, fs::path> files;
        for (const char *top : {"product", "library"})
            for (const fs::directory_entry &entry : fs::recursive_directory_iterator(Root / top))
                if (entry.is_regular_file())
                    files.emplace(entry.path().filename().string(), entry.path());
        return files;
    }();
    static const std::regex name(R"((?:^|,)\s*([A-Z]\w*))");
    std::vector<std::string> code;
    std::string outside; // the judge without its remarks
    int depth = 0;
    for (const char c : judge) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0 && c != ')')
            outside += c;
    }
    for (auto it = std::sregex_iterator(outside.begin(), outside.end(), name); it != std::sregex_iterator();
         ++it) {
        std::string lower = (*it)[1].str();
        for (char &c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // A class, with the classes it derives from, whose code it runs.
        std::string text;
        for (int level = 0; level < 4 && !lower.empty(); ++level) {
            std::string header;
            for (const char *ext : {".cpp", ".h"})
                if (const auto file = byName.find(lower + ext); file != byName.end())
                    (std::string(ext) == ".h" ? header : text) += readFile(file->second);
            text += header;
            std::smatch base;
            lower.clear();
            if (std::regex_search(header, base, std::regex(R"(\bclass\s+\w+\s*:\s*public\s+(\w+))"))) {
                lower = base[1].str();
                for (char &c : lower)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        if (text.empty()) {
            const std::string siteText = readFile(Root / site);
            if (std::regex_search(siteText, std::regex("\\b" + (*it)[1].str() + R"(\s*\([^;]*\)\s*\{)")))
                text = siteText;
        }
        code.push_back(text);
    }
    return code;
}

// Why the code a row's judge names cannot be what hears its reply and tells
// its failure; empty when it can: every judge names code, some judge's code
// names the row's major or uses the site that sends it (a trait's window
// names it through its traits), and some judge's code tells, in
// replyfailure's words or the row's own.
std::string judgeMismatch(const requestinventory::Row &row)
{
    const std::vector<std::string> code = judgeCode(row.judge, row.site);
    if (code.empty())
        return "names no judge";
    std::string majorName;
    for (const auto &[name, value] : majorsByName())
        if (value == int(row.major) && reachesServer(value))
            majorName = name;
    const fs::path site(row.site);
    const bool traits = site.filename().string().find("traits.h") != std::string::npos;
    const std::string siteHeader = site.stem().string() + ".h\"";
    const std::string words(row.words);
    const std::string key = words.substr(words.find(':') + 1, words.find(' ') - words.find(':') - 1);
    bool hears = false;
    bool tells = row.told == requestinventory::Told::Nothing;
    for (const std::string &text : code) {
        if (text.empty())
            return "names a judge that is no class or function of the tree";
        hears = hears || text.find("Opcode::" + majorName) != std::string::npos ||
                text.find(siteHeader) != std::string::npos ||
                (traits && text.find("Traits::") != std::string::npos);
        tells =
            tells || text.find("replyfailure::") != std::string::npos ||
            text.find("searchfilters::answered(") != std::string::npos ||
            text.find("searchfilters::exchange(") != std::string::npos ||
            (row.told == requestinventory::Told::OwnWords && text.find('"' + key + '"') != std::string::npos);
    }
    if (!tells)
        return "names judges none of which tells";
    return hears ? std::string() : "names judges none of which hears major " + majorName;
}

// Each refusal told in words of its own belongs to a request of the list,
// judged by the class that tells it, whose code names the words and the
// state; the words are there to show; and the state is found in the reply's
// record under every error pair a failure form can carry, not only (0, 0).
TEST(RequestInventoryTest, EveryRefusalWithWordsOfItsOwnIsReadWhateverTheErrorPair)
{
    ASSERT_NE(requestinventory::beginRefusals(), requestinventory::endRefusals());
    const std::pair<int, int> pairs[] = {
        {0, 0},
        {common::Ercode::DatabaseExecuteStatement, 0},
        {common::Ercode::DatabaseExecuteStatement, 2},
        {common::Ercode::DatabasePrepareStatement, 1},
        {common::Ercode::DatabaseRuntime, 0},
    };
    for (const requestinventory::Refusal *refusal = requestinventory::beginRefusals();
         refusal != requestinventory::endRefusals(); ++refusal) {
        const std::string words(refusal->words);
        SCOPED_TRACE(words + " (" + std::to_string(int(refusal->major)) + ", " +
                     std::to_string(int(refusal->minor)) + ")");
        const requestinventory::Row *row = nullptr;
        for (const requestinventory::Row *r = requestinventory::begin(); r != requestinventory::end(); ++r)
            if (r->major == refusal->major && r->minor == refusal->minor &&
                std::string(r->judge).rfind(refusal->judge, 0) == 0)
                row = r;
        ASSERT_TRUE(row) << "no request of the list is judged by " << refusal->judge;

        const std::size_t colon = words.find(':');
        ASSERT_NE(colon, std::string::npos);
        const std::string context = words.substr(0, colon);
        const std::string key = words.substr(colon + 1);
        bool named = false;
        for (const std::string &code : judgeCode(refusal->judge, row->site))
            named = named || (code.find('"' + key + '"') != std::string::npos &&
                              code.find(refusal->state == sqlstate::UniqueViolation
                                            ? "UniqueViolation"
                                            : "ForeignKeyViolation") != std::string::npos);
        EXPECT_TRUE(named) << refusal->judge << " names neither the words nor the state";
        if (EnglishTextsInstalled()) {
            EXPECT_NE(QCoreApplication::translate(context.c_str(), key.c_str()).toStdString(), key);
        }

        vuka::data::UpdateMessageReply reply;
        reply.mutable_sql_diag_rec()->set_sqlc(refusal->state);
        for (const auto &[majorErcode, minorErcode] : pairs) {
            SCOPED_TRACE(std::to_string(majorErcode) + ", " + std::to_string(minorErcode));
            EXPECT_TRUE(commandreply::Judge<vuka::data::UpdateMessageReply>(majorErcode, minorErcode,
                                                                            reply.SerializeAsString())
                            .refusedWith(refusal->state));
        }
    }
}

TEST(RequestInventoryTest, EveryRowsJudgeHearsItsReplyAndTellsItsFailure)
{
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        SCOPED_TRACE(std::string(row->site) + " " + std::to_string(int(row->major)) + " " +
                     std::to_string(int(row->minor)) + " judged by " + row->judge);
        EXPECT_EQ(judgeMismatch(*row), "");
    }
}

// Judges planted against the code: a manager that opens the window but tells
// nothing, a judge that never hears the major, and one that is no code.
TEST(RequestInventoryTest, AJudgeThatDoesNotHearOrTellIsFound)
{
    using requestinventory::Kind;
    using requestinventory::Told;
    const char *opener = "library/core/proxy/documentkeyopener.cpp";
    const requestinventory::Row planted[] = {
        {common::Opcode::SelectDocumentKey, common::Opcode::OpenDocument, Kind::Listing, Road::Bus, opener,
         "DocumentEditorManager", Told::ListingFailure, ""},
        {common::Opcode::UpdateDocumentKey, common::Opcode::OpenDocumentKey, Kind::Change, Road::Bus, opener,
         "UserGroupBrowserView", Told::ChangeFailure, ""},
        {common::Opcode::UpdateDocumentKey, common::Opcode::OpenDocumentKey, Kind::Change, Road::Bus, opener,
         "the window the key opens from", Told::ChangeFailure, ""},
    };
    for (const requestinventory::Row &row : planted) {
        SCOPED_TRACE(row.judge);
        EXPECT_NE(judgeMismatch(row), "");
    }
}

// The failure tests, by the judge they answer for: the test file and the
// named table whose rows (major, minor first) a test drives over every failure
// kind, or none where the file fails its requests by a literal major (the
// default minor only).
struct FailureTest
{
    const char *judge;
    const char *file;
    const char *table;
};

const FailureTest FailureTests[] = {
    {"SelectRevisionWizardPage", "tests/client/wizard/selectrevisionwizardpagetest.cpp",
     "RevisionListingSites"},
    {"RestoreDocumentWizard", "tests/client/wizard/restoredocumentwizardtest.cpp", "RestoreListingSites"},
    {"RestoreDocumentSelectFolderWizardPage, RestoreDocumentWizard",
     "tests/client/wizard/restoredocumentwizardtest.cpp", "RestoreListingSites"},
    {"RestoreDocumentSelectDocumentWizardPage, RestoreDocumentWizard",
     "tests/client/wizard/restoredocumentwizardtest.cpp", "RestoreListingSites"},
    {"SelectFolderKeyUserWizardPage", "tests/client/wizard/keyuserwizardpagetest.cpp", "HolderLookUpSites"},
    {"SelectDocumentKeyUserWizardPage", "tests/client/wizard/keyuserwizardpagetest.cpp", "HolderLookUpSites"},
    {"ConsoleView", "tests/client/consoleviewtest.cpp", nullptr},
    {"ConsoleView", "tests/client/consoleviewtest.cpp", "ConsoleChanges"},
    {"UserServer, ConsoleView, UserOptionsDialog", "tests/client/consoleviewtest.cpp", nullptr},
    {"UserOptionsDialog", "tests/client/dialog/useroptionsdialogtest.cpp", "OptionsExchanges"},
    {"ResetPasswordReinitializeWizardPage", "tests/client/wizard/resetpasswordwizardtest.cpp", nullptr},
    {"LogOnDialog", "tests/gui/logondialogtest.cpp", "ResetExchanges"},
    {"DocumentEditorView", "tests/client/view/document/documenteditorviewtest.cpp", "SaveSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp", "ListingSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowsercommandstest.cpp", "ReadSites"},
    {"DocumentEditorView", "tests/client/view/document/documenteditorviewtest.cpp", "DockSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowsercommandstest.cpp", "CommandSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp", "OpeningSites"},
    {"DocumentKeyOpening (document keys, message reader), DocumentBrowserView",
     "tests/client/view/document/documentbrowserviewtest.cpp", "OpeningSites"},
    {"KeyListWindow", "tests/client/view/keyring/keylisttest.cpp", "KeyListSites"},
    {"KeyringWindow", "tests/client/view/keyring/keyringviewtest.cpp", "KeyCommandSites"},
    {"UserGroupSidePaneTreeWidget", "tests/client/view/usergroup/usergroupbrowserviewtest.cpp",
     "UserGroupListings"},
    {"UserGroupBrowserView", "tests/client/view/usergroup/usergroupbrowserviewtest.cpp", "UserGroupListings"},
    {"UserGroupBrowserView", "tests/client/view/usergroup/usergroupbrowserviewtest.cpp", "UserGroupChanges"},
    {"MessageBrowserView", "tests/client/view/message/messagebrowserviewtest.cpp", "BrowserChanges"},
    {"MessageBrowserView", "tests/client/view/message/messagebrowserviewtest.cpp", "RefreshListings"},
    {"MessageBrowserView", "tests/client/view/message/messagebrowserviewtest.cpp", nullptr},
    {"MessageBrowserView (mark read)", "tests/client/view/message/messagebrowserviewtest.cpp",
     "BrowserChanges"},
    {"FillDocumentsList (message editor and reader)", "tests/client/view/message/messageeditorviewtest.cpp",
     "OpeningListings"},
    {"MessageEditorView (the To, Cc and Bcc rows)", "tests/client/view/message/messageeditorviewtest.cpp",
     "OpeningListings"},
    {"MessageEditorView", "tests/client/view/message/messageeditorviewtest.cpp", "EditorRequests"},
    {"MessageEditorView", "tests/client/view/message/messageeditorviewtest.cpp", nullptr},
    {"MessageViewer", "tests/client/view/message/messageviewertest.cpp", "ChainListings"},
    {"LookUpMessageUsers (message editor and reader)", "tests/client/view/message/messageeditorviewtest.cpp",
     "OpeningListings"},
    {"LookUpMessageUsers (message editor and reader)", "tests/client/view/message/messagereaderviewtest.cpp",
     "ReaderLookUps"},
    {"SelectNonMessageUsers", "tests/client/view/message/messageviewertest.cpp", "OtherUsersLookUps"},
    {"MessageReaderView (opening an attachment)", "tests/client/view/message/messagereaderviewtest.cpp",
     "ReaderLookUps"},
    {"MessageEditorView (the To, Cc and Bcc rows)", "tests/client/view/message/messageeditorviewtest.cpp",
     "VerifyLookUps"},
    {"MessageReaderView", "tests/client/view/message/messagereaderviewtest.cpp", nullptr},
    {"FolderDocumentSearchDialog", "tests/gui/documentsearchdialogtest.cpp", "SearchSites"},
    {"FolderKeyDocumentSearchDialog", "tests/gui/documentsearchdialogtest.cpp", "SearchSites"},
    {"FolderKeyOpener, DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp",
     "ListingSites"},
    {"DocumentKeyOpening (document keys, message reader), DocumentBrowserView",
     "tests/client/view/keyring/keylisttest.cpp", "KeyOpeningSites"},
    {"DocumentKeyOpening (document keys, message reader), DocumentBrowserView",
     "tests/client/view/message/messagereaderviewtest.cpp", "ReaderKeyOpenings"},
    {"SelectUsersWidget", "tests/gui/selectuserswidgettest.cpp", "PickerListings"},
    {"SelectDocumentsWidget", "tests/gui/selectdocumentswidgettest.cpp", "PickerListingSites"},
    {"MessageSearchDialog", "tests/gui/messagesearchdialogtest.cpp", "requests"},
    // The reads before a whole-record save.
    {"DocumentEditorView", "tests/client/wholerecordsavestest.cpp", "WholeRecordSaves"},
    {"StoredCopy (the saves of the message editor and browser), MessageEditorView, MessageBrowserView",
     "tests/client/wholerecordsavestest.cpp", "WholeRecordSaves"},
    {"UserGroupBrowserView", "tests/client/wholerecordsavestest.cpp", "WholeRecordSaves"},
    {"KeyringWindow", "tests/client/wholerecordsavestest.cpp", "WholeRecordSaves"},
};

using Pair = std::pair<int, int>; // major, minor

// The opcodes by name: the client's, and the stand-in's own names for the
// majors (which some tests use).
const std::map<std::string, int> &opcodesByName()
{
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> all = majorsByName();
        const std::string standIn = readFile(Root / "tests/support/standinoperations.h");
        const std::regex constant(R"(static constexpr std::int32_t (\w+) = (-?\d+);)");
        for (auto it = std::sregex_iterator(standIn.begin(), standIn.end(), constant);
             it != std::sregex_iterator(); ++it)
            all.emplace("StandInOperations::" + (*it)[1].str(), std::stoi((*it)[2].str()));
        return all;
    }();
    return names;
}

// An opcode as a test writes it, or nothing.
std::optional<int> opcodeOf(const std::string &token)
{
    static const std::regex number(R"(-?\d+)");
    if (std::regex_match(token, number))
        return std::stoi(token);
    std::string name = token;
    for (const char *prefix : {"common::Opcode::", "Opcode::"})
        if (name.rfind(prefix, 0) == 0)
            name = name.substr(std::string(prefix).size());
    const auto found = opcodesByName().find(name);
    if (found == opcodesByName().end())
        return std::nullopt;
    return found->second;
}

// The text after `from` up to the brace that closes the one at `open`.
std::string braced(const std::string &text, std::size_t open)
{
    int depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '{')
            ++depth;
        else if (text[at] == '}' && --depth == 0)
            return text.substr(open + 1, at - open - 1);
    }
    return std::string();
}

// A loop of a test over the failure kinds whose body fails a request with
// each: all six kinds, or the five of a listing. Only a failure made with
// the loop's own kind counts: a kind picked out of the list (its first, or
// one by name) drives that kind alone, and is not taken for all of them.
struct FailureLoop
{
    std::size_t from;
    std::size_t to;
    bool everyKind;
};

std::vector<FailureLoop> failureLoops(const std::string &text)
{
    // The lists a test goes over: the two, or a copy of one that it adds
    // kinds of its own to.
    static const std::regex copy(
        R"(std::vector<ServerFailure>\s+(\w+)\s*=\s*(ServerFailures|ListingFailures)\(\);)");
    std::map<std::string, std::string> lists = {{"ServerFailures()", "ServerFailures"},
                                                {"ListingFailures()", "ListingFailures"}};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), copy); it != std::sregex_iterator(); ++it)
        lists[(*it)[1].str()] = (*it)[2].str();
    static const std::regex loop(
        R"(for\s*\(\s*const\s+ServerFailure\s*&\s*(\w+)\s*:\s*(\w+(?:\(\))?)\s*\)\s*\{)");
    std::vector<FailureLoop> loops;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), loop); it != std::sregex_iterator(); ++it) {
        const auto list = lists.find((*it)[2].str());
        if (list == lists.end())
            continue;
        const std::size_t open = std::size_t(it->position(0) + it->length(0) - 1);
        const std::string body = braced(text, open);
        if (body.find((*it)[1].str() + ".failNext(") == std::string::npos)
            continue;
        loops.push_back({open, open + body.size(), list->second == "ServerFailures"});
    }
    return loops;
}

// What a test drives of a (major, minor): every kind, or a listing's.
using Kinds = std::map<Pair, bool>; // whether every kind

void drive(Kinds &kinds, const Pair &pair, bool everyKind)
{
    kinds[pair] = kinds[pair] || everyKind;
}

// The (major, minor) of each row of a named table that a test of the file
// runs over the failure kinds, a pair for each row: a failure loop inside a
// range-for over the table, or one around it. Empty when the table is not
// found or no failure loop goes over it.
using DrivenRows = std::vector<std::pair<Pair, bool>>; // whether every kind

DrivenRows drivenByTable(const std::string &text, const std::string &table)
{
    const std::regex definition("\\b" + table + R"(\[\]\s*=\s*\{)");
    std::smatch found;
    if (!std::regex_search(text, found, definition))
        return {};
    const std::size_t open = std::size_t(found.position(0) + found.length(0) - 1);
    const std::string body = braced(text, open);
    const std::vector<FailureLoop> loops = failureLoops(text);
    const std::regex rowLoop(R"(for\s*\([^;{}]*:\s*)" + table + R"(\s*\)\s*\{)");
    std::optional<bool> everyKind;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rowLoop); it != std::sregex_iterator();
         ++it) {
        const std::size_t from = std::size_t(it->position(0) + it->length(0) - 1);
        const std::size_t to = from + braced(text, from).size();
        for (const FailureLoop &loop : loops) {
            const bool inside = loop.from > from && loop.to <= to;
            const bool around = from > loop.from && to <= loop.to;
            if (inside || around)
                everyKind = everyKind.value_or(false) || loop.everyKind;
        }
    }
    if (!everyKind)
        return {};
    static const std::regex head(R"(^\s*([\w:]+|-?\d+)\s*,\s*([\w:]+|-?\d+)\s*,?)");
    DrivenRows pairs;
    int depth = 0;
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (body[at] == '{' && depth++ == 0) {
            std::smatch row;
            const std::string from = body.substr(at + 1, 200);
            const std::optional<int> major =
                std::regex_search(from, row, head) ? opcodeOf(row[1].str()) : std::nullopt;
            const std::optional<int> minor = major ? opcodeOf(row[2].str()) : std::nullopt;
            if (major && minor)
                pairs.emplace_back(Pair(*major, *minor), *everyKind);
        } else if (body[at] == '}') {
            --depth;
        }
    }
    return pairs;
}

// The majors a file fails by name with the kind of a failure loop, inside
// that loop, each with the default minor.
Kinds drivenDirectly(const std::string &text)
{
    static const std::regex call(
        R"(\b(\w+)\.failNext\(\s*\w+\s*,\s*((?:common::)?Opcode::\w+|StandInOperations::\w+)\s*\))");
    const std::vector<FailureLoop> loops = failureLoops(text);
    Kinds pairs;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const std::size_t at = std::size_t(it->position(0));
        for (const FailureLoop &loop : loops)
            if (at > loop.from && at < loop.to)
                if (const std::optional<int> major = opcodeOf((*it)[2].str()))
                    drive(pairs, Pair(*major, int(common::Opcode::Default)), loop.everyKind);
    }
    return pairs;
}

using Driven = std::map<std::string, Kinds>; // judge, what its tests drive

Driven scanFailureTests()
{
    Driven driven;
    for (const FailureTest &test : FailureTests) {
        const std::string text = readFile(Root / test.file);
        Kinds pairs;
        if (test.table)
            for (const auto &[pair, everyKind] : drivenByTable(text, test.table))
                drive(pairs, pair, everyKind);
        else
            pairs = drivenDirectly(text);
        EXPECT_FALSE(pairs.empty()) << test.file << " drives nothing over the failure kinds"
                                    << (test.table ? std::string(" through ") + test.table : std::string());
        for (const auto &[pair, everyKind] : pairs)
            drive(driven[test.judge], pair, everyKind);
    }
    return driven;
}

// The rows that tell the user something and that no failure test drives over
// their kinds: a change over all six, a listing over those of a listing.
std::vector<std::string> undriven(const Driven &driven, const requestinventory::Row *skipped = nullptr)
{
    std::vector<std::string> left;
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        if (row->told == requestinventory::Told::Nothing)
            continue;
        const auto judge = driven.find(row->judge);
        bool found = false;
        if (row != skipped && judge != driven.end()) {
            const auto pair = judge->second.find(Pair(int(row->major), int(row->minor)));
            found =
                pair != judge->second.end() && (pair->second || row->kind == requestinventory::Kind::Listing);
        }
        if (!found)
            left.push_back(std::string(row->judge) + " (" + std::to_string(int(row->major)) + ", " +
                           std::to_string(int(row->minor)) + ") from " + row->site);
    }
    return left;
}

// Each row that tells the user something has a test that fails its request in
// every way the server can, in the window that judges it.
TEST(RequestInventoryTest, EveryToldRowIsDrivenOverEveryFailureKind)
{
    const Driven driven = scanFailureTests();
    const std::vector<std::string> left = undriven(driven);
    std::string text;
    for (const std::string &row : left)
        text += row + "\n";
    EXPECT_TRUE(left.empty()) << "rows no failure test drives:\n" << text;
}

// Planted tests the join must not take for driving every kind: a kind picked
// out of the list, a failure made outside the loop over the kinds, and a
// listing's kinds under a change; the loop that fails every kind with its own
// is taken.
TEST(RequestInventoryTest, ATestCountsOnlyForTheKindsItDrives)
{
    const std::string table = "const Site Sites[] = {\n    {Opcode::DeleteFolder, Opcode::Default},\n};\n";
    const struct
    {
        const char *what;
        const char *test;
        std::optional<bool> everyKind; // nothing: not driven at all
    } planted[] = {
        {"one kind picked out",
         "TEST_F(T, A)\n{\n    for (const Site &row : Sites) {\n        const ServerFailure &failure = "
         "ServerFailures().front();\n        failure.failNext(m_server, row.major);\n    }\n}\n",
         std::nullopt},
        {"a failure outside the loop over the kinds",
         "TEST_F(T, A)\n{\n    for (const Site &row : Sites) {\n        for (const ServerFailure &failure : "
         "ServerFailures()) {\n            failure.failNext(m_server, row.major);\n        }\n        "
         "ServerFailures()[1].failNext(m_server, row.major);\n    }\n}\n",
         true},
        {"the failure loop fails nothing",
         "TEST_F(T, A)\n{\n    for (const Site &row : Sites) {\n        for (const ServerFailure &failure : "
         "ServerFailures()) {\n            SCOPED_TRACE(failure.name);\n        }\n        "
         "ServerFailures()[1].failNext(m_server, row.major);\n    }\n}\n",
         std::nullopt},
        {"a listing's kinds",
         "TEST_F(T, A)\n{\n    for (const Site &row : Sites) {\n        for (const ServerFailure &failure : "
         "ListingFailures()) {\n            failure.failNext(m_server, row.major);\n        }\n    }\n}\n",
         false},
        {"every kind, the loops the other way round",
         "TEST_F(T, A)\n{\n    for (const ServerFailure &failure : ServerFailures()) {\n        for (const "
         "Site "
         "&row : Sites) {\n            failure.failNext(m_server, row.major);\n        }\n    }\n}\n",
         true},
    };
    const Pair deleteFolder(int(common::Opcode::DeleteFolder), int(common::Opcode::Default));
    for (const auto &plant : planted) {
        SCOPED_TRACE(plant.what);
        Kinds byTable;
        for (const auto &[pair, everyKind] : drivenByTable(table + plant.test, "Sites"))
            drive(byTable, pair, everyKind);
        const std::string direct =
            std::regex_replace(std::string(plant.test), std::regex("row\\.major"), "Opcode::DeleteFolder");
        const Kinds byName = drivenDirectly(direct);
        for (const Kinds &kinds : {byTable, byName}) {
            const auto found = kinds.find(deleteFolder);
            EXPECT_EQ(found == kinds.end() ? std::nullopt : std::optional<bool>(found->second),
                      plant.everyKind);
        }
    }
}

// The join above is only worth having if it reads the tables: a row taken out
// of a table must go missing from what that table drives.
TEST(RequestInventoryTest, ARowTakenOutOfAFailureTableIsNoLongerDriven)
{
    for (const FailureTest &test : FailureTests) {
        if (!test.table)
            continue;
        SCOPED_TRACE(std::string(test.file) + " " + test.table);
        const std::string text = readFile(Root / test.file);
        const DrivenRows all = drivenByTable(text, test.table);
        ASSERT_FALSE(all.empty());
        // The table's first row, from its brace to the one that closes it.
        const std::size_t table = text.find(std::string(test.table) + "[] =");
        const std::size_t first = text.find('{', text.find('{', table) + 1);
        const std::string row = braced(text, first);
        std::string without = text;
        without.erase(first, row.size() + 2);
        EXPECT_EQ(drivenByTable(without, test.table).size(), all.size() - 1)
            << "row {" << row.substr(0, 80) << "...} still counted";
    }
}

// A loopback port that takes every connection and reads whatever comes,
// counting both, until it is destroyed.
class LoopbackListener
{
public:
    LoopbackListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(0, ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address));
        EXPECT_EQ(0, ::listen(m_socket, 16));
        EXPECT_EQ(0, ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length));
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackListener()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    int port() const { return m_port; }
    int connections() const { return m_connections; }
    long bytes() const { return m_bytes; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd ready{m_socket, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const int connection = ::accept(m_socket, nullptr, nullptr);
            if (connection < 0)
                continue;
            ++m_connections;
            // Read until the client stops writing for a moment; it waits for
            // a reply that never comes, and gives up on its own.
            for (char buffer[4096];;) {
                pollfd readable{connection, POLLIN, 0};
                if (::poll(&readable, 1, 200) <= 0)
                    break;
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                m_bytes += got;
            }
            ::close(connection);
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<long> m_bytes{0};
    std::thread m_thread;
};

// The exchanges that need no session take a road of their own: the log-on,
// and the resets the log-on dialog sends outside any session.
bool travelsOutsideTheSession(const requestinventory::Row &row)
{
    return common::gatewayRoute(row.major) == common::GatewayRoute::LogOn ||
           std::string(row.site) == "library/gui/dialog/logondialog.cpp";
}

// The requests that go out under a session a log-on installed before its
// second factor was taken: the code's check, and the session's end.
bool goesBeforeTheSecondFactor(const requestinventory::Row &row)
{
    return row.major == common::Opcode::VerifyMultiFactorAuthenticationAuthcode ||
           row.major == common::Opcode::TerminateUserSession;
}

// While no session is live (after a log-off, a failed log-on or a session the
// server forgot, and while a log-on awaits its second factor) no request under
// the session reaches the server, on the bus or the direct road: nothing is
// written, so nothing travels under the all-zero key or the null id, and the
// sender hears of a session to log on to again. The rows that travel outside
// the session still go out, and so do the code's check and the session's end
// under a session that awaits its second factor, which shows that the
// listener hears what is sent.
TEST(RequestInventoryTest, WithoutALiveSessionNoRequestUnderTheSessionIsWritten)
{
    const Watchdog watchdog(std::chrono::seconds(300), "the sweep of the request inventory");
    // The listener never answers: a request that did go out fails soon.
    MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::seconds(2));
    LoopbackListener listener;
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(listener.port());
    ServerComponent gateway;
    const struct
    {
        const char *name;
        bool awaitingSecondFactor;
    } sessions[] = {
        {"no session", false},
        {"a session that awaits its second factor", true},
    };
    for (const auto &session : sessions) {
        SCOPED_TRACE(session.name);
        Cryptographer::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        if (session.awaitingSecondFactor) {
            Cryptographer::instance()->getEkey()[0] = 0x5a;
            MessageDispatcher::setSessionId(4711, true);
        }
        int outside = 0;
        int before = 0;
        for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
             ++row) {
            SCOPED_TRACE(std::string(row->site) + " sends major " + std::to_string(int(row->major)) +
                         " with minor " + std::to_string(int(row->minor)));
            if (travelsOutsideTheSession(*row)) {
                ++outside;
                continue;
            }
            const int connections = listener.connections();
            const bool goesOut = session.awaitingSecondFactor && goesBeforeTheSecondFactor(*row);
            before += goesOut ? 1 : 0;
            if (row->road == Road::Bus) {
                std::vector<std::pair<int, int>> pairs;
                const QMetaObject::Connection heard = QObject::connect(
                    &gateway, &ServerComponent::deliverReply,
                    [&pairs](common::Opcode, common::Opcode, const std::string &, common::Ercode majorErcode,
                             common::Ercode minorErcode, const std::string &) {
                        pairs.emplace_back(int(majorErcode), int(minorErcode));
                    });
                gateway.receiveRequest(row->major, row->minor, std::string("\x08\x2a", 2));
                QObject::disconnect(heard);
                if (!goesOut) {
                    EXPECT_EQ(pairs,
                              (std::vector<std::pair<int, int>>{{common::Ercode::ServiceBadSessionId, 1}}));
                }
            } else {
                MessageDispatcher dispatcher(row->major, row->minor, std::string("\x08\x2a", 2));
                EXPECT_FALSE(dispatcher.dispatch());
                if (!goesOut) {
                    EXPECT_EQ(common::Ercode::ServiceBadSessionId, dispatcher.getMajorErcode());
                }
            }
            EXPECT_EQ(connections + (goesOut ? 1 : 0), listener.connections());
        }
        ASSERT_GT(outside, 0);
        if (!session.awaitingSecondFactor) {
            EXPECT_EQ(0L, listener.bytes());
            EXPECT_EQ(0, listener.connections());
            // The log-on goes out all the same, outside any session.
            gateway.receiveRequest(common::Opcode::AuthenticateUser, common::Opcode::Default, std::string());
            EXPECT_EQ(1, listener.connections());
            EXPECT_GT(listener.bytes(), 0L);
        } else {
            EXPECT_GE(before, 2);
        }
    }
    Cryptographer::instance()->clear();
    MessageDispatcher::setSessionId(DbId::m_NullId);
    MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                MessageChannel::m_DefaultIdleTimeout);
}

} // namespace
