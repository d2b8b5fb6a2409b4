#pragma once
// Reading parts of the screen through MIT-SHM into a segment kept from one capture to the
// next, where the picture is then used: a fresh monitor-sized segment, or a fresh buffer
// to copy it into, costs more in page faults than the read itself. The segment is a memfd
// handed to the server (MIT-SHM 1.2) where it takes one: our first reads of its pages are
// then faulted in many at a time, where a System V segment (the fallback) faults each page
// on its own, 4-5 ms of a one-shot capture of 1920 × 1080.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

namespace fw::gtk {

class ShmImage {
public:
    explicit ShmImage(Display* display) : display_(display) {}
    ~ShmImage() { release(); }
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    /// `width` × `height` of `from` at (x, y) into the segment, as B, G, R, X rows: its
    /// image, valid until the next read. Null when MIT-SHM cannot do it (no extension, a
    /// remote server, not 32 bits per pixel). Call holding the connection's lock.
    XImage* read(Drawable from, int x, int y, unsigned width, unsigned height);

private:
    bool ensure(unsigned width, unsigned height);
    bool attach_memfd(std::size_t bytes);
    bool attach_system_v(std::size_t bytes);
    void release();

    Display* display_;
    XShmSegmentInfo segment_{};
    std::size_t mapped_ = 0;   ///< the memfd mapping's size; 0 for a System V segment
    XImage* image_ = nullptr;  ///< attached to `segment_` while not null
};

}  // namespace fw::gtk
