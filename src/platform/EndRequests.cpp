#include "platform/EndRequests.h"

#include <cerrno>
#include <csignal>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace polvane {

namespace {

// The socket pair the handler writes to and the event loop reads from; -1 while no object
// watches.
int g_write = -1;
int g_read = -1;
struct sigaction g_previous {};

} // namespace

EndRequests::EndRequests(QObject* parent) : QObject(parent)
{
#if QT_CONFIG(sessionmanager)
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { emit Requested(); });
#endif
    if (g_read >= 0)
        return;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return;
    g_write = pair[0];
    g_read = pair[1];
    struct sigaction action {};
    action.sa_handler = &EndRequests::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &g_previous) != 0) {
        ::close(g_write);
        ::close(g_read);
        g_write = g_read = -1;
        return;
    }
    notifier_ = new QSocketNotifier(g_read, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequests::Drain);
}

EndRequests::~EndRequests()
{
    if (notifier_ == nullptr)
        return;
    ::sigaction(SIGTERM, &g_previous, nullptr);
    delete notifier_;
    ::close(g_write);
    ::close(g_read);
    g_write = g_read = -1;
}

void EndRequests::OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Nothing more can be done in a handler when the socket is full: a request is waiting.
    [[maybe_unused]] const auto written = ::write(g_write, &byte, 1);
    errno = saved;
}

void EndRequests::Drain()
{
    char bytes[64];
    bool any = false;
    while (::read(g_read, bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit Requested();
}

} // namespace polvane
