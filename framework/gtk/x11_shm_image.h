#pragma once
// Reading parts of the screen through MIT-SHM into a segment kept from one capture to the
// next: a fresh monitor-sized segment, and a fresh buffer to copy it into, cost more in
// page faults than the read itself.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "fw/image.h"

namespace fw::gtk {

class ShmImage {
public:
    explicit ShmImage(Display* display) : display_(display) {}
    ~ShmImage() { release(); }
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    /// `width` × `height` of `from` at (x, y) into `out` as B, G, R, X rows, reusing out's
    /// memory. False when MIT-SHM cannot do it (no extension, a remote server, not 32 bits
    /// per pixel). Call holding the connection's lock.
    bool read(Drawable from, int x, int y, unsigned width, unsigned height, Image& out);

private:
    bool ensure(unsigned width, unsigned height);
    void release();

    Display* display_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;  ///< attached to `segment_` while not null
};

/// An image's rows as tightly packed B, G, R, X bytes into `out`, reusing its memory.
void copy_bgrx(const XImage& image, Image& out);

}  // namespace fw::gtk
