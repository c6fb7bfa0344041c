#pragma once

#include <QObject>

class QSocketNotifier;

namespace polvane {

// The system's requests that the program end, as one signal on the event loop: SIGTERM
// (what a desktop sends the programs still running at logout or shutdown, and what `kill`
// sends) and the session manager's request at the end of the session. The signal handler
// only writes a byte to a socket the event loop watches, the one thing it may safely do.
// One at a time: the handler is put back as it was when the object goes.
class EndRequests : public QObject {
    Q_OBJECT

public:
    explicit EndRequests(QObject* parent = nullptr);
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;
    ~EndRequests() override;

    // False when the handler could not be installed (the program then ends on SIGTERM as
    // it would without one).
    bool Watching() const { return notifier_ != nullptr; }

signals:
    void Requested();

private:
    static void OnSignal(int number);
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace polvane
