// A second X client for the door tests: it reads what the client under test
// hands the window system, as any other program on the display could.
//
//   x11peer read SELECTION...
//       converts each selection named (CLIPBOARD, PRIMARY) to UTF8_STRING and
//       prints one line for each: "text <hex of the UTF-8 bytes>", or "none"
//       when no one owns it or its owner refuses.
//   x11peer all SELECTION
//       converts the selection to every target its owner lists and prints
//       "offered <target> <hex of the bytes>" for each, then "end".
//   x11peer serve
//       reads one line at a time from its input, each naming selections as
//       "read" does, and prints their lines as "read" does; it ends at the
//       end of its input.
//   x11peer target X Y WIDTH HEIGHT [at-drop | when-told]
//       maps a drop target there (XDND version 5) and prints "ready". On the
//       first position message of a drag it reads every type the drag offers
//       ("offered <type> <hex>" each) and the dragged text, as a drop target
//       may before any drop ("during ..."), and at the drop it reads it
//       again with the drop's time stamp ("drop ..."); it accepts the drop as
//       a copy, so that the source keeps its text. With at-drop it reads
//       nothing before the drop, as most programs do, and says "during
//       unread". With when-told it reads nothing before the drop either,
//       and at the drop says "dropped" and waits for a line on its input
//       before it reads, as a program busy with something else reads late.
//       A drag that leaves or is cancelled prints "leave". It ends at the
//       drop or the leave.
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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// The selection converted to `target` for `window`: its bytes, or nothing
// when no one owns it or its owner refuses.
bool convertTo(Display *display, Window window, Atom selection, Atom target, Time time, std::string &bytes)
{
    const Atom property = atom(display, "X11PEER_DATA");
    XDeleteProperty(display, window, property);
    XConvertSelection(display, selection, target, property, window, time);
    XFlush(display);
    XEvent event;
    if (!waitFor(display, event, [&](const XEvent &e) {
            return e.type == SelectionNotify && e.xselection.requestor == window &&
                   e.xselection.selection == selection;
        }))
        return false;
    if (event.xselection.property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr)
        return false;
    // Xlib hands out 32-bit items as longs.
    const unsigned long itemSize = format == 32 ? sizeof(long) : static_cast<unsigned long>(format / 8);
    bytes.assign(reinterpret_cast<const char *>(data), count * itemSize);
    XFree(data);
    return true;
}

// The selection converted to UTF8_STRING for `window`, as "text <hex>" or
// "none".
std::string convert(Display *display, Window window, Atom selection, Time time)
{
    std::string bytes;
    if (!convertTo(display, window, selection, atom(display, "UTF8_STRING"), time, bytes))
        return "none";
    return "text " + hex(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

// Prints "offered <type> <hex>" for each type the selection converts to.
void sayOffered(Display *display, Window window, Atom selection, const std::vector<Atom> &types, Time time)
{
    for (const Atom type : types) {
        std::string bytes;
        if (!convertTo(display, window, selection, type, time, bytes))
            continue;
        char *name = XGetAtomName(display, type);
        say(std::string("offered ") + name + " " +
            hex(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()));
        XFree(name);
    }
}

// The atoms of a property of ATOM type, none when it is not there.
std::vector<Atom> atomsOf(const std::string &bytes)
{
    std::vector<Atom> atoms(bytes.size() / sizeof(Atom));
    std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(Atom));
    return atoms;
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

int all(Display *display, const char *name)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = atom(display, name);
    std::string listed;
    std::vector<Atom> types;
    if (convertTo(display, window, selection, atom(display, "TARGETS"), CurrentTime, listed))
        for (const Atom type : atomsOf(listed))
            if (type != atom(display, "TARGETS") && type != atom(display, "MULTIPLE") &&
                type != atom(display, "TIMESTAMP") && type != atom(display, "SAVE_TARGETS"))
                types.push_back(type);
    sayOffered(display, window, selection, types, CurrentTime);
    say("end");
    return 0;
}

int serve(Display *display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
        std::istringstream names(buffer);
        std::string name;
        while (names >> name)
            say(convert(display, window, atom(display, name.c_str()), CurrentTime));
    }
    return 0;
}

// The types a drag offers: in its enter message, or in the source's type
// list when it offers more than three.
std::vector<Atom> offeredTypes(Display *display, const XClientMessageEvent &enter)
{
    std::vector<Atom> types;
    if ((enter.data.l[1] & 1) != 0) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, static_cast<Window>(enter.data.l[0]), atom(display, "XdndTypeList"),
                               0, 1 << 16, False, XA_ATOM, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            const auto *listed = reinterpret_cast<const Atom *>(data);
            types.assign(listed, listed + count);
            XFree(data);
        }
    } else {
        for (int i = 2; i < 5; ++i)
            if (enter.data.l[i] != None)
                types.push_back(static_cast<Atom>(enter.data.l[i]));
    }
    return types;
}

// When a drop target reads what is dragged.
enum class Reads
{
    OnTheWay,
    AtTheDrop,
    WhenTold,
};

int target(Display *display, int x, int y, int width, int height, Reads reads)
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

    const Atom enter = atom(display, "XdndEnter");
    const Atom position = atom(display, "XdndPosition");
    const Atom drop = atom(display, "XdndDrop");
    const Atom leave = atom(display, "XdndLeave");
    const Atom copy = atom(display, "XdndActionCopy");
    const Atom selection = atom(display, "XdndSelection");
    bool readDuring = false;
    std::vector<Atom> types;
    for (;;) {
        XEvent event;
        if (!waitFor(display, event, [](const XEvent &e) { return e.type == ClientMessage; })) {
            say("timeout");
            return 1;
        }
        const XClientMessageEvent &message = event.xclient;
        const auto source = static_cast<Window>(message.data.l[0]);
        if (message.message_type == enter) {
            types = offeredTypes(display, message);
        } else if (message.message_type == position) {
            if (!readDuring) {
                readDuring = true;
                if (reads != Reads::OnTheWay) {
                    say("during unread");
                } else {
                    sayOffered(display, window, selection, types, static_cast<Time>(message.data.l[3]));
                    say("during " +
                        convert(display, window, selection, static_cast<Time>(message.data.l[3])));
                }
            }
            const long status[5] = {static_cast<long>(window), 1, 0, 0, static_cast<long>(copy)};
            sendClientMessage(display, source, atom(display, "XdndStatus"), status);
        } else if (message.message_type == drop) {
            if (reads == Reads::WhenTold) {
                say("dropped");
                char line[64];
                if (std::fgets(line, sizeof line, stdin) == nullptr)
                    return 1;
            }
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

// The reading a target's last argument names; none for an unknown one.
std::optional<Reads> readsOf(const char *argument)
{
    if (argument == nullptr)
        return Reads::OnTheWay;
    if (std::strcmp(argument, "at-drop") == 0)
        return Reads::AtTheDrop;
    if (std::strcmp(argument, "when-told") == 0)
        return Reads::WhenTold;
    return std::nullopt;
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
    else if (argc == 3 && std::strcmp(argv[1], "all") == 0)
        status = all(display, argv[2]);
    else if (argc == 2 && std::strcmp(argv[1], "serve") == 0)
        status = serve(display);
    else if ((argc == 6 || argc == 7) && std::strcmp(argv[1], "target") == 0) {
        if (const std::optional<Reads> reads = readsOf(argc == 7 ? argv[6] : nullptr))
            status = target(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5]), *reads);
    }
    XCloseDisplay(display);
    return status;
}
