#pragma once
// Program-wide settings that a holder of the lab window gives: the panel
// server's address. (User name, password and task file are lab fields.)
#include <string>

struct TSession {
    std::string ServerHost;
    int ServerPort = 0;
};

TSession& Session();
