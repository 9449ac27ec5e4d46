#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Server.h"

#include <memory>
#include <optional>

namespace tvx::frame {

// The data module of the back office: the server it works on and the one connection
// (`PADOConnetion1`) that every window and shared routine of the program uses.
class TDMFM {
public:
    bool hasConnection() const { return m_connection != nullptr; }
    db::Connection &PADOConnetion1() { return *m_connection; }
    void setConnection(std::unique_ptr<db::Connection> connection) { m_connection = std::move(connection); }
    std::unique_ptr<db::Connection> takeConnection() { return std::move(m_connection); }

    bool hasServer() const { return m_server.has_value(); }
    const db::Server &server() const { return *m_server; }
    void setServer(const db::ServerParams &params) { m_server.emplace(params); }

private:
    std::optional<db::Server> m_server;
    std::unique_ptr<db::Connection> m_connection;
};

// The program's one data module.
TDMFM &DMFM();

} // namespace tvx::frame
