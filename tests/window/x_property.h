// Reading a window's property of 32-bit items (atoms, window ids, numbers),
// shared by the window tests' X helpers.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace xprop {

// The items of the window's property `name` of the given type; empty when the
// window has none of that type, or is gone.
inline std::vector<unsigned long> items32(Display* d, Window w, Atom name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(d, w, name, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    if (actual == type && format == 32) values.assign(items, items + count);
    XFree(data);
  }
  return values;
}

}  // namespace xprop
