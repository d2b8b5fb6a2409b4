/*
 * Builds a picture of part of the root window in which chosen top-level windows are missing. The
 * work goes in layers: the screen as it stands, then the background over the parts the left-out
 * windows cover, then the remaining top-level windows over those same parts. Outside the parts the
 * screen copy is never touched again. The rectangle and tree helpers work in root coordinates and
 * let a caller find those parts first, while drawing subtracts the area's origin. Window contents
 * come from the off-screen pixmaps that redirection keeps, so it has to be in force before
 * anything is composed.
 */
#include "x11_compose.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrender.h>

#include <algorithm>

namespace fw::gtk {
namespace {

// X gives a window's position as the outer corner of its border but its size without the border,
// so the border counts twice in the size only: width 100 with border 2 at x 10 gives x 10, width
// 104.
Area outer_rect(const XWindowAttributes& a) {
    const auto border = static_cast<unsigned>(2 * a.border_width);
    return {a.x, a.y, static_cast<unsigned>(a.width) + border, static_cast<unsigned>(a.height) + border};
}

struct Tree {
    ::Window parent = 0;
    std::vector<::Window> children;  ///< bottom to top
};

// A failed query leaves parent 0 and no children, which callers read as a window that is gone or
// has nothing to paint.
Tree query_tree(Display* d, ::Window window) {
    ::Window root = 0, *children = nullptr;
    unsigned count = 0;
    Tree out;
    if (XQueryTree(d, window, &root, &out.parent, &children, &count))
        out.children.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

// The wallpaper desktops publish on the root, the picture compositing managers paint
// under the windows too; 0 when there is none of the root's depth.
Pixmap wallpaper(Display* d) {
    // The second name is tried whenever the first yields no usable pixmap, not only when it is
    // unset.
    for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"}) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Pixmap pixmap = 0;
        // Xlib hands back format 32 items as unsigned longs, whatever the size of a long, so the
        // data can be read as a Pixmap.
        if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1, False,
                               XA_PIXMAP, &type, &format, &count, &after, &data) == Success &&
            data && format == 32 && count == 1)
            pixmap = *reinterpret_cast<Pixmap*>(data);
        if (data) XFree(data);
        ::Window root = 0;
        int x = 0, y = 0;
        // Only the depth matters here: the pixmap is later read in the default visual's format,
        // which must match it.
        unsigned width = 0, height = 0, border = 0, depth = 0;
        // A property left by a program that has ended names no pixmap any more.
        if (pixmap && XGetGeometry(d, pixmap, &root, &x, &y, &width, &height, &border, &depth) &&
            depth == static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))))
            return pixmap;
    }
    return 0;
}

// Under our protected windows: the wallpaper, or black where the desktop publishes none
// (X offers no way to read the root's own background).
void paint_background(Display* d, Picture target, const Area& area) {
    const XRenderColor black{0, 0, 0, 0xffff};
    XRenderFillRectangle(d, PictOpSrc, target, &black, 0, 0, area.width, area.height);
    const Pixmap tile = wallpaper(d);
    if (!tile) return;
    XRenderPictureAttributes repeat{};
    repeat.repeat = RepeatNormal;
    const Picture source = XRenderCreatePicture(
        d, tile, XRenderFindVisualFormat(d, DefaultVisual(d, DefaultScreen(d))), CPRepeat, &repeat);
    // The source offset is the area's own position, so the tiles stay anchored to the root's
    // origin: an area at x 2000 over a tile 1920 wide starts at the tile's column 80.
    XRenderComposite(d, PictOpSrc, source, None, target, area.x, area.y, 0, 0, 0, 0, area.width,
                     area.height);
    XRenderFreePicture(d, source);
}

// What the screen shows of `area`, windows and what a compositing manager draws itself.
void copy_screen(Display* d, Picture target, const Area& area) {
    XRenderPictureAttributes inferiors{};
    // Without this the root's picture would be clipped by its child windows and their pixels would
    // be lost.
    inferiors.subwindow_mode = IncludeInferiors;
    const Picture screen = XRenderCreatePicture(
        d, DefaultRootWindow(d), XRenderFindVisualFormat(d, DefaultVisual(d, DefaultScreen(d))),
        CPSubwindowMode, &inferiors);
    XRenderComposite(d, PictOpSrc, screen, None, target, area.x, area.y, 0, 0, 0, 0, area.width,
                     area.height);
    XRenderFreePicture(d, screen);
}

// `parts` as a region of the composed pixmap.
XserverRegion region_of(Display* d, const Area& area, const std::vector<Area>& parts) {
    // Moves each part into the pixmap's coordinates: a part at x 1930 of an area starting at 1920
    // begins at column 10.
    std::vector<XRectangle> rects;
    for (const Area& part : parts)
        rects.push_back({static_cast<short>(part.x - area.x), static_cast<short>(part.y - area.y),
                         static_cast<unsigned short>(part.width),
                         static_cast<unsigned short>(part.height)});
    return XFixesCreateRegion(d, rects.data(), static_cast<int>(rects.size()));
}

// One window's contents over what is below it, clipped to its shape and to `parts`, blended
// by its alpha when its visual has one (our transparent canvas).
void paint_window(Display* d, Picture target, ::Window window, const XWindowAttributes& a,
                  const Area& area, XserverRegion parts) {
    XRenderPictFormat* format = XRenderFindVisualFormat(d, a.visual);
    if (!format) return;
    // This names the pixmap the window has now; the server allocates another when the window is
    // resized, so it is asked for on each capture and released below.
    const Pixmap contents = XCompositeNameWindowPixmap(d, window);
    XRenderPictureAttributes inferiors{};
    inferiors.subwindow_mode = IncludeInferiors;
    const Picture source = XRenderCreatePicture(d, contents, format, CPSubwindowMode, &inferiors);
    const XserverRegion shape = XFixesCreateRegionFromWindow(d, window, WindowRegionBounding);
    // The shape is relative to the window's inside corner, while its pixmap starts at the border's
    // outer corner. With the window at x 1930, border 2 and the area at 1920, the shape moves by
    // 12 and the pixmap is drawn at 10.
    XFixesTranslateRegion(d, shape, a.x + a.border_width - area.x, a.y + a.border_width - area.y);
    // Outside the parts the screen copy already shows this window; blending it there again would
    // double a translucent one.
    XFixesIntersectRegion(d, shape, shape, parts);
    XFixesSetPictureClipRegion(d, target, 0, 0, shape);
    const Area outer = outer_rect(a);
    XRenderComposite(d, PictOpOver, source, None, target, 0, 0, 0, 0, outer.x - area.x, outer.y - area.y,
                     outer.width, outer.height);
    XFixesSetPictureClipRegion(d, target, 0, 0, None);
    XFixesDestroyRegion(d, shape);
    XRenderFreePicture(d, source);
    XFreePixmap(d, contents);
}

}  // namespace

bool redirect_top_levels(Display* d) {
    int event = 0, error = 0;
    if (!XCompositeQueryExtension(d, &event, &error) || !XRenderQueryExtension(d, &event, &error))
        return false;
    // Automatic redirection may be asked by any number of clients, beside a compositing
    // manager's manual one: it cannot be refused.
    XCompositeRedirectSubwindows(d, DefaultRootWindow(d), CompositeRedirectAutomatic);
    return true;
}

::Window top_level_of(Display* d, ::Window window) {
    const ::Window root = DefaultRootWindow(d);
    // Both a vanished window and the root itself lead to parent 0, which ends the walk.
    while (window) {
        const ::Window parent = query_tree(d, window).parent;
        if (parent == root) return window;
        window = parent;
    }
    return 0;
}

std::optional<Area> viewable_rect(Display* d, ::Window top_level) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, top_level, &a) && a.map_state == IsViewable) return outer_rect(a);
    return std::nullopt;
}

Area intersection(const Area& a, const Area& b) {
    // Positions may be negative, so the sizes are cast to int before they are added; unsigned
    // arithmetic would wrap.
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + static_cast<int>(a.width), b.x + static_cast<int>(b.width));
    const int bottom = std::min(a.y + static_cast<int>(a.height), b.y + static_cast<int>(b.height));
    // Tested before subtracting, since a negative difference would turn into a huge unsigned size.
    // Rectangles that only touch count as apart.
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top)};
}

Pixmap compose_area(Display* d, const Area& area, const std::vector<Area>& parts,
                    const std::set<::Window>& left_out) {
    const int screen = DefaultScreen(d);
    const ::Window root = RootWindow(d, screen);
    const Pixmap pixmap = XCreatePixmap(d, root, area.width, area.height,
                                        static_cast<unsigned>(DefaultDepth(d, screen)));
    const Picture target = XRenderCreatePicture(
        d, pixmap, XRenderFindVisualFormat(d, DefaultVisual(d, screen)), 0, nullptr);
    copy_screen(d, target, area);
    const XserverRegion clip = region_of(d, area, parts);
    XFixesSetPictureClipRegion(d, target, 0, 0, clip);
    paint_background(d, target, area);
    XFixesSetPictureClipRegion(d, target, 0, 0, None);
    // Children come bottom to top, so each window is painted over those beneath it, as on the
    // screen.
    for (::Window window : query_tree(d, root).children) {
        if (left_out.contains(window)) continue;
        // Input-only windows have no contents and unmapped ones no pixmap to name; a window gone
        // since the query fails the attribute call.
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, window, &a) || a.c_class != InputOutput ||
            a.map_state != IsViewable || empty(intersection(outer_rect(a), area)))
            continue;
        paint_window(d, target, window, a, area, clip);
    }
    XFixesDestroyRegion(d, clip);
    // Freeing the picture leaves the pixmap and what was drawn into it intact.
    XRenderFreePicture(d, target);
    return pixmap;
}

}  // namespace fw::gtk
