/* Test helper: waits until a mapped top-level window with the given title exists on the X
 * display, prints its size, then asks it to close the way a window manager would
 * (WM_DELETE_WINDOW). Exit status 0 when the request was sent, 1 on time-out. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "x_find_window.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE TIMEOUT_SECONDS [--keep]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    const int timeout = atoi(argv[2]);
    const int keep = argc > 3 && strcmp(argv[3], "--keep") == 0;
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    Window window = 0;
    for (int waited = 0; waited < timeout * 10 && !window; ++waited) {
        window = find_window(display, DefaultRootWindow(display), title);
        if (!window) {
            struct timespec pause = {0, 100000000};
            nanosleep(&pause, NULL);
        }
    }
    if (!window) {
        fprintf(stderr, "no window titled '%s' appeared\n", title);
        return 1;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    printf("window %dx%d at %d,%d\n", attributes.width, attributes.height, attributes.x,
           attributes.y);
    fflush(stdout);
    if (keep) return 0;

    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
