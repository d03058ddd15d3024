/*
 * Fills in the fields common to this client's audit records as one is built: vendor, product and
 * version from the application object, then port, address and session id from the dispatcher. The
 * address comes from a process-wide map keyed by server name, filled on a miss by the installed
 * resolver or, without one, by resolve(). Replacing the resolver empties that map.
 */
#include "gui/log/clientlogevent.h"

#include <map>
#include <utility>

#include <QCoreApplication>

#include <ace/INET_Addr.h>

#include "network/messagedispatcher.h"

namespace {

constexpr char LabelContext[] = "ClientLogEvent";
// Room for the text form of an IPv6 address.
constexpr int AddressBufferSize = 64;

// Built on first use, so it does not depend on the order of static initialisation. While it is
// empty, serverAddress() falls back to resolve().
ClientLogEvent::Resolver &resolver()
{
    static ClientLogEvent::Resolver instance;
    return instance;
}

// Server name to address text; an empty text keeps a name that did not resolve.
std::map<std::string, std::string> &addresses()
{
    static std::map<std::string, std::string> instance;
    return instance;
}

} // namespace

ClientLogEvent::ClientLogEvent(QObject *parent)
    : LogEvent(parent)
{
    // Read at construction, so the application's names must be set before an event is built.
    m_cefDeviceVendor = QCoreApplication::organizationName().toStdString();
    m_cefDeviceProduct = QCoreApplication::applicationName().toStdString();
    m_cefDeviceVersion = QCoreApplication::applicationVersion().toStdString();

    const int serverPort = MessageDispatcher::getServerPort();
    const std::string address = serverAddress(MessageDispatcher::getServerName(), serverPort);
    // A name that does not resolve leaves the address without its port.
    if (!address.empty() && serverPort != 0)
        addKeyValuePair(cef::key::Dpt, serverPort);
    if (!address.empty())
        addKeyValuePair(cef::key::Dst, address);

    const int sessionId = MessageDispatcher::getSessionId();
    if (sessionId > 0)
        addKeyValuePair(cef::key::ExternalId, sessionId);
}

ClientLogEvent::~ClientLogEvent() = default;

std::string ClientLogEvent::label(const char *key)
{
    return QCoreApplication::translate(LabelContext, key).toStdString();
}

std::string ClientLogEvent::serverAddress(const std::string &serverName, int serverPort)
{
    auto found = addresses().find(serverName);
    if (found == addresses().end()) {
        // A failed lookup is kept too: a name that gave an empty text is not tried again until
        // setResolver() runs. The port is not part of the key.
        const std::string address =
            resolver() ? resolver()(serverName, serverPort) : resolve(serverName, serverPort);
        found = addresses().emplace(serverName, address).first;
    }
    return found->second;
}

std::string ClientLogEvent::resolve(const std::string &serverName, int serverPort)
{
    if (serverName.empty())
        return {};
    ACE_INET_Addr address;
    if (address.set(static_cast<u_short>(serverPort), serverName.c_str()) != 0)
        return {};
    char text[AddressBufferSize] = {};
    if (address.get_host_addr(text, sizeof text) == nullptr)
        return {};
    return text;
}

// The parameter hides the function of the same name, hence the "::" in the assignment.
void ClientLogEvent::setResolver(Resolver resolver)
{
    ::resolver() = std::move(resolver);
    addresses().clear();
}
