#pragma once
// The local package server's port: chosen once per installation from ten fixed numbers, kept under
// the user default localPort, put in the session store at each launch (the home screen's load).
// When another program holds it, the server takes the next free of the ten, else any free loopback
// port, and that one is kept the same way.
#include <array>
#include <vector>

class LocalPortRule {
public:
    static constexpr std::array<int, 10> kPorts{10001, 10002, 10003, 10004, 10005,
                                                 20001, 20002, 20003, 20004, 20005};
    // The stored port, or a new one stored and logged; either way in the session store.
    static int choose();
    // One of the ten at random.
    static int pick();
    // The ports to try in turn: `chosen`, the others of the ten in order, then 0 (any free port).
    static std::vector<int> candidates(int chosen);
    // Keeps the port the server got: under localPort as "%d" and in the session store.
    static void keep(int port);
};
