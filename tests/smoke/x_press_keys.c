/* Test helper: waits until a mapped top-level window with the given title exists on the X
 * display, gives it the keyboard focus and presses keys as a user would, through the XTEST
 * extension. Each step is one argument:
 *   tab, space       press and release that key
 *   key:COMBO        a key by its X name, with modifiers held: key:ctrl+a, key:shift+Tab
 *   type:TEXT        type the printable ASCII characters of TEXT
 *   wait:MS          pause
 * Exit status 0 when every key was sent, 1 on time-out or an unknown step. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "x_find_window.h"

static void pause_ms(long ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, NULL);
}

static void press(Display* display, KeySym keysym) {
    KeyCode code = XKeysymToKeycode(display, keysym);
    /* A character on the shifted level of its key needs Shift held. */
    int shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym;
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XFlush(display);
    pause_ms(20);
}

/* COMBO is '+'-separated: modifiers (ctrl, shift, alt) first, the key's keysym name last. */
static int press_combo(Display* display, const char* combo) {
    KeyCode held[4];
    int count = 0;
    char buffer[64];
    if (strlen(combo) >= sizeof buffer) return 0;
    strcpy(buffer, combo);
    char* part = buffer;
    char* plus;
    while ((plus = strchr(part, '+')) != NULL && count < 4) {
        *plus = '\0';
        KeySym modifier = strcmp(part, "ctrl") == 0    ? XK_Control_L
                          : strcmp(part, "shift") == 0 ? XK_Shift_L
                          : strcmp(part, "alt") == 0   ? XK_Alt_L
                                                       : NoSymbol;
        if (modifier == NoSymbol) return 0;
        held[count++] = XKeysymToKeycode(display, modifier);
        part = plus + 1;
    }
    KeySym keysym = XStringToKeysym(part);
    if (keysym == NoSymbol) return 0;
    for (int i = 0; i < count; ++i) XTestFakeKeyEvent(display, held[i], True, CurrentTime);
    KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (int i = count - 1; i >= 0; --i) XTestFakeKeyEvent(display, held[i], False, CurrentTime);
    XFlush(display);
    pause_ms(20);
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE TIMEOUT_SECONDS STEP...\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    const int timeout = atoi(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "no XTEST extension\n");
        return 1;
    }
    Window window = 0;
    for (int waited = 0; waited < timeout * 10 && !window; ++waited) {
        window = find_window(display, DefaultRootWindow(display), title);
        if (!window) pause_ms(100);
    }
    if (!window) {
        fprintf(stderr, "no window titled '%s' appeared\n", title);
        return 1;
    }
    /* No window manager runs: hand the focus over directly, and let the client take it in. */
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    pause_ms(500);

    for (int i = 3; i < argc; ++i) {
        const char* step = argv[i];
        if (strcmp(step, "tab") == 0) {
            press(display, XK_Tab);
        } else if (strcmp(step, "space") == 0) {
            press(display, XK_space);
        } else if (strncmp(step, "key:", 4) == 0) {
            if (!press_combo(display, step + 4)) {
                fprintf(stderr, "unknown key '%s'\n", step + 4);
                return 1;
            }
        } else if (strncmp(step, "type:", 5) == 0) {
            for (const char* c = step + 5; *c; ++c) {
                if (*c < 0x20 || *c > 0x7e) {
                    fprintf(stderr, "cannot type character %d\n", *c);
                    return 1;
                }
                /* Printable ASCII keysyms are the characters' own codes. */
                press(display, (KeySym)(unsigned char)*c);
            }
        } else if (strncmp(step, "wait:", 5) == 0) {
            pause_ms(atol(step + 5));
        } else {
            fprintf(stderr, "unknown step '%s'\n", step);
            return 1;
        }
    }
    XCloseDisplay(display);
    return 0;
}
