// Runs the real program in a window of its own X server and checks it from outside, as a user
// and a window manager would see it: the window, its pixels, the close button, the exit status
// and what the program writes.
//
//   realwindow_test startup <program> <screenshot dir>
//   realwindow_test editor <program> <screenshot dir>
//   realwindow_test missing-asset <program> <expected last line of stderr>
//   realwindow_test self-check <program> -
//
// Each case is a list of steps over one Session; a new check is a new step (or a new row of a
// pixel table), a new case a new entry in CASES.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/xvfb.h"

namespace fs = std::filesystem;

namespace {

const char* const WINDOW_TITLE = "Treska Pilvo morvel 373";
constexpr int WINDOW_WIDTH = 1366;
constexpr int WINDOW_HEIGHT = 768;

struct Failure {
    std::string what;
};

[[noreturn]] void Fail(const std::string& what) { throw Failure{what}; }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- X server --------------------------------------------------------------------------------

// A private Xvfb; it picks a free display number itself, so parallel runs never collide.
class XServer {
public:
    void Start() {
        name_ = StartXvfb(XVFB_PROGRAM, "1600x900x24", &pid_);
        if (pid_ < 0) Fail("fork failed");
        if (name_.empty()) Fail("Xvfb did not start");
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) Fail("cannot connect to Xvfb on " + name_);
    }

    ~XServer() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    const std::string& Name() const { return name_; }
    Display* Connection() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// ---- The program under test ------------------------------------------------------------------

// Runs a copy of the program alone in a fresh directory, so no loose file next to the build
// output is picked up; its output goes to files beside that directory.
class GameProcess {
public:
    // audioDriver: SDL's name; one that can't open stands for a machine without a sound card.
    void Start(const fs::path& program, const std::string& display, const std::string& audioDriver) {
        char pattern[] = "/tmp/pilvo-realwindow-XXXXXX";
        if (!mkdtemp(pattern)) Fail("mkdtemp failed");
        root_ = pattern;
        fs::path gameDir = root_ / "game";
        fs::create_directory(gameDir);
        copy_ = gameDir / program.filename();
        fs::copy_file(program, copy_);
        fs::permissions(copy_, fs::perms::owner_all, fs::perm_options::add);
        audioDriver_ = audioDriver;
        Launch(display);
    }

    // The same copy again, in the same directory, once the previous run has ended.
    void Restart(const std::string& display) {
        if (!exited_) Fail("restart while the program still runs");
        exited_ = false;
        Launch(display);
    }

    void Launch(const std::string& display) {
        const fs::path copy = copy_;
        pid_ = fork();
        if (pid_ < 0) Fail("fork failed");
        if (pid_ == 0) {
            int out = open((root_ / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open((root_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
            dup2(out, 1);
            dup2(err, 2);
            if (chdir("/") != 0) _exit(126);  // the program must find its own directory
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_AUDIODRIVER", audioDriver_.c_str(), 1);
            execl(copy.c_str(), copy.c_str(), (char*)nullptr);
            _exit(127);
        }
    }

    ~GameProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (!root_.empty() && !keepFiles_) fs::remove_all(root_);
    }

    // True when the process ended within the time; *status is its exit status (or 128 + signal).
    bool WaitExit(int timeoutMs, int* status) {
        if (exited_) {
            *status = status_;
            return true;
        }
        const int64_t deadline = NowMs() + timeoutMs;
        do {
            int raw;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                exited_ = true;
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                *status = status_;
                return true;
            }
            SleepMs(20);
        } while (NowMs() < deadline);
        return false;
    }

    std::string Stdout() const { return ReadWholeFile(root_ / "stdout.txt"); }
    std::string Stderr() const { return ReadWholeFile(root_ / "stderr.txt"); }
    const fs::path& Root() const { return root_; }
    fs::path Directory() const { return root_ / "game"; }
    void KeepFiles() { keepFiles_ = true; }

private:
    std::string audioDriver_;
    fs::path root_;
    fs::path copy_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
    bool keepFiles_ = false;
};

// ---- Windows and pixels ----------------------------------------------------------------------

std::string WindowTitle(Display* d, Window w) {
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign((const char*)data, count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// A window the program makes and destroys while starting (a probe) can vanish between the
// listing of its parent and our query of it: that error means "not this one", not a failure.
int IgnoreVanishedWindow(Display*, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
    char text[256];
    XGetErrorText(e->display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
    std::exit(1);
}

Window FindViewableWindowIn(Display* d, Window under, const std::string& title) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; i++) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            WindowTitle(d, children[i]) == title)
            found = children[i];
        else
            found = FindViewableWindowIn(d, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

Window FindViewableWindow(Display* d, Window under, const std::string& title) {
    XSync(d, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreVanishedWindow);
    Window found = FindViewableWindowIn(d, under, title);
    XSync(d, False);  // errors of this search arrive while the handler is still ours
    XSetErrorHandler(previous);
    return found;
}

struct Rgb {
    int r, g, b;
};

// A grab of a window's contents.
class Screenshot {
public:
    Screenshot(Display* d, Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a)) Fail("window vanished before the grab");
        image_ = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image_) Fail("XGetImage failed");
    }
    ~Screenshot() { XDestroyImage(image_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    int Width() const { return image_->width; }
    int Height() const { return image_->height; }

    Rgb At(int x, int y) const {
        unsigned long p = XGetPixel(image_, x, y);
        return {Channel(p, image_->red_mask), Channel(p, image_->green_mask),
                Channel(p, image_->blue_mask)};
    }

    // For a human to look at after the run.
    void SavePng(const fs::path& path) const {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 24, SDL_PIXELFORMAT_RGB24);
        if (!s) return;
        for (int y = 0; y < Height(); y++) {
            uint8_t* row = (uint8_t*)s->pixels + (size_t)y * s->pitch;
            for (int x = 0; x < Width(); x++) {
                Rgb c = At(x, y);
                row[x * 3] = (uint8_t)c.r;
                row[x * 3 + 1] = (uint8_t)c.g;
                row[x * 3 + 2] = (uint8_t)c.b;
            }
        }
        fs::create_directories(path.parent_path());
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }

private:
    static int Channel(unsigned long pixel, unsigned long mask) {
        if (!mask) return 0;
        int shift = __builtin_ctzl(mask);
        unsigned long max = mask >> shift;
        return (int)(((pixel & mask) >> shift) * 255 / max);
    }

    XImage* image_;
};

// A colour that must appear somewhere in a rectangle (a glyph's strokes, not its exact pixels).
struct RegionCheck {
    int x0, y0, x1, y1;
    Rgb expected;
    int tolerance;
    const char* what;
};

struct PixelCheck {
    int x, y;  // window pixels
    Rgb expected;
    int tolerance;  // per channel
    const char* what;
};

// ---- Session: one X server, one program run ----------------------------------------------------

struct Options {
    fs::path program;
    std::string argument;  // screenshot directory or expected message, by case
};

class Session {
public:
    explicit Session(const Options& options) : options_(options) {}

    void StartProgram(const std::string& audioDriver = "dummy") {
        x_.Start();
        game_.Start(options_.program, x_.Name(), audioDriver);
        Step("program started on " + x_.Name());
    }

    void WaitForWindow(const std::string& title, int timeoutMs) {
        const int64_t deadline = NowMs() + timeoutMs;
        while (NowMs() < deadline) {
            window_ = FindViewableWindow(X(), DefaultRootWindow(X()), title);
            if (window_) {
                Step("window \"" + title + "\" is shown");
                return;
            }
            int status;
            if (game_.WaitExit(0, &status))
                Fail("the program exited with status " + std::to_string(status) +
                     " before showing its window; stderr:\n" + game_.Stderr());
            SleepMs(50);
        }
        Fail("no window titled \"" + title + "\" within " + std::to_string(timeoutMs) + " ms");
    }

    void ExpectWindowSize(int width, int height) {
        XWindowAttributes a;
        XGetWindowAttributes(X(), window_, &a);
        if (a.width != width || a.height != height)
            Fail("window is " + std::to_string(a.width) + "x" + std::to_string(a.height) +
                 ", expected " + std::to_string(width) + "x" + std::to_string(height));
        Step("window is " + std::to_string(width) + "x" + std::to_string(height));
    }

    // Grabs the window, saves it as <screenshot dir>/<name>.png and checks the table.
    void ExpectPixels(const std::string& name, const std::vector<PixelCheck>& checks) {
        Screenshot shot(X(), window_);
        fs::path png = fs::path(options_.argument) / (name + ".png");
        shot.SavePng(png);
        std::string problems;
        for (const PixelCheck& c : checks) {
            if (c.x >= shot.Width() || c.y >= shot.Height()) {
                problems += std::string("  ") + c.what + ": outside the window\n";
                continue;
            }
            Rgb got = shot.At(c.x, c.y);
            if (std::abs(got.r - c.expected.r) > c.tolerance ||
                std::abs(got.g - c.expected.g) > c.tolerance ||
                std::abs(got.b - c.expected.b) > c.tolerance) {
                char line[256];
                std::snprintf(line, sizeof line,
                              "  %s: (%d, %d) is (%d, %d, %d), expected (%d, %d, %d)\n", c.what,
                              c.x, c.y, got.r, got.g, got.b, c.expected.r, c.expected.g,
                              c.expected.b);
                problems += line;
            }
        }
        if (!problems.empty())
            Fail("pixels of " + name + " (see " + png.string() + "):\n" + problems);
        Step(std::to_string(checks.size()) + " pixel checks of " + name + " (" + png.string() +
             ")");
    }

    // Waits, up to a time, until every check of the table passes (start-up decodes the music
    // before the first frame, which takes longer on a busy machine).
    void WaitForColoursInRegions(const std::string& name, const std::vector<RegionCheck>& checks,
                                 int timeoutMs) {
        const int64_t deadline = NowMs() + timeoutMs;
        while (NowMs() < deadline) {
            Screenshot shot(X(), window_);
            if (RegionProblems(shot, checks).empty()) break;
            SleepMs(200);
        }
        ExpectColoursInRegions(name, checks);
    }

    static std::string RegionProblems(const Screenshot& shot, const std::vector<RegionCheck>& checks) {
        std::string problems;
        for (const RegionCheck& c : checks) {
            bool found = false;
            for (int y = c.y0; y <= c.y1 && !found && y < shot.Height(); y++)
                for (int x = c.x0; x <= c.x1 && !found && x < shot.Width(); x++) {
                    Rgb got = shot.At(x, y);
                    found = std::abs(got.r - c.expected.r) <= c.tolerance &&
                            std::abs(got.g - c.expected.g) <= c.tolerance &&
                            std::abs(got.b - c.expected.b) <= c.tolerance;
                }
            if (!found) problems += std::string("  ") + c.what + ": colour not found\n";
        }
        return problems;
    }

    void ExpectColoursInRegions(const std::string& name, const std::vector<RegionCheck>& checks) {
        Screenshot shot(X(), window_);
        fs::path png = fs::path(options_.argument) / (name + ".png");
        shot.SavePng(png);
        std::string problems = RegionProblems(shot, checks);
        if (!problems.empty()) Fail("regions of " + name + " (see " + png.string() + "):\n" + problems);
        Step(std::to_string(checks.size()) + " region checks of " + name);
    }

    // Holds a key down for a while through XTest, as a keyboard would.
    void HoldKey(KeySym key, int ms) {
        XSetInputFocus(X(), window_, RevertToParent, CurrentTime);
        XWarpPointer(X(), None, window_, 0, 0, 0, 0, 683, 384);
        XSync(X(), False);
        SleepMs(100);
        KeyCode code = XKeysymToKeycode(X(), key);
        XTestFakeKeyEvent(X(), code, True, CurrentTime);
        XFlush(X());
        SleepMs(ms);
        XTestFakeKeyEvent(X(), code, False, CurrentTime);
        XFlush(X());
        Step("key held for " + std::to_string(ms) + " ms");
    }

    // The horizontal distance the picture inside a band of rows moved left since 'before':
    // the shift that makes most pixels agree, or -1 when none does.
    int ScrolledBy(const Screenshot& before, int y0, int y1, int maxShift) {
        Screenshot after(X(), window_);
        int best = -1;
        double bestAgreement = 0;
        for (int shift = 0; shift <= maxShift; shift++) {
            long agree = 0, total = 0;
            for (int y = y0; y < y1; y += 4)
                for (int x = 0; x + shift < 1340; x += 3) {
                    Rgb a = before.At(x + shift, y), b = after.At(x, y);
                    // The sky may change colour meanwhile: only the level's pictures count.
                    Rgb sky = before.At(x + shift, 64);
                    if (a.r == sky.r && a.g == sky.g && a.b == sky.b) continue;
                    total++;
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) agree++;
                }
            double agreement = total ? (double)agree / (double)total : 0;
            if (agreement > bestAgreement) {
                bestAgreement = agreement;
                best = shift;
            }
        }
        fs::path png = fs::path(options_.argument) / "scrolled.png";
        after.SavePng(png);
        return bestAgreement > 0.9 ? best : -1;
    }

    std::unique_ptr<Screenshot> Grab() { return std::make_unique<Screenshot>(X(), window_); }

    void RestartProgram() {
        game_.Restart(x_.Name());
        window_ = 0;
        Step("program started again in the same directory");
    }

    // Canvas and window pixels agree in the 1366x768 window.
    void MovePointer(int x, int y) {
        int rootX, rootY;
        Window child;
        XTranslateCoordinates(X(), window_, DefaultRootWindow(X()), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(X(), DefaultScreen(X()), rootX, rootY, CurrentTime);
        XFlush(X());
        SleepMs(100);
    }
    // Press and release, with frames in between: presses read in one frame count once.
    void PressKey(KeySym key, const std::string& name) {
        XSetInputFocus(X(), window_, RevertToParent, CurrentTime);
        KeyCode code = XKeysymToKeycode(X(), key);
        XTestFakeKeyEvent(X(), code, True, CurrentTime);
        XFlush(X());
        SleepMs(60);
        XTestFakeKeyEvent(X(), code, False, CurrentTime);
        XFlush(X());
        SleepMs(120);
        Step(name + " pressed");
    }
    void Click(int x, int y, const std::string& what) {
        MovePointer(x, y);
        XTestFakeButtonEvent(X(), 1, True, CurrentTime);
        XFlush(X());
        SleepMs(150);
        XTestFakeButtonEvent(X(), 1, False, CurrentTime);
        XFlush(X());
        SleepMs(150);
        Step("clicked " + what);
    }

    // One comma-separated field of line `line` (from 0) of a file in the program's directory.
    void ExpectFileField(const std::string& name, int line, int field, const std::string& value) {
        const fs::path path = game_.Directory() / name;
        const int64_t deadline = NowMs() + 3000;
        while (!fs::exists(path) && NowMs() < deadline) SleepMs(50);
        if (!fs::exists(path)) Fail(name + " was not written next to the program");
        std::istringstream in(ReadWholeFile(path));
        std::string text;
        for (int i = 0; i <= line; i++)
            if (!std::getline(in, text)) Fail(name + " has only " + std::to_string(i) + " lines");
        std::vector<std::string> fields;
        std::stringstream s(text);
        for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
        if ((int)fields.size() <= field || fields[field] != value)
            Fail(name + " line " + std::to_string(line + 1) + " is \"" + text + "\", expected " + value +
                 " in field " + std::to_string(field + 1));
        Step(name + " line " + std::to_string(line + 1) + " holds " + value + " in field " +
             std::to_string(field + 1));
    }

    // The pixels of a window rectangle, kept to compare two moments of the run.
    std::vector<Rgb> Region(int x, int y, int w, int h, const std::string& name) {
        Screenshot shot(X(), window_);
        shot.SavePng(fs::path(options_.argument) / (name + ".png"));
        std::vector<Rgb> pixels;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) pixels.push_back(shot.At(i, j));
        return pixels;
    }
    static int Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i++)
            n += std::abs(a[i].r - b[i].r) > 8 || std::abs(a[i].g - b[i].g) > 8 ||
                 std::abs(a[i].b - b[i].b) > 8;
        return n;
    }
    void ExpectSameRegion(const std::vector<Rgb>& a, const std::vector<Rgb>& b, const std::string& what) {
        int n = Differing(a, b);
        if (n > 0) Fail(what + ": " + std::to_string(n) + " pixels differ");
        Step(what);
    }
    void ExpectChangedRegion(const std::vector<Rgb>& a, const std::vector<Rgb>& b, const std::string& what) {
        if (Differing(a, b) < (int)a.size() / 4) Fail(what + ": the region hardly changed");
        Step(what);
    }

    // What a window manager sends when the close button is pressed.
    void RequestClose() {
        Atom protocols = XInternAtom(X(), "WM_PROTOCOLS", False);
        Atom deleteWindow = XInternAtom(X(), "WM_DELETE_WINDOW", False);
        Atom* list = nullptr;
        int count = 0;
        bool accepts = false;
        if (XGetWMProtocols(X(), window_, &list, &count)) {
            for (int i = 0; i < count; i++) accepts |= list[i] == deleteWindow;
            XFree(list);
        }
        if (!accepts) Fail("the window does not take WM_DELETE_WINDOW");
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)deleteWindow;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(X(), window_, False, NoEventMask, &e);
        XFlush(X());
        Step("close requested");
    }

    void ExpectExit(int status, int timeoutMs) {
        int got;
        if (!game_.WaitExit(timeoutMs, &got))
            Fail("the program still runs " + std::to_string(timeoutMs) + " ms later");
        if (got != status)
            Fail("exit status " + std::to_string(got) + ", expected " + std::to_string(status) +
                 "; stdout:\n" + game_.Stdout() + "stderr:\n" + game_.Stderr());
        Step("exit status " + std::to_string(status));
    }

    // The last line the program wrote to standard error, exactly.
    void ExpectLastErrorLine(const std::string& expected) {
        std::string err = game_.Stderr();
        while (!err.empty() && err.back() == '\n') err.pop_back();
        const size_t newline = err.find_last_of('\n');
        const std::string last = newline == std::string::npos ? err : err.substr(newline + 1);
        if (last != expected)
            Fail("last line of stderr is \"" + last + "\", expected \"" + expected +
                 "\"; stderr:\n" + game_.Stderr());
        Step("stderr ends with \"" + expected + "\"");
    }

    void ExpectNoErrorOutput() {
        if (!game_.Stderr().empty()) Fail("the program wrote to stderr:\n" + game_.Stderr());
        Step("nothing on stderr");
    }

    void ShowOutput() { std::printf("%s", game_.Stdout().c_str()); }
    void Pause(int ms) { SleepMs(ms); }
    const Options& Opts() const { return options_; }
    void OnFailure() {
        game_.KeepFiles();
        std::fprintf(stderr, "program directory and output kept in %s\n", game_.Root().c_str());
    }

private:
    Display* X() const { return x_.Connection(); }
    void Step(const std::string& what) { std::printf("  ok: %s\n", what.c_str()); }

    Options options_;
    XServer x_;  // declared before game_: the program goes first, then its display
    GameProcess game_;
    Window window_ = 0;
};

// ---- Cases -----------------------------------------------------------------------------------

// Places where nothing is drawn over the clear colour once the game runs.
const std::vector<PixelCheck> STARTUP_PIXELS = {
    {1362, 764, {12, 12, 20}, 2, "clear colour, bottom right corner"},
    {1355, 300, {12, 12, 20}, 2, "clear colour, right of the play field"},
    {5, 720, {12, 12, 20}, 2, "clear colour, left of the minimap strip"},
};

// What only a correctly composed play frame shows.
const std::vector<RegionCheck> PLAY_REGIONS = {
    {1047, 10, 1075, 30, {255, 75, 85}, 12, "HUD caption 1P"},
    {1171, 10, 1310, 30, {255, 75, 85}, 12, "HUD caption HIGH SCORE"},
    {1019, 33, 1103, 53, {255, 255, 255}, 12, "own score digits"},
    {20, 747, 1345, 765, {255, 255, 255}, 250, "minimap strip drawn"},
};

void StartupCase(Session& s) {
    s.StartProgram();
    s.WaitForWindow(WINDOW_TITLE, 20000);
    s.ExpectWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    s.WaitForColoursInRegions("startup", PLAY_REGIONS, 30000);
    s.ExpectPixels("startup", STARTUP_PIXELS);
    // Walking right for two seconds scrolls the level under the centred player.
    std::unique_ptr<Screenshot> before = s.Grab();
    s.HoldKey(XK_Right, 2000);
    s.Pause(300);
    int shift = s.ScrolledBy(*before, 80, 690, 400);
    if (shift < 60) Fail("the level did not scroll (best shift " + std::to_string(shift) + ")");
    std::printf("  ok: the level scrolled by %d px\n", shift);
    s.RequestClose();
    s.ExpectExit(0, 5000);
}

// Without any audio device the game starts, plays its intro into the void and runs the same.
void NoAudioDeviceCase(Session& s) {
    s.StartProgram("no-such-audio-device");
    s.WaitForWindow(WINDOW_TITLE, 20000);
    s.WaitForColoursInRegions("no-audio", PLAY_REGIONS, 30000);
    s.RequestClose();
    s.ExpectExit(0, 5000);
    s.ExpectNoErrorOutput();
}

// Canvas (500, 250) lies in the field cell of column 15, row 2, whose corner is (480, 242);
// tile 23's palette cell is at (226, 143).
void OpenEditor(Session& s) {
    for (int i = 0; i < 5; i++) s.PressKey(XK_F1, "F1");  // level 1 opens the editor on the fifth
    s.Pause(300);
}

// The cell's inside, clear of the editor's grid lines.
std::vector<Rgb> PaintedCell(Session& s, const std::string& name) { return s.Region(484, 246, 24, 24, name); }

void EditorCase(Session& s) {
    s.StartProgram();
    s.WaitForWindow(WINDOW_TITLE, 20000);
    s.WaitForColoursInRegions("editor-play", PLAY_REGIONS, 30000);
    OpenEditor(s);
    std::vector<Rgb> before = PaintedCell(s, "editor-before");
    s.Click(230, 150, "tile 23 in the palette");
    s.Click(500, 250, "the field cell of column 15, row 2");
    s.Pause(300);
    std::vector<Rgb> painted = PaintedCell(s, "editor-painted");
    s.ExpectChangedRegion(before, painted, "the cell shows the painted tile");
    s.PressKey(XK_F5, "F5");
    s.ExpectFileField("hiscore.dll", 15, 2, "23");
    s.RequestClose();
    s.ExpectExit(0, 5000);

    // The loose file now wins over the level built into the program.
    s.RestartProgram();
    s.WaitForWindow(WINDOW_TITLE, 20000);
    s.WaitForColoursInRegions("editor-play", PLAY_REGIONS, 30000);
    OpenEditor(s);
    s.ExpectSameRegion(painted, PaintedCell(s, "editor-restarted"), "the edit is there after a restart");
    s.RequestClose();
    s.ExpectExit(0, 5000);
}

// A build that lacks required pictures stops with the message naming the first one.
void MissingAssetCase(Session& s) {
    s.StartProgram();
    s.ExpectExit(255, 20000);
    s.ExpectLastErrorLine(s.Opts().argument);
}

// A program that checks itself inside its window and reports through its exit status.
void SelfCheckCase(Session& s) {
    s.StartProgram();
    s.ExpectExit(0, 60000);
    s.ShowOutput();
}

struct Case {
    const char* name;
    std::function<void(Session&)> run;
};

const Case CASES[] = {
    {"startup", StartupCase},
    {"editor", EditorCase},
    {"no-audio-device", NoAudioDeviceCase},
    {"missing-asset", MissingAssetCase},
    {"self-check", SelfCheckCase},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <case> <program> <argument>\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    for (const Case& c : CASES) {
        if (name != c.name) continue;
        Session session(Options{argv[2], argv[3]});
        try {
            c.run(session);
        } catch (const Failure& f) {
            std::printf("FAIL: %s\n", f.what.c_str());
            session.OnFailure();
            return 1;
        } catch (const std::exception& e) {
            std::printf("FAIL: %s\n", e.what());
            session.OnFailure();
            return 1;
        }
        std::printf("PASS: %s\n", c.name);
        return 0;
    }
    std::fprintf(stderr, "unknown case %s\n", name.c_str());
    return 2;
}
