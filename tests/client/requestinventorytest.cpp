// The request inventory against the sources, the operation table and the
// failure tests: a send site (or a minor it names) without a row, a row
// without its site, a major that travels to the server without a row, and a
// row that tells the user something but that no test fails in every way the
// server can all fail here.
#include "product/client/requestinventory.h"

#include <gtest/gtest.h>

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

#include "network/operationtable.h"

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
// (`route`, `routeReplies`) names a major without sending it; the gateway and
// the transport below the windows send whatever major they are handed.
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

std::map<Site, Minors> scanSources()
{
    static const std::regex call(R"((\w+)\s*(?:<[^;{}()]*>)?\s*\(\s*(?:this\s*,\s*|handler\s*,\s*)?)"
                                 R"((?:common::)?Opcode::(\w+))");
    static const std::regex trait(
        R"(\b(?:Select|Insert|Update|Delete)Opcode\s*=\s*(?:common::)?Opcode::(\w+))");
    static const std::set<std::string> routing = {"route", "routeReplies"};
    const std::map<std::string, int> majors = majorsByName();
    std::map<Site, Minors> sites;
    const auto add = [&](const std::string &site, const std::string &name) -> Minors * {
        const auto major = majors.find(name);
        if (major == majors.end() || !reachesServer(major->second))
            return nullptr;
        return &sites[Site(site, major->second)];
    };
    for (const char *top : {"product", "library"}) {
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(Root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string site = entry.path().lexically_relative(Root).generic_string();
            if (site.rfind("library/network/", 0) == 0)
                continue;
            const std::string text = readFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
                 ++it) {
                if (routing.count((*it)[1].str()))
                    continue;
                if (Minors *minors = add(site, (*it)[2].str()))
                    addMinor(text.substr(std::size_t(it->position(0) + it->length(0)), 160), majors, *minors);
            }
            // A trait's window sends its operation with the minors it is handed.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), trait);
                 it != std::sregex_iterator(); ++it)
                if (Minors *minors = add(site, (*it)[1].str()))
                    minors->any = true;
        }
    }
    return sites;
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
    {"RestoreDocumentSelectFolderWizardPage", "tests/client/wizard/restoredocumentwizardtest.cpp",
     "RestoreListingSites"},
    {"RestoreDocumentSelectDocumentWizardPage", "tests/client/wizard/restoredocumentwizardtest.cpp",
     "RestoreListingSites"},
    {"SelectFolderKeyUserWizardPage", "tests/client/wizard/keyuserwizardpagetest.cpp", "HolderLookUpSites"},
    {"SelectDocumentKeyUserWizardPage", "tests/client/wizard/keyuserwizardpagetest.cpp", "HolderLookUpSites"},
    {"ConsoleView", "tests/client/consoleviewtest.cpp", nullptr},
    {"ConsoleView", "tests/client/consoleviewtest.cpp", "ConsoleChanges"},
    {"UserServer (console, user options)", "tests/client/consoleviewtest.cpp", nullptr},
    {"UserOptionsDialog", "tests/client/dialog/useroptionsdialogtest.cpp", "OptionsExchanges"},
    {"ResetPasswordReinitializeWizardPage", "tests/client/wizard/resetpasswordwizardtest.cpp", nullptr},
    {"LogOnDialog", "tests/gui/logondialogtest.cpp", "ResetExchanges"},
    {"DocumentEditorView", "tests/client/view/document/documenteditorviewtest.cpp", "SaveSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp", "ListingSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowsercommandstest.cpp", "ReadSites"},
    {"DocumentEditorView", "tests/client/view/document/documenteditorviewtest.cpp", "DockSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowsercommandstest.cpp", "CommandSites"},
    {"DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp", "OpeningSites"},
    {"DocumentEditorManager, DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp",
     "OpeningSites"},
    {"FolderKeyringManager, DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp",
     "OpeningSites"},
    {"DocumentKeyringManager, DocumentBrowserView", "tests/client/view/document/documentbrowserviewtest.cpp",
     "OpeningSites"},
    {"DocumentEditorManager", "tests/client/view/document/documentbrowserviewtest.cpp", "OpeningSites"},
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
    {"message editor and reader (the To, Cc and Bcc rows)",
     "tests/client/view/message/messageeditorviewtest.cpp", "OpeningListings"},
    {"MessageEditorView", "tests/client/view/message/messageeditorviewtest.cpp", "EditorRequests"},
    {"DocumentEditorManager, MessageEditorView", "tests/client/view/message/messageeditorviewtest.cpp",
     "EditorRequests"},
    {"MessageEditorView", "tests/client/view/message/messageeditorviewtest.cpp", nullptr},
    {"MessageViewer", "tests/client/view/message/messageviewertest.cpp", "ChainListings"},
    {"LookUpMessageUsers (message editor and reader)", "tests/client/view/message/messageeditorviewtest.cpp",
     "OpeningListings"},
    {"LookUpMessageUsers (message editor and reader)", "tests/client/view/message/messagereaderviewtest.cpp",
     "ReaderLookUps"},
    {"SelectNonMessageUsers", "tests/client/view/message/messageviewertest.cpp", "OtherUsersLookUps"},
    {"MessageReaderView (opening an attachment)", "tests/client/view/message/messagereaderviewtest.cpp",
     "ReaderLookUps"},
    {"message editor and reader (the To, Cc and Bcc rows)",
     "tests/client/view/message/messageeditorviewtest.cpp", "VerifyLookUps"},
    {"MessageReaderView", "tests/client/view/message/messagereaderviewtest.cpp", nullptr},
    {"FolderDocumentSearchDialog", "tests/gui/documentsearchdialogtest.cpp", "SearchSites"},
    {"FolderKeyDocumentSearchDialog", "tests/gui/documentsearchdialogtest.cpp", "SearchSites"},
    {"FolderKeyOpener", "tests/client/view/document/documentbrowserviewtest.cpp", "ListingSites"},
    {"DocumentEditorManager", "tests/client/view/keyring/keylisttest.cpp", "KeyOpeningSites"},
    {"SelectUsersWidget", "tests/gui/selectuserswidgettest.cpp", "PickerListings"},
    {"SelectDocumentsWidget", "tests/gui/selectdocumentswidgettest.cpp", "PickerListingSites"},
    {"MessageSearchDialog", "tests/gui/messagesearchdialogtest.cpp", "requests"},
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

// Whether the text takes the failure kinds: all of them, or those of a
// listing.
bool takesFailureKinds(const std::string &text)
{
    return text.find("ServerFailures()") != std::string::npos ||
           text.find("ListingFailures()") != std::string::npos;
}

// The (major, minor) of each row of a named table that a test of the file
// runs over every failure kind, a pair for each row; empty when the table is
// not found or no failure loop goes over it.
std::vector<Pair> drivenByTable(const std::string &text, const std::string &table)
{
    const std::regex definition("\\b" + table + R"(\[\]\s*=\s*\{)");
    std::smatch found;
    if (!std::regex_search(text, found, definition))
        return {};
    const std::size_t open = std::size_t(found.position(0) + found.length(0) - 1);
    const std::string body = braced(text, open);
    // The failure loop: a test that takes the failure kinds and, after a
    // range-for over the table, fails a request.
    const std::regex loop(R"(for\s*\([^;{}]*:\s*)" + table + R"(\s*\))");
    bool loops = false;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), loop); it != std::sregex_iterator(); ++it) {
        const std::size_t at = std::size_t(it->position(0));
        const std::size_t start = text.rfind("\nTEST", at);
        const std::size_t next = text.find("\nTEST", at);
        const std::string test = text.substr(start == std::string::npos ? 0 : start,
                                             next == std::string::npos ? std::string::npos : next - start);
        loops = loops || (takesFailureKinds(test) && text.find(".failNext(", at) < next);
    }
    if (!loops)
        return {};
    static const std::regex head(R"(^\s*([\w:]+|-?\d+)\s*,\s*([\w:]+|-?\d+)\s*,?)");
    std::vector<Pair> pairs;
    int depth = 0;
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (body[at] == '{' && depth++ == 0) {
            std::smatch row;
            const std::string from = body.substr(at + 1, 200);
            const std::optional<int> major =
                std::regex_search(from, row, head) ? opcodeOf(row[1].str()) : std::nullopt;
            const std::optional<int> minor = major ? opcodeOf(row[2].str()) : std::nullopt;
            if (major && minor)
                pairs.emplace_back(*major, *minor);
        } else if (body[at] == '}') {
            --depth;
        }
    }
    return pairs;
}

// The majors a file fails by name inside a loop over the failure kinds, each
// with the default minor.
std::set<Pair> drivenDirectly(const std::string &text)
{
    if (!takesFailureKinds(text))
        return {};
    static const std::regex call(
        R"(\.failNext\(\s*\w+\s*,\s*((?:common::)?Opcode::\w+|StandInOperations::\w+)\s*\))");
    std::set<Pair> pairs;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
        if (const std::optional<int> major = opcodeOf((*it)[1].str()))
            pairs.emplace(*major, int(common::Opcode::Default));
    return pairs;
}

using Driven = std::map<std::string, std::set<Pair>>; // judge, what its tests drive

Driven scanFailureTests()
{
    Driven driven;
    for (const FailureTest &test : FailureTests) {
        const std::string text = readFile(Root / test.file);
        const std::vector<Pair> rows = test.table ? drivenByTable(text, test.table) : std::vector<Pair>();
        const std::set<Pair> pairs =
            test.table ? std::set<Pair>(rows.begin(), rows.end()) : drivenDirectly(text);
        EXPECT_FALSE(pairs.empty()) << test.file << " drives nothing over the failure kinds"
                                    << (test.table ? std::string(" through ") + test.table : std::string());
        driven[test.judge].insert(pairs.begin(), pairs.end());
    }
    return driven;
}

// The rows that tell the user something and that no failure test drives.
std::vector<std::string> undriven(const Driven &driven, const requestinventory::Row *skipped = nullptr)
{
    std::vector<std::string> left;
    for (const requestinventory::Row *row = requestinventory::begin(); row != requestinventory::end();
         ++row) {
        if (row->told == requestinventory::Told::Nothing)
            continue;
        const auto judge = driven.find(row->judge);
        const bool found = row != skipped && judge != driven.end() &&
                           judge->second.count(Pair(int(row->major), int(row->minor)));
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

// The join above is only worth having if it reads the tables: a row taken out
// of a table must go missing from what that table drives.
TEST(RequestInventoryTest, ARowTakenOutOfAFailureTableIsNoLongerDriven)
{
    for (const FailureTest &test : FailureTests) {
        if (!test.table)
            continue;
        SCOPED_TRACE(std::string(test.file) + " " + test.table);
        const std::string text = readFile(Root / test.file);
        const std::vector<Pair> all = drivenByTable(text, test.table);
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

} // namespace
