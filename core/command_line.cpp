#include "core/command_line.h"

#include "core/app_handlers.h"

namespace {

constexpr auto npos = std::string_view::npos;

// Print request: the first slash, preceded by a blank and followed by "p ".
// Returns where the document path starts, or npos.
std::size_t PrintPathStart(std::string_view line) {
    std::size_t slash = line.find('/');
    if (slash == npos || slash == 0 || line[slash - 1] != ' ') return npos;
    if (slash + 2 >= line.size() || line[slash + 1] != 'p' || line[slash + 2] != ' ') return npos;
    return slash + 3;
}

// Skips the program's own path. A quoted program path ends before the third
// quote; an unquoted one before the last blank ahead of the second colon
// (the document's drive). Returns where the document path starts, or npos.
std::size_t DocumentPathStart(std::string_view line) {
    if (!line.empty() && line[0] == '"') {
        std::size_t second = line.find('"', 1);
        if (second == npos) return npos;
        return line.find('"', second + 1);
    }
    std::size_t first = line.find(':');
    if (first == npos) return npos;
    std::size_t second = line.find(':', first + 1);
    if (second == npos) return npos;
    std::size_t blank = line.rfind(' ', second);
    return blank == npos ? npos : blank + 1;
}

// A quoted path runs to the next quote; without one it is taken to the end
// of the line, as the platform's own argument splitting does. An unquoted
// path runs to the first blank after its first dot.
std::string_view TakePath(std::string_view line, std::size_t start) {
    std::string_view rest = line.substr(start);
    if (!rest.empty() && rest[0] == '"') {
        rest.remove_prefix(1);
        return rest.substr(0, rest.find('"'));
    }
    std::size_t dot = rest.find('.');
    if (dot == npos) return rest;
    return rest.substr(0, rest.find(' ', dot));
}

} // namespace

JCommandLineDocument JFindCommandLineDocument(std::string_view line) {
    JCommandLineRequest request = JCommandLineRequest::Print;
    std::size_t start = PrintPathStart(line);
    if (start == npos) {
        request = JCommandLineRequest::Open;
        start = DocumentPathStart(line);
    }
    if (start == npos || start >= line.size()) return {JCommandLineRequest::None, {}};
    std::string_view path = TakePath(line, start);
    if (path.empty()) return {JCommandLineRequest::None, {}};
    return {request, path};
}

void JHandleCommandLine(std::string_view line) {
    JCommandLineDocument document = JFindCommandLineDocument(line);
    if (document.request == JCommandLineRequest::None) return;
    // Only a path with a directory and an extension names a document.
    if (document.path.find('\\') == npos || document.path.find('.') == npos) return;
    // The Open and Print handlers receive a file specification of the file
    // layer; this program installs neither.
    if (document.request == JCommandLineRequest::Print) JCallQuitHandler();
}
