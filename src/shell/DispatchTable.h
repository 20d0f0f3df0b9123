// The tables that route the cloud's events to the main window's routines. Each subsystem
// adds its rows, one line each, in DispatchTable.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>

class TFormWorkbench;

// Command code of a response from the service peer -> routine that gets its field list.
struct TDispatchRow {
    int Code;
    void (TFormWorkbench::*Routine)(const std::string& fields);
};

// Login mode -> what the connection's coming up (status 1) does in that mode.
struct TOnlineRow {
    std::string_view Mode;
    void (TFormWorkbench::*Routine)();
};

std::span<const TDispatchRow> DispatchTable();
std::span<const TOnlineRow> OnlineTable();
