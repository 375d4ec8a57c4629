// Documents named on the command line, examined once when the loop starts.
#pragma once

#include <string_view>

enum class JCommandLineRequest { None, Open, Print };

// What the command line asks for and the document path it names (a view
// into the line, quotes removed). Request None: nothing to do.
struct JCommandLineDocument {
    JCommandLineRequest request;
    std::string_view path;
};

// Finds the document of `line`, the whole command line beginning with the
// program's own path. Never reads past the end of the line.
JCommandLineDocument JFindCommandLineDocument(std::string_view line);

// Acts on the document of `line`: calls the Open or Print handler when that
// slot is filled, and after a print request the quit handler.
void JHandleCommandLine(std::string_view line);
