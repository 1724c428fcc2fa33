// SIGTERM, SIGINT and SIGHUP recorded in a pipe (the self-pipe way): write() is safe in a signal
// handler, and a pipe can be waited for together with the X server's connection, so that a
// signal that comes just before the wait still ends it.
#include "toolkit/sdl/end_signals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quonder {

namespace {

constexpr std::array<int, 3> Signals{SIGTERM, SIGINT, SIGHUP};

// The pipe's end the handler writes to: the one global, since a signal handler is given nothing
// but the signal's number. Set before the handlers are installed and cleared after they are gone.
volatile sig_atomic_t wakeFd = -1;

extern "C" void RecordEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe holds a byte already: one is all it takes.
    if (write(wakeFd, &byte, 1) < 0) {
    }
    errno = saved;
}

} // namespace

EndSignals::EndSignals() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    read_ = ends[0];
    write_ = ends[1];
    wakeFd = write_;
    struct sigaction action {};
    action.sa_handler = RecordEndSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int s : Signals)
        sigaddset(&action.sa_mask, s);
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        if (sigaction(Signals[i], nullptr, &previous_[i]) != 0 || previous_[i].sa_handler == SIG_IGN) continue;
        caught_[i] = sigaction(Signals[i], &action, nullptr) == 0;
    }
}

EndSignals::~EndSignals() {
    for (std::size_t i = 0; i < Signals.size(); ++i)
        if (caught_[i]) sigaction(Signals[i], &previous_[i], nullptr);
    if (read_ < 0) return;
    wakeFd = -1;
    close(read_);
    close(write_);
}

bool EndSignals::Take() {
    if (read_ < 0) return false;
    char bytes[16];
    bool came = false;
    while (read(read_, bytes, sizeof bytes) > 0)
        came = true;
    return came;
}

} // namespace quonder
