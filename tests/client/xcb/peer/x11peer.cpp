// A second X client for the door tests: it reads what the client under test
// hands the window system, as any other program on the display could.
//
//   x11peer read SELECTION...
//       converts each selection named (CLIPBOARD, PRIMARY) to UTF8_STRING and
//       prints one line for each: "text <hex of the UTF-8 bytes>", or "none"
//       when no one owns it or its owner refuses.
//   x11peer target X Y WIDTH HEIGHT
//       maps a drop target there (XDND version 5) and prints "ready". On the
//       first position message of a drag it reads the dragged text as a drop
//       target may before any drop ("during ..."), and at the drop it reads it
//       again with the drop's time stamp ("drop ..."); it accepts the drop as
//       a copy, so that the source keeps its text. A drag that leaves or is
//       cancelled prints "leave". It ends at the drop or the leave.
//
// Each line is flushed at once, so that the test reads it while the drag runs.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {

constexpr long XdndVersion = 5;
constexpr auto GiveUp = std::chrono::seconds(60);

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

void say(const std::string &line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string hex(const unsigned char *bytes, unsigned long length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned long i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xf];
    }
    return out;
}

// Events read while waiting for another, in the order they came.
std::deque<XEvent> &held()
{
    static std::deque<XEvent> events;
    return events;
}

// Waits up to the give-up time for an event that `match` takes; the others
// are held for later waits, in order.
template <typename Match>
bool waitFor(Display *display, XEvent &event, Match match)
{
    for (auto each = held().begin(); each != held().end(); ++each)
        if (match(*each)) {
            event = *each;
            held().erase(each);
            return true;
        }
    const auto end = std::chrono::steady_clock::now() + GiveUp;
    while (std::chrono::steady_clock::now() < end) {
        if (XPending(display) == 0) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, 50);
            continue;
        }
        XNextEvent(display, &event);
        if (match(event))
            return true;
        held().push_back(event);
    }
    return false;
}

// The selection converted to UTF8_STRING for `window`, as "text <hex>" or
// "none".
std::string convert(Display *display, Window window, Atom selection, Time time)
{
    const Atom property = atom(display, "X11PEER_DATA");
    XDeleteProperty(display, window, property);
    XConvertSelection(display, selection, atom(display, "UTF8_STRING"), property, window, time);
    XFlush(display);
    XEvent event;
    if (!waitFor(display, event, [&](const XEvent &e) {
            return e.type == SelectionNotify && e.xselection.requestor == window &&
                   e.xselection.selection == selection;
        }))
        return "none";
    if (event.xselection.property == None)
        return "none";
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr)
        return "none";
    const std::string text = "text " + hex(data, count * static_cast<unsigned long>(format / 8));
    XFree(data);
    return text;
}

void sendClientMessage(Display *display, Window to, Atom type, const long (&data)[5])
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = to;
    message.xclient.message_type = type;
    message.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        message.xclient.data.l[i] = data[i];
    XSendEvent(display, to, False, NoEventMask, &message);
    XFlush(display);
}

int read(Display *display, int count, char **names)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    for (int i = 0; i < count; ++i)
        say(convert(display, window, atom(display, names[i]), CurrentTime));
    return 0;
}

int target(Display *display, int x, int y, int width, int height)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    const long version = XdndVersion;
    XChangeProperty(display, window, atom(display, "XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&version), 1);
    XMapRaised(display, window);
    XSync(display, False);
    say("ready");

    const Atom position = atom(display, "XdndPosition");
    const Atom drop = atom(display, "XdndDrop");
    const Atom leave = atom(display, "XdndLeave");
    const Atom copy = atom(display, "XdndActionCopy");
    const Atom selection = atom(display, "XdndSelection");
    bool readDuring = false;
    for (;;) {
        XEvent event;
        if (!waitFor(display, event, [](const XEvent &e) { return e.type == ClientMessage; })) {
            say("timeout");
            return 1;
        }
        const XClientMessageEvent &message = event.xclient;
        const auto source = static_cast<Window>(message.data.l[0]);
        if (message.message_type == position) {
            if (!readDuring) {
                readDuring = true;
                say("during " + convert(display, window, selection, static_cast<Time>(message.data.l[3])));
            }
            const long status[5] = {static_cast<long>(window), 1, 0, 0, static_cast<long>(copy)};
            sendClientMessage(display, source, atom(display, "XdndStatus"), status);
        } else if (message.message_type == drop) {
            say("drop " + convert(display, window, selection, static_cast<Time>(message.data.l[2])));
            const long finished[5] = {static_cast<long>(window), 1, static_cast<long>(copy), 0, 0};
            sendClientMessage(display, source, atom(display, "XdndFinished"), finished);
            return 0;
        } else if (message.message_type == leave) {
            say("leave");
            return 0;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        say("no display");
        return 2;
    }
    int status = 2;
    if (argc >= 3 && std::strcmp(argv[1], "read") == 0)
        status = read(display, argc - 2, argv + 2);
    else if (argc == 6 && std::strcmp(argv[1], "target") == 0)
        status =
            target(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    XCloseDisplay(display);
    return status;
}
