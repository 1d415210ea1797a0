// What the benchmark drivers share: a private X server, child processes with their resource
// use, the key=value result files the children write, and summary statistics.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/xvfb.h"

namespace bench {

inline double NowSeconds(clockid_t clock = CLOCK_MONOTONIC) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

[[noreturn]] inline void Die(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(2);
}

#ifdef XVFB_PROGRAM
// Xvfb at the size the figures are quoted for; it picks a free display number itself.
class XServer {
public:
    XServer() {
        name_ = StartXvfb(XVFB_PROGRAM, "1366x768x24", &pid_);
        if (name_.empty()) Die("Xvfb did not start");
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
#endif

using Results = std::map<std::string, double>;

inline Results ReadResults(const std::string& path) {
    Results r;
    std::ifstream in(path);
    std::string key;
    double value;
    while (in >> key >> value) r[key] = value;
    return r;
}

inline void WriteResults(const std::string& path, const Results& r) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    for (auto& [k, v] : r) std::fprintf(f, "%s %.9g\n", k.c_str(), v);
    std::fclose(f);
}

struct Run {
    int status = -1;
    double startedAt = 0;   // CLOCK_MONOTONIC just before the fork
    long peakRssKb = 0;
    Results results;
};

// Runs program with args in its own copy of a fresh directory (so nothing it writes lands in
// the build tree), with the given environment additions; its output goes to dir/log.txt.
inline Run RunChild(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/pilvo-bench-XXXXXX";
    if (!mkdtemp(pattern)) Die("mkdtemp failed");
    const fs::path dir = pattern;
    const fs::path copy = dir / fs::path(program).filename();
    fs::copy_file(program, copy);
    const std::string out = (dir / "results.txt").string();
    Run run;
    run.startedAt = NowSeconds();
    pid_t pid = fork();
    if (pid == 0) {
        int log = open((dir / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0), dup2(log, 1), dup2(log, 2);
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        setenv("PILVO_BENCH_OUT", out.c_str(), 1);
        std::vector<char*> argv = {(char*)copy.c_str()};
        for (auto& a : args) argv.push_back((char*)a.c_str());
        argv.push_back(nullptr);
        execv(copy.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    rusage use = {};
    wait4(pid, &raw, 0, &use);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.peakRssKb = use.ru_maxrss;
    run.results = ReadResults(out);
    if (run.status != 0 || run.results.empty()) {
        std::ifstream log(dir / "log.txt");
        std::fprintf(stderr, "bench: %s ended with %d\n%s\n", program.c_str(), run.status,
                     std::string(std::istreambuf_iterator<char>(log), {}).c_str());
        fs::remove_all(dir);
        Die("child failed");
    }
    fs::remove_all(dir);
    return run;
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = (size_t)std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5);
    return v[i];
}

inline double Median(const std::vector<double>& v) { return Percentile(v, 0.5); }

inline int IntArg(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; i++)
        if (argv[i] == name) return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace bench
