// Finds a way through a level by playing the real game headless, and records it as a route.
//
// Depth-first search over short input chunks, with fork() as the snapshot: a node (a process
// holding the game at some frame) forks one child per chunk; each child plays its chunk, reports
// how far it got and waits. The node wakes the best survivor, which becomes the next node; when
// that whole subtree fails, the node forks the next best chunk afresh. A node that runs out of
// chunks, or stops making headway, fails back to its parent, naming a scroll to back up behind:
// every node at or past it passes the failure on. Ancestors far behind the front are
// let go, so memory stays bounded and backing up is limited to the last few thousand frames.
//
//   route_finder --level 1 --out tests/routes/level1.route [--finish 1828] [--jobs 4]
//                [--resume FILE] [--verbose]
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/player.h"
#include "game/ship.h"
#include "tests/unit/route_play.h"

namespace fs = std::filesystem;

namespace {

// ---- Search settings -------------------------------------------------------------------------
int verbose = 0;
int jobs = 4;                  // chunks played at once
const int STALL_STEPS = 8;     // steps without a new furthest scroll before a node gives up
const int BACK_UP = 48;        // pixels a failed node sends the search back behind it
const int KEEP_DEPTH = 300;    // ancestors kept for backing up
const int RELEASE_EVERY = 25;

// ---- State of the path this process stands on ------------------------------------------------
Route route;
std::string outPath;
std::string resumePath;
std::vector<int> pathKeys;     // every frame's keys so far
std::vector<int> pathColumns;  // the player's column after every frame
RouteProgress progress;
int depth = 0;
int bestScroll = 0;
int stall = 0;
int reachedFinish = 0;
int upFd = -1;    // messages to the parent node
int doneFd = -1;  // the final word to the supervisor
std::string filesDir;
std::chrono::steady_clock::time_point startTime;
int lastReportColumn = -1000;
std::vector<int> childFds;  // this node's ends of its children's pipes: a new child closes them

double Elapsed() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
}

void WriteLine(int fd, const std::string& line) {
    if (fd < 0) return;
    std::string text = line + "\n";
    (void)!write(fd, text.data(), text.size());
}

// Each process gets its own copy of the program directory: the rune and best-score files a
// tried chunk writes must not leak into its siblings.
void IsolateFiles() {
    char pattern[] = "/tmp/route_finder_XXXXXX";
    if (!mkdtemp(pattern)) {
        perror("mkdtemp");
        _exit(2);
    }
    std::string fresh = pattern;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path()))
        if (e.is_regular_file()) fs::copy_file(e.path(), fresh / e.path().filename());
    if (chdir(fresh.c_str()) != 0) _exit(2);
    applicationDirectory = fresh;
    filesDir = fresh;
}

[[noreturn]] void Leave(int status) {
    if (!filesDir.empty()) {
        std::error_code ignored;
        fs::remove_all(filesDir, ignored);
    }
    _exit(status);
}

struct Chunk {
    const char* name;
    std::vector<int> keys;
};

std::vector<int> Repeat(int keys, int frames) { return std::vector<int>(frames, keys); }
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A jump lasts 650 ms; its chunk runs until the feet are down again.
const int JUMP_FRAMES = 43;

std::vector<Chunk> Chunks() {
    std::vector<Chunk> c;
    if (flightMode && landing) {
        c.push_back({"glide", Repeat(0, 12)});
    } else if (flightMode) {
        c.push_back({"fly", Repeat(0, 8)});
        c.push_back({"fly up", Repeat(ROUTE_UP, 8)});
        c.push_back({"fly down", Repeat(ROUTE_DOWN, 8)});
        c.push_back({"fly ahead", Repeat(ROUTE_RIGHT, 8)});
        c.push_back({"fly back", Repeat(ROUTE_LEFT, 8)});
        c.push_back({"fly up ahead", Repeat(ROUTE_UP | ROUTE_RIGHT, 8)});
        c.push_back({"fly down ahead", Repeat(ROUTE_DOWN | ROUTE_RIGHT, 8)});
        c.push_back({"fly up back", Repeat(ROUTE_UP | ROUTE_LEFT, 8)});
        c.push_back({"fly down back", Repeat(ROUTE_DOWN | ROUTE_LEFT, 8)});
    } else {
        c.push_back({"walk", Repeat(ROUTE_RIGHT, 8)});
        c.push_back({"jump", Then(Repeat(ROUTE_RIGHT | ROUTE_JUMP, 1), Repeat(ROUTE_RIGHT, JUMP_FRAMES - 1))});
        c.push_back({"step", Repeat(ROUTE_RIGHT, 3)});
        c.push_back({"walk far", Repeat(ROUTE_RIGHT, 24)});
        c.push_back({"wait", Repeat(0, 10)});
        c.push_back({"pause", Repeat(0, 3)});
        c.push_back({"wait long", Repeat(0, 40)});
        c.push_back({"jump up", Then(Then(Repeat(0, 4), Repeat(ROUTE_JUMP, 1)), Repeat(0, JUMP_FRAMES - 1))});
        c.push_back({"back", Repeat(ROUTE_LEFT, 10)});
        c.push_back({"step back", Repeat(ROUTE_LEFT, 3)});
        c.push_back({"jump back", Then(Repeat(ROUTE_LEFT | ROUTE_JUMP, 1), Repeat(ROUTE_LEFT, JUMP_FRAMES - 1))});
        if (powerLevel > 0) c.push_back({"crouch", Repeat(ROUTE_DOWN, 12)});
    }
    return c;
}

// Plays a chunk; stops early at the finish. Returns 0 when the player died or is falling.
int PlayChunk(const Chunk& chunk) {
    for (int keys : chunk.keys) {
        PlayRouteFrame(keys, progress);
        pathKeys.push_back(keys);
        pathColumns.push_back(PlayerColumn());
        if (dying || falling) return 0;
        if (RouteFinished(route)) {
            reachedFinish = 1;
            break;
        }
    }
    return 1;
}

// How good the spot after a chunk is: distance first, then the power form and the lives.
long ChunkValue() { return (long)scrollX + 160L * powerLevel + 400L * lives + (reachedFinish ? 1000000L : 0); }

struct Child {
    pid_t pid = -1;
    int fromChild = -1;  // its reports and, once woken, its messages
    int toChild = -1;    // closing it without a word sends it away
    FILE* in = nullptr;
    int alive = 0;
    long value = 0;
    size_t chunk = 0;
};

[[noreturn]] void RunNode();

// Forks a child that plays one chunk, reports, and waits to be woken or sent away.
Child SpawnChunk(const std::vector<Chunk>& chunks, size_t index) {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) {
        perror("pipe");
        _exit(2);
    }
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        _exit(2);
    }
    if (pid == 0) {
        close(up[0]);
        close(down[1]);
        if (upFd >= 0) close(upFd);
        for (int fd : childFds) close(fd);
        childFds.clear();
        filesDir.clear();
        IsolateFiles();
        int alive = PlayChunk(chunks[index]);
        WriteLine(up[1], "E " + std::to_string(alive) + " " + std::to_string(ChunkValue()));
        char word = 0;
        if (!alive || read(down[0], &word, 1) != 1 || word != 'G') Leave(0);
        close(down[0]);
        upFd = up[1];
        depth++;
        int furthest = std::max(bestScroll, scrollX);
        stall = furthest > bestScroll ? 0 : stall + 1;
        bestScroll = furthest;
        RunNode();
    }
    close(up[1]);
    close(down[0]);
    childFds.push_back(up[0]);
    childFds.push_back(down[1]);
    Child c;
    c.pid = pid;
    c.fromChild = up[0];
    c.toChild = down[1];
    c.in = fdopen(up[0], "r");
    c.chunk = index;
    return c;
}

void Forget(int fd) { childFds.erase(std::remove(childFds.begin(), childFds.end(), fd), childFds.end()); }

void SendAway(Child& c) {
    Forget(c.toChild);
    Forget(c.fromChild);
    if (c.toChild >= 0) close(c.toChild);
    c.toChild = -1;
    if (c.in) fclose(c.in);
    c.in = nullptr;
    if (c.pid > 0) waitpid(c.pid, nullptr, 0);
    c.pid = -1;
}

int ReadReport(Child& c) {
    char line[256];
    if (!fgets(line, sizeof line, c.in)) return 0;
    int alive = 0;
    long value = 0;
    if (sscanf(line, "E %d %ld", &alive, &value) != 2) return 0;
    c.alive = alive;
    c.value = value;
    return 1;
}

Route PathRoute() {
    Route found = route;
    found.runs.clear();
    for (size_t i = 0; i < pathKeys.size(); i++) AppendRouteFrame(found.runs, pathKeys[i], pathColumns[i]);
    found.frames = (int)pathKeys.size();
    found.lives = lives;
    found.score = score;
    found.deaths = progress.deaths;
    return found;
}

[[noreturn]] void Succeed() {
    Route found = PathRoute();
    if (!WriteRoute(outPath, found)) {
        fprintf(stderr, "cannot write %s\n", outPath.c_str());
        WriteLine(doneFd, "FAIL");
        Leave(1);
    }
    std::error_code ignored;
    fs::remove(outPath + ".partial", ignored);
    WriteLine(doneFd, "OK");
    WriteLine(upFd, "OK");
    Leave(0);
}

// Backing up skips every node at or past this scroll, so a dead end is left in one jump
// rather than by trying every small variation just before it.
[[noreturn]] void Fail(int backTo) {
    std::string text = "FAIL " + std::to_string(backTo) + "\n";
    if (upFd < 0 || write(upFd, text.data(), text.size()) < 0) WriteLine(doneFd, "FAIL");  // nothing left to back up to
    Leave(0);
}

void Report() {
    int column = PlayerColumn();
    if (column < lastReportColumn + 50 && !reachedFinish) return;
    lastReportColumn = column;
    // The way so far, to go on from with --resume when the search is stopped.
    WriteRoute(outPath + ".partial", PathRoute());
    fprintf(stderr, "column %5d  frame %6zu  deaths %d  lives %d  score %6d  depth %5d  %s  %.0f s\n", column,
            pathKeys.size(), progress.deaths, lives, score, depth, flightMode ? "flying" : "on foot", Elapsed());
}

// Passes a child's messages upward until it finishes; returns 1 when it succeeded, else 0
// with the scroll it asks to back up behind.
int FollowChild(Child& c, int& backTo) {
    char line[256];
    int result = 0;
    backTo = scrollX + 1;
    while (fgets(line, sizeof line, c.in)) {
        if (line[0] == 'R') {
            int keepFrom = atoi(line + 2);
            WriteLine(upFd, std::string("R ") + std::to_string(keepFrom));
            if (depth <= keepFrom) Leave(0);
        } else if (!strncmp(line, "OK", 2)) {
            result = 1;
            break;
        } else {
            if (!strncmp(line, "FAIL", 4)) backTo = atoi(line + 5);
            break;
        }
    }
    SendAway(c);
    return result;
}

[[noreturn]] void RunNode() {
    Report();
    if (reachedFinish) Succeed();
    if (depth % RELEASE_EVERY == 0 && depth > KEEP_DEPTH) WriteLine(upFd, "R " + std::to_string(depth - KEEP_DEPTH));
    if (stall > STALL_STEPS) Fail(scrollX - BACK_UP);

    std::vector<Chunk> chunks = Chunks();
    std::vector<Child> children;
    for (size_t first = 0; first < chunks.size(); first += jobs) {
        std::vector<Child> batch;
        for (size_t i = first; i < chunks.size() && i < first + jobs; i++) batch.push_back(SpawnChunk(chunks, i));
        for (Child& c : batch) {
            if (!ReadReport(c)) c.alive = 0;
            if (!c.alive)
                SendAway(c);
            else
                children.push_back(c);
        }
    }
    if (verbose) {
        fprintf(stderr, "node depth %d frame %zu scroll %d playerY %.1f stall %d:", depth, pathKeys.size(), scrollX,
                playerY, stall);
        for (const Child& c : children) fprintf(stderr, " [%s %ld]", chunks[c.chunk].name, c.value);
        fprintf(stderr, "\n");
    }
    // Best first; equal values keep the order of the chunk list.
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.value > b.value; });
    // Best first; a node that made no headway gets one try, its parent has the real choices.
    size_t triesHere = std::min<size_t>(children.size(), stall == 0 ? 3 : 1);
    for (size_t k = 0; k < triesHere; k++) {
        Child c = children[k];
        if (k == 0) {
            for (Child& other : children)
                if (other.pid != c.pid) SendAway(other);
        } else {
            c = SpawnChunk(chunks, c.chunk);  // played afresh: the first report was sent away
            if (!ReadReport(c) || !c.alive) {
                SendAway(c);
                continue;
            }
        }
        char go = 'G';
        (void)!write(c.toChild, &go, 1);
        int backTo = 0;
        if (FollowChild(c, backTo)) {
            WriteLine(upFd, "OK");
            Leave(0);
        }
        if (scrollX >= backTo) Fail(backTo);
    }
    Fail(scrollX - BACK_UP);
}

// Plays a recorded beginning before the search goes on from its end.
void PlayResumeRoute() {
    Route start;
    std::string error;
    if (!ReadRoute(resumePath, start, error) || start.level != route.level) {
        fprintf(stderr, "cannot resume from %s %s\n", resumePath.c_str(), error.c_str());
        _exit(2);
    }
    for (const RouteRun& run : start.runs)
        for (int f = 0; f < run.frames; f++) {
            PlayRouteFrame(run.keys, progress);
            pathKeys.push_back(run.keys);
            pathColumns.push_back(PlayerColumn());
        }
    bestScroll = scrollX;
    fprintf(stderr, "resumed at frame %zu, column %d\n", pathKeys.size(), PlayerColumn());
}

int Usage() {
    fprintf(stderr, "usage: route_finder --level 1|2 --out FILE [--finish COLUMN] [--jobs N] [--resume FILE] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    route.level = 1;
    route.finishColumn = -1;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) route.level = atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc) outPath = argv[++i];
        else if (a == "--finish" && i + 1 < argc) route.finishColumn = atoi(argv[++i]);
        else if (a == "--verbose") verbose = 1;
        else if (a == "--resume" && i + 1 < argc) resumePath = argv[++i];
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, atoi(argv[++i]));
        else return Usage();
    }
    if (outPath.empty() || (route.level != 1 && route.level != 2)) return Usage();
    // The last columns before level 1's closing wall; level 2's last tile column.
    if (route.finishColumn < 0) route.finishColumn = route.level == 1 ? 1828 : 48;
    outPath = fs::absolute(outPath).string();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    signal(SIGPIPE, SIG_IGN);
    startTime = std::chrono::steady_clock::now();

    HeadlessTempDir home;
    StartRoute(route);
    fprintf(stderr, "level %d, finish column %d, seed %u, %d ms a frame\n", route.level, route.finishColumn,
            route.seed, route.step);

    // Orphaned nodes (their ancestors let go) come back to this process, which reaps them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int done[2];
    if (pipe(done) != 0) return 2;
    fflush(stderr);
    pid_t root = fork();
    if (root == 0) {
        close(done[0]);
        doneFd = done[1];
        IsolateFiles();
        if (!resumePath.empty()) PlayResumeRoute();
        RunNode();
    }
    close(done[1]);
    signal(SIGCHLD, SIG_IGN);
    FILE* word = fdopen(done[0], "r");
    char line[64] = "";
    if (!fgets(line, sizeof line, word) || strncmp(line, "OK", 2) != 0) {
        fprintf(stderr, "no route found after %.0f s\n", Elapsed());
        return 1;
    }
    double searchSeconds = Elapsed();

    // Check the recorded route from this untouched start.
    Route found;
    std::string error;
    if (!ReadRoute(outPath, found, error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    RouteProgress replay;
    int finished = 0;
    for (const RouteRun& run : found.runs)
        for (int f = 0; f < run.frames && !finished; f++) {
            PlayRouteFrame(run.keys, replay);
            finished = RouteFinished(found);
        }
    printf("route %s: level %d, %d frames (%.1f s of play), deaths %d, lives %d, score %d; found in %.0f s\n",
           outPath.c_str(), found.level, found.frames, found.frames * found.step / 1000.0, found.deaths, found.lives,
           found.score, searchSeconds);
    if (!finished || replay.frames != found.frames || lives != found.lives || score != found.score) {
        printf("but the replay from the start does not match: finished %d, frames %d, lives %d, score %d\n", finished,
               replay.frames, lives, score);
        return 1;
    }
    printf("replayed from the start: it finishes\n");
    return 0;
}
