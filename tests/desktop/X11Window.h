#pragma once

// What the X server and the window manager say about a window, read over the
// application's own X connection: the server's answer, not the toolkit's belief.

#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace karvelo::test {

template <typename T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_connection_t *xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

inline xcb_window_t xRoot()
{
    return xcb_setup_roots_iterator(xcb_get_setup(xConnection())).data->root;
}

inline xcb_atom_t xAtom(const char *name)
{
    xcb_connection_t *c = xConnection();
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(qstrlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline QString xAtomName(xcb_atom_t atom)
{
    xcb_connection_t *c = xConnection();
    const XReply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr),
                                                  &std::free);
    if (!reply)
        return {};
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// The 32-bit values of a property of a window; empty when it is not set.
inline QList<quint32> xProperty(xcb_window_t window, const char *name)
{
    xcb_connection_t *c = xConnection();
    const XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, xAtom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &std::free);
    QList<quint32> values;
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values.append(data[i]);
    return values;
}

inline QList<quint32> xProperty(QWidget *window, const char *name)
{
    return xProperty(xcb_window_t(window->winId()), name);
}

// The names of the atoms an atom-list property holds.
inline QStringList xAtomNames(QWidget *window, const char *name)
{
    QStringList names;
    for (quint32 atom : xProperty(window, name))
        names << xAtomName(atom);
    return names;
}

// True once the manager has framed the window: it is mapped and has its frame extents.
inline bool xFramed(QWidget *window)
{
    xcb_connection_t *c = xConnection();
    const XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window->winId())), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
        && xProperty(window, "_NET_FRAME_EXTENTS").size() == 4;
}

// The window's outer rectangle on the screen: its client area where the server has it,
// grown by the frame extents the manager announces (left, right, top, bottom).
inline QRect xFrameRect(QWidget *window)
{
    xcb_connection_t *c = xConnection();
    const auto native = xcb_window_t(window->winId());
    const XReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, native, xRoot(), 0, 0), nullptr), &std::free);
    const XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, native), nullptr),
                                                    &std::free);
    const QList<quint32> extents = xProperty(window, "_NET_FRAME_EXTENTS");
    if (!origin || !geometry || extents.size() != 4)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
        .marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])));
}

// A client message to the root window, as pagers and the user's tools send them to the
// window manager.
inline void xSendToManager(QWidget *window, const char *type, const QList<quint32> &data)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = xAtom(type);
    for (int i = 0; i < data.size() && i < 5; ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(xConnection(), false, xRoot(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(xConnection());
}

} // namespace karvelo::test
