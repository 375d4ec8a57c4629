// Documents named on the command line: which request, which path.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/app_handlers.h"
#include "core/command_line.h"

namespace {

using Request = JCommandLineRequest;

struct LineCase {
    const char* line;
    Request request;
    const char* path;
};

constexpr LineCase kLineCases[] = {
    {R"(C:\prog\kintavo.exe)", Request::None, ""},
    {"", Request::None, ""},
    {R"(")", Request::None, ""},
    {R"(C:\prog\kintavo.exe C:\docs\a.gif)", Request::Open, R"(C:\docs\a.gif)"},
    // unquoted: blanks before the first dot belong to the path
    {R"(C:\prog\kintavo.exe C:\my docs\a.gif extra)", Request::Open, R"(C:\my docs\a.gif)"},
    {R"(C:\prog\kintavo.exe C:\docs\noext)", Request::Open, R"(C:\docs\noext)"},
    {R"(C:\prog\kintavo.exe "C:\my docs\a.gif" extra)", Request::Open, R"(C:\my docs\a.gif)"},
    {R"("C:\Program Files\kintavo.exe" "C:\my docs\a.gif")", Request::Open, R"(C:\my docs\a.gif)"},
    // after a quoted program path only a quoted document is found
    {R"("C:\Program Files\kintavo.exe" C:\docs\a.gif)", Request::None, ""},
    {R"("C:\prog\kintavo.exe" ")", Request::None, ""},
    {R"(kintavo.exe a.gif)", Request::None, ""},
    // an unterminated quote runs to the end of the line
    {R"(C:\prog\kintavo.exe "C:\my docs\a.gif)", Request::Open, R"(C:\my docs\a.gif)"},
    {R"("C:\Program Files\kintavo.exe" "C:\my docs\a.gif)", Request::Open, R"(C:\my docs\a.gif)"},
    {R"(C:\prog\kintavo.exe /p C:\docs\a.gif)", Request::Print, R"(C:\docs\a.gif)"},
    {R"(C:\prog\kintavo.exe /p "C:\my docs\a.gif")", Request::Print, R"(C:\my docs\a.gif)"},
    {R"(C:\prog\kintavo.exe /p docs\a.gif)", Request::Print, R"(docs\a.gif)"},
    {R"(C:\prog\kintavo.exe /x C:\docs\a.gif)", Request::Open, R"(C:\docs\a.gif)"},
    {R"(C:\prog\kintavo.exe /P C:\docs\a.gif)", Request::Open, R"(C:\docs\a.gif)"},
    {R"(C:\prog\kintavo.exe x/p C:\a.gif)", Request::Open, R"(C:\a.gif)"},
    // only the first slash counts
    {R"(C:\prog\kintavo.exe C:\a/b.gif /p C:\c.gif)", Request::Open, R"(C:\a/b.gif)"},
    {R"(/p C:\a.gif)", Request::None, ""},
    {R"(C:\prog\kintavo.exe /p)", Request::None, ""},
    {R"(C:\prog\kintavo.exe /p )", Request::None, ""},
};

TEST(CommandLineDocument, FindsRequestAndPath) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.line);
        JCommandLineDocument document = JFindCommandLineDocument(c.line);
        EXPECT_EQ(document.request, c.request);
        EXPECT_EQ(document.path, std::string_view(c.path));
    }
}

// The line is a view: what follows it in memory (here a closing quote and a
// further word) must not be taken into the path.
TEST(CommandLineDocument, NeverReadsPastTheEndOfTheLine) {
    const std::string memory = R"(C:\prog\kintavo.exe "C:\my docs\a.gif" more)";
    for (std::size_t cut : {memory.find(".gif") + 4, memory.find("docs"), memory.find('"') + 1}) {
        std::string_view line(memory.data(), cut);
        SCOPED_TRACE(std::string(line));
        JCommandLineDocument document = JFindCommandLineDocument(line);
        EXPECT_LE(document.path.data() + document.path.size(), line.data() + line.size());
        EXPECT_EQ(document.path.find('"'), std::string_view::npos);
    }
}

int quitCalls = 0;
void CountQuit(void*) { ++quitCalls; }

struct HandleCase {
    const char* line;
    int quits;
};

// After a print request that names a document the quit handler runs, even
// with no print handler; nothing else makes the command line quit.
constexpr HandleCase kHandleCases[] = {
    {R"(C:\prog\kintavo.exe /p C:\docs\a.gif)", 1},
    {R"(C:\prog\kintavo.exe /p "C:\my docs\a.gif")", 1},
    {R"(C:\prog\kintavo.exe /p a.gif)", 0},        // no directory: no document
    {R"(C:\prog\kintavo.exe /p C:\docs\noext)", 0}, // no extension: no document
    {R"(C:\prog\kintavo.exe /p )", 0},
    {R"(C:\prog\kintavo.exe C:\docs\a.gif)", 0},
    {R"(C:\prog\kintavo.exe)", 0},
};

TEST(CommandLineDocument, PrintRequestRunsTheQuitHandler) {
    for (const HandleCase& c : kHandleCases) {
        SCOPED_TRACE(c.line);
        quitCalls = 0;
        JSetAppHandler(JAppSlot::Quit, CountQuit, nullptr);
        JHandleCommandLine(c.line);
        EXPECT_EQ(quitCalls, c.quits);
    }
    JClearAppHandlers();
}

} // namespace
