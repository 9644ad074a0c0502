// Servers on 127.0.0.1 for the web tests; nothing here reaches any other host.
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A proxy from the environment would take the requests off this machine.
inline void ClearProxyEnvironment()
{
    for (const char* name :
        {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        unsetenv(name);
}

// cpp-httplib on a free port of 127.0.0.1, serving on its own thread. Add the
// routes to Server, then call Start.
class TLocalHttpServer
{
public:
    TLocalHttpServer()
        : Owned(std::make_unique<httplib::Server>())
        , Server(*Owned)
    {
    }
    // HTTPS with the given certificate and key files.
    TLocalHttpServer(const std::string& certFile, const std::string& keyFile)
        : Owned(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()))
        , Server(*Owned)
    {
    }
    ~TLocalHttpServer()
    {
        if (!Thread.joinable())
            return;
        while (!Server.is_running())
            std::this_thread::yield();
        Server.stop();
        Thread.join();
    }

    void Start()
    {
        // The socket listens from here on, so requests may come before the thread runs.
        Port = Server.bind_to_any_port("127.0.0.1");
        Thread = std::thread([this] { Server.listen_after_bind(); });
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(Port) + path;
    }

private:
    std::unique_ptr<httplib::Server> Owned;

public:
    httplib::Server& Server;
    int Port = -1;

private:
    std::thread Thread;
};

// A bare TCP listener on 127.0.0.1. Without a reply it never accepts: the kernel
// completes the handshake and the client waits for an answer that never comes.
// With a reply it accepts one connection, reads the request, writes the reply
// bytes as they stand, then closes the connection, or keeps it open and silent
// until destruction when holdOpen is set.
class TRawServer
{
public:
    explicit TRawServer(int backlog = 4)
    {
        Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        listen(Socket, backlog);
    }
    ~TRawServer()
    {
        Release = true;
        if (Thread.joinable())
            Thread.join();
        for (int fd : Queued)
            close(fd);
        close(Socket);
    }

    // Fills the accept queue of a listener made with backlog 0: the kernel then
    // drops further connection requests, and a client's connect never completes.
    void FillQueue()
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(Port));
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        Queued.push_back(fd);
        // For a listener, tcpi_unacked is the length of its accept queue.
        for (int i = 0; i < 500; ++i) {
            tcp_info info {};
            socklen_t length = sizeof info;
            if (getsockopt(Socket, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_unacked >= 1)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void ReplyOnce(std::string reply, bool holdOpen)
    {
        Thread = std::thread([this, reply = std::move(reply), holdOpen] {
            const int client = accept(Socket, nullptr, nullptr);
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            while (holdOpen && !Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            close(client);
        });
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(Port) + path;
    }

    int Socket = -1;
    int Port = -1;

private:
    std::vector<int> Queued;
    std::atomic<bool> Release {false};
    std::thread Thread;
};

// A port of 127.0.0.1 that nothing listens on.
inline int ClosedPort()
{
    TRawServer probe;
    return probe.Port; // closed again when probe goes
}
