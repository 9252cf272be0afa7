// A tiny HTTP/1.0 server on 127.0.0.1 for tests: answers GET requests from a table of canned
// responses, one connection at a time, and records the request targets it saw.
#pragma once

#include "tests/LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// All answers come from one thread, one connection at a time. Route and Requests take the mutex,
// so routes can change while that thread runs, and a hanging route's socket is set aside so later
// connections are still served.
class CLoopbackHttpServer {
public:
    struct SResponse {
        // The defaults give a 200 with an empty body and an announced length that is answered at
        // once.
        SResponse(int status = 200, std::string body = "", std::string extraHeaders = "", bool hang = false,
                  bool sendLength = true)
            : status(status),
              body(std::move(body)),
              extraHeaders(std::move(extraHeaders)),
              hang(hang),
              sendLength(sendLength) {}
        int status;
        std::string body;
        std::string extraHeaders;  // each ending in "\r\n"
        bool hang;                 // never answer (for time-outs)
        bool sendLength;           // false: no Content-Length, the body ends with the connection
    };

    // The stop pipe must exist before the thread starts, since Serve polls its read end straight
    // away.
    CLoopbackHttpServer() {
        [[maybe_unused]] const int piped = pipe(stopPipe);
        thread = std::thread([this] { Serve(); });
    }

    ~CLoopbackHttpServer() {
        // The stop byte wakes the poll in Serve. Hung connections are closed only after join, so
        // until then their clients see neither an answer nor a close.
        [[maybe_unused]] auto written = write(stopPipe[1], "x", 1);
        thread.join();
        for (int fd : hung) close(fd);
        close(stopPipe[0]);
        close(stopPipe[1]);
    }

    void Route(const std::string& target, SResponse response) {
        std::lock_guard<std::mutex> hold(mutex);
        routes[target] = std::move(response);
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(listener.Port()); }

    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> hold(mutex);
        return requests;
    }

private:
    void Serve() {
        for (;;) {
            pollfd entries[2] = {{listener.Fd(), POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            // Waits with no time-out. Because the stop pipe is checked first, a connection pending
            // at shutdown is never accepted.
            poll(entries, 2, -1);
            if (entries[1].revents) return;
            const int connection = accept4(listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) Answer(connection);
        }
    }

    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        // Reads only up to the blank line that ends the headers, or until the peer closes or a
        // read fails; any request body is left unread.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // For "GET /moved HTTP/1.0" the first space is at 3, so start is 4 and the next space at
        // 10 gives "/moved". With no space, npos + 1 wraps to 0 and the target becomes the whole
        // request.
        const std::size_t start = request.find(' ') + 1;
        const std::string target = request.substr(start, request.find(' ', start) - start);
        // Targets without a route get a 404 with a short body.
        SResponse response{404, "not here", "", false, true};
        {
            std::lock_guard<std::mutex> hold(mutex);
            requests.push_back(target);
            if (auto found = routes.find(target); found != routes.end()) response = found->second;
        }
        // The socket stays open and unanswered until the destructor closes it.
        if (response.hang) {
            hung.push_back(connection);
            return;
        }
        // Without Content-Length, the client can find the body's end only when the connection
        // closes.
        const std::string length =
            response.sendLength ? "Content-Length: " + std::to_string(response.body.size()) + "\r\n" : "";
        const std::string text = "HTTP/1.0 " + std::to_string(response.status) + " Canned\r\n" + length +
                                 response.extraHeaders + "Connection: close\r\n\r\n" + response.body;
        std::size_t done = 0;
        while (done < text.size()) {
            // MSG_NOSIGNAL stops a client that has hung up from raising SIGPIPE in the test
            // process. A failed or zero send drops the rest of the answer.
            const ssize_t sent = send(connection, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (sent <= 0) break;
            done += static_cast<std::size_t>(sent);
        }
        close(connection);
    }

    CLoopbackListener listener;
    int stopPipe[2] = {-1, -1};
    std::thread thread;
    std::mutex mutex;
    // routes and requests are shared with the test thread under mutex. hung is used only by the
    // serving thread, and by the destructor after join.
    std::map<std::string, SResponse> routes;
    std::vector<std::string> requests;
    std::vector<int> hung;
};
