/* Shared by the X test helpers: the mapped top-level window with the given title, or 0. */
#ifndef TALVORA_X_FIND_WINDOW_H
#define TALVORA_X_FIND_WINDOW_H

#include <X11/Xlib.h>
#include <string.h>

/* Only direct children of root are searched, in the bottom-to-top stacking order that XQueryTree
   returns; a child matches when its name equals title exactly and it is viewable. */
static Window find_window(Display* display, Window root, const char* title) {
    Window parent, *children = NULL;
    unsigned int count = 0;
    Window found = 0;
    /* XQueryTree overwrites root with the root window; when the query fails, 0 is returned before
       anything has been allocated. */
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = NULL;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name) {
            if (strcmp(name, title) == 0 &&
                XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            /* Each fetched name is freed whether or not it matched. */
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

#endif
