#pragma once
// The first copy's side of the single-instance facility: later copies' messages, served on
// a thread of its own.
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "fw/app_core.h"
#include "fw/plugins.h"
#include "fw/unix_socket.h"

namespace fw {

/// Serves every client at once, each with a deadline for its whole message, so that no
/// client (a slow or silent one) can keep a real second launch waiting. The thread is not
/// counted as activity: it waits for other processes, not for the framework.
class SingleInstanceListener {
public:
    SingleInstanceListener(Fd socket, std::filesystem::path path, std::weak_ptr<AppCore> core,
                           SecondInstanceCallback callback);
    SingleInstanceListener(const SingleInstanceListener&) = delete;
    SingleInstanceListener& operator=(const SingleInstanceListener&) = delete;
    /// Stops serving and removes the socket file.
    ~SingleInstanceListener();

private:
    struct Client;
    void serve();
    void accept_client(std::vector<Client>& clients);
    /// False once the client is done with (answered, refused, or gone).
    bool read_from(Client& client);
    void answer(Client& client);

    Fd socket_;
    Fd wake_;
    std::filesystem::path path_;
    std::weak_ptr<AppCore> core_;
    SecondInstanceCallback callback_;
    std::thread thread_;
};

}  // namespace fw
