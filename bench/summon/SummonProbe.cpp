// The summon latency: from the start of `rivuka --toggle` to Rivuka's window
// mapped and the active window, against `xdotool windowmap` + `windowactivate` of
// the same window, taking turns on one display in the same run.
//
//   summon_probe RIVUKA WINDOW ROUNDS
//
// WINDOW is the running Rivuka's main window (hidden or shown). Each round hides
// the window, starts one of the two and polls the X server every 0.2 ms until the
// window is viewable and _NET_ACTIVE_WINDOW names it. Prints one line per round
// ("toggle MS" or "xdotool MS") and the medians and their ratio at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t* Connection = nullptr;
xcb_window_t Root = 0;
xcb_atom_t ActiveAtom = 0;

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

bool Viewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply
        = xcb_get_window_attributes_reply(Connection, xcb_get_window_attributes(Connection, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

xcb_window_t ActiveWindow()
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Root, ActiveAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t active = 0;
    if (reply && xcb_get_property_value_length(reply) >= 4)
        active = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return active;
}

pid_t Start(std::vector<std::string> arguments, bool withoutDisplay)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        if (!withoutDisplay || std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    return pid;
}

void Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
}

// Milliseconds until the window is viewable and active; -1 after 10 s.
double AwaitSummoned(xcb_window_t window, Clock::time_point start)
{
    while (Clock::now() - start < std::chrono::seconds(10)) {
        if (Viewable(window) && ActiveWindow() == window)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

void AwaitHidden(xcb_window_t window)
{
    const Clock::time_point start = Clock::now();
    while (Viewable(window) && Clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: summon_probe RIVUKA WINDOW ROUNDS\n");
        return 2;
    }
    const std::string rivuka = argv[1];
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    const int rounds = std::atoi(argv[3]);
    Connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(Connection))
        return 2;
    Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    ActiveAtom = Atom("_NET_ACTIVE_WINDOW");
    const std::string id = std::to_string(window);

    std::vector<double> toggles;
    std::vector<double> xdotools;
    for (int round = 0; round <= rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            // The order alternates, so neither always follows the other.
            const bool toggle = (round + turn) % 2 == 0;
            if (toggle) {
                Wait(Start({rivuka, "--hide"}, true));
                AwaitHidden(window);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const Clock::time_point start = Clock::now();
                const pid_t pid = Start({rivuka, "--toggle"}, true);
                const double ms = AwaitSummoned(window, start);
                Wait(pid);
                if (round > 0) // round 0 warms the caches
                    toggles.push_back(ms);
                std::printf("toggle %.2f\n", ms);
                Wait(Start({rivuka, "--hide"}, true));
                AwaitHidden(window);
            } else {
                // Rivuka hides its window itself; xdotool maps and activates it and
                // unmaps it again, so Rivuka still takes it for hidden.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const Clock::time_point start = Clock::now();
                const pid_t pid = Start({"xdotool", "windowmap", id, "windowactivate", id}, false);
                const double ms = AwaitSummoned(window, start);
                Wait(pid);
                if (round > 0)
                    xdotools.push_back(ms);
                std::printf("xdotool %.2f\n", ms);
                Wait(Start({"xdotool", "windowunmap", "--sync", id}, false));
                AwaitHidden(window);
            }
            std::fflush(stdout);
        }
    }
    const double toggle = Median(toggles);
    const double xdotool = Median(xdotools);
    std::printf("median toggle %.2f ms, xdotool %.2f ms, ratio %.2f\n", toggle, xdotool, toggle / xdotool);
    xcb_disconnect(Connection);
    return 0;
}
