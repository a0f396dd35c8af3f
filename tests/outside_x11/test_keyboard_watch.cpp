// The keyboard watch on the private display, its record of the grabs held back
// for a while by a display in between, as a busy server or a slow machine holds
// it back.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSet>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/KeyboardGrabs.h"

// Xlib's macros clash with Qt's and gtest's names: its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/XWindows.h"

namespace {

using Clock = std::chrono::steady_clock;

// A display on a TCP port that passes every byte between its clients and the
// private display, but holds back what the server sends while asked to.
class DelayingDisplay {
  public:
    DelayingDisplay() {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        // A port the system picks; the display's number is its distance from 6000.
        if (::bind(listening_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
            ::listen(listening_, 8) != 0 ||
            ::getsockname(listening_, reinterpret_cast<sockaddr*>(&at), &size) != 0 ||
            ntohs(at.sin_port) <= 6000)
            return;
        name_ = "127.0.0.1:" + QByteArray::number(ntohs(at.sin_port) - 6000);
        sockaddr_un server{};
        server.sun_family = AF_UNIX;
        const QByteArray path = "/tmp/.X11-unix/X" + qgetenv("DISPLAY").mid(1);
        std::strncpy(server.sun_path, path.constData(), sizeof server.sun_path - 1);
        thread_ = std::thread([this, server] { Run(server); });
    }
    ~DelayingDisplay() {
        quit_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listening_);
    }
    // For $DISPLAY; empty when there is none.
    const QByteArray& Name() const { return name_; }
    // Returns once nothing more passes from the server.
    void HoldServer(std::chrono::milliseconds span) {
        heldUntil_ = Clock::now() + span;
        for (const int from = turns_; turns_ < from + 2;) std::this_thread::yield();
    }

  private:
    void Run(sockaddr_un server) {
        std::vector<std::pair<int, int>> links;  // client, server
        for (; !quit_; ++turns_) {
            const bool held = Clock::now() < heldUntil_.load();
            std::vector<pollfd> fds{{listening_, POLLIN, 0}};
            for (const auto& [client, x] : links)
                fds.push_back({client, POLLIN, 0}), fds.push_back({x, short(held ? 0 : POLLIN), 0});
            ::poll(fds.data(), fds.size(), 5);
            if (fds[0].revents & POLLIN) {
                const int client = ::accept(listening_, nullptr, nullptr);
                const int x = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (::connect(x, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0)
                    links.emplace_back(client, x);
                else
                    ::close(client), ::close(x);
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                auto& [client, x] = links[(i - 1) / 2];
                if (client < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char bytes[65536];
                const ssize_t size = ::read(fds[i].fd, bytes, sizeof bytes);
                const int to = fds[i].fd == client ? x : client;
                for (ssize_t sent = 0, n = 0; sent < size && n >= 0; sent += n)
                    n = ::write(to, bytes + sent, size_t(size - sent));
                if (size <= 0) ::close(client), ::close(x), client = x = -1;  // one side left
            }
            std::erase_if(links, [](const auto& link) { return link.first < 0; });
        }
        for (const auto& [client, x] : links) ::close(client), ::close(x);
    }

    const int listening_ = ::socket(AF_INET, SOCK_STREAM, 0);
    QByteArray name_;
    std::atomic<bool> quit_{false};
    std::atomic<int> turns_{0};
    std::atomic<Clock::time_point> heldUntil_{Clock::time_point()};
    std::thread thread_;
};

Window ShownWindow(Display* d, long pid) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 40, 40, 0, 0, 0);
    if (pid)
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

// The program lets its grab go and another program grabs at once, just before
// the question, while the record of both still waits on its way: the answer
// waits for the record, or, when it comes later than the watch waits, says the
// holder is unknown. Never the program's, whose grab has gone.
TEST(KeyboardWatch, AnAnswerWaitsForTheRecordOfTheGrabsBeforeIt) {
    DelayingDisplay delaying;
    ASSERT_FALSE(delaying.Name().isEmpty()) << "no TCP port above 6000 for the display";
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", delaying.Name());
    KeyboardWatch watch;  // its record comes through the delaying display
    qputenv("DISPLAY", display);
    ASSERT_TRUE(watch.Watching());
    const x11::XSession x;
    Display* program = XOpenDisplay(nullptr);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_TRUE(x.Open() && program && other);
    const Window programs = ShownWindow(program, getpid()), others = ShownWindow(other, 0);
    const Window hidden = XCreateWindow(x.display(), DefaultRootWindow(x.display()), 0, 0, 1, 1, 0,
                                        CopyFromParent, InputOnly, CopyFromParent, 0, nullptr);
    const QSet<qint64> tree{getpid()};
    const auto grab = [](Display* d, Window w) {
        return XGrabKeyboard(d, w, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    };
    for (const auto& [heldMs, holder] :
         {std::pair{300, KeyboardWatch::Holder::Other}, {1500, KeyboardWatch::Holder::Unknown}}) {
        SCOPED_TRACE(heldMs);
        XUngrabKeyboard(other, CurrentTime);
        XSync(other, False);
        ASSERT_EQ(grab(program, programs), GrabSuccess);
        ASSERT_EQ(watch.HolderNow(x, hidden, tree), KeyboardWatch::Holder::Program);
        delaying.HoldServer(std::chrono::milliseconds(heldMs));
        XUngrabKeyboard(program, CurrentTime);
        XSync(program, False);
        ASSERT_EQ(grab(other, others), GrabSuccess);
        EXPECT_EQ(watch.HolderNow(x, hidden, tree), holder);
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
    }
    XCloseDisplay(other);
    XCloseDisplay(program);
}

}  // namespace
