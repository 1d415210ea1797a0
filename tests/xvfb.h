// A private Xvfb for the programs that need a real window (real-window tests, benchmarks).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <string>

// Starts Xvfb with one screen of the given size ("1366x768x24"). It picks a free display
// number itself, so parallel runs never collide. Returns the display name (":N"), or "" when
// the server did not start within 15 s; *pid is the server's process either way (-1 when
// fork failed).
inline std::string StartXvfb(const char* program, const char* screen, pid_t* pid) {
    int fds[2];
    *pid = -1;
    if (pipe(fds) != 0) return "";
    *pid = fork();
    if (*pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (*pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp(program, program, "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
               "tcp", (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    auto nowMs = [] {
        timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
    };
    std::string number;
    const long long deadline = nowMs() + 15000;
    pollfd p = {fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && nowMs() < deadline) {
        if (poll(&p, 1, 100) <= 0) continue;
        char c[16];
        ssize_t n = read(fds[0], c, sizeof c);
        if (n <= 0) break;
        number.append(c, (size_t)n);
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return "";
    return ":" + number.substr(0, number.find('\n'));
}
