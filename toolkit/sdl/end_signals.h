// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP), turned into something the
// event loop can wait for beside the X server's connection: the handler only writes to a pipe.
#pragma once

#include <signal.h>

#include <array>

namespace quonder {

// While one exists, SIGTERM, SIGINT and SIGHUP no longer end the process at once: each is
// recorded, and the event loop learns of it through Take(), or by waiting for Fd() to be readable.
// A signal that was ignored when it is made (nohup, a shell's background job) stays ignored. The
// previous handlers come back when it goes. Only one may exist at a time.
class EndSignals {
  public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Readable once a signal came and was not yet taken; -1 when no pipe could be made (then the
    // signals keep their previous handling).
    int Fd() const { return read_; }
    // Whether a signal came since the last call.
    bool Take();

  private:
    int read_ = -1, write_ = -1;
    std::array<struct sigaction, 3> previous_{};
    std::array<bool, 3> caught_{};
};

} // namespace quonder
