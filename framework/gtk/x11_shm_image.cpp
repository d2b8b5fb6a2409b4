#include "x11_shm_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xutil.h>

#include <cstring>

namespace fw::gtk {

void copy_bgrx(const XImage& image, Image& out) {
    out.width = static_cast<uint32_t>(image.width);
    out.height = static_cast<uint32_t>(image.height);
    out.stride = out.width * 4;
    out.format = PixelFormat::Bgrx8;
    out.pixels.resize(std::size_t{out.stride} * out.height);
    const auto line = static_cast<std::size_t>(image.bytes_per_line);
    if (line == out.stride) {
        std::memcpy(out.pixels.data(), image.data, out.pixels.size());
        return;
    }
    for (uint32_t row = 0; row < out.height; ++row)
        std::memcpy(out.pixels.data() + std::size_t{row} * out.stride, image.data + row * line,
                    out.stride);
}

bool ShmImage::read(Drawable from, int x, int y, unsigned width, unsigned height, Image& out) {
    if (!ensure(width, height)) return false;
    if (!XShmGetImage(display_, from, image_, x, y, AllPlanes)) return false;
    copy_bgrx(*image_, out);
    return true;
}

bool ShmImage::ensure(unsigned width, unsigned height) {
    if (image_ && static_cast<unsigned>(image_->width) == width &&
        static_cast<unsigned>(image_->height) == height)
        return true;
    release();
    if (!XShmQueryExtension(display_)) return false;
    const int screen = DefaultScreen(display_);
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen),
                                    static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap,
                                    nullptr, &segment_, width, height);
    if (!image) return false;
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        return false;
    }
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once: the segment goes when both sides have detached, also
    // when the program ends without doing so.
    const bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1) &&
                          XShmAttach(display_, &segment_);
    XSync(display_, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return false;
    }
    image_ = image;
    return true;
}

void ShmImage::release() {
    if (!image_) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
}

}  // namespace fw::gtk
