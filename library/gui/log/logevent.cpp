#include "gui/log/logevent.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include <ace/Log_Msg.h>
#include <ace/OS_NS_unistd.h>

#include "consistency.h"
#include "core/lib/registry.h"
#include "user3.pb.h"

namespace {

// The host-name call is given a buffer of this many bytes.
constexpr std::size_t HostNameBufferSize = 1024;

LogEvent::SourceProvider &sourceProvider()
{
    static LogEvent::SourceProvider provider;
    return provider;
}

std::string environmentText(const char *name)
{
    return qEnvironmentVariable(name).toStdString();
}

// The audit word of the logged-on user; 0 when nobody is logged on or the
// record carries none.
quint32 loggedOnAudits()
{
    const vuka::data::User &user = Registry::instance().getUser();
    if (!user.has_user_security_descriptor())
        return 0;
    const vuka::data::SecurityDescriptor &descriptor = user.user_security_descriptor();
    return descriptor.has_audits() ? descriptor.audits() : 0;
}

bool auditBit(quint32 audits, cef::Severity severity, int offset)
{
    if (severity < cef::MinSeverity || severity > cef::MaxSeverity)
        return false;
    return (audits >> (static_cast<int>(severity) + offset)) & 1u;
}

// The most bytes any one value may keep so that all of them fit in `room`:
// the values that fit their share are kept whole and what they leave is
// shared by the longer ones, so a long name or subject can never crowd out
// the short pairs that identify the record. No cap when all fit.
std::size_t valueCap(std::vector<std::size_t> sizes, std::size_t room)
{
    std::sort(sizes.begin(), sizes.end());
    std::size_t left = room;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::size_t share = left / (sizes.size() - i);
        if (sizes[i] > share)
            return share;
        left -= sizes[i];
    }
    return std::numeric_limits<std::size_t>::max();
}

} // namespace

LogEvent::LogEvent(QObject *parent)
    : QObject(parent)
    , m_cefVersion(cef::Version)
    , m_cefDeviceVendor(QCoreApplication::organizationName().toStdString())
    , m_cefDeviceEventClassId(cef::NullClassId)
    , m_cefSeverity(cef::NullSeverity)
{
    const Source source = sourceProvider() ? sourceProvider()() : systemSource();
    addKeyValuePair(cef::key::Spid, source.processId);
    addKeyValuePair(cef::key::Shost, source.hostName);
    addKeyValuePair(cef::key::Suser, source.userName);
}

LogEvent::~LogEvent() = default;

void LogEvent::addKeyValuePair(const std::string &key, const std::string &value)
{
    m_cefExtension.emplace(key, cef::extension(value));
}

void LogEvent::addKeyValuePair(const std::string &key, int value)
{
    m_cefExtension.emplace(key, std::to_string(value));
}

void LogEvent::addKeyValuePair(const std::string &key, unsigned value)
{
    m_cefExtension.emplace(key, std::to_string(value));
}

std::string LogEvent::header() const
{
    if (m_cefVersion.empty() || m_cefDeviceVendor.empty() || m_cefDeviceProduct.empty() ||
        m_cefDeviceVersion.empty() || m_cefName.empty())
        return {};
    std::string text;
    for (const std::string &field : {m_cefVersion, m_cefDeviceVendor, m_cefDeviceProduct, m_cefDeviceVersion,
                                     std::to_string(m_cefDeviceEventClassId), m_cefName,
                                     std::to_string(static_cast<int>(m_cefSeverity))}) {
        text += field;
        text += cef::HeaderSeparator;
    }
    return text;
}

std::string LogEvent::extension() const
{
    // What the line takes besides the values: the header, each key with its
    // "=", the blanks between the pairs.
    std::size_t fixed = header().size() + (m_cefExtension.empty() ? 0 : m_cefExtension.size() - 1);
    std::vector<std::size_t> valueSizes;
    valueSizes.reserve(m_cefExtension.size());
    for (const auto &[key, value] : m_cefExtension) {
        fixed += key.size() + 1;
        valueSizes.push_back(value.size());
    }
    const std::size_t room = fixed < MaxLineBytes ? MaxLineBytes - fixed : 0;
    const std::size_t cap = valueCap(std::move(valueSizes), room);

    std::string text;
    for (const auto &[key, value] : m_cefExtension) {
        if (!text.empty())
            text += cef::PairSeparator;
        text += key;
        text += cef::KeyValueSeparator;
        text += value.size() > cap ? cef::cut(value, cap) : value;
    }
    return text;
}

bool LogEvent::auditEvent() const
{
    return auditRequired() || auditsSeverity(loggedOnAudits(), m_cefSeverity);
}

bool LogEvent::addEventDetails() const
{
    return auditsDetails(loggedOnAudits(), m_cefSeverity);
}

std::string LogEvent::logEvent(cef::Outcome outcome)
{
    // clang-format off
    if (!BRINDLEX_CHECK(! m_cefVersion.empty()) ||
        !BRINDLEX_CHECK(! m_cefDeviceVendor.empty()) ||
        !BRINDLEX_CHECK(! m_cefDeviceProduct.empty()) ||
        !BRINDLEX_CHECK(! m_cefDeviceVersion.empty()) ||
        !BRINDLEX_CHECK(cef::NullClassId != m_cefDeviceEventClassId) ||
        !BRINDLEX_CHECK(! m_cefName.empty()) ||
        !BRINDLEX_CHECK(cef::NullSeverity != m_cefSeverity) ||
        !BRINDLEX_CHECK(auditEvent()))
        return {};
    // clang-format on

    if (outcome == cef::SuccessOutcome)
        addKeyValuePair(cef::key::Outcome, std::string(cef::value::Success));
    else if (outcome == cef::FailureOutcome)
        addKeyValuePair(cef::key::Outcome, std::string(cef::value::Failure));

    const std::string line = header() + extension();
    // The line is an argument, never the format: a "%" in a name or subject
    // must print as it stands. Ended as a line, so that on a stream (a
    // terminal) each record stands on its own; the system log takes it as
    // one record all the same. The line end fits within ACE's limit too.
    ACE_LOG_MSG->log(logPriority(m_cefSeverity), ACE_TEXT("%s\n"), line.c_str());
    return line;
}

bool LogEvent::handleEvent()
{
    return true;
}

bool LogEvent::auditRequired() const
{
    return false;
}

bool LogEvent::auditsSeverity(quint32 audits, cef::Severity severity)
{
    return auditBit(audits, severity, 0);
}

bool LogEvent::auditsDetails(quint32 audits, cef::Severity severity)
{
    return auditBit(audits, severity, DetailsBitOffset);
}

ACE_Log_Priority LogEvent::logPriority(cef::Severity severity)
{
    static constexpr std::array<ACE_Log_Priority, cef::MaxSeverity> priorities = {
        LM_NOTICE, LM_WARNING, LM_ERROR, LM_NOTICE,  LM_WARNING,
        LM_ERROR,  LM_WARNING, LM_ERROR, LM_WARNING, LM_ERROR};
    if (severity < cef::MinSeverity || severity > cef::MaxSeverity)
        return LM_ERROR;
    return priorities[static_cast<std::size_t>(severity) - 1];
}

LogEvent::Source LogEvent::systemSource()
{
    Source source;
    source.processId = static_cast<int>(ACE_OS::getpid());

    char hostName[HostNameBufferSize] = {};
    if (ACE_OS::hostname(hostName, sizeof hostName) == 0 && hostName[0] != '\0') {
        hostName[sizeof hostName - 1] = '\0';
        source.hostName = hostName;
    } else {
        source.hostName = UnknownName;
    }

    source.userName = environmentText("USER");
    if (source.userName.empty())
        source.userName = environmentText("USERNAME");
    if (source.userName.empty())
        source.userName = UnknownName;
    return source;
}

void LogEvent::setSourceProvider(SourceProvider provider)
{
    sourceProvider() = std::move(provider);
}
