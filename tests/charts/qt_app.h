#pragma once

namespace talvora::test {

// Widgets need one application object for the whole run. It is made on first use, so that
// listing the tests needs no display, and released by main before static objects go.
void ensure_qt_app();

}  // namespace talvora::test
