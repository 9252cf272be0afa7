// A listening TCP socket on 127.0.0.1 at a free port. Alone, it is a server that takes
// connections and never answers: the kernel completes each connection from the socket's backlog,
// and no one ever reads from it or writes to it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class CLoopbackListener {
public:
    CLoopbackListener() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 16);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~CLoopbackListener() { close(fd); }
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    int Fd() const { return fd; }
    int Port() const { return port; }
    // Sends a client's connections for the host, on any port, here (libcurl's CURLOPT_CONNECT_TO).
    std::string ConnectTo(const std::string& host) const { return host + "::127.0.0.1:" + std::to_string(port); }

private:
    int fd = -1;
    int port = 0;
};
