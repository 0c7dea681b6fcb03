#include "platform/ui/FontFiles.h"

#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// Cairo opens each font file by name through FreeType, which maps the whole file. The CJK fonts are
// 19 MiB each with their glyphs spread over them, and each glyph read maps the 64 KiB the kernel
// brings in around it: a few hundred characters kept about 12 MiB of the two files in the
// process. Reading the files instead keeps less but costs a copy of every table FreeType loads
// (about 1 MiB a face) and a call per read, which slowed the cold start. So the files are still
// mapped, by this module, and after each frame their pages are let go: the glyphs a frame drew
// are in cairo's cache by then, and a glyph read later maps its pages again from the page cache.
namespace {

std::mutex& mappedMutex() {
    static std::mutex m;
    return m;
}

std::vector<FT_Stream>& mapped() {
    static std::vector<FT_Stream> all;
    return all;
}

void closeMappedFont(FT_Stream stream) {
    std::lock_guard lock(mappedMutex());
    std::erase(mapped(), stream);
    ::munmap(stream->base, stream->size);
    std::free(stream->pathname.pointer);
    delete stream;
}

}  // namespace

// Takes the place of FreeType's own for the whole process (cairo's calls included): the same file,
// mapped the same way, opened as a stream of this module's, so it knows the mapping is a file's.
extern "C" FT_Error FT_New_Face(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
    if (!path) return FT_Err_Invalid_Argument;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FT_Err_Cannot_Open_Resource;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        return FT_Err_Cannot_Open_Stream;
    }
    void* base = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return FT_Err_Cannot_Open_Stream;
    auto* stream = new FT_StreamRec{};
    stream->base = static_cast<unsigned char*>(base);
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->pathname.pointer = ::strdup(path);
    stream->close = closeMappedFont;  // read stays null: FreeType reads the bytes in place
    {
        std::lock_guard lock(mappedMutex());
        mapped().push_back(stream);
    }
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // FreeType closes the stream when the face is done with, or at once when it cannot open it.
    return FT_Open_Face(library, &args, index, face);
}

namespace ui {

void releaseFontPages(unsigned long ifGrownBy) {
    static unsigned long fileBytesAfterLast = 0;
    auto fileBytes = [] {
        // The third figure of statm: the process's resident pages of files (fonts among them).
        unsigned long size = 0, resident = 0, shared = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%lu %lu %lu", &size, &resident, &shared) != 3) shared = 0;
            std::fclose(f);
        }
        return shared * static_cast<unsigned long>(::sysconf(_SC_PAGESIZE));
    };
    std::lock_guard lock(mappedMutex());
    if (ifGrownBy > 0 && fileBytes() < fileBytesAfterLast + ifGrownBy) return;
    // Private, read-only and never written: the pages come back as the file's bytes.
    for (FT_Stream s : mapped()) ::madvise(s->base, s->size, MADV_DONTNEED);
    fileBytesAfterLast = fileBytes();
}

}  // namespace ui
