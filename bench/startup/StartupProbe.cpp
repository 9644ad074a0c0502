// Starts a program on the X display and reports how long it took until its first
// top-level window was mapped, and its resident memory then and a little later.
//
//   startup_probe [--settle-ms N] [--timeout-ms N] PROGRAM [ARGS...]
//
// Prints one line: "map_ms M cpu_ms C faults F rss_kb R hwm_kb H settled_rss_kb R2 settled_hwm_kb H2".
// The clock starts right before fork. C is the processor time all the program's
// threads had used when the window was mapped, which a busy machine stretches less
// than M; F the minor page faults by then (each costs the kernel a trap, dearly on
// a virtual machine). The window is recognised by its _NET_WM_PID, so nothing else
// on the display can be taken for it. The program is then ended with SIGTERM (SIGKILL
// after ten seconds), so that it can shut down normally.
//
// Plain Xlib, so the probe adds nothing of Qt to what it measures.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct TMemory
{
    long RssKb = -1;
    long HwmKb = -1;
};

TMemory ReadMemory(pid_t pid)
{
    TMemory memory;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            memory.RssKb = std::strtol(line.c_str() + 6, nullptr, 10);
        else if (line.rfind("VmHWM:", 0) == 0)
            memory.HwmKb = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return memory;
}

// Processor time of all threads, from the scheduler's nanosecond counters.
double CpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

// Minor page faults of the whole process so far (the tenth field of /proc/PID/stat).
long MinorFaults(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')'); // the name may hold spaces
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 1));
    std::string skipped;
    for (int field = 3; field < 10; ++field)
        fields >> skipped;
    long faults = -1;
    fields >> faults;
    return faults;
}

long WindowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(
            display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// A window that goes away between its map and our property read must not end the probe.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

void EndChild(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    int settleMs = 1000;
    int timeoutMs = 60000;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        if (std::strcmp(argv[first], "--settle-ms") == 0)
            settleMs = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--timeout-ms") == 0)
            timeoutMs = std::atoi(argv[first + 1]);
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--settle-ms N] [--timeout-ms N] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Without a window manager top-level windows are children of the root window,
    // so their maps arrive here; with one, the frame's map does.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    bool mapped = false;
    Clock::time_point mapTime;
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    while (!mapped && Clock::now() < deadline) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            const Window window = event.xmap.window;
            // With a window manager the mapped window is its frame: look at the child too.
            if (WindowPid(display, window, pidAtom) == child) {
                mapped = true;
            } else {
                Window root = 0;
                Window parent = 0;
                Window* children = nullptr;
                unsigned int count = 0;
                if (XQueryTree(display, window, &root, &parent, &children, &count)) {
                    for (unsigned int i = 0; i < count && !mapped; ++i)
                        mapped = WindowPid(display, children[i], pidAtom) == child;
                    if (children)
                        XFree(children);
                }
            }
            if (mapped)
                mapTime = Clock::now();
        }
        if (mapped)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "startup_probe: %s ended before showing a window\n", argv[first]);
            return 1;
        }
        pollfd fd {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 20);
    }
    if (!mapped) {
        std::fprintf(stderr, "startup_probe: no window of %s within %d ms\n", argv[first], timeoutMs);
        EndChild(child);
        return 1;
    }

    const double cpuMs = CpuMs(child);
    const long faults = MinorFaults(child);
    const TMemory atMap = ReadMemory(child);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const TMemory settled = ReadMemory(child);
    EndChild(child);
    XCloseDisplay(display);

    const double mapMs = std::chrono::duration<double, std::milli>(mapTime - start).count();
    std::printf("map_ms %.1f cpu_ms %.1f faults %ld rss_kb %ld hwm_kb %ld settled_rss_kb %ld settled_hwm_kb %ld\n",
        mapMs, cpuMs, faults, atMap.RssKb, atMap.HwmKb, settled.RssKb, settled.HwmKb);
    return 0;
}
