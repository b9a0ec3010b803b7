/*
 * Turns a bitmap into PNG bytes in memory and puts such bytes on disk in one step. encode wraps
 * the pixels in an SDL surface and lets SDL_image write into a custom stream, whose callbacks
 * share a Sink that points at the byte list being built. write calls encode first and touches the
 * disk only when bytes came back, so an empty list stands for failure between the two. It then
 * fills and syncs a temporary file before renaming it over the target.
 */
#include "platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Bitmap.h"

namespace {

// An SDL stream that appends what is written to a byte list.
struct Sink {
    std::vector<std::uint8_t>* bytes;
    // Where the next write lands; it may lie before the end of the list after a seek back, or past
    // it.
    std::size_t at = 0;
};

Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes->size()); }

// Computes the new position from the start, the current position or the end. A target past the end
// is accepted, and the next write fills the gap with zeros through resize.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
    const Sint64 size = static_cast<Sint64>(sink->bytes->size());
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->at) : size;
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start of the picture");
    sink->at = static_cast<std::size_t>(to);
    return to;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Grows the list only by what the write needs past its end. With 10 bytes and `at` 4, writing 4
// bytes replaces bytes 4 to 7 and the size stays 10; with `at` 8 the size becomes 12.
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
    const std::size_t length = size * count;
    if (sink->bytes->size() < sink->at + length) sink->bytes->resize(sink->at + length);
    std::memcpy(sink->bytes->data() + sink->at, data, length);
    sink->at += length;
    return count;
}

// Frees only the stream: the Sink and its byte list belong to encode and outlive it.
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> PngFile::encode(const Bitmap& bitmap, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (bitmap.width() <= 0 || bitmap.height() <= 0) {
        error = "the picture is empty";
        return bytes;
    }
    // The surface borrows the bitmap's pixels, 0xAARRGGBB words as
    // SDL_PIXELFORMAT_ARGB8888 lays them out. A bitmap that stores only its
    // top rows (a texture page) is written with transparent rows below them.
    const std::uint32_t* pixels = bitmap.pixels().data();
    // Declared out here because the surface borrows these pixels until it is freed.
    std::vector<std::uint32_t> whole;
    if (bitmap.storedHeight() < bitmap.height()) {
        whole.assign(static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height()),
                     0u);
        std::copy(bitmap.pixels().begin(), bitmap.pixels().end(), whole.begin());
        pixels = whole.data();
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), bitmap.width(),
                                           bitmap.height(), 32, bitmap.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return bytes;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        error = SDL_GetError();
        return bytes;
    }
    Sink sink{&bytes};
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    // The final 1 hands the stream over, so SDL_image closes it through sinkClose and it must not
    // be freed again here.
    const bool saved = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        error = SDL_GetError();
        // A half-written picture is dropped, since write takes a non-empty list for success.
        bytes.clear();
    }
    return bytes;
}

bool PngFile::write(const Bitmap& bitmap, const std::string& path, std::string& error) {
    const std::vector<std::uint8_t> bytes = encode(bitmap, error);
    if (bytes.empty()) return false;
    static std::atomic<int> count{0};
    // The process id and the counter keep the names of simultaneous writes apart, across processes
    // and threads.
    const std::string temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(count++) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // One call may take only part of the bytes: if 600 of 1000 go, the next asks for 400 from
    // offset 600. An interrupted call is tried again.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so the target's name is not given to contents still
    // waiting to reach the disk.
    const bool written = done == bytes.size() && ::fsync(fd) == 0;
    if (!written) error = std::strerror(errno ? errno : EIO);
    ::close(fd);
    std::error_code ec;
    if (written) std::filesystem::rename(temp, path, ec);
    if (!written || ec) {
        // Read before the remove below, which overwrites ec.
        if (ec) error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
