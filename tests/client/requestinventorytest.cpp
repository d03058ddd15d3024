// The request inventory against the sources and the operation table: a send
// site without a row, a row without its site, and a major that travels to
// the server without a row all fail here.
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

// Every call whose opcode argument names a server operation, and every
// keyring trait that names the operation its window sends. Reply routing
// (`route`, `routeReplies`) names a major without sending it; the gateway and
// the transport below the windows send whatever major they are handed.
std::set<Site> scanSources();

// Scanned once for the whole program.
const std::set<Site> &scanSendSites()
{
    static const std::set<Site> sites = scanSources();
    return sites;
}

std::set<Site> scanSources()
{
    static const std::regex call(R"((\w+)\s*(?:<[^;{}()]*>)?\s*\(\s*(?:this\s*,\s*|handler\s*,\s*)?)"
                                 R"((?:common::)?Opcode::(\w+))");
    static const std::regex trait(
        R"(\b(?:Select|Insert|Update|Delete)Opcode\s*=\s*(?:common::)?Opcode::(\w+))");
    static const std::set<std::string> routing = {"route", "routeReplies"};
    const std::map<std::string, int> majors = majorsByName();
    std::set<Site> sites;
    const auto add = [&](const std::string &site, const std::string &name) {
        const auto major = majors.find(name);
        if (major != majors.end() && reachesServer(major->second))
            sites.emplace(site, major->second);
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
                 ++it)
                if (!routing.count((*it)[1].str()))
                    add(site, (*it)[2].str());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), trait);
                 it != std::sregex_iterator(); ++it)
                add(site, (*it)[1].str());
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

} // namespace
