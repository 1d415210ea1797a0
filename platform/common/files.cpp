/*
 * Reads and writes files through one stream type that serves both disk files and entries of the
 * embedded-file registry. Paths that parse as embedded URLs are read from registry memory and
 * never reach the file system, so writes, renames, deletes and stat calls refuse them. A read
 * stream keeps a window of bytes (the whole embedded entry, or the latest 64 KiB chunk from disk)
 * that Fill refills, and the line, byte and whole-file readers all consume from it. Writes go
 * through WriteBytes, which honours a byte budget that tests can set and keeps a stream's failure
 * until CloseStream reports it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/internal.h"

// One open stream. OpenReadStream and OpenWriteStream allocate it and CloseStream deletes it. An
// embedded read stream has no file, so its window is its whole content.
struct PlatformStream {
    FILE* file = nullptr;
    bool writable = false;
    bool failed = false;  // a write was refused or came up short
    // Read window: the whole entry of an embedded file, or the last chunk read from the file.
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    // Backing store of the window for disk streams, resized to one chunk on the first refill.
    std::vector<uint8_t> buffer;
};

namespace {

constexpr size_t READ_CHUNK = 64 * 1024;

int64_t writeBudget = -1;  // bytes left before writes fail; -1 = no limit

// Makes sure unread bytes are in the window unless the stream is at its end.
bool Fill(PlatformStream* s) {
    // Bytes left in the window are used first. An embedded stream has nothing to refill from, so
    // it ends once its entry is consumed.
    if (s->pos < s->size) return true;
    if (!s->file) return false;
    s->buffer.resize(READ_CHUNK);
    // A short read leaves size at what came back. Zero bytes means either end of file or a read
    // error, which ReadUrlBytes tells apart with ferror.
    size_t got = std::fread(s->buffer.data(), 1, READ_CHUNK, s->file);
    s->data = s->buffer.data();
    s->size = got;
    s->pos = 0;
    return got > 0;
}

// Writes count bytes unless the budget is smaller. With a budget of 5 and 8 bytes, 5 are written,
// the budget drops to 0 and the stream is marked failed, so every later write on it returns false
// without writing.
bool WriteBytes(PlatformStream* s, const void* bytes, size_t count) {
    if (!s || !s->writable || s->failed) return false;
    size_t allowed = count;
    if (writeBudget >= 0 && static_cast<uint64_t>(writeBudget) < count)
        allowed = static_cast<size_t>(writeBudget);
    size_t written = allowed ? std::fwrite(bytes, 1, allowed, s->file) : 0;
    if (writeBudget >= 0) writeBudget -= static_cast<int64_t>(written);
    if (written < count) s->failed = true;
    return !s->failed;
}

// Empty paths and embedded URLs never reach stat, so they read as neither file nor directory.
bool StatPath(const std::string& path, struct stat& st) {
    if (path.empty() || ParseEmbeddedUrl(path, nullptr)) return false;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

void SetWriteFailureAfter(int64_t bytes) { writeBudget = bytes < 0 ? -1 : bytes; }

// Returns 1 for a regular file, 2 for a directory, and 0 for anything else, a missing path or an
// embedded URL.
int GetFileType(const std::string& path) {
    struct stat st;
    if (!StatPath(path, st)) return 0;
    if (S_ISREG(st.st_mode)) return 1;
    if (S_ISDIR(st.st_mode)) return 2;
    return 0;
}

// Also 0 for directories and missing paths, so an empty file looks the same as no file.
int64_t GetFileSize(const std::string& path) {
    struct stat st;
    if (!StatPath(path, st) || !S_ISREG(st.st_mode)) return 0;
    return static_cast<int64_t>(st.st_size);
}

TStream OpenReadStream(const std::string& url) {
    std::string name;
    // An embedded stream reads the entry's bytes in place, without copying them.
    if (ParseEmbeddedUrl(url, &name)) {
        const EmbeddedEntry* entry = FindEmbeddedFile(name);
        if (!entry) return nullptr;
        auto* s = new PlatformStream;
        s->data = entry->data;
        s->size = static_cast<size_t>(entry->size);
        return s;
    }
    if (url.empty()) return nullptr;
    FILE* file = std::fopen(url.c_str(), "rb");
    if (!file) return nullptr;
    struct stat st;
    // A directory can open for reading, so fstat turns it away here instead of letting it fail on
    // the first read.
    if (::fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);  // the stream keeps its own chunk buffer
    auto* s = new PlatformStream;
    s->file = file;
    return s;
}

// Creates or truncates the file; embedded URLs can only be read.
TStream OpenWriteStream(const std::string& url) {
    if (url.empty() || ParseEmbeddedUrl(url, nullptr)) return nullptr;
    FILE* file = std::fopen(url.c_str(), "wb");
    if (!file) return nullptr;
    auto* s = new PlatformStream;
    s->file = file;
    s->writable = true;
    return s;
}

// Returns the bytes up to the next LF with every CR dropped, and consumes the LF. A line may span
// several chunks, each pass appending its part. For "ab\r\ncd" the calls give "ab" then "cd". At
// the end of the stream the result is empty, so callers check StreamEof to tell that apart from a
// blank line.
std::string ReadStreamLine(TStream s) {
    std::string line;
    if (!s || s->writable) return line;
    while (Fill(s)) {
        const uint8_t* begin = s->data + s->pos;
        const uint8_t* end = s->data + s->size;
        const uint8_t* lf = static_cast<const uint8_t*>(std::memchr(begin, '\n', end - begin));
        const uint8_t* stop = lf ? lf : end;
        // Copies the runs between CRs, so a CR anywhere in the line is dropped, not only one
        // before the LF.
        for (const uint8_t* p = begin; p < stop;) {
            const uint8_t* cr = static_cast<const uint8_t*>(std::memchr(p, '\r', stop - p));
            const uint8_t* runEnd = cr ? cr : stop;
            line.append(reinterpret_cast<const char*>(p), runEnd - p);
            p = cr ? cr + 1 : stop;
        }
        // Steps past the LF when one was found; otherwise the window is used up and the next Fill
        // reads more.
        s->pos = static_cast<size_t>(stop - s->data) + (lf ? 1 : 0);
        if (lf) break;
    }
    return line;
}

// Lines end in CR LF. Returns 1 only if both writes went through.
int WriteStreamLine(TStream s, const std::string& text) {
    if (!WriteBytes(s, text.data(), text.size())) return 0;
    return WriteBytes(s, "\r\n", 2) ? 1 : 0;
}

// On a disk stream this may read the next chunk to find out whether any bytes remain.
int StreamEof(TStream s) {
    if (!s || s->writable) return 1;
    return Fill(s) ? 0 : 1;
}

int ReadStreamByte(TStream s) {
    if (!s || s->writable || !Fill(s)) return -1;
    // Returns 0..255 as an int so that -1 can mark the end of the stream, a write stream or null.
    return s->data[s->pos++];
}

int WriteStreamByte(TStream s, int value) {
    const uint8_t byte = static_cast<uint8_t>(value);
    return WriteBytes(s, &byte, 1) ? 1 : 0;
}

// Returns 0 if any write failed or if closing a write stream failed; a close error on a read
// stream is ignored. The stream is freed either way.
int CloseStream(TStream s) {
    if (!s) return 0;
    bool ok = !s->failed;
    if (s->file && std::fclose(s->file) != 0 && s->writable) ok = false;
    delete s;
    return ok ? 1 : 0;
}

int RenameFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty() || ParseEmbeddedUrl(from, nullptr) ||
        ParseEmbeddedUrl(to, nullptr))
        return 0;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

int DeleteFile(const std::string& path) {
    if (path.empty() || ParseEmbeddedUrl(path, nullptr)) return 0;
    return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

// Avoids a copy where it can: an embedded entry is viewed in place, while a disk file is read into
// storage, which must outlive the view.
bool ViewUrlBytes(const std::string& url, std::vector<uint8_t>& storage, UrlBytes& out) {
    out = UrlBytes();
    std::string name;
    if (ParseEmbeddedUrl(url, &name)) {
        const EmbeddedEntry* entry = FindEmbeddedFile(name);
        if (!entry) return false;
        // The third member is true for registry bytes and false for bytes held in storage.
        out = {entry->data, (size_t)entry->size, true};
        return true;
    }
    if (!ReadUrlBytes(url, storage)) return false;
    out = {storage.data(), storage.size(), false};
    return true;
}

bool ReadUrlBytes(const std::string& url, std::vector<uint8_t>& out) {
    out.clear();
    std::string name;
    if (ParseEmbeddedUrl(url, &name)) {
        const EmbeddedEntry* entry = FindEmbeddedFile(name);
        if (!entry) return false;
        out.assign(entry->data, entry->data + entry->size);
        return true;
    }
    TStream s = OpenReadStream(url);
    if (!s) return false;
    bool ok = true;
    // Drains the stream chunk by chunk, marking each window consumed so that Fill reads the next
    // one.
    while (Fill(s)) {
        out.insert(out.end(), s->data + s->pos, s->data + s->size);
        s->pos = s->size;
    }
    // Fill can't tell end of file from a read error, so the file's error flag decides. A failed
    // read leaves out empty.
    if (std::ferror(s->file)) ok = false;
    CloseStream(s);
    if (!ok) out.clear();
    return ok;
}
