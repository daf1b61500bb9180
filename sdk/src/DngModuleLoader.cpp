// Loads the DNG module from the folder the library itself was loaded from,
// so the build tree and an installed library each find their own.
#include "dng/DngModule.h"

#include <dlfcn.h>

#include <string>

namespace dc120 {
namespace {

struct Loaded {
    DngModuleEntry entry = nullptr;
    std::string error;
};

Loaded Load()
{
    Loaded loaded;
    Dl_info self{};
    if (!dladdr(reinterpret_cast<const void *>(&LoadDngModule), &self) || !self.dli_fname) {
        loaded.error = "cannot tell where the camera library was loaded from";
        return loaded;
    }
    std::string path = self.dli_fname;
    const size_t slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kDngModuleFile;
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = dlerror();
        loaded.error = why ? why : "cannot load " + path;
        return loaded;
    }
    loaded.entry = reinterpret_cast<DngModuleEntry>(dlsym(module, kDngModuleEntry));
    if (!loaded.entry) loaded.error = path + " has no " + kDngModuleEntry;
    // Kept loaded for the life of the process.
    return loaded;
}

} // namespace

DngModuleEntry LoadDngModule(std::string *error)
{
    static const Loaded loaded = Load();
    if (!loaded.entry && error) *error = loaded.error;
    return loaded.entry;
}

} // namespace dc120
