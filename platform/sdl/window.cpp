// The window, the canvas scale, the event pump and frame presentation.
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/internal.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Both are created on the first OpenGraphics call and reused by later calls. ShutdownGraphics
// destroys them and sets them back to null.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
int graphicsWidth = 0;
int graphicsHeight = 0;
float canvasWidth = 0;  // 0 until set: the graphics size stands in
float canvasHeight = 0;
// Each SDL_QUIT event adds one, and each true answer from AppTerminateRequested takes one away.
// Two close requests therefore give two true answers.
int pendingCloseRequests = 0;

// OpenGraphics sets this from its hertz argument. HoldFrame divides a second by it to get the
// frame period.
int frameRate = 60;
bool pacingStarted = false;
int64_t nextFrameAt = 0;  // CLOCK_MONOTONIC nanoseconds

// Drivers are tried in this order: OpenGL accelerated with vsync, any driver with vsync, then the
// software renderer. The result is null only if all three fail.
SDL_Renderer* CreateRenderer(SDL_Window* w) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        // The hint is cleared so that the second attempt is not tied to the OpenGL driver that
        // just failed.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

// Window coordinates are scaled to the canvas and truncated toward zero. With a 1280-wide window
// and a 640-wide canvas, x=300 becomes 150. With no window or a zero size, the coordinates pass
// through unchanged.
void WindowToCanvas(int x, int y, int* cx, int* cy) {
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    *cx = ww > 0 ? (int)((double)x * CanvasWidth() / ww) : x;
    *cy = wh > 0 ? (int)((double)y * CanvasHeight() / wh) : y;
}

void FeedMouseMoved(int x, int y) {
    int cx, cy;
    WindowToCanvas(x, y, &cx, &cy);
    InputMouseMoved(x, y, cx, cy);
}

// Stretched, not letterboxed: x and y scale independently.
void UpdateCanvasScale() {
    if (!renderer) return;
    int ow = 0, oh = 0;
    // The scale comes from the renderer's output size in pixels. If the query fails or gives a
    // zero size, the previous scale is kept.
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    // Output 1920x1080 on a 640x480 canvas gives a scale of 3 by 2.25.
    SDL_RenderSetScale(renderer, ow / CanvasWidth(), oh / CanvasHeight());
    SDL_RenderSetViewport(renderer, nullptr);
    ApplyViewport();
    int mx, my;
    // The current pointer position is fed again, so canvas coordinates follow the new scale
    // without waiting for the mouse to move.
    SDL_GetMouseState(&mx, &my);
    FeedMouseMoved(mx, my);
}

// Windows virtual-key code of a key, 0 for keys the game has no code for. Keypad and
// digit-row keys go by position (keypad 2 is 98 whatever NumLock says), letters by layout.
int VirtualKey(const SDL_Keysym& key) {
    SDL_Scancode s = key.scancode;
    // Keypad 1 to 9 map to 97 to 105, so keypad 5 is 97+4=101. F1 to F12 below map to 112 to 123.
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return 97 + (s - SDL_SCANCODE_KP_1);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return 112 + (s - SDL_SCANCODE_F1);
    switch (s) {
        case SDL_SCANCODE_KP_0:
            return 96;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 106;
        case SDL_SCANCODE_KP_PLUS:
            return 107;
        case SDL_SCANCODE_KP_MINUS:
            return 109;
        case SDL_SCANCODE_KP_PERIOD:
            return 110;
        case SDL_SCANCODE_KP_DIVIDE:
            return 111;
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_LSHIFT:
            return 160;
        case SDL_SCANCODE_RSHIFT:
            return 161;
        case SDL_SCANCODE_LCTRL:
            return 162;
        case SDL_SCANCODE_RCTRL:
            return 163;
        case SDL_SCANCODE_LALT:
            return 164;
        case SDL_SCANCODE_RALT:
            return 165;
        default:
            break;
    }
    // Keys that are not mapped by position are looked up by their layout keycode.
    SDL_Keycode c = key.sym;
    if (c >= SDLK_a && c <= SDLK_z) return 'A' + (c - SDLK_a);
    switch (c) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_INSERT:
            return 45;
        case SDLK_DELETE:
            return 46;
        case SDLK_EQUALS:  // the '+' key of a US layout
        case SDLK_PLUS:
            return 187;
        case SDLK_COMMA:
            return 188;
        case SDLK_MINUS:
            return 189;
        case SDLK_PERIOD:
            return 190;
        default:
            break;
    }
    // A layout without Latin letters still reaches the letter keys by position.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
    return 0;
}

// Left, right and middle become 1, 2 and 3. Any other button gives 0, which the callers ignore.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // This is a counter rather than a flag, so a close request is not lost if one is still
            // pending.
            pendingCloseRequests++;
            break;
        case SDL_KEYDOWN:
            // Auto-repeat events are skipped, so a held key counts as one press. Key-up events are
            // not filtered this way.
            if (!e.key.repeat) {
                if (int vk = VirtualKey(e.key.keysym)) InputKeyPressed(vk);
            }
            break;
        case SDL_KEYUP:
            if (int vk = VirtualKey(e.key.keysym)) InputKeyReleased(vk);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (int b = MouseButton(e.button.button)) InputMousePressed(b);
            // The position is fed after the press is reported.
            FeedMouseMoved(e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (int b = MouseButton(e.button.button)) InputMouseReleased(b);
            break;
        case SDL_MOUSEMOTION:
            FeedMouseMoved(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            // Flipped wheels are negated, so a positive notch count means the same direction
            // whatever the system setting.
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (notches) InputMouseWheel(notches);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateCanvasScale();
            // Releasing every input on focus loss keeps keys that were held when focus left from
            // staying down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputReleaseAll();
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its textures, so they are dropped and the scale and viewport are
            // applied again.
            DropTextures();
            UpdateCanvasScale();
            break;
        default:
            break;
    }
}

int64_t MonotonicNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // This is CLOCK_MONOTONIC time, which changes to the wall clock do not affect.
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Walking, falling and the warp move a fixed amount per frame, so the game must not get more
// than frameRate frames a second even when vsync is missing or the display is faster. The
// thread sleeps to an absolute deadline: no spinning, and no drift from late wake-ups.
void HoldFrame() {
    // At 60 Hz the period is 16,666,666 ns.
    const int64_t period = 1000000000 / frameRate;
    const int64_t now = MonotonicNs();
    // 100000000 ns is 100 ms behind the deadline.
    if (!pacingStarted || now > nextFrameAt + 100000000) {
        nextFrameAt = now;  // first frame, or far behind (a stall): start counting afresh
        pacingStarted = true;
    }
    if (now < nextFrameAt) {
        const timespec at = {(time_t)(nextFrameAt / 1000000000), (long)(nextFrameAt % 1000000000)};
        // clock_nanosleep returns its error number rather than setting errno. An interrupted sleep
        // is simply retried toward the same absolute deadline.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
    }
    // The deadline advances from itself rather than from now, so the average rate holds even when
    // single wake-ups are late.
    nextFrameAt += period;
}

}  // namespace

// This stays null until OpenGraphics has created the renderer.
SDL_Renderer* CanvasRenderer() { return renderer; }
float CanvasWidth() {
    // The fallback is the virtual size, then the graphics size, then 1. It is never 0, so scale
    // divisions stay finite.
    return canvasWidth > 0 ? canvasWidth : (graphicsWidth > 0 ? graphicsWidth : 1);
}
float CanvasHeight() {
    return canvasHeight > 0 ? canvasHeight : (graphicsHeight > 0 ? graphicsHeight : 1);
}

// All queued events are drained before this returns.
void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void ShutdownGraphics() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // Setting these to null lets repeated shutdowns skip the destroy calls.
    renderer = nullptr;
    window = nullptr;
}

int OpenGraphics(int width, int height, int depth, int hertz, int flags, int x, int y) {
    // A non-positive size returns 0 and changes nothing.
    if (width <= 0 || height <= 0) return 0;
    // A positive depth selects desktop fullscreen, which keeps the desktop's display mode.
    const bool fullScreen = depth > 0;
    // A negative coordinate centres the window on that axis.
    const int px = x < 0 ? (int)SDL_WINDOWPOS_CENTERED : x;
    const int py = y < 0 ? (int)SDL_WINDOWPOS_CENTERED : y;
    frameRate = hertz > 0 ? hertz : 60;
    if (!window) {
        Uint32 windowFlags = SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // The window is first requested with the OpenGL flag and then without it.
        // ThrowRuntimeException exits the process, so a failure never reaches the code below.
        window = SDL_CreateWindow(applicationTitle.c_str(), px, py, width, height,
                                  windowFlags | SDL_WINDOW_OPENGL);
        if (!window)
            window = SDL_CreateWindow(applicationTitle.c_str(), px, py, width, height, windowFlags);
        if (!window)
            ThrowRuntimeException(std::string("Cannot open the window: ") + SDL_GetError());
        renderer = CreateRenderer(window);
        if (!renderer)
            ThrowRuntimeException(std::string("Cannot draw in the window: ") + SDL_GetError());
    } else {
        // Same window and renderer throughout, so every texture stays valid.
        SDL_SetWindowTitle(window, applicationTitle.c_str());
        if (fullScreen) {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // Fullscreen is left first so that the size and position apply to a normal window.
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowSize(window, width, height);
            SDL_SetWindowPosition(window, px, py);
        }
    }
    graphicsWidth = width;
    graphicsHeight = height;
    // Frame pacing restarts from the next held frame, so the time spent opening does not count as
    // a stall.
    pacingStarted = false;
    UpdateCanvasScale();
    return 1;
}

void Flip(int sync) {
    if (renderer) {
        // When sync is set, the frame is held before presenting, and events are pumped even when
        // there is no renderer.
        if (sync) HoldFrame();
        SDL_RenderPresent(renderer);
    }
    PumpEvents();
}

int AppTerminateRequested() {
    PumpEvents();
    // Each call consumes at most one pending close request.
    if (pendingCloseRequests == 0) return 0;
    pendingCloseRequests--;
    return 1;
}

int DesktopWidth(int display) {
    SDL_DisplayMode mode;
    // If the display query fails, the current graphics size is returned instead.
    return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.w : graphicsWidth;
}

int DesktopHeight(int display) {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.h : graphicsHeight;
}

int GraphicsWidth() { return graphicsWidth; }
int GraphicsHeight() { return graphicsHeight; }

void SetVirtualResolution(float width, float height) {
    // Written as !(x > 0), the test also rejects NaN.
    if (!(width > 0) || !(height > 0)) return;
    canvasWidth = width;
    canvasHeight = height;
    UpdateCanvasScale();
}
