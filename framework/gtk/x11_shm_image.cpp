/*
 * Captures a rectangle of a drawable into shared memory that the server fills directly. Each read
 * first makes sure there is an image of exactly the requested size: a matching one is reused,
 * while another size releases the old image and segment before new ones are made. A memfd is tried
 * first, then a System V segment, and the mapped size records which was attached so that the
 * release undoes the right one.
 */
#include "x11_shm_image.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/shm.h>

#include <cstdlib>

namespace fw::gtk {

XImage* ShmImage::read(Drawable from, int x, int y, unsigned width, unsigned height) {
    if (!ensure(width, height)) return nullptr;
    return XShmGetImage(display_, from, image_, x, y, AllPlanes) ? image_ : nullptr;
}

bool ShmImage::ensure(unsigned width, unsigned height) {
    if (image_ && static_cast<unsigned>(image_->width) == width &&
        static_cast<unsigned>(image_->height) == height)
        return true;
    release();
    if (!XShmQueryExtension(display_)) return false;
    const int screen = DefaultScreen(display_);
    // Created without memory, because the segment's size depends on the bytes_per_line worked out
    // here.
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen),
                                    static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap,
                                    nullptr, &segment_, width, height);
    if (!image) return false;
    // For 1920 × 1080 at 32 bits per pixel: 7680 bytes a line, 8294400 in all.
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
    if (image->bits_per_pixel != 32 || !(attach_memfd(bytes) || attach_system_v(bytes))) {
        // image_ is still null here, so the next read tries again from the start.
        XDestroyImage(image);
        return false;
    }
    image->data = segment_.shmaddr;
    image_ = image;
    return true;
}

bool ShmImage::attach_memfd(std::size_t bytes) {
    xcb_connection_t* connection = XGetXCBConnection(display_);
    const auto version = xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection),
                                                     nullptr);
    const bool takes_fd = version && (version->major_version > 1 ||
                                      (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
    if (!takes_fd) return false;
    const int fd = memfd_create("tavrel-capture", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* memory = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                       ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (memory == MAP_FAILED) {
        // Not yet handed to xcb, so the descriptor is still ours to close.
        close(fd);
        return false;
    }
    const xcb_shm_seg_t id = xcb_generate_id(connection);
    segment_.shmseg = id;
    segment_.shmid = -1;
    segment_.readOnly = False;
    // The request takes the descriptor (xcb closes it once sent); the check waits for the
    // server's verdict.
    xcb_generic_error_t* error = xcb_request_check(connection,
                                                   xcb_shm_attach_fd_checked(connection, id, fd, 0));
    if (error) {
        std::free(error);
        munmap(memory, bytes);
        return false;
    }
    segment_.shmaddr = static_cast<char*>(memory);
    mapped_ = bytes;
    return true;
}

bool ShmImage::attach_system_v(std::size_t bytes) {
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) return false;
    segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once: the segment goes when both sides have detached, also
    // when the program ends without doing so.
    const bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1) &&
                          XShmAttach(display_, &segment_);
    // Has the server handle the attach before the segment is marked, since some systems refuse to
    // attach a marked one.
    XSync(display_, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
    mapped_ = 0;
    return attached;
}

// Does nothing without an image, as before the first read. With one it sends requests, so the
// display must still be open. The server detaches first, and the sync waits for that before our
// own mapping goes.
void ShmImage::release() {
    if (!image_) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    if (mapped_)
        munmap(segment_.shmaddr, mapped_);
    else
        shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
}

}  // namespace fw::gtk
