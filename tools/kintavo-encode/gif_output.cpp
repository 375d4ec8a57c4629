#include "tools/kintavo-encode/gif_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/animation_save.h"

namespace {

bool WriteToFile(void* user, const void* bytes, std::uint32_t count) {
    return std::fwrite(bytes, 1, count, static_cast<std::FILE*>(user)) == count;
}

} // namespace

bool WriteAnimation(AnimationStream& stream, const std::string& path, std::string& message) {
    if (path.empty()) {
        bool saved = SaveAnimation(stream, WriteToFile, stdout);
        if (std::fflush(stdout) != 0 || !saved || std::ferror(stdout)) {
            message = std::string("cannot write the GIF to standard output: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        message = "cannot create '" + partial + "': " + std::strerror(errno);
        return false;
    }
    bool saved = SaveAnimation(stream, WriteToFile, file);
    int error = errno;
    if (std::fclose(file) != 0 && saved) {
        saved = false;
        error = errno;
    }
    std::error_code renameError;
    if (saved) std::filesystem::rename(partial, path, renameError);
    if (!saved || renameError) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        message = "cannot write '" + path + "': " + (saved ? renameError.message() : std::strerror(error));
        return false;
    }
    return true;
}
