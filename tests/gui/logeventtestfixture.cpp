/*
 * Gives each log test fixed surroundings and the means to read what was logged. SetUp() pins the
 * source, the resolver, the server and the application version, then starts capturing; TearDown()
 * stops the capture first and then resets all of these but the server name and port. setAudits()
 * replaces the logged-on user, whose audit word decides what is written. For reading, a line is
 * split at its seventh bar, and the rest is divided into pairs at unescaped equals signs.
 */
#include "logeventtestfixture.h"

#include <cctype>
#include <memory>

#include <QCoreApplication>

#include "core/lib/registry.h"
#include "gui/log/clientlogevent.h"
#include "network/messagedispatcher.h"
#include "support/warningcapture.h"

// The ACE lines and the Qt warnings of one test.
class LogEventTest::Capture
{
public:
    AceLogRecorder m_log;
    WarningCapture m_warnings;
};

LogEventTest::LogEventTest() = default;
// Defined here, where Capture is complete, because the unique_ptr that owns it has to be able to
// delete it.
LogEventTest::~LogEventTest() = default;

void LogEventTest::SetUp()
{
    ClientTest::SetUp();
    LogEvent::setSourceProvider([] { return LogEvent::Source{ProcessId, HostName, UserName}; });
    // Resolves the one server name the tests use and gives an empty address for others, so no test
    // waits for a real lookup.
    ClientLogEvent::setResolver([](const std::string &name, int) {
        return name == ServerName ? std::string(ServerAddress) : std::string();
    });
    MessageDispatcher::setServerName(ServerName);
    MessageDispatcher::setServerPort(ServerPort);
    m_applicationVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Created last, so that messages caused by the set-up itself are not counted as the test's.
    m_capture = std::make_unique<Capture>();
}

void LogEventTest::TearDown()
{
    m_capture.reset();
    QCoreApplication::setApplicationVersion(m_applicationVersion);
    ClientLogEvent::setResolver({});
    LogEvent::setSourceProvider({});
    ClientTest::TearDown();
}

void LogEventTest::setAudits(quint32 audits)
{
    // Clearing comes first, so that an audit word of 0 ends with nobody logged on.
    Registry::instance().clear();
    if (audits == 0)
        return;
    vuka::data::User user;
    user.set_user_id(11);
    user.mutable_user_security_descriptor()->set_audits(audits);
    Registry::instance().setUser(user);
}

const std::vector<AceLogRecorder::Line> &LogEventTest::logged() const
{
    return m_capture->m_log.lines();
}

std::vector<std::string> LogEventTest::warnings() const
{
    std::vector<std::string> texts;
    for (const QString &text : m_capture->m_warnings.warnings())
        texts.push_back(text.toStdString());
    return texts;
}

std::vector<std::string> LogEventTest::headerFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops early when bars are missing, so a result shorter than seven marks an incomplete
    // header.
    for (int i = 0; i < 7; ++i) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string::npos)
            break;
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

namespace {

// The extension: the text after the header's seventh "|".
std::string extensionOf(const std::string &line)
{
    std::size_t start = 0;
    for (int i = 0; i < 7; ++i) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string::npos)
            return {};
        start = bar + 1;
    }
    return line.substr(start);
}

// Each key stands after the start or a blank, followed by an unescaped "=".
std::vector<std::pair<std::string, std::string>> splitPairs(const std::string &extension)
{
    std::vector<std::pair<std::size_t, std::size_t>> keyAt; // key start, "=" position
    for (std::size_t i = 0; i < extension.size(); ++i) {
        // Skips the escaped character too: in "cs1=a\=b" the second equals sign never starts a
        // pair.
        if (extension[i] == '\\') {
            ++i;
            continue;
        }
        if (extension[i] != '=')
            continue;
        std::size_t k = i;
        while (k > 0 && std::isalnum(static_cast<unsigned char>(extension[k - 1])))
            --k;
        // An equals sign with no key before it, or with a key not preceded by a blank, belongs to
        // the value.
        if (k < i && (k == 0 || extension[k - 1] == ' '))
            keyAt.emplace_back(k, i);
    }
    std::vector<std::pair<std::string, std::string>> result;
    for (std::size_t n = 0; n < keyAt.size(); ++n) {
        const std::size_t valueStart = keyAt[n].second + 1;
        // One less than the next key's start drops the blank between them: in "a=1 b=2" the second
        // key is at 4, so the first value ends before 3.
        const std::size_t valueEnd = n + 1 < keyAt.size() ? keyAt[n + 1].first - 1 : extension.size();
        result.emplace_back(extension.substr(keyAt[n].first, keyAt[n].second - keyAt[n].first),
                            extension.substr(valueStart, valueEnd - valueStart));
    }
    return result;
}

} // namespace

std::map<std::string, std::string> LogEventTest::pairs(const std::string &line)
{
    // emplace() keeps the first of two equal keys; keys() lists both, so only there does a
    // duplicate show.
    std::map<std::string, std::string> result;
    for (const auto &[key, value] : splitPairs(extensionOf(line)))
        result.emplace(key, value);
    return result;
}

std::vector<std::string> LogEventTest::keys(const std::string &line)
{
    std::vector<std::string> result;
    for (const auto &pair : splitPairs(extensionOf(line)))
        result.push_back(pair.first);
    return result;
}
