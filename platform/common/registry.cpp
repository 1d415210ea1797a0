#include <unordered_map>

#include "platform/internal.h"

namespace {

// Entries keep their registration order; the map only speeds up look-ups by name.
std::vector<EmbeddedEntry>& Entries() {
    static std::vector<EmbeddedEntry> entries;
    return entries;
}

std::unordered_map<std::string, size_t>& Index() {
    static std::unordered_map<std::string, size_t> index;
    return index;
}

}  // namespace

// The bytes are not copied: callers hand in data that lives as long as the program.
int RegisterEmbeddedFile(const std::string& name, const void* data, int size) {
    if (size < 0 || (size > 0 && !data)) return 0;
    auto [it, inserted] = Index().emplace(name, Entries().size());
    if (!inserted) return 0;
    Entries().push_back({name, static_cast<const uint8_t*>(data), size});
    return 1;
}

const EmbeddedEntry* FindEmbeddedFile(const std::string& name) {
    auto it = Index().find(name);
    return it == Index().end() ? nullptr : &Entries()[it->second];
}

int EmbeddedFileSize(const std::string& name) {
    const EmbeddedEntry* entry = FindEmbeddedFile(name);
    return entry ? entry->size : 0;
}

bool ParseEmbeddedUrl(const std::string& url, std::string* name) {
    static const std::string scheme = EMBEDDED_SCHEME;
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    if (name) *name = url.substr(scheme.size());
    return true;
}

void ClearEmbeddedRegistry() {
    Entries().clear();
    Index().clear();
}
